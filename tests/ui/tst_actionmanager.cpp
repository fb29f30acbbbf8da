// The action manager: rights check before every action, errors shown and
// survived, bindings to buttons, menus and double-clicks; and the dialogs seam.
#include "app/error.h"
#include "support/scripteddialogs.h"
#include "ui/actionmanager.h"
#include "ui/dialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QWidget>

using namespace qm;
using namespace qm::ui;

namespace {

// The text RecordingRights throws on a refusal; tests compare the error dialog with it to show
// that the thrown message reaches the user unchanged.
const QString kRefusal = QStringLiteral("对不起，您没有该功能的操作权限，详情请询问管理员。");

/// A rights check that refuses the listed actions of the listed window and
/// records every check it makes.
struct RecordingRights
{
    // Entries read "form/action", the window's object name first, for example
    // "Form_Client_List/Action_DeleteCustomer".
    QStringList refused; // "form/action"
    // Every check in call order, refused ones included, so a test can see that the check ran
    // before any handler.
    QStringList checked;

    ActionManager::RightsCheck check()
    {
        // The lambda captures this, so the RecordingRights must outlive the check installed from
        // it.
        return [this](const QString &action, const QString &form) {
            checked << form + QLatin1Char('/') + action;
            if (refused.contains(form + QLatin1Char('/') + action))
                throw Error(kRefusal);
        };
    }
};

/// Installs a rights check for one test and removes it afterwards.
class RightsScope
{
public:
    // setRightsCheck returns the check it replaces, and the destructor puts that check back so
    // later tests are not affected.
    explicit RightsScope(ActionManager::RightsCheck check) { mPrevious = ActionManager::setRightsCheck(std::move(check)); }
    ~RightsScope() { ActionManager::setRightsCheck(std::move(mPrevious)); }

private:
    ActionManager::RightsCheck mPrevious;
};

} // namespace

class TestActionManager : public QObject
{
    Q_OBJECT

private slots:
    // A refused action returns false without running its handler and shows the thrown text once;
    // an allowed action is still checked, and then runs.
    void refusedActionShowsRefusalAndSkipsHandler()
    {
        test::ScriptedDialogsScope dialogs;
        RecordingRights rights;
        rights.refused << QStringLiteral("Form_Client_List/Action_DeleteCustomer");
        RightsScope scope(rights.check());

        QWidget window;
        window.setObjectName(QStringLiteral("Form_Client_List"));
        ActionManager actions(&window);
        int added = 0, deleted = 0;
        actions.addAction(QStringLiteral("Action_AddCustomer"), QStringLiteral("增加客户"), [&] { ++added; });
        actions.addAction(QStringLiteral("Action_DeleteCustomer"), QStringLiteral("删除客户"), [&] { ++deleted; });

        QVERIFY(!actions.runAction(QStringLiteral("Action_DeleteCustomer")));
        QCOMPARE(deleted, 0);
        QCOMPARE(dialogs->texts(QStringLiteral("error")), QStringList{kRefusal});

        QVERIFY(actions.runAction(QStringLiteral("Action_AddCustomer")));
        QCOMPARE(added, 1);
        // Checks appear in call order, the refused action first.
        QCOMPARE(rights.checked, (QStringList{QStringLiteral("Form_Client_List/Action_DeleteCustomer"),
                                              QStringLiteral("Form_Client_List/Action_AddCustomer")}));
        // Only the refusal was shown; the allowed action showed nothing.
        QCOMPARE(dialogs->texts().size(), 1); // nothing more shown
    }

    // The form part of the check is read when the action runs, not when the manager is made.
    void formNameFollowsTheWindowsObjectName()
    {
        RecordingRights rights;
        RightsScope scope(rights.check());
        QWidget window;
        ActionManager actions(&window);
        actions.addAction(QStringLiteral("Action1"), QStringLiteral("收据"), [] {});
        window.setObjectName(QStringLiteral("Form_Quotation_Edit")); // named after the manager was made
        QVERIFY(actions.runAction(QStringLiteral("Action1")));
        QCOMPARE(rights.checked, QStringList{QStringLiteral("Form_Quotation_Edit/Action1")});
    }

    // Exceptions thrown by a handler, whether qm::Error or std::exception, become error dialogs
    // and make runAction return false; the manager stays usable, so a second run reaches the
    // handler again.
    void handlerErrorIsShownAndTheWindowGoesOn()
    {
        test::ScriptedDialogsScope dialogs;
        QWidget window;
        window.setObjectName(QStringLiteral("frm_payout"));
        ActionManager actions(&window);
        int runs = 0;
        actions.addAction(QStringLiteral("Action_Save"), QStringLiteral("保存"), [&] {
            ++runs;
            throw Error(QStringLiteral("UNIQUE constraint failed: payout.id"));
        });
        actions.addAction(QStringLiteral("Action_Std"), QStringLiteral("标准异常"), [] { throw std::runtime_error("disk full"); });

        QVERIFY(!actions.runAction(QStringLiteral("Action_Save")));
        QVERIFY(!actions.runAction(QStringLiteral("Action_Save")));
        QVERIFY(!actions.runAction(QStringLiteral("Action_Std")));
        QCOMPARE(runs, 2);
        // The what() text of the std::runtime_error is shown unchanged.
        QCOMPARE(dialogs->texts(QStringLiteral("error")),
                 (QStringList{QStringLiteral("UNIQUE constraint failed: payout.id"),
                              QStringLiteral("UNIQUE constraint failed: payout.id"), QStringLiteral("disk full")}));
    }

    // A nested runAction is checked as well. Its refusal also stops the outer handler, so "after
    // save" is never recorded, and the refusal is shown once, not at both levels.
    void nestedActionIsCheckedAndItsRefusalStopsTheOuterHandler()
    {
        test::ScriptedDialogsScope dialogs;
        RecordingRights rights;
        rights.refused << QStringLiteral("Form_Quotation_Edit/Action_Save");
        RightsScope scope(rights.check());
        QWidget window;
        window.setObjectName(QStringLiteral("Form_Quotation_Edit"));
        ActionManager actions(&window);
        QStringList steps;
        actions.addAction(QStringLiteral("Action_Save"), QStringLiteral("保存订单"), [&] { steps << QStringLiteral("save"); });
        actions.addAction(QStringLiteral("Action_AddGoods"), QStringLiteral("添加货品"), [&] {
            steps << QStringLiteral("add");
            actions.runAction(QStringLiteral("Action_Save"));
            steps << QStringLiteral("after save");
        });

        QVERIFY(!actions.runAction(QStringLiteral("Action_AddGoods")));
        QCOMPARE(steps, QStringList{QStringLiteral("add")});
        QCOMPARE(rights.checked, (QStringList{QStringLiteral("Form_Quotation_Edit/Action_AddGoods"),
                                              QStringLiteral("Form_Quotation_Edit/Action_Save")}));
        QCOMPARE(dialogs->texts(QStringLiteral("error")), QStringList{kRefusal}); // shown once
    }

    void buttonsMenusAndDoubleClicksRunActions()
    {
        test::ScriptedDialogsScope dialogs;
        RecordingRights rights;
        RightsScope scope(rights.check());
        QWidget window;
        window.setObjectName(QStringLiteral("Form_Quotation_List"));
        ActionManager actions(&window);
        QStringList ran;
        // name is captured by value, so each handler keeps its own copy of the loop's value.
        for (const QString &name : {QStringLiteral("Action_Add"), QStringLiteral("Action_print"), QStringLiteral("Action_Edit")})
            actions.addAction(name, name, [&ran, name] { ran << name; });

        QPushButton add(QStringLiteral("添加"), &window);
        actions.bind(&add, &QPushButton::clicked, QStringLiteral("Action_Add"));
        QTest::mouseClick(&add, Qt::LeftButton);

        QMenu menu;
        menu.addAction(actions.action(QStringLiteral("Action_print")));
        // The scripted menu matches by text; here the caption equals the name, because addAction
        // was given name for both.
        dialogs->answerMenu(QStringLiteral("Action_print"));
        // The scripted popupMenu triggers the matched action, which runs its handler through the
        // manager.
        Dialogs::current().popupMenu(&menu, QPoint(10, 10));

        QLineEdit edit(&window); // stands for any widget with a signal
        actions.bind(&edit, &QLineEdit::returnPressed, QStringLiteral("Action_Edit"));
        emit edit.returnPressed();

        QCOMPARE(ran, (QStringList{QStringLiteral("Action_Add"), QStringLiteral("Action_print"), QStringLiteral("Action_Edit")}));
        // One check for each way in: button, menu and signal.
        QCOMPARE(rights.checked.size(), 3);
        QCOMPARE(dialogs->texts(QStringLiteral("menu")), QStringList{QStringLiteral("Action_print")});
    }

    void disabledActionDoesNotRun()
    {
        QWidget window;
        ActionManager actions(&window);
        int runs = 0;
        // addAction returns the QAction, so the test can disable it at once; a disabled action
        // does not run and is not a success.
        actions.addAction(QStringLiteral("Action6"), QStringLiteral("上移"), [&] { ++runs; })->setEnabled(false);
        QVERIFY(!actions.runAction(QStringLiteral("Action6")));
        QCOMPARE(runs, 0);
    }

    void unknownActionIsAnErrorNotACrash()
    {
        test::ScriptedDialogsScope dialogs;
        QWidget window;
        window.setObjectName(QStringLiteral("main_frm"));
        ActionManager actions(&window);
        // Running an unknown name shows an error naming the window and the action and returns
        // false, while binding to it throws.
        QVERIFY(!actions.runAction(QStringLiteral("Action99")));
        QCOMPARE(dialogs->texts(QStringLiteral("error")), QStringList{QStringLiteral("窗口[main_frm]没有操作[Action99]")});
        QVERIFY_THROWS_EXCEPTION(Error, actions.bind(&window, &QObject::destroyed, QStringLiteral("Action99")));
    }

    void actionsKeepTheirOrderNamesAndCaptions()
    {
        QWidget window;
        ActionManager actions(&window);
        actions.addAction(QStringLiteral("Action_SaveOperation"), QStringLiteral("保存权限设置"), [] {});
        actions.addAction(QStringLiteral("Action_AddUser"), QStringLiteral("增加用户"), [] {});
        QCOMPARE(actions.actions().size(), 2);
        QCOMPARE(actions.actions()[1]->objectName(), QStringLiteral("Action_AddUser"));
        QCOMPARE(actions.actions()[1]->text(), QStringLiteral("增加用户"));
        // Adding a second action with the same name throws.
        QVERIFY_THROWS_EXCEPTION(Error, actions.addAction(QStringLiteral("Action_AddUser"), QStringLiteral("x"), [] {}));
    }

    // ---- the dialogs seam

    void scriptedYesNoAnswersInOrder()
    {
        test::ScriptedDialogsScope dialogs;
        // Answers are taken in order: the first question gets true, the second false.
        dialogs->answerQuestion(true).answerQuestion(false);
        QVERIFY(Dialogs::current().question(QStringLiteral("确定要删除记录吗？")));
        QVERIFY(!Dialogs::current().question(QStringLiteral("要保存此次修改吗？")));
        QCOMPARE(dialogs->texts(QStringLiteral("question")),
                 (QStringList{QStringLiteral("确定要删除记录吗？"), QStringLiteral("要保存此次修改吗？")}));
    }

    void unplannedQuestionIsRecorded()
    {
        // Used without a scope, so nothing is installed and leftovers are checked by hand instead
        // of failing the test when a scope ends.
        test::ScriptedDialogs dialogs;
        Dialogs &seam = dialogs;
        // An unplanned question is answered false and logged with its text.
        QVERIFY(!seam.question(QStringLiteral("确定要删除吗？")));
        QCOMPARE(dialogs.unplanned(), QStringList{QStringLiteral("question: 确定要删除吗？")});
        dialogs.answerMenu(QStringLiteral("打印"));
        // A planned answer that nothing asked for shows up in unused().
        QCOMPARE(dialogs.unused(), QStringList{QStringLiteral("1 menu answer(s)")});
    }

    void showInfoUsesTheSystemCaption()
    {
        test::ScriptedDialogsScope dialogs;
        // ShowInfo goes through the current Dialogs, so the scripted one records its kind and
        // caption.
        ShowInfo(QStringLiteral("保存成功"));
        QCOMPARE(dialogs->shown().size(), 1);
        QCOMPARE(dialogs->shown()[0].kind, QStringLiteral("information"));
        QCOMPARE(dialogs->shown()[0].caption, QStringLiteral("系统提示"));
    }

    void modalWindowIsAnsweredByCallback()
    {
        test::ScriptedDialogsScope dialogs;
        QDialog picker;
        picker.setObjectName(QStringLiteral("base_goods_frm"));
        auto *code = new QLineEdit(&picker);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &picker);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &picker, &QDialog::accept);
        // The callback fills the field and clicks OK: accepted calls accept(), so dialog->result()
        // is Accepted when the callback returns it.
        dialogs->onModal([](QDialog *dialog) {
            dialog->findChild<QLineEdit *>()->setText(QStringLiteral("SP001"));
            QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
            return dialog->result();
        });
        QCOMPARE(Dialogs::current().execModal(&picker), int(QDialog::Accepted));
        QCOMPARE(code->text(), QStringLiteral("SP001"));
        // A modal window is recorded under its object name.
        QCOMPARE(dialogs->texts(QStringLiteral("modal")), QStringList{QStringLiteral("base_goods_frm")});
    }

    void scriptedMenuRefusesAnEntryNotOffered()
    {
        test::ScriptedDialogs dialogs;
        QMenu menu;
        menu.addAction(QStringLiteral("订货单样式1"));
        dialogs.answerMenu(QStringLiteral("订货单样式2"));
        // When no entry matches, the result is nullptr and an unplanned entry names the wanted
        // text.
        QCOMPARE(dialogs.popupMenu(&menu, QPoint()), nullptr);
        QCOMPARE(dialogs.unplanned(), QStringList{QStringLiteral("menu entry not offered: 订货单样式2")});
    }
};

// QTEST_MAIN creates the application object that the widgets in these tests need.
QTEST_MAIN(TestActionManager)
#include "tst_actionmanager.moc"
