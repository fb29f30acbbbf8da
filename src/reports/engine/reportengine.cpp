#include "reports/engine/reportengine.h"

#include "app/error.h"
#include "app/programfolder.h"
#include "db/rowset.h"
#include "reports/engine/expression.h"
#include "reports/engine/textbreaker.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QSet>
#include <QVarLengthArray>
#include <algorithm>
#include <optional>
#include <cmath>

namespace qm::reports {

QString ReportEngine::defaultFontFamily()
{
    static const QString family = [] {
        const QString trueType = textLayerFontFamily();
        if (!trueType.isEmpty())
            return trueType;
        const QStringList families = QFontDatabase::families();
        for (const char *candidate : {"Noto Sans CJK SC", "Noto Serif CJK SC", "Droid Sans Fallback"}) {
            if (families.contains(QLatin1String(candidate)))
                return QString::fromLatin1(candidate);
        }
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

QString ReportEngine::textLayerFontFamily()
{
    static const QString family = [] {
        const QStringList families = QFontDatabase::families();
        for (const char *candidate : {"WenQuanYi Micro Hei", "WenQuanYi Zen Hei", "AR PL UMing CN"}) {
            if (families.contains(QLatin1String(candidate)))
                return QString::fromLatin1(candidate);
        }
        return QString();
    }();
    return family;
}

QStringList ReportEngine::printFamilies(const QString &family)
{
    const QString trueType = textLayerFontFamily();
    if (trueType.isEmpty())
        return {family.isEmpty() ? defaultFontFamily() : family};
    // Qt's PDF writer maps the glyphs of CFF-outlined CJK fonts (Noto CJK,
    // Source Han) back to the wrong characters: ideographs read back as
    // Kangxi radicals and digits inside Latin text are lost. Those families
    // print with the TrueType CJK font, and it is also the fallback for
    // characters another family lacks, so no glyph comes from a CFF font.
    const bool cffCjk = family.startsWith(QLatin1String("Noto Sans CJK")) || family.startsWith(QLatin1String("Noto Serif CJK"))
                        || family.startsWith(QLatin1String("Source Han"));
    if (family.isEmpty() || cffCjk || family == trueType)
        return {trueType};
    return {family, trueType};
}

namespace {

const double kEpsilon = 1e-6;
/// The smallest size a shrinking text is set in: still readable on paper.
const double kSmallestShrunkPt = 5.0;

/// A band filled for one row: its primitives relative to the band's top-left.
struct FilledBand
{
    QVector<Primitive> items;
    double height = 0;
    bool keepTogether = true;
};

/// Where a band was placed and how to fill it again: the band, the row it was
/// filled for, and for a band split over pages the cuts that led to this piece.
struct Placement
{
    const Band *band = nullptr;
    EvalContext context;
    Primitive::Role role = Primitive::Role::Content;
    QVector<double> restCuts;   ///< each split kept what lay below its cut
    double hereCut = -1;        ///< >= 0: this piece is what lies above this last cut
    double left = 0;            ///< on the page, from the sheet's top-left corner
    double top = 0;
};

/// A band as the layout sees it: its height, and the primitives only once
/// they were needed (to split it).
struct LaidBand
{
    Placement placement;
    double height = 0;
    bool keepTogether = true;
    bool filled = false;
    FilledBand content;
};

/// Cuts a band at `cut` mm: items above stay, items below move up, texts
/// crossing the cut are divided between their lines.
FilledBand split(const FilledBand &band, double cut, FilledBand *rest)
{
    FilledBand here;
    here.height = cut;
    rest->keepTogether = false;
    rest->height = band.height - cut;
    for (const Primitive &p : band.items) {
        if (p.rect.bottom() <= cut + kEpsilon) {
            here.items.append(p);
            continue;
        }
        if (p.rect.top() >= cut - kEpsilon) {
            Primitive moved = p;
            moved.rect.translate(0, -cut);
            rest->items.append(moved);
            continue;
        }
        if (p.kind == Primitive::Kind::Text && p.lineHeightMm > 0) {
            const int fit = int(std::floor((cut - p.rect.top()) / p.lineHeightMm + kEpsilon));
            Primitive top = p;
            top.lines = p.lines.mid(0, qMax(0, fit));
            top.rect.setBottom(cut);
            Primitive bottom = p;
            bottom.lines = p.lines.mid(qMax(0, fit));
            bottom.rect = QRectF(p.rect.left(), 0, p.rect.width(), p.rect.bottom() - cut);
            if (!top.lines.isEmpty())
                here.items.append(top);
            if (!bottom.lines.isEmpty() || bottom.frame)
                rest->items.append(bottom);
            continue;
        }
        Primitive moved = p; // pictures, lines and frames do not split: they go whole
        moved.rect.moveTop(qMax(0.0, p.rect.top() - cut));
        rest->items.append(moved);
        rest->height = qMax(rest->height, moved.rect.bottom());
    }
    return here;
}

/// Fills the bands of one template from one row set: evaluates the texts,
/// breaks them into lines and grows the bands that must fit them.
class BandFiller
{
public:
    BandFiller(const ReportTemplate &report, const QString &templateFolder)
        : mFolder(templateFolder)
    {
        mFont = report.fontFamily.isEmpty() ? ReportEngine::defaultFontFamily() : report.fontFamily;
    }

    FilledBand fill(const Band &band, const EvalContext &c, Primitive::Role role) const
    {
        FilledBand filled;
        filled.keepTogether = band.keepTogether;
        QVector<QRectF> rects;
        rects.reserve(band.objects.size());
        filled.items.reserve(band.objects.size());
        for (const ReportObject &o : band.objects) {
            Primitive p;
            p.role = role;
            p.rect = o.rect;
            p.background = o.background;
            p.frame = o.frame;
            p.lineWidthMm = o.lineWidthMm;
            switch (o.kind) {
            case ReportObject::Kind::Line: p.kind = Primitive::Kind::Line; break;
            case ReportObject::Kind::Rect: p.kind = Primitive::Kind::Rect; break;
            case ReportObject::Kind::Picture:
                p.kind = Primitive::Kind::Picture;
                p.image = pictureFor(o, c);
                p.keepAspect = o.keepAspect;
                break;
            case ReportObject::Kind::Text: {
                p.kind = Primitive::Kind::Text;
                const TextFont &font = fontOf(o);
                p.fontFamily = familyOf(o);
                p.fontSize = o.fontSize;
                p.bold = o.bold;
                p.italic = o.italic;
                p.underline = o.underline;
                p.alignment = o.alignment;
                p.color = o.color;
                QVariant single;
                const QString text = expandText(o.text, c, o.format, &single);
                p.value = single; // a text of one expression keeps its raw value for exports
                p.lines = TextBreaker::lines(text, font.font, o.rect.width() - 2 * kTextInsetMm, o.wordWrap);
                p.lineHeightMm = font.lineHeightMm;
                if (o.shrink && !o.stretch && !fits(p, o.rect, o.wordWrap, font.widestCharMm))
                    shrinkToFit(p, o.rect, text, o.wordWrap);
                break;
            }
            }
            filled.items.append(p);
        }
        const QVarLengthArray<Growth, 4> growths = growthsOf(band, [&](int i) { return textHeight(filled.items[i]); });
        filled.height = band.heightMm;
        for (int i = 0; i < filled.items.size(); ++i) {
            filled.items[i].rect = grown(band.objects[i].rect, growths);
            filled.height = qMax(filled.height, filled.items[i].rect.bottom());
        }
        return filled;
    }

    /// The height `fill` would give the band, evaluating only the texts that
    /// stretch. Bands without such texts have one height, kept.
    double height(const Band &band, const EvalContext &c) const
    {
        auto fixed = mFixedHeights.constFind(&band);
        if (fixed != mFixedHeights.constEnd())
            return *fixed;
        bool stretches = false;
        const QVarLengthArray<Growth, 4> growths = growthsOf(band, [&](int i) {
            const ReportObject &o = band.objects[i];
            stretches = true;
            const TextFont &font = fontOf(o);
            return lineCount(expandText(o.text, c, o.format), font, o) * font.lineHeightMm + 0.4;
        });
        double height = band.heightMm;
        for (const ReportObject &o : band.objects)
            height = qMax(height, grown(o.rect, growths).bottom());
        if (!stretches)
            mFixedHeights.insert(&band, height);
        return height;
    }

private:
    static double textHeight(const Primitive &p) { return p.lines.size() * p.lineHeightMm + 0.4; }

    /// Whether a text's lines stand inside its box: their height within the
    /// box's, and without wrapping each line within its width.
    /// `widestCharMm` (0: unknown) spares measuring lines short enough to fit
    /// whatever their characters, as most cells are.
    static bool fits(const Primitive &p, const QRectF &box, bool wrap, double widestCharMm = 0)
    {
        if (p.lines.size() * p.lineHeightMm > box.height() + kEpsilon)
            return false;
        if (wrap)
            return true;
        const double width = box.width() - 2 * kTextInsetMm;
        std::optional<QFont> font;
        return std::all_of(p.lines.cbegin(), p.lines.cend(), [&](const QString &line) {
            if (widestCharMm > 0 && line.size() * widestCharMm <= width)
                return true;
            if (!font)
                font = primitiveFont(p, p.fontSize);
            return TextBreaker::widthMm(line, *font) <= width + kEpsilon;
        });
    }

    /// A box that cannot grow (a label, a heading line): the largest size in
    /// half points, down to kSmallestShrunkPt, at which the text fits, wrapped
    /// when it must. Text that does not fit even then keeps the lines that do,
    /// the last ending in "…", so nothing is drawn outside the box.
    static void shrinkToFit(Primitive &p, const QRectF &box, const QString &text, bool wrap)
    {
        const double width = box.width() - 2 * kTextInsetMm;
        const auto layAt = [&](double size, bool wrapped) {
            p.fontSize = size;
            const QFont font = primitiveFont(p, size);
            p.lines = TextBreaker::lines(text, font, width, wrapped);
            p.lineHeightMm = TextBreaker::lineHeightMm(font);
        };
        // Sizes are half points; the fitting size is found by halving the range.
        int fitting = 0;
        int low = int(std::ceil(kSmallestShrunkPt * 2)), high = int(std::floor(p.fontSize * 2)) - 1;
        while (low <= high) {
            const int mid = (low + high) / 2;
            layAt(mid / 2.0, wrap);
            if (fits(p, box, wrap)) {
                fitting = mid;
                low = mid + 1;
            } else {
                layAt(mid / 2.0, true);
                if (fits(p, box, true)) {
                    fitting = -mid; // fits once wrapped
                    low = mid + 1;
                } else {
                    high = mid - 1;
                }
            }
        }
        if (fitting != 0) {
            layAt(std::abs(fitting) / 2.0, fitting < 0 || wrap);
            return;
        }
        layAt(kSmallestShrunkPt, true);
        const int room = qMax(1, int(std::floor((box.height() + kEpsilon) / p.lineHeightMm)));
        if (p.lines.size() <= room)
            return;
        p.lines.resize(room);
        const QFont font = primitiveFont(p, p.fontSize);
        QString &last = p.lines.last();
        const QString ellipsis = QStringLiteral("…");
        while (!last.isEmpty() && TextBreaker::widthMm(last + ellipsis, font) > width + kEpsilon)
            last.chop(1);
        last += ellipsis;
    }

    /// The objects' rectangles once the stretching texts have grown: objects of
    /// the same row as a grown text grow with it (table cells keep their frames
    /// aligned); objects below it move down. `needed(i)` is the height the
    /// stretching text object i needs.
    struct Growth { double top; double bottom; double grow; };

    /// The growths of a band's stretching texts: `needed(i)` is the height the
    /// stretching text object i needs.
    template<typename Needed>
    static QVarLengthArray<Growth, 4> growthsOf(const Band &band, Needed needed)
    {
        QVarLengthArray<Growth, 4> growths;
        for (int i = 0; i < band.objects.size(); ++i) {
            const ReportObject &o = band.objects[i];
            if (o.kind == ReportObject::Kind::Text && o.stretch) {
                const double h = needed(i);
                if (h <= o.rect.height())
                    continue;
                // Texts of one row grow it once, by the most any of them needs,
                // so what stands below moves down once.
                auto sameRow = std::find_if(growths.begin(), growths.end(), [&](const Growth &g) {
                    return std::abs(g.top - o.rect.top()) < kEpsilon && std::abs(g.bottom - o.rect.bottom()) < kEpsilon;
                });
                if (sameRow != growths.end())
                    sameRow->grow = qMax(sameRow->grow, h - o.rect.height());
                else
                    growths.append({o.rect.top(), o.rect.bottom(), h - o.rect.height()});
            }
        }
        return growths;
    }

    /// An object's rectangle once the stretching texts have grown: objects of
    /// the same row as a grown text grow with it (table cells keep their
    /// frames aligned); objects below it move down.
    static QRectF grown(const QRectF &o, const QVarLengthArray<Growth, 4> &growths)
    {
        QRectF r = o;
        for (const Growth &g : growths) {
            if (std::abs(o.top() - g.top) < kEpsilon && std::abs(o.bottom() - g.bottom) < kEpsilon)
                r.setHeight(qMax(r.height(), o.height() + g.grow));
            else if (o.top() >= g.bottom - kEpsilon)
                r.translate(0, g.grow);
        }
        return r;
    }

    struct TextFont
    {
        QFont font;
        double lineHeightMm = 0;
        double widestCharMm = 0;
    };

    QString familyOf(const ReportObject &o) const { return o.fontFamily.isEmpty() ? mFont : o.fontFamily; }

    /// The font of a text object and its line height, made once per object.
    const TextFont &fontOf(const ReportObject &o) const
    {
        auto it = mFonts.constFind(&o);
        if (it != mFonts.constEnd())
            return *it;
        Primitive p;
        p.fontFamily = familyOf(o);
        p.bold = o.bold;
        p.italic = o.italic;
        p.underline = o.underline;
        const QFont font = primitiveFont(p, o.fontSize);
        return *mFonts.insert(&o, {font, TextBreaker::lineHeightMm(font), TextBreaker::widestCharMm(font)});
    }

    /// Lines of a stretching text. The same texts come back row after row
    /// (client and hotel names), so their line counts are kept.
    int lineCount(const QString &text, const TextFont &font, const ReportObject &o) const
    {
        const double width = o.rect.width() - 2 * kTextInsetMm;
        const int quick = TextBreaker::quickLineCount(text, font.widestCharMm, width, o.wordWrap);
        if (quick >= 0)
            return quick;
        QHash<QString, int> &counts = mLineCounts[&o];
        auto it = counts.constFind(text);
        if (it != counts.constEnd())
            return *it;
        const int count = int(TextBreaker::lines(text, font.font, width, o.wordWrap).size());
        if (counts.size() < 100000)
            counts.insert(text, count);
        return count;
    }

    QImage pictureFor(const ReportObject &o, const EvalContext &c) const
    {
        QString path;
        if (!o.pictureField.isEmpty()) {
            if (c.rows && c.row >= 0 && c.row < c.rows->recordCount() && c.rows->fieldIndex(o.pictureField) >= 0) {
                const QVariant value = c.rows->value(c.row, o.pictureField);
                // A field holds a picture's path, or the picture itself (a logo kept in the book).
                if (value.typeId() == QMetaType::QByteArray)
                    return QImage::fromData(value.toByteArray());
                path = value.toString();
            }
            if (!path.isEmpty() && QFileInfo(path).isRelative())
                path = ProgramFolder::resolve(path);
        } else if (!o.pictureFile.isEmpty()) {
            path = QFileInfo(o.pictureFile).isRelative() ? ProgramFolder::resolveUnder(mFolder, o.pictureFile) : o.pictureFile;
        }
        if (path.isEmpty() || !QFileInfo(path).isFile())
            return QImage();
        return QImage(path);
    }

    QString mFolder;
    QString mFont;
    mutable QHash<const Band *, double> mFixedHeights;
    mutable QHash<const ReportObject *, TextFont> mFonts;
    mutable QHash<const ReportObject *, QHash<QString, int>> mLineCounts;
};

/// What pages are filled from: the template and rows (copies of their own, as
/// pages are filled after the caller's are gone) and where each band went.
class LaidOutReport : public PageFiller
{
public:
    LaidOutReport(const ReportTemplate &report, const RowSet &rows, const QString &templateFolder, const RowSet &heading)
        : mTemplate(report), mRows(rows), mHeading(heading), mFiller(mTemplate, templateFolder)
    {
    }

    const ReportTemplate &layoutTemplate() const { return mTemplate; }
    const RowSet &rows() const { return mRows; }
    const RowSet &heading() const { return mHeading; }
    const BandFiller &filler() const { return mFiller; }

    void addPage() { mPlacements.append(QVector<Placement>()); }
    void place(Placement &&placement) { mPlacements.last().append(std::move(placement)); }
    int pageCount() const { return int(mPlacements.size()); }

    /// The primitives of one placed piece of a band, relative to the piece's top-left.
    FilledBand content(const Placement &p) const
    {
        FilledBand filled = mFiller.fill(*p.band, p.context, p.role);
        for (double cut : p.restCuts) {
            FilledBand rest;
            split(filled, cut, &rest);
            filled = rest;
        }
        if (p.hereCut >= 0) {
            FilledBand rest;
            filled = split(filled, p.hereCut, &rest);
        }
        return filled;
    }

    PreparedPage fill(int index) const override
    {
        PreparedPage page;
        page.widthMm = mTemplate.page.widthMm;
        page.heightMm = mTemplate.page.heightMm;
        const QString token = pageCountToken();
        const QString count = QString::number(pageCount());
        for (const Placement &placement : mPlacements.at(index)) {
            for (Primitive &p : content(placement).items) {
                p.rect.translate(placement.left, placement.top);
                if (p.kind == Primitive::Kind::Text) {
                    for (QString &line : p.lines) {
                        if (line.contains(token))
                            line.replace(token, count);
                    }
                    if (p.value.typeId() == QMetaType::QString && p.value.toString().contains(token))
                        p.value = count.toInt();
                }
                page.items.append(std::move(p));
            }
        }
        return page;
    }

private:
    ReportTemplate mTemplate;
    RowSet mRows;
    RowSet mHeading;
    BandFiller mFiller;
    QVector<QVector<Placement>> mPlacements;
};

/// Lays a filled template out into pages: decides where every band goes and
/// where pages break, filling a band's texts only where its height or a
/// split needs them. The pages' content is made when a page is asked for.
class Layouter
{
public:
    explicit Layouter(LaidOutReport &out)
        : mOut(out), mTemplate(out.layoutTemplate()), mRows(out.rows()), mPage(mTemplate.page)
    {
        for (const Band *b : mTemplate.bandsOf(Band::Kind::PageFooter))
            mFooterHeight += b->heightMm;
        mGroups = mTemplate.groupFields();
        for (const QString &field : mGroups)
            mGroupColumns.append(mRows.recordCount() > 0 ? mRows.requireField(field) : -1);
    }

    void run()
    {
        startPage(true);
        const int rowCount = mRows.recordCount();
        const int levels = int(mGroups.size());
        QVector<int> groupStart(levels, 0);
        QVector<int> groupEnd(levels, 0);
        for (int r = 0; r < rowCount; ++r) {
            int changed = r == 0 ? 0 : levels;
            for (int g = 0; g < levels && r > 0; ++g) {
                if (groupKey(r, g) != groupKey(r - 1, g)) {
                    changed = g;
                    break;
                }
            }
            if (r > 0) {
                for (int g = levels - 1; g >= changed; --g)
                    emitGroupBands(Band::Kind::GroupFooter, g, r - 1, groupStart[g], r);
            }
            for (int g = changed; g < levels; ++g) {
                groupStart[g] = r;
                groupEnd[g] = findGroupEnd(r, g);
                mOpenGroups.resize(g);
                mOpenGroups.append({g, r, groupStart[g], groupEnd[g]});
                emitGroupBands(Band::Kind::GroupHeader, g, r, groupStart[g], groupEnd[g]);
            }
            const int first = levels ? groupStart[levels - 1] : 0;
            const int end = levels ? groupEnd[levels - 1] : rowCount;
            for (const Band *band : mTemplate.bandsOf(Band::Kind::Detail))
                placeDetail(*band, context(r, first, end, r - first + 1));
        }
        if (rowCount > 0) {
            for (int g = levels - 1; g >= 0; --g)
                emitGroupBands(Band::Kind::GroupFooter, g, rowCount - 1, groupStart[g], rowCount);
        }
        mOpenGroups.clear();
        flushColumns();
        for (const Band *band : mTemplate.bandsOf(Band::Kind::Summary))
            place(lay(*band, context(rowCount - 1, 0, rowCount, 0)));
        finishPage();
    }

private:
    struct OpenGroup { int level; int row; int first; int end; };

    QString groupKey(int row, int level) const
    {
        const int column = mGroupColumns[level];
        return column < 0 ? QString() : mRows.value(row, column).toString();
    }

    int findGroupEnd(int row, int level) const
    {
        QStringList keys;
        for (int g = 0; g <= level; ++g)
            keys << groupKey(row, g);
        int end = row + 1;
        for (; end < mRows.recordCount(); ++end) {
            for (int g = 0; g <= level; ++g) {
                if (groupKey(end, g) != keys.at(g))
                    return end;
            }
        }
        return end;
    }

    EvalContext context(int row, int first, int end, int line) const
    {
        EvalContext c;
        c.rows = &mRows;
        c.heading = &mOut.heading();
        c.row = row;
        c.scopeFirst = first;
        c.scopeEnd = end;
        c.lineNumber = line;
        c.page = mOut.pageCount();
        return c;
    }

    void emitGroupBands(Band::Kind kind, int level, int row, int first, int end)
    {
        for (const Band &band : mTemplate.bands) {
            if (band.kind != kind || band.groupField.compare(mGroups[level], Qt::CaseInsensitive) != 0)
                continue;
            flushColumns();
            if (kind == Band::Kind::GroupHeader && band.startNewPage && mY > mBodyTop + kEpsilon) {
                // The group opening here is not on a page yet: the new page
                // repeats only the headers of the groups around it, and this
                // header follows once, below them.
                const QVector<OpenGroup> open = mOpenGroups;
                mOpenGroups.resize(qMin(int(mOpenGroups.size()), level));
                newPage();
                mOpenGroups = open;
            }
            place(lay(band, context(row, first, end, 0)));
        }
    }

    /// A band for one row, measured. The first time a band is laid, it is
    /// filled whole, so that a template naming a field the rows lack fails
    /// here and not later, when a page is drawn.
    LaidBand lay(const Band &band, const EvalContext &c, Primitive::Role role = Primitive::Role::Content)
    {
        LaidBand laid;
        laid.placement.band = &band;
        laid.placement.context = c;
        laid.placement.role = role;
        laid.keepTogether = band.keepTogether;
        if (!mChecked.contains(&band)) {
            mChecked.insert(&band);
            laid.content = mOut.filler().fill(band, c, role);
            laid.filled = true;
            laid.height = laid.content.height;
        } else {
            laid.height = mOut.filler().height(band, c);
        }
        return laid;
    }

    // ---- pages ----------------------------------------------------------

    double bodyBottom() const { return mPage.printableHeight() - mFooterHeight; }

    void startPage(bool first)
    {
        mOut.addPage();
        mY = 0;
        mColumn = 0;
        mRowHeight = 0;
        const int last = mRows.recordCount() - 1;
        const int current = qMin(mLastRow, last);
        if (first) {
            for (const Band *band : mTemplate.bandsOf(Band::Kind::ReportTitle))
                emitAt(lay(*band, context(last >= 0 ? 0 : -1, 0, mRows.recordCount(), 0)), 0);
        }
        const Primitive::Role furniture = Primitive::Role::PageFurniture;
        for (const Band *band : mTemplate.bandsOf(Band::Kind::PageHeader))
            emitAt(lay(*band, context(current, 0, mRows.recordCount(), 0), furniture), 0);
        for (const Band *band : mTemplate.bandsOf(Band::Kind::ColumnHeader)) {
            if (first || band->repeatOnEachPage)
                emitAt(lay(*band, context(current, 0, mRows.recordCount(), 0), first ? Primitive::Role::Content : furniture), 0);
        }
        if (!first) {
            for (const OpenGroup &g : mOpenGroups) {
                for (const Band &band : mTemplate.bands) {
                    if (band.kind == Band::Kind::GroupHeader && band.repeatOnEachPage
                        && band.groupField.compare(mGroups[g.level], Qt::CaseInsensitive) == 0)
                        emitAt(lay(band, context(g.row, g.first, g.end, 0), furniture), 0);
                }
            }
        }
        mBodyTop = mY;
    }

    void finishPage()
    {
        double y = bodyBottom();
        const int current = qMin(mLastRow, mRows.recordCount() - 1);
        for (const Band *band : mTemplate.bandsOf(Band::Kind::PageFooter)) {
            const LaidBand laid = lay(*band, context(current, 0, mRows.recordCount(), 0), Primitive::Role::PageFurniture);
            const double saved = mY;
            mY = y;
            emitAt(laid, 0);
            y = mY;
            mY = saved;
        }
    }

    void newPage()
    {
        finishPage();
        startPage(false);
    }

    /// Puts a band at the current position and moves below it.
    void emitAt(const LaidBand &band, double xOffset)
    {
        Placement placement = band.placement;
        placement.left = mPage.marginLeftMm + xOffset;
        placement.top = mPage.marginTopMm + mY;
        mOut.place(std::move(placement));
        mY += band.height;
    }

    /// Places a full-width band, breaking the page or splitting the band.
    void place(LaidBand band)
    {
        while (true) {
            const double available = bodyBottom() - mY;
            if (band.height <= available + kEpsilon) {
                emitAt(band, 0);
                return;
            }
            const bool atTop = mY <= mBodyTop + kEpsilon;
            if (atTop && available <= kEpsilon)
                throw Error(QStringLiteral("报表的页眉、栏头和页脚占满了整页，放不下内容，请在报表模板中减小它们的高度"));
            const bool fitsAnyPage = band.height <= bodyBottom() - mBodyTop + kEpsilon;
            if (band.keepTogether && fitsAnyPage && !atTop) {
                newPage();
                continue;
            }
            // Split: what fits stays here, the rest continues on the next page.
            if (!band.filled) {
                band.content = mOut.content(band.placement);
                band.filled = true;
            }
            FilledBand restContent;
            const FilledBand hereContent = split(band.content, available, &restContent);
            if (hereContent.items.isEmpty() && !atTop) {
                newPage();
                continue;
            }
            LaidBand here = band;
            here.placement.hereCut = available;
            here.height = hereContent.height;
            emitAt(here, 0);
            newPage();
            if (restContent.height >= band.height - kEpsilon) {
                // Nothing got smaller (a picture or frame taller than a page
                // does not split): it goes on the new page whole and runs off
                // its foot, instead of on page after page for ever.
                band.placement.restCuts.append(available);
                band.height = restContent.height;
                emitAt(band, 0);
                return;
            }
            band.placement.restCuts.append(available);
            band.content = restContent;
            band.height = restContent.height;
            band.keepTogether = restContent.keepTogether;
            if (band.content.items.isEmpty() && band.height <= kEpsilon)
                return;
        }
    }

    void placeDetail(const Band &band, const EvalContext &c)
    {
        mLastRow = c.row;
        const LaidBand laid = lay(band, c);
        if (mPage.columns <= 1) {
            place(laid);
            return;
        }
        // Label sheets: across the columns, then down.
        if (mColumn == 0 && laid.height > bodyBottom() - mY + kEpsilon && mY > mBodyTop + kEpsilon)
            newPage();
        const double saved = mY;
        emitAt(laid, mColumn * (mPage.columnWidth() + mPage.columnGapMm));
        mY = saved;
        mRowHeight = qMax(mRowHeight, laid.height);
        if (++mColumn >= mPage.columns)
            flushColumns();
    }

    void flushColumns()
    {
        if (mColumn == 0)
            return;
        mY += mRowHeight;
        mColumn = 0;
        mRowHeight = 0;
    }

    LaidOutReport &mOut;
    const ReportTemplate &mTemplate;
    const RowSet &mRows;
    const PageSetup &mPage;
    QStringList mGroups;
    QVector<int> mGroupColumns;
    double mFooterHeight = 0;
    QSet<const Band *> mChecked;

    double mY = 0;        // from the top of the printable area
    double mBodyTop = 0;  // where the body starts on the current page
    int mColumn = 0;
    double mRowHeight = 0;
    int mLastRow = 0;
    QVector<OpenGroup> mOpenGroups;
};

} // namespace

PreparedReport ReportEngine::prepare(const ReportTemplate &report, const RowSet &rows, const QString &templateFolder,
                                     const RowSet &heading)
{
    auto laidOut = std::make_shared<LaidOutReport>(report, rows, templateFolder, heading);
    Layouter(*laidOut).run();
    PreparedReport prepared;
    prepared.title = report.title;
    prepared.appendPendingPages(laidOut->pageCount(), laidOut);
    return prepared;
}

} // namespace qm::reports
