// Imports of lists from spreadsheet files: the files are made here the way
// spreadsheet programs save them (a Chinese Excel's GBK CSV, an XLSX with a
// title above the headers, an ODS), read, checked against a book on both
// engines and written in one transaction; the command line through the real
// quillmoor-admin.
#include "app/error.h"
#include "app/textcodec.h"
#include "db/datamodule.h"
#include "db/query.h"
#include "imports/csvreader.h"
#include "imports/importcheck.h"
#include "imports/importwriter.h"
#include "masterdata/goodspictures.h"
#include "masterdata/masterfixture.h"
#include "support/admintool.h"
#include "support/installedbook.h"
#include "support/outsidetools.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <xlsxwriter.h>

using namespace qm;
using namespace qm::imports;

namespace {

// On failure QVERIFY returns from this helper rather than from the test, so the caller carries on
// with the test already marked failed.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

/// Rows as a spreadsheet program writes CSV: every field quoted, quotes doubled, CRLF.
QString csvText(const SheetRows &rows, QChar separator = QLatin1Char(','))
{
    QString text;
    for (const QStringList &row : rows) {
        QStringList fields;
        for (QString field : row)
            fields << QLatin1Char('"') + field.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        text += fields.join(separator) + QStringLiteral("\r\n");
    }
    return text;
}

// If any character has no GBK form, qFatal stops the whole test run instead of failing one row.
QByteArray gbk(const QString &text)
{
    QByteArray bytes;
    if (!TextCodec::toGbk(text, &bytes))
        qFatal("no GBK form");
    return bytes;
}

/// An ODS file of `rows` (texts), zipped by Python's zipfile as an office suite lays it out.
bool writeOds(const QString &path, const SheetRows &rows)
{
    QString content = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
        " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
        " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\">"
        "<office:body><office:spreadsheet><table:table table:name=\"Sheet1\">");
    for (const QStringList &row : rows) {
        content += QStringLiteral("<table:table-row>");
        for (const QString &cell : row)
            content += QStringLiteral("<table:table-cell office:value-type=\"string\"><text:p>%1</text:p></table:table-cell>")
                           .arg(cell.toHtmlEscaped());
        content += QStringLiteral("</table:table-row>");
    }
    content += QStringLiteral("</table:table></office:spreadsheet></office:body></office:document-content>");
    const QString contentFile = path + QStringLiteral(".content.xml");
    QFile file(contentFile);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(content.toUtf8());
    file.close();
    // The mimetype entry is written first and stored uncompressed, as ODF requires. The script
    // takes the output path as argv[1] and the content file as argv[2].
    const QString script = QStringLiteral(
        "import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1], 'w')\n"
        "z.writestr('mimetype', 'application/vnd.oasis.opendocument.spreadsheet', compress_type=zipfile.ZIP_STORED)\n"
        "z.writestr('META-INF/manifest.xml', '<?xml version=\"1.0\" encoding=\"UTF-8\"?><manifest:manifest "
        "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\"><manifest:file-entry "
        "manifest:full-path=\"/\" manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>"
        "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/></manifest:manifest>', "
        "compress_type=zipfile.ZIP_DEFLATED)\n"
        "z.write(sys.argv[2], 'content.xml', compress_type=zipfile.ZIP_DEFLATED)\n"
        "z.close()\n");
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path, contentFile});
    return python.waitForFinished(30000) && python.exitCode() == 0;
}

/// The XLSX a firm keeps its clients in: a merged title row above the
/// headers, codes and phone numbers stored as text, a number cell, a text
/// that looks like a formula.
void writeClientXlsx(const QString &path)
{
    // Row 0 is a title merged over columns 0 to 4, row 1 holds the headers, and rows 2 and 3 hold
    // the data. Indices are zero-based.
    lxw_workbook *workbook = workbook_new(path.toUtf8().constData());
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
    worksheet_merge_range(sheet, 0, 0, 0, 4, "海风酒店用品 客户资料（2026年）", nullptr);
    const char *headers[] = {"客户编号", "客户名称", "联系人", "电话", "客户分类"};
    for (int c = 0; c < 5; ++c)
        worksheet_write_string(sheet, 1, lxw_col_t(c), headers[c], nullptr);
    worksheet_write_string(sheet, 2, 0, "0012", nullptr);
    // "=1+1" is written as a string cell, not a formula, so the reader must give it back as text.
    worksheet_write_string(sheet, 2, 1, "=1+1", nullptr);
    worksheet_write_string(sheet, 2, 2, "王经理", nullptr);
    worksheet_write_string(sheet, 2, 3, "13800000001", nullptr);
    worksheet_write_string(sheet, 2, 4, "酒店/五星", nullptr);
    // Row 3 has number cells in columns 0 and 3 and leaves columns 2 and 4 empty. The reader must
    // give "1013" without ".0" and "2088.5".
    worksheet_write_number(sheet, 3, 0, 1013, nullptr);
    worksheet_write_string(sheet, 3, 1, "山水宾馆", nullptr);
    worksheet_write_number(sheet, 3, 3, 2088.5, nullptr);
    // QCOMPARE in a void helper returns from the helper only; the test is already marked failed.
    QCOMPARE(workbook_close(workbook), LXW_NO_ERROR);
}

test::ToolRun runTool(const QStringList &args) { return test::runAdminTool(args); }

void addUnit(Connection &c, const QString &code, const QString &name)
{
    // The code and name are bound as parameters, so quotes in them need no escaping.
    Query(c, QStringLiteral("INSERT INTO unit (unit_code, Unit_name) VALUES (:c, :n)"))
        .bind(QStringLiteral("c"), code).bind(QStringLiteral("n"), name).execute();
}

/// Checks `rows` as `kind` on `c` with the guessed mapping.
ImportPlan check(Connection &c, const ImportKind &kind, const SheetRows &rows, const ImportOptions &options = {})
{
    // The mapping is guessed from the rows themselves (header row and field for each column), then
    // checked with the given options.
    return ImportCheck(c, kind, options).run(rows, ColumnMapping::guess(kind, rows));
}

int count(Connection &c, const QString &table)
{
    // The table name is formatted straight into the SQL; the tests pass only fixed names.
    return test::cell(c, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

/// 1,000 goods rows of which rows 11, 500 and 1000 of the file are bad: an
/// unknown unit, a price that is no number and a code used twice.
SheetRows thousandGoods()
{
    // Index i of the result is file row i + 1, because the header is file row 1.
    SheetRows rows{{QStringLiteral("商品编号"), QStringLiteral("商品名称"), QStringLiteral("规格"), QStringLiteral("计量单位"),
                    QStringLiteral("供应商"), QStringLiteral("单价"), QStringLiteral("进价")}};
    for (int i = 1; i <= 1000; ++i)
        rows << QStringList{i % 2 ? QStringLiteral("SP%1").arg(i, 5, 10, QLatin1Char('0')) : QString(),
                            QStringLiteral("玻璃转盘%1").arg(i), QStringLiteral("80cm"), QStringLiteral("个"),
                            QStringLiteral("佛山玻璃厂"), QStringLiteral("1,%1.50").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("90")};
    // Index 10 is file row 11 (an even item, with no code). Index 499 is file row 500. Index 999
    // takes file row 2's code SP00001, so file row 1000 duplicates it.
    rows[10][3] = QStringLiteral("箱");
    rows[499][5] = QStringLiteral("一百");
    rows[999][0] = rows[1][0];
    return rows;
}

} // namespace

// mDir holds the books that the engine-row tests install and open.
class TestImports : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

private slots:
    // CSV as it arrives: GBK with CRLF and a quoted address over two lines
    // (a Chinese Excel), UTF-8 with a byte-order mark and tabs, plain UTF-8
    // with LF, GB18030 with a character GBK lacks.
    void csvFilesAsSpreadsheetProgramsSaveThem_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("encoding");
        // The address holds a CRLF, doubled quotes and a comma. Each must stay inside one quoted
        // field, and the second row ends in an empty field.
        const SheetRows rows{{QStringLiteral("客户编号"), QStringLiteral("地址")},
                             {QStringLiteral("KH01"), QStringLiteral("广州市天河路1号\r\n东塔\"八\"楼, 801室")},
                             {QStringLiteral("KH02"), QString()}};
        // GBK bytes are expected to be reported as "GB18030", the superset encoding that decodes
        // them.
        QTest::newRow("gbk crlf") << gbk(csvText(rows)) << QStringLiteral("GB18030");
        QTest::newRow("utf-8 bom tab") << QByteArray("\xEF\xBB\xBF") + csvText(rows, QLatin1Char('\t')).toUtf8()
                                        << QStringLiteral("UTF-8");
        QString lf = csvText(rows);
        // The replace also turns the address's own line break into LF, which is why the expected
        // address is adjusted for this row.
        lf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QTest::newRow("utf-8 lf") << lf.toUtf8() << QStringLiteral("UTF-8");
    }
    void csvFilesAsSpreadsheetProgramsSaveThem()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, encoding);
        QString seen;
        // decode() reports the encoding it chose through the pointer, and parse() then splits the
        // decoded text into rows and fields.
        const SheetRows rows = CsvReader::parse(CsvReader::decode(bytes, &seen));
        QCOMPARE(seen, encoding);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0], (QStringList{QStringLiteral("客户编号"), QStringLiteral("地址")}));
        QString address = QStringLiteral("广州市天河路1号\r\n东塔\"八\"楼, 801室");
        if (QTest::currentDataTag() == QByteArray("utf-8 lf"))
            address.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QCOMPARE(rows[1], (QStringList{QStringLiteral("KH01"), address}));
        QCOMPARE(rows[2], (QStringList{QStringLiteral("KH02"), QString()}));
    }

    void gb18030AndBrokenBytes()
    {
        // U+3400 has no GBK form; GB18030 gives it four bytes.
        const QByteArray gb18030("\x81\x39\xEE\x39,x\r\n", 8);
        QString encoding;
        QCOMPARE(CsvReader::parse(CsvReader::decode(gb18030, &encoding)).value(0),
                 (QStringList{QString(QChar(0x3400)), QStringLiteral("x")}));
        QCOMPARE(encoding, QStringLiteral("GB18030"));
        // Bytes that no accepted encoding decodes must raise Error rather than yield replacement
        // characters.
        QVERIFY_THROWS_EXCEPTION(Error, CsvReader::decode(QByteArray("\x81\x20\xFF", 3)));
    }

    // XLSX (libxlsxwriter) and ODS read through liborcus: the title row is
    // passed over, the headers found below it, numbers stored as text kept
    // as written (leading zeros), number cells without ".0", "=1+1" as text.
    void spreadsheetsReadByOrcus()
    {
        const QString xlsx = mDir.filePath(QStringLiteral("clients.xlsx"));
        writeClientXlsx(xlsx);
        const SheetRows rows = readSheet(xlsx);
        // All four rows come back, including the merged title in row 0. Skipping the title is the
        // mapping's job, shown by headerRow() being 1.
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[2], (QStringList{QStringLiteral("0012"), QStringLiteral("=1+1"), QStringLiteral("王经理"),
                                       QStringLiteral("13800000001"), QStringLiteral("酒店/五星")}));
        // Row 3 has four fields: the empty cell in column 2 is kept as an empty string, while the
        // trailing empty column 4 is not returned.
        QCOMPARE(rows[3], (QStringList{QStringLiteral("1013"), QStringLiteral("山水宾馆"), QString(), QStringLiteral("2088.5")}));
        const ColumnMapping mapping = ColumnMapping::guess(ImportKind::clients(), rows);
        QCOMPARE(mapping.headerRow(), 1);
        const ImportKind &kind = ImportKind::clients();
        const QStringList expected{QStringLiteral("Corp_code"), QStringLiteral("Corp_name"), QStringLiteral("Linkman_name"),
                                   QStringLiteral("LinkMan_Telephone"), QStringLiteral("GroupClass")};
        for (int c = 0; c < expected.size(); ++c)
            QCOMPARE(kind.fields.value(mapping.fieldOf(c)).column, expected[c]);

        // The ODS part needs python3 with zipfile; without them the test stops here through the
        // outside-tools macro.
        QM_REQUIRE_OUTSIDE_TOOLS({}, {{QStringLiteral("zipfile"), QStringLiteral("python3")}});
        const QString ods = mDir.filePath(QStringLiteral("units.ods"));
        QVERIFY(writeOds(ods, {{QStringLiteral("单位名称"), QStringLiteral("备注")}, {QStringLiteral("个"), QStringLiteral("a<b & \"c\"")}}));
        const SheetRows odsRows = readSheet(ods);
        QCOMPARE(odsRows.size(), 2);
        QCOMPARE(odsRows[1], (QStringList{QStringLiteral("个"), QStringLiteral("a<b & \"c\"")}));

        // A missing file and a file that is not a zip archive both throw Error.
        QVERIFY_THROWS_EXCEPTION(Error, readSheet(mDir.filePath(QStringLiteral("missing.xlsx"))));
        writeBytes(mDir.filePath(QStringLiteral("broken.xlsx")), "not a zip");
        QVERIFY_THROWS_EXCEPTION(Error, readSheet(mDir.filePath(QStringLiteral("broken.xlsx"))));
    }

    // Quotes, %, _, backslashes, 200 Chinese characters and a formula come
    // back from the book exactly as the file had them; codes are drawn for
    // rows without one; a category path is created on request, else refused.
    void hostileValuesStoredAsGiven_data() { test::addEngineRows(); }
    void hostileValuesStoredAsGiven()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        const QString longAddress = test::awkwardText(200);
        const SheetRows rows{{QStringLiteral("客户编号"), QStringLiteral("客户名称"), QStringLiteral("地址"), QStringLiteral("类别")},
                             {QStringLiteral("O'K_%"), QStringLiteral("=1+1"), longAddress, QStringLiteral("酒店/五星")},
                             {QString(), QStringLiteral("C:\\路径\\ \"引号\" 100%"), QString(), QString()}};
        // The rows go out as GBK CSV and come back through decode and parse. They must match
        // exactly, backslashes and empty fields included.
        const SheetRows parsed = CsvReader::parse(CsvReader::decode(gbk(csvText(rows))));
        QCOMPARE(parsed, rows);

        const ImportPlan refused = check(c, ImportKind::clients(), parsed);
        // Without createCategories, the one row naming the category path is refused. Its row
        // number, 2, counts the header as row 1.
        QCOMPARE(refused.badRowCount(), 1);
        QCOMPARE(refused.bad.value(0).row, 2);
        QCOMPARE(refused.bad.value(0).reason, QStringLiteral("账本中没有这个分类"));

        ImportOptions options;
        options.createCategories = true;
        const ImportPlan plan = check(c, ImportKind::clients(), parsed, options);
        QCOMPARE(plan.bad.size(), 0);
        ImportWriter writer(c, ImportKind::clients());
        QVERIFY(writer.write(plan));
        // codes() follows the order of the plan's good rows. The first keeps its own code, and the
        // second, which had none, gets a drawn one.
        QCOMPARE(writer.codes().value(0), QStringLiteral("O'K_%"));
        QVERIFY(!writer.codes().value(1).isEmpty());
        QCOMPARE(test::cell(c, QStringLiteral("SELECT Corp_name FROM Client WHERE Corp_code = :c"), {{QStringLiteral("c"), QStringLiteral("O'K_%")}}).toString(),
                 QStringLiteral("=1+1"));
        QCOMPARE(test::cell(c, QStringLiteral("SELECT Corp_address FROM Client WHERE Corp_code = :c"), {{QStringLiteral("c"), QStringLiteral("O'K_%")}}).toString(),
                 longAddress);
        QCOMPARE(test::cell(c, QStringLiteral("SELECT Corp_name FROM Client WHERE Corp_code = :c"), {{QStringLiteral("c"), writer.codes().value(1)}}).toString(),
                 rows[2][1]);
        // 五星 under 酒店 under the top category; the row without one files under the top category.
        QCOMPARE(test::cell(c, QStringLiteral("SELECT g.Class_name FROM Client k JOIN Client_group g ON g.id = k.GroupClass WHERE k.Corp_code = :c"),
                            {{QStringLiteral("c"), QStringLiteral("O'K_%")}}).toString(), QStringLiteral("五星"));
        // The path "酒店/五星" was split at "/" into nested categories, with 五星 filed under 酒店.
        QCOMPARE(test::cell(c, QStringLiteral("SELECT p.Class_name FROM Client_group g JOIN Client_group p ON p.id = g.Parent_id WHERE g.Class_name = '五星'")).toString(),
                 QStringLiteral("酒店"));
        // The row without a category is filed under the top category, which has CorpType 0.
        QCOMPARE(test::cell(c, QStringLiteral("SELECT g.CorpType FROM Client k JOIN Client_group g ON g.id = k.GroupClass WHERE k.Corp_code = :c"),
                            {{QStringLiteral("c"), writer.codes().value(1)}}).toInt(), 0);

        // The same file again: both codes are now in the book, the second
        // row's code is drawn anew and passes.
        const ImportPlan again = check(c, ImportKind::clients(), parsed, options);
        QCOMPARE(again.badRowCount(), 1);
        QCOMPARE(again.bad.value(0).reason, QStringLiteral("账本中已有这个编号"));
    }

    // Three bad rows among 1,000 goods: each named with its row, column,
    // value and reason, and nothing written; the good rows go in when asked,
    // with running codes for rows without a code and units and suppliers
    // matched by name.
    void badRowsAmongThousandNamed_data() { test::addEngineRows(); }
    void badRowsAmongThousandNamed()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        addUnit(c, QStringLiteral("UN001"), QStringLiteral("个"));
        test::addProvider(c, QStringLiteral("GY01"), QStringLiteral("佛山玻璃厂"), QVariant());
        const ImportPlan plan = check(c, ImportKind::goods(), thousandGoods());
        QCOMPARE(plan.dataRows, 1000);
        QCOMPARE(plan.good.size(), 997);
        QCOMPARE(plan.bad.size(), 3);
        // The reported column is the field's label, not the file's header: the price under 单价 is
        // reported as 默认售价.
        const struct { int row; QString column; QString value; QString reason; } expected[] = {
            {11, QStringLiteral("计量单位"), QStringLiteral("箱"), QStringLiteral("账本中没有这个计量单位")},
            {500, QStringLiteral("默认售价"), QStringLiteral("一百"), QStringLiteral("不是数字")},
            {1000, QStringLiteral("商品编号"), QStringLiteral("SP00001"), QStringLiteral("与文件第2行的编号重复")},
        };
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(plan.bad[i].row, expected[i].row);
            QCOMPARE(plan.bad[i].column, expected[i].column);
            QCOMPARE(plan.bad[i].value, expected[i].value);
            QCOMPARE(plan.bad[i].reason, expected[i].reason);
        }
        // A plan with bad rows writes nothing by itself; only ImportWriter writes.
        QCOMPARE(count(c, QStringLiteral("goods")), 0);

        // A cancel half-way leaves nothing behind.
        ImportWriter writer(c, ImportKind::goods());
        // The progress callback gets (done, total) and returns false to cancel, here once 400 rows
        // are done. write() then returns false and the rollback leaves the table empty.
        QVERIFY(!writer.write(plan, [](int done, int) { return done < 400; }));
        QCOMPARE(count(c, QStringLiteral("goods")), 0);

        // The same writer is used again after the cancel, and writing the full plan puts in all
        // 997 good rows.
        QVERIFY(writer.write(plan));
        QCOMPARE(count(c, QStringLiteral("goods")), 997);
        // Every good row had the unit 个 matched to UN001 and the supplier name matched to GY01,
        // and each was given a class.
        QCOMPARE(test::cell(c, QStringLiteral("SELECT COUNT(*) FROM goods WHERE Goods_unit = 'UN001' AND Provide_corp = 'GY01'"
                                              " AND purchase_price = 90 AND Goods_class IS NOT NULL")).toInt(), 997);
        QCOMPARE(test::cell(c, QStringLiteral("SELECT Default_price FROM goods WHERE code = 'SP00003'")).toDouble(), 1003.5);
        // Running codes follow the counter and skip none of the file's own.
        const QSet<QString> codes(writer.codes().cbegin(), writer.codes().cend());
        // There are 997 distinct codes. 498 rows kept their own odd codes: 500 odd items minus
        // SP00499 at file row 500 and the duplicate at file row 1000. The other 499 even items,
        // all but item 10, got drawn codes.
        QCOMPARE(codes.size(), 997);
        QCOMPARE(test::cell(c, QStringLiteral("SELECT COUNT(DISTINCT code) FROM goods")).toInt(), 997);
    }

    // A failure in the middle of the writing (a code the book got after the
    // check) leaves nothing written.
    void failureWritesNothing_data() { test::addEngineRows(); }
    void failureWritesNothing()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        SheetRows rows{{QStringLiteral("单位编号"), QStringLiteral("单位名称")}};
        for (int i = 1; i <= 50; ++i)
            rows << QStringList{QStringLiteral("U%1").arg(i), QStringLiteral("单位%1").arg(i)};
        const ImportPlan plan = check(c, ImportKind::units(), rows);
        QCOMPARE(plan.good.size(), 50);
        // The unique index is added after the check, so the clash with U40 appears only in the
        // middle of the writing.
        c.execute(QStringLiteral("CREATE UNIQUE INDEX ux_test_unit ON unit (unit_code)"));
        addUnit(c, QStringLiteral("U40"), QStringLiteral("已有"));
        // The Error from the failed insert reaches the caller. Nothing from the plan stays, so
        // only the U40 row added just before remains.
        QVERIFY_THROWS_EXCEPTION(Error, ImportWriter(c, ImportKind::units()).write(plan));
        QCOMPARE(count(c, QStringLiteral("unit")), 1);
    }

    // Price tables go to clients found by code or name; a client that has a
    // table already, or none, is refused.
    void priceTablesFindTheirClients_data() { test::addEngineRows(); }
    void priceTablesFindTheirClients()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        test::addClient(c, QStringLiteral("KH01"), QStringLiteral("王经理"), QVariant(), QStringLiteral("海景酒店"));
        test::addClient(c, QStringLiteral("KH02"), QStringLiteral("李主管"), QVariant(), QStringLiteral("山水宾馆"));
        test::addClient(c, QStringLiteral("KH03"), QStringLiteral("赵总"), QVariant(), QStringLiteral("云顶酒店"));
        // KH03 is given a price-table row beforehand, so a second table for it must be refused.
        Query(c, QStringLiteral("INSERT INTO base_Orvane_Customer_price_Table (Corp_code) VALUES ('KH03')")).execute();
        // 海景酒店 is matched by client name, and kh02 is matched to KH02 despite the case. KH03 (file
        // row 4) already has a table, and 无名 matches no client.
        const SheetRows rows{{QStringLiteral("客户"), QStringLiteral("A101"), QStringLiteral("A_Remark")},
                             {QStringLiteral("海景酒店"), QStringLiteral("12.345"), QStringLiteral("含税")},
                             {QStringLiteral("kh02"), QStringLiteral("8"), QString()},
                             {QStringLiteral("KH03"), QStringLiteral("9"), QString()},
                             {QStringLiteral("无名"), QStringLiteral("9"), QString()}};
        const ImportPlan plan = check(c, ImportKind::priceTables(), rows);
        QCOMPARE(plan.good.size(), 2);
        QCOMPARE(plan.badRowCount(), 2);
        QCOMPARE(plan.bad[0].row, 4);
        QCOMPARE(plan.bad[1].reason, QStringLiteral("账本中没有这个客户"));
        QVERIFY(ImportWriter(c, ImportKind::priceTables()).write(plan));
        // The value 12.345 comes back as 12.35.
        QCOMPARE(test::cell(c, QStringLiteral("SELECT A101 FROM base_Orvane_Customer_price_Table WHERE Corp_code = 'KH01'")).toDouble(), 12.35);
        QCOMPARE(test::cell(c, QStringLiteral("SELECT A_Remark FROM base_Orvane_Customer_price_Table WHERE Corp_code = 'KH01'")).toString(),
                 QStringLiteral("含税"));
        QCOMPARE(test::cell(c, QStringLiteral("SELECT A101 FROM base_Orvane_Customer_price_Table WHERE Corp_code = 'KH02'")).toDouble(), 8.0);
    }

    // Goods pictures: named in a column, or found in the picture folder by
    // the code; a named picture that cannot be read refuses the row.
    void goodsPicturesStored_data() { test::addEngineRows(); }
    void goodsPicturesStored()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        addUnit(c, QStringLiteral("UN001"), QStringLiteral("个"));
        test::addProvider(c, QStringLiteral("GY01"), QStringLiteral("佛山玻璃厂"), QVariant());
        const QString pictures = folder.path() + QStringLiteral("incoming");
        QDir().mkpath(pictures);
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(pictures + QStringLiteral("/转盘.png")));
        QVERIFY(image.save(pictures + QStringLiteral("/SP2.jpg")));
        writeBytes(pictures + QStringLiteral("/broken.jpg"), "no picture");
        // SP1 names its picture, SP2 has none and is found in the folder by its code, and SP3
        // names a file that is not an image. Units and suppliers are given by code or by name, and
        // gy01 differs from GY01 only in case.
        const SheetRows rows{{QStringLiteral("商品编号"), QStringLiteral("商品名称"), QStringLiteral("单位"), QStringLiteral("供应商"), QStringLiteral("图片")},
                             {QStringLiteral("SP1"), QStringLiteral("转盘"), QStringLiteral("UN001"), QStringLiteral("GY01"), QStringLiteral("转盘.png")},
                             {QStringLiteral("SP2"), QStringLiteral("托盘"), QStringLiteral("个"), QStringLiteral("gy01"), QString()},
                             {QStringLiteral("SP3"), QStringLiteral("碗"), QStringLiteral("个"), QStringLiteral("GY01"), QStringLiteral("broken.jpg")}};
        ImportOptions options;
        options.pictureFolder = pictures;
        const ImportPlan plan = check(c, ImportKind::goods(), rows, options);
        QCOMPARE(plan.good.size(), 2);
        QCOMPARE(plan.bad.value(0).row, 4);
        QVERIFY(ImportWriter(c, ImportKind::goods()).write(plan));
        for (const QString &code : {QStringLiteral("SP1"), QStringLiteral("SP2")}) {
            const QString stored = test::cell(c, QStringLiteral("SELECT PicturePath FROM goods WHERE code = :c"), {{QStringLiteral("c"), code}}).toString();
            // Whatever the source file (转盘.png or SP2.jpg), the stored name is the goods code with
            // ".jpg", and GoodsPictures resolves it to a readable image.
            QCOMPARE(stored, code + QStringLiteral(".jpg"));
            QVERIFY2(!QImage(GoodsPictures().fullPath(stored)).isNull(), qPrintable(stored));
        }
    }

    // quillmoor-admin import: a dry run and a refused file write nothing and
    // name the bad rows (exit 1); --only-good writes the rest (exit 0).
    void toolImportsAndRefuses()
    {
        test::InstalledProgramFolder folder;
        {
            Connection c(QStringLiteral("tool_setup"));
            c.openFile(folder.firstBookFile());
            addUnit(c, QStringLiteral("UN001"), QStringLiteral("个"));
            test::addProvider(c, QStringLiteral("GY01"), QStringLiteral("佛山玻璃厂"), QVariant());
        }
        const QString file = folder.path() + QStringLiteral("goods.csv");
        writeBytes(file, gbk(csvText(thousandGoods())));
        const QStringList args{QStringLiteral("import"), folder.path(), QStringLiteral("1"), QStringLiteral("goods"), file};
        auto goodsCount = [&] {
            Connection c(QStringLiteral("tool_count"));
            c.openFile(folder.firstBookFile());
            return count(c, QStringLiteral("goods"));
        };
        // A dry run and a plain run over a file with bad rows both exit 1, print the summary and
        // each bad row, and write nothing.
        for (const QStringList &extra : {QStringList{QStringLiteral("--dry-run")}, QStringList{}}) {
            const test::ToolRun run = runTool(args + extra);
            QCOMPARE(run.exitCode, 1);
            QVERIFY2(run.out.contains(QStringLiteral("共1000行：可导入997行，有问题3行")), qPrintable(run.out));
            QVERIFY2(run.out.contains(QStringLiteral("第11行 [计量单位] 箱：账本中没有这个计量单位")), qPrintable(run.out));
            QVERIFY2(run.out.contains(QStringLiteral("第500行 [默认售价] 一百：不是数字")), qPrintable(run.out));
            QVERIFY2(run.out.contains(QStringLiteral("第1000行 [商品编号] SP00001")), qPrintable(run.out));
            QCOMPARE(goodsCount(), 0);
        }
        // --only-good writes the 997 good rows and exits 0.
        const test::ToolRun good = runTool(args + QStringList{QStringLiteral("--only-good")});
        QCOMPARE(good.exitCode, 0);
        QVERIFY2(good.out.contains(QStringLiteral("已导入997行商品")), qPrintable(good.out + good.err));
        QCOMPARE(goodsCount(), 997);

        // A picture named in the file is found beside the file.
        const QString incoming = folder.path() + QStringLiteral("incoming/");
        QDir().mkpath(incoming);
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(incoming + QStringLiteral("盘.png")));
        // This CSV is UTF-8, and its picture is named relative to the CSV's own folder rather than
        // the program folder.
        writeBytes(incoming + QStringLiteral("one.csv"),
                   csvText({{QStringLiteral("商品编号"), QStringLiteral("商品名称"), QStringLiteral("单位"), QStringLiteral("供应商"), QStringLiteral("图片")},
                            {QStringLiteral("PIC1"), QStringLiteral("盘"), QStringLiteral("个"), QStringLiteral("GY01"), QStringLiteral("盘.png")}}).toUtf8());
        const test::ToolRun withPicture = runTool({QStringLiteral("import"), folder.path(), QStringLiteral("1"), QStringLiteral("goods"),
                                                  incoming + QStringLiteral("one.csv")});
        QVERIFY2(withPicture.exitCode == 0, qPrintable(withPicture.out + withPicture.err));
        {
            Connection c(QStringLiteral("tool_picture"));
            c.openFile(folder.firstBookFile());
            QCOMPARE(test::cell(c, QStringLiteral("SELECT PicturePath FROM goods WHERE code = 'PIC1'")).toString(), QStringLiteral("PIC1.jpg"));
        }

        // An unknown list kind exits 2, while a missing input file exits 1.
        const test::ToolRun unknown = runTool({QStringLiteral("import"), folder.path(), QStringLiteral("1"), QStringLiteral("invoices"), file});
        QCOMPARE(unknown.exitCode, 2);
        const test::ToolRun missing = runTool({QStringLiteral("import"), folder.path(), QStringLiteral("1"), QStringLiteral("units"),
                                         folder.path() + QStringLiteral("none.csv")});
        QCOMPARE(missing.exitCode, 1);
    }

    // A book's lists exported by the tool and imported into an empty book
    // give the same rows; every list kind exports, to xlsx and to GBK CSV.
    void roundTripThroughTheTool()
    {
        test::InstalledProgramFolder from;
        {
            Connection c(QStringLiteral("round_from"));
            c.openFile(from.firstBookFile());
            addUnit(c, QStringLiteral("UN001"), QStringLiteral("个"));
            addUnit(c, QStringLiteral("UN002"), QStringLiteral("箱"));
            test::addProvider(c, QStringLiteral("GY01"), QStringLiteral("佛山玻璃厂"), QVariant());
            test::addClient(c, QStringLiteral("KH01"), QStringLiteral("王经理"), 1, QStringLiteral("海景酒店, \"东楼\""));
            test::addClient(c, QStringLiteral("KH02"), QStringLiteral("=1+1"), 1, test::awkwardText(50));
            Query(c, QStringLiteral("INSERT INTO goods (code, Goods_name, Goods_size, Goods_unit, Provide_corp, Default_price, purchase_price, Goods_class)"
                                    " VALUES ('SP01', '玻璃转盘', '80cm', 'UN002', 'GY01', 150.5, 90, 1)")).execute();
            Query(c, QStringLiteral("INSERT INTO base_Orvane_Customer_price_Table (Corp_code, A101, B203, All_Remark) VALUES ('KH01', 12.5, 3, '含税')")).execute();
        }
        test::InstalledProgramFolder to;
        // Units and suppliers go in before goods, which refer to them by code, and clients before
        // the price tables that refer to them.
        const QString order[] = {QStringLiteral("units"), QStringLiteral("suppliers"), QStringLiteral("clients"), QStringLiteral("goods"),
                                 QStringLiteral("price-tables")};
        for (const QString &kind : order) {
            const QString file = from.path() + kind + QStringLiteral(".xlsx");
            const test::ToolRun exported = runTool({QStringLiteral("export"), from.path(), QStringLiteral("1"), kind, file});
            QVERIFY2(exported.exitCode == 0, qPrintable(kind + exported.err));
            const test::ToolRun imported = runTool({QStringLiteral("import"), to.path(), QStringLiteral("1"), kind, file});
            QVERIFY2(imported.exitCode == 0, qPrintable(kind + imported.out + imported.err));
        }
        const QString compared[] = {
            QStringLiteral("SELECT unit_code, Unit_name, remark FROM unit ORDER BY unit_code"),
            QStringLiteral("SELECT Corp_code, provider_name, provider_Corp_Name FROM Provider ORDER BY Corp_code"),
            QStringLiteral("SELECT Corp_code, Linkman_name, Corp_name, remark FROM Client ORDER BY Corp_code"),
            QStringLiteral("SELECT code, Goods_name, Goods_size, Goods_unit, Provide_corp, Default_price, purchase_price FROM goods ORDER BY code"),
            QStringLiteral("SELECT * FROM base_Orvane_Customer_price_Table ORDER BY Corp_code"),
        };
        Connection a(QStringLiteral("round_a"));
        a.openFile(from.firstBookFile());
        Connection b(QStringLiteral("round_b"));
        b.openFile(to.firstBookFile());
        for (const QString &sql : compared) {
            Query qa(a, sql);
            Query qb(b, sql);
            const RowSet &ra = qa.open();
            const RowSet &rb = qb.open();
            // An empty export would make the comparison pass vacuously, so each query must return
            // rows in the source book.
            QVERIFY2(ra.recordCount() > 0, qPrintable(sql));
            QCOMPARE(rb.recordCount(), ra.recordCount());
            for (int r = 0; r < ra.recordCount(); ++r) {
                // Fields are compared as text, row by row, in the ORDER BY order, and the message
                // gives the query and both values.
                for (int f = 0; f < ra.fieldCount(); ++f)
                    QVERIFY2(ra.value(r, f).toString() == rb.value(r, f).toString(),
                             qPrintable(sql + QStringLiteral(": ") + ra.value(r, f).toString() + QStringLiteral(" / ") + rb.value(r, f).toString()));
            }
        }
        // These kinds are only exported, to GBK CSV through --gbk, and each must give a non-empty
        // file.
        for (const QString &kind : {QStringLiteral("quotations"), QStringLiteral("order-forms"), QStringLiteral("expenses")}) {
            const test::ToolRun run = runTool({QStringLiteral("export"), from.path(), QStringLiteral("1"), kind,
                                              from.path() + kind + QStringLiteral(".csv"), QStringLiteral("--gbk")});
            QVERIFY2(run.exitCode == 0, qPrintable(kind + run.err));
            QVERIFY(QFileInfo(from.path() + kind + QStringLiteral(".csv")).size() > 0);
        }
        // Exporting an unknown kind exits 2, as importing one does.
        QCOMPARE(runTool({QStringLiteral("export"), from.path(), QStringLiteral("1"), QStringLiteral("invoices"), from.path() + QStringLiteral("x.xlsx")}).exitCode, 2);
    }
};

QTEST_MAIN(TestImports)
#include "tst_imports.moc"
