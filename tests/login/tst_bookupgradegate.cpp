// Login to a book of another version: an older book is upgraded when the
// user agrees and left untouched when not; a newer book is refused.
#include "app/loginstate.h"
#include "db/connection.h"
#include "db/datamodule.h"
#include "db/query.h"
#include "db/schemacatalogue.h"
#include "db/schemaupgrade.h"
#include "login/bookupgradegate.h"
#include "login/loginfrm.h"
#include "main/main_frm.h"
#include "main/skin.h"
#include "support/installedbook.h"
#include "support/scripteddialogs.h"
#include "support/sqldump.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace qm;

namespace {

/// The super user's password of the fixture books.
const QString kFixturePassword = QStringLiteral("fixture");

/// An installed program folder whose ordinary book is replaced by the book
/// of the first round of building.
struct OldBookProgram
{
    // A copy of the installed program whose first book is replaced by a book loaded from an SQL
    // dump.
    test::InstalledProgramFolder folder;
    // Held by pointer so that the data module is made only after the book file has been replaced.
    std::unique_ptr<TDataModule1> module;
    // The book file is removed, created anew, filled from the dump and closed before the module
    // opens its connections.
    OldBookProgram()
    {
        skin::writeRuntimePictures(folder.path() + QStringLiteral("Resource"));
        QFile::remove(folder.firstBookFile());
        Connection book(QStringLiteral("qm_test_gate_load"));
        book.createFile(folder.firstBookFile());
        test::loadSqlDump(book, test::fixtureBooksDir() + QStringLiteral("book-82b16d6.sqlite.sql"));
        book.close();
        module = std::make_unique<TDataModule1>();
        module->OpenConnections();
    }
    // Reads the version through a connection of its own, separate from the module's.
    int bookVersion() const
    {
        Connection book(QStringLiteral("qm_test_gate_version"));
        book.openFile(folder.firstBookFile());
        return SchemaVersion::of(book, DatabaseKind::AccountBook);
    }
    // Only backups named for book 001 that end in .db.gz are counted.
    QStringList backups() const
    {
        // The copy before an upgrade goes to the backup folder.
        return QDir(folder.path() + QStringLiteral("DB/Backup")).entryList({QStringLiteral("UserAccountBook001-*-v*.db.gz")}, QDir::Files);
    }
};

/// Logs in as the super user on the main window's login dialog; returns its result.
int logIn(Tmain_frm &window, const QString &password)
{
    TLoginFrm *login = window.loginDialog();
    login->show();
    login->cxComboBox_Username->setEditText(QStringLiteral("超级用户"));
    login->cxTextEdit_Password->setText(password);
    login->cxButton_Login->click();
    // The result is read after the click, which runs the whole login with its question and any
    // upgrade.
    const int result = login->result();
    login->hide();
    return result;
}

} // namespace

class TestBookUpgradeGate : public QObject
{
    Q_OBJECT

private slots:
    void declinedUpgradeLeavesBookAlone()
    {
        OldBookProgram program;
        test::ScriptedDialogsScope dialogs;
        dialogs->answerQuestion(false);
        Tmain_frm window(*program.module);
        // With the upgrade declined, the login is rejected, exactly one question is asked, and it
        // names the book and the rounding of amounts to cents.
        QCOMPARE(logIn(window, kFixturePassword), int(QDialog::Rejected));
        const QStringList questions = dialogs->texts(QStringLiteral("question"));
        QCOMPARE(questions.size(), 1);
        QVERIFY2(questions[0].startsWith(QStringLiteral("账本 默认账本 需要升级到新版本，升级前会先备份。现在升级吗？")), qPrintable(questions[0]));
        QVERIFY(questions[0].contains(QStringLiteral("收据和支出的金额保留到分")));
        QVERIFY(CurrentUser().UserName.isEmpty());
        // The dump's book is at version 1 and stays there, with no backup made.
        QCOMPARE(program.bookVersion(), 1);
        QVERIFY(program.backups().isEmpty());
    }

    void acceptedUpgradeRunsThenLogsIn()
    {
        OldBookProgram program;
        test::ScriptedDialogsScope dialogs;
        dialogs->answerQuestion(true);
        Tmain_frm window(*program.module);
        // After agreeing, the login succeeds, the book reaches the current version, one backup
        // exists, and the single note names that backup file.
        QCOMPARE(logIn(window, kFixturePassword), int(QDialog::Accepted));
        QCOMPARE(CurrentUser().UserName, QStringLiteral("超级用户"));
        QCOMPARE(program.bookVersion(), SchemaVersion::current(DatabaseKind::AccountBook));
        QCOMPARE(program.backups().size(), 1);
        const QStringList notes = dialogs->texts(QStringLiteral("information"));
        QCOMPARE(notes.size(), 1);
        QVERIFY2(notes[0].contains(program.backups().constFirst()), qPrintable(notes[0]));
    }

    void wrongPasswordAsksNothing()
    {
        OldBookProgram program;
        test::ScriptedDialogsScope dialogs;
        Tmain_frm window(*program.module);
        // A wrong password is rejected before any upgrade question is asked, and the book keeps
        // version 1.
        QCOMPARE(logIn(window, QStringLiteral("wrong")), int(QDialog::Rejected));
        QVERIFY(dialogs->texts(QStringLiteral("question")).isEmpty());
        QCOMPARE(program.bookVersion(), 1);
    }

    void newerBookIsRefused()
    {
        test::InstalledProgramFolder folder;
        skin::writeRuntimePictures(folder.path() + QStringLiteral("Resource"));
        // One above the version this program knows.
        const int newer = SchemaVersion::current(DatabaseKind::AccountBook) + 1;
        {
            Connection book(QStringLiteral("qm_test_gate_newer"));
            book.openFile(folder.firstBookFile());
            // A version row is inserted into the installed book's version table, so the book reads
            // as the newer version.
            Query mark(book, QStringLiteral("INSERT INTO Sys_Schema_Version (version, step) VALUES (:v, '以后的版本')"));
            mark.bind(QStringLiteral("v"), newer).execute();
        }
        TDataModule1 module;
        module.OpenConnections();
        test::ScriptedDialogsScope dialogs;
        Tmain_frm window(module);
        // The installed book uses the test super user's password, not the dump's fixture password.
        QCOMPARE(logIn(window, test::testSuperUserPassword()), int(QDialog::Rejected));
        const QStringList notes = dialogs->texts(QStringLiteral("information"));
        QCOMPARE(notes.size(), 1);
        // The single note names the book's version number and compares it with this program.
        QVERIFY2(notes[0].contains(QStringLiteral("第%1版，比本程序").arg(newer)), qPrintable(notes[0]));
        QVERIFY(CurrentUser().UserName.isEmpty());
        Connection book(QStringLiteral("qm_test_gate_newer_after"));
        book.openFile(folder.firstBookFile());
        // The refused login leaves the newer version in the book.
        QCOMPARE(SchemaVersion::of(book, DatabaseKind::AccountBook), newer);
    }
};

QTEST_MAIN(TestBookUpgradeGate)
#include "tst_bookupgradegate.moc"
