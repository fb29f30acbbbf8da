// A list leaves the program as shown: the grid's visible columns in their
// order with their captions, the rows its filter and sort show, the footer
// last; XLSX read back by openpyxl and xlsx2csv, CSV by the import's reader.
#include "app/error.h"
#include "db/datamodule.h"
#include "imports/csvreader.h"
#include "masterdata/masterfixture.h"
#include "masterdata/tform_client_list.h"
#include "support/installedbook.h"
#include "support/outsidetools.h"
#include "support/scripteddialogs.h"
#include "ui/datagrid.h"
#include "ui/filtercondition.h"
#include "ui/gridexport.h"
#include "ui/gridmodel.h"
#include "ui/gridview.h"
#include "ui/rowsfixture.h"

#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace qm;

namespace {

/// A grid with a hidden column, a moved column, a filter, a sort and a footer.
void fillGrid(ui::DataGrid &grid)
{
    // Five columns in row-set order; note is hidden next, so the export holds four columns.
    grid.addColumn(QStringLiteral("code"), QStringLiteral("编号"));
    grid.addColumn(QStringLiteral("name"), QStringLiteral("名称"));
    grid.addColumn(QStringLiteral("price"), QStringLiteral("单价")).setDisplayFormat(QStringLiteral("0.00"));
    grid.addColumn(QStringLiteral("day"), QStringLiteral("日期")).setDisplayFormat(QStringLiteral("YYYY-MM-DD"));
    grid.addColumn(QStringLiteral("note"), QStringLiteral("备注"));
    grid.setColumnVisible(QStringLiteral("note"), false);
    grid.addFooterCount(QStringLiteral("code"), QStringLiteral("共 0 条"));
    grid.addFooterSum(QStringLiteral("price"), QStringLiteral("合计:0.00"));
    // The row priced 8 fails the price filter. The name with a comma and double quotes exercises
    // CSV quoting, and "=1+1" must arrive as text, not as a formula.
    grid.model()->setRowSet(test::makeRows(
        {QStringLiteral("code TEXT"), QStringLiteral("name TEXT"), QStringLiteral("price NUMERIC"), QStringLiteral("day TEXT"),
         QStringLiteral("note TEXT")},
        {{QStringLiteral("0012"), QStringLiteral("海景酒店, \"东楼\""), 123.5, QStringLiteral("2026-03-05 00:00:00"), QStringLiteral("秘")},
         {QStringLiteral("0013"), QStringLiteral("山水宾馆"), 8, QStringLiteral("2026-03-06 00:00:00"), QStringLiteral("秘")},
         {QStringLiteral("0014"), QStringLiteral("=1+1"), 1234.567, QStringLiteral("2026-12-31 00:00:00"), QStringLiteral("秘")}}));
    // moveSection changes only the visual order. The export follows it, so 名称 comes before 编号.
    grid.view()->horizontalHeader()->moveSection(1, 0); // 名称 before 编号
    // Price at least 10: 0013 at 8 drops out, and 0012 and 0014 stay, with no separate switch-on
    // call.
    grid.setFilter({ui::FilterCondition(QStringLiteral("price"), ui::FilterCondition::Op::AtLeast, 10, QVariant(), QStringLiteral(">= 10"))});
    // Descending price puts 0014 (1234.567) before 0012 (123.5).
    grid.model()->sortBy(QStringLiteral("price"), Qt::DescendingOrder);
}

// Runs a tool and returns its standard output. On a 60-second timeout or a non-zero exit it
// returns "failed: " plus the error output instead, which then fails the JSON or CSV check with
// that text shown.
QString run(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestGridExport : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

private slots:
    // openpyxl sees the captions as shown, numbers as numbers in the
    // column's format, dates as dates, the footer as the last row; xlsx2csv
    // reads the same.
    void xlsxReadBack()
    {
        // The check needs the xlsx2csv program and the openpyxl module, each given with a package
        // name.
        QM_REQUIRE_OUTSIDE_TOOLS({{QStringLiteral("xlsx2csv"), QStringLiteral("xlsx2csv")}},
                                 {{QStringLiteral("openpyxl"), QStringLiteral("python3-openpyxl")}});
        ui::DataGrid grid;
        fillGrid(grid);
        const QString path = mDir.filePath(QStringLiteral("list.xlsx"));
        // GridSheet::of takes the grid as shown: visible columns in visual order, the filtered and
        // sorted rows, and the footer.
        ui::exportSheetXlsx(ui::GridSheet::of(grid), path);
        // For each cell the script prints its Python type name, its value as text (empty for None)
        // and its number format, with one list per row.
        const QString script = QStringLiteral(
            "import sys, json, datetime, openpyxl\n"
            "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
            "out = []\n"
            "for row in ws.iter_rows():\n"
            "    out.append([[type(c.value).__name__, str(c.value) if c.value is not None else '', c.number_format] for c in row])\n"
            "print(json.dumps(out))\n");
        const QString json = run(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
        const QJsonArray rows = QJsonDocument::fromJson(json.toUtf8()).array();
        // A header, two data rows and the footer.
        QVERIFY2(rows.size() == 4, qPrintable(json));
        auto cell = [&](int r, int c) { return rows[r].toArray()[c].toArray(); };
        const QStringList captions{QStringLiteral("名称"), QStringLiteral("编号"), QStringLiteral("单价"), QStringLiteral("日期")};
        QCOMPARE(rows[0].toArray().size(), 4); // the hidden column stays home
        for (int c = 0; c < 4; ++c)
            QCOMPARE(cell(0, c)[1].toString(), captions[c]);
        // Sorted by price, descending; the filtered-out row is not there.
        QCOMPARE(cell(1, 0)[1].toString(), QStringLiteral("=1+1"));
        // The formula-looking name is stored as a string.
        QCOMPARE(cell(1, 0)[0].toString(), QStringLiteral("str"));
        QCOMPARE(cell(1, 1)[1].toString(), QStringLiteral("0014"));
        QCOMPARE(cell(1, 2)[0].toString(), QStringLiteral("float"));
        // The number keeps all its digits; 0.00 is applied as the cell's format rather than by
        // rounding the value.
        QCOMPARE(cell(1, 2)[1].toString(), QStringLiteral("1234.567"));
        QCOMPARE(cell(1, 2)[2].toString(), QStringLiteral("0.00"));
        // Dates arrive as real date-times carrying the yyyy-mm-dd format.
        QCOMPARE(cell(1, 3)[0].toString(), QStringLiteral("datetime"));
        QCOMPARE(cell(1, 3)[1].toString(), QStringLiteral("2026-12-31 00:00:00"));
        QCOMPARE(cell(1, 3)[2].toString(), QStringLiteral("yyyy-mm-dd"));
        QCOMPARE(cell(2, 0)[1].toString(), QStringLiteral("海景酒店, \"东楼\""));
        QCOMPARE(cell(3, 1)[1].toString(), QStringLiteral("共 2 条"));
        // The footer sum is 1234.567 + 123.5 = 1358.067, shown as 1358.07. The count and the sum
        // sit in the columns of 编号 and 单价.
        QCOMPARE(cell(3, 2)[1].toString(), QStringLiteral("合计:1358.07"));

        // xlsx2csv applies the number formats, so its output must match the shown texts when read
        // by the import's CSV parser.
        const QString csv = run(QStringLiteral("xlsx2csv"), {path});
        const imports::SheetRows read = imports::CsvReader::parse(csv);
        QVERIFY2(read.size() == 4, qPrintable(csv));
        QCOMPARE(read[0], captions);
        QCOMPARE(read[1], (QStringList{QStringLiteral("=1+1"), QStringLiteral("0014"), QStringLiteral("1234.57"), QStringLiteral("2026-12-31")}));
    }

    // CSV in UTF-8 with its byte-order mark or in GBK holds the shown texts;
    // a text GBK cannot hold is refused rather than written wrong.
    void csvInBothEncodings()
    {
        ui::DataGrid grid;
        fillGrid(grid);
        const ui::GridSheet sheet = ui::GridSheet::of(grid);
        const QVector<QStringList> expected{
            {QStringLiteral("名称"), QStringLiteral("编号"), QStringLiteral("单价"), QStringLiteral("日期")},
            {QStringLiteral("=1+1"), QStringLiteral("0014"), QStringLiteral("1234.57"), QStringLiteral("2026-12-31")},
            {QStringLiteral("海景酒店, \"东楼\""), QStringLiteral("0012"), QStringLiteral("123.50"), QStringLiteral("2026-03-05")},
            {QString(), QStringLiteral("共 2 条"), QStringLiteral("合计:1358.07"), QString()}};
        // Both passes write the same file name, so each pass overwrites the last.
        for (const ui::CsvEncoding encoding : {ui::CsvEncoding::Utf8Bom, ui::CsvEncoding::Gbk}) {
            const QString path = mDir.filePath(QStringLiteral("list.csv"));
            ui::exportSheetCsv(sheet, path, encoding);
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            // Only the UTF-8 variant begins with the byte-order mark.
            QCOMPARE(bytes.startsWith("\xEF\xBB\xBF"), encoding == ui::CsvEncoding::Utf8Bom);
            QString seen;
            // Parsing the decoded text must give the shown rows, with the footer under its columns
            // and empty cells elsewhere.
            QCOMPARE(imports::CsvReader::parse(imports::CsvReader::decode(bytes, &seen)), expected);
            // decode reports GB18030 for the GBK file.
            QCOMPARE(seen, encoding == ui::CsvEncoding::Gbk ? QStringLiteral("GB18030") : QStringLiteral("UTF-8"));
        }
        ui::GridSheet emoji = sheet;
        emoji.texts[0][0] = QStringLiteral("酒店🏨");
        // The emoji has no GBK encoding, so the export throws Error.
        QVERIFY_THROWS_EXCEPTION(Error, ui::exportSheetCsv(emoji, mDir.filePath(QStringLiteral("emoji.csv")), ui::CsvEncoding::Gbk));
    }

    // The client list's 导出: asks for the file and the encoding, writes the
    // list as shown.
    void clientListExports()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        // Without an installed book, the check returns early and passes with nothing checked.
        if (!test::openInstalledBook(module.ADOConnection_Main, Engine::SQLite, mDir.path()))
            return;
        test::addClient(module.ADOConnection_Main, QStringLiteral("00001"), QStringLiteral("甲"), 1, QStringLiteral("海景酒店"));
        test::addClient(module.ADOConnection_Main, QStringLiteral("00002"), QStringLiteral("乙"), 1);
        test::ScriptedDialogsScope dialogs;
        TForm_Client_List list;
        const QString path = mDir.filePath(QStringLiteral("clients.csv"));
        // The file dialog gets the path, then the encoding prompt gets the GBK choice.
        dialogs->answerFile(path).answerInput(QStringLiteral("GBK（旧版Excel）"));
        QVERIFY(list.actions().runAction(QStringLiteral("Action_Export")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const imports::SheetRows rows = imports::CsvReader::parse(imports::CsvReader::decode(file.readAll()));
        // A header, two clients and the footer.
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0].mid(0, 3), (QStringList{QStringLiteral("客户编号"), QStringLiteral("客户姓名"), QStringLiteral("酒店名称")}));
        // The client added without a hotel exports an empty cell.
        QCOMPARE(rows[1].mid(0, 3), (QStringList{QStringLiteral("00002"), QStringLiteral("乙"), QString()}));
        QCOMPARE(rows[2].mid(0, 3), (QStringList{QStringLiteral("00001"), QStringLiteral("甲"), QStringLiteral("海景酒店")}));
        QCOMPARE(rows[3].value(0), QStringLiteral("2 条记录"));
    }
};

QTEST_MAIN(TestGridExport)
#include "tst_gridexport.moc"
