// One client's documents for the client list's 往来单据, on both engines:
// quotations with what was received and is outstanding, their receipts,
// order forms paid or not; void quotations and receipts out of the totals,
// deleted documents and other clients' left out.
#include "db/connection.h"
#include "db/datamodule.h"
#include "db/query.h"
#include "documents/clientdocuments.h"
#include "documents/tfrm_clientdocuments.h"
#include "main/mainentries.h"
#include "support/installedbook.h"
#include "support/scripteddialogs.h"
#include "ui/windowopeners.h"

#include <QLabel>
#include <QTableWidget>

#include <QTemporaryDir>
#include <QtTest>

using namespace qm;

namespace {

void exec(Connection &c, const QString &sql) { Query(c, sql).execute(); }

/// One client with a quotation in force and its receipt, a void quotation,
/// a deleted one, an order form not paid and one paid; another client.
void fillBook(Connection &c)
{
    // Only KH01 gets a Client row; KH09's quotation BJ09 and receipt SJ09 exist only so that the
    // list for KH01 can be checked to leave them out.
    exec(c, QStringLiteral("INSERT INTO Client (Corp_code, Corp_name, Linkman_name) VALUES ('KH01', '海景酒店', '王经理')"));
    // BJ01 is in force (state 1), BJ02 is void (state 0) and BJ03 is deleted (IsDelete 1), so BJ03
    // must not appear at all.
    exec(c, QStringLiteral("INSERT INTO Quotation_Head (BillNo, ClientNo, Freight, preferential, state, IsDelete, Order_Date, Keyin_Date) VALUES"
                           " ('BJ01', 'KH01', 320, 0, 1, 0, '2026-03-01 00:00:00', '2026-03-01 00:00:00'),"
                           " ('BJ02', 'KH01', 100, 0, 0, 0, '2026-03-02 00:00:00', '2026-03-02 00:00:00'),"
                           " ('BJ03', 'KH01', 999, 0, 1, 1, '2026-03-03 00:00:00', '2026-03-03 00:00:00'),"
                           " ('BJ09', 'KH09', 777, 0, 1, 0, '2026-03-04 00:00:00', '2026-03-04 00:00:00')"));
    exec(c, QStringLiteral("INSERT INTO Receipt_Head (QuotationNo, BillNo, TotalPrice, BillType, keyin_Date, state) VALUES"
                           " ('BJ01', 'SJ01', 120, 1, '2026-03-05 10:00:00', 1), ('BJ09', 'SJ09', 7, 1, '2026-03-05 11:00:00', 1)"));
    // DD01 has earnest 10 and preferential 5 and is not paid; DD02 is marked paid (isPay 1), so
    // the whole of its amount counts as received.
    exec(c, QStringLiteral("INSERT INTO Orvane_Order_Form_head (Order_Form_Code, corp_code, earnest, preferential, isPay, IsDelete, isPigeonhole, Order_Date) VALUES"
                           " ('DD01', 'KH01', 10, 5, 0, 0, 0, '2026-03-06 00:00:00'), ('DD02', 'KH01', 0, 0, 1, 0, 0, '2026-03-07 00:00:00')"));
    // Order form amounts come from their lines: DD01 is 30 + 20 = 50, so it has 50 − 10 − 5 = 35
    // outstanding; DD02 is 100.
    exec(c, QStringLiteral("INSERT INTO Orvane_Order_Form_Detail (Head_Code, Goods_Code, QTY, Price, Total_Price) VALUES"
                           " ('DD01', 'A', 1, 30, 30), ('DD01', 'B', 1, 20, 20), ('DD02', 'C', 1, 100, 100)"));
}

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
        fillBook(c);

        const QVector<ClientDocuments::Row> rows = ClientDocuments(c).of(QStringLiteral("KH01"));
        QStringList shown;
        for (const ClientDocuments::Row &r : rows)
            shown << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(ClientDocuments::kindName(r.kind), r.number)
                         .arg(r.amount, 0, 'f', 2).arg(r.received, 0, 'f', 2).arg(r.outstanding, 0, 'f', 2).arg(r.state);
        // The expected order runs from the newest date down, DD02 (03-07) to BJ01 (03-01). Void
        // BJ02 keeps its amount but shows nothing received or outstanding.
        QCOMPARE(shown, (QStringList{QStringLiteral("收据 DD02 100.00 100.00 0.00 已经付清余额"),
                                     QStringLiteral("收据 DD01 50.00 10.00 35.00 未付清"),
                                     QStringLiteral("收款 SJ01 120.00 120.00 0.00 订货单 BJ01 的收款"),
                                     QStringLiteral("订货单 BJ02 100.00 0.00 0.00 单据失效"),
                                     QStringLiteral("订货单 BJ01 320.00 120.00 200.00 部分收款")}));
        // Worked totals: amount 320 + 100 + 50 = 470, with void BJ02 and receipt SJ01 left out;
        // received 120 + 100 + 10 = 230, counting SJ01's 120 once through BJ01; outstanding 200 +
        // 35 + 0 = 235.
        const ClientDocuments::Totals totals = ClientDocuments::totals(rows);
        QCOMPARE(totals.amount, 470.0);
        QCOMPARE(totals.received, 230.0);
        QCOMPARE(totals.outstanding, 235.0);
        // A client with no documents gives an empty list, not an error.
        QVERIFY(ClientDocuments(c).of(QStringLiteral("KH77")).isEmpty());
    }

    // The window the client list opens by name: the rows and totals; a row
    // opens its editor (a receipt its quotation); 对账单 the statement.
    void windowOpensTheDocuments_data() { test::addEngineRows(); }
    void windowOpensTheDocuments()
    {
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        fillBook(module.ADOConnection_Main);
        // The window is opened by its registered name, so the openers must be registered before
        // ui::WindowOpeners::open.
        registerWindowOpeners();
        test::ScriptedDialogsScope dialogs;
        QStringList opened;
        int rowCount = -1;
        QString totals;
        // Each modal dialog records its object name and is rejected at once, so the test never
        // waits on a window. Dialogs opened from inside the documents window use the callbacks
        // queued after the first one.
        const auto record = [&](QDialog *d) -> int {
            opened << d->objectName();
            if (auto *documents = qobject_cast<TFrm_ClientDocuments *>(d)) {
                rowCount = documents->table()->rowCount();
                totals = documents->totalsLine()->text();
                // The indexes follow the row order checked above, where row 2 is receipt SJ01 and
                // row 0 is order form DD02.
                documents->openRow(2);  // SJ01: its quotation
                documents->openRow(0);  // DD02: the order form
                documents->openStatement();
                // No row is selected here, so no dialog opens; the information message checked at
                // the end is shown instead.
                documents->openRow(-1);
            }
            return int(QDialog::Rejected);
        };
        // One callback is queued for each dialog expected: the documents window, the quotation
        // editor, the order form editor and the statement.
        for (int i = 0; i < 4; ++i)
            dialogs->onModal(record);
        QVERIFY(ui::WindowOpeners::open(QStringLiteral("ClientDocuments"), nullptr, QStringLiteral("KH01")));
        QCOMPARE(rowCount, 5);
        QVERIFY2(totals.contains(QStringLiteral("金额 470.00　已收 230.00　未收 235.00")), qPrintable(totals));
        // The order of the names matters. It follows the order of the calls made inside the
        // documents window.
        QCOMPARE(opened, (QStringList{QStringLiteral("Form_ClientDocuments"), QStringLiteral("Form_Quotation_Edit"),
                                      QStringLiteral("frm_GainBill"), QStringLiteral("Report_ClientStatement")}));
        QCOMPARE(dialogs->texts(QStringLiteral("information")), QStringList{QStringLiteral("请选择一份单据")});
    }
};

QTEST_MAIN(TestClientDocuments)
#include "tst_clientdocuments.moc"
