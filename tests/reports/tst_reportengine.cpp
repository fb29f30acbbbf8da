// The banded report engine: filling, layout, prepared-report files and exports.
#include "db/rowset.h"
#include "reports/engine/exporters.h"
#include "reports/engine/expression.h"
#include "reports/engine/reportengine.h"
#include "reports/engine/templatefile.h"
#include "reports/engine/textbreaker.h"
#include "app/error.h"
#include "app/textcodec.h"
#include "support/outsidetools.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace qm;
using namespace qm::reports;
using qm::test::debianPython;

namespace {

// Builds a report object with only its box, text and optional format set. All other members keep
// the defaults of a plain ReportObject, so the tests that need wrapping, stretching, shrinking or
// frames set those afterwards.
ReportObject textObject(double x, double y, double w, double h, const QString &text, const QString &format = QString())
{
    ReportObject o;
    o.rect = QRectF(x, y, w, h);
    o.text = text;
    o.format = format;
    return o;
}

// Builds a band of the given kind and height. Column headers are the only kind marked to repeat on
// each page; a test that wants a repeating group header sets that itself.
Band band(Band::Kind kind, double height, QVector<ReportObject> objects, const QString &field = QString())
{
    Band b;
    b.kind = kind;
    b.heightMm = height;
    b.objects = objects;
    b.groupField = field;
    // If a repeating column header is expected, a test must use ColumnHeader; other kinds come out
    // non-repeating unless changed after this call.
    b.repeatOnEachPage = kind == Band::Kind::ColumnHeader; // as in template files
    return b;
}

/// Sales lines of three clients, ordered by client.
RowSet salesRows()
{
    // One amount is a null QVariant, so aggregates must skip it. Rows of one client are adjacent,
    // which the group bands rely on to form one group per client.
    return RowSet::fromData({QStringLiteral("client"), QStringLiteral("goods"), QStringLiteral("amount")},
                            {{QStringLiteral("华美酒店"), QStringLiteral("餐盘"), 100.0},
                             {QStringLiteral("华美酒店"), QStringLiteral("汤碗"), 50.5},
                             {QStringLiteral("金海湾"), QStringLiteral("酒杯"), 20.0},
                             {QStringLiteral("Lotus Inn"), QStringLiteral("Fork"), 7.25},
                             {QStringLiteral("Lotus Inn"), QStringLiteral("Knife"), 2.75},
                             {QStringLiteral("Lotus Inn"), QStringLiteral("Spoon"), QVariant()}});
}

// Assembles title, page header, group header, detail, group footer and summary bands, grouped on
// the client field. Several tests index t.bands by position (bands[0] is the title, bands[3] the
// detail), so changing the order here breaks them.
ReportTemplate groupedTemplate()
{
    ReportTemplate t;
    t.title = QStringLiteral("销售明细");
    // Expressions in brackets mix fields, page counters, LINE and aggregates, some with a format
    // after a bar. The group footer and summary use different formats on purpose, so one test
    // checks both rounding and thousands grouping.
    t.bands << band(Band::Kind::ReportTitle, 12, {textObject(0, 0, 190, 12, QStringLiteral("销售明细"))})
            << band(Band::Kind::PageHeader, 8, {textObject(0, 0, 190, 8, QStringLiteral("第[PAGE]页 共[PAGES]页"))})
            << band(Band::Kind::GroupHeader, 8, {textObject(0, 0, 190, 8, QStringLiteral("客户：[client] 共[COUNT()]项"))}, QStringLiteral("client"))
            << band(Band::Kind::Detail, 6, {textObject(0, 0, 100, 6, QStringLiteral("[LINE]. [goods]")), textObject(100, 0, 40, 6, QStringLiteral("[amount]"), QStringLiteral("0.00"))})
            << band(Band::Kind::GroupFooter, 6, {textObject(0, 0, 190, 6, QStringLiteral("小计:[SUM(amount)|0.00] 平均:[AVG(amount)|0.00] 最大:[MAX(amount)]"))}, QStringLiteral("client"))
            << band(Band::Kind::Summary, 6, {textObject(0, 0, 190, 6, QStringLiteral("合计:[SUM(amount)|#,##0.00] 最小:[MIN(amount)] [COUNT(amount)]笔"))});
    return t;
}

// Collects the text of the Text primitives of one page, in the page's item order; pictures and
// rectangles are skipped, so comparisons see only what reads as text.
QStringList pageTexts(const PreparedPage &page)
{
    QStringList texts;
    for (const Primitive &p : page.items) {
        if (p.kind == Primitive::Kind::Text)
            texts << p.text();
    }
    return texts;
}

// Concatenates the texts of all pages in page order, so one list comparison covers a whole report.
QStringList allTexts(const PreparedReport &report)
{
    QStringList texts;
    for (const PreparedPage &page : report.pages())
        texts << pageTexts(page);
    return texts;
}

} // namespace

// Each private slot is one QTest case, run in declaration order after initTestCase. mDir is one
// temporary directory shared by every case; files such as logo.png are written into it by more
// than one case and overwritten.
class TestReportEngine : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

private slots:
    // Each pair names a command-line tool or Python module used by the export checks, with the
    // package that provides it. PIL is listed because the picture count in the xlsx check relies
    // on it.
    void initTestCase()
    {
        // openpyxl loads the pictures of a sheet only with Pillow at hand.
        QM_REQUIRE_OUTSIDE_TOOLS({{QStringLiteral("pdftotext"), QStringLiteral("poppler-utils")},
                                  {QStringLiteral("unzip"), QStringLiteral("unzip")}},
                                 {{QStringLiteral("openpyxl"), QStringLiteral("python3-openpyxl")},
                                  {QStringLiteral("PIL"), QStringLiteral("python3-pil")}});
    }

    // Rows are (value, format, expected text) for formatValue. 2.675 has no exact binary form and
    // lies just below 2.675, so getting 2.68 shows decimal half-away-from-zero rounding. Likewise
    // -0.125 must give -0.13, not -0.12, and 9.5 with "0" gives 10.
    void formats_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two decimals") << QVariant(12.5) << QStringLiteral("0.00") << QStringLiteral("12.50");
        QTest::newRow("half away from zero") << QVariant(2.675) << QStringLiteral("0.00") << QStringLiteral("2.68");
        QTest::newRow("negative half") << QVariant(-0.125) << QStringLiteral("0.00") << QStringLiteral("-0.13");
        QTest::newRow("thousands") << QVariant(1234567.891) << QStringLiteral("#,##0.00") << QStringLiteral("1,234,567.89");
        QTest::newRow("integer") << QVariant(9.5) << QStringLiteral("0") << QStringLiteral("10");
        QTest::newRow("number as text") << QVariant(QStringLiteral("3.1")) << QStringLiteral("0.00") << QStringLiteral("3.10");
        // A date stored as text with a time part is parsed and reformatted, so only the date part
        // remains.
        QTest::newRow("stored date") << QVariant(QStringLiteral("2024-05-18 09:30:00")) << QStringLiteral("yyyy-MM-dd") << QStringLiteral("2024-05-18");
        // A null value formats to an empty string whatever the format, and a non-numeric text
        // ignores a number format and is returned unchanged.
        QTest::newRow("null") << QVariant() << QStringLiteral("0.00") << QString();
        QTest::newRow("text unformatted") << QVariant(QStringLiteral("酒店")) << QStringLiteral("0.00") << QStringLiteral("酒店");
    }

    void formats()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        QCOMPARE(formatValue(value, format), expected);
    }

    // Expected texts follow from the data. The first group gives 100 + 50.5 = 150.50 and 150.5 / 2
    // = 75.25. In the last group the null amount of Spoon is left out of SUM, AVG and MIN: 7.25 +
    // 2.75 = 10.00 over 2 values gives an AVG of 5.00, while COUNT() still counts 3 rows. The
    // summary gives 180.50 over all rows and COUNT(amount) gives 5, not 6. LINE restarts at 1 in
    // each group, and MAX without a format prints 100, not 100.00.
    void groupsAndAggregates()
    {
        const RowSet rows = salesRows();
        const PreparedReport report = ReportEngine::prepare(groupedTemplate(), rows);
        QCOMPARE(report.pageCount(), 1);
        const QStringList texts = allTexts(report);
        QCOMPARE(texts, (QStringList{
            QStringLiteral("销售明细"), QStringLiteral("第1页 共1页"),
            QStringLiteral("客户：华美酒店 共2项"), QStringLiteral("1. 餐盘"), QStringLiteral("100.00"), QStringLiteral("2. 汤碗"), QStringLiteral("50.50"),
            QStringLiteral("小计:150.50 平均:75.25 最大:100"),
            QStringLiteral("客户：金海湾 共1项"), QStringLiteral("1. 酒杯"), QStringLiteral("20.00"), QStringLiteral("小计:20.00 平均:20.00 最大:20"),
            QStringLiteral("客户：Lotus Inn 共3项"), QStringLiteral("1. Fork"), QStringLiteral("7.25"), QStringLiteral("2. Knife"), QStringLiteral("2.75"),
            QStringLiteral("3. Spoon"), QString(),
            QStringLiteral("小计:10.00 平均:5.00 最大:7.25"),
            QStringLiteral("合计:180.50 最小:2.75 5笔")}));
        // Bands follow each other downwards.
        const PreparedPage &page = report.page(0);
        // Item tops must never decrease (within 1e-6), so primitives are emitted top to bottom in
        // band order on the page.
        for (int i = 1; i < page.items.size(); ++i)
            QVERIFY(page.items[i].rect.top() >= page.items[i - 1].rect.top() - 1e-6);
    }

    // A group that starts on a new page shows its header once there, below
    // the repeated headers of the groups around it, and again on the pages
    // it runs on to.
    void groupStartingANewPageShowsItsHeaderOnce()
    {
        // Turning on both startNewPage and repeatOnEachPage for the group header gives three
        // groups, hence three pages. Each page must hold exactly one "客户：" header: the group's own
        // header, not a repeated one from the previous group as well.
        ReportTemplate t = groupedTemplate();
        for (Band &b : t.bands) {
            if (b.kind == Band::Kind::GroupHeader) {
                b.startNewPage = true;
                b.repeatOnEachPage = true;
            }
        }
        const PreparedReport report = ReportEngine::prepare(t, salesRows());
        QCOMPARE(report.pageCount(), 3);
        for (int i = 0; i < report.pageCount(); ++i) {
            const QStringList headers = pageTexts(report.page(i)).filter(QStringLiteral("客户："));
            QCOMPARE(headers.size(), 1);
        }
        // Page index 1 is the second group's page, so its single header must be the 金海湾 group, not
        // a repeat of the first group's header.
        QCOMPARE(pageTexts(report.page(1)).filter(QStringLiteral("客户：")).first(), QStringLiteral("客户：金海湾 共1项"));
    }

    // A field name absent from the row set must make prepare throw Error rather than print an
    // empty text.
    void unknownFieldIsAnError()
    {
        ReportTemplate t;
        t.bands << band(Band::Kind::Detail, 6, {textObject(0, 0, 50, 6, QStringLiteral("[nosuchfield]"))});
        QVERIFY_THROWS_EXCEPTION(Error, ReportEngine::prepare(t, salesRows()));
    }

    // One detail row holds 150 wrapped lines, each starting with 第. That is far taller than one
    // page, so with keepTogether off the stretching band must be split across pages. It is
    // followed by 60 short rows.
    void longBandSplitsWithHeadersRepeated()
    {
        QVector<QVariantList> data;
        QString longText;
        for (int i = 1; i <= 150; ++i)
            longText += QStringLiteral("第%1行 ").arg(i) + QString(20, QChar(0x6587)) + QLatin1Char('\n');
        // trimmed() drops the last newline, so the text ends with the 150th line and no empty line
        // follows it.
        data << QVariantList{longText.trimmed()};
        for (int i = 0; i < 60; ++i)
            data << QVariantList{QStringLiteral("短行%1").arg(i)};
        const RowSet rows = RowSet::fromData({QStringLiteral("body")}, data);

        ReportTemplate t;
        Band detail = band(Band::Kind::Detail, 6, {textObject(0, 0, 190, 6, QStringLiteral("[body]"))});
        detail.objects[0].wordWrap = true;
        detail.objects[0].stretch = true;
        detail.keepTogether = false;
        // Page header, column header and page footer must appear on every page, in that text
        // order, around the split parts of the detail band.
        t.bands << band(Band::Kind::PageHeader, 10, {textObject(0, 0, 190, 10, QStringLiteral("页眉 [PAGE]/[PAGES]"))})
                << band(Band::Kind::ColumnHeader, 8, {textObject(0, 0, 190, 8, QStringLiteral("内容"))})
                << detail
                << band(Band::Kind::PageFooter, 8, {textObject(0, 0, 190, 8, QStringLiteral("页脚 [PAGE]"))});
        const PreparedReport report = ReportEngine::prepare(t, rows);
        QVERIFY(report.pageCount() >= 3);

        int lines = 0;
        for (int i = 0; i < report.pageCount(); ++i) {
            const PreparedPage &page = report.page(i);
            const QStringList texts = pageTexts(page);
            // [PAGES] must resolve to the final page count even on early pages, so the total is
            // known before any page text is filled.
            QCOMPARE(texts.first(), QStringLiteral("页眉 %1/%2").arg(i + 1).arg(report.pageCount()));
            QCOMPARE(texts.at(1), QStringLiteral("内容"));
            QCOMPARE(texts.last(), QStringLiteral("页脚 %1").arg(i + 1));
            for (const Primitive &p : page.items) {
                // Every item must end above the bottom margin; this holds even for split pieces of
                // the stretched text.
                QVERIFY2(p.rect.bottom() <= page.heightMm - t.page.marginBottomMm + 1e-6, "item below the printable area");
                for (const QString &line : p.lines)
                    lines += line.startsWith(QStringLiteral("第")) ? 1 : 0;
            }
        }
        // Counting lines that start with 第 over all primitives shows each of the 150 lines printed
        // exactly once: none is lost or repeated at a page break. Headers and footers start with
        // other characters and are not counted.
        QCOMPARE(lines, 150); // every line of the long text printed once, across the pages
        // The short rows keep their order after the long one.
        const QStringList texts = allTexts(report);
        QVERIFY(texts.indexOf(QStringLiteral("短行0")) < texts.indexOf(QStringLiteral("短行59")));
    }

    // Pages are laid out at once and filled when asked for, from copies of
    // the template and rows: the caller's may be gone, and the order of asking
    // changes nothing.
    void pagesFilledOnDemandMatchTheirLayout()
    {
        // 120 rows cycle through 7 clients. Goods texts run from 1 to 39 wide characters (every
        // fifth row is the single character 短), so wrapped detail heights vary from row to row.
        // Amounts are i * 1.5.
        QVector<QVariantList> data;
        for (int i = 0; i < 120; ++i)
            data << QVariantList{QStringLiteral("客户%1").arg(i % 7), i % 5 ? QString(i % 40, QChar(0x5ba2)) : QStringLiteral("短"), i * 1.5};
        // The template and RowSet are built inside the lambda and destroyed when it returns, so
        // the report can fill pages only from copies it keeps.
        auto prepare = [&] {
            ReportTemplate t = groupedTemplate();
            Band &detail = t.bands[3];
            detail.objects[0].text = QStringLiteral("[LINE]. [goods]");
            detail.objects[0].wordWrap = true;
            detail.objects[0].stretch = true;
            detail.objects[0].rect.setWidth(30);
            return ReportEngine::prepare(t, RowSet::fromData({QStringLiteral("client"), QStringLiteral("goods"), QStringLiteral("amount")}, data));
        };
        const PreparedReport inOrder = prepare();
        QVERIFY(inOrder.pageCount() > 3);
        QVector<QStringList> expected;
        for (int i = 0; i < inOrder.pageCount(); ++i)
            expected << pageTexts(inOrder.page(i));
        // A second report asked for its pages last to first must give the same texts as one asked
        // in order, so filling a page must not depend on which pages were filled before.
        const PreparedReport backwards = prepare();
        for (int i = backwards.pageCount() - 1; i >= 0; --i)
            QCOMPARE(pageTexts(backwards.page(i)), expected[i]);
        // The last page's header shows the same number twice, for example "第5页 共5页" on a five-page
        // report.
        QCOMPARE(expected.last().first(), QStringLiteral("第%1页 共%1页").arg(inOrder.pageCount()));
        // A copy fills its pages from the same layout.
        const PreparedReport copy = prepare();
        // `second` is copied before either report has filled page 2; both the copy and the
        // original must then produce the same texts.
        PreparedReport second = copy;
        QCOMPARE(pageTexts(second.page(2)), expected[2]);
        QCOMPARE(pageTexts(copy.page(2)), expected[2]);
    }

    // Counting lines without measuring must agree with measuring.
    void quickLineCountAgreesWithBreaking_data()
    {
        // quickLineCount returns a line count without measuring glyphs, or -1 when it cannot
        // decide. The cases cover CR, LF and CRLF breaks, an empty text, Latin word breaks, a tab
        // and a zero width.
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("wrap");
        const QString cjk = QString(30, QChar(0x9152));
        QTest::newRow("short cjk") << QStringLiteral("华美酒店(张三)") << 70.0 << true;
        QTest::newRow("long cjk") << cjk << 40.0 << true;
        // The three break styles must each end a line; the trailing \n is included so the count
        // shows how a final break is handled.
        QTest::newRow("breaks") << QStringLiteral("一\r\n二\r三\n") << 40.0 << true;
        // With wrap off, the 5 mm width must not matter: only the explicit breaks set the line
        // count.
        QTest::newRow("breaks unwrapped") << QStringLiteral("一\r\n二\r三\n") << 5.0 << false;
        QTest::newRow("empty") << QString() << 40.0 << true;
        QTest::newRow("latin words") << QStringLiteral("Hotel Lotus Inn, Room Service Trolley") << 20.0 << true;
        QTest::newRow("tab") << QStringLiteral("a\tb") << 40.0 << true;
        QTest::newRow("no width") << cjk << 0.0 << true;
    }
    void quickLineCountAgreesWithBreaking()
    {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(bool, wrap);
        // The font must be the same one the engine uses for text, at 9 pt, so both counts measure
        // the same glyphs.
        QFont font(ReportEngine::defaultFontFamily());
        font.setPointSizeF(9);
        const int quick = TextBreaker::quickLineCount(text, font, width, wrap);
        // A negative result means "unknown", so it is compared with the measured count only when
        // the quick count is not negative.
        if (quick >= 0)
            QCOMPARE(quick, int(TextBreaker::lines(text, font, width, wrap).size()));
        // These two cases must be decided by the quick path. 30 wide characters in 40 mm must fall
        // back to measuring and return -1.
        if (QTest::currentDataTag() == QByteArray("short cjk") || QTest::currentDataTag() == QByteArray("breaks unwrapped"))
            QVERIFY(quick >= 0); // the common cases are not measured
        if (QTest::currentDataTag() == QByteArray("long cjk"))
            QCOMPARE(quick, -1);
    }

    // Layouts that cannot progress end with a message or a bounded result,
    // never with pages made for ever.
    void layoutsWithoutRoomEnd()
    {
        // A 280 mm page header leaves no room for a detail band on an A4 page (277 mm of printable
        // height, as used elsewhere in this test). Prepare must throw instead of adding pages
        // without end.
        ReportTemplate full;
        full.bands << band(Band::Kind::PageHeader, 280, {textObject(0, 0, 190, 8, QStringLiteral("页眉"))})
                   << band(Band::Kind::Detail, 6, {textObject(0, 0, 100, 6, QStringLiteral("[n]"))});
        QVERIFY_THROWS_EXCEPTION(Error, ReportEngine::prepare(full, RowSet::fromData({QStringLiteral("n")}, {{1}, {2}})));

        // A 400 mm frame can never fit on a page. With keepTogether off the band is split, and the
        // test allows at most 6 pages for two rows. Only the two numbers appear as text, one per
        // row.
        ReportTemplate tall;
        ReportObject frame;
        frame.kind = ReportObject::Kind::Rect;
        frame.rect = QRectF(0, 0, 100, 400); // taller than any A4 page
        frame.frame = FrameAll;
        Band detail = band(Band::Kind::Detail, 400, {frame, textObject(0, 0, 100, 6, QStringLiteral("[n]"))});
        detail.keepTogether = false;
        tall.bands << detail;
        const PreparedReport report = ReportEngine::prepare(tall, RowSet::fromData({QStringLiteral("n")}, {{1}, {2}}));
        QVERIFY2(report.pageCount() <= 6, qPrintable(QString::number(report.pageCount())));
        QCOMPARE(allTexts(report), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    }

    // 39 rows of 20 mm bands with the default keepTogether. 277 mm holds 13 whole bands (13 * 20 =
    // 260, 14 * 20 = 280), so 39 rows take exactly 3 pages.
    void keepTogetherMovesBandWhole()
    {
        QVector<QVariantList> data;
        for (int i = 0; i < 39; ++i)
            data << QVariantList{i};
        ReportTemplate t;
        t.bands << band(Band::Kind::Detail, 20, {textObject(0, 0, 50, 10, QStringLiteral("上[n]")), textObject(0, 10, 50, 10, QStringLiteral("下[n]"))});
        const PreparedReport report = ReportEngine::prepare(t, RowSet::fromData({QStringLiteral("n")}, data));
        QCOMPARE(report.pageCount(), 3); // 13 bands of 20 mm fit in 277 mm
        // Texts come in pairs 上n / 下n. Comparing them after the first character checks that both
        // halves of every band land on the same page, so no band is split across a break.
        for (const PreparedPage &page : report.pages()) {
            const QStringList texts = pageTexts(page);
            QCOMPARE(texts.size() % 2, 0);
            for (int i = 0; i < texts.size(); i += 2)
                QCOMPARE(texts[i].mid(1), texts[i + 1].mid(1));
        }
    }

    // A text that does not fit a box that cannot grow is set smaller, down
    // to 5 pt, and what does not fit even then ends in "…"; a text that fits
    // keeps its size; shrink="false" keeps the size and lets the box clip.
    void shrinkingTextsStayInTheirBoxes()
    {
        // Repeating one wide character avoids word-break positions, so line breaks depend only on
        // width.
        const QString name = QString(60, QChar(0x5BBD)); // 60 wide characters
        // Lays out a single 12 pt text in a box of w by h mm and returns its primitive, the only
        // item on the first page. The band height equals the box height, so the box cannot grow.
        const auto laid = [](const QString &text, double w, double h, bool shrink, bool wrap) {
            ReportTemplate t;
            ReportObject o = textObject(0, 0, w, h, text);
            o.fontSize = 12;
            o.shrink = shrink;
            o.wordWrap = wrap;
            t.bands << band(Band::Kind::Detail, h, {o});
            return ReportEngine::prepare(t, RowSet::fromData({QStringLiteral("n")}, {{1}})).pages().first().items.first();
        };
        // 短名 fits 60 by 8 mm at 12 pt, so its size stays 12.
        const Primitive fitting = laid(QStringLiteral("短名"), 60, 8, true, false);
        QCOMPARE(fitting.fontSize, 12.0);
        // 60 wide characters in 100 by 8 mm must shrink to between 5 and 12 pt. Even with wrap off
        // the text is spread over as many lines as fit, and the joined lines must equal the text
        // with nothing dropped.
        const Primitive shrunk = laid(name, 100, 8, true, false);
        QVERIFY(shrunk.fontSize < 12 && shrunk.fontSize >= 5);
        QCOMPARE(shrunk.lines.join(QString()), name); // whole, over as many lines as the box holds
        QVERIFY(shrunk.lines.size() * shrunk.lineHeightMm <= 8 + 1e-6);
        const QFont font = primitiveFont(shrunk, shrunk.fontSize);
        // Each line must fit the box width less kTextInsetMm on both sides, measured with the
        // primitive's own font at its shrunken size.
        for (const QString &line : shrunk.lines)
            QVERIFY(TextBreaker::widthMm(line, font) <= 100 - 2 * kTextInsetMm + 1e-6);
        // 600 wide characters cannot fit 30 by 4 mm even at the 5 pt floor. The size stops at
        // exactly 5 and the last visible line ends with an ellipsis.
        const Primitive cut = laid(name.repeated(10), 30, 4, true, true);
        QCOMPARE(cut.fontSize, 5.0);
        QVERIFY(cut.lines.last().endsWith(QStringLiteral("…")));
        QVERIFY(cut.lines.size() * cut.lineHeightMm <= 4 + 1e-6);
        // With shrink off the size stays 12 and the text stays one unbroken line, even though it
        // is wider than the box.
        const Primitive clipped = laid(name, 100, 8, false, false);
        QCOMPARE(clipped.fontSize, 12.0);
        QCOMPARE(clipped.lines, QStringList{name});
    }

    // Two texts of one row that both stretch grow the row once, by the more
    // they need, and what stands below moves down by that much only.
    void textsOfOneRowGrowItOnce()
    {
        // Both cells of the top row wrap and stretch. The left one, 40 wide characters in 40 mm,
        // needs more room than the right one, which holds 20.
        ReportTemplate t;
        ReportObject left = textObject(0, 0, 40, 6, QStringLiteral("[a]"));
        ReportObject right = textObject(50, 0, 40, 6, QStringLiteral("[b]"));
        for (ReportObject *o : {&left, &right})
            o->wordWrap = o->stretch = true;
        const ReportObject below = textObject(0, 6, 90, 6, QStringLiteral("下"));
        t.bands << band(Band::Kind::Detail, 12, {left, right, below});
        const QString longText = QString(40, QChar(0x5BBD));
        // Expected: both cells get the height of the taller one, and the 下 text, which starts at 6
        // mm in the template, moves to exactly the row's new bottom, not down by the sum of both
        // growths.
        const PreparedReport report = ReportEngine::prepare(t, RowSet::fromData({QStringLiteral("a"), QStringLiteral("b")}, {{longText, longText.left(20)}}));
        const QVector<Primitive> &items = report.pages().first().items;
        const double rowBottom = qMax(items[0].rect.bottom(), items[1].rect.bottom());
        QCOMPARE(items[0].rect.height(), items[1].rect.height()); // the row's cells keep one height
        QVERIFY(rowBottom > 6);
        QVERIFY2(qAbs(items[2].rect.top() - rowBottom) < 1e-6, qPrintable(QStringLiteral("%1 vs %2").arg(items[2].rect.top()).arg(rowBottom)));
    }

    // Two columns of 93.9 mm with a 2 mm gap, and bands of 91.8 mm. Three rows take 275.4 mm,
    // within 277 mm, so a page holds 6 labels and 7 labels take 2 pages.
    void labelsFillColumnsAcrossThenDown()
    {
        ReportTemplate t;
        t.page.columns = 2;
        t.page.columnGapMm = 2;
        t.page.columnWidthMm = 93.9;
        t.bands << band(Band::Kind::Detail, 91.8, {textObject(0, 0, 93.9, 10, QStringLiteral("[name]"))});
        QVector<QVariantList> data;
        for (int i = 1; i <= 7; ++i)
            data << QVariantList{QStringLiteral("客户%1").arg(i)};
        const PreparedReport report = ReportEngine::prepare(t, RowSet::fromData({QStringLiteral("name")}, data));
        QCOMPARE(report.pageCount(), 2); // three rows of two labels a page
        const auto &items = report.page(0).items;
        QCOMPARE(items.size(), 6);
        // Labels go across first: the second shares the first's top and is shifted by 93.9 + 2
        // from the 10 mm left margin. The third starts a new row 91.8 mm lower.
        QCOMPARE(items[0].rect.left(), 10.0);
        QCOMPARE(items[1].rect.left(), 10.0 + 93.9 + 2);
        QCOMPARE(items[1].rect.top(), items[0].rect.top());
        QCOMPARE(items[2].rect.left(), 10.0);
        QCOMPARE(items[2].rect.top(), items[0].rect.top() + 91.8);
        QCOMPARE(report.page(1).items.size(), 1);

        // Printed even when empty: one blank page.
        const PreparedReport empty = ReportEngine::prepare(t, RowSet::fromData({QStringLiteral("name")}, {}));
        QCOMPARE(empty.pageCount(), 1);
        QVERIFY(empty.page(0).items.isEmpty());
    }

    void templateFileRoundTripAndErrors()
    {
        // Two columns, a frame and a right/vertical-centre alignment are set so that the round
        // trip covers page, frame and alignment attributes and not just defaults.
        ReportTemplate t = groupedTemplate();
        t.page.columns = 2;
        t.page.columnGapMm = 2;
        t.bands[3].objects[1].frame = FrameAll;
        t.bands[3].objects[1].alignment = Qt::AlignRight | Qt::AlignVCenter;
        const QByteArray xml = TemplateFile::serialize(t);
        // Serialize, parse and serialize again must give identical bytes, and the parsed template
        // must prepare to the same report bytes as the original.
        QCOMPARE(TemplateFile::serialize(TemplateFile::parse(xml)), xml);
        const PreparedReport a = ReportEngine::prepare(t, salesRows());
        const PreparedReport b = ReportEngine::prepare(TemplateFile::parse(xml), salesRows());
        QCOMPARE(a.toBytes(), b.toBytes());

        // Each entry must make parse throw Error. In order: wrong root, non-numeric height,
        // unknown band kind, a group header with no field, mismatched tags, a column count beyond
        // any integer, 101 columns, a width of 1e300, a non-numeric margin, a negative height, a
        // zero font size and a negative object width.
        const QVector<QByteArray> bad = {
            "<notareport/>",
            "<report><band kind=\"detail\" height=\"abc\"/></report>",
            "<report><band kind=\"sideways\"/></report>",
            "<report><band kind=\"groupHeader\"/></report>",
            "<report><band kind=\"detail\"><text>unclosed</band></report>",
            // Numbers no sheet has, which would overflow the layout.
            "<report><page size=\"A4\" columns=\"6666666666666666666666666661\"/></report>",
            "<report><page size=\"A4\" columns=\"101\"/></report>",
            "<report><page size=\"A4\" width=\"1e300\"/></report>",
            "<report><page size=\"A4\" margins=\"10,abc,10,10\"/></report>",
            "<report><band kind=\"detail\" height=\"-5\"/></report>",
            "<report><band kind=\"detail\"><text size=\"0\">x</text></band></report>",
            "<report><band kind=\"detail\"><text w=\"-1\">x</text></band></report>",
        };
        for (const QByteArray &xmlText : bad)
            QVERIFY_THROWS_EXCEPTION(Error, TemplateFile::parse(xmlText));
    }

    void preparedReportFileRoundTripAndDamage()
    {
        // A solid red 40 by 20 picture is saved so that the loaded report's picture pixel can be
        // checked against red.
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QString picturePath = mDir.filePath(QStringLiteral("logo.png"));
        QVERIFY(picture.save(picturePath));
        ReportTemplate t = groupedTemplate();
        ReportObject pic;
        pic.kind = ReportObject::Kind::Picture;
        pic.rect = QRectF(150, 0, 40, 12);
        // The picture path is relative. It resolves against the directory passed as the third
        // argument of prepare.
        pic.pictureFile = QStringLiteral("logo.png");
        t.bands[0].objects << pic;
        const PreparedReport report = ReportEngine::prepare(t, salesRows(), mDir.path());

        const QString path = mDir.filePath(QStringLiteral("saved.rmp"));
        report.save(path);
        const PreparedReport loaded = PreparedReport::load(path);
        QCOMPARE(loaded.toBytes(), report.toBytes());
        const auto &items = loaded.page(0).items;
        const auto picItem = std::find_if(items.begin(), items.end(), [](const Primitive &p) { return p.kind == Primitive::Kind::Picture; });
        QVERIFY(picItem != items.end());
        // The loaded report must carry the image data itself, not only the file name; the pixel is
        // read from the loaded primitive.
        QCOMPARE(picItem->image.pixelColor(5, 5), QColor(Qt::red));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray good = file.readAll();
        file.close();
        // Changed content compressed again: a text of the report edited, the
        // checksum kept (or the whole file written without one).
        const int hashEnd = 8 + 32;
        PreparedReport tampered = report;
        tampered.page(0).items[0].lines = QStringList{QStringLiteral("假冒")};
        const QByteArray edited = tampered.toBytes();
        // Every entry must be rejected by load with a non-empty Error message. The cases are:
        // empty, half a file, a zip local header, compressed junk, a compressed but truncated
        // body, edited content with and without the prefix, and two files whose first four bytes
        // state a length near 2 GB.
        const QVector<QByteArray> damaged = {QByteArray(), good.left(good.size() / 2), QByteArray("PK\x03\x04 not a report"),
                                              qCompress(QByteArray("QMRM garbage")), qCompress(report.toBytes().left(200)),
                                              good.left(hashEnd) + qCompress(edited), qCompress(edited),
                                              // A stated length of nearly 2 GB before a few compressed bytes.
                                              good.left(hashEnd) + QByteArray("\x7f\xff\xff\xf0") + qCompress(edited).mid(4, 60),
                                              QByteArray("\x7f\xff\xff\xf0") + qCompress(edited).mid(4)};
        for (const QByteArray &bytes : damaged) {
            const QString broken = mDir.filePath(QStringLiteral("broken.rmp"));
            QFile out(broken);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(bytes);
            out.close();
            try {
                PreparedReport::load(broken);
                QFAIL("a damaged file was accepted");
            } catch (const Error &e) {
                QVERIFY(!e.message().isEmpty());
            }
        }

        // A primitive's value holds what a cell holds; a list (whose stated
        // count the stream would reserve room for) is refused.
        PreparedReport values = report;
        // Nine value types are placed into the first nine items of page 0 (the title page holds
        // more than nine). Each must come back equal after toBytes and fromBytes, including a
        // 64-bit integer beyond 32 bits and a leap-day date.
        const QVariantList plain = {QVariant(), 3, 4.5, QStringLiteral("文字"), QDate(2024, 2, 29), QDateTime(QDate(2024, 1, 1), QTime(8, 0)),
                                    QByteArray("\x01"), true, qlonglong(1) << 40};
        for (int i = 0; i < plain.size(); ++i)
            values.page(0).items[i].value = plain[i];
        const PreparedReport back = PreparedReport::fromBytes(values.toBytes());
        for (int i = 0; i < plain.size(); ++i)
            QCOMPARE(back.page(0).items[i].value, plain[i]);
        // A list value must make fromBytes throw, per the comment above.
        values.page(0).items[0].value = QVariantList{1, 2};
        QVERIFY_THROWS_EXCEPTION(Error, PreparedReport::fromBytes(values.toBytes()));
    }

    void pdfTextReadsBackExactly()
    {
        // Strings a firm searches for, every level-1 character of GB 2312 in
        // lines of 40, and a right-aligned amount.
        QStringList strings = {QStringLiteral("人大日山手长户金用小广厂页"), QStringLiteral("金额 小计 广州"), QStringLiteral("G001"),
                               QStringLiteral("P01"), QStringLiteral("Order 2024-001"), QStringLiteral("020-12345678"),
                               QStringLiteral("白米色高子 ABC xyz 0123456789 ,.;:!?()（）《》、。")};
        // Lead bytes 0xB0 to 0xD7 and trail bytes 0xA1 to 0xFE give 94 characters per row. The
        // last row stops after 0xF9: 39 * 94 + 89 = 3755 characters. Each pair must decode.
        QString level1;
        for (int hi = 0xB0; hi <= 0xD7; ++hi) {
            for (int lo = 0xA1; lo <= 0xFE; ++lo) {
                if (hi == 0xD7 && lo > 0xF9)
                    break;
                QString c;
                QVERIFY(TextCodec::fromGbk(QByteArray(1, char(hi)) + char(lo), &c));
                level1 += c;
            }
        }
        QCOMPARE(level1.size(), 3755);
        // Lines of 40 characters give 94 more rows, the last with 35 characters, after the 7 fixed
        // strings.
        for (int i = 0; i < level1.size(); i += 40)
            strings << level1.mid(i, 40);
        QVector<QVector<QVariant>> rows;
        for (const QString &s : strings)
            rows.append({s, 12345.67});
        ReportTemplate t;
        // The amount is right-aligned with thousands grouping, so the extracted text must read
        // "12,345.67" once per row.
        ReportObject amount = textObject(150, 0, 40, 6, QStringLiteral("[amount]"), QStringLiteral("#,##0.00"));
        amount.alignment = int(Qt::AlignRight | Qt::AlignVCenter);
        t.bands << band(Band::Kind::Detail, 6, {textObject(0, 0, 150, 6, QStringLiteral("[text]")), amount});
        const PreparedReport report = ReportEngine::prepare(t, RowSet::fromData({QStringLiteral("text"), QStringLiteral("amount")}, rows));
        const QString pdf = mDir.filePath(QStringLiteral("text.pdf"));
        exportPdf(report, pdf);
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        // pdftotext writes to standard output because of the "-" argument. Each string must be
        // found whole, which fails if glyphs map back to wrong or split characters.
        QVERIFY(pdftotext.waitForFinished(60000));
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        for (const QString &s : strings)
            QVERIFY2(text.contains(s), qPrintable(s));
        QCOMPARE(text.count(QStringLiteral("12,345.67")), strings.size());
    }

    // Builds a report of at least three pages from 120 rows. The workbook exported from it is read
    // back with openpyxl, which prints each non-empty cell's coordinate, Python repr and number
    // format, then the picture and row-break counts.
    void xlsxIsOneTableOfRawValues()
    {
        // Three pages: a page header and footer on each, the column header
        // repeated, a value that shows rounded, a picture in the title.
        ReportTemplate t = groupedTemplate();
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::darkRed);
        QVERIFY(logo.save(mDir.filePath(QStringLiteral("logo.png"))));
        ReportObject picture;
        picture.kind = ReportObject::Kind::Picture;
        picture.rect = QRectF(150, 0, 20, 10);
        // Here the picture path is absolute and prepare gets no directory argument.
        picture.pictureFile = mDir.filePath(QStringLiteral("logo.png"));
        t.bands[0].objects << picture;
        t.bands << band(Band::Kind::ColumnHeader, 6, {textObject(0, 0, 100, 6, QStringLiteral("货品")), textObject(100, 0, 40, 6, QStringLiteral("金额"))})
                << band(Band::Kind::PageFooter, 6, {textObject(0, 0, 190, 6, QStringLiteral("第[PAGE]页 / 共[PAGES]页"))});
        QVector<QVector<QVariant>> rows;
        for (int i = 0; i < 120; ++i)
            rows.append({QStringLiteral("客户%1").arg(i / 40), QStringLiteral("货品%1").arg(i), i == 0 ? 8.005 : double(i)});
        const PreparedReport report = ReportEngine::prepare(t, RowSet::fromData({QStringLiteral("client"), QStringLiteral("goods"), QStringLiteral("amount")}, rows));
        QVERIFY(report.pageCount() >= 3);
        const QString xlsx = mDir.filePath(QStringLiteral("table.xlsx"));
        exportXlsx(report, xlsx);

        QProcess reader;
        reader.start(debianPython(),
                     {QStringLiteral("-c"), QStringLiteral(
            "import sys, openpyxl\n"
            "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
            "for row in ws.iter_rows():\n"
            "    for c in row:\n"
            "        if c.value is not None: print('%s\\t%r\\t%s' % (c.coordinate, c.value, c.number_format))\n"
            "print('IMAGES\\t%d' % len(ws._images))\n"
            "print('BREAKS\\t%d' % len(ws.row_breaks.brk))\n"), xlsx});
        QVERIFY(reader.waitForFinished(60000));
        QVERIFY2(reader.exitCode() == 0, reader.readAllStandardError().constData());
        const QString out = QString::fromUtf8(reader.readAllStandardOutput());
        // Expected workbook: the raw value 8.005 in a cell with the format 0.00, the column header
        // only once, no page headers or footers (nothing with 第), the title and one picture, and a
        // row break before each page but the first.
        QVERIFY2(out.contains(QStringLiteral("\t8.005\t0.00")), qPrintable(out.left(2000)));      // raw value, shown format
        QCOMPARE(out.count(QStringLiteral("'货品'")), 1);                                        // one header row
        QVERIFY2(!out.contains(QStringLiteral("第")), qPrintable(out.left(2000)));                // no page headers or footers
        QVERIFY(out.contains(QStringLiteral("'销售明细'")));
        QVERIFY(out.contains(QStringLiteral("IMAGES\t1")));
        QVERIFY2(out.contains(QStringLiteral("BREAKS\t%1").arg(report.pageCount() - 1)), qPrintable(out.right(200)));

        // The HTML pages of the same report are listed first page first, then the pictures.
        const QStringList files = exportHtml(report, mDir.filePath(QStringLiteral("many.HTM")));
        QCOMPARE(files.mid(0, 3), (QStringList{mDir.filePath(QStringLiteral("many.HTM")), mDir.filePath(QStringLiteral("many_2.HTM")),
                                               mDir.filePath(QStringLiteral("many_3.HTM"))}));
        QVERIFY(files.last().endsWith(QStringLiteral(".png")));
    }

    // Dates are date cells with a date format (a stored date text or a date
    // value alike), every number of a column has the column's one format,
    // and bold texts of the template (headers, subtotals) are bold cells.
    void xlsxCellsKeepDatesFormatsAndBold()
    {
        // Dates come as a text with a midnight time, a QDateTime and plain date texts; quantities
        // come as an integer and a fraction. The bold subtotal of the group footer lands in the
        // same column as qty.
        ReportTemplate t;
        ReportObject day = textObject(0, 0, 40, 6, QStringLiteral("[day|yyyy-MM-dd]"));
        ReportObject at = textObject(40, 0, 50, 6, QStringLiteral("[at|yyyy-MM-dd HH:mm]"));
        ReportObject qty = textObject(90, 0, 30, 6, QStringLiteral("[qty|0.00]"));
        ReportObject subtotal = textObject(90, 0, 30, 6, QStringLiteral("[SUM(qty)|#,##0.0]"));
        subtotal.bold = true;
        t.bands << band(Band::Kind::Detail, 6, {day, at, qty})
                << band(Band::Kind::GroupFooter, 6, {subtotal}, QStringLiteral("grp"));
        const RowSet rows = RowSet::fromData({QStringLiteral("grp"), QStringLiteral("day"), QStringLiteral("at"), QStringLiteral("qty")},
                                             {{1, QStringLiteral("2026-03-05 00:00:00"), QDateTime(QDate(2026, 3, 6), QTime(9, 30)), 3},
                                              {1, QStringLiteral("2026-03-07"), QStringLiteral("2026-03-08 17:05:00"), 2000.5}});
        const QString xlsx = mDir.filePath(QStringLiteral("cells.xlsx"));
        exportXlsx(ReportEngine::prepare(t, rows), xlsx);
        QProcess reader;
        reader.start(debianPython(), {QStringLiteral("-c"), QStringLiteral(
            "import sys, openpyxl\n"
            "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
            "for row in ws.iter_rows():\n"
            "    for c in row:\n"
            "        if c.value is not None: print('%s|%s|%s|%s' % (c.coordinate, c.value, c.number_format, c.font.b))\n"), xlsx});
        QVERIFY(reader.waitForFinished(60000));
        QVERIFY2(reader.exitCode() == 0, reader.readAllStandardError().constData());
        // Each output line reads coordinate|value|number format|bold. openpyxl prints date cells
        // as datetimes, so A1 shows 00:00:00 even though the source was formatted yyyy-MM-dd.
        const QStringList cells = QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Qt date patterns become yyyy-mm-dd style formats. All of column C takes one format,
        // #,##0.00, even though qty asked for 0.00 and the subtotal for #,##0.0. The subtotal is 3
        // + 2000.5 = 2003.5 and is the only bold cell.
        const QStringList expected = {
            QStringLiteral("A1|2026-03-05 00:00:00|yyyy-mm-dd|False"), QStringLiteral("B1|2026-03-06 09:30:00|yyyy-mm-dd hh:mm|False"),
            QStringLiteral("C1|3|#,##0.00|False"),
            QStringLiteral("A2|2026-03-07 00:00:00|yyyy-mm-dd|False"), QStringLiteral("B2|2026-03-08 17:05:00|yyyy-mm-dd hh:mm|False"),
            QStringLiteral("C2|2000.5|#,##0.00|False"),
            QStringLiteral("C3|2003.5|#,##0.00|True")};
        QCOMPARE(cells, expected);
    }

    void exportsAreReadable()
    {
        // One grouped report feeds all four exporters, and each output is read back by outside
        // means.
        const PreparedReport report = ReportEngine::prepare(groupedTemplate(), salesRows());

        const QString pdf = mDir.filePath(QStringLiteral("out.pdf"));
        exportPdf(report, pdf);
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(30000));
        const QString pdfText = QString::fromUtf8(pdftotext.readAllStandardOutput());
        QVERIFY2(pdfText.contains(QStringLiteral("华美酒店")) && pdfText.contains(QStringLiteral("销售明细")), qPrintable(pdfText));

        const QString xlsx = mDir.filePath(QStringLiteral("out.xlsx"));
        exportXlsx(report, xlsx);
        QProcess unzip;
        // unzip -p prints one member of the xlsx archive. The regex requires a B-column cell with
        // a style index holding the raw 50.5, not the formatted 50.50.
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")});
        QVERIFY(unzip.waitForFinished(30000));
        const QString sheet = QString::fromUtf8(unzip.readAllStandardOutput());
        QVERIFY2(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"B\\d+\" s=\"\\d+\"><v>50.5</v></c>"))), qPrintable(sheet.left(2000)));
        // The same QProcess is restarted for a second member; text cells are looked up in the
        // shared strings, not in the sheet.
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/sharedStrings.xml")});
        QVERIFY(unzip.waitForFinished(30000));
        QVERIFY(QString::fromUtf8(unzip.readAllStandardOutput()).contains(QStringLiteral("金海湾")));

        const QString html = mDir.filePath(QStringLiteral("out.HTM"));
        const QStringList files = exportHtml(report, html);
        QCOMPARE(files.first(), html);
        QFile htmlFile(html);
        QVERIFY(htmlFile.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(htmlFile.readAll());
        // The navigation labels and the data must appear on the page.
        for (const QString &word : {QStringLiteral("第一页"), QStringLiteral("下一页"), QStringLiteral("上一页"), QStringLiteral("最后一页"), QStringLiteral("金海湾")})
            QVERIFY2(page.contains(word), qPrintable(word));
        // On a one-page report nothing is a link, and the texts stay apart.
        QVERIFY(page.contains(QStringLiteral("<span>第一页</span> | <span>上一页</span> | <span>下一页</span> | <span>最后一页</span>")));

        const QString jpg = mDir.filePath(QStringLiteral("out.JPG"));
        // A one-page JPEG export writes only the given name. The image is the A4 page at 96 dpi:
        // 210 * 96 / 25.4 rounds to 794 and 297 * 96 / 25.4 to 1123 pixels.
        const QStringList pictures = exportJpeg(report, jpg);
        QCOMPARE(pictures, QStringList{jpg});
        const QImage image(jpg);
        QCOMPARE(image.size(), QSize(qRound(210 * 96 / 25.4), qRound(297 * 96 / 25.4)));
        // The page index is zero-based, so index 2, the third page, gets the suffix _3 before the
        // kept extension.
        QCOMPARE(pageFileName(jpg, 2), mDir.filePath(QStringLiteral("out_3.JPG")));
    }
};

QTEST_MAIN(TestReportEngine)
#include "tst_reportengine.moc"
