// The settings dialog and its folder chooser, the company window, the
// password change and the picture viewer; and every administration window's
// actions against the list of guarded operations.
#include "admin/firmlogo.h"
#include "admin/form_sys_systemsetting_picpath.h"
#include "admin/systemsettings.h"
#include "admin/sys_changepassword_frm.h"
#include "admin/sys_currcorpinfo_frm.h"
#include "admin/sys_systemsetting_frm.h"
#include "admin/sys_tablefieldstatus_frm.h"
#include "admin/sys_user_operation_frm.h"
#include "admin/sys_viewpicture_frm.h"
#include "app/loginstate.h"
#include "db/builtinaccounts.h"
#include "db/connection.h"
#include "db/guardedoperations.h"
#include "db/passwordhash.h"
#include "db/query.h"
#include "main/mainentries.h"
#include "support/guardedactions.h"
#include "support/installedbook.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace qm;

namespace {

// Sends one key press carrying `text`, so the line edit inserts it as typed input and emits its
// edit signals, which setText does not.
void typeInto(QLineEdit *edit, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(edit, &press);
}

// The password column holds a hash; the tests check it with PasswordHash::verify rather than
// comparing plain text.
QString storedPassword(Connection &c, const QString &user)
{
    Query q(c, QStringLiteral("SELECT password FROM Sys_user WHERE User_name = :n"));
    return q.bind(QStringLiteral("n"), user).open().value(0, 0).toString();
}

// All company rows in id order; the tests read the first row and count the rows.
RowSet corpRow(Connection &c) { return Query(c, QStringLiteral("SELECT * FROM Sys_Corp ORDER BY id")).open(); }

} // namespace

class TestSettingsWindows : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

private slots:
    void settingsWriteBothKeys_data()
    {
        QTest::addColumn<bool>("tick");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");      // "<folder>" is the program folder
        QTest::addColumn<QString>("picturePath");
        // A typed folder gains a final slash, and quote, percent and non-ASCII characters pass
        // through unchanged.
        QTest::newRow("folder without final slash") << true << QStringLiteral("/srv/图片 'a' 100%") << QStringLiteral("/srv/图片 'a' 100%/")
                                                    << QStringLiteral("/srv/图片 'a' 100%/");
        QTest::newRow("folder with final slash") << false << QStringLiteral("/srv/pics/") << QStringLiteral("/srv/pics/") << QStringLiteral("/srv/pics/");
        // An empty field and the default folder itself both store the word default, which
        // GoodsPicPath resolves to Pic/Goods/ under the program folder.
        QTest::newRow("empty is the default folder") << true << QString() << QStringLiteral("default") << QStringLiteral("<folder>Pic/Goods/");
        QTest::newRow("the default folder itself") << false << QStringLiteral("<folder>Pic/Goods") << QStringLiteral("default")
                                                   << QStringLiteral("<folder>Pic/Goods/");
    }
    void settingsWriteBothKeys()
    {
        QFETCH(bool, tick);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, picturePath);
        // The config starts with picPath=default and ShowCustomFilter written in upper case.
        test::TempProgramFolder folder(QStringLiteral("[SYS_Setting]\npicPath=default\nShowCustomFilter=TRUE\n"));
        // Replaces the <folder> placeholder of a data row with the temporary program folder's
        // path.
        const auto inFolder = [&](QString text) { return text.replace(QStringLiteral("<folder>"), folder.path()); };
        test::ScriptedDialogsScope dialogs;
        TSYS_SystemSetting_Frm window;
        QVERIFY(window.customFilterBox()->isChecked()); // the value's letter case is ignored
        // The default setting is shown as the full folder path.
        QCOMPARE(window.pictureFolderEdit()->text(), folder.path() + QStringLiteral("Pic/Goods/"));

        window.customFilterBox()->setChecked(tick);
        window.pictureFolderEdit()->setText(inFolder(typed));
        window.accept();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        // The tick is stored as lower-case true or false, whatever case it was read in.
        QCOMPARE(ConfigFile().readString(QStringLiteral("SYS_Setting"), QStringLiteral("ShowCustomFilter")),
                 tick ? QStringLiteral("true") : QStringLiteral("false"));
        QCOMPARE(ConfigFile().readString(QStringLiteral("SYS_Setting"), QStringLiteral("picPath")), inFolder(stored));
        QCOMPARE(GoodsPicPath(), inFolder(picturePath));
        QCOMPARE(SystemSettings::showCustomFilter(), tick);
    }

    void settingsCancelWritesNothing()
    {
        test::TempProgramFolder folder(QStringLiteral("[SYS_Setting]\npicPath=default\nShowCustomFilter=false\n"));
        test::ScriptedDialogsScope dialogs;
        TSYS_SystemSetting_Frm window;
        window.customFilterBox()->setChecked(true);
        window.pictureFolderEdit()->setText(QStringLiteral("/tmp/x"));
        // reject() leaves both keys exactly as they were in the file.
        window.reject();
        QCOMPARE(ConfigFile().readString(QStringLiteral("SYS_Setting"), QStringLiteral("ShowCustomFilter")), QStringLiteral("false"));
        QCOMPARE(ConfigFile().readString(QStringLiteral("SYS_Setting"), QStringLiteral("picPath")), QStringLiteral("default"));
    }

    void folderChooser()
    {
        test::TempProgramFolder folder(QStringLiteral("[SYS_Setting]\npicPath=default\n"));
        test::ScriptedDialogsScope dialogs;
        TSYS_SystemSetting_Frm window;
        // 确定 of the chooser copies its path; 取消 keeps the field.
        dialogs->onModal([&](QDialog *d) {
            auto *chooser = qobject_cast<TForm_Sys_SystemSetting_picPath *>(d);
            chooser->pathEdit()->setText(mDir.path());
            chooser->accept();
            return d->result();
        });
        window.chooseFolder();
        QCOMPARE(window.pictureFolderEdit()->text(), mDir.path());
        // This time the chooser is rejected after its path changed, so the field keeps the earlier
        // path.
        dialogs->onModal([](QDialog *d) {
            qobject_cast<TForm_Sys_SystemSetting_picPath *>(d)->pathEdit()->setText(QStringLiteral("/elsewhere"));
            d->reject();
            return d->result();
        });
        window.chooseFolder();
        QCOMPARE(window.pictureFolderEdit()->text(), mDir.path());

        // The chooser opens at the given folder and closes only with a path.
        TForm_Sys_SystemSetting_picPath chooser;
        chooser.setStartFolder(mDir.path());
        QCOMPARE(chooser.path(), mDir.path());
        // A folder that does not exist makes the chooser fall back to the home directory.
        chooser.setStartFolder(QStringLiteral("/no/such/folder"));
        QCOMPARE(chooser.path(), QDir::homePath());
        chooser.pathEdit()->clear();
        // An empty path keeps the chooser from closing with Accepted.
        chooser.accept();
        QCOMPARE(chooser.result(), int(QDialog::Rejected));
    }

    void companyWindow_data() { test::addEngineRows(); }
    void companyWindow()
    {
        test::TempProgramFolder folder;
        Connection c(QStringLiteral("t"));
        QM_OPEN_INSTALLED(c, mDir.path());
        // The company name as stored before any window touches it.
        const QString before = corpRow(c).asString(QStringLiteral("Corp_name"));
        test::ScriptedDialogsScope dialogs;
        {
            // Without 修改 the fields are read-only and closing writes nothing.
            TSYS_CurrCorpInfo_Frm window(c);
            QVERIFY(window.field(QStringLiteral("Corp_name"))->isReadOnly());
            QVERIFY(!window.actions().action(QStringLiteral("Action_Save"))->isEnabled());
            QVERIFY(!window.actions().action(QStringLiteral("Action_Cancel"))->isEnabled());
            // runAction returns false for a disabled action.
            QVERIFY(!window.actions().runAction(QStringLiteral("Action_Save")));
            window.reject();
            QCOMPARE(corpRow(c).asString(QStringLiteral("Corp_name")), before);
        }
        {
            // 修改, typing, 取消修改: nothing written, the shown text restored.
            TSYS_CurrCorpInfo_Frm window(c);
            QVERIFY(window.actions().runAction(QStringLiteral("Action_Edit")));
            QVERIFY(!window.field(QStringLiteral("Corp_name"))->isReadOnly());
            // typeInto rather than setText, so the window registers the edit and isChanged turns
            // true.
            typeInto(window.field(QStringLiteral("Corp_name")), QStringLiteral("X"));
            QVERIFY(window.isChanged());
            QVERIFY(window.actions().runAction(QStringLiteral("Action_Cancel")));
            // Cancel restores the text loaded from the row and makes the field read-only again.
            QCOMPARE(window.field(QStringLiteral("Corp_name"))->text(), before);
            QVERIFY(window.field(QStringLiteral("Corp_name"))->isReadOnly());
            window.reject();
            QCOMPARE(corpRow(c).asString(QStringLiteral("Corp_name")), before);
        }
        {
            // 修改 and typing, then closing, saves without asking.
            TSYS_CurrCorpInfo_Frm window(c);
            QVERIFY(window.actions().runAction(QStringLiteral("Action_Edit")));
            window.field(QStringLiteral("Corp_name"))->clear();
            typeInto(window.field(QStringLiteral("Corp_name")), QStringLiteral("O'Brien 酒店用品 100%"));
            typeInto(window.field(QStringLiteral("Linkman_email")), QStringLiteral("o'b@x.cn"));
            // Closing after edits saves without a question; the row count stays at one, so the
            // save updates the row rather than adding a new one.
            window.reject();
            const RowSet row = corpRow(c);
            QCOMPARE(row.recordCount(), 1);
            QCOMPARE(row.asString(QStringLiteral("Corp_name")), QStringLiteral("O'Brien 酒店用品 100%"));
            QCOMPARE(row.asString(QStringLiteral("Linkman_email")), QStringLiteral("o'b@x.cn"));
        }
        // No dialog of any kind appeared across the three windows.
        QVERIFY(dialogs->texts().isEmpty());
    }

    // The firm's logo and its own words: a PNG keeps its transparency, a
    // large JPEG is scaled down to 600 px wide, both kept in the book as PNG;
    // English name, terms, footer and the English heading's tick are saved;
    // a file that is no picture changes nothing; 清除标志 empties the column.
    void companyLogoAndOwnWords_data() { test::addEngineRows(); }
    void companyLogoAndOwnWords()
    {
        test::TempProgramFolder folder;
        Connection c(QStringLiteral("t"));
        QM_OPEN_INSTALLED(c, mDir.path());
        // The left 600 columns are opaque red and the right 600 transparent, so one pixel in each
        // half can be checked after scaling.
        QImage transparent(1200, 300, QImage::Format_ARGB32);
        transparent.fill(Qt::transparent);
        for (int x = 0; x < 600; ++x)
            for (int y = 0; y < 300; ++y)
                transparent.setPixelColor(x, y, QColor(200, 30, 30, 255));
        const QString png = folder.path() + QStringLiteral("logo.png");
        QVERIFY(transparent.save(png));
        QImage photo(2400, 800, QImage::Format_RGB32);
        photo.fill(QColor(20, 90, 160));
        const QString jpeg = folder.path() + QStringLiteral("big.jpg");
        QVERIFY(photo.save(jpeg, "JPEG"));
        // A file with a .png name that holds plain text, to check that an unreadable picture is
        // refused.
        const QString notPicture = folder.path() + QStringLiteral("note.png");
        {
            QFile f(notPicture);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a picture");
        }
        // Decodes the Logo column of the first company row through FirmLogo.
        const auto storedLogo = [&c] { return FirmLogo::toImage(corpRow(c).value(0, QStringLiteral("Logo")).toByteArray()); };

        test::ScriptedDialogsScope dialogs;
        {
            TSYS_CurrCorpInfo_Frm window(c);
            // The English heading box stays disabled until 修改.
            QVERIFY(!window.printEnglishBox()->isEnabled());
            QVERIFY(window.actions().runAction(QStringLiteral("Action_Edit")));
            // answerFile scripts the next file dialog to return this path.
            dialogs->answerFile(png);
            window.chooseLogo();
            typeInto(window.field(QStringLiteral("English_name")), QStringLiteral("Haifeng Hotel Supplies Co."));
            typeInto(window.field(QStringLiteral("Payment_terms")), QStringLiteral("订金30%，发货前付清"));
            typeInto(window.field(QStringLiteral("Footer_note")), QStringLiteral("谢谢惠顾"));
            window.printEnglishBox()->click();
            window.reject(); // closing after 修改 saves
        }
        const RowSet row = corpRow(c);
        QCOMPARE(row.asString(QStringLiteral("English_name")), QStringLiteral("Haifeng Hotel Supplies Co."));
        QCOMPARE(row.asString(QStringLiteral("Payment_terms")), QStringLiteral("订金30%，发货前付清"));
        QCOMPARE(row.asString(QStringLiteral("Footer_note")), QStringLiteral("谢谢惠顾"));
        QCOMPARE(row.value(0, QStringLiteral("Print_English")).toInt(), 1);
        QImage logo = storedLogo();
        // 1200 × 300 scaled to 600 px wide keeps the 4:1 ratio, giving 600 × 150.
        QCOMPARE(logo.size(), QSize(600, 150));
        QVERIFY(logo.hasAlphaChannel());
        QCOMPARE(logo.pixelColor(100, 75).alpha(), 255);
        // x 500 in the stored logo comes from about x 1000 in the source, which lies in the
        // transparent half.
        QCOMPARE(logo.pixelColor(500, 75).alpha(), 0); // the transparent half stays transparent
        {
            TSYS_CurrCorpInfo_Frm window(c);
            QCOMPARE(window.logo().size(), QSize(600, 150));
            QVERIFY(window.printEnglishBox()->isChecked());
            QVERIFY(window.actions().runAction(QStringLiteral("Action_Edit")));
            dialogs->answerFile(notPicture);
            window.chooseLogo();
            QVERIFY2(dialogs->texts(QStringLiteral("information")).join(QString()).contains(QStringLiteral("无法读取图片文件")),
                     qPrintable(dialogs->texts().join(QLatin1Char('\n'))));
            // The refused file leaves the previous logo in place.
            QCOMPARE(window.logo().size(), QSize(600, 150));
            dialogs->answerFile(jpeg);
            window.chooseLogo();
            QVERIFY(window.actions().runAction(QStringLiteral("Action_Save")));
        }
        logo = storedLogo();
        // 2400 × 800 scaled to 600 px wide gives 600 × 200.
        QCOMPARE(logo.size(), QSize(600, 200));
        // The JPEG's blue value of 160 is still there at the centre after it is stored as PNG.
        QCOMPARE(logo.pixelColor(300, 100).blue(), 160);
        {
            TSYS_CurrCorpInfo_Frm window(c);
            QVERIFY(window.actions().runAction(QStringLiteral("Action_Edit")));
            window.clearLogo();
            QVERIFY(window.logo().isNull());
            QVERIFY(window.actions().runAction(QStringLiteral("Action_Save")));
        }
        // Clearing stores a null Logo rather than an empty picture.
        QVERIFY(corpRow(c).value(0, QStringLiteral("Logo")).isNull());
    }

    void passwordChange_data() { test::addEngineRows(); }
    void passwordChange()
    {
        test::TempProgramFolder folder;
        Connection c(QStringLiteral("t"));
        QM_OPEN_INSTALLED(c, mDir.path());
        // A user name with quote and percent characters, to check that it is handled as data.
        const QString user = QStringLiteral("王五 'W' 10%");
        Query add(c, QStringLiteral("INSERT INTO Sys_user (User_name, User_Group, type, password) VALUES (:n, :g, 1, :p)"));
        add.bind(QStringLiteral("n"), user).bind(QStringLiteral("g"), administratorsGroupName())
            .bind(QStringLiteral("p"), PasswordHash::hash(QStringLiteral("old"))).execute();
        // The logged-in user is this new user, so the window changes only that user's row.
        CurrentUser().set(user, storedPassword(c, user), administratorsGroupName());
        const QString superBefore = storedPassword(c, superUserName());
        test::ScriptedDialogsScope dialogs;

        TSYS_ChangePassword_Frm window(c);
        QCOMPARE(window.newPasswordEdit()->echoMode(), QLineEdit::Password);
        // The show box switches the fields' echo mode between hidden and plain.
        window.showPasswordBox()->setChecked(true);
        QCOMPARE(window.confirmEdit()->echoMode(), QLineEdit::Normal);
        window.showPasswordBox()->setChecked(false);
        QCOMPARE(window.confirmEdit()->echoMode(), QLineEdit::Password);

        // Two different texts: the message, both fields emptied, the window stays.
        window.newPasswordEdit()->setText(QStringLiteral("abc"));
        window.confirmEdit()->setText(QStringLiteral("abd"));
        // Mismatch: a message, both fields cleared, the window stays open as rejected, and the old
        // hash still verifies.
        window.accept();
        QCOMPARE(dialogs->texts(QStringLiteral("information")), QStringList{QStringLiteral("两次输入的密码不相符，请重新输入")});
        QVERIFY(window.newPasswordEdit()->text().isEmpty());
        QVERIFY(window.confirmEdit()->text().isEmpty());
        QCOMPARE(window.result(), int(QDialog::Rejected));
        QVERIFY(PasswordHash::verify(storedPassword(c, user), QStringLiteral("old")));

        // A matching pair is stored hashed; the user logs in with it.
        const QString password = QStringLiteral("新'密\"码 100% ' OR '1'='1");
        window.newPasswordEdit()->setText(password);
        window.confirmEdit()->setText(password);
        window.accept();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        const QString stored = storedPassword(c, user);
        QVERIFY(!stored.contains(QStringLiteral("新")));
        QVERIFY(PasswordHash::verify(stored, password));
        QVERIFY(!PasswordHash::verify(stored, QStringLiteral("old")));
        // The current user's cached password is updated to the new hash.
        QCOMPARE(CurrentUser().Password, stored);
        QCOMPARE(storedPassword(c, superUserName()), superBefore); // nobody else's password changed

        // Two empty fields set the empty password.
        TSYS_ChangePassword_Frm empty(c);
        empty.accept();
        QCOMPARE(empty.result(), int(QDialog::Accepted));
        QVERIFY(PasswordHash::verify(storedPassword(c, user), QString()));
        // The only information message is the earlier mismatch.
        QCOMPARE(dialogs->texts(QStringLiteral("information")).size(), 1);
    }

    void pictureViewer()
    {
        test::ScriptedDialogsScope dialogs;
        // A missing file gives a fixed caption, no picture and a disabled save button.
        TSys_ViewPicture_Frm missing(mDir.filePath(QStringLiteral("SP404.jpg")), QStringLiteral("SP404 白瓷汤碗"), QStringLiteral("SP404_白瓷汤碗"));
        QCOMPARE(missing.windowTitle(), QStringLiteral("图片查看窗口"));
        QCOMPARE(missing.captionText(), QStringLiteral("打开图片时出现意外,没有图片可显示"));
        QVERIFY(missing.picture().isNull());
        QVERIFY(!missing.saveButton()->isEnabled());

        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(QColor(200, 60, 40));
        const QString file = mDir.filePath(QStringLiteral("SP001.jpg"));
        QVERIFY(image.save(file, "JPG"));
        TSys_ViewPicture_Frm viewer(file, QStringLiteral("SP001 白瓷汤碗（大号）"), QStringLiteral("SP001_白瓷/汤碗"));
        QCOMPARE(viewer.captionText(), QStringLiteral("SP001 白瓷汤碗（大号）"));
        QCOMPARE(viewer.picture().size(), QSize(40, 30));

        const QString copy = mDir.filePath(QStringLiteral("副本 'a'"));
        // The scripted save dialog returns a name without an extension, and the copy is written
        // with .jpg appended.
        dialogs->answerFile(copy);
        QVERIFY(viewer.saveCopy());
        // The save dialog is second to last, followed by the success message.
        QCOMPARE(dialogs->shown().at(dialogs->shown().size() - 2).kind, QStringLiteral("save"));
        QCOMPARE(dialogs->texts(QStringLiteral("information")), QStringList{QStringLiteral("图片已保存成功！")});
        QImage saved(copy + QStringLiteral(".jpg"));
        QCOMPARE(saved.size(), QSize(40, 30));

        // A file that cannot be written is reported, not called saved.
        dialogs->answerFile(QStringLiteral("/no/such/folder/x.jpg"));
        QVERIFY(!viewer.saveCopy());
        QCOMPARE(dialogs->texts(QStringLiteral("error")).size(), 1);
        QCOMPARE(dialogs->texts(QStringLiteral("information")).size(), 1);
    }

    void actionsMatchGuardedOperations()
    {
        // A freshly installed program folder, opened from its first book file.
        test::InstalledProgramFolder folder;
        Connection c(QStringLiteral("t"));
        c.openFile(folder.firstBookFile());
        test::ScriptedDialogsScope dialogs;
        TSys_User_Operation_Frm users(c);
        TSys_TableFieldStatus_frm parameters(c);
        TSYS_CurrCorpInfo_Frm corp(c);
        // For each window, its action rows must match exactly the guarded operations listed under
        // its form name.
        for (ui::ActionManager *actions : {&users.actions(), &parameters.actions(), &corp.actions()}) {
            QVERIFY(!test::actionRows(*actions).isEmpty());
            QCOMPARE(test::actionRows(*actions), test::guardedRows(actions->formName()));
        }
        // Each form's first guarded operation hangs under the main-window action that opens that
        // window.
        QCOMPARE(GuardedOperations::ofForm(users.objectName()).constFirst().parentAction, QStringLiteral("Action_ManuItemPowerManger"));
        QCOMPARE(GuardedOperations::ofForm(corp.objectName()).constFirst().parentAction, QStringLiteral("Action_SysCorpInfo"));
        QCOMPARE(GuardedOperations::ofForm(parameters.objectName()).constFirst().parentAction, QStringLiteral("Action13"));
    }

    void settingsMenuEntries()
    {
        QStringList captions;
        QList<bool> separators;
        // Walks the main entries of the settings menu in order, collecting captions and separator
        // flags.
        for (const MainEntry &entry : mainEntries()) {
            if (entry.place != MainEntry::Place::SettingsMenu)
                continue;
            captions << entry.caption;
            separators << entry.separatorBefore;
            // Every settings entry has something to open.
            QVERIFY(entry.open);
            // Entries without an action name are not checked against the guarded list.
            if (entry.actionName.isEmpty())
                continue;
            // Each action is a main-window row of the guarded operations, with the same caption.
            bool listed = false;
            for (const GuardedOperation &op : GuardedOperations::ofForm(QStringLiteral("main_frm")))
                listed = listed || (op.actionName == entry.actionName && op.caption == entry.actionCaption);
            QVERIFY2(listed, qPrintable(entry.actionName));
            // The lookup gets a lower-cased name and must still find this same entry, so it
            // matches in any case.
            QCOMPARE(mainEntryForAction(entry.actionName.toLower()), &entry);
        }
        QCOMPARE(captions, (QStringList{QStringLiteral("修改密码"), QStringLiteral("系统设置"), QStringLiteral("用户权限管理"),
                                        QStringLiteral("使用单位资料"), QStringLiteral("管理系统参数表")}));
        // Separators come before the third, fourth and fifth entries.
        QCOMPARE(separators, (QList<bool>{false, false, true, true, true}));
    }
};

QTEST_MAIN(TestSettingsWindows)
#include "tst_settingswindows.moc"
