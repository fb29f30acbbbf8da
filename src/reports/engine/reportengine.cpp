#include "reports/engine/reportengine.h"

#include "app/programfolder.h"
#include "db/rowset.h"
#include "reports/engine/expression.h"
#include "reports/engine/textbreaker.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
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

/// A band filled for one row: its primitives relative to the band's top-left.
struct FilledBand
{
    QVector<Primitive> items;
    double height = 0;
    bool keepTogether = true;
};

const double kEpsilon = 1e-6;

class Layouter
{
public:
    Layouter(const ReportTemplate &report, const RowSet &rows, const QString &templateFolder)
        : mTemplate(report), mRows(rows), mPage(report.page), mFolder(templateFolder)
    {
        mFont = report.fontFamily.isEmpty() ? ReportEngine::defaultFontFamily() : report.fontFamily;
        for (const Band *b : report.bandsOf(Band::Kind::PageFooter))
            mFooterHeight += b->heightMm;
        mGroups = report.groupFields();
    }

    PreparedReport run()
    {
        mResult.title = mTemplate.title;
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
            place(fill(*band, context(rowCount - 1, 0, rowCount, 0)));
        finishPage();
        resolvePageCount();
        return mResult;
    }

private:
    struct OpenGroup { int level; int row; int first; int end; };

    QString groupKey(int row, int level) const { return mRows.value(row, mGroups[level]).toString(); }

    int findGroupEnd(int row, int level) const
    {
        int end = row + 1;
        for (; end < mRows.recordCount(); ++end) {
            for (int g = 0; g <= level; ++g) {
                if (groupKey(end, g) != groupKey(row, g))
                    return end;
            }
        }
        return end;
    }

    EvalContext context(int row, int first, int end, int line) const
    {
        EvalContext c;
        c.rows = &mRows;
        c.row = row;
        c.scopeFirst = first;
        c.scopeEnd = end;
        c.lineNumber = line;
        c.page = int(mResult.pages.size());
        return c;
    }

    void emitGroupBands(Band::Kind kind, int level, int row, int first, int end)
    {
        for (const Band &band : mTemplate.bands) {
            if (band.kind != kind || band.groupField.compare(mGroups[level], Qt::CaseInsensitive) != 0)
                continue;
            flushColumns();
            if (kind == Band::Kind::GroupHeader && band.startNewPage && mY > mBodyTop + kEpsilon)
                newPage();
            place(fill(band, context(row, first, end, 0)));
        }
    }

    // ---- filling a band -------------------------------------------------

    QImage pictureFor(const ReportObject &o, const EvalContext &c) const
    {
        QString path;
        if (!o.pictureField.isEmpty()) {
            if (c.row >= 0 && c.row < mRows.recordCount() && mRows.fieldIndex(o.pictureField) >= 0)
                path = mRows.value(c.row, o.pictureField).toString();
            if (!path.isEmpty() && QFileInfo(path).isRelative())
                path = ProgramFolder::resolve(path);
        } else if (!o.pictureFile.isEmpty()) {
            path = QFileInfo(o.pictureFile).isRelative() ? ProgramFolder::resolveUnder(mFolder, o.pictureFile) : o.pictureFile;
        }
        if (path.isEmpty() || !QFileInfo(path).isFile())
            return QImage();
        return QImage(path);
    }

    FilledBand fill(const Band &band, const EvalContext &c, Primitive::Role role = Primitive::Role::Content)
    {
        FilledBand filled;
        filled.keepTogether = band.keepTogether;
        filled.height = band.heightMm;
        struct Growth { double top; double bottom; double grow; };
        QVector<Growth> growths;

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
                p.fontFamily = o.fontFamily.isEmpty() ? mFont : o.fontFamily;
                p.fontSize = o.fontSize;
                p.bold = o.bold;
                p.italic = o.italic;
                p.underline = o.underline;
                p.alignment = o.alignment;
                p.color = o.color;
                QVariant single;
                const QString text = expandText(o.text, c, o.format, &single);
                p.value = single; // a text of one expression keeps its raw value for exports
                const QFont font = primitiveFont(p, p.fontSize);
                p.lines = TextBreaker::lines(text, font, o.rect.width() - 2 * kTextInsetMm, o.wordWrap);
                p.lineHeightMm = TextBreaker::lineHeightMm(font);
                const double needed = p.lines.size() * p.lineHeightMm + 0.4;
                if (o.stretch && needed > o.rect.height())
                    growths.append({o.rect.top(), o.rect.bottom(), needed - o.rect.height()});
                break;
            }
            }
            filled.items.append(p);
        }

        // Objects of the same row as a grown text grow with it (table cells keep
        // their frames aligned); objects below it move down.
        for (const Growth &g : growths) {
            for (int i = 0; i < filled.items.size(); ++i) {
                QRectF &r = filled.items[i].rect;
                const ReportObject &o = band.objects[i];
                if (std::abs(o.rect.top() - g.top) < kEpsilon && std::abs(o.rect.bottom() - g.bottom) < kEpsilon)
                    r.setHeight(qMax(r.height(), o.rect.height() + g.grow));
                else if (o.rect.top() >= g.bottom - kEpsilon)
                    r.translate(0, g.grow);
            }
        }
        for (const Primitive &p : filled.items)
            filled.height = qMax(filled.height, p.rect.bottom());
        return filled;
    }

    // ---- pages ----------------------------------------------------------

    double bodyBottom() const { return mPage.printableHeight() - mFooterHeight; }

    void startPage(bool first)
    {
        PreparedPage page;
        page.widthMm = mPage.widthMm;
        page.heightMm = mPage.heightMm;
        mResult.pages.append(page);
        mY = 0;
        mColumn = 0;
        mRowHeight = 0;
        const int last = mRows.recordCount() - 1;
        const int current = qMin(mLastRow, last);
        if (first) {
            for (const Band *band : mTemplate.bandsOf(Band::Kind::ReportTitle))
                emitAt(fill(*band, context(last >= 0 ? 0 : -1, 0, mRows.recordCount(), 0)), 0);
        }
        const Primitive::Role furniture = Primitive::Role::PageFurniture;
        for (const Band *band : mTemplate.bandsOf(Band::Kind::PageHeader))
            emitAt(fill(*band, context(current, 0, mRows.recordCount(), 0), furniture), 0);
        for (const Band *band : mTemplate.bandsOf(Band::Kind::ColumnHeader)) {
            if (first || band->repeatOnEachPage)
                emitAt(fill(*band, context(current, 0, mRows.recordCount(), 0), first ? Primitive::Role::Content : furniture), 0);
        }
        if (!first) {
            for (const OpenGroup &g : mOpenGroups) {
                for (const Band &band : mTemplate.bands) {
                    if (band.kind == Band::Kind::GroupHeader && band.repeatOnEachPage
                        && band.groupField.compare(mGroups[g.level], Qt::CaseInsensitive) == 0)
                        emitAt(fill(band, context(g.row, g.first, g.end, 0), furniture), 0);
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
            FilledBand filled = fill(*band, context(current, 0, mRows.recordCount(), 0), Primitive::Role::PageFurniture);
            const double saved = mY;
            mY = y;
            emitAt(filled, 0);
            y = mY;
            mY = saved;
        }
    }

    void newPage()
    {
        finishPage();
        startPage(false);
    }

    /// Puts a filled band at the current position and moves below it.
    void emitAt(const FilledBand &band, double xOffset)
    {
        const double left = mPage.marginLeftMm + xOffset;
        const double top = mPage.marginTopMm + mY;
        for (Primitive p : band.items) {
            p.rect.translate(left, top);
            mResult.pages.last().items.append(p);
        }
        mY += band.height;
    }

    /// Places a full-width band, breaking the page or splitting the band.
    void place(FilledBand band)
    {
        while (true) {
            const double available = bodyBottom() - mY;
            if (band.height <= available + kEpsilon) {
                emitAt(band, 0);
                return;
            }
            const bool atTop = mY <= mBodyTop + kEpsilon;
            const bool fitsAnyPage = band.height <= bodyBottom() - mBodyTop + kEpsilon;
            if (band.keepTogether && fitsAnyPage && !atTop) {
                newPage();
                continue;
            }
            // Split: what fits stays here, the rest continues on the next page.
            FilledBand rest;
            FilledBand here = split(band, available, &rest);
            if (here.items.isEmpty() && !atTop) {
                newPage();
                continue;
            }
            emitAt(here, 0);
            newPage();
            band = rest;
            if (band.items.isEmpty() && band.height <= kEpsilon)
                return;
        }
    }

    /// Cuts a band at `cut` mm: items above stay, items below move up, texts
    /// crossing the cut are divided between their lines.
    static FilledBand split(const FilledBand &band, double cut, FilledBand *rest)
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

    void placeDetail(const Band &band, const EvalContext &c)
    {
        mLastRow = c.row;
        FilledBand filled = fill(band, c);
        if (mPage.columns <= 1) {
            place(filled);
            return;
        }
        // Label sheets: across the columns, then down.
        if (mColumn == 0 && filled.height > bodyBottom() - mY + kEpsilon && mY > mBodyTop + kEpsilon)
            newPage();
        const double saved = mY;
        emitAt(filled, mColumn * (mPage.columnWidth() + mPage.columnGapMm));
        mY = saved;
        mRowHeight = qMax(mRowHeight, filled.height);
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

    void resolvePageCount()
    {
        const QString token = pageCountToken();
        const QString count = QString::number(mResult.pages.size());
        for (PreparedPage &page : mResult.pages) {
            for (Primitive &p : page.items) {
                if (p.kind != Primitive::Kind::Text)
                    continue;
                for (QString &line : p.lines) {
                    if (line.contains(token))
                        line.replace(token, count);
                }
                if (p.value.typeId() == QMetaType::QString && p.value.toString().contains(token))
                    p.value = count.toInt();
            }
        }
    }

    const ReportTemplate &mTemplate;
    const RowSet &mRows;
    const PageSetup &mPage;
    QString mFolder;
    QString mFont;
    QStringList mGroups;
    double mFooterHeight = 0;

    PreparedReport mResult;
    double mY = 0;        // from the top of the printable area
    double mBodyTop = 0;  // where the body starts on the current page
    int mColumn = 0;
    double mRowHeight = 0;
    int mLastRow = 0;
    QVector<OpenGroup> mOpenGroups;
};

} // namespace

PreparedReport ReportEngine::prepare(const ReportTemplate &report, const RowSet &rows, const QString &templateFolder)
{
    Layouter layouter(report, rows, templateFolder);
    return layouter.run();
}

} // namespace qm::reports
