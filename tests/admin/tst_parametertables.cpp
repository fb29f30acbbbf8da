// The parameter tables window on both engines: codes of new values, the
// usage test before deleting, select mode, the amount of goods-name values
// and the columns shown for them.
#include "admin/parametertables.h"
#include "admin/sys_tablefieldstatus_edit_frm.h"
#include "admin/sys_tablefieldstatus_frm.h"
#include "app/error.h"
#include "db/connection.h"
#include "db/query.h"
#include "support/installedbook.h"
#include "support/scripteddialogs.h"
#include "ui/datagrid.h"
#include "ui/gridmodel.h"
#include "ui/treelist.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace qm;

namespace {

// Parameter names as stored in Sys_Status_Describe.ParamentName; the usage test looks for a
// value's code in the detail column named beside each one.
const QString kUnits = QStringLiteral("计量单位");       // Orvane_Order_Form_Detail.Goods_Unit
const QString kGoodsNames = QStringLiteral("货品名称");  // Orvane_Order_Form_Detail.Goods_name

// Inserts a value row directly, bypassing the window, so a test can set up codes the window did
// not make.
void addValue(Connection &c, const QString &parameter, const QString &code, const QString &name)
{
    Query q(c, QStringLiteral("INSERT INTO Sys_Status_Describe (ParamentName, StatusValue, StatusName) VALUES (:p, :v, :n)"));
    q.bind(QStringLiteral("p"), parameter).bind(QStringLiteral("v"), code).bind(QStringLiteral("n"), name).execute();
}

// Codes of one parameter in insertion order (by id), trimmed; the tests read the last entry as the
// newest.
QStringList codesOf(Connection &c, const QString &parameter)
{
    Query q(c, QStringLiteral("SELECT StatusValue FROM Sys_Status_Describe WHERE ParamentName = :p ORDER BY id"));
    RowSet &rows = q.bind(QStringLiteral("p"), parameter).open();
    QStringList codes;
    for (int i = 0; i < rows.recordCount(); ++i)
        codes << rows.value(i, 0).toString().trimmed();
    return codes;
}

/// Presses 添加 and answers the name dialog with `name` (none: 取消).
void addThroughWindow(TSys_TableFieldStatus_frm &window, test::ScriptedDialogs &dialogs, const QString &name)
{
    // Runs when the window opens its modal name dialog; the returned result stands for that
    // dialog's exec() outcome.
    dialogs.onModal([name](QDialog *d) {
        auto *dialog = qobject_cast<TSys_TableFieldStatus_Edit_Frm *>(d);
        // An empty name means cancel, and the test then expects no new row.
        if (name.isEmpty()) {
            dialog->reject();
        } else {
            dialog->nameEdit()->setText(name);
            dialog->accept();
        }
        return d->result();
    });
    QVERIFY(window.actions().runAction(QStringLiteral("Action_Add")));
}

} // namespace

// Each test opens an installed book in the temporary folder; the tests with _data rows run once
// per database engine through addEngineRows.
class TestParameterTables : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

private slots:
    void codesOfNewValues_data() { test::addEngineRows(); }
    void codesOfNewValues()
    {
        test::TempProgramFolder folder;
        Connection c(QStringLiteral("t"));
        QM_OPEN_INSTALLED(c, mDir.path());
        test::ScriptedDialogsScope dialogs;
        TSys_TableFieldStatus_frm window(c);
        QVERIFY(window.focusParameter(kUnits));

        // The name carries a quote and a percent sign to check that it is stored as typed; with no
        // values yet, the first code is 1.
        addThroughWindow(window, *dialogs, QStringLiteral("个 'pcs' 100%"));
        QCOMPARE(codesOf(c, kUnits), QStringList{QStringLiteral("1")});
        QCOMPARE(dialogs->shown().constLast().kind, QStringLiteral("modal"));

        addValue(c, kUnits, QStringLiteral("2"), QStringLiteral("箱"));
        addValue(c, kUnits, QStringLiteral("10"), QStringLiteral("套"));
        addThroughWindow(window, *dialogs, QStringLiteral("双"));
        // With codes 1, 2 and 10, the next is 11 because codes are compared as numbers; as text
        // the maximum would be "2" and the next code 3.
        QCOMPARE(codesOf(c, kUnits).constLast(), QStringLiteral("11")); // numeric, not text, maximum

        // 取消 drops the new row.
        addThroughWindow(window, *dialogs, QString());
        // Four rows: 1, 2, 10 and 11; the cancelled add left nothing behind.
        QCOMPARE(codesOf(c, kUnits).size(), 4);

        // Deleting the largest code and adding again gives that code again.
        window.valuesGrid()->setCurrentRow(window.values().find(QStringLiteral("StatusValue"), QStringLiteral("11")));
        QVERIFY(window.actions().runAction(QStringLiteral("Action_Delete")));
        QVERIFY(!codesOf(c, kUnits).contains(QStringLiteral("11")));
        addThroughWindow(window, *dialogs, QStringLiteral("对"));
        // The new code comes from the present maximum (10 once 11 is gone), not from a counter, so
        // 11 is handed out again.
        QCOMPARE(codesOf(c, kUnits).constLast(), QStringLiteral("11"));

        // The name is stored as typed.
        Query name(c, QStringLiteral("SELECT StatusName FROM Sys_Status_Describe WHERE ParamentName = :p AND StatusValue = '1'"));
        QCOMPARE(name.bind(QStringLiteral("p"), kUnits).open().value(0, 0).toString(), QStringLiteral("个 'pcs' 100%"));
        // No information box appeared during any of the adds or the delete.
        QVERIFY(dialogs->texts(QStringLiteral("information")).isEmpty());
    }

    void nameDialogNeedsAName()
    {
        test::ScriptedDialogsScope dialogs;
        // The dialog is built with the code it shows; that field cannot be edited.
        TSys_TableFieldStatus_Edit_Frm dialog(QStringLiteral("7"));
        QCOMPARE(dialog.codeEdit()->text(), QStringLiteral("7"));
        QVERIFY(dialog.codeEdit()->isReadOnly());
        // accept() with an empty name leaves the dialog rejected and shows a prompt instead of
        // closing.
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialogs->texts(QStringLiteral("information")), QStringList{QStringLiteral("请填写[名称]")});
    }

    void usedValueCannotBeDeleted_data() { test::addEngineRows(); }
    void usedValueCannotBeDeleted()
    {
        test::TempProgramFolder folder;
        Connection c(QStringLiteral("t"));
        QM_OPEN_INSTALLED(c, mDir.path());
        // Goods-name values 1 to 3, with names that carry quote and percent characters.
        for (int code = 1; code <= 3; ++code)
            addValue(c, kGoodsNames, QString::number(code), QStringLiteral("门 'A' %1%").arg(code));
        // Only code 2 is used, by a single order detail row.
        Query(c, QStringLiteral("INSERT INTO Orvane_Order_Form_Detail (Head_Code, Goods_name) VALUES ('AA2405180001', 2)")).execute();

        test::ScriptedDialogsScope dialogs;
        TSys_TableFieldStatus_frm window(c);
        QVERIFY(window.focusParameter(kGoodsNames));
        // Every selected value is tested: the used one (2) is not the focused one.
        window.valuesGrid()->setCurrentRow(0);
        window.valuesGrid()->selectRows({0, 1});
        QCOMPARE(window.valuesGrid()->selectedCount(), 2);
        QVERIFY(window.actions().runAction(QStringLiteral("Action_Delete")));
        QCOMPARE(dialogs->texts(QStringLiteral("information")), QStringList{QStringLiteral("该货品名称已经被使用，不能删除！")});
        // One used value blocks the whole delete: all three values remain.
        QCOMPARE(codesOf(c, kGoodsNames).size(), 3);

        // Unused values go at once, without a question.
        window.valuesGrid()->selectRows({0, 2});
        QVERIFY(window.actions().runAction(QStringLiteral("Action_Delete")));
        // Rows 0 and 2 (codes 1 and 3) are removed, leaving only code 2.
        QCOMPARE(codesOf(c, kGoodsNames), QStringList{QStringLiteral("2")});
    }

    void boundNamesAreChecked_data() { test::addEngineRows(); }
    void boundNamesAreChecked()
    {
        Connection c(QStringLiteral("t"));
        QM_OPEN_INSTALLED(c, mDir.path());
        ParameterTables tables(c);
        // A table or field name carrying extra SQL text is refused with Error before any query
        // runs.
        QVERIFY_THROWS_EXCEPTION(Error, tables.isAnyValueUsed(QStringLiteral("payout; DROP TABLE payout"), QStringLiteral("subject"), {QStringLiteral("1")}));
        QVERIFY_THROWS_EXCEPTION(Error, tables.isAnyValueUsed(QStringLiteral("payout"), QStringLiteral("subject OR 1=1"), {QStringLiteral("1")}));
        // Names match in any letter case, and the value is passed as data, so the quoted OR
        // expression matches no row.
        QVERIFY(!tables.isAnyValueUsed(QStringLiteral("PAYOUT"), QStringLiteral("Subject"), {QStringLiteral("1' OR '1'='1")}));
        // The payout table still exists after the calls above.
        QVERIFY(c.hasTable(QStringLiteral("payout")));
    }

    void selectMode_data() { test::addEngineRows(); }
    void selectMode()
    {
        test::TempProgramFolder folder;
        Connection c(QStringLiteral("t"));
        QM_OPEN_INSTALLED(c, mDir.path());
        test::ScriptedDialogsScope dialogs;

        // Browse mode lists no system parameter; select mode lists the one asked for.
        TSys_TableFieldStatus_frm browse(c);
        // Browse mode does not list the system parameter, so focusing it fails.
        QVERIFY(!browse.focusParameter(QStringLiteral("费用名目")));
        QVERIFY(browse.focusParameter(kUnits));

        TSys_TableFieldStatus_frm window(c);
        // Select mode for payout's subject column focuses that parameter and shows the select
        // button; the field name is matched in any case (SUBJECT here, subject below).
        window.setSelectMode(QStringLiteral("payout"), QStringLiteral("SUBJECT"));
        QVERIFY(window.SelectMode());
        QVERIFY(!window.selectButton()->isHidden());
        QCOMPARE(window.parameterList()->focusedKey().toString(), QStringLiteral("费用名目"));
        // The installed book already holds four values of this parameter.
        QCOMPARE(window.values().rowCount(), 4);

        window.valuesGrid()->selectRows({0, 1});
        window.select();
        // Two selected rows: a prompt, the window stays rejected, and no value is returned.
        QCOMPARE(dialogs->texts(QStringLiteral("information")), QStringList{QStringLiteral("只能选择一条记录")});
        QCOMPARE(window.result(), int(QDialog::Rejected));
        QVERIFY(window.SelectedValue().isEmpty());

        window.valuesGrid()->selectRows({});
        window.select();
        // An empty selection gives a different prompt.
        QCOMPARE(dialogs->texts(QStringLiteral("information")).constLast(), QStringLiteral("请选择"));

        // With only a current row and no wider selection, select() takes that row and accepts.
        window.valuesGrid()->setCurrentRow(2);
        window.select();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(window.SelectedValue(), QStringLiteral("2"));

        // A double-click picks the row in select mode.
        TSys_TableFieldStatus_frm picker(c);
        picker.setSelectMode(QStringLiteral("payout"), QStringLiteral("subject"));
        // Emitting the grid's signal directly stands in for a double-click on row 3.
        emit picker.valuesGrid()->rowDoubleClicked(3);
        QCOMPARE(picker.result(), int(QDialog::Accepted));
        QCOMPARE(picker.SelectedValue(), QStringLiteral("3"));
    }

    void goodsNameColumnsAndAmount_data() { test::addEngineRows(); }
    void goodsNameColumnsAndAmount()
    {
        test::TempProgramFolder folder;
        Connection c(QStringLiteral("t"));
        QM_OPEN_INSTALLED(c, mDir.path());
        addValue(c, kGoodsNames, QStringLiteral("1"), QStringLiteral("平开门"));
        addValue(c, kUnits, QStringLiteral("1"), QStringLiteral("樘"));
        test::ScriptedDialogsScope dialogs;
        TSys_TableFieldStatus_frm window(c);
        ui::DataGrid *grid = window.valuesGrid();

        QVERIFY(window.focusParameter(kUnits));
        // For the unit parameter the goods-name extra columns stay hidden, while code, name and
        // the two number columns show.
        for (const char *field : {"blank1_Str", "blank2_Str", "blank3_Int"})
            QVERIFY(!grid->isColumnVisible(QString::fromLatin1(field)));
        for (const char *field : {"StatusValue", "StatusName", "blank5_Int", "blank6_Int"})
            QVERIFY(grid->isColumnVisible(QString::fromLatin1(field)));

        QVERIFY(window.focusParameter(kGoodsNames));
        // The goods-name parameter shows every extra column.
        for (const char *field : {"blank1_Str", "blank2_Str", "blank3_Int", "blank5_Int", "blank6_Int"})
            QVERIFY(grid->isColumnVisible(QString::fromLatin1(field)));

        ui::GridModel *model = grid->model();
        model->setValue(0, QStringLiteral("blank5_Int"), 4);
        model->setValue(0, QStringLiteral("blank3_Int"), 2.5);
        // blank6_Int is derived from the other two: 4 in blank5_Int times 2.5 in blank3_Int gives
        // 10.
        QCOMPARE(model->value(0, QStringLiteral("blank6_Int")).toDouble(), 10.0);
        const int amount = model->columnOf(QStringLiteral("blank6_Int"));
        // The view shows the amount with two decimals.
        QCOMPARE(model->data(model->index(model->viewRow(0), amount)).toString(), QStringLiteral("10.00"));
        // The unit column shows the name of the unit parameter's code.
        model->setValue(0, QStringLiteral("blank2_Str"), QStringLiteral("1"));
        const int unit = model->columnOf(QStringLiteral("blank2_Str"));
        // blank2_Str holds a unit code, and the grid shows that code's name under the unit
        // parameter: code 1 was added above as 樘.
        QCOMPARE(model->data(model->index(model->viewRow(0), unit)).toString(), QStringLiteral("樘"));
        // With quantity 0 the amount keeps its value.
        model->setValue(0, QStringLiteral("blank5_Int"), 0);
        // A zero quantity leaves the amount at 10 instead of recomputing it to 0.
        QCOMPARE(model->value(0, QStringLiteral("blank6_Int")).toDouble(), 10.0);

        // Closing stores the edits.
        window.reject();
        Query stored(c, QStringLiteral("SELECT blank3_Int, blank5_Int, blank6_Int, blank2_Str FROM Sys_Status_Describe WHERE ParamentName = :p"));
        RowSet &row = stored.bind(QStringLiteral("p"), kGoodsNames).open();
        // Only one goods-name value exists, so the single returned row is the edited one.
        QCOMPARE(row.asDouble(QStringLiteral("blank3_Int")), 2.5);
        QCOMPARE(row.asDouble(QStringLiteral("blank5_Int")), 0.0);
        QCOMPARE(row.asDouble(QStringLiteral("blank6_Int")), 10.0);
        QCOMPARE(row.asString(QStringLiteral("blank2_Str")), QStringLiteral("1"));
    }
};

QTEST_MAIN(TestParameterTables)
#include "tst_parametertables.moc"
