// The user manual as the build makes it: a page for every window under
// rights management, pictures and links that exist, the search, the
// registration in the user's collection, the message sections, and F1.

#include "app/loginstate.h"
#include "db/connection.h"
#include "db/datamodule.h"
#include "db/operationrights.h"
#include "db/query.h"
#include "db/schemaupgrade.h"
#include "documents/tform_quotation_edit.h"
#include "help/helpcollection.h"
#include "help/thelp_frm.h"
#include "main/mainentries.h"
#include "support/helpfiles.h"
#include "support/installedbook.h"
#include "support/scripteddialogs.h"
#include "support/testenv.h"
#include "ui/helpkey.h"
#include "ui/dialogs.h"
#include "ui/messagetopics.h"

#include <QFile>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QListWidget>
#include <QMessageBox>
#include <QAbstractButton>
#include <QTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace qm;

namespace {

/// Every address a page refers to by `attribute` (src of pictures, href of
/// links), resolved against the page; outside addresses and anchors in the
/// page itself are left out.
QVector<QUrl> referencesOf(const help::HelpCollection &manual, const QUrl &page, const QString &tag, const QString &attribute)
{
    // The pattern matches an opening tag with this name, followed by any characters short of '>',
    // then the attribute with a double-quoted value, which it captures. Single-quoted or unquoted
    // values are not matched. The \b after the tag keeps "a" from matching "<abbr", and the
    // case-insensitive option lets <IMG SRC="..."> count as well.
    const QRegularExpression pattern(QStringLiteral("<%1\\b[^>]*\\b%2=\"([^\"]+)\"").arg(tag, attribute),
                                     QRegularExpression::CaseInsensitiveOption);
    QVector<QUrl> urls;
    // The page's bytes are read as UTF-8 and every match is taken in page order; a picture used
    // twice is returned twice.
    auto it = pattern.globalMatch(QString::fromUtf8(manual.data(page)));
    while (it.hasNext()) {
        const QString ref = it.next().captured(1);
        // An anchor in the same page ("#top") and any reference with "://" in it are passed over,
        // so only files inside the manual are returned.
        if (ref.startsWith(QLatin1Char('#')) || ref.contains(QLatin1String("://")))
            continue;
        // The reference is resolved relative to the page: for a page .../doc/main.html,
        // "../img/a.png" becomes .../img/a.png.
        QUrl url = page.resolved(QUrl(ref));
        // The fragment is dropped so data() is asked for the file itself; whether an anchor such
        // as "units.html#top" exists inside that file is not checked.
        url.setFragment(QString());
        urls << url;
    }
    return urls;
}

} // namespace

// Each slot builds its own HelpCollection inside a test::HelpFilesScope. mDir holds the installed
// book that the rights test opens.
class TestManual : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

private slots:
    // The rows come from test::addEngineRows, so the body below runs once for each row it adds.
    void everyGuardedWindowHasItsPage_data() { test::addEngineRows(); }
    void everyGuardedWindowHasItsPage()
    {
        test::TempProgramFolder folder;
        Connection book(QStringLiteral("manualbook"));
        QM_OPEN_INSTALLED(book, mDir.path());
        // The distinct Form_Name values are the windows that the rights table guards. Each one is
        // treated below as a help keyword.
        const RowSet forms = Query(book, QStringLiteral("SELECT DISTINCT Form_Name FROM Sys_Operation_Table")).open();
        // A floor of more than 10 windows keeps an empty or half-filled table from letting the
        // loop pass without checking anything.
        QVERIFY(forms.recordCount() > 10);

        test::HelpFilesScope files;
        help::HelpCollection manual(test::builtHelpFile(), files.collectionFile());
        QStringList keywords;
        for (int row = 0; row < forms.recordCount(); ++row) {
            const QString form = forms.value(row, 0).toString();
            // Each form name has to resolve to a page that is valid, has content, and has an <h1>
            // heading.
            const QUrl page = manual.pageFor(form);
            QVERIFY2(page.isValid() && !page.isEmpty(), qPrintable(QStringLiteral("no page has the keyword ") + form));
            QVERIFY2(!manual.data(page).isEmpty(), qPrintable(page.toString()));
            QVERIFY2(QString::fromUtf8(manual.data(page)).contains(QStringLiteral("<h1>")), qPrintable(page.toString()));
            keywords << form;
        }
        // The keywords are in the index the window shows, under the form
        // names as the code writes them.
        QHelpIndexModel *index = manual.engine().indexModel();
        // The spy is attached before createIndex() because the index is built asynchronously and
        // signals indexCreated when done. If the signal does not arrive within 10 s, the test
        // fails.
        QSignalSpy created(index, &QHelpIndexModel::indexCreated);
        index->createIndex(QString());
        QVERIFY(created.wait(10000));
        QStringList shown;
        for (int r = 0; r < index->rowCount(); ++r)
            shown << index->data(index->index(r, 0), Qt::DisplayRole).toString().toLower();
        for (const QString &form : keywords)
            QVERIFY2(shown.contains(form.toLower()), qPrintable(form));
    }

    void picturesAndLinksExist()
    {
        test::HelpFilesScope files;
        help::HelpCollection manual(test::builtHelpFile(), files.collectionFile());
        const QVector<QUrl> pages = manual.pages();
        // The floors of 30 pages and 5 pictures keep a mostly empty manual from passing the loop
        // vacuously.
        QVERIFY(pages.size() > 30);
        int pictures = 0;
        for (const QUrl &page : pages) {
            for (const QUrl &picture : referencesOf(manual, page, QStringLiteral("img"), QStringLiteral("src"))) {
                // The message names the page and the reference, so a broken picture can be traced
                // to the page that uses it.
                QVERIFY2(!manual.data(picture).isEmpty(), qPrintable(page.fileName() + QStringLiteral(": ") + picture.toString()));
                // Non-empty bytes are not enough: a file that QImage cannot decode gives a null
                // image of width 0 and fails.
                QVERIFY2(QImage::fromData(manual.data(picture)).width() > 0, qPrintable(picture.toString()));
                ++pictures;
            }
            for (const QUrl &link : referencesOf(manual, page, QStringLiteral("a"), QStringLiteral("href")))
                QVERIFY2(!manual.data(link).isEmpty(), qPrintable(page.fileName() + QStringLiteral(": ") + link.toString()));
        }
        QVERIFY(pictures > 5);
    }

    void searchFindsTextOnPages_data()
    {
        QTest::addColumn<QString>("text");
        // The rows cover several cases. "f1" checks that the search ignores case, the padded text
        // checks that surrounding spaces are trimmed, and the blank and missing rows check that
        // there are no hits at all.
        QTest::addColumn<QString>("page");   // a page that must be found; empty: none is
        QTest::newRow("receipts") << QStringLiteral("收据") << QStringLiteral("receipts.html");
        QTest::newRow("latin, any case") << QStringLiteral("f1") << QStringLiteral("main.html");
        QTest::newRow("spaces around") << QStringLiteral("  计量单位 ") << QStringLiteral("units.html");
        QTest::newRow("missing") << QStringLiteral("没有这样的词语组合") << QString();
        QTest::newRow("blank") << QStringLiteral("   ") << QString();
    }
    void searchFindsTextOnPages()
    {
        QFETCH(QString, text);
        QFETCH(QString, page);
        test::HelpFilesScope files;
        help::HelpCollection manual(test::builtHelpFile(), files.collectionFile());
        // Every hit needs a title, and the hits must come in descending order of count, with ties
        // allowed.
        const QVector<help::HelpCollection::Hit> hits = manual.search(text);
        QStringList found;
        for (int i = 0; i < hits.size(); ++i) {
            found << hits[i].page.fileName();
            QVERIFY(!hits[i].title.isEmpty());
            if (i > 0)
                QVERIFY(hits[i - 1].count >= hits[i].count);
        }
        // For a row that names a page, that page only has to be among the hits, not first.
        if (page.isEmpty())
            QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char(' '))));
        else
            QVERIFY2(found.contains(page), qPrintable(found.join(QLatin1Char(' '))));
    }

    void collectionFollowsTheHelpFile()
    {
        // A collection made for a help file elsewhere (another build, an
        // installation moved) is pointed at the file it is opened with; a
        // missing file is an error with its name.
        QTemporaryDir dir;
        // Two identical copies of the built help file sit in different folders, so the only
        // difference the collection can see is the path.
        const QString first = dir.filePath(QStringLiteral("a/quillmoor.qch"));
        const QString second = dir.filePath(QStringLiteral("b/quillmoor.qch"));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("a"))) && QDir().mkpath(dir.filePath(QStringLiteral("b"))));
        QVERIFY(QFile::copy(test::builtHelpFile(), first) && QFile::copy(test::builtHelpFile(), second));
        // None of the collection's folders exist yet, so the first construction has to succeed
        // with them missing.
        const QString collection = dir.filePath(QStringLiteral("cache/deeper/quillmoor.qhc"));
        {
            // The scoped block closes the first collection before its help file is removed and the
            // same collection file is reopened.
            help::HelpCollection manual(first, collection);
            QCOMPARE(manual.engine().documentationFileName(manual.namespaceName()), first);
        }
        // Removing the first file means a registration still pointing at it would make the page
        // lookup below fail.
        QVERIFY(QFile::remove(first));
        help::HelpCollection manual(second, collection);
        QCOMPARE(manual.engine().documentationFileName(manual.namespaceName()), second);
        QVERIFY(!manual.data(manual.pageFor(QStringLiteral("Form_Quotation_Edit"))).isEmpty());
        try {
            // Opening with the removed file must throw Error, and the message must name the file's
            // path.
            help::HelpCollection missing(first, collection);
            QFAIL("a missing help file was opened");
        } catch (const Error &e) {
            QVERIFY2(e.message().contains(QStringLiteral("a/quillmoor.qch")), qPrintable(e.message()));
        }
    }

    void messagesHaveTheirSections_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("anchor");
        // Each row pairs a message text with the anchor of its section on messages.html. "other"
        // has no section.
        QTest::newRow("refused") << RightsRefused::refusalMessage() << QStringLiteral("refused");
        QTest::newRow("server") << QStringLiteral("无法连接数据库服务器（db1）。请检查服务器和网络，然后在系统设置菜单中点“重新登陆”重试。")
                                << QStringLiteral("server");
        QTest::newRow("locked") << QStringLiteral("“保存订单”没有完成：数据库出错。\n\n详细信息：database is locked") << QStringLiteral("locked");
        QTest::newRow("full disk") << QStringLiteral("数据库出错，操作没有完成。\n\n详细信息：database or disk is full") << QStringLiteral("disk");
        QTest::newRow("newer book") << QStringLiteral("数据库已被更新的程序升级到第9版，本程序不能使用它") << QStringLiteral("newer");
        QTest::newRow("newer book at login") << QStringLiteral("账本“公司账本”是第12版，比本程序（第9版）新，本程序不能打开它。请安装新版程序。")
                                             << QStringLiteral("newer");
        QTest::newRow("upgrade") << QStringLiteral("账本 公司账本 需要升级到新版本，升级前会先备份。现在升级吗？") << QStringLiteral("upgrade");
        QTest::newRow("no backup") << QStringLiteral("注意：账本还没有备份") << QStringLiteral("backup");
        QTest::newRow("other") << QStringLiteral("请输入客户名称") << QString();
    }
    void messagesHaveTheirSections()
    {
        QFETCH(QString, message);
        QFETCH(QString, anchor);
        const QString topic = ui::messageTopic(message);
        // Comparing the two isEmpty() results checks both directions. A message with a section
        // must get a topic, and a message without one must get none.
        QCOMPARE(topic.isEmpty(), anchor.isEmpty());
        if (anchor.isEmpty())
            return;
        test::HelpFilesScope files;
        help::HelpCollection manual(test::builtHelpFile(), files.collectionFile());
        const QUrl page = manual.pageFor(topic);
        QCOMPARE(page.fileName(), QStringLiteral("messages.html"));
        QCOMPARE(page.fragment(), anchor);
        // The fragment alone is not enough; the page must also contain an element with that id for
        // the browser to scroll to.
        QVERIFY(QString::fromUtf8(manual.data(page)).contains(QStringLiteral("id=\"%1\"").arg(anchor)));
    }

    void f1InTheQuotationEditorOpensItsPage()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        module.ADOConnection_Main.createFile(folder.path() + QStringLiteral("book.db"));
        test::installAccountBook(module.ADOConnection_Main);
        // The editor is opened with this user set as the current user.
        CurrentUser().set(QStringLiteral("张三"), QString(), QStringLiteral("管理员组"));
        test::HelpFilesScope files;
        registerWindowOpeners();
        // HelpKey watches the whole application, so F1 is caught whichever widget has the focus.
        ui::HelpKey::watchApplication(qApp);
        test::ScriptedDialogsScope dialogs;

        TForm_Quotation_Edit editor;
        editor.initialise();
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QUrl shown;
        QString title;
        int pressedInHelp = -1;
        bool listedReceipts = false;
        // The scripted dialogs call this for each modal dialog. Any dialog that is not the help
        // window is rejected.
        dialogs->onModal([&](QDialog *d) {
            auto *help = qobject_cast<help::THelp_Frm *>(d);
            if (!help)
                return int(QDialog::Rejected);
            title = help->windowTitle();
            shown = help->currentPage();
            // F1 in the help window opens no second one.
            const int before = dialogs->shown().size();
            // Pressing F1 inside the help window must add no dialog, so the difference in shown()
            // must stay 0.
            QTest::keyClick(help->browser(), Qt::Key_F1);
            pressedInHelp = dialogs->shown().size() - before;
            // The search over the page texts lists the receipts' page.
            help->search(QStringLiteral("收据"));
            QStringList listed;
            for (int i = 0; i < help->searchResults()->count(); ++i)
                listed << help->searchResults()->item(i)->data(Qt::UserRole).toUrl().fileName();
            listedReceipts = listed.contains(QStringLiteral("receipts.html"));
            return int(QDialog::Accepted);
        });
        // The key goes to the editor's focus widget, or to the editor itself if no widget has the
        // focus.
        QWidget *focus = editor.focusWidget() ? editor.focusWidget() : &editor;
        // The checks that follow read what the callback captured, so the help window has been
        // shown and answered before this call returns.
        QTest::keyClick(focus, Qt::Key_F1);
        QCOMPARE(title, QStringLiteral("帮助文档"));
        QCOMPARE(shown.fileName(), QStringLiteral("quotation-edit.html"));
        QCOMPARE(pressedInHelp, 0);
        QVERIFY(listedReceipts);
        // The scripted dialogs record the help window as a modal dialog with the text "Help_Frm".
        QCOMPARE(dialogs->shown().last().kind, QStringLiteral("modal"));
        QCOMPARE(dialogs->shown().last().text, QStringLiteral("Help_Frm"));

        // A tooltip under the pointer may get the key (a display without a
        // window manager gives it the focus): the page is the active window's.
        QApplication::setActiveWindow(&editor);
        // The widget carries the tooltip flag and "qtooltip_label", the object name Qt gives its
        // tooltip labels. F1 sent to it must still give the active window's page.
        QWidget tip(nullptr, Qt::ToolTip);
        tip.setObjectName(QStringLiteral("qtooltip_label"));
        tip.show();
        QUrl fromTip;
        dialogs->onModal([&fromTip](QDialog *d) {
            if (auto *help = qobject_cast<help::THelp_Frm *>(d))
                fromTip = help->currentPage();
            return int(QDialog::Accepted);
        });
        QTest::keyClick(&tip, Qt::Key_F1);
        QCOMPARE(fromTip.fileName(), QStringLiteral("quotation-edit.html"));
    }

    void refusalBoxOffersItsSection()
    {
        // The Qt dialogs themselves: the refusal's box has a 帮助 button, which
        // opens the help window on the messages page's section.
        test::HelpFilesScope files;
        registerWindowOpeners();
        // The real Qt dialogs replace the scripted ones. The previous implementation is kept so it
        // can be put back at the end.
        auto previous = ui::Dialogs::install(std::make_unique<ui::QtDialogs>());
        QStringList buttons;
        QUrl shown;
        QTimer driver;
        driver.setInterval(20);
        // error() blocks in the box's own event loop, so this timer, firing every 20 ms, is what
        // answers whichever modal is up.
        connect(&driver, &QTimer::timeout, this, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                // The button texts are appended on every tick the box is up. The later count of 2
                // therefore also requires the box to close on its first tick.
                for (QAbstractButton *b : box->buttons())
                    buttons << b->text();
                for (QAbstractButton *b : box->buttons()) {
                    if (b->text() == QStringLiteral("帮助"))
                        b->click();
                }
                // If clicking 帮助 left the box open, it is rejected so that error() returns.
                if (box->isVisible())
                    box->reject();
            } else if (auto *help = qobject_cast<help::THelp_Frm *>(modal)) {
                shown = help->currentPage();
                help->reject();
            }
        });
        driver.start();
        ui::Dialogs::current().error(RightsRefused::refusalMessage());
        // QTRY_VERIFY keeps the event loop running until the timer has seen the help window.
        QTRY_VERIFY(!shown.isEmpty());
        QCOMPARE(buttons.size(), 2);
        QVERIFY(buttons.contains(QStringLiteral("确定")) && buttons.contains(QStringLiteral("帮助")));
        QCOMPARE(shown.fileName(), QStringLiteral("messages.html"));
        QCOMPARE(shown.fragment(), QStringLiteral("refused"));

        // A message without a section has no 帮助 button.
        buttons.clear();
        // information() returns only after the timer has closed the box, so the button texts are
        // already recorded.
        ui::Dialogs::current().information(QStringLiteral("保存成功"));
        QCOMPARE(buttons, QStringList{QStringLiteral("确定")});
        driver.stop();
        ui::Dialogs::install(std::move(previous));
    }
};

QTEST_MAIN(TestManual)
#include "tst_manual.moc"
