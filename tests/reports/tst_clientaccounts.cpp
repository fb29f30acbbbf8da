// A client's statement of account and the aged receivables, on both
// engines, from a small book: receipts before, inside and after the period,
// a void quotation, a quotation with cents, one without an order date, and
// the ageing buckets at their edges.
#include "app/error.h"
#include "db/connection.h"
#include "db/query.h"
#include "reports/clientaccounts.h"
#include "reports/treport_agedreceivables.h"
#include "support/installedbook.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace qm;
using namespace qm::reports;

namespace {

/// A quotation whose amount is `amount` (its freight: no goods lines).
void quotation(Connection &c, const QString &billNo, const QString &client, double amount, const QVariant &orderDate,
               const QVariant &sendDate = QVariant(), int state = 1, const QString &typedName = QString())
{
    Query(c, QStringLiteral("INSERT INTO Quotation_Head (BillNo, ClientNo, Add_ClientName, Rummery, Freight, preferential, state, IsDelete,"
                            " Order_Date, Send_Date, Keyin_Date) VALUES (:b, :c, :n, :r, :f, 0, :s, 0, :o, :d, :k)"))
        .bind(QStringLiteral("b"), billNo).bind(QStringLiteral("c"), client)
        .bind(QStringLiteral("n"), typedName.isEmpty() ? QStringLiteral("王经理") : typedName)
        .bind(QStringLiteral("r"), QStringLiteral("海景酒店")).bind(QStringLiteral("f"), amount).bind(QStringLiteral("s"), state)
        .bind(QStringLiteral("o"), orderDate).bind(QStringLiteral("d"), sendDate)
        .bind(QStringLiteral("k"), QStringLiteral("2026-01-02 09:00:00"))
        .execute();
}

void receipt(Connection &c, const QString &billNo, const QString &quotationNo, double amount, const QString &date)
{
    Query(c, QStringLiteral("INSERT INTO Receipt_Head (QuotationNo, BillNo, TotalPrice, BillType, keyin_Date, state)"
                            " VALUES (:q, :b, :t, 1, :d, 1)"))
        .bind(QStringLiteral("q"), quotationNo).bind(QStringLiteral("b"), billNo).bind(QStringLiteral("t"), amount)
        .bind(QStringLiteral("d"), date)
        .execute();
}

void client(Connection &c, const QString &code, const QString &name)
{
    Query(c, QStringLiteral("INSERT INTO Client (Corp_code, Corp_name, Linkman_name, Corp_address) VALUES (:c, :n, '王经理', '广州市天河路1号')"))
        .bind(QStringLiteral("c"), code).bind(QStringLiteral("n"), name)
        .execute();
}


} // namespace

class TestClientAccounts : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

private slots:
    void statementOfAccount_data() { test::addEngineRows(); }
    void statementOfAccount()
    {
        Connection c(QStringLiteral("t"));
        QM_OPEN_INSTALLED(c, mDir.path());
        client(c, QStringLiteral("KH01"), QStringLiteral("海景酒店"));
        client(c, QStringLiteral("KH02"), QStringLiteral("山水宾馆"));
        quotation(c, QStringLiteral("BJ01"), QStringLiteral("KH01"), 100, QStringLiteral("2026-02-10 00:00:00"));
        receipt(c, QStringLiteral("SJ01"), QStringLiteral("BJ01"), 30, QStringLiteral("2026-02-20 10:00:00"));  // before
        receipt(c, QStringLiteral("SJ02"), QStringLiteral("BJ01"), 20, QStringLiteral("2026-03-10 10:00:00"));  // inside
        quotation(c, QStringLiteral("BJ02"), QStringLiteral("KH01"), 200.05, QStringLiteral("2026-03-05 00:00:00"));
        quotation(c, QStringLiteral("BJ03"), QStringLiteral("KH01"), 999, QStringLiteral("2026-03-06 00:00:00"), QVariant(), 0); // void
        receipt(c, QStringLiteral("SJ03"), QStringLiteral("BJ03"), 99, QStringLiteral("2026-03-07 10:00:00"));
        quotation(c, QStringLiteral("BJ04"), QStringLiteral("KH01"), 10, QVariant()); // counts on its 制单日期 2026-01-02
        quotation(c, QStringLiteral("BJ05"), QStringLiteral("KH01"), 50, QStringLiteral("2026-03-31 23:00:00")); // last day, inside
        quotation(c, QStringLiteral("BJ06"), QStringLiteral("KH01"), 70, QStringLiteral("2026-04-01 00:00:00")); // after
        receipt(c, QStringLiteral("SJ04"), QStringLiteral("BJ02"), 200.05, QStringLiteral("2026-04-02 10:00:00")); // after
        quotation(c, QStringLiteral("BJ07"), QStringLiteral("KH02"), 500, QStringLiteral("2026-03-05 00:00:00")); // another client

        const ClientStatement s = ClientAccounts(c).statement(QStringLiteral("KH01"), QDate(2026, 3, 1), QDate(2026, 3, 31));
        QCOMPARE(s.clientName, QStringLiteral("海景酒店"));
        QCOMPARE(s.address, QStringLiteral("广州市天河路1号"));
        QCOMPARE(s.opening, 80.0); // 100 + 10 - 30
        QStringList lines;
        for (const StatementLine &l : s.lines)
            lines << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(l.date.toString(QStringLiteral("MM-dd")), l.kind, l.number)
                         .arg(l.charge, 0, 'f', 2).arg(l.payment, 0, 'f', 2).arg(l.balance, 0, 'f', 2);
        QCOMPARE(lines, (QStringList{QStringLiteral("03-05 订货单 BJ02 200.05 0.00 280.05"),
                                     QStringLiteral("03-10 收款 SJ02 0.00 20.00 260.05"),
                                     QStringLiteral("03-31 订货单 BJ05 50.00 0.00 310.05")}));
        QCOMPARE(s.closing, 310.05);
        // The next period opens where this one closed.
        QCOMPARE(ClientAccounts(c).statement(QStringLiteral("KH01"), QDate(2026, 4, 1), QDate(2026, 4, 30)).opening, 310.05);

        for (const auto &bad : {std::make_tuple(QStringLiteral("KH09"), QDate(2026, 3, 1), QDate(2026, 3, 31), QStringLiteral("客户[KH09]不存在")),
                                std::make_tuple(QStringLiteral("KH01"), QDate(2026, 3, 2), QDate(2026, 3, 1), QStringLiteral("开始日期应早于结束日期"))}) {
            try {
                ClientAccounts(c).statement(std::get<0>(bad), std::get<1>(bad), std::get<2>(bad));
                QFAIL("a statement was made");
            } catch (const Error &e) {
                QVERIFY2(e.message().contains(std::get<3>(bad)), qPrintable(e.message()));
            }
        }
    }

    // Ages of 30/31, 60/61 and 90/91 days fall on each side of the edges;
    // a receipt counts only when dated up to the day; a quotation dated
    // after the day, a void one and a paid one are left out; a quotation
    // typed without a client is grouped by its name and marked.
    void agedReceivablesAtTheEdges_data() { test::addEngineRows(); }
    void agedReceivablesAtTheEdges()
    {
        Connection c(QStringLiteral("t"));
        QM_OPEN_INSTALLED(c, mDir.path());
        client(c, QStringLiteral("KH01"), QStringLiteral("海景酒店"));
        const QDate asOf(2026, 6, 30);
        const struct { int age; double amount; } due[] = {{30, 1}, {31, 2}, {60, 4}, {61, 8}, {90, 16}, {91, 32}};
        int n = 0;
        for (const auto &d : due)
            quotation(c, QStringLiteral("BJ%1").arg(++n), QStringLiteral("KH01"), d.amount, QStringLiteral("2026-01-01 00:00:00"),
                      QDateTime(asOf.addDays(-d.age), QTime(15, 30)));
        // No delivery date: aged from the order date (45 days: 31-60).
        quotation(c, QStringLiteral("BJ10"), QStringLiteral("KH01"), 64, QDateTime(asOf.addDays(-45), QTime(0, 0)));
        receipt(c, QStringLiteral("SJ10"), QStringLiteral("BJ10"), 14, QStringLiteral("2026-06-30 18:00:00")); // on the day: counts
        receipt(c, QStringLiteral("SJ11"), QStringLiteral("BJ10"), 50, QStringLiteral("2026-07-01 08:00:00")); // after: does not
        quotation(c, QStringLiteral("BJ11"), QStringLiteral("KH01"), 128, QStringLiteral("2026-07-01 00:00:00")); // dated after
        quotation(c, QStringLiteral("BJ12"), QStringLiteral("KH01"), 256, QStringLiteral("2026-03-01 00:00:00"), QVariant(), 0); // void
        quotation(c, QStringLiteral("BJ13"), QStringLiteral("KH01"), 512, QStringLiteral("2026-03-01 00:00:00"));
        receipt(c, QStringLiteral("SJ13"), QStringLiteral("BJ13"), 512, QStringLiteral("2026-03-02 08:00:00")); // paid
        quotation(c, QStringLiteral("BJ20"), QString(), 7.5, QStringLiteral("2026-06-01 00:00:00"), QVariant(), 1, QStringLiteral("散客张先生"));

        const QVector<AgedBalance> aged = ClientAccounts(c).agedReceivables(asOf);
        QCOMPARE(aged.size(), 2);
        const AgedBalance &linked = aged.at(0);
        QCOMPARE(linked.client, QStringLiteral("KH01"));
        QVERIFY(linked.linked);
        QCOMPARE(linked.name, QStringLiteral("海景酒店"));
        QCOMPARE(linked.days0to30, 1.0);
        QCOMPARE(linked.days31to60, 2.0 + 4.0 + 50.0);
        QCOMPARE(linked.days61to90, 8.0 + 16.0);
        QCOMPARE(linked.over90, 32.0);
        const AgedBalance &typed = aged.at(1);
        QCOMPARE(typed.client, QStringLiteral("散客张先生"));
        QVERIFY(!typed.linked);
        QCOMPARE(typed.days0to30, 7.5);

        // A day later every amount is a day older, the quotation of 07-01
        // is in and the receipt of 07-01 settles BJ10.
        const QVector<AgedBalance> later = ClientAccounts(c).agedReceivables(asOf.addDays(1));
        QCOMPARE(later.at(0).days0to30, 128.0);
        QCOMPARE(later.at(0).days31to60, 1.0 + 2.0);
        QCOMPARE(later.at(0).days61to90, 4.0 + 8.0);
        QCOMPARE(later.at(0).over90, 16.0 + 32.0);
    }

    // The chart's client names stay on the chart: a long one is shortened
    // to two lines, not cut off at the picture's edge.
    void agingChartKeepsItsLabels()
    {
        AgedBalance longName;
        longName.client = QString(200, QChar(0x5BBD)); // 宽
        longName.linked = false;
        longName.days0to30 = 200;
        AgedBalance latin;
        latin.client = QStringLiteral("00005");
        latin.name = QStringLiteral("Harbour View Hotel and Convention Centre of Sydney");
        latin.over90 = 100;
        const QSize size(1200, 420);
        const QImage chart = TReport_AgedReceivables::chart({longName, latin}, size);
        // The chart's letters are 1/16 of its drawing height (400 px) and
        // its labels start 2 px under the axis, the lowest grey line.
        QFont font;
        font.setPixelSize(25);
        const double twoLines = 2 * QFontMetricsF(font).lineSpacing();
        // The axis: the one row inked all across the clients' half.
        int axis = -1;
        for (int y = size.height() - 1; y > 0 && axis < 0; --y) {
            bool across = true;
            for (int x = size.width() / 2 + 12; x < size.width() - 12 && across; ++x)
                across = chart.pixel(x, y) != qRgb(255, 255, 255);
            if (across)
                axis = y;
        }
        QVERIFY(axis > size.height() / 2);
        const auto inkIn = [&](int top, int bottom) {
            for (int y = top; y < bottom; ++y)
                for (int x = 0; x < size.width(); ++x)
                    if (chart.pixel(x, y) != qRgb(255, 255, 255))
                        return true;
            return false;
        };
        QVERIFY(inkIn(axis + 3, int(axis + 2 + twoLines)));
        QVERIFY2(!inkIn(int(axis + 3 + twoLines), size.height()), "a third line of label, cut off");
    }
};

QTEST_MAIN(TestClientAccounts)
#include "tst_clientaccounts.moc"
