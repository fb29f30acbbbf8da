// Every printout of the program made without a window (quillmoor-admin
// print): on both engines from a small book, read back from the PDF; the
// tool's PDF equal to the one the program's own code writes; bad requests.
#include "admin/firmlogo.h"
#include "db/datamodule.h"
#include "db/query.h"
#include "db/schemacatalogue.h"
#include "documents/orderformgenerators.h"
#include "documents/quotationreceipts.h"
#include "reports/engine/exporters.h"
#include "reports/engine/preparedreport.h"
#include "reports/engine/textbreaker.h"
#include "reports/treport_clientstatement.h"
#include "start/printouts.h"
#include "support/admintool.h"
#include "support/installedbook.h"
#include "support/outsidetools.h"
#include "documents/documentfixture.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace qm;

namespace {

QString adminTool() { return QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/quillmoor-admin"); }

// Binds each map entry to its placeholder by name, then runs the statement. With the default empty
// map, the statement must hold no placeholders. Every insert and update in this file goes through
// here.
void exec(Connection &c, const QString &sql, const QVariantMap &values = {})
{
    Query q(c, sql);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bind(it.key(), it.value());
    q.execute();
}

/// One of each document, with names that appear on the printouts.
void fillSmallBook(Connection &c)
{
    // No WHERE clause, so every row of Sys_Corp gets the firm's name and phone that the printouts
    // show.
    exec(c, QStringLiteral("UPDATE Sys_Corp SET Corp_name = '海风酒店用品公司', Corp_telephone = '020-88886666'"));
    // The code 'KH 01' holds a space. The price-table and statement cases pass it as one key, and
    // the tool run below passes it as one argument, so keys with spaces are carried through whole.
    exec(c, QStringLiteral("INSERT INTO Client (Corp_code, Corp_name, Linkman_name, Corp_address, LinkMan_mobile)"
                           " VALUES ('KH 01', '海景酒店', '王经理', '广州市天河路1号', '13800000001')"));
    // The second client has no mobile. The client-labels cases and the refused requests use it as
    // the client that exists, next to KH03, which does not.
    exec(c, QStringLiteral("INSERT INTO Client (Corp_code, Corp_name, Linkman_name, Corp_address)"
                           " VALUES ('KH02', '山水宾馆', '李主管', '深圳市南山路2号')"));
    // The supplier sheet prints this row, and the purchase-order case expects its name.
    exec(c, QStringLiteral("INSERT INTO Provider (Corp_code, provider_name, provider_Linkman1, provider_Corp_Address)"
                           " VALUES ('GY01', '佛山玻璃厂', '陈厂长', '佛山市禅城区3号')"));
    // SP01 is the goods that the quotation line and the receipt detail name. Its last argument is
    // the supplier inserted above, whose name the purchase-order case looks for.
    test::addPricedGoods(c, QStringLiteral("SP01"), QStringLiteral("玻璃转盘"), QStringLiteral("80cm"), QString(), 1, 150, 90,
                         QStringLiteral("GY01"));
    // The receipt test below reads the 20 as the quotation's freight. Its total is 2 × 150 goods +
    // 20 freight = 320.
    test::addHead(c, QStringLiteral("BJ001"), 20, 0, QStringLiteral("2026-03-05 00:00:00"));
    // Two of SP01 at 150 make the 300 that the receipt detail below repeats.
    test::addLine(c, QStringLiteral("BJ001"), QStringLiteral("SP01"), 2, 150, 90);
    // Dated 03-06, the receipt of 120 falls inside March. The income case expects 120, and the
    // aging case as of 03-31 leaves 320 − 120 = 200.00 owing.
    exec(c, QStringLiteral("INSERT INTO Receipt_Head (QuotationNo, BillNo, TotalPrice, BillType, keyin_Date, state)"
                           " VALUES ('BJ001', 'SJ001', 120, 1, :d, 1)"),
         {{QStringLiteral("d"), QDateTime(QDate(2026, 3, 6), QTime(10, 0))}});
    // HeadNo holds the quotation's number, not the receipt's. figuresOnPaperAddUp deletes these
    // rows by HeadNo = 'BJ001' before generating them again.
    exec(c, QStringLiteral("INSERT INTO Receipt_Detail (HeadNo, GoodsClassName, GoodsClassSize, QTY, Price, Total_Price)"
                           " VALUES ('BJ001', '玻璃转盘', '80cm', 2, 150, 300)"));
    // 4321 is printed with a thousands separator as "4,321" in the expense and profit cases. The
    // expense case filters by the subject named in its Case, not by this code.
    exec(c, QStringLiteral("INSERT INTO payout (paytime, subject, totalprice, remark) VALUES (:d, '1', 4321, '三月工资')"),
         {{QStringLiteral("d"), QDateTime(QDate(2026, 3, 31), QTime(0, 0))}});
    // The client's own price table is keyed by the same 'KH 01' as the client. The default table
    // is keyed by 'default', and its 99.5 is expected as "99.50".
    exec(c, QStringLiteral("INSERT INTO base_Orvane_Customer_price_Table (Corp_code, A101, A_Remark) VALUES ('KH 01', 123.45, '客户价')"));
    exec(c, QStringLiteral("INSERT INTO base_Orvane_Price_Table (Corp_code, A101, A_Remark) VALUES ('default', 99.5, '默认价')"));

    // The order-form detail gives its series and unit as the numbers 1. These rows name them, and
    // the ware-out case expects the series name.
    exec(c, QStringLiteral("INSERT INTO Sys_Status_Describe (ParamentName, StatusValue, StatusName) VALUES ('货品系列', '1', '窗')"));
    exec(c, QStringLiteral("INSERT INTO Sys_Status_Describe (ParamentName, StatusValue, StatusName) VALUES ('计量单位', '1', '樘')"));
    // Not deleted and not archived, so the order-form kinds can find DD01. The detail below makes
    // it 3 × 10 = 30, which is the balance due that figuresOnPaperAddUp expects while the form is
    // unpaid.
    exec(c, QStringLiteral("INSERT INTO Orvane_Order_Form_head (Order_Form_Code, corp_code, Gain_Customer_Name, Send_Date, IsDelete, isPigeonhole)"
                           " VALUES ('DD01', 'KH 01', '海景酒店', :d, 0, 0)"),
         {{QStringLiteral("d"), QDateTime(QDate(2026, 3, 7), QTime(0, 0))}});
    exec(c, QStringLiteral("INSERT INTO Orvane_Order_Form_Detail (Head_Code, Goods_Code, Goods_Type, Goods_name, QTY, Goods_Unit, Price, Total_Price)"
                           " VALUES ('DD01', 'MC-7', 1, 1, 3, 1, 10, 30)"));
    // Generates the work, ware-out and shipment forms from DD01, so that those three kinds have
    // something to print. DD02 in the refused requests has none, and the work-form request is
    // refused.
    OrderFormGenerator generator(c, QStringLiteral("张三"));
    for (auto kind : {OrderFormGenerator::Kind::WorkForm, OrderFormGenerator::Kind::WareOutForm, OrderFormGenerator::Kind::ShipmentForm})
        generator.generate(kind, QStringLiteral("DD01"));
}

/// The text a column of `length` characters holds at most: its name, then
/// wide characters to the end.
QString longestText(const QString &column, int length)
{
    // Appends a full-width colon, cuts to `length`, then pads with the wide character. Example:
    // "rummery" with length 100 gives "rummery：" (8 characters) followed by 92 wide characters. If
    // the name and colon are longer than `length`, the name itself is cut.
    return (column + QStringLiteral("：")).left(length).leftJustified(length, QChar(0x5BBD)); // 宽
}

/// Fills every text the documents print to the length its column holds.
/// Codes and keys keep their values, so the documents still find one another.
void fillLongestTexts(Connection &c)
{
    // Tables whose sized text columns are filled. Each must be in the catalogue, or the helper
    // fails on it.
    static const QStringList tables = {
        QStringLiteral("sys_corp"), QStringLiteral("client"), QStringLiteral("provider"), QStringLiteral("goods"),
        QStringLiteral("quotation_head"), QStringLiteral("quotation_detail"), QStringLiteral("receipt_head"),
        QStringLiteral("receipt_detail"), QStringLiteral("orvane_order_form_head"), QStringLiteral("orvane_order_form_detail"),
        QStringLiteral("orvane_work_form_head"), QStringLiteral("orvane_shipment_form_head"), QStringLiteral("payout"),
        QStringLiteral("base_orvane_customer_price_table"), QStringLiteral("base_orvane_price_table")};
    // Columns left untouched even when sized: codes, bill numbers and values other rows match on.
    // Overwriting them would break the links between the documents.
    static const QStringList keys = {
        QStringLiteral("corp_code"), QStringLiteral("code"), QStringLiteral("billno"), QStringLiteral("clientno"),
        QStringLiteral("headno"), QStringLiteral("goodsno"), QStringLiteral("quotationno"), QStringLiteral("order_form_code"),
        QStringLiteral("head_code"), QStringLiteral("goods_code"), QStringLiteral("work_form_code"),
        QStringLiteral("shipment_form_code"), QStringLiteral("picturepath"), QStringLiteral("provide_corp"),
        QStringLiteral("goods_unit"), QStringLiteral("subject")};
    // Text columns carry their length as "CHECK (length(name) <= N)" on both engines.
    static const QRegularExpression sized(QStringLiteral("length\\(+\"?(\\w+)\"?\\)*(?:::\\w+\\)*)?\\s*<=\\s*\\(?(\\d+)"));
    // The catalogue gives each table's constraint texts, which are where the column lengths are
    // read from.
    const SchemaCatalogue catalogue = SchemaCatalogue::read(c);
    int filled = 0;
    for (const QString &table : tables) {
        QVERIFY2(catalogue.tables.contains(table), qPrintable(table));
        // Keyed by the lower-cased column name, so a column checked twice keeps the length of the
        // last match.
        QMap<QString, int> lengths;
        for (const QString &constraint : catalogue.tables.value(table).constraints) {
            // globalMatch because one constraint text can hold several length checks. captured(1)
            // is the column and captured(2) is its limit.
            for (auto m = sized.globalMatch(constraint); m.hasNext();) {
                const QRegularExpressionMatch one = m.next();
                lengths.insert(one.captured(1).toLower(), one.captured(2).toInt());
            }
        }
        for (auto it = lengths.cbegin(); it != lengths.cend(); ++it) {
            if (keys.contains(it.key()))
                continue;
            // Table and column names come from the fixed list and the catalogue, so they are
            // spliced in; only the value is bound. With no WHERE clause, every row of the table
            // gets the longest text.
            exec(c, QStringLiteral("UPDATE %1 SET %2 = :v").arg(table, it.key()), {{QStringLiteral("v"), longestText(it.key(), it.value())}});
            ++filled;
        }
    }
    // More than 60 filled columns shows that the pattern matched this engine's constraint texts.
    // Had it matched nothing, every later check would pass on short texts.
    QVERIFY2(filled > 60, qPrintable(QString::number(filled))); // the lengths were found
}

/// Texts of a prepared report drawn outside their boxes: more lines than
/// the box is high, or a line wider than the box.
QStringList textsOutsideTheirBoxes(const reports::PreparedReport &report)
{
    // Collects one message per text that leaves its box, naming the 1-based page and the first 40
    // characters of the text.
    QStringList outside;
    const QVector<reports::PreparedPage> pages = report.pages();
    for (int page = 0; page < pages.size(); ++page) {
        for (const reports::Primitive &p : pages.at(page).items) {
            // Pictures, lines and empty texts have nothing to measure.
            if (p.kind != reports::Primitive::Kind::Text || p.lines.isEmpty())
                continue;
            const QFont font = reports::primitiveFont(p, p.fontSize);
            // The text's usable width is the box less the inset on each side.
            const double width = p.rect.width() - 2 * reports::kTextInsetMm;
            // Fits when all lines stacked are no higher than the box, within 0.01 mm. Example: 3
            // lines of 5 mm in a box 14.99 mm high gives 15 ≤ 15.00, so rounding alone does not
            // count as a fault.
            bool fits = p.lines.size() * p.lineHeightMm <= p.rect.height() + 0.01;
            for (const QString &line : p.lines)
                fits = fits && reports::TextBreaker::widthMm(line, font) <= width + 0.01;
            if (!fits)
                outside << QStringLiteral("page %1: «%2» leaves its box").arg(page + 1).arg(p.lines.join(QString()).left(40));
        }
    }
    return outside;
}

/// Whether one text of the report holds `text` whole, over however many lines.
bool wholeIn(const reports::PreparedReport &report, const QString &text)
{
    // Lines are joined without a separator, so a text broken over several lines still matches. It
    // must lie within one primitive, though: a text split across two boxes does not count as
    // whole.
    for (const reports::PreparedPage &page : report.pages()) {
        for (const reports::Primitive &p : page.items) {
            if (p.kind == reports::Primitive::Kind::Text && p.lines.join(QString()).contains(text))
                return true;
        }
    }
    return false;
}

/// Whether the report shows a picture.
bool hasPicture(const reports::PreparedReport &report)
{
    // A picture primitive counts only when it holds an image. An empty picture is treated as no
    // logo and no chart.
    for (const reports::PreparedPage &page : report.pages()) {
        for (const reports::Primitive &p : page.items) {
            if (p.kind == reports::Primitive::Kind::Picture && !p.image.isNull())
                return true;
        }
    }
    return false;
}

// One printout to make: its kind as the command line names it, the keys that follow it, the texts
// its PDF must hold, and the expense subject.
struct Case
{
    const char *kind;
    QStringList keys;
    QStringList expected; ///< texts the PDF holds: the document, the client, a line, a total
    // Empty for every case but expense. toolWritesWhatTheProgramWrites adds --subject only when
    // this is set.
    QString subject = QString();
};

const QVector<Case> &cases()
{
    // Every kind in Printouts::kinds() must appear here, because everyKindPrintsItsDocument fails
    // on any kind left out. "-" stands where income, expense and profit take a date. The aging
    // case expects the 320 − 120 = 200.00 still owed on BJ001, whose quotation has no client
    // linked at this point.
    static const QVector<Case> list = {
        {"quotation", {QStringLiteral("BJ001")}, {QStringLiteral("BJ001"), QStringLiteral("客户BJ001"), QStringLiteral("玻璃转盘")}},
        {"quotation-unordered", {QStringLiteral("BJ001")}, {QStringLiteral("BJ001"), QStringLiteral("客户BJ001"), QStringLiteral("玻璃转盘")}},
        {"purchase-order", {QStringLiteral("BJ001")}, {QStringLiteral("BJ001"), QStringLiteral("佛山玻璃厂"), QStringLiteral("玻璃转盘")}},
        {"receipt", {QStringLiteral("SJ001")}, {QStringLiteral("SJ001"), QStringLiteral("客户BJ001"), QStringLiteral("玻璃转盘")}},
        {"order-form", {QStringLiteral("DD01")}, {QStringLiteral("DD01"), QStringLiteral("海景酒店"), QStringLiteral("MC-7")}},
        {"work-form", {QStringLiteral("DD01")}, {QStringLiteral("DD01"), QStringLiteral("海景酒店"), QStringLiteral("MC-7")}},
        {"ware-out", {QStringLiteral("DD01")}, {QStringLiteral("DD01"), QStringLiteral("海景酒店"), QStringLiteral("窗")}},
        {"shipment", {QStringLiteral("DD01")}, {QStringLiteral("DD01"), QStringLiteral("海景酒店"), QStringLiteral("MC-7")}},
        {"price-table", {QStringLiteral("KH 01")}, {QStringLiteral("KH 01"), QStringLiteral("海景酒店"), QStringLiteral("123.45")}},
        {"price-table", {QStringLiteral("default")}, {QStringLiteral("默认价"), QStringLiteral("99.50")}},
        {"statement", {QStringLiteral("KH 01"), QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31")},
         {QStringLiteral("海景酒店"), QStringLiteral("期初余额"), QStringLiteral("广州市天河路1号")}},
        {"aging", {QStringLiteral("2026-03-31")}, {QStringLiteral("截止日期：2026-03-31"), QStringLiteral("客户BJ001（未关联）"), QStringLiteral("200.00")}},
        {"client-labels", {QStringLiteral("all")}, {QStringLiteral("海景酒店"), QStringLiteral("山水宾馆"), QStringLiteral("广州市天河路1号")}},
        {"client-labels", {QStringLiteral("KH02")}, {QStringLiteral("山水宾馆"), QStringLiteral("深圳市南山路2号")}},
        {"supplier-sheet", {QStringLiteral("GY01")}, {QStringLiteral("GY01"), QStringLiteral("佛山玻璃厂"), QStringLiteral("佛山市禅城区3号")}},
        {"income", {QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31")}, {QStringLiteral("BJ001"), QStringLiteral("120")}},
        {"expense", {QStringLiteral("-"), QStringLiteral("-")}, {QStringLiteral("三月工资"), QStringLiteral("4,321")}, QStringLiteral("工资")},
        {"profit", {QStringLiteral("2026-01-01"), QStringLiteral("-")}, {QStringLiteral("4,321"), QStringLiteral("120")}},
    };
    return list;
}

// Kind and keys joined by spaces. It is used in failure messages and, with dashes for spaces, in
// the names of kept PDFs.
QString label(const Case &c) { return QStringLiteral("%1 %2").arg(QLatin1String(c.kind), c.keys.join(QLatin1Char(' '))); }

// The case's subject is passed on, and the request's last field is left empty.
PrintoutRequest request(const Case &c) { return PrintoutRequest{QLatin1String(c.kind), c.keys, c.subject, QString()}; }

/// The PDF text of a printout made in this process, through the program's code.
QString inProcessText(const Case &c, const QString &dir)
{
    // The same file name is used for each case, so each call overwrites the previous PDF in `dir`.
    const QString pdf = dir + QStringLiteral("/in-process.pdf");
    reports::exportPdf(Printouts::prepare(request(c)), pdf);
    // initTestCase requires pdftotext, which this reading back of the PDF depends on.
    return test::pdfText(pdf);
}

using ToolRun = test::ToolRun;

// Every tool run here goes through the print subcommand. Only helpListsEveryKind starts the tool
// itself.
ToolRun runTool(const QStringList &args) { return test::runAdminTool(QStringList{QStringLiteral("print")} + args); }

} // namespace

class TestPrintouts : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

private slots:
    void initTestCase()
    {
        // Runs before any test, because every test that reads a PDF back needs pdftotext from
        // poppler-utils.
        QM_REQUIRE_OUTSIDE_TOOLS({{QStringLiteral("pdftotext"), QStringLiteral("poppler-utils")}});
    }

    // Each test with an engine data function runs once per engine row.
    void everyKindPrintsItsDocument_data() { test::addEngineRows(); }
    void everyKindPrintsItsDocument()
    {
        test::TempProgramFolder folder;
        folder.installShippedTemplates();
        // The module lives for the whole test. Printouts::prepare is given no connection, and it
        // prints from the book opened through this module.
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        fillSmallBook(module.ADOConnection_Main);
        QSet<QString> covered;
        for (const Case &c : cases()) {
            covered << QLatin1String(c.kind);
            // The text is gathered case by case, and each expected text must appear in it. The
            // failure message carries the whole text so a missing word can be seen in context.
            const QString text = inProcessText(c, folder.path());
            for (const QString &expected : c.expected)
                QVERIFY2(text.contains(expected), qPrintable(label(c) + QStringLiteral(" lacks ") + expected + QStringLiteral(":\n") + text));
        }
        // Every kind the command line offers is printed above.
        for (const PrintoutKind &k : Printouts::kinds())
            QVERIFY2(covered.contains(k.name), qPrintable(k.name));
    }

    // Names, phones, addresses and remarks as long as their columns hold,
    // first without the firm's logo and English heading, then with them:
    // every printout keeps each text inside its box (no line over another),
    // the client's names on the quotation and the receipt print whole, and
    // each document carries the firm's words it should (footer on every
    // document, payment terms and bank on the quotation, bank on the receipt)
    // and, once there is one, the logo.
    void longestTextsStandApart_data() { test::addEngineRows(); }
    void longestTextsStandApart()
    {
        test::TempProgramFolder folder;
        folder.installShippedTemplates();
        TDataModule1 module;
        Connection &book = module.ADOConnection_Main;
        QM_OPEN_INSTALLED(book, mDir.path());
        fillSmallBook(book);
        // Runs after fillSmallBook so that the UPDATEs find rows. On an empty table they would
        // change nothing.
        fillLongestTexts(book);
        // These are built the way fillLongestTexts builds them, with the lengths this test takes
        // for those columns. If a column's CHECK length differs, wholeIn will not find the text.
        const QString hotel = longestText(QStringLiteral("rummery"), 100);
        const QString client = longestText(QStringLiteral("add_clientname"), 50);
        const QString footer = longestText(QStringLiteral("footer_note"), 255);
        const QString terms = longestText(QStringLiteral("payment_terms"), 255);
        const QString bank = longestText(QStringLiteral("bank_code"), 100);
        // The kinds that carry the footer and the logo. The reports (aging, labels, supplier
        // sheet, income, expense, profit) must show neither.
        const QStringList documents = {QStringLiteral("quotation"), QStringLiteral("quotation-unordered"), QStringLiteral("purchase-order"),
                                       QStringLiteral("receipt"), QStringLiteral("order-form"), QStringLiteral("work-form"),
                                       QStringLiteral("ware-out"), QStringLiteral("shipment"), QStringLiteral("price-table"),
                                       QStringLiteral("statement")};
        QStringList faults;
        // The first pass runs without the look. The update below stays in the book, so the pass
        // with the logo and English heading has to come second.
        for (const bool look : {false, true}) {
            if (look) {
                // A 400×120 half-transparent image, stored the way the program stores a firm's
                // logo.
                QImage logo(400, 120, QImage::Format_ARGB32);
                logo.fill(QColor(30, 90, 160, 128));
                exec(book, QStringLiteral("UPDATE Sys_Corp SET Logo = :logo, Print_English = 1"), {{QStringLiteral("logo"), FirmLogo::fromImage(logo)}});
            }
            const QString variant = look ? QStringLiteral(" (logo, English)") : QString();
            for (const Case &c : cases()) {
                const QString kind = QLatin1String(c.kind);
                const QString name = label(c) + variant;
                // QM_KEEP_PRINTOUTS=DIR keeps the PDFs, to be looked at.
                const QString keep = qEnvironmentVariable("QM_KEEP_PRINTOUTS");
                // Without QM_KEEP_PRINTOUTS every case writes the same long.pdf. With it set, each
                // gets its own name, for example DIR/quotation-BJ001-look-<data tag>.pdf.
                const QString pdf = keep.isEmpty() ? folder.path() + QStringLiteral("/long.pdf")
                                                   : QStringLiteral("%1/%2%3-%4.pdf").arg(keep, label(c).replace(QLatin1Char(' '), QLatin1Char('-')),
                                                                                        look ? QStringLiteral("-look") : QString(), QLatin1String(QTest::currentDataTag()));
                // The prepared report is checked for boxes first, then exported and checked again
                // for lines lying over one another in the PDF.
                const reports::PreparedReport report = Printouts::prepare(request(c));
                for (const QString &outside : textsOutsideTheirBoxes(report))
                    faults << name + QStringLiteral(": ") + outside;
                reports::exportPdf(report, pdf);
                for (const QString &overlap : test::pdfOverlappingLines(pdf))
                    faults << name + QStringLiteral(": ") + overlap;
                QStringList present;
                // The hotel, the typed client name and the bank are checked on "quotation" and
                // "receipt" only. quotation-unordered is left out of this check, though it gets
                // the terms.
                if (kind == QLatin1String("quotation") || kind == QLatin1String("receipt"))
                    present << hotel << client << bank;
                if (kind.startsWith(QLatin1String("quotation")))
                    present << terms;
                if (documents.contains(kind))
                    present << footer;
                for (const QString &whole : present) {
                    if (!wholeIn(report, whole))
                        faults << name + QStringLiteral(" lacks ") + whole.left(20);
                }
                // For the documents, a picture must appear exactly when the logo has been set.
                if (documents.contains(kind) && look != hasPicture(report))
                    faults << name + (look ? QStringLiteral(" lacks the logo") : QStringLiteral(" shows a logo"));
                // Only the first 20 characters of the heading are sought, so it counts as shown
                // even when the rest does not fit. It must appear only on the quotation kinds and
                // the purchase order, and only with the look.
                const bool english = look && (kind.startsWith(QLatin1String("quotation")) || kind == QLatin1String("purchase-order"));
                if (english != wholeIn(report, longestText(QStringLiteral("english_name"), 100).left(20)))
                    faults << name + (english ? QStringLiteral(" lacks") : QStringLiteral(" shows")) + QStringLiteral(" the English heading");
            }
        }
        // Every fault is printed before the single failure, so one run lists all of them rather
        // than stopping at the first.
        for (const QString &fault : faults)
            qWarning().noquote() << fault;
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, the first: %2").arg(faults.size()).arg(faults.value(0))));
    }

    // The receipt shows what leads from its lines to the amount due (the
    // freight is one of its lines, the discount is taken off); the order form's receipt shows the balance
    // due while the form is not paid, and that it is paid, with the date, once it is.
    void figuresOnPaperAddUp_data() { test::addEngineRows(); }
    void figuresOnPaperAddUp()
    {
        test::TempProgramFolder folder;
        folder.installShippedTemplates();
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        fillSmallBook(c);
        // With a discount of 15.5, the receipt's figures can show the discount being taken off.
        exec(c, QStringLiteral("UPDATE Quotation_Head SET preferential = 15.5 WHERE BillNo = 'BJ001'"));
        // Each call overwrites figures.pdf and returns its text.
        const auto printed = [&](const char *kind, const QString &key) {
            const QString pdf = folder.path() + QStringLiteral("/figures.pdf");
            reports::exportPdf(Printouts::prepare(PrintoutRequest{QLatin1String(kind), {key}, QString(), QString()}), pdf);
            return test::pdfText(pdf);
        };
        // The receipt's goods as the receipt window generates them: the goods
        // and the freight on a line of its own.
        exec(c, QStringLiteral("DELETE FROM Receipt_Detail WHERE HeadNo = 'BJ001'"));
        // The details are generated the way the receipt window makes them: the goods line and the
        // freight on a line of its own.
        QuotationReceipts(c, QStringLiteral("BJ001")).generateGoods();
        const QString receipt = printed("receipt", QStringLiteral("SJ001"));
        QVERIFY2(receipt.contains(QStringLiteral("运费")) && receipt.contains(QStringLiteral("20.00")), qPrintable(receipt));
        // The worked figures are 2 × 150 + 20 freight = 320.00, less the 15.50 discount = 304.50
        // due, less the 120 received = 184.50 unpaid.
        for (const QString &figure : {QStringLiteral("合计：320.00"), QStringLiteral("减 优惠：15.50"),
                                      QStringLiteral("应收款：304.50"), QStringLiteral("未收款：184.50")})
            QVERIFY2(receipt.contains(figure), qPrintable(figure + QStringLiteral(":\n") + receipt));
        // The freight is counted once: in its line, not added again below.
        QVERIFY2(!receipt.contains(QStringLiteral("加 运费")) && !receipt.contains(QStringLiteral("340.00")), qPrintable(receipt));

        // The client's statement charges the quotation and credits its receipt, each in its own column.
        exec(c, QStringLiteral("UPDATE Quotation_Head SET ClientNo = 'KH 01' WHERE BillNo = 'BJ001'"));
        const RowSet statement = reports::TReport_ClientStatement::statementRows(QStringLiteral("KH 01"), QDate(2026, 3, 1), QDate(2026, 3, 31));
        QStringList lines;
        // Cells are joined by "|". A value the row lacks gives an empty cell, as in the opening
        // row's charge and payment.
        for (int r = 0; r < statement.recordCount(); ++r) {
            QStringList cells;
            for (const char *field : {"LineKind", "LineNumber", "Charge", "Payment", "Balance"})
                cells << statement.value(r, QLatin1String(field)).toString();
            lines << cells.join(QLatin1Char('|'));
        }
        // The opening balance is 0. The quotation charges 304.5 (after the discount) and the
        // receipt credits 120, leaving 184.5.
        QCOMPARE(lines, (QStringList{QStringLiteral("期初余额||||0"), QStringLiteral("订货单|BJ001|304.5||304.5"),
                                     QStringLiteral("收款|SJ001||120|184.5")}));

        // The charts print although the window that drew them is gone when the pages are filled.
        QVERIFY(hasPicture(Printouts::prepare(PrintoutRequest{QStringLiteral("aging"), {QStringLiteral("2026-03-31")}, QString(), QString()})));
        QVERIFY(hasPicture(Printouts::prepare(PrintoutRequest{QStringLiteral("income"), {QStringLiteral("-"), QStringLiteral("-")}, QString(), QString()})));

        // While unpaid, the form shows the 3 × 10 = 30.00 balance due and not the paid notice.
        const QString due = printed("order-form", QStringLiteral("DD01"));
        QVERIFY2(due.contains(QStringLiteral("应收余额：30.00")) && !due.contains(QStringLiteral("已经付清余额")), qPrintable(due));
        // Marking the form paid with a date switches the printout to the paid notice and its date.
        exec(c, QStringLiteral("UPDATE Orvane_Order_Form_head SET isPay = 1, PayOver_Date = :d WHERE Order_Form_Code = 'DD01'"),
             {{QStringLiteral("d"), QDateTime(QDate(2026, 3, 20), QTime(0, 0))}});
        const QString paid = printed("order-form", QStringLiteral("DD01"));
        QVERIFY2(paid.contains(QStringLiteral("已经付清余额")) && paid.contains(QStringLiteral("付清日期：2026-03-20")), qPrintable(paid));
        QVERIFY2(!paid.contains(QStringLiteral("应收余额")), qPrintable(paid));
    }

    // A line without a supplier or a print number stands first, on both engines alike.
    void missingSupplierAndPrintNumberComeFirst_data() { test::addEngineRows(); }
    void missingSupplierAndPrintNumberComeFirst()
    {
        test::TempProgramFolder folder;
        folder.installShippedTemplates();
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        fillSmallBook(c);
        // SP02 is given no supplier.
        test::addPricedGoods(c, QStringLiteral("SP02"), QStringLiteral("无主转盘"), QStringLiteral("60cm"), QString(), 1, 80, 50);
        // SP02's line is added with one more argument than SP01's. SP01's SortNo is then cleared,
        // so only SP01 lacks a print number.
        test::addLine(c, QStringLiteral("BJ001"), QStringLiteral("SP02"), 1, 80, 50, 1);
        exec(c, QStringLiteral("UPDATE Quotation_Detail SET SortNo = NULL WHERE GoodsNo = 'SP01'"));
        const struct { const char *kind; const char *first; const char *second; } orders[] = {
            {"purchase-order", "无主转盘", "玻璃转盘"}, // no supplier first
            {"quotation", "玻璃转盘", "无主转盘"},      // no print number first
        };
        for (const auto &o : orders) {
            // Texts are flattened in page order, then in primitive order, so index order is print
            // order.
            QStringList texts;
            const reports::PreparedReport report = Printouts::prepare(PrintoutRequest{QLatin1String(o.kind), {QStringLiteral("BJ001")}, QString(), QString()});
            for (const reports::PreparedPage &page : report.pages()) {
                for (const reports::Primitive &p : page.items)
                    texts << p.text();
            }
            // Each goods name must be the whole text of a primitive. The names are UTF-8 literals,
            // hence fromUtf8.
            const qsizetype first = texts.indexOf(QString::fromUtf8(o.first));
            const qsizetype second = texts.indexOf(QString::fromUtf8(o.second));
            QVERIFY2(first >= 0 && second >= 0 && first < second, o.kind);
        }
    }

    void keysTheBookDoesNotHoldAreNamed_data() { test::addEngineRows(); }
    void keysTheBookDoesNotHoldAreNamed()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        fillSmallBook(c);
        // Marked deleted, BJ002 must be reported as not existing, like an unknown bill.
        test::addHead(c, QStringLiteral("BJ002"));
        exec(c, QStringLiteral("UPDATE Quotation_Head SET IsDelete = 1 WHERE BillNo = 'BJ002'"));
        // DD02 exists, but no work form was generated for it.
        exec(c, QStringLiteral("INSERT INTO Orvane_Order_Form_head (Order_Form_Code, IsDelete, isPigeonhole) VALUES ('DD02', 0, 0)"));
        // The receipt and order-form kinds take their own numbers, so the quotation's number BJ001
        // is refused for both. With two label keys, the missing second one is named. 2026-02-30 is
        // not a date, and the profit range starts after it ends.
        const struct { PrintoutRequest request; QString message; } refused[] = {
            {{QStringLiteral("quotation"), {QStringLiteral("NOPE")}}, QStringLiteral("订货单[NOPE]不存在")},
            {{QStringLiteral("purchase-order"), {QStringLiteral("BJ002")}}, QStringLiteral("订货单[BJ002]不存在")},
            {{QStringLiteral("receipt"), {QStringLiteral("BJ001")}}, QStringLiteral("收款收据[BJ001]不存在")},
            {{QStringLiteral("order-form"), {QStringLiteral("BJ001")}}, QStringLiteral("收据[BJ001]不存在")},
            {{QStringLiteral("work-form"), {QStringLiteral("DD02")}}, QStringLiteral("收据[DD02]还没有生成工作单")},
            {{QStringLiteral("price-table"), {QStringLiteral("KH")}}, QStringLiteral("客户[KH]不存在")},
            {{QStringLiteral("client-labels"), {QStringLiteral("KH02"), QStringLiteral("KH03")}}, QStringLiteral("客户[KH03]不存在")},
            {{QStringLiteral("statement"), {QStringLiteral("KH03"), QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31")}}, QStringLiteral("客户[KH03]不存在")},
            {{QStringLiteral("statement"), {QStringLiteral("KH02"), QStringLiteral("2026-03-01"), QStringLiteral("-")}}, QStringLiteral("对账单要写开始日期和结束日期")},
            {{QStringLiteral("supplier-sheet"), {QStringLiteral("KH02")}}, QStringLiteral("供应商[KH02]不存在")},
            {{QStringLiteral("expense"), {QStringLiteral("-"), QStringLiteral("-")}, QStringLiteral("房租")}, QStringLiteral("没有支出类型：房租")},
            {{QStringLiteral("income"), {QStringLiteral("2026-02-30"), QStringLiteral("-")}}, QStringLiteral("开始日期应写成")},
            {{QStringLiteral("profit"), {QStringLiteral("2026-03-02"), QStringLiteral("2026-03-01")}}, QStringLiteral("晚于结束日期")},
            {{QStringLiteral("income"), {QStringLiteral("-")}}, QStringLiteral("income 后面应写：FROM TO")},
            {{QStringLiteral("invoice"), {QStringLiteral("1")}}, QStringLiteral("没有这种打印：invoice")},
        };
        // A request that prepares without throwing fails the test. A thrown Error must carry the
        // expected words.
        for (const auto &r : refused) {
            try {
                Printouts::prepare(r.request);
                QFAIL(qPrintable(r.request.kind + QStringLiteral(" was printed")));
            } catch (const Error &e) {
                QVERIFY2(e.message().contains(r.message), qPrintable(e.message()));
            }
        }
    }

    // The tool writes what the program's code writes, for every kind; the
    // formats follow the extension.
    void toolWritesWhatTheProgramWrites()
    {
        // Unlike the other tests, the tool needs an installed folder with a book file, because the
        // tool opens the book by its number.
        test::InstalledProgramFolder folder;
        folder.installShippedTemplates();
        {
            // The module and its connection live only for this block. The format runs below use
            // the tool alone.
            TDataModule1 module;
            module.ADOConnection_Main.openFile(folder.firstBookFile());
            fillSmallBook(module.ADOConnection_Main);
            for (const Case &c : cases()) {
                const QString out = folder.path() + QStringLiteral("tool.pdf");
                // The tool takes the folder, the book number "1", the kind, the keys and the
                // output file, in that order.
                QStringList args{folder.path(), QStringLiteral("1"), QLatin1String(c.kind)};
                args << c.keys << out;
                if (!c.subject.isEmpty())
                    args << QStringLiteral("--subject") << c.subject;
                const ToolRun run = runTool(args);
                // Exit 0 and the word for "written" on stdout mean the tool accepted the request.
                QVERIFY2(run.exitCode == 0, qPrintable(label(c) + QLatin1Char(' ') + run.err));
                QVERIFY2(run.out.contains(QStringLiteral("已写出")), qPrintable(run.out));
                const QString toolText = test::pdfText(out);
                QVERIFY2(toolText.contains(c.expected.first()), qPrintable(label(c) + QStringLiteral(":\n") + toolText));
                // The tool's PDF text must equal what the same request gives when prepared and
                // exported in this process.
                QCOMPARE(toolText, inProcessText(c, folder.path()));
            }
        }
        // The format follows the extension. Each file only has to be written and not be empty.
        for (const QString &name : {QStringLiteral("q.xlsx"), QStringLiteral("q.htm"), QStringLiteral("q.rmp"), QStringLiteral("q.jpg")}) {
            const ToolRun run = runTool({folder.path(), QStringLiteral("1"), QStringLiteral("quotation"), QStringLiteral("BJ001"),
                                         folder.path() + name});
            QVERIFY2(run.exitCode == 0, qPrintable(name + QLatin1Char(' ') + run.err));
            QVERIFY2(QFileInfo(folder.path() + name).size() > 0, qPrintable(name));
        }
        // 150 dpi must give a wider image than the default, which shows that --dpi reaches the
        // JPEG output.
        const ToolRun fine = runTool({folder.path(), QStringLiteral("1"), QStringLiteral("quotation"), QStringLiteral("BJ001"),
                                      folder.path() + QStringLiteral("fine.jpg"), QStringLiteral("--dpi"), QStringLiteral("150")});
        QCOMPARE(fine.exitCode, 0);
        const ToolRun coarse = runTool({folder.path(), QStringLiteral("1"), QStringLiteral("quotation"), QStringLiteral("BJ001"),
                                        folder.path() + QStringLiteral("coarse.jpg")});
        QCOMPARE(coarse.exitCode, 0);
        QVERIFY(QImage(folder.path() + QStringLiteral("fine.jpg")).width() > QImage(folder.path() + QStringLiteral("coarse.jpg")).width());
    }

    void toolRefusesBadCommandLines_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // Exit 1 is for requests the book, the folder or the system cannot meet. Exit 2 is for bad
        // command lines, which are followed by the usage.
        QTest::newRow("unknown key") << QStringList{QStringLiteral("1"), QStringLiteral("quotation"), QStringLiteral("NOPE"), QStringLiteral("x.pdf")} << 1 << QStringLiteral("订货单[NOPE]不存在");
        QTest::newRow("unknown book") << QStringList{QStringLiteral("9"), QStringLiteral("quotation"), QStringLiteral("BJ001"), QStringLiteral("x.pdf")} << 1 << QStringLiteral("没有账本");
        QTest::newRow("unknown format") << QStringList{QStringLiteral("1"), QStringLiteral("income"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("x.doc")} << 2 << QStringLiteral("不支持的输出格式");
        QTest::newRow("no printer") << QStringList{QStringLiteral("1"), QStringLiteral("income"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("--printer"), QStringLiteral("NoSuchPrinter")} << 1 << QStringLiteral("没有打印机：NoSuchPrinter");
        QTest::newRow("unknown kind") << QStringList{QStringLiteral("1"), QStringLiteral("invoice"), QStringLiteral("1"), QStringLiteral("x.pdf")} << 2 << QStringLiteral("没有这种打印：invoice");
        QTest::newRow("missing key") << QStringList{QStringLiteral("1"), QStringLiteral("quotation"), QStringLiteral("x.pdf")} << 2 << QStringLiteral("quotation 后面应写：BILLNO");
        QTest::newRow("bad date") << QStringList{QStringLiteral("1"), QStringLiteral("profit"), QStringLiteral("1.3.2026"), QStringLiteral("-"), QStringLiteral("x.pdf")} << 2 << QStringLiteral("开始日期应写成");
        // 120 is refused as a dpi value.
        QTest::newRow("bad dpi") << QStringList{QStringLiteral("1"), QStringLiteral("quotation"), QStringLiteral("BJ001"), QStringLiteral("x.jpg"), QStringLiteral("--dpi"), QStringLiteral("120")} << 2 << QStringLiteral("--dpi 只能是");
        // --copies is refused when writing to a file. It goes only with --printer.
        QTest::newRow("copies to a file") << QStringList{QStringLiteral("1"), QStringLiteral("quotation"), QStringLiteral("BJ001"), QStringLiteral("x.pdf"), QStringLiteral("--copies"), QStringLiteral("2")} << 2 << QStringLiteral("--copies 只用于 --printer");
        QTest::newRow("value missing") << QStringList{QStringLiteral("1"), QStringLiteral("quotation"), QStringLiteral("BJ001"), QStringLiteral("--printer")} << 2 << QStringLiteral("--printer 后面缺少值");
    }

    void toolRefusesBadCommandLines()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        test::InstalledProgramFolder folder;
        folder.installShippedTemplates();
        // A last argument starting with "x." becomes a file in the folder, so a run does not write
        // into the working directory.
        if (args.last().startsWith(QLatin1String("x.")))
            args.last() = folder.path() + args.last();
        // The folder always comes first, before the book number.
        const ToolRun run = runTool(QStringList{folder.path()} + args);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // Exit code 2 means the usage follows the message, so the usage's own command line must
        // appear.
        if (exitCode == 2)
            QVERIFY2(run.err.contains(QStringLiteral("quillmoor-admin print")), qPrintable(run.err)); // the usage follows
        // A refused run must not leave an x.pdf behind.
        QVERIFY(!QFileInfo::exists(folder.path() + QStringLiteral("x.pdf")));
    }

    void helpListsEveryKind()
    {
        QProcess tool;
        // Starts the tool itself with "help print", waiting up to 60 seconds.
        tool.start(adminTool(), {QStringLiteral("help"), QStringLiteral("print")});
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), 0);
        const QString help = QString::fromUtf8(tool.readAllStandardOutput());
        for (const PrintoutKind &k : Printouts::kinds()) {
            // Each kind gets a line indented by four spaces, giving its name and its keys, plus
            // its Chinese and English titles joined by " / ".
            QVERIFY2(help.contains(QStringLiteral("    %1 %2\n").arg(k.name, k.keys)), qPrintable(k.name));
            QVERIFY2(help.contains(k.chinese + QStringLiteral(" / ") + k.english), qPrintable(k.name));
        }
    }
};

QTEST_MAIN(TestPrintouts)
#include "tst_printouts.moc"
