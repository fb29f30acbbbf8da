// quillmoor-finance-demo WINDOW [OUT.pdf]
// Opens one expense, price-table or statistics window over a fresh account
// book with a year of sample documents, for looking at the windows:
//   payout | payout-edit | price | price-default | income | expense | profit
// or writes a printout to a PDF file:
//   price-sheet OUT.pdf | income-pdf OUT.pdf | expense-pdf OUT.pdf | profit-pdf OUT.pdf

#include "ui/application.h"
#include "app/commandline.h"
#include "tools/demofolder.h"
#include "app/loginstate.h"
#include "app/programfolder.h"
#include "db/datamodule.h"
#include "db/installation.h"
#include "db/query.h"
#include "finance/tbase_customerprice_frm.h"
#include "finance/tfrm_payout.h"
#include "finance/tfrm_payout_edit.h"
#include "reports/engine/exporters.h"
#include "reports/report_previwe_frame.h"
#include "reports/treport_orvane_customerprice_frm.h"
#include "reports/treport_orvane_gain_frm.h"
#include "reports/treport_orvane_incomepricedetail_frm.h"
#include "reports/treport_orvane_payout_frm.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

using namespace qm;

namespace {

// Binds values[i] as :v<i>, so the statement must name its placeholders :v0, :v1 and so on in the
// list's order. An empty list binds nothing, for statements that carry their values as literals.
void exec(Connection &c, const QString &sql, const QVariantList &values)
{
    Query q(c, sql);
    for (int i = 0; i < values.size(); ++i)
        q.bind(QStringLiteral("v%1").arg(i), values[i]);
    q.execute();
}

/// The sample year: quotations with receipts in every month, expenses of
/// every subject, a default price table and one client's table.
void fillSampleData(Connection &c, int year)
{
    // No WHERE: every Sys_Corp row gets these details.
    exec(c, QStringLiteral("UPDATE Sys_Corp SET Corp_name = :v0, Corp_telephone = :v1, Corp_address = :v2"),
         {QStringLiteral("鹏程酒店用品有限公司"), QStringLiteral("020-8888 6666"), QStringLiteral("广州市天河区体育西路123号")});
    const QStringList hotels = {QStringLiteral("白云宾馆"), QStringLiteral("花园酒店"), QStringLiteral("五洲宾馆"), QStringLiteral("海景大酒店"),
                                QStringLiteral("东方宾馆"), QStringLiteral("流花宾馆")};
    const QStringList people = {QStringLiteral("陈志强"), QStringLiteral("黄丽"), QStringLiteral("李明"), QStringLiteral("吴海"),
                                QStringLiteral("周杰"), QStringLiteral("刘芳")};
    // Client codes are the index plus one, padded to five digits: 00001 to 00006. The quotations
    // below refer to them with the same padding.
    for (int i = 0; i < hotels.size(); ++i)
        exec(c, QStringLiteral("INSERT INTO Client (Corp_code, Linkman_name, Corp_name, GroupClass) VALUES (:v0, :v1, :v2, 1)"),
             {QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')), people[i], hotels[i]});
    // A fixed seed gives the same days and amounts on every run.
    QRandomGenerator random(20240601);
    // Counts across all quotations, so receipt numbers, from AA0000000001 up, never repeat.
    int receipt = 0;
    for (int q = 0; q < 30; ++q) {
        const QString bill = QStringLiteral("BJ%1%2").arg(year).arg(q + 1, 6, 10, QLatin1Char('0'));
        // month = 1 + q % 12: quotations 0–11 fall in January to December, 12–23 again, and 24–29
        // in January to June. So the first six months get three quotations and the rest two.
        const int month = 1 + q % 12;
        // Client q % 6 + 1 matches hotels[q % 6] and people[q % 6]. state is 0 only for q = 10 and
        // q = 21, the two where q % 11 == 10.
        exec(c, QStringLiteral("INSERT INTO Quotation_Head (BillNo, ClientNo, Rummery, Add_ClientName, Keyin_Date, state) VALUES (:v0, :v1, :v2, :v3, :v4, :v5)"),
             {bill, QStringLiteral("%1").arg(q % 6 + 1, 5, 10, QLatin1Char('0')), hotels[q % 6], people[q % 6],
              QDateTime(QDate(year, month, 3), QTime(0, 0)), q % 11 == 10 ? 0 : 1});
        // Each quotation gets 1 + q % 3 receipts, one to three. Receipt r falls r months after the
        // quotation's month, held at December, on day 5 to 24; q = 11 is in December, so all three
        // of its receipts fall in December. Only the first receipt has BillType 0, and each amount
        // lies in 2000 to 19999.
        for (int r = 0; r < 1 + q % 3; ++r) {
            const QDate day(year, qMin(12, month + r), 5 + int(random.bounded(20)));
            exec(c, QStringLiteral("INSERT INTO Receipt_Head (QuotationNo, BillNo, TotalPrice, BillType, keyin_User, keyin_Date) VALUES (:v0, :v1, :v2, :v3, '张三', :v4)"),
                 {bill, QStringLiteral("AA%1").arg(++receipt, 10, 10, QLatin1Char('0')), 2000 + int(random.bounded(18000)), r == 0 ? 0 : 1,
                  QDateTime(day, QTime(0, 0))});
        }
    }
    const char *remarks[][3] = {{"顺丰快运", "德邦物流", "送货上门"}, {"一月工资", "临时工", "奖金"}, {"办公用品", "水电费", ""},
                                 {"汇往佛山陶瓷厂", "汇往南通布草厂", "汇往潮州瓷业"}};
    // Every month gets seven expenses: two each for subjects 0, 2 and 3, and one for subject 1.
    // That makes 84 in the year.
    for (int m = 1; m <= 12; ++m) {
        for (int s = 0; s < 4; ++s) {
            for (int k = 0; k < (s == 1 ? 1 : 2); ++k) {
                const int amounts[] = {300, 12000, 200, 8000};
                // Subject 1 always takes the month's own remark. The others pick remarks[s][(m +
                // k) % 3], and an empty pick is stored as NULL, as happens for subject 2 when (m +
                // k) % 3 is 2.
                const QString remark = s == 1 && k == 0 ? QStringLiteral("%1月工资").arg(m) : QString::fromUtf8(remarks[s][(m + k) % 3]);
                // Day 2 + 9k + s spreads the rows from the 2nd to the 14th. The amount is
                // amounts[s] plus up to half of it, e.g. 12000 to 17999 for subject 1.
                exec(c, QStringLiteral("INSERT INTO payout (paytime, subject, totalprice, remark) VALUES (:v0, :v1, :v2, :v3)"),
                     {QDateTime(QDate(year, m, 2 + 9 * k + s), QTime(0, 0)), QString::number(s), amounts[s] + int(random.bounded(amounts[s] / 2)),
                      remark.isEmpty() ? QVariant() : QVariant(remark)});
            }
        }
    }
    // No WHERE: every row of the default price table gets these prices and remarks.
    exec(c, QStringLiteral("UPDATE base_Orvane_Price_Table SET A101 = 1.2, A102 = 1.8, A103 = 3.5, B101 = 18, B102 = 26, B103 = 45,"
                           " B201 = 15.5, B202 = 22, B203 = 39, C101 = 38, C102 = 56, C103 = 98, C201 = 33, C202 = 49, C203 = 88,"
                           " D101 = 6.5, D102 = 9.8, D103 = 15, D104 = 28, D201 = 5.8, D202 = 8.6, D203 = 13, D204 = 25,"
                           " E101 = 12, E102 = 18, E103 = 26, E201 = 10, E202 = 15.5, E203 = 22,"
                           " A_Remark = '牙具、拖鞋、洗发水套装，每套价格', B_Remark = '32支全棉，可绣酒店标志（另加0.5元/条）',"
                           " D_Remark = '骨瓷餐具，破损包换', All_Remark = '以上价格含税含运费（广州市内），有效期至年底。'"), {});
    // The UPDATE below only changes a row that exists, so client 00001's table is made first.
    CustomerPriceTable::ensureClientTable(c, QStringLiteral("00001"));
    exec(c, QStringLiteral("UPDATE base_Orvane_Customer_price_Table SET A101 = 1.1, B101 = 17, All_Remark = '白云宾馆协议价，月结。' WHERE Corp_code = '00001'"), {});
}

} // namespace

int main(int argc, char **argv)
{
    {
        // Answered before the application object, so without a display too.
        QCommandLineParser parser;
        parser.setApplicationDescription(QStringLiteral("Opens one expense, price-table or statistics window over a fresh account book with a year of sample documents:\n  payout | payout-edit | price | price-default | income | expense | profit\nor writes a printout to a PDF file:\n  price-sheet | income-pdf | expense-pdf | profit-pdf  OUT.pdf"));
        parser.addPositionalArgument(QStringLiteral("arguments"), QStringLiteral("WINDOW [OUT.pdf]"));
        qm::readCommandLine(argc, argv, parser, false);
    }
    Application app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("订货管理系统"));
    const QStringList args = QCoreApplication::arguments();
    // The window name is the first argument, given without a flag; with no argument, payout opens.
    const QString what = args.value(1, QStringLiteral("payout"));
    // Last calendar year, so the whole sample year lies in the past.
    const int year = QDate::currentDate().year() - 1;

    QTemporaryDir dir;
    // Also copies the report templates, which price-sheet reads from Report/ below.
    tools::setUpDemoFolder(dir.path());
    TDataModule1 module;
    module.ADOConnection_Main.openFile(ProgramFolder::resolve(Installation::firstBookPath()));
    CurrentUser().set(QStringLiteral("张三"), QString(), QStringLiteral("管理员组"));
    fillSampleData(module.ADOConnection_Main, year);

    // Sets the range to the whole sample year, runs the statistics and hands the same window back,
    // so it can go straight into window.reset.
    auto statistics = [&](reports::StatisticsReportForm *window) {
        window->fromEdit()->setDate(QDate(year, 1, 1));
        window->toEdit()->setDate(QDate(year, 12, 31));
        window->startStatistics();
        return window;
    };
    std::unique_ptr<QDialog> window;
    // Kept apart from window so that, for payout-edit, the list stays alive while the edit window
    // works on its records().
    std::unique_ptr<Tfrm_payout> payouts;
    // price-sheet and the -pdf names write a file and return before the event loop starts, so no
    // window is shown. The PDF goes to the second argument, or to out.pdf in the working
    // directory.
    if (what == QLatin1String("price-sheet")) {
        QVariantMap values;
        // statementFor fills values with what the returned SQL needs bound.
        const QString sql = reports::TReport_Orvane_CustomerPrice_Frm::statementFor({QStringLiteral("00001")}, &values);
        const auto report = reports::prepareFromStatement(dir.path() + QStringLiteral("/Report/Orvane_CustomerPrice.rmf"), sql, values);
        reports::exportPdf(report, args.value(2, QStringLiteral("out.pdf")));
        return 0;
    }
    if (what.endsWith(QLatin1String("-pdf"))) {
        std::unique_ptr<reports::StatisticsReportForm> form;
        // Chosen by prefix: income and expense as named, and any other -pdf name gets the profit
        // form. The form is never shown; startStatistics alone fills its preview report.
        if (what.startsWith(QLatin1String("income")))
            form = std::make_unique<reports::TReport_Orvane_IncomePriceDetail_Frm>();
        else if (what.startsWith(QLatin1String("expense")))
            form = std::make_unique<reports::TReport_Orvane_payout_Frm>();
        else
            form = std::make_unique<reports::TReport_Orvane_gain_frm>();
        statistics(form.get());
        reports::exportPdf(form->previewFrame()->report(), args.value(2, QStringLiteral("out.pdf")));
        return 0;
    }
    if (what == QLatin1String("payout") || what == QLatin1String("payout-edit")) {
        payouts = std::make_unique<Tfrm_payout>(QStringLiteral("0"));
        payouts->grid()->setCurrentRow(0);
        if (what == QLatin1String("payout")) {
            window = std::move(payouts);
        } else {
            // A new record is appended to the list's records, which the edit window then opens in
            // Adding mode.
            payouts->records().appendNew();
            window = std::make_unique<Tfrm_payout_edit>(payouts->records(), Tfrm_payout_edit::Mode::Adding);
        }
    } else if (what == QLatin1String("price") || what == QLatin1String("price-default")) {
        auto *price = new TBase_CustomerPrice_Frm;
        // price shows client 00001's own table and price-default shows the default one. The client
        // fields are set in both cases, and load must follow them.
        price->Mode = what == QLatin1String("price") ? CustomerPriceTable::Mode::ClientTable : CustomerPriceTable::Mode::DefaultTable;
        price->ClientCode = QStringLiteral("00001");
        price->ClientName = QStringLiteral("白云宾馆");
        price->load();
        window.reset(price);
    } else if (what == QLatin1String("income")) {
        window.reset(statistics(new reports::TReport_Orvane_IncomePriceDetail_Frm));
    } else if (what == QLatin1String("expense")) {
        window.reset(statistics(new reports::TReport_Orvane_payout_Frm));
    } else if (what == QLatin1String("profit")) {
        window.reset(statistics(new reports::TReport_Orvane_gain_frm));
    } else {
        // An unknown name exits with 2 before any window is built.
        std::fprintf(stderr, "unknown window: %s\n", qPrintable(what));
        return 2;
    }
    window->move(0, 0);
    if (what == QLatin1String("income") || what == QLatin1String("expense") || what == QLatin1String("profit"))
        window->resize(1280, 960); // as maximised on the screenshot's screen
    window->show();
    return app.exec();
}
