// Documents survive a process killed at any moment, and two processes
// saving the same documents at once, on both engines.
//
// The test program starts itself again as a worker (QM_WORKER_BOOK names the
// book, the first argument the work) that saves documents through the same
// classes the windows use. The crash cases kill the worker with SIGKILL at
// random moments and then check the whole book; the workstation case runs
// two workers side by side on one quotation and checks that no save was lost;
// the delete case deletes a quotation (twice at once) while another worker
// saves it.
//
// QM_CRASH_KILLS=N (default 20 on SQLite, 5 on PostgreSQL) sets the number
// of kills; QM_CRASH_SEED fixes the random moments (the seed is printed).

#include "app/error.h"
#include "db/connection.h"
#include "db/installationcheck.h"
#include "db/query.h"
#include "documents/documentfixture.h"
#include "documents/orderform.h"
#include "documents/orderformgenerators.h"
#include "documents/quotationdocument.h"
#include "documents/quotationreceipts.h"
#include "masterdata/categorykind.h"
#include "masterdata/categorystore.h"
#include "masterdata/masterfixture.h"
#include "masterdata/partnerkind.h"
#include "masterdata/partnerrecords.h"
#include "support/installedbook.h"
#include "support/testenv.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using namespace qm;

namespace {

const char *const kWorkerBook = "QM_WORKER_BOOK";
constexpr int kLines = 50;
constexpr int kOrderLines = 20;
const QString kUser = QStringLiteral("张三");

QString goodsCode(int i)
{
    return QStringLiteral("SP%1").arg(i, 8, 10, QLatin1Char('0'));
}

/// Fifty goods, each of its own name, so the generated receipt goods of a
/// quotation are its fifty lines and the freight line.
void addFiftyGoods(Connection &c)
{
    Transaction transaction(c, true);
    for (int i = 1; i <= kLines; ++i)
        test::addPricedGoods(c, goodsCode(i), QStringLiteral("货品%1").arg(i), QStringLiteral("%1cm").arg(i),
                             QStringLiteral("UN001"), 2, 3.5 + i, 2 + i);
    transaction.commit();
}

int rootClientCategory(Connection &c)
{
    return test::cell(c, QStringLiteral("SELECT MIN(id) FROM Client_group")).toInt();
}

/// One round of the crash worker: a new 50-line quotation with its deposit
/// receipt and receipt goods, a further receipt, an edit of every line and
/// the goods generated again; three clients saved into a new category and
/// moved on into a sub-category; a 20-line order form with its work forms
/// (twice), ware-out and shipment forms; every third round the previous
/// quotation is deleted.
void crashRound(Connection &c, int round, QString &previous)
{
    QuotationDocument document(c);
    document.startNew(kUser);
    for (int i = 1; i <= kLines; ++i)
        document.addGoods(goodsCode(i));
    document.setHead(QStringLiteral("Freight"), 20);
    document.setHead(QStringLiteral("earnest"), 100);
    document.save();
    const QString billNo = document.billNo();

    QuotationReceipts receipts(c, billNo);
    receipts.setUp(kUser);
    receipts.addReceipt(kUser);

    QuotationDocument edit(c);
    edit.load(billNo);
    for (int row = 0; row < edit.lines().rowCount(); ++row) {
        edit.lines().setValue(row, QStringLiteral("QTY"), 7);
        edit.recomputeLine(row);
    }
    edit.setHead(QStringLiteral("Remark"), QStringLiteral("第%1轮").arg(round));
    edit.save();
    receipts.generateGoods();

    CategoryStore categories(c, CategoryKind::client());
    const int parent = categories.addCategory(rootClientCategory(c), {{QStringLiteral("Class_name"), QStringLiteral("轮%1").arg(round)}}, false);
    PartnerRecords clients(c, PartnerKind::client());
    clients.showCategory(parent);
    for (int k = 0; k < 3; ++k) {
        clients.startNew(parent);
        clients.table().setField(QStringLiteral("Linkman_name"), QStringLiteral("联系人%1").arg(k));
    }
    clients.save();
    categories.addCategory(parent, {{QStringLiteral("Class_name"), QStringLiteral("移入%1").arg(round)}}, true);

    OrderFormDocument form(c);
    form.openNew(kUser);
    test::appendOrderLines(form, kOrderLines);
    form.save();
    OrderFormGenerator generator(c, kUser);
    for (auto kind : {OrderFormGenerator::Kind::WorkForm, OrderFormGenerator::Kind::WareOutForm, OrderFormGenerator::Kind::ShipmentForm})
        generator.generate(kind, form.code());
    generator.generate(OrderFormGenerator::Kind::WorkForm, form.code()); // again: one set replaces the other

    if (round % 3 == 2 && !previous.isEmpty())
        QuotationDocument::remove(c, previous);
    previous = billNo;
}

int crashWorker(Connection &c)
{
    QString previous;
    for (int round = 0;; ++round) {
        crashRound(c, round, previous);
        fprintf(stdout, "round\n");
        fflush(stdout);
    }
}

/// One workstation: `rounds` times adds one to the freight of `billNo`
/// (reading it again and retrying when the other workstation saved first),
/// regenerates its receipt goods, and saves and deletes a quotation of its
/// own. Starts when a line arrives on its input, so that both run at once.
/// Prints how many increments went through, how many saves were refused and
/// the most receipt goods lines it ever saw; any other error ends it with code 3.
int workstation(Connection &c, const QString &billNo, int rounds)
{
    int saved = 0, refused = 0, mostGoods = 0;
    QuotationReceipts receipts(c, billNo);
    // Widens the moment between clearing the receipt goods and writing them
    // again, where a second generation would slip in.
    QuotationDocument::setStepHook([](const QString &step) {
        if (step == QLatin1String("delete"))
            QThread::msleep(10);
    });
    char go[8];
    if (!fgets(go, sizeof go, stdin))
        return 2;
    for (int round = 0; round < rounds; ++round) {
        for (;;) {
            QuotationDocument document(c);
            document.load(billNo);
            document.setHead(QStringLiteral("Freight"), document.head(QStringLiteral("Freight")).toDouble() + 1);
            document.lines().setValue(round % 2, QStringLiteral("QTY"), round + 1);
            document.recomputeLine(round % 2);
            QThread::usleep(QRandomGenerator::global()->bounded(5000, 20000));
            try {
                document.save();
                ++saved;
                break;
            } catch (const Error &error) {
                if (!error.message().startsWith(QStringLiteral("该订货单在您打开之后已被其他用户修改并保存")))
                    throw;
                ++refused;
            }
        }
        receipts.generateGoods();
        mostGoods = qMax(mostGoods, test::count(c, QStringLiteral("Receipt_Detail"), QStringLiteral("HeadNo"), billNo));
        QuotationDocument own(c);
        own.startNew(kUser);
        own.addGoods(goodsCode(3));
        own.save();
        if (round % 2 == 1)
            QuotationDocument::remove(c, own.billNo());
    }
    fprintf(stdout, "%d %d %d\n", saved, refused, mostGoods);
    return 0;
}

/// Edits the freight of `billNo` again and again until the quotation is
/// deleted under it; prints "refused" when a save found it deleted, "gone"
/// when a load did. Any other error ends it with code 3.
int editUntilDeleted(Connection &c, const QString &billNo)
{
    char go[8];
    if (!fgets(go, sizeof go, stdin))
        return 2;
    for (int round = 0; round < 100000; ++round) {
        QuotationDocument document(c);
        try {
            document.load(billNo);
        } catch (const Error &error) {
            if (!error.message().contains(QStringLiteral("不存在")))
                throw;
            fprintf(stdout, "gone %d\n", round);
            return 0;
        }
        document.setHead(QStringLiteral("Freight"), document.head(QStringLiteral("Freight")).toDouble() + 1);
        document.lines().setValue(0, QStringLiteral("QTY"), round + 2);
        document.recomputeLine(0);
        QThread::usleep(QRandomGenerator::global()->bounded(1000, 5000));
        try {
            document.save();
        } catch (const Error &error) {
            if (!error.message().startsWith(QStringLiteral("该订货单已被其他用户删除")))
                throw;
            fprintf(stdout, "refused %d\n", round);
            return 0;
        }
    }
    return 4;
}

/// Deletes `billNo` a moment after the start.
int deleteSoon(Connection &c, const QString &billNo)
{
    char go[8];
    if (!fgets(go, sizeof go, stdin))
        return 2;
    QThread::msleep(QRandomGenerator::global()->bounded(30, 300));
    QuotationDocument::remove(c, billNo);
    return 0;
}

QString scalar(Connection &c, const QString &sql)
{
    return test::cell(c, sql).toString();
}

/// Everything a killed or concurrent writer may not leave behind; returns
/// the number of documents (quotations and client categories) it looked at.
int checkBook(Connection &c, bool crashRounds)
{
    if (c.engine() == Engine::SQLite)
        [&] { QCOMPARE(scalar(c, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok")); }();
    [&] { QCOMPARE(InstallationCheck::checkAccountBook(c), QStringList()); }();
    [&] {
        // No lines, receipts or receipt lines without their quotation.
        QCOMPARE(scalar(c, QStringLiteral("SELECT COUNT(*) FROM Quotation_Detail d WHERE NOT EXISTS"
                                          " (SELECT 1 FROM Quotation_Head h WHERE h.BillNo = d.HeadNo)")), QStringLiteral("0"));
        QCOMPARE(scalar(c, QStringLiteral("SELECT COUNT(*) FROM Receipt_Head r WHERE NOT EXISTS"
                                          " (SELECT 1 FROM Quotation_Head h WHERE h.BillNo = r.QuotationNo)")), QStringLiteral("0"));
        QCOMPARE(scalar(c, QStringLiteral("SELECT COUNT(*) FROM Receipt_Detail r WHERE NOT EXISTS"
                                          " (SELECT 1 FROM Quotation_Head h WHERE h.BillNo = r.HeadNo)")), QStringLiteral("0"));
        QCOMPARE(scalar(c, QStringLiteral("SELECT COUNT(*) FROM (SELECT BillNo FROM Quotation_Head GROUP BY BillNo HAVING COUNT(*) > 1) x")),
                 QStringLiteral("0"));
        QCOMPARE(scalar(c, QStringLiteral("SELECT COUNT(*) FROM (SELECT BillNo FROM Receipt_Head GROUP BY BillNo HAVING COUNT(*) > 1) x")),
                 QStringLiteral("0"));
        QCOMPARE(scalar(c, QStringLiteral("SELECT COUNT(*) FROM (SELECT QuotationNo FROM Receipt_Head WHERE BillType = 0"
                                          " GROUP BY QuotationNo HAVING COUNT(*) > 1) x")), QStringLiteral("0"));
    }();
    int documents = test::cell(c, QStringLiteral("SELECT COUNT(*) FROM Quotation_Head")).toInt();
    if (!crashRounds)
        return documents;
    [&] {
        // Every quotation whole: its fifty lines all as first saved or all
        // as edited, and its receipt goods none or all of them. Read as
        // grouped counts, so the check stays linear in a large book.
        QHash<QString, QList<int>> lines; // count, distinct quantities, quantity
        Query detail(c, QStringLiteral("SELECT HeadNo, COUNT(*) AS n, COUNT(DISTINCT QTY) AS qtys, MIN(QTY) AS qty"
                                       " FROM Quotation_Detail GROUP BY HeadNo"));
        RowSet &detailRows = detail.open();
        for (detailRows.first(); !detailRows.eof(); detailRows.next())
            lines.insert(detailRows.asString(QStringLiteral("HeadNo")),
                         {detailRows.asInt(QStringLiteral("n")), detailRows.asInt(QStringLiteral("qtys")), detailRows.asInt(QStringLiteral("qty"))});
        QHash<QString, int> goods;
        Query receiptGoods(c, QStringLiteral("SELECT HeadNo, COUNT(*) AS n FROM Receipt_Detail GROUP BY HeadNo"));
        RowSet &goodsRows = receiptGoods.open();
        for (goodsRows.first(); !goodsRows.eof(); goodsRows.next())
            goods.insert(goodsRows.asString(QStringLiteral("HeadNo")), goodsRows.asInt(QStringLiteral("n")));
        Query heads(c, QStringLiteral("SELECT BillNo, Remark FROM Quotation_Head"));
        RowSet &rows = heads.open();
        for (rows.first(); !rows.eof(); rows.next()) {
            const QString bill = rows.asString(QStringLiteral("BillNo"));
            const QList<int> figures = lines.value(bill, {0, 0, 0});
            QVERIFY2(figures.at(0) == kLines, qPrintable(bill));
            QVERIFY2(figures.at(1) == 1, qPrintable(bill));
            // The remark and the quantities are saved together.
            QCOMPARE(rows.asString(QStringLiteral("Remark")).isEmpty(), figures.at(2) == 2);
            QVERIFY2(goods.value(bill) == 0 || goods.value(bill) == kLines + 1, qPrintable(bill));
        }
        // Order forms: head and lines together, and each derived set whole.
        // No row without the row it belongs to: (table, its column, the owner, the owner's column).
        const QStringList owned[] = {
            {QStringLiteral("Orvane_Order_Form_Detail"), QStringLiteral("Head_Code"), QStringLiteral("Orvane_Order_Form_head"), QStringLiteral("Order_Form_Code")},
            {QStringLiteral("Orvane_Work_Form_Detail"), QStringLiteral("head_Code"), QStringLiteral("Orvane_Work_Form_Head"), QStringLiteral("Work_Form_Code")},
            {QStringLiteral("Orvane_Work_Form_Head"), QStringLiteral("Work_Form_Code"), QStringLiteral("Orvane_Work_Form_Detail"), QStringLiteral("head_Code")},
            {QStringLiteral("Orvane_Ware_Out_Form_Detail"), QStringLiteral("head_code"), QStringLiteral("Orvane_Ware_Out_Form_Head"), QStringLiteral("Ware_Out_Form_Code")},
            {QStringLiteral("Orvane_Shipment_Form_Detail"), QStringLiteral("head_code"), QStringLiteral("Orvane_Shipment_Form_Head"), QStringLiteral("Shipment_Form_Code")}};
        for (const QStringList &o : owned)
            QCOMPARE(scalar(c, QStringLiteral("SELECT COUNT(*) FROM %1 d WHERE NOT EXISTS (SELECT 1 FROM %3 h WHERE h.%4 = d.%2)")
                                   .arg(o[0], o[1], o[2], o[3])),
                     QStringLiteral("0"));
        auto countsBy = [&c](const QString &sql) {
            QHash<QString, int> counts;
            Query q(c, sql);
            RowSet &rows = q.open();
            for (rows.first(); !rows.eof(); rows.next())
                counts.insert(rows.value(0).toString(), rows.value(1).toInt());
            return counts;
        };
        const QHash<QString, int> orderLines = countsBy(QStringLiteral(
            "SELECT Head_Code, COUNT(*) FROM Orvane_Order_Form_Detail GROUP BY Head_Code"));
        const QHash<QString, int> workLines = countsBy(QStringLiteral(
            "SELECT Order_Form_Code, COUNT(*) FROM Orvane_Work_Form_Detail GROUP BY Order_Form_Code"));
        const QHash<QString, int> workForms = countsBy(QStringLiteral(
            "SELECT Order_Form_Code, COUNT(*) FROM Orvane_Work_Form_Head GROUP BY Order_Form_Code"));
        const QHash<QString, int> wareOut = countsBy(QStringLiteral(
            "SELECT head_code, COUNT(*) FROM Orvane_Ware_Out_Form_Detail GROUP BY head_code"));
        const QHash<QString, int> shipment = countsBy(QStringLiteral(
            "SELECT head_code, COUNT(*) FROM Orvane_Shipment_Form_Detail GROUP BY head_code"));
        Query forms(c, QStringLiteral("SELECT Order_Form_Code FROM Orvane_Order_Form_head"));
        RowSet &formRows = forms.open();
        for (formRows.first(); !formRows.eof(); formRows.next()) {
            const QString code = formRows.value(0).toString();
            QVERIFY2(orderLines.value(code) == kOrderLines, qPrintable(code));
            // One set of work forms (a form per series), or none yet.
            QVERIFY2(workLines.value(code) == 0 || (workLines.value(code) == kOrderLines && workForms.value(code) == 3), qPrintable(code));
            QVERIFY2(wareOut.value(code) <= 1, qPrintable(code));
            QVERIFY2(shipment.value(code) == 0 || shipment.value(code) == kOrderLines, qPrintable(code));
            ++documents;
        }

        // Clients: a round's three clients are saved together, and the move
        // into the sub-category takes all of them or none.
        QHash<int, int> clientsIn;
        Query clients(c, QStringLiteral("SELECT GroupClass, COUNT(*) AS n FROM Client GROUP BY GroupClass"));
        RowSet &clientRows = clients.open();
        for (clientRows.first(); !clientRows.eof(); clientRows.next())
            clientsIn.insert(clientRows.asInt(QStringLiteral("GroupClass")), clientRows.asInt(QStringLiteral("n")));
        QHash<int, QList<int>> subsOf;
        Query groups(c, QStringLiteral("SELECT id, Parent_id, Class_name FROM Client_group"));
        RowSet &groupRows = groups.open();
        for (groupRows.first(); !groupRows.eof(); groupRows.next())
            subsOf[groupRows.asInt(QStringLiteral("Parent_id"))] << groupRows.asInt(QStringLiteral("id"));
        for (groupRows.first(); !groupRows.eof(); groupRows.next()) {
            const QString name = groupRows.asString(QStringLiteral("Class_name"));
            if (!name.startsWith(QStringLiteral("轮")))
                continue;
            const int id = groupRows.asInt(QStringLiteral("id"));
            const int here = clientsIn.value(id);
            const QList<int> subs = subsOf.value(id);
            if (!subs.isEmpty())
                QVERIFY2(subs.size() == 1 && here == 0 && clientsIn.value(subs.first()) == 3, qPrintable(name));
            else
                QVERIFY2(here == 0 || here == 3, qPrintable(name));
            ++documents;
        }
    }();
    return documents;
}

int killCount(Engine engine)
{
    const int wanted = qEnvironmentVariableIntValue("QM_CRASH_KILLS");
    return wanted > 0 ? wanted : (engine == Engine::SQLite ? 20 : 5);
}

QProcess *startWorker(QObject *parent, Connection &c, const QStringList &arguments)
{
    auto *worker = new QProcess(parent);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kWorkerBook), test::bookAddress(c));
    worker->setProcessEnvironment(env);
    worker->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    worker->start(QCoreApplication::applicationFilePath(), arguments);
    return worker;
}

} // namespace

class TestCrashSafety : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

private slots:
    void killedWorkerLeavesWholeDocuments_data() { test::addEngineRows(); }
    void killedWorkerLeavesWholeDocuments()
    {
        Connection c(QStringLiteral("book"));
        QM_OPEN_INSTALLED(c, mDir.path());
        addFiftyGoods(c);
        const quint32 seed = qEnvironmentVariableIsSet("QM_CRASH_SEED") ? quint32(qEnvironmentVariableIntValue("QM_CRASH_SEED"))
                                                                          : QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        const int kills = killCount(c.engine());
        int rounds = 0, documents = 0;
        QElapsedTimer clock;
        clock.start();
        for (int kill = 0; kill < kills; ++kill) {
            QProcess *worker = startWorker(this, c, {QStringLiteral("crash")});
            QVERIFY(worker->waitForStarted(10000));
            // Killed somewhere in its first rounds: from the opening of the
            // book to the middle of a later round.
            QThread::msleep(random.bounded(50, 1500));
            QVERIFY2(worker->state() == QProcess::Running, "the worker ended by itself");
            worker->kill();
            QVERIFY(worker->waitForFinished(10000));
            rounds += worker->readAllStandardOutput().count("round\n");
            delete worker;

            // A fresh connection, as the next program start would open it.
            Connection after(QStringLiteral("after"));
            test::openBookAddress(after, test::bookAddress(c));
            documents += checkBook(after, true);
            if (QTest::currentTestFailed()) {
                qWarning("failed after kill %d (seed %u)", kill + 1, seed);
                return;
            }
        }
        qInfo("%d kills survived, %d whole rounds, %d documents checked, %lld ms (seed %u)", kills, rounds, documents,
              clock.elapsed(), seed);
        // The kills must have hit saves, not only starts.
        QVERIFY(test::cell(c, QStringLiteral("SELECT COUNT(*) FROM Quotation_Head")).toInt() > 0);
    }

    void twoWorkstationsLoseNothing_data() { test::addEngineRows(); }
    void twoWorkstationsLoseNothing()
    {
        Connection c(QStringLiteral("book"));
        QM_OPEN_INSTALLED(c, mDir.path());
        addFiftyGoods(c);
        QuotationDocument shared(c);
        shared.startNew(kUser);
        shared.addGoods(goodsCode(1));
        shared.addGoods(goodsCode(2));
        shared.save();
        const int rounds = 15;
        QProcess *a = startWorker(this, c, {QStringLiteral("workstation"), shared.billNo(), QString::number(rounds)});
        QProcess *b = startWorker(this, c, {QStringLiteral("workstation"), shared.billNo(), QString::number(rounds)});
        QVERIFY(a->waitForStarted(10000) && b->waitForStarted(10000));
        for (QProcess *worker : {a, b}) {
            worker->write("go\n");
            QVERIFY(worker->waitForBytesWritten(10000));
        }
        int saved = 0, refused = 0;
        for (QProcess *worker : {a, b}) {
            QVERIFY(worker->waitForFinished(120000));
            QCOMPARE(worker->exitStatus(), QProcess::NormalExit);
            QCOMPARE(worker->exitCode(), 0);
            const QList<QByteArray> figures = worker->readAllStandardOutput().trimmed().split(' ');
            QCOMPARE(figures.size(), 3);
            saved += figures.at(0).toInt();
            refused += figures.at(1).toInt();
            // Two goods and the freight line, never a second generation's on top.
            QCOMPARE(figures.at(2).toInt(), 3);
        }
        qInfo("%d saves, %d refused as saved meanwhile by the other workstation", saved, refused);
        QCOMPARE(saved, 2 * rounds);
        // The workstations did meet (a save refused with the message of a quotation saved meanwhile).
        QVERIFY(refused > 0);
        // Every increment that went through is in the freight: none overwritten.
        QCOMPARE(test::figure(c, shared.billNo(), QStringLiteral("Freight")), double(2 * rounds));
        QCOMPARE(test::count(c, QStringLiteral("Quotation_Detail"), QStringLiteral("HeadNo"), shared.billNo()), 2);
        // Generated once more at the end: two goods and the freight line, not twice that.
        QCOMPARE(test::count(c, QStringLiteral("Receipt_Detail"), QStringLiteral("HeadNo"), shared.billNo()), 3);
        // Each workstation kept every second quotation of its own, each under its own number.
        QCOMPARE(test::cell(c, QStringLiteral("SELECT COUNT(*) FROM Quotation_Head")).toInt(), 1 + 2 * ((rounds + 1) / 2));
        checkBook(c, false);
    }

    // One workstation saves a quotation again and again while two others
    // delete it: the edit never brings it back in part, and the deletes do
    // not trip over each other.
    void deleteWhileAnotherSaves_data() { test::addEngineRows(); }
    void deleteWhileAnotherSaves()
    {
        Connection c(QStringLiteral("book"));
        QM_OPEN_INSTALLED(c, mDir.path());
        addFiftyGoods(c);
        for (int attempt = 0; attempt < 3; ++attempt) {
            QuotationDocument shared(c);
            shared.startNew(kUser);
            shared.addGoods(goodsCode(1));
            shared.addGoods(goodsCode(2));
            shared.save();
            QuotationReceipts receipts(c, shared.billNo());
            receipts.setUp(kUser);
            receipts.generateGoods();
            QProcess *editor = startWorker(this, c, {QStringLiteral("edit"), shared.billNo()});
            QProcess *first = startWorker(this, c, {QStringLiteral("delete"), shared.billNo()});
            QProcess *second = startWorker(this, c, {QStringLiteral("delete"), shared.billNo()});
            for (QProcess *worker : {editor, first, second}) {
                QVERIFY(worker->waitForStarted(10000));
                worker->write("go\n");
                QVERIFY(worker->waitForBytesWritten(10000));
            }
            for (QProcess *worker : {editor, first, second}) {
                QVERIFY(worker->waitForFinished(120000));
                QCOMPARE(worker->exitStatus(), QProcess::NormalExit);
                QCOMPARE(worker->exitCode(), 0);
            }
            const QByteArray said = editor->readAllStandardOutput();
            QVERIFY2(said.startsWith("refused") || said.startsWith("gone"), said.constData());
            qInfo("editor: %s", said.trimmed().constData());
            for (QProcess *worker : {editor, first, second})
                delete worker;
            for (const auto &[table, field] : {std::pair{"Quotation_Head", "BillNo"}, {"Quotation_Detail", "HeadNo"},
                                               {"Receipt_Head", "QuotationNo"}, {"Receipt_Detail", "HeadNo"}})
                QCOMPARE(test::count(c, QLatin1String(table), QLatin1String(field), shared.billNo()), 0);
            checkBook(c, false);
        }
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString book = qEnvironmentVariable(kWorkerBook);
    if (!book.isEmpty()) {
        try {
            Connection c(QStringLiteral("worker"));
            test::openBookAddress(c, book);
            const QString work = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
            if (work == QLatin1String("crash"))
                return crashWorker(c);
            if (work == QLatin1String("edit") && argc > 2)
                return editUntilDeleted(c, QString::fromLocal8Bit(argv[2]));
            if (work == QLatin1String("delete") && argc > 2)
                return deleteSoon(c, QString::fromLocal8Bit(argv[2]));
            if (work == QLatin1String("workstation") && argc > 3)
                return workstation(c, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]).toInt());
            return 2;
        } catch (const Error &error) {
            qWarning("%s", qPrintable(error.message()));
            return 3;
        }
    }
    TestCrashSafety test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crashsafety.moc"
