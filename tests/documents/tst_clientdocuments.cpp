// One client's documents for the client list's 往来单据, on both engines:
// quotations with what was received and is outstanding, their receipts,
// order forms paid or not; void quotations and receipts out of the totals,
// deleted documents and other clients' left out.
#include "db/connection.h"
#include "db/query.h"
#include "documents/clientdocuments.h"
#include "support/installedbook.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace qm;

namespace {

void exec(Connection &c, const QString &sql) { Query(c, sql).execute(); }

} // namespace

class TestClientDocuments : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

private slots:
    void documentsOfOneClient_data() { test::addEngineRows(); }
    void documentsOfOneClient()
    {
        Connection c(QStringLiteral("t"));
        QM_OPEN_INSTALLED(c, mDir.path());
        exec(c, QStringLiteral("INSERT INTO Quotation_Head (BillNo, ClientNo, Freight, preferential, state, IsDelete, Order_Date, Keyin_Date) VALUES"
                               " ('BJ01', 'KH01', 320, 0, 1, 0, '2026-03-01 00:00:00', '2026-03-01 00:00:00'),"
                               " ('BJ02', 'KH01', 100, 0, 0, 0, '2026-03-02 00:00:00', '2026-03-02 00:00:00'),"
                               " ('BJ03', 'KH01', 999, 0, 1, 1, '2026-03-03 00:00:00', '2026-03-03 00:00:00'),"
                               " ('BJ09', 'KH09', 777, 0, 1, 0, '2026-03-04 00:00:00', '2026-03-04 00:00:00')"));
        exec(c, QStringLiteral("INSERT INTO Receipt_Head (QuotationNo, BillNo, TotalPrice, BillType, keyin_Date, state) VALUES"
                               " ('BJ01', 'SJ01', 120, 1, '2026-03-05 10:00:00', 1), ('BJ09', 'SJ09', 7, 1, '2026-03-05 11:00:00', 1)"));
        exec(c, QStringLiteral("INSERT INTO Orvane_Order_Form_head (Order_Form_Code, corp_code, earnest, preferential, isPay, IsDelete, isPigeonhole, Order_Date) VALUES"
                               " ('DD01', 'KH01', 10, 5, 0, 0, 0, '2026-03-06 00:00:00'), ('DD02', 'KH01', 0, 0, 1, 0, 0, '2026-03-07 00:00:00')"));
        exec(c, QStringLiteral("INSERT INTO Orvane_Order_Form_Detail (Head_Code, Goods_Code, QTY, Price, Total_Price) VALUES"
                               " ('DD01', 'A', 1, 30, 30), ('DD01', 'B', 1, 20, 20), ('DD02', 'C', 1, 100, 100)"));

        const QVector<ClientDocuments::Row> rows = ClientDocuments(c).of(QStringLiteral("KH01"));
        QStringList shown;
        for (const ClientDocuments::Row &r : rows)
            shown << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(ClientDocuments::kindName(r.kind), r.number)
                         .arg(r.amount, 0, 'f', 2).arg(r.received, 0, 'f', 2).arg(r.outstanding, 0, 'f', 2).arg(r.state);
        QCOMPARE(shown, (QStringList{QStringLiteral("收据 DD02 100.00 100.00 0.00 已经付清余额"),
                                     QStringLiteral("收据 DD01 50.00 10.00 35.00 未付清"),
                                     QStringLiteral("收款 SJ01 120.00 120.00 0.00 订货单 BJ01 的收款"),
                                     QStringLiteral("订货单 BJ02 100.00 0.00 0.00 单据失效"),
                                     QStringLiteral("订货单 BJ01 320.00 120.00 200.00 部分收款")}));
        const ClientDocuments::Totals totals = ClientDocuments::totals(rows);
        QCOMPARE(totals.amount, 470.0);
        QCOMPARE(totals.received, 230.0);
        QCOMPARE(totals.outstanding, 235.0);
        QVERIFY(ClientDocuments(c).of(QStringLiteral("KH77")).isEmpty());
    }
};

QTEST_MAIN(TestClientDocuments)
#include "tst_clientdocuments.moc"
