// Linking documents typed without a client to the client whose names they
// carry, on both engines: exact matches only, a name shared by two clients
// left alone, deleted documents left out, all chosen links in one step.
#include "db/connection.h"
#include "db/query.h"
#include "masterdata/clientlinks.h"
#include "masterdata/tfrm_clientlinks.h"
#include "support/installedbook.h"

#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace qm;

namespace {

void exec(Connection &c, const QString &sql) { Query(c, sql).execute(); }

QString linkOf(Connection &c, const QString &sql) { return Query(c, sql).open().value(0, 0).toString(); }

} // namespace

class TestClientLinks : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

private slots:
    void linksExactMatchesOnly_data() { test::addEngineRows(); }
    void linksExactMatchesOnly()
    {
        Connection c(QStringLiteral("t"));
        QM_OPEN_INSTALLED(c, mDir.path());
        exec(c, QStringLiteral("INSERT INTO Client (Corp_code, Corp_name, Linkman_name) VALUES"
                               " ('KH01', '海景酒店', '王经理'), ('KH02', '山水宾馆', '李主管'), ('KH03', '山水宾馆', '赵总')"));
        exec(c, QStringLiteral("INSERT INTO Quotation_Head (BillNo, ClientNo, Add_ClientName, Rummery, state, IsDelete) VALUES"
                               " ('BJ01', '', '王经理', '海景酒店', 1, 0),"     // hotel matches KH01
                               " ('BJ02', NULL, '李主管', '', 1, 0),"          // no hotel: contact matches KH02
                               " ('BJ03', '', '某人', '山水宾馆', 1, 0),"       // two clients of that name: left alone
                               " ('BJ04', '', '王经理', '海景酒店 ', 1, 0),"    // not exactly the name
                               " ('BJ05', 'KH09', '王经理', '海景酒店', 1, 0)," // linked already
                               " ('BJ06', '', '王经理', '海景酒店', 1, 1)"      // deleted
                               ));
        exec(c, QStringLiteral("INSERT INTO Orvane_Order_Form_head (Order_Form_Code, corp_code, Link_man, Gain_Customer_Name, IsDelete, isPigeonhole)"
                               " VALUES ('DD01', '', '王经理', '海景酒店', 0, 0), ('DD02', '', '赵总', '', 0, 0)"));
        ClientLinks links(c);
        QStringList found;
        for (const ClientLinks::Candidate &k : links.candidates())
            found << QStringLiteral("%1 %2 %3 %4").arg(ClientLinks::kindName(k.kind), k.number, k.clientCode, k.clientName);
        QCOMPARE(found, (QStringList{QStringLiteral("订货单 BJ01 KH01 海景酒店"), QStringLiteral("订货单 BJ02 KH02 山水宾馆"),
                                     QStringLiteral("收据 DD01 KH01 海景酒店"), QStringLiteral("收据 DD02 KH03 山水宾馆")}));

        // The ticked ones are linked; one linked meanwhile keeps its link.
        QVector<ClientLinks::Candidate> chosen = links.candidates();
        chosen.remove(1); // BJ02 not ticked
        exec(c, QStringLiteral("UPDATE Orvane_Order_Form_head SET corp_code = 'KH77' WHERE Order_Form_Code = 'DD02'"));
        QCOMPARE(links.link(chosen), 2);
        QCOMPARE(linkOf(c, QStringLiteral("SELECT ClientNo FROM Quotation_Head WHERE BillNo = 'BJ01'")), QStringLiteral("KH01"));
        QVERIFY(linkOf(c, QStringLiteral("SELECT ClientNo FROM Quotation_Head WHERE BillNo = 'BJ02'")).isEmpty());
        QCOMPARE(linkOf(c, QStringLiteral("SELECT corp_code FROM Orvane_Order_Form_head WHERE Order_Form_Code = 'DD01'")), QStringLiteral("KH01"));
        QCOMPARE(linkOf(c, QStringLiteral("SELECT corp_code FROM Orvane_Order_Form_head WHERE Order_Form_Code = 'DD02'")), QStringLiteral("KH77"));
        QCOMPARE(links.candidates().size(), 1); // BJ02 still waits
    }

    // The dialog ticks every candidate; only the ticked ones are linked.
    void dialogLinksTheTickedOnes_data() { test::addEngineRows(); }
    void dialogLinksTheTickedOnes()
    {
        Connection c(QStringLiteral("t"));
        QM_OPEN_INSTALLED(c, mDir.path());
        exec(c, QStringLiteral("INSERT INTO Client (Corp_code, Corp_name, Linkman_name) VALUES ('KH01', '海景酒店', '王经理')"));
        exec(c, QStringLiteral("INSERT INTO Quotation_Head (BillNo, ClientNo, Add_ClientName, Rummery, state, IsDelete) VALUES"
                               " ('BJ01', '', '王经理', '海景酒店', 1, 0), ('BJ02', '', '王经理', '海景酒店', 1, 0)"));
        TFrm_ClientLinks dialog(c);
        QCOMPARE(dialog.candidateCount(), 2);
        QCOMPARE(dialog.table()->item(0, 0)->checkState(), Qt::Checked);
        dialog.table()->item(1, 0)->setCheckState(Qt::Unchecked);
        QCOMPARE(dialog.linkTicked(), 1);
        QCOMPARE(linkOf(c, QStringLiteral("SELECT ClientNo FROM Quotation_Head WHERE BillNo = 'BJ01'")), QStringLiteral("KH01"));
        QVERIFY(linkOf(c, QStringLiteral("SELECT ClientNo FROM Quotation_Head WHERE BillNo = 'BJ02'")).isEmpty());
    }
};

QTEST_MAIN(TestClientLinks)
#include "tst_clientlinks.moc"
