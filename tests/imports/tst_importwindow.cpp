// The import window over a real book: reached from the client list (guarded
// like adding a client), the columns mapped from the headers and changed by
// hand, the preview, the bad rows listed and saved, only the good rows
// imported; a cancel in the progress dialog writes nothing.
#include "app/error.h"
#include "db/datamodule.h"
#include "imports/csvreader.h"
#include "imports/tfrm_import.h"
#include "masterdata/masterfixture.h"
#include "masterdata/tform_client_list.h"
#include "support/installedbook.h"
#include "support/scripteddialogs.h"
#include "ui/actionmanager.h"
#include "ui/datagrid.h"
#include "ui/gridmodel.h"

#include <QComboBox>
#include <QFile>
#include <QProgressDialog>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace qm;

namespace {

// A failed open is recorded by QVERIFY, which returns from this helper only; the text is written
// as UTF-8 with no byte order mark.
void writeText(const QString &path, const QString &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

/// Clients with a header the guess does not know (手机号码), one row
/// without any name and one with an unknown category.
const char *const kClients =
    "客户编号,客户名称,手机号码,类别\r\n"
    "KH01,海景酒店,13800000001,\r\n"
    ",,13800000002,\r\n"
    "KH03,山水宾馆,13800000003,不存在\r\n"
    "KH04,云顶酒店,13800000004,\r\n";

} // namespace

// Each test writes its CSV files into mDir, a temporary folder that lives as long as this object
// and is shared by every test in it.
class TestImportWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

private slots:
    // QtTest runs the next test once for each data row that test::addEngineRows adds.
    void mappingPreviewBadRowsAndGoodRows_data() { test::addEngineRows(); }
    void mappingPreviewBadRowsAndGoodRows()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        const QString file = mDir.filePath(QStringLiteral("clients.csv"));
        writeText(file, QString::fromUtf8(kClients));
        const QString badList = mDir.filePath(QStringLiteral("bad.csv"));

        // The scope installs the scripted dialogs: file choices and question answers queued
        // beforehand are used in order, and shown texts are collected by kind for the checks after
        // the run.
        test::ScriptedDialogsScope dialogs;
        TForm_Client_List list;
        // Called for each modal dialog: anything but the import window is rejected at once, and
        // the import window is driven through its actions before its own result is handed back.
        dialogs->onModal([&](QDialog *dialog) {
            auto *window = qobject_cast<TFrm_Import *>(dialog);
            if (!window)
                return int(QDialog::Rejected);
            dialogs->answerFile(file);
            window->actions().runAction(QStringLiteral("Action_ChooseFile"));
            // 手机号码 is not guessed; the user maps it to 手机.
            const imports::ImportKind &kind = imports::ImportKind::clients();
            // QCOMPARE returns void on failure, so each check inside this int-returning handler is
            // wrapped in a void lambda that is called at once; column index 2 is the third header,
            // 手机号码, and -1 means no field was guessed for it.
            [&] { QCOMPARE(window->mapping().fieldOf(2), -1); }();
            auto *choice = window->findChild<QComboBox *>(QStringLiteral("FieldOfColumn2"));
            const int mobile = choice->findText(QStringLiteral("手机"));
            choice->setCurrentIndex(mobile);
            // setCurrentIndex alone does not emit activated, which Qt sends only for user choices,
            // so the signal is emitted by hand to make the window take the new mapping.
            emit choice->activated(mobile);
            // fieldOf returns an index into kind.fields; the chosen entry 手机 must resolve to the
            // LinkMan_mobile column.
            [&] { QCOMPARE(kind.fields.value(window->mapping().fieldOf(2)).column, QStringLiteral("LinkMan_mobile")); }();
            auto *preview = window->findChild<QTableWidget *>(QStringLiteral("PreviewTable"));
            [&] {
                // Of the four data rows, KH01 and KH04 are good; the row with no code and name and
                // the KH03 row with the category 不存在 are left out of the preview.
                QCOMPARE(preview->rowCount(), 2); // the good ones among the first rows
                QCOMPARE(preview->item(0, 1)->text(), QStringLiteral("KH01"));
            }();
            window->actions().runAction(QStringLiteral("Action_Check"));
            auto *bad = window->findChild<QTableWidget *>(QStringLiteral("BadRowTable"));
            [&] {
                QCOMPARE(bad->rowCount(), 2);
                QCOMPARE(bad->item(0, 0)->text(), QStringLiteral("3"));
                QCOMPARE(bad->item(1, 0)->text(), QStringLiteral("4"));
                QCOMPARE(bad->item(1, 3)->text(), QStringLiteral("账本中没有这个分类"));
                // Checking alone writes nothing to the book.
                QCOMPARE(test::cell(c, QStringLiteral("SELECT COUNT(*) FROM Client")).toInt(), 0);
            }();
            // The queued file name answers the save dialog opened by Action_SaveBadRows.
            dialogs->answerFile(badList);
            window->actions().runAction(QStringLiteral("Action_SaveBadRows"));
            // The yes answer is taken by the question that Action_ImportGood asks before it
            // writes.
            dialogs->answerQuestion(true);
            window->actions().runAction(QStringLiteral("Action_ImportGood"));
            return dialog->result();
        });
        // Import on the client list returns true after the window closes; only KH01 and KH04 are
        // written, and KH04 keeps the mobile number from the hand-mapped column.
        QVERIFY(list.actions().runAction(QStringLiteral("Action_Import")));
        QCOMPARE(test::cell(c, QStringLiteral("SELECT COUNT(*) FROM Client")).toInt(), 2);
        QCOMPARE(test::cell(c, QStringLiteral("SELECT LinkMan_mobile FROM Client WHERE Corp_code = 'KH04'")).toString(),
                 QStringLiteral("13800000004"));
        // The list's grid already holds both new clients without being reloaded by the test.
        QCOMPARE(list.grid()->model()->rowCountInSource(), 2); // the list shows them at once
        QVERIFY(dialogs->texts(QStringLiteral("information")).join(QLatin1Char('|')).contains(QStringLiteral("已导入2行客户")));
        QFile saved(badList);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The saved bad-row list is read back through the same CSV reader: a header row plus the
        // two bad rows gives 3.
        const imports::SheetRows rows = imports::CsvReader::parse(imports::CsvReader::decode(saved.readAll()));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0], (QStringList{QStringLiteral("行号"), QStringLiteral("列"), QStringLiteral("值"), QStringLiteral("原因")}));
        QCOMPARE(rows[2], (QStringList{QStringLiteral("4"), QStringLiteral("客户分类"), QStringLiteral("不存在"), QStringLiteral("账本中没有这个分类")}));
    }

    // 取消 in the progress dialog while writing: nothing is written.
    void cancelWritesNothing()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        // When the SQLite book cannot be opened, the test returns without any check.
        if (!test::openInstalledBook(module.ADOConnection_Main, Engine::SQLite, mDir.path()))
            return;
        Connection &c = module.ADOConnection_Main;
        QString text = QStringLiteral("单位名称\r\n");
        // One header and 3000 unit names are written, one per line.
        for (int i = 0; i < 3000; ++i)
            text += QStringLiteral("单位%1\r\n").arg(i);
        const QString file = mDir.filePath(QStringLiteral("units.csv"));
        writeText(file, text);
        test::ScriptedDialogsScope dialogs;
        TFrm_Import window(c, imports::ImportKind::units());
        window.loadFile(file);
        // The progress dialog appears with the writing; its 取消 is pressed as soon as it shows.
        QTimer poll;
        // The window is the context object, so the connection is dropped when the window goes; the
        // lambda looks the progress dialog up anew on every tick.
        QObject::connect(&poll, &QTimer::timeout, &window, [&window] {
            if (auto *progress = window.findChild<QProgressDialog *>(QStringLiteral("ImportProgress"));
                progress && progress->labelText().contains(QStringLiteral("导入")))
                progress->cancel();
        });
        // A zero interval fires each time the event loop is idle, including the loop run while the
        // progress dialog is processing events.
        poll.start(0);
        dialogs->answerQuestion(true);
        // Action_Check still reports success when the write is cancelled; the yes answer lets the
        // run go on to writing, where the poll cancels it.
        QVERIFY(window.actions().runAction(QStringLiteral("Action_Check")));
        QCOMPARE(dialogs->texts(QStringLiteral("information")), QStringList{QStringLiteral("导入已取消，什么也没有写入。")});
        QCOMPARE(test::cell(c, QStringLiteral("SELECT COUNT(*) FROM unit")).toInt(), 0);
        // writtenRows stays -1 after a cancelled write.
        QCOMPARE(window.writtenRows(), -1);
    }

    // A user who may not add clients cannot import them either.
    void importGuardedLikeAdding()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        if (!test::openInstalledBook(module.ADOConnection_Main, Engine::SQLite, mDir.path()))
            return;
        // The rights check throws for Action_AddCustomer only; the hook in place before is kept
        // and put back at the end.
        const ui::ActionManager::RightsCheck previous = ui::ActionManager::setRightsCheck([](const QString &action, const QString &) {
            if (action == QLatin1String("Action_AddCustomer"))
                throw Error(QStringLiteral("没有权限"));
        });
        {
            test::ScriptedDialogsScope dialogs;
            TForm_Client_List list;
            // Action_Import is refused by the same rights as adding a client: runAction returns
            // false and the thrown message is shown as an error.
            QVERIFY(!list.actions().runAction(QStringLiteral("Action_Import")));
            QCOMPARE(dialogs->texts(QStringLiteral("error")), QStringList{QStringLiteral("没有权限")});
        }
        ui::ActionManager::setRightsCheck(previous);
    }
};

// QTEST_MAIN makes a full application object, which the widgets here need.
QTEST_MAIN(TestImportWindow)
#include "tst_importwindow.moc"
