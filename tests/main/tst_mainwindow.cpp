// The login dialog, account-book creation from it, and the main window.
#include "admin/firmdataoffer.h"
#include "admin/sys_currcorpinfo_frm.h"
#include "admin/sys_systemsetting_frm.h"
#include "app/loginstate.h"
#include "app/programfolder.h"
#include "db/datamodule.h"
#include "db/guardedoperations.h"
#include "db/operationrights.h"
#include "db/passwordhash.h"
#include "db/query.h"
#include "login/loginfrm.h"
#include "login/sys_builtaccoutbook_frm.h"
#include "main/about_frm.h"
#include "main/main_frm.h"
#include "main/mainentries.h"
#include "main/skin.h"
#include "main/skinwidgets.h"
#include "help/thelp_frm.h"
#include "support/helpfiles.h"
#include "support/installedbook.h"
#include "support/scripteddialogs.h"
#include "ui/waitdialog.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace qm;

namespace {

/// An installed program folder with the skin pictures, its data module
/// connected and the real rights check installed.
struct Program
{
    // Declared before module, so the program folder exists before the data module is built and
    // outlives it when a Program is destroyed.
    test::InstalledProgramFolder folder;
    TDataModule1 module;
    // Writes the skin pictures first, then opens the connections, then installs the rights check,
    // so a window built on this module finds its pictures, an open book and a live check.
    Program()
    {
        // The login relies on these pictures: removing Resource/active1.jpg makes login() fail
        // with an error naming that file.
        skin::writeRuntimePictures(folder.path() + QStringLiteral("Resource"));
        module.OpenConnections();
        // Every guarded action now passes its two strings to CheckOperationRight; a refusal shows
        // up in the scripted dialogs as an error equal to RightsRefused::refusalMessage().
        ui::ActionManager::setRightsCheck([](const QString &a, const QString &f) { CheckOperationRight(a, f); });
    }
    // Clears the global check so it does not outlive this Program's module; each test builds its
    // own Program.
    ~Program() { ui::ActionManager::setRightsCheck(nullptr); }

    /// Adds a user of `group` (a group without rights unless it is 管理员组).
    void addUser(const QString &name, const QString &password, const QString &group)
    {
        // One prepared statement serves both inserts; each execute uses the values bound just
        // before it.
        Query add(module.ADOConnection_Main, QStringLiteral("INSERT INTO Sys_user (User_name, password, User_Group, type) VALUES (:n, :p, :g, :t)"));
        if (group != QStringLiteral("管理员组")) {
            add.bind(QStringLiteral("n"), group).bind(QStringLiteral("p"), QString()).bind(QStringLiteral("g"), QStringLiteral("0")).bind(QStringLiteral("t"), 0);
            add.execute();
        }
        // Only the hash is stored; the login tests check the stored value with
        // PasswordHash::verify.
        add.bind(QStringLiteral("n"), name).bind(QStringLiteral("p"), PasswordHash::hash(password)).bind(QStringLiteral("g"), group).bind(QStringLiteral("t"), 1);
        add.execute();
    }
};

/// Fills the login dialog and presses 确定 as the user would.
std::function<int(QDialog *)> typeLogin(const QString &user, const QString &password, const QString &book = QString())
{
    // Captures by value, so the strings stay alive until the handler runs inside the window's
    // modal call; the handler's return value becomes that dialog's result.
    return [=](QDialog *d) {
        auto *login = static_cast<TLoginFrm *>(d);
        // The dialog is shown so its widgets take text, clicks and keys as they would for a user.
        login->show();
        login->cxComboBox_Username->setEditText(user);
        // The default argument is a null QString, so by default the dialog keeps its preselected
        // book; an explicitly passed empty string would still be typed in.
        if (!book.isNull())
            login->cxComboBox_AccountBook->setEditText(book);
        login->cxTextEdit_Password->setText(password);
        login->cxButton_Login->click();
        // After the click, the result is Accepted only if the login succeeded; a refused attempt
        // leaves the dialog Rejected.
        const int result = login->result();
        login->hide();
        return result;
    };
}

} // namespace

// QtTest runs each private slot as a test. Each test builds its own Program, and most open a
// ScriptedDialogsScope that answers modal dialogs, menus and questions and records the texts
// shown.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void cancellingFirstLoginEndsProgram()
    {
        Program program;
        test::ScriptedDialogsScope dialogs;
        Tmain_frm window(program.module);
        // Rejecting the login that showing the window asks for makes the program exit its event
        // loop with code 0.
        dialogs->onModal([](QDialog *) { return int(QDialog::Rejected); });
        window.show();
        QCOMPARE(test::loopExitCode(), 0);
        // The labels and the current user stay in their logged-out state.
        QCOMPARE(window.cxLabel_Username->text(), QStringLiteral("未登录"));
        QVERIFY(CurrentUser().UserName.isEmpty());
    }

    void loginChecksPasswordOnChosenBook()
    {
        Program program;
        test::ScriptedDialogsScope dialogs;
        Tmain_frm window(program.module);
        TLoginFrm *login = window.loginDialog();
        login->show();
        // The super user is preselected and offered, while the row of a group is not.
        QCOMPARE(login->cxComboBox_Username->currentText(), QStringLiteral("超级用户"));
        QVERIFY(login->cxComboBox_Username->findText(QStringLiteral("超级用户")) >= 0);
        QVERIFY(login->cxComboBox_Username->findText(QStringLiteral("管理员组")) < 0); // groups are not offered
        // A book is preselected; later checks compare the logged-in book against this name.
        const QString book = login->cxComboBox_AccountBook->currentText();
        QVERIFY(!book.isEmpty());

        // Wrong password: message, field emptied, dialog stays.
        login->cxTextEdit_Password->setText(QStringLiteral("wrong"));
        login->cxButton_Login->click();
        // A wrong password shows exactly one message, empties the password field and leaves the
        // dialog open and Rejected.
        QCOMPARE(dialogs->texts(QStringLiteral("information")), QStringList{QStringLiteral("密码错误,请重新输入密码")});
        QVERIFY(login->cxTextEdit_Password->text().isEmpty());
        QCOMPARE(login->result(), int(QDialog::Rejected));
        QVERIFY(CurrentUser().UserName.isEmpty());

        // A group's row cannot log in, whatever its password.
        login->cxComboBox_Username->setEditText(QStringLiteral("管理员组"));
        login->cxTextEdit_Password->setText(QString());
        // Logging in with a group's name is refused with a second information message.
        login->cxButton_Login->click();
        QCOMPARE(dialogs->texts(QStringLiteral("information")).size(), 2);

        // The book typed in another letter case; Enter in the password field logs in.
        login->cxComboBox_Username->setEditText(QStringLiteral("超级用户"));
        // The surrounding blanks and the upper case must still find the book, and
        // CurrentAccountBook keeps the stored name rather than the typed text.
        login->cxComboBox_AccountBook->setEditText(QStringLiteral("  ") + book.toUpper() + QStringLiteral(" "));
        login->cxTextEdit_Password->setText(test::testSuperUserPassword());
        // Return in the password field has the same effect as the 确定 button.
        QTest::keyClick(login->cxTextEdit_Password, Qt::Key_Return);
        QCOMPARE(login->result(), int(QDialog::Accepted));
        QCOMPARE(CurrentUser().UserName, QStringLiteral("超级用户"));
        QVERIFY(PasswordHash::verify(CurrentUser().Password, test::testSuperUserPassword()));
        QCOMPARE(CurrentUser().UserGroup, QStringLiteral("管理员组"));
        QCOMPARE(CurrentAccountBook().AccountBookName, book);
        // A successful login remembers the user name and the book's path in the config file.
        QCOMPARE(ConfigFile().readString(QStringLiteral("DefaultSetting"), QStringLiteral("Username")), QStringLiteral("超级用户"));
        QCOMPARE(ConfigFile().readString(QStringLiteral("DB"), QStringLiteral("Path")), CurrentAccountBook().FilePath);
        // Still two messages, so a successful login adds none.
        QCOMPARE(dialogs->texts(QStringLiteral("information")).size(), 2);
    }

    void unknownBookAndForgottenBook()
    {
        Program program;
        // The remembered book matches no book in the list, so showing the login dialog reports
        // that it cannot be found.
        ConfigFile().writeString(QStringLiteral("DefaultSetting"), QStringLiteral("AccountBook"), QStringLiteral("999"));
        test::ScriptedDialogsScope dialogs;
        Tmain_frm window(program.module);
        TLoginFrm *login = window.loginDialog();
        login->show();
        QCOMPARE(dialogs->texts(QStringLiteral("information")), QStringList{QStringLiteral("找不到该账本所在的位置！")});
        login->cxComboBox_AccountBook->setEditText(QStringLiteral("没有这本账"));
        login->cxTextEdit_Password->setText(test::testSuperUserPassword());
        login->cxButton_Login->click();
        // A typed name that matches no book is refused with a message quoting it.
        QCOMPARE(dialogs->texts(QStringLiteral("information")).last(), QStringLiteral("没有名为“没有这本账”的账本，请从列表中选择账本"));
        QCOMPARE(login->result(), int(QDialog::Rejected));
        // A refused login leaves the remembered book in the config as it was.
        QCOMPARE(ConfigFile().readString(QStringLiteral("DefaultSetting"), QStringLiteral("AccountBook")), QStringLiteral("999"));
    }

    void missingActivePictureStopsLogin()
    {
        Program program;
        // Removes a picture the constructor wrote, so the otherwise valid login must stop.
        QVERIFY(QFile::remove(program.folder.path() + QStringLiteral("Resource/active1.jpg")));
        test::ScriptedDialogsScope dialogs;
        Tmain_frm window(program.module);
        dialogs->onModal(typeLogin(QStringLiteral("超级用户"), test::testSuperUserPassword()));
        QVERIFY(!window.login());
        QVERIFY(dialogs->texts(QStringLiteral("error")).first().contains(QStringLiteral("active1.jpg")));
        QVERIFY(CurrentUser().UserName.isEmpty());
        // The login aborts before the version label is filled in and before a user is set.
        QVERIFY(window.Label_version->text().isEmpty());
    }

    // A new installation: after the first login the firm's data is offered
    // once, its window opened ready for typing; 否 skips it, and a book
    // with a firm name is not asked at all.
    void firstLoginOffersTheFirmData()
    {
        Program program;
        test::ScriptedDialogsScope dialogs;
        Tmain_frm window(program.module);
        // Makes the window offer the firm data after login, as on a new installation.
        window.setOfferFirmData(true);
        // The first handler answers the login dialog; the next one answers the window the offer
        // opens.
        dialogs->onModal(typeLogin(QStringLiteral("超级用户"), test::testSuperUserPassword()));
        // Answers yes to the offer question before it is asked.
        dialogs->answerQuestion(true);
        QString opened;
        bool editable = false;
        dialogs->onModal([&](QDialog *d) {
            opened = d->objectName();
            if (auto *corp = qobject_cast<TSYS_CurrCorpInfo_Frm *>(d))
                editable = !corp->field(QStringLiteral("Corp_name"))->isReadOnly();
            // Ends the event loop that showing the window started, so loopExitCode returns 0 and
            // the test goes on.
            QCoreApplication::exit(0);
            return int(QDialog::Rejected);
        });
        window.show();
        QCOMPARE(test::loopExitCode(), 0);
        QCOMPARE(opened, QStringLiteral("SYS_CurrCorpInfo_Frm"));
        QVERIFY(editable);
        QVERIFY(dialogs->texts(QStringLiteral("question")).value(0).startsWith(QStringLiteral("现在填写使用单位资料吗？")));

        Connection &book = program.module.ADOConnection_Main;
        dialogs->answerQuestion(false);
        // Answering no makes offer return false.
        QVERIFY(!FirmDataOffer::offer(book));
        // Once the firm has a name, firmNameMissing is false and offer no longer asks.
        Query(book, QStringLiteral("UPDATE Sys_Corp SET Corp_name = :n")).bind(QStringLiteral("n"), QStringLiteral("海鸥贸易")).execute();
        QVERIFY(!FirmDataOffer::firmNameMissing(book));
        // Drops the recorded texts, so the emptiness check below covers only the next offer call.
        dialogs->clear();
        QVERIFY(!FirmDataOffer::offer(book));
        QVERIFY(dialogs->texts(QStringLiteral("question")).isEmpty());
        window.hide();
    }

    void navigationButtonsFollowRights()
    {
        Program program;
        // The quote in the name and the %1 in the password must pass through storage and login
        // unaltered.
        program.addUser(QStringLiteral("店员'小王"), QStringLiteral("pw%1"), QStringLiteral("销售组"));
        test::ScriptedDialogsScope dialogs;
        Tmain_frm window(program.module);
        dialogs->onModal(typeLogin(QStringLiteral("店员'小王"), QStringLiteral("pw%1")));
        QVERIFY(window.login());
        QCOMPARE(window.cxLabel_Username->text(), QStringLiteral("店员'小王"));
        // The login time reads as eight date digits, a blank, then hh:mm:ss.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{8} \\d{2}:\\d{2}:\\d{2}$")).match(window.cxLabel_LoginTime->text()).hasMatch());
        QCOMPARE(window.Label_version->text(), QStringLiteral("软件版本:Quillmoor3.0"));
        // After login, page 5 shows and button 1 is active (state 3).
        QCOMPARE(window.currentPage(), 5);
        QCOMPARE(window.navButton(1)->state(), 3);

        // Page switches are open to everyone.
        window.navClick(4);
        QCOMPARE(window.currentPage(), 1);
        QCOMPARE(window.navButton(4)->state(), 3);
        QCOMPARE(window.navButton(1)->state(), 1);

        // Action22 is guarded and this group holds no right: refused.
        window.navMouseMove(1, 50, 20);
        QCOMPARE(window.navButton(1)->state(), 2);
        // The refused click shows one refusal, keeps page 1 and turns button 1 from hot back to
        // plain.
        window.navClick(1);
        QCOMPARE(dialogs->texts(QStringLiteral("error")), QStringList{RightsRefused::refusalMessage()});
        QCOMPARE(window.currentPage(), 1);
        QCOMPARE(window.navButton(1)->state(), 1);
        QCOMPARE(window.navButton(4)->state(), 3); // an active button stays active

        // Granted to the group: page 5 and button 1 active.
        Query grant(program.module.ADOConnection_Main, QStringLiteral("INSERT INTO Sys_user_Operation (User_name, Action_id) SELECT :g, id FROM Sys_Operation_Table WHERE LOWER(Action_Name) = 'action22'"));
        grant.bind(QStringLiteral("g"), QStringLiteral("销售组"));
        QCOMPARE(grant.execute(), 1);
        // With Action22 granted, the same click now switches to page 5 and moves the active state
        // from button 4 to button 1.
        window.navClick(1);
        QCOMPARE(window.currentPage(), 5);
        QCOMPARE(window.navButton(1)->state(), 3);
        QCOMPARE(window.navButton(4)->state(), 1);
        // The page shows; the quotation list (Action21) is refused on its own.
        QCOMPARE(dialogs->texts(QStringLiteral("error")), (QStringList{RightsRefused::refusalMessage(), RightsRefused::refusalMessage()}));
        // With Action21 granted too, button 1 opens the quotation list.
        Query grantList(program.module.ADOConnection_Main, QStringLiteral("INSERT INTO Sys_user_Operation (User_name, Action_id) SELECT :g, id FROM Sys_Operation_Table WHERE LOWER(Action_Name) = 'action21'"));
        grantList.bind(QStringLiteral("g"), QStringLiteral("销售组"));
        QCOMPARE(grantList.execute(), 1);
        QString opened;
        // Records the next modal window instead of running it.
        dialogs->onModal([&opened](QDialog *d) {
            opened = d->objectName();
            return int(QDialog::Rejected);
        });
        // Clicking button 1 while page 5 already shows opens the quotation list, now that Action21
        // is granted.
        window.navClick(1);
        QCOMPARE(opened, QStringLiteral("Form_Quotation_List"));
    }

    void statisticsCaptionsNameTheirWindows()
    {
        // An owner hides income from a clerk by the caption in the rights
        // tree: the income window is refused, the expense window opens.
        Program program;
        program.addUser(QStringLiteral("小李"), QStringLiteral("pw"), QStringLiteral("出纳组"));
        // Grants every operation except those whose caption is 收入统计; more than 100 rows must
        // result.
        Query grant(program.module.ADOConnection_Main, QStringLiteral(
            "INSERT INTO Sys_user_Operation (User_name, Action_id) SELECT :g, id FROM Sys_Operation_Table WHERE Action_Title <> :hidden"));
        grant.bind(QStringLiteral("g"), QStringLiteral("出纳组")).bind(QStringLiteral("hidden"), QStringLiteral("收入统计"));
        QVERIFY(grant.execute() > 100);
        test::ScriptedDialogsScope dialogs;
        Tmain_frm window(program.module);
        dialogs->onModal(typeLogin(QStringLiteral("小李"), QStringLiteral("pw")));
        QVERIFY(window.login());
        // No window is planned: opening one would fail the test.
        window.ActionManager1.runAction(QStringLiteral("Action9"));
        // The one operation left out is refused with one error.
        QCOMPARE(dialogs->texts(QStringLiteral("error")), QStringList{RightsRefused::refusalMessage()});
        QStringList opened;
        dialogs->onModal([&opened](QDialog *d) {
            opened << d->objectName();
            return int(QDialog::Rejected);
        });
        window.ActionManager1.runAction(QStringLiteral("Action10"));
        // The other statistics action opens its window, and no further refusal appears.
        QCOMPARE(opened, QStringList{QStringLiteral("Report_Orvane_payout_Frm")});
        QCOMPARE(dialogs->texts(QStringLiteral("error")).size(), 1);
    }

    // Each row gives the point moved to on button 2 and the state expected: 60,20 is hot, while x
    // 5, y 5, x 141 or y 41 leave the button plain.
    void hotStateFollowsPointer_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("state");
        QTest::newRow("inside") << 60 << 20 << 2;
        QTest::newRow("left edge") << 5 << 20 << 1;
        QTest::newRow("top edge") << 60 << 5 << 1;
        QTest::newRow("right part") << 141 << 20 << 1;
        QTest::newRow("bottom part") << 60 << 41 << 1;
    }

    void hotStateFollowsPointer()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, state);
        // The window is never shown here, so no login dialog is asked for and no scripted dialogs
        // are needed.
        Program program;
        Tmain_frm window(program.module);
        window.navMouseMove(3, 60, 20);
        QCOMPARE(window.navButton(3)->state(), 2);
        // Button 3 must drop back even in the rows where button 2 does not become hot.
        window.navMouseMove(2, x, y); // another button turns hot: the first one drops back
        QCOMPARE(window.navButton(3)->state(), 1);
        QCOMPARE(window.navButton(2)->state(), state);
    }

    void sizeLimitsHoldWhenMaximised()
    {
        Program program;
        Tmain_frm window(program.module);
        // Setting a user before show keeps the window from prompting for a login.
        CurrentUser().set(QStringLiteral("超级用户"), QString(), QStringLiteral("管理员组")); // no login prompt
        window.show();
        // Image8 toggles maximising; even maximised, the window stays between 820×600 and
        // 1032×776.
        window.Image8->clicked();
        QVERIFY(window.isMaximized());
        QVERIFY(window.width() <= 1032 && window.height() <= 776);
        QVERIFY(window.width() >= 820 && window.height() >= 600);
        window.Image8->clicked();
        QVERIFY(!window.isMaximized());
        // Manual resizes are clamped too: 2000×2000 gives 1032×776 and 10×10 gives 820×600.
        window.resize(2000, 2000);
        QCOMPARE(window.size(), QSize(1032, 776));
        window.resize(10, 10);
        QCOMPARE(window.size(), QSize(820, 600));
    }

    void onlyThePageMarginClosesTheWindow()
    {
        Program program;
        Tmain_frm window(program.module);
        CurrentUser().set(QStringLiteral("超级用户"), QString(), QStringLiteral("管理员组")); // no login prompt
        window.show();
        auto *pages = window.findChild<QStackedWidget *>(QStringLiteral("PageControl1"));
        // A click inside the current page, near its lower left corner, must not close the window.
        QTest::mouseClick(pages->currentWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, pages->height() - 5));
        QVERIFY(window.isVisible());
        QWidget *area = pages->parentWidget();
        // A click on the area around the pages closes the window.
        QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
        QVERIFY(!window.isVisible());
    }

    void loginAgainAsAnotherUser()
    {
        Program program;
        // A second administrator whose name and password contain quotes.
        program.addUser(QStringLiteral("会计 O'Neil"), QStringLiteral("p'w"), QStringLiteral("管理员组"));
        test::ScriptedDialogsScope dialogs;
        Tmain_frm window(program.module);
        dialogs->onModal(typeLogin(QStringLiteral("超级用户"), test::testSuperUserPassword()));
        QVERIFY(window.login());
        // A marker value that shows whether the re-login writes a new login time.
        window.cxLabel_LoginTime->setText(QStringLiteral("old"));
        window.showPage(2);

        // The menu that Action_ManuSystemSetting pops up is answered with 重新登陆, and the queued
        // login handler then logs in as the other user.
        dialogs->answerMenu(QStringLiteral("重新登陆"));
        dialogs->onModal(typeLogin(QStringLiteral("会计 O'Neil"), QStringLiteral("p'w")));
        QVERIFY(window.ActionManager1.runAction(QStringLiteral("Action_ManuSystemSetting")));
        QCOMPARE(window.cxLabel_Username->text(), QStringLiteral("会计 O'Neil"));
        QVERIFY(window.cxLabel_LoginTime->text() != QStringLiteral("old"));
        // A completed re-login resets the window to page 5.
        QCOMPARE(window.currentPage(), 5);
        QCOMPARE(CurrentUser().UserName, QStringLiteral("会计 O'Neil"));

        // Cancelled before any attempt: nothing changes.
        dialogs->onModal([](QDialog *) { return int(QDialog::Rejected); });
        window.showPage(3);
        // Action_LoginAgain runs even though the dialog is cancelled; page and user stay as they
        // were.
        QVERIFY(window.ActionManager1.runAction(QStringLiteral("Action_LoginAgain")));
        QCOMPARE(window.currentPage(), 3);
        QCOMPARE(CurrentUser().UserName, QStringLiteral("会计 O'Neil"));
    }

    // A window that closed the book (a restore replaced it) leaves the main
    // window asking for a login, which opens the book again.
    void bookClosedByAWindowAsksForLogin()
    {
        Program program;
        test::ScriptedDialogsScope dialogs;
        Tmain_frm window(program.module);
        dialogs->onModal(typeLogin(QStringLiteral("超级用户"), test::testSuperUserPassword()));
        QVERIFY(window.login());
        // Chooses 系统设置 from the settings menu; its window is answered by the next handler.
        dialogs->answerMenu(QStringLiteral("系统设置"));
        bool settingsOpened = false;
        dialogs->onModal([&](QDialog *d) {
            settingsOpened = qobject_cast<TSYS_SystemSetting_Frm *>(d) != nullptr;
            // Closes the book while the settings window is open, so the main window finds it
            // closed once that window returns.
            program.module.ADOConnection_Main.close();
            return int(QDialog::Rejected);
        });
        bool loginAsked = false;
        const auto login = typeLogin(QStringLiteral("超级用户"), test::testSuperUserPassword());
        // The login that follows must be the login dialog, and logging in there reopens the main
        // connection.
        dialogs->onModal([&](QDialog *d) {
            loginAsked = qobject_cast<TLoginFrm *>(d) != nullptr;
            return login(d);
        });
        QVERIFY(window.ActionManager1.runAction(QStringLiteral("Action_ManuSystemSetting")));
        QVERIFY(settingsOpened);
        QVERIFY(loginAsked);
        QVERIFY(program.module.ADOConnection_Main.isOpen());
    }

    void loginToMissingBookChangesNothing()
    {
        Program program;
        // Registers a book whose file does not exist in the program folder.
        Query add(program.module.ADOConnection_system,
                  QStringLiteral("INSERT INTO AccountBook (AccountBookName, FilePath, Type) VALUES ('丢失的账本', :p, 0)"));
        add.bind(QStringLiteral("p"), QStringLiteral("db\\Missing.db"));
        add.execute();
        test::ScriptedDialogsScope dialogs;
        Tmain_frm window(program.module);
        dialogs->onModal(typeLogin(QStringLiteral("超级用户"), test::testSuperUserPassword()));
        QVERIFY(window.login());
        const QString bookFile = program.module.ADOConnection_Main.filePath();
        // Keeps the exact bytes of config.ini so they can be compared after the failed attempt.
        const QByteArray configBefore = [&] {
            QFile f(program.folder.path() + QStringLiteral("config.ini"));
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();

        // A right password for a book whose file is gone: one message naming
        // the file, the dialog stays, nothing switches.
        TLoginFrm *login = window.loginDialog();
        login->show();
        // Resets any result left from earlier use of the dialog, so the Rejected check below
        // proves this click did not accept.
        login->setResult(QDialog::Rejected);
        login->cxComboBox_AccountBook->setEditText(QStringLiteral("丢失的账本"));
        login->cxTextEdit_Password->setText(test::testSuperUserPassword());
        login->cxButton_Login->click();
        // Information and error texts are merged because exactly one message is expected, whatever
        // its kind.
        const QStringList shown = dialogs->texts(QStringLiteral("information")) + dialogs->texts(QStringLiteral("error"));
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().contains(QStringLiteral("Missing.db")), qPrintable(shown.first()));
        QCOMPARE(login->result(), int(QDialog::Rejected));
        // Unlike the 0 seen when the first login is cancelled, the program was not told to end.
        QCOMPARE(test::loopExitCode(), -1);
        // The open book and its file stay the same, and config.ini is unchanged byte for byte.
        QVERIFY(program.module.ADOConnection_Main.isOpen());
        QCOMPARE(program.module.ADOConnection_Main.filePath(), bookFile);
        QFile f(program.folder.path() + QStringLiteral("config.ini"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), configBefore);
        login->hide();
    }

    void loginAgainLeavesOneActiveButton()
    {
        Program program;
        test::ScriptedDialogsScope dialogs;
        Tmain_frm window(program.module);
        dialogs->onModal(typeLogin(QStringLiteral("超级用户"), test::testSuperUserPassword()));
        QVERIFY(window.login());
        // Makes button 3 active before logging in again.
        window.navClick(3);
        dialogs->onModal(typeLogin(QStringLiteral("超级用户"), test::testSuperUserPassword()));
        QVERIFY(window.login());
        int active = 0;
        for (NavButton *button : window.findChildren<NavButton *>())
            active += button->state() == 3;
        QCOMPARE(active, 1);
    }

    void waitDialogCentresOverMainWindow()
    {
        Program program;
        Tmain_frm window(program.module);
        window.move(40, 30);
        window.show();
        QWidget other;
        other.setGeometry(700, 500, 200, 100);
        // Another window is made the active one, away from the main window.
        other.show();
        other.activateWindow();
        ui::ShowWait(QStringLiteral("正在读取"));
        // The wait dialog must centre over the main window, not over the active window, allowing 2
        // pixels of Manhattan distance.
        const QRect wait = ui::TceDialog_RuntimeInfo_Frm::instance().frameGeometry();
        ui::HideWait();
        QVERIFY2((wait.center() - window.frameGeometry().center()).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(wait.center().x()).arg(wait.center().y())));
    }

    void menusAndAboutBox()
    {
        Program program;
        test::ScriptedDialogsScope dialogs;
        Tmain_frm window(program.module);
        QStringList settings;
        for (QAction *a : window.settingsMenu()->actions())
            settings << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(settings.mid(settings.size() - 4), (QStringList{QStringLiteral("-"), QStringLiteral("重新登陆"), QStringLiteral("-"), QStringLiteral("退出系统")}));

        dialogs->answerMenu(QStringLiteral("关于..."));
        // Accepts only an 关于 dialog that carries the product name and version labels.
        dialogs->onModal([](QDialog *d) {
            const QStringList texts = [d] { QStringList t; for (QLabel *l : d->findChildren<QLabel *>()) t << l->text(); return t; }();
            return (d->windowTitle() == QStringLiteral("关于") && texts.contains(QStringLiteral("产品名称：Quillmoor"))
                    && texts.contains(QStringLiteral("软件版本：3.0"))) ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        // The about box must be the last window shown and must have been shown modally.
        window.SpeedButton_help->click(); // 帮助 runs Action_ManuHelp, its menu
        QCOMPARE(dialogs->shown().last().kind, QStringLiteral("modal"));
        QCOMPARE(dialogs->shown().last().caption, QStringLiteral("关于"));

        // The help picture and 帮助 → 帮助文档 open the manual at its first page.
        test::HelpFilesScope files;
        QStringList pages;
        // Records which page each help window starts on; other modal windows are simply accepted.
        const auto firstPage = [&pages](QDialog *d) {
            if (auto *help = qobject_cast<help::THelp_Frm *>(d))
                pages << help->currentPage().fileName();
            return int(QDialog::Accepted);
        };
        dialogs->onModal(firstPage);
        // The help picture and the 帮助文档 menu entry must both open index.html.
        window.Image12->clicked();
        dialogs->answerMenu(QStringLiteral("帮助文档"));
        dialogs->onModal(firstPage);
        window.SpeedButton_help->click();
        QCOMPARE(pages, (QStringList{QStringLiteral("index.html"), QStringLiteral("index.html")}));
    }

    void newAccountBookFromLogin()
    {
        Program program;
        test::ScriptedDialogsScope dialogs;
        Tmain_frm window(program.module);
        TLoginFrm *login = window.loginDialog();
        login->show();
        // Answers the new-book window that the login dialog's cxButton1 opens, typing a padded
        // name and confirming.
        dialogs->onModal([](QDialog *d) {
            auto *create = static_cast<Tsys_BuiltAccoutBook_frm *>(d);
            create->show();
            create->cxTextEdit1->setText(QStringLiteral("  分店账本  "));
            create->cxButton1->click();
            return create->result();
        });
        login->cxButton1->click();
        // The name is stored trimmed, added to the list and selected, and its database file is
        // created.
        QCOMPARE(login->cxComboBox_AccountBook->currentText(), QStringLiteral("分店账本"));
        QVERIFY(login->cxComboBox_AccountBook->findText(QStringLiteral("分店账本")) >= 0);
        QVERIFY(QFile::exists(ProgramFolder::resolve(CurrentAccountBook().FilePath)));

        // The same name again, in other letter case of nothing but blanks: refused, no row.
        dialogs->onModal([](QDialog *d) {
            auto *create = static_cast<Tsys_BuiltAccoutBook_frm *>(d);
            create->show();
            create->cxTextEdit1->setText(QStringLiteral("分店账本"));
            // The duplicate name is refused first, then the blank name, each with its own message;
            // the window then returns without a new row.
            create->cxButton1->click();
            create->cxTextEdit1->setText(QStringLiteral("   "));
            create->cxButton1->click();
            return create->result();
        });
        login->cxButton1->click();
        QCOMPARE(dialogs->texts(QStringLiteral("information")).mid(0, 2),
                 (QStringList{QStringLiteral("新帐册的名称不能和现有帐册重名"), QStringLiteral("请输入新帐册名称")}));

        // Log in to the new book.
        login->cxTextEdit_Password->setText(test::testSuperUserPassword());
        // Logging in to the new book switches the main connection to its resolved file.
        login->cxButton_Login->click();
        QCOMPARE(login->result(), int(QDialog::Accepted));
        QCOMPARE(program.module.ADOConnection_Main.filePath(), ProgramFolder::resolve(CurrentAccountBook().FilePath));
    }

    void actionsMatchGuardedOperations()
    {
        Program program;
        Tmain_frm window(program.module);
        QStringList managed;
        // Names are lower-cased because guarded operations and actions do not agree on case, for
        // example Action22 and action22.
        for (QAction *a : window.ActionManager1.actions())
            managed << a->objectName().toLower();
        const QStringList fixed = {QStringLiteral("action_input_bill"), QStringLiteral("action_query_bill"), QStringLiteral("action_stat_report"),
                                   QStringLiteral("action_base_info"), QStringLiteral("action15"), QStringLiteral("action22"),
                                   QStringLiteral("action_manusystemsetting"), QStringLiteral("action_manuhelp"), QStringLiteral("action_loginagain")};
        QStringList listed;
        // Each guarded operation of main_frm must exist as an action exactly when it is one of the
        // fixed actions or has a main entry.
        for (const GuardedOperation &op : GuardedOperations::ofForm(QStringLiteral("main_frm"))) {
            const QString name = op.actionName.toLower();
            listed << name;
            const bool shouldExist = fixed.contains(name) || mainEntryForAction(op.actionName);
            QVERIFY2(managed.contains(name) == shouldExist, qPrintable(op.actionName));
        }
        // And every managed action must be listed among the guarded operations.
        for (const QString &name : managed)
            QVERIFY2(listed.contains(name), qPrintable(name));
    }
};

// QTEST_MAIN supplies main, which creates the application and runs the slots; the .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
