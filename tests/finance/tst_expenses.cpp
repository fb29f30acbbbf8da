// The expense list and the expense dialog, driven offscreen with scripted
// dialogs on both engines; the expense rows' logic without a window.

#include "db/datamodule.h"
#include "db/query.h"
#include "finance/expensesubject.h"
#include "finance/payoutrecords.h"
#include "finance/tfrm_payout.h"
#include "finance/tfrm_payout_edit.h"
#include "main/mainentries.h"
#include "support/guardedactions.h"
#include "support/installedbook.h"
#include "support/scripteddialogs.h"
#include "app/error.h"
#include "ui/actionmanager.h"
#include "ui/amountedit.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/gridmodel.h"
#include "ui/headerband.h"
#include "ui/memoedit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <cmath>

using namespace qm;

namespace {

// Inserts a payout row straight through SQL and returns the id that RETURNING hands back. Every
// row is timed 15:30 on its day, so a date-only search must still match it. A null remark binds as
// a null QVariant, which leaves the column NULL; an empty but non-null string would be stored as
// an empty string.
int addPayout(Connection &c, const QString &subject, const QDate &day, int amount, const QString &remark = QString())
{
    Query q(c, QStringLiteral("INSERT INTO payout (paytime, subject, totalprice, remark) VALUES (:t, :s, :p, :r) RETURNING id"));
    return q.bind(QStringLiteral("t"), QDateTime(day, QTime(15, 30)))
        .bind(QStringLiteral("s"), subject)
        .bind(QStringLiteral("p"), amount)
        .bind(QStringLiteral("r"), remark.isNull() ? QVariant() : QVariant(remark))
        .open().asInt(QStringLiteral("id"));
}

// Counts payout rows that match `where`, which is pasted into the SQL as it stands, so callers
// pass literal conditions only. The default "1=1" counts every row.
int count(Connection &c, const QString &where = QStringLiteral("1=1"))
{
    return Query(c, QStringLiteral("SELECT COUNT(*) AS n FROM payout WHERE ") + where).open().asInt(QStringLiteral("n"));
}

// setText alone emits textChanged but not textEdited, so textEdited is emitted by hand to make the
// change look like a user edit to anything listening for it.
void type(QLineEdit *line, const QString &text)
{
    line->setText(text);
    emit line->textEdited(text);
}

/// Types `text` key by key into the amount field (its validator sees every
/// key) and leaves the field with Return.
void typeAmount(ui::AmountEdit *edit, const QString &text)
{
    // Clears the old text through key events rather than setText, so the validator also sees the
    // field go empty.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

/// The value of `text` held to payout.totalprice's scale, as the database
/// must then hold it (half away from zero).
double heldToScale(double value)
{
    // With a scale of 2 the factor is 100, so 8000.75 becomes 800075, rounds to 800075 and divides
    // back to 8000.75. std::round takes halves away from zero, for negative values too.
    const double factor = std::pow(10.0, PayoutRecords::AmountScale);
    return std::round(value * factor) / factor;
}

/// Refuses the named actions of every window while it lives.
class RefusedActions
{
public:
    // Keeps the rights check that was installed before, then installs one that throws the refusal
    // Error for each listed action and lets every other action through.
    explicit RefusedActions(const QStringList &actions)
    {
        mPrevious = ui::ActionManager::setRightsCheck([actions](const QString &action, const QString &) {
            if (actions.contains(action))
                throw Error(QStringLiteral("对不起，您没有该功能的操作权限，详情请询问管理员。"));
        });
    }
    // Puts the saved check back, so tests that run later are not refused anything.
    ~RefusedActions() { ui::ActionManager::setRightsCheck(std::move(mPrevious)); }

private:
    // The check that was in place before this object; only the destructor uses it.
    ui::ActionManager::RightsCheck mPrevious;
};

} // namespace

// mDir is one temporary folder shared by every test function; it is the path given when an
// installed book is opened for each engine.
class TestExpenses : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

private slots:
    // Checks that the list and editor windows expose the guarded operations registered for their
    // names, that their titles and bands are right, and which entries the main window's expense
    // page offers.
    void windowsMatchGuardedOperationsAndEntries()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        module.ADOConnection_Main.createFile(folder.path() + QStringLiteral("book.db"));
        test::installAccountBook(module.ADOConnection_Main);
        Tfrm_payout list(QStringLiteral("2"));
        QCOMPARE(test::actionRows(list.actions()), test::guardedRows(QStringLiteral("frm_payout")));
        QCOMPARE(list.windowTitle(), QStringLiteral("支出管理"));
        QCOMPARE(list.band()->titleLabel()->text(), QStringLiteral("日杂费"));
        // The Adding editor works on a row already in the list's records, so a new row is appended
        // before the editor is built.
        list.records().appendNew();
        Tfrm_payout_edit editor(list.records(), Tfrm_payout_edit::Mode::Adding);
        QCOMPARE(test::actionRows(editor.actions()), test::guardedRows(QStringLiteral("frm_payout_edit")));
        QCOMPARE(editor.windowTitle(), QStringLiteral("支出编辑"));
        QCOMPARE(editor.band()->titleLabel()->text(), QStringLiteral("日杂项"));

        // The expense page offers the four subjects in its order, each through its action.
        QStringList items;
        // Only page items of page 4 are kept, in the order mainEntries() returns them. Each is
        // written as caption=action=action caption so the whole set can be compared at once.
        for (const MainEntry &e : mainEntries()) {
            if (e.place == MainEntry::Place::PageItem && e.page == 4)
                items << e.caption + QLatin1Char('=') + e.actionName + QLatin1Char('=') + e.actionCaption;
        }
        QCOMPARE(items, (QStringList{QStringLiteral("汇款=Action19=支出管理-汇款"), QStringLiteral("工资=Action17=支出管理-工资"),
                                     QStringLiteral("运输费=Action16=支出管理-运输费"), QStringLiteral("日杂项=Action18=支出管理-日杂项")}));
    }

    // Each engine gets three rows. The subject is the code the list is opened with, and `save` is
    // the scripted answer to the question of whether to save.
    void addingAndClosing_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<bool>("save");
        for (int e : {int(Engine::SQLite), int(Engine::PostgreSQL)}) {
            const char *name = e == int(Engine::SQLite) ? "sqlite" : "postgresql";
            QTest::addRow("%s transport, No", name) << e << QStringLiteral("0") << false;
            QTest::addRow("%s remittance, Yes", name) << e << QStringLiteral("3") << true;
            QTest::addRow("%s wages, Yes", name) << e << QStringLiteral("1") << true;
        }
    }
    void addingAndClosing()
    {
        QFETCH(int, engine);
        QFETCH(QString, subject);
        QFETCH(bool, save);
        test::TempProgramFolder folder;
        TDataModule1 module;
        // When the book cannot be opened on this engine, the row ends here without any checks.
        if (!test::openInstalledBook(module.ADOConnection_Main, Engine(engine), mDir.path()))
            return;
        Connection &c = module.ADOConnection_Main;
        // A subject "2" row is stored first. A list for any other subject must then show nothing,
        // and a save brings the table to two rows.
        addPayout(c, QStringLiteral("2"), QDate(2024, 3, 1), 10);

        test::ScriptedDialogsScope dialogs;
        Tfrm_payout list(subject);
        QCOMPARE(list.grid()->model()->rowCountInSource(), 0); // other subjects' rows are not listed
        // The scripted answer is used for the save question that closeEditor raises once the
        // amount and remark have changed.
        dialogs->answerQuestion(save);
        // Runs in place of the editor's modal loop. The remark holds an apostrophe and a percent
        // sign, and the check below expects it back unchanged.
        dialogs->onModal([](QDialog *d) {
            auto *editor = qobject_cast<Tfrm_payout_edit *>(d);
            type(editor->amountEdit(), QStringLiteral("120"));
            editor->remarkEdit()->setText(QStringLiteral("O'Neil 100%"));
            editor->closeEditor();
            return d->result();
        });
        list.actions().runAction(QStringLiteral("Action_Add"));
        QCOMPARE(dialogs->texts(QStringLiteral("question")), QStringList{QStringLiteral("该货品内容已更改，是否要保存？")});
        // Whichever answer is given, the list's table is left with nothing waiting to be sent.
        QVERIFY(!list.records().table().hasPendingChanges());
        if (!save) {
            QCOMPARE(count(c), 1);
            QCOMPARE(list.grid()->model()->rowCountInSource(), 0);
            return;
        }
        QCOMPARE(count(c), 2);
        const RowSet rows = Query(c, QStringLiteral("SELECT * FROM payout WHERE subject = :s")).bind(QStringLiteral("s"), subject).open();
        QCOMPARE(rows.recordCount(), 1);
        QCOMPARE(rows.value(0, QStringLiteral("totalprice")).toInt(), 120);
        QCOMPARE(rows.value(0, QStringLiteral("remark")).toString(), QStringLiteral("O'Neil 100%"));
        // The new row is dated today at midnight: the editor supplies a date with no time part.
        QCOMPARE(RowSet::toDateTime(rows.value(0, QStringLiteral("paytime"))), QDateTime(QDate::currentDate(), QTime(0, 0)));
        QCOMPARE(list.grid()->model()->rowCountInSource(), 1);
        // After the save, the list's row carries the id the database generated, not a placeholder.
        QCOMPARE(list.records().table().value(0, QStringLiteral("id")).toInt(), rows.value(0, QStringLiteral("id")).toInt());
    }

    void addNextValidatesThenSaves_data() { test::addEngineRows(); }
    void addNextValidatesThenSaves()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;

        test::ScriptedDialogsScope dialogs;
        Tfrm_payout list(QStringLiteral("0"));
        list.records().appendNew();
        Tfrm_payout_edit editor(list.records(), Tfrm_payout_edit::Mode::Adding);
        // In Adding mode the editor shows the button that saves and starts the next row.
        QVERIFY(editor.addNextButton()->isVisibleTo(&editor));
        // Without a date the row is refused: the message, and no further row.
        editor.dateEdit()->clear();
        editor.actions().runAction(QStringLiteral("Action_AddGoods"));
        QCOMPARE(dialogs->texts(QStringLiteral("information")), QStringList{QStringLiteral("请填写[费用发生日期]")});
        // A refused row appends no further row and writes nothing.
        QCOMPARE(list.records().table().rowCount(), 1);
        QCOMPARE(count(c), 0);
        // Both required fields empty: both names, in order.
        list.records().table().setField(QStringLiteral("subject"), QVariant());
        dialogs->clear();
        editor.actions().runAction(QStringLiteral("Action_AddGoods"));
        QCOMPARE(dialogs->texts(QStringLiteral("information")), QStringList{QStringLiteral("请填写[费用名目,费用发生日期]")});
        // The subject is restored so that only the date and amount decide the next attempt.
        list.records().table().setField(QStringLiteral("subject"), QStringLiteral("0"));

        // A valid row is saved, and a new row dated today follows.
        dialogs->clear();
        editor.dateEdit()->setDate(QDate(2024, 5, 6));
        type(editor.amountEdit(), QStringLiteral("35"));
        editor.actions().runAction(QStringLiteral("Action_AddGoods"));
        // texts() with no kind covers every dialog, so no message of any sort was shown.
        QVERIFY(dialogs->texts().isEmpty());
        QCOMPARE(count(c, QStringLiteral("subject = '0' AND totalprice = 35")), 1);
        // After a valid save a second row is appended, the editor stays in Adding mode, the date
        // resets to today and the amount is empty.
        QCOMPARE(list.records().table().rowCount(), 2);
        QCOMPARE(editor.mode(), Tfrm_payout_edit::Mode::Adding);
        QCOMPARE(editor.dateEdit()->date(), QDate::currentDate());
        QVERIFY(editor.amountEdit()->text().isEmpty());
        // 保存并关闭 writes the second row.
        type(editor.amountEdit(), QStringLiteral("7"));
        // Save-and-exit writes the second row and leaves the editor unmodified.
        editor.actions().runAction(QStringLiteral("Action_SaveAndExit"));
        QCOMPARE(count(c, QStringLiteral("subject = '0'")), 2);
        QVERIFY(!editor.isModified());
    }

    void editingChangesOneRow_data() { test::addEngineRows(); }
    void editingChangesOneRow()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        addPayout(c, QStringLiteral("1"), QDate(2024, 1, 31), 3000, QStringLiteral("一月"));
        addPayout(c, QStringLiteral("1"), QDate(2024, 2, 29), 3100, QStringLiteral("二月"));

        test::ScriptedDialogsScope dialogs;
        Tfrm_payout list(QStringLiteral("1"));
        // Two rows selected, then none with no current row: Edit refuses both times and Delete
        // refuses with its own message, in that order. No editor is opened.
        list.grid()->selectRows({0, 1});
        list.actions().runAction(QStringLiteral("Action_Edit"));
        list.grid()->selectRows({});
        list.grid()->setCurrentRow(-1);
        list.actions().runAction(QStringLiteral("Action_Edit"));
        list.actions().runAction(QStringLiteral("Action_Delete"));
        QCOMPARE(dialogs->texts(QStringLiteral("information")),
                 (QStringList{QStringLiteral("一次只能编辑一条记录"), QStringLiteral("请选择一条记录"), QStringLiteral("请选择要删除的记录")}));
        QVERIFY(dialogs->texts(QStringLiteral("modal")).isEmpty());

        // Editing one row and closing with No leaves the database as it was;
        // with Yes the change is written.
        const int row = list.grid()->model()->value(0, QStringLiteral("remark")).toString() == QStringLiteral("一月") ? 0 : 1;
        // The first pass answers No and the second Yes. reject() raises the save question because
        // the amount changed. Editing never adds a row, so the total stays 2.
        for (bool answer : {false, true}) {
            list.grid()->setCurrentRow(row);
            dialogs->answerQuestion(answer);
            dialogs->onModal([](QDialog *d) {
                auto *editor = qobject_cast<Tfrm_payout_edit *>(d);
                type(editor->amountEdit(), QStringLiteral("2999"));
                editor->reject();
                return d->result();
            });
            list.actions().runAction(QStringLiteral("Action_Edit"));
            QCOMPARE(count(c, QStringLiteral("totalprice = 2999")), answer ? 1 : 0);
            QCOMPARE(count(c), 2);
        }
        // The first row now holds 2999 and the second 3100, so the footer sums to 2999 + 3100 =
        // 6099, shown with two decimals.
        QCOMPARE(list.grid()->footerTexts(), (QStringList{QStringLiteral("共 2 条记录"), QStringLiteral("合计：6099.00")}));
    }

    // An empty `shown` means the text must be refused. Expected texts and values come from
    // AmountFormat and heldToScale, so they follow PayoutRecords::AmountScale.
    void typedAmounts_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");   // empty: refused
        QTest::addColumn<double>("stored");
        for (int e : {int(Engine::SQLite), int(Engine::PostgreSQL)}) {
            const char *name = e == int(Engine::SQLite) ? "sqlite" : "postgresql";
            const ui::AmountFormat money(PayoutRecords::AmountScale);
            QTest::addRow("%s cents", name) << e << QStringLiteral("8000.75") << money.text(heldToScale(8000.75)) << heldToScale(8000.75);
            // The group separator is accepted: "1,000" is taken as 1000.
            QTest::addRow("%s group separator", name) << e << QStringLiteral("1,000") << money.text(1000.0) << 1000.0;
            // A typed 1.005 is expected to come out as 1.01, shown and stored, because it is
            // rounded half away from zero.
            QTest::addRow("%s half away from zero", name) << e << QStringLiteral("1.005") << money.text(heldToScale(1.01)) << heldToScale(1.01);
            // No stored value is checked for letters, since nothing is saved.
            QTest::addRow("%s letters", name) << e << QStringLiteral("abc") << QString() << 0.0;
        }
    }
    void typedAmounts()
    {
        QFETCH(int, engine);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(double, stored);
        test::TempProgramFolder folder;
        TDataModule1 module;
        if (!test::openInstalledBook(module.ADOConnection_Main, Engine(engine), mDir.path()))
            return;
        Connection &c = module.ADOConnection_Main;

        test::ScriptedDialogsScope dialogs;
        Tfrm_payout list(QStringLiteral("2"));
        list.records().appendNew();
        Tfrm_payout_edit editor(list.records(), Tfrm_payout_edit::Mode::Adding);
        typeAmount(editor.amountEdit(), typed);
        // setText skips the key validator, which is how this test puts letters into the field to
        // reach the check made at save time.
        if (shown.isEmpty()) {
            // Letters never get into the field; a text that got in otherwise
            // (pasted past the keys) is refused at save, naming the field.
            QVERIFY(editor.amountEdit()->text().isEmpty());
            editor.amountEdit()->setText(typed);
            editor.actions().runAction(QStringLiteral("Action_SaveAndExit"));
            QCOMPARE(dialogs->texts(QStringLiteral("information")),
                     QStringList{QStringLiteral("[支出金额]必须是数字（可带一个小数点）")});
            QCOMPARE(count(c), 0);
            return;
        }
        // After Return the field holds the formatted value, not the raw keys.
        QCOMPARE(editor.amountEdit()->text(), shown);
        editor.actions().runAction(QStringLiteral("Action_SaveAndExit"));
        QVERIFY(dialogs->texts().isEmpty());
        const RowSet rows = Query(c, QStringLiteral("SELECT totalprice FROM payout")).open();
        QCOMPARE(rows.recordCount(), 1);
        // QCOMPARE on doubles compares fuzzily, so this tolerates rounding in the engine's numeric
        // type.
        QCOMPARE(rows.value(0, QStringLiteral("totalprice")).toDouble(), stored);
        // Opened again, the field shows what is stored.
        list.records().table().setCurrent(0);
        Tfrm_payout_edit again(list.records(), Tfrm_payout_edit::Mode::Editing);
        QCOMPARE(again.amountEdit()->text(), shown);
        QVERIFY(!again.isModified());
    }

    void cancelRestoresStoredRow_data() { test::addEngineRows(); }
    void cancelRestoresStoredRow()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        const int first = addPayout(c, QStringLiteral("1"), QDate(2024, 1, 31), 100, QStringLiteral("一月"));
        const int second = addPayout(c, QStringLiteral("1"), QDate(2024, 2, 29), 200, QStringLiteral("二月"));

        test::ScriptedDialogsScope dialogs;
        Tfrm_payout list(QStringLiteral("1"));
        BufferedTable &t = list.records().table();
        // Rows are looked up by id because the grid's order is not assumed.
        t.setCurrent(t.find(QStringLiteral("id"), first));
        {
            // This editor lives in its own scope so that it is destroyed before the second editor
            // is built on the same records.
            Tfrm_payout_edit editor(list.records(), Tfrm_payout_edit::Mode::Editing);
            typeAmount(editor.amountEdit(), QStringLiteral("999"));
            editor.remarkEdit()->setText(QStringLiteral("改过"));
            // The save fails for a moment (the table is out of reach) ...
            c.execute(QStringLiteral("ALTER TABLE payout RENAME TO payout_away"));
            QVERIFY(!editor.actions().runAction(QStringLiteral("Action_Save")));
            QCOMPARE(dialogs->texts(QStringLiteral("error")).size(), 1);
            c.execute(QStringLiteral("ALTER TABLE payout_away RENAME TO payout"));
            // ... and the user cancels: the row is as stored, nothing waits to be sent.
            QVERIFY(editor.actions().runAction(QStringLiteral("Action_Cancle")));
            QVERIFY(!t.hasPendingChanges());
            QVERIFY(!editor.isModified());
            QCOMPARE(t.field(QStringLiteral("totalprice")).toDouble(), 100.0);
            QCOMPARE(t.field(QStringLiteral("remark")).toString(), QStringLiteral("一月"));
            QCOMPARE(editor.amountEdit()->text(), ui::AmountFormat(PayoutRecords::AmountScale).text(100.0));
        }
        // A later save of the list sends only its own change.
        t.setCurrent(t.find(QStringLiteral("id"), second));
        Tfrm_payout_edit editor(list.records(), Tfrm_payout_edit::Mode::Editing);
        typeAmount(editor.amountEdit(), QStringLiteral("250"));
        QVERIFY(editor.actions().runAction(QStringLiteral("Action_Save")));
        QCOMPARE(count(c, QStringLiteral("totalprice = 100 AND remark = '一月'")), 1);
        QCOMPARE(count(c, QStringLiteral("totalprice = 250 AND remark = '二月'")), 1);
    }

    void noClosesWithoutCancelRight_data() { test::addEngineRows(); }
    void noClosesWithoutCancelRight()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;

        test::ScriptedDialogsScope dialogs;
        // Cancel and Save are refused for as long as `refused` lives, so closing with No must not
        // rely on the Cancel action.
        RefusedActions refused({QStringLiteral("Action_Cancle"), QStringLiteral("Action_Save")});
        Tfrm_payout list(QStringLiteral("0"));
        dialogs->answerQuestion(false);
        bool closed = false;
        dialogs->onModal([&closed](QDialog *d) {
            auto *editor = qobject_cast<Tfrm_payout_edit *>(d);
            typeAmount(editor->amountEdit(), QStringLiteral("45"));
            editor->closeEditor();
            // Closing with No is expected to leave the dialog Accepted.
            closed = d->result() == QDialog::Accepted;
            return d->result();
        });
        list.actions().runAction(QStringLiteral("Action_Add"));
        QCOMPARE(dialogs->texts(QStringLiteral("question")), QStringList{QStringLiteral("该货品内容已更改，是否要保存？")});
        QVERIFY(closed);
        // Nothing is written, and the appended row is dropped from the list with nothing waiting
        // to be sent.
        QCOMPARE(count(c), 0);
        QCOMPARE(list.records().table().rowCount(), 0);
        QVERIFY(!list.records().table().hasPendingChanges());
    }

    void searchAndFooter_data() { test::addEngineRows(); }
    void searchAndFooter()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        addPayout(c, QStringLiteral("0"), QDate(2024, 6, 9), 1);
        addPayout(c, QStringLiteral("0"), QDate(2024, 6, 10), 200);
        addPayout(c, QStringLiteral("0"), QDate(2024, 6, 10), 150);
        addPayout(c, QStringLiteral("0"), QDate(2024, 6, 11), 4);

        test::ScriptedDialogsScope dialogs;
        Tfrm_payout list(QStringLiteral("0"));
        // The range edits start at today, yet the footer lists all four rows, 1 + 200 + 150 + 4 =
        // 355, so the opening list is not limited by those dates.
        QCOMPARE(list.fromEdit()->date(), QDate::currentDate());
        QCOMPARE(list.toEdit()->date(), QDate::currentDate());
        QCOMPARE(list.grid()->footerTexts(), (QStringList{QStringLiteral("共 4 条记录"), QStringLiteral("合计：355.00")}));
        // One day: every expense of that day, whatever its time.
        list.fromEdit()->setDate(QDate(2024, 6, 10));
        list.toEdit()->setDate(QDate(2024, 6, 10));
        list.search();
        QCOMPARE(list.grid()->footerTexts(), (QStringList{QStringLiteral("共 2 条记录"), QStringLiteral("合计：350.00")}));
        // The filter text records the range as from;to.
        QCOMPARE(list.grid()->filterText().contains(QStringLiteral("2024-06-10;2024-06-10")), true);
        // Widening the range to June 11 adds the 4, giving 3 rows and 354. The June 9 row stays
        // out.
        list.toEdit()->setDate(QDate(2024, 6, 11));
        list.search();
        QCOMPARE(list.grid()->footerTexts(), (QStringList{QStringLiteral("共 3 条记录"), QStringLiteral("合计：354.00")}));
    }

    void deletingSeveralRows_data() { test::addEngineRows(); }
    void deletingSeveralRows()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        // Subject "2" gets amounts 10 to 13 on July 1 to 4, and one subject "3" row of 99 is added
        // that the list must not touch.
        for (int i = 0; i < 4; ++i)
            addPayout(c, QStringLiteral("2"), QDate(2024, 7, 1 + i), 10 + i);
        const int other = addPayout(c, QStringLiteral("3"), QDate(2024, 7, 1), 99);

        test::ScriptedDialogsScope dialogs;
        Tfrm_payout list(QStringLiteral("2"));
        QList<int> rows;
        int kept = -1;
        // The grid's order is not assumed: the row holding 12 is kept by id, and the other three
        // indexes are selected.
        for (int r = 0; r < 4; ++r) {
            if (list.grid()->model()->value(r, QStringLiteral("totalprice")).toInt() == 12)
                kept = list.grid()->model()->value(r, QStringLiteral("id")).toInt();
            else
                rows << r;
        }
        list.grid()->selectRows(rows);
        // Answering No deletes nothing, so all five rows remain. Answering Yes removes the three
        // selected rows, and only the kept row and the other subject's row are left.
        dialogs->answerQuestion(false);
        list.actions().runAction(QStringLiteral("Action_Delete"));
        QCOMPARE(count(c), 5);
        dialogs->answerQuestion(true);
        list.actions().runAction(QStringLiteral("Action_Delete"));
        QCOMPARE(dialogs->texts(QStringLiteral("question")), (QStringList{QStringLiteral("确定要删除吗？"), QStringLiteral("确定要删除吗？")}));
        QCOMPARE(count(c), 2);
        QCOMPARE(count(c, QStringLiteral("id = %1 OR id = %2").arg(kept).arg(other)), 2);
        QCOMPARE(list.grid()->model()->rowCountInSource(), 1);
        // Only rows that exist are counted; an empty list deletes nothing.
        QCOMPARE(PayoutRecords::deleteIds(c, {other, kept, 123456}), 2);
        QCOMPARE(PayoutRecords::deleteIds(c, {}), 0);
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed because a Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestExpenses)
#include "tst_expenses.moc"
