// The preview frame's toolbar commands and the common report window.
#include "db/datamodule.h"
#include "db/rowset.h"
#include "reports/engine/reportengine.h"
#include "reports/engine/templatefile.h"
#include "reports/report_previwe_frame.h"
#include "reports/exportnaming.h"
#include "ui/statusline.h"
#include "reports/reportform.h"
#include "support/outsidetools.h"
#include "support/scripteddialogs.h"
#include "support/testenv.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QToolButton>
#include <QFile>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTest>

using namespace qm;
using namespace qm::reports;

namespace {

/// A report of `pages` pages, one big numbered band a page.
PreparedReport numberedPages(int pages)
{
    // The 200 mm detail band leaves room for one row a page, which the tests rely on:
    // numberedPages(3) prepares a report whose pageCount() is 3, one page for each of n = 1, 2, 3.
    ReportTemplate t;
    Band detail;
    detail.kind = Band::Kind::Detail;
    detail.heightMm = 200;
    ReportObject text;
    text.rect = QRectF(0, 0, 100, 10);
    // The bracketed [n] is filled from the row's n value, so every page's text differs from the
    // others and pages that came back mixed up would show.
    text.text = QStringLiteral("第[n]页内容");
    detail.objects << text;
    t.bands << detail;
    // One single-field row per page, holding 1 up to pages in order; with pages = 0 the loop adds
    // nothing.
    QVector<QVariantList> rows;
    for (int i = 1; i <= pages; ++i)
        rows << QVariantList{i};
    // RowSet::fromData takes the field names first and the rows second; prepare binds the template
    // to them and returns the finished pages.
    return ReportEngine::prepare(t, RowSet::fromData({QStringLiteral("n")}, rows));
}

// Asks the pdfinfo program for the document's page count. Any failure, such as a missing file or
// output without a "Pages:" line, gives -1, which no expected count equals, so a broken export
// fails the comparison.
int pdfPageCount(const QString &path)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    // Waits up to 30 seconds; the exit status is not read, only the printed text decides the
    // result.
    info.waitForFinished(30000);
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    // For output holding the line "Pages:          5" the capture is "5" and the result is 5.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(out);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

// Exercises the preview frame through its actions, looked up by tooltip text, and the report
// windows built on it. The member mDir is one temporary folder used by the slots of the object,
// and the slots run in the order declared, so files written by an earlier slot are still there in
// a later one.
class TestReportPreview : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

private slots:
    void initTestCase()
    {
        // pdfPageCount needs the pdfinfo program, so it is demanded once before any slot runs;
        // poppler-utils is the package named beside it.
        QM_REQUIRE_OUTSIDE_TOOLS({{QStringLiteral("pdfinfo"), QStringLiteral("poppler-utils")}});
    }

    void toolTipsAndPaging()
    {
        // Built without a report and not shown, so the checks up to setReport see the frame's
        // initial state.
        TReport_Previwe_Frame frame;
        // All fourteen toolbar tooltips; action() must find each one, and QVERIFY2 prints the tip
        // that is not found.
        const QStringList tips = {QStringLiteral("100%"), QStringLiteral("显示整页"), QStringLiteral("适应窗口大小"), QStringLiteral("最前一页"),
                                  QStringLiteral("前一页"), QStringLiteral("后一页"), QStringLiteral("最末一页"), QStringLiteral("打开报表文件"),
                                  QStringLiteral("保存报表"), QStringLiteral("打印"), QStringLiteral("输出为Excel文档"),
                                  QStringLiteral("输出为HTML文档"), QStringLiteral("输出为图片"), QStringLiteral("输出为PDF文档")};
        for (const QString &tip : tips)
            QVERIFY2(frame.action(tip), qPrintable(tip));
        // The actual-size zoom starts out checked.
        QVERIFY(frame.action(QStringLiteral("100%"))->isChecked());
        QVERIFY(!frame.action(QStringLiteral("打开报表文件"))->isEnabled()); // only while pages are shown

        // Three pages shown at 800×600 give the whole-page and fit-to-window zooms a real viewport
        // to compute against.
        frame.setReport(numberedPages(3));
        frame.resize(800, 600);
        frame.show();
        // With pages present the open action becomes available.
        QVERIFY(frame.action(QStringLiteral("打开报表文件"))->isEnabled());
        frame.action(QStringLiteral("最末一页"))->trigger();
        // Page indexes count from zero, so the last of three pages is 2.
        QCOMPARE(frame.currentPage(), 2);
        // On the last page the next-page action is disabled.
        QVERIFY(!frame.action(QStringLiteral("后一页"))->isEnabled());
        frame.action(QStringLiteral("前一页"))->trigger();
        QCOMPARE(frame.currentPage(), 1);
        frame.action(QStringLiteral("最前一页"))->trigger();
        QCOMPARE(frame.currentPage(), 0);

        // The actual-size scale is kept so that returning to 100% can be compared with it exactly.
        const double actual = frame.scale();
        frame.action(QStringLiteral("显示整页"))->trigger();
        QCOMPARE(frame.zoom(), TReport_Previwe_Frame::Zoom::WholePage);
        // The whole page must fit both height and width, so its scale may not exceed the
        // fit-to-window scale read next.
        const double whole = frame.scale();
        frame.action(QStringLiteral("适应窗口大小"))->trigger();
        const double width = frame.scale();
        QVERIFY(whole <= width);
        // Choosing another zoom clears the 100% action's check.
        QVERIFY(!frame.action(QStringLiteral("100%"))->isChecked());
        frame.action(QStringLiteral("100%"))->trigger();
        // Exact equality: actual size gives back the very scale it gave before, whatever zooms
        // came in between.
        QCOMPARE(frame.scale(), actual);
    }

    void saveForcesRmpAndOpenReplacesPages()
    {
        // File dialogs inside this scope are answered from the script instead of waiting for a
        // user; answerFile sets the file the next dialog returns.
        test::ScriptedDialogsScope dialogs;
        TReport_Previwe_Frame frame;
        const PreparedReport three = numberedPages(3);
        frame.setReport(three);

        // A name with a workbook extension in upper case; the save writes x.rmp and never x.XLS,
        // so the report format's own extension replaces whatever was typed.
        const QString chosen = mDir.filePath(QStringLiteral("x.XLS"));
        dialogs->answerFile(chosen);
        frame.action(QStringLiteral("保存报表"))->trigger();
        QVERIFY(!QFile::exists(chosen));
        QVERIFY(QFile::exists(mDir.filePath(QStringLiteral("x.rmp"))));

        // A one-page report is shown first, so reading x.rmp back is visible as a change.
        frame.setReport(numberedPages(1));
        dialogs->answerFile(mDir.filePath(QStringLiteral("x.rmp")));
        frame.action(QStringLiteral("打开报表文件"))->trigger();
        // Equal bytes mean the three saved pages came back exactly, replacing the one-page report.
        QCOMPARE(frame.report().toBytes(), three.toBytes());

        // Cancelling changes nothing; a damaged file is refused and the pages stay.
        dialogs->answerFile(QString());
        // An empty answer stands for a cancelled dialog.
        frame.action(QStringLiteral("打开报表文件"))->trigger();
        QCOMPARE(frame.report().pageCount(), 3);
        // A file with the report extension whose content is not a report.
        QFile broken(mDir.filePath(QStringLiteral("broken.rmp")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("this is not a report");
        broken.close();
        dialogs->answerFile(broken.fileName());
        frame.action(QStringLiteral("打开报表文件"))->trigger();
        // The refused file leaves the three pages in place.
        QCOMPARE(frame.report().pageCount(), 3);
        // Exactly one error message, so the cancel before it produced none.
        QCOMPARE(dialogs->texts(QStringLiteral("error")).size(), 1);
        dialogs->answerFile(QString());
        // A cancelled save writes nothing: only x.rmp and broken.rmp match *.rmp afterwards.
        frame.action(QStringLiteral("保存报表"))->trigger();
        QCOMPARE(QDir(mDir.path()).entryList({QStringLiteral("*.rmp")}).size(), 2);
    }

    void exportsThroughDialogs()
    {
        test::ScriptedDialogsScope dialogs;
        TReport_Previwe_Frame frame;
        frame.setReport(numberedPages(2));
        // The old workbook extension is typed; the workbook export writes book.xlsx instead.
        dialogs->answerFile(mDir.filePath(QStringLiteral("book.XLS")));
        frame.action(QStringLiteral("输出为Excel文档"))->trigger();
        QVERIFY(QFile::exists(mDir.filePath(QStringLiteral("book.xlsx"))));
        // Only the written book.xlsx path is recorded under "desktop", not the typed name.
        QCOMPARE(dialogs->texts(QStringLiteral("desktop")), QStringList{mDir.filePath(QStringLiteral("book.xlsx"))});

        // Pictures at the resolution the user picks.
        dialogs->answerFile(mDir.filePath(QStringLiteral("pages"))).answerInput(QStringLiteral("300 dpi（打印）"));
        // answerInput picks the 300 dpi entry of the resolution prompt that follows the file
        // dialog's answer.
        frame.action(QStringLiteral("输出为图片"))->trigger();
        // One picture per page: the extensionless name gains .JPG for the first page, and the
        // second page is written as pages_2.JPG.
        QVERIFY(QFile::exists(mDir.filePath(QStringLiteral("pages.JPG"))));
        QVERIFY(QFile::exists(mDir.filePath(QStringLiteral("pages_2.JPG"))));
        const QImage sheet(mDir.filePath(QStringLiteral("pages.JPG")));
        // Pixel width is the page width in millimetres × 300 / 25.4, rounded; a 210 mm page, for
        // instance, would give qRound(2480.3) = 2480 pixels.
        QCOMPARE(sheet.width(), qRound(frame.report().page(0).widthMm * 300 / 25.4));
        // The image also records its resolution: dots per metre × 0.0254 gives dots per inch, and
        // 300 dpi is stored as about 11811 dots per metre.
        QCOMPARE(qRound(sheet.dotsPerMeterX() * 0.0254), 300);

        // Where the pictures went, with a button that opens their folder.
        QCOMPARE(frame.statusLine()->text(),
                 QStringLiteral("已输出到 ") + QDir::toNativeSeparators(mDir.filePath(QStringLiteral("pages.JPG"))));
        // isVisibleTo rather than isVisible, because the frame itself is never shown in this slot.
        QVERIFY(frame.statusLine()->folderButton()->isVisibleTo(&frame));
        frame.statusLine()->folderButton()->click();
        // The folder button hands on the folder holding the pictures, as an absolute path.
        QCOMPARE(dialogs->texts(QStringLiteral("desktop")).last(), QFileInfo(mDir.path()).absoluteFilePath());
        // Pictures named .pdf are written as .JPG files, never as JPEG data in a .pdf.
        dialogs->answerFile(mDir.filePath(QStringLiteral("shot.pdf"))).answerInput(QStringLiteral("96 dpi（屏幕）"));
        // 96 dpi this time, with a chosen name that carries the PDF extension.
        frame.action(QStringLiteral("输出为图片"))->trigger();
        QVERIFY(QFile::exists(mDir.filePath(QStringLiteral("shot.JPG"))));
        // .pdf belongs to another format, so the picture export replaces it with .JPG and writes
        // no .pdf at all.
        QVERIFY(!QFile::exists(mDir.filePath(QStringLiteral("shot.pdf"))));

        // The next dialog starts in the folder used last, with the suggested name.
        frame.setSuggestedName(QStringLiteral("BJ2612130001_王先生_2026-12-13"));
        // Chosen after the suggested name is set, so the dialog's starting path can be checked.
        dialogs->answerFile(mDir.filePath(QStringLiteral("web.HTM")));
        frame.action(QStringLiteral("输出为HTML文档"))->trigger();
        // The dialog starts in the last folder written to, mDir from the picture exports, with the
        // suggested name and .HTM appended.
        QCOMPARE(dialogs->fileInitials().last(),
                 QFileInfo(mDir.path()).absoluteFilePath() + QStringLiteral("/BJ2612130001_王先生_2026-12-13.HTM"));
        // The HTML export also writes a file per page: the second of the two pages goes to
        // web_2.HTM.
        QVERIFY(QFile::exists(mDir.filePath(QStringLiteral("web_2.HTM"))));

        dialogs->answerFile(mDir.filePath(QStringLiteral("doc.pdf")));
        frame.action(QStringLiteral("输出为PDF文档"))->trigger();
        // Both prepared pages reach the PDF.
        QCOMPARE(pdfPageCount(mDir.filePath(QStringLiteral("doc.pdf"))), 2);

        // Each export is cancelled at its file dialog.
        for (const QString &tip : {QStringLiteral("输出为Excel文档"), QStringLiteral("输出为HTML文档"), QStringLiteral("输出为图片"), QStringLiteral("输出为PDF文档")}) {
            dialogs->answerFile(QString());
            frame.action(tip)->trigger();
        }
        // A cancelled export shows no error message.
        QVERIFY(dialogs->texts(QStringLiteral("error")).isEmpty());
    }

    void exportNames_data()
    {
        // Each row: the path chosen in the dialog, the format's extension, and the file name that
        // must be written.
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("file");
        QTest::newRow("no extension") << "/t/a" << "pdf" << "/t/a.pdf";
        QTest::newRow("its own, any case") << "/t/a.PDF" << "pdf" << "/t/a.PDF";
        // An extension of another format is replaced rather than kept.
        QTest::newRow("another format's") << "/t/a.pdf" << "JPG" << "/t/a.JPG";
        // The old xls extension becomes xlsx, keeping the stem.
        QTest::newRow("an old workbook's") << "/t/book.xls" << "xlsx" << "/t/book.xlsx";
        // The text after the dot is kept as part of the name rather than taken as an extension,
        // and .pdf is appended to the whole.
        QTest::newRow("a dot in a name") << "/t/Mr. Wang" << "pdf" << "/t/Mr. Wang.pdf";
    }
    void exportNames()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, extension);
        QFETCH(QString, file);
        QCOMPARE(ExportNaming::withExtension(chosen, extension), file);
    }

    void suggestedNameFromTheDocument()
    {
        // One document row with the bill number, client and entry moment under the field names the
        // naming helpers read.
        const RowSet rows = RowSet::fromData({QStringLiteral("BillNo"), QStringLiteral("Add_ClientName"), QStringLiteral("Keyin_Date")},
                                             {{QStringLiteral("BJ1"), QStringLiteral(" 王 先生/李 "), QStringLiteral("2026-12-13 10:32:00")}});
        // clientOf trims the outer spaces of the client but keeps the inner space and the slash.
        QCOMPARE(ExportNaming::clientOf(rows), QStringLiteral("王 先生/李"));
        // dateOf keeps only the date part of the entry timestamp.
        QCOMPARE(ExportNaming::dateOf(rows), QDate(2026, 12, 13));
        // With a key the title is left out; key, client and date are joined by underscores, and
        // inside the client each space and the slash become a hyphen, so the name holds no path
        // separator.
        QCOMPARE(ExportNaming::suggestedName(QStringLiteral("订货单"), QStringLiteral("BJ2612130001"), ExportNaming::clientOf(rows), ExportNaming::dateOf(rows)),
                 QStringLiteral("BJ2612130001_王-先生-李_2026-12-13"));
        // Without a key or client: the title and nothing else.
        QCOMPARE(ExportNaming::suggestedName(QStringLiteral("收入统计"), QString(), QString(), QDate()), QStringLiteral("收入统计"));
    }

    void printsChosenPages()
    {
        test::ScriptedDialogsScope dialogs;
        TReport_Previwe_Frame frame;
        // Five pages with the fourth (index 3) current, which is what the current-page range
        // prints.
        frame.setReport(numberedPages(5));
        frame.setCurrentPage(3);
        const QString pdf = mDir.filePath(QStringLiteral("printed.pdf"));
        // printTo answers the next modal dialog, the print dialog, by pointing its printer at a
        // PDF file with the given range, pages and copies and accepting it; it then prints and
        // returns the PDF's page count.
        auto printTo = [&](QPrinter::PrintRange range, const QString &pages, int copies) {
            dialogs->onModal([=](QDialog *d) {
                auto *dialog = qobject_cast<QPrintDialog *>(d);
                dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
                dialog->printer()->setOutputFileName(pdf);
                dialog->printer()->setPrintRange(range);
                // An empty string leaves the page ranges untouched, for the all-pages and
                // current-page cases.
                if (!pages.isEmpty())
                    dialog->printer()->setPageRanges(QPageRanges::fromString(pages));
                dialog->printer()->setCopyCount(copies);
                return int(QDialog::Accepted);
            });
            frame.action(QStringLiteral("打印"))->trigger();
            return pdfPageCount(pdf);
        };
        // All five pages.
        QCOMPARE(printTo(QPrinter::AllPages, QString(), 1), 5);
        // Only the current page.
        QCOMPARE(printTo(QPrinter::CurrentPage, QString(), 1), 1);
        // Pages 1, 2 and 5, two copies each: 3 × 2 = 6 PDF pages, so copies are written out as
        // pages.
        QCOMPARE(printTo(QPrinter::PageRange, QStringLiteral("1-2,5"), 2), 6);
        // A rejected print dialog; the earlier PDF is removed first so any new file would show.
        dialogs->onModal([](QDialog *) { return int(QDialog::Rejected); });
        QFile::remove(pdf);
        frame.action(QStringLiteral("打印"))->trigger();
        QVERIFY(!QFile::exists(pdf));
    }

    void reportWindowWithMissingTemplateOpensEmpty()
    {
        // A program folder of its own, whose Report subfolder is where the window looks up
        // templates.
        test::TempProgramFolder folder;
        TDataModule1 module;
        // A new database file in that folder, on the data module's main connection, which the
        // report window queries.
        module.ADOConnection_Main.createFile(folder.path() + QStringLiteral("book.db"));
        module.ADOConnection_Main.execute(QStringLiteral("CREATE TABLE provider (corp_code TEXT, corp_name TEXT)"));
        // The doubled quote stores a single apostrophe, which the last check reads back.
        module.ADOConnection_Main.execute(QStringLiteral("INSERT INTO provider VALUES ('00001', '佛山陶瓷厂'), ('00002', 'O''Neil')"));

        test::ScriptedDialogsScope dialogs;
        // No template of this name exists in the folder.
        StatementReportForm missing(QStringLiteral("Report_Provider_Address"), QStringLiteral("供应商资料打印"), QStringLiteral("Tessaly_ProviderAddr.zrm"));
        // :code is a named parameter, bound to 00001.
        missing.setStatement(QStringLiteral("SELECT * FROM provider WHERE corp_code = :code"), {{QStringLiteral("code"), QStringLiteral("00001")}});
        missing.show();
        // The window still shows a single page, with nothing on it.
        QCOMPARE(missing.previewFrame()->report().pageCount(), 1);
        QVERIFY(missing.previewFrame()->report().page(0).items.isEmpty());
        // No dialog at all: the absent template is not reported to the user.
        QVERIFY(dialogs->shown().isEmpty());

        // With its template, the window fills it from the bound statement; a
        // template without extension is found as .rmf.
        ReportTemplate t;
        // A detail band printing the corp_name field.
        Band detail;
        ReportObject text;
        text.rect = QRectF(0, 0, 100, 8);
        text.text = QStringLiteral("[corp_name]");
        detail.objects << text;
        t.bands << detail;
        // Saved in mixed case with .rmf; the window below names it in lower case without extension
        // and still finds it.
        TemplateFile::save(t, folder.path() + QStringLiteral("Report/Orvane_CustomerPrice.rmf"));
        StatementReportForm found(QStringLiteral("f"), QStringLiteral("客户单价表"), QStringLiteral("orvane_customerprice"));
        // The whole parameter text is compared as one value, so the quote and the OR clause inside
        // it match no code and the page holds no item.
        found.setStatement(QStringLiteral("SELECT * FROM provider WHERE corp_code = :code"), {{QStringLiteral("code"), QStringLiteral("00002' OR '1'='1")}});
        found.show();
        QCOMPARE(found.previewFrame()->report().page(0).items.size(), 0);
        found.setStatement(QStringLiteral("SELECT * FROM provider WHERE corp_code = :code"), {{QStringLiteral("code"), QStringLiteral("00002")}});
        // After binding 00002, fillReport runs the statement again and rebuilds the pages.
        found.fillReport();
        QCOMPARE(found.previewFrame()->report().page(0).items.first().text(), QStringLiteral("O'Neil"));
    }

    // A printout with the firm's heading made before the firm's data is
    // filled says above the preview where to fill it; once filled, or on a
    // printout without the heading, nothing is said.
    void emptyFirmHeadingIsExplained()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        module.ADOConnection_Main.createFile(folder.path() + QStringLiteral("book.db"));
        // A firm record whose name is empty.
        module.ADOConnection_Main.execute(QStringLiteral("CREATE TABLE Sys_Corp (id INTEGER, Corp_name TEXT)"));
        module.ADOConnection_Main.execute(QStringLiteral("INSERT INTO Sys_Corp VALUES (1, '')"));
        // Heading.rmf prints the firm name field; Labels.rmf prints only n, so only the first
        // depends on the firm.
        for (const char *name : {"Heading.rmf", "Labels.rmf"}) {
            ReportTemplate t;
            Band title;
            title.kind = Band::Kind::ReportTitle;
            ReportObject text;
            text.rect = QRectF(0, 0, 100, 8);
            text.text = qstrcmp(name, "Heading.rmf") == 0 ? QStringLiteral("[Sys_Corp_name]") : QStringLiteral("[n]");
            title.objects << text;
            t.bands << title;
            TemplateFile::save(t, folder.path() + QStringLiteral("Report/") + QLatin1String(name));
        }
        // Corp_name is renamed to Sys_Corp_name, the field the heading template prints, and n
        // gives the labels template its field.
        const QString statement = QStringLiteral("SELECT Corp_name AS Sys_Corp_name, 1 AS n FROM Sys_Corp");
        StatementReportForm heading(QStringLiteral("h"), QStringLiteral("报价单"), QStringLiteral("Heading.rmf"));
        heading.setStatement(statement);
        heading.show();
        QVERIFY(heading.firmNotice()->isVisible());
        // The notice quotes the name of the entry where the firm data is filled; on failure
        // QVERIFY2 prints the actual text.
        QVERIFY2(heading.firmNotice()->text().contains(QStringLiteral("“使用单位资料”")), qPrintable(heading.firmNotice()->text()));
        StatementReportForm labels(QStringLiteral("l"), QStringLiteral("标签"), QStringLiteral("Labels.rmf"));
        labels.setStatement(statement);
        labels.show();
        // The same empty firm, but no firm field in the template, so no notice.
        QVERIFY(!labels.firmNotice()->isVisible());
        module.ADOConnection_Main.execute(QStringLiteral("UPDATE Sys_Corp SET Corp_name = '海风酒店用品公司'"));
        // fillReport reads the new name and the notice goes away.
        heading.fillReport();
        QVERIFY(!heading.firmNotice()->isVisible());
    }
};

// The class is declared in this file, so its moc output is included below; QTEST_MAIN supplies
// main().
QTEST_MAIN(TestReportPreview)
#include "tst_reportpreview.moc"
