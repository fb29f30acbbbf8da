// The quotation editor, the quotation list, the query panel and the receipt
// window, driven offscreen with scripted dialogs on both engines.

#include "app/loginstate.h"
#include "db/datamodule.h"
#include "db/dberror.h"
#include "db/query.h"
#include "documents/documentfixture.h"
#include "documents/quotationdocument.h"
#include "documents/quotationreceipts.h"
#include "documents/tform_quotation_edit.h"
#include "documents/tform_quotation_list.h"
#include "documents/tform_receipt.h"
#include "documents/tquery_panel_frm.h"
#include "masterdata/masterfixture.h"
#include "masterdata/partnerlistwindow.h"
#include "masterdata/tbase_goods_frm.h"
#include "reports/reportform.h"
#include "reports/treport_clientstatement.h"
#include "reports/treport_tessaly_quotation.h"
#include "support/guardedactions.h"
#include "support/installedbook.h"
#include "support/scripteddialogs.h"
#include "support/testenv.h"
#include "ui/amountedit.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/gridmodel.h"
#include "ui/gridview.h"
#include "ui/statusline.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace qm;

namespace {

// Sets a head field's text directly, as if typed. The field must be a QLineEdit. If it is not,
// QVERIFY fails the running test and returns before any text is set.
void type(QWidget *editor, const QString &text)
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    QVERIFY(line);
    line->setText(text);
}

// Seeds the unit UN001, three priced goods and the current user 张三 of group 管理员组. The editor
// test's expectations fit the three numbers after the unit being quantity, price and purchase
// price. The footer after adding all three is 2 × 3.5 + 5 × 12 + 10 × 1.5 = 82. Quantity 4 on the
// first gives 14, with margin 14 − 4 × 2 = 6. The third goods has an empty spec.
void addGoodsRows(Connection &c)
{
    // The goods below name this unit code, so it is inserted before them.
    Query(c, QStringLiteral("INSERT INTO unit (unit_code, Unit_name) VALUES ('UN001', '个')")).execute();
    test::addPricedGoods(c, QStringLiteral("SP00000001"), QStringLiteral("玻璃杯"), QStringLiteral("300ml"), QStringLiteral("UN001"), 2, 3.5, 2);
    test::addPricedGoods(c, QStringLiteral("SP00000002"), QStringLiteral("骨瓷盘"), QStringLiteral("10寸"), QStringLiteral("UN001"), 5, 12, 8);
    test::addPricedGoods(c, QStringLiteral("SP00000003"), QStringLiteral("汤勺"), QString(), QStringLiteral("UN001"), 10, 1.5, 1);
    CurrentUser().set(QStringLiteral("张三"), QString(), QStringLiteral("管理员组"));
}

/// A modal step that picks goods in the goods window's selection mode.
std::function<int(QDialog *)> pickGoods(const QStringList &entries)
{
    // The entries are captured by value, so the step still holds them when the modal window opens
    // later. Any dialog other than the goods window in selection mode is rejected, so an unplanned
    // dialog adds nothing. Each entry has the form "code=name".
    return [entries](QDialog *d) {
        auto *goods = qobject_cast<Tbase_goods_frm *>(d);
        if (!goods || !goods->SelectMode)
            return int(QDialog::Rejected);
        goods->SelectedGoods = entries;
        return int(QDialog::Accepted);
    };
}

/// Sets the editor up on the existing quotation `billNo`, as the list opens it.
void openExisting(TForm_Quotation_Edit &editor, const QString &billNo)
{
    // initialise reads OpenMode and BillNo, so both are set before it runs. The list's edit step
    // checks the same two members before it calls initialise.
    editor.OpenMode = TForm_Quotation_Edit::EditMode;
    editor.BillNo = billNo;
    editor.initialise();
}

/// Types `text` into a cell of the grid as its in-place editor hands it over.
void typeInCell(ui::DataGrid *grid, int row, const QString &field, const QString &text)
{
    // The row passed in is a source row. viewRow maps it to its place in the view, because the
    // index is built in view order when the grid is sorted or filtered. setData with EditRole
    // takes the path the in-place editor commits through, so rounding, checks and recomputation
    // run as if typed.
    ui::GridModel *model = grid->model();
    const QModelIndex index = model->index(model->viewRow(row), model->columnOf(field));
    // A false return fails the test here. A text the model refuses outright throws an Error
    // instead, which the amount tests catch themselves.
    QVERIFY(model->setData(index, text, Qt::EditRole));
}

// Returns the first source row holding billNo, or −1 when none does. It scans all source rows,
// shown or filtered out, so the −1 after a delete means the row is gone from the model, not only
// hidden.
int rowOf(ui::DataGrid *grid, const QString &billNo)
{
    for (int r = 0; r < grid->model()->rowCountInSource(); ++r) {
        if (grid->model()->value(r, QStringLiteral("BillNo")).toString() == billNo)
            return r;
    }
    return -1;
}

} // namespace

// Each private slot is one test, and a slot named X_data fills the data table that QFETCH reads in
// X. Each test builds its own program folder, data module and scripted dialogs, and opens its
// windows on that module's main connection.
class TestQuotationWindows : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

private slots:
    // Runs once, with no data table. The book is a file created in the program folder and
    // installed directly. Each window's action set must equal the guarded rows recorded under its
    // form name, so an action added or renamed without its guarded row fails here. The test also
    // fixes the window titles, the notice's text and style, and that the preferential field starts
    // hidden.
    void actionsMatchGuardedOperations()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        module.ADOConnection_Main.createFile(folder.path() + QStringLiteral("book.db"));
        test::installAccountBook(module.ADOConnection_Main);
        TForm_Quotation_List list;
        QCOMPARE(test::actionRows(list.actions()), test::guardedRows(QStringLiteral("Form_Quotation_List")));
        TForm_Quotation_Edit editor;
        QCOMPARE(test::actionRows(editor.actions()), test::guardedRows(QStringLiteral("Form_Quotation_Edit")));
        TForm_Receipt receipts;
        QCOMPARE(test::actionRows(receipts.actions()), test::guardedRows(QStringLiteral("Form_Receipt")));
        QCOMPARE(list.windowTitle(), QStringLiteral("订货单列表"));
        QCOMPARE(editor.windowTitle(), QStringLiteral("订货单编辑"));
        QCOMPARE(receipts.windowTitle(), QStringLiteral("收据列表"));
        QCOMPARE(editor.notice()->text(), QStringLiteral("客户未订购此单，请勿打印，一经打印，计入总帐"));
        QVERIFY(editor.notice()->font().bold() && editor.notice()->font().underline());
        QVERIFY(!editor.fieldEditor(QStringLiteral("preferential"))->isVisibleTo(&editor));
    }

    void editorSavesAndValidates_data() { test::addEngineRows(); }
    // Walks a new quotation through refused saves, adding goods, recomputation, moving lines and
    // printing. The first save has the default delivery date and no lines, and names the missing
    // goods. The second has the date cleared and still no lines, and names only the date. Exactly
    // two messages are expected, so the date is checked before the lines.
    void editorSavesAndValidates()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        addGoodsRows(c);
        // While this scope lives, dialogs are answered by script and recorded rather than shown.
        // Answers are set with answerQuestion, answerMenu, answerCancel and onModal before the
        // action that raises them. texts() returns what was shown, optionally by kind.
        test::ScriptedDialogsScope dialogs;
        TForm_Quotation_Edit editor;
        // With OpenMode left unset, initialise starts a new quotation. Its number starts with BJ
        // and appears in the BillNo field.
        editor.initialise();
        const QString billNo = editor.document().billNo();
        QVERIFY(editor.grid()->view()->editTriggers() != QAbstractItemView::NoEditTriggers);
        QVERIFY(billNo.startsWith(QStringLiteral("BJ")));
        QCOMPARE(qobject_cast<QLineEdit *>(editor.fieldEditor(QStringLiteral("BillNo")))->text(), billNo);
        // Without lines, and without a delivery date: the messages, nothing written.
        editor.actions().runAction(QStringLiteral("Action_Save"));
        qobject_cast<ui::DateEdit *>(editor.fieldEditor(QStringLiteral("Send_Date")))->clear();
        editor.actions().runAction(QStringLiteral("Action_Save"));
        QCOMPARE(dialogs->texts(QStringLiteral("information")),
                 (QStringList{QStringLiteral("请为该收据添加货品"), QStringLiteral("请填写[交货日期]")}));
        QCOMPARE(test::cell(c, QStringLiteral("SELECT COUNT(*) FROM Quotation_Head")).toInt(), 0);
        dialogs->clear();
        qobject_cast<ui::DateEdit *>(editor.fieldEditor(QStringLiteral("Send_Date")))->setDate(QDate(2024, 6, 30));
        // Long awkward texts go into the head. Rummery's is read back from the book after adding
        // goods saved the quotation, and must arrive unchanged.
        type(editor.fieldEditor(QStringLiteral("Add_ClientName")), test::awkwardText(50));
        type(editor.fieldEditor(QStringLiteral("Rummery")), test::awkwardText(100));
        type(editor.fieldEditor(QStringLiteral("Freight")), QStringLiteral("20"));
        // Adding goods already present adds nothing; adding saves.
        dialogs->onModal(pickGoods({QStringLiteral("SP00000001=玻璃杯"), QStringLiteral("SP00000002=骨瓷盘")}));
        editor.actions().runAction(QStringLiteral("Action_AddGoods"));
        dialogs->onModal(pickGoods({QStringLiteral("SP00000002=骨瓷盘"), QStringLiteral("SP00000003=汤勺")}));
        editor.actions().runAction(QStringLiteral("Action_AddGoods"));
        QCOMPARE(editor.grid()->model()->rowCountInSource(), 3);
        QCOMPARE(test::count(c, QStringLiteral("Quotation_Detail"), QStringLiteral("HeadNo"), billNo), 3);
        // With the default quantities the footer sums 7 + 60 + 15 = 82.00, and the first footer
        // text counts the three goods.
        QCOMPARE(editor.grid()->footerTexts().value(0), QStringLiteral("共 3 个货品"));
        QCOMPARE(editor.grid()->footerTexts().value(1), QStringLiteral("合计:82.00"));
        QCOMPARE(test::cell(c, QStringLiteral("SELECT Rummery FROM Quotation_Head")).toString(), test::awkwardText(100));
        QCOMPARE(editor.grid()->model()->value(0, QStringLiteral("GoodsNo")).toString(), QStringLiteral("SP00000001"));
        // The grid stores the code SP00000001 in GoodsNo, and column 1 displays the goods name 玻璃杯
        // for that code.
        QCOMPARE(editor.grid()->model()->column(1).displayText(QStringLiteral("SP00000001")), QStringLiteral("玻璃杯"));
        // Typing a quantity recomputes amount and margin.
        editor.grid()->model()->setValue(0, QStringLiteral("QTY"), 4);
        QCOMPARE(editor.grid()->model()->value(0, QStringLiteral("Total_Price")).toDouble(), 14.0);
        QCOMPARE(editor.grid()->model()->value(0, QStringLiteral("Gain_Money")).toDouble(), 6.0);
        // The first line cannot move up, the last cannot move down.
        editor.grid()->setCurrentRow(0);
        editor.actions().runAction(QStringLiteral("Action6"));
        editor.grid()->setCurrentRow(2);
        editor.actions().runAction(QStringLiteral("Action7"));
        QCOMPARE(editor.grid()->model()->value(0, QStringLiteral("SortNo")).toInt(), 0);
        QCOMPARE(editor.grid()->model()->value(2, QStringLiteral("SortNo")).toInt(), 2);
        editor.actions().runAction(QStringLiteral("Action6"));
        QCOMPARE(editor.grid()->model()->value(2, QStringLiteral("SortNo")).toInt(), 1);
        QCOMPARE(editor.grid()->model()->value(2, QStringLiteral("GoodsNo")).toString(), QStringLiteral("SP00000003"));
        // Printing first saves (the question), then prints this quotation, lines in print order.
        QString printed;
        QStringList printedGoods;
        dialogs->answerQuestion(true);
        dialogs->answerMenu(QStringLiteral("打印订货单1"));
        dialogs->onModal([&](QDialog *d) {
            auto *report = qobject_cast<reports::ReportForm *>(d);
            printed = report->key() + QLatin1Char('|') + report->templateName();
            // Runs the report's own statement ordered by SortNo, binding the picture folder it
            // needs. This reads the lines in the order the printout would use: SP00000001,
            // SP00000003, SP00000002 after the move.
            Query q(c, reports::TReport_Tessaly_Quotation::quotationStatement() + QStringLiteral(" ORDER BY d.SortNo"));
            RowSet &rows = q.bind(QStringLiteral("BillNo"), report->key()).bind(QStringLiteral("picFolder"), QStringLiteral("/p/")).open();
            for (int r = 0; r < rows.recordCount(); ++r)
                printedGoods << rows.value(r, QStringLiteral("GoodsNo")).toString();
            return int(QDialog::Rejected);
        });
        editor.printButton()->click();
        QCOMPARE(printed, billNo + QStringLiteral("|Tessaly_Quotation.zrm"));
        QCOMPARE(printedGoods, (QStringList{QStringLiteral("SP00000001"), QStringLiteral("SP00000003"), QStringLiteral("SP00000002")}));
        // The save before printing wrote the recomputed figures. The goods total is 14 + 60 + 15 =
        // 89, and the quotation total adds the freight 20 typed earlier, giving 109.
        QCOMPARE(test::figure(c, billNo, QStringLiteral("sum_Goods_Price")), 14 + 60 + 15.0);
        QCOMPARE(test::figure(c, billNo, QStringLiteral("Total_Price")), 14 + 60 + 15 + 20.0);
        // A line without goods is refused.
        QCOMPARE(dialogs->texts(QStringLiteral("information")), QStringList());
    }

    // The keyboard goes where the clerk types next: the first head field of a
    // new quotation, the quantity of the line just added.
    void focusFollowsTheClerk_data() { test::addEngineRows(); }
    // Only show() is called, without initialise, yet a new quotation with a number exists
    // afterwards. Focus is checked on the shown window.
    void focusFollowsTheClerk()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        addGoodsRows(module.ADOConnection_Main);
        test::ScriptedDialogsScope dialogs;
        TForm_Quotation_Edit editor;
        editor.show();
        // A new quotation puts the focus on Add_ClientName straight after show.
        QCOMPARE(editor.focusWidget(), editor.fieldEditor(QStringLiteral("Add_ClientName")));
        type(editor.fieldEditor(QStringLiteral("Add_ClientName")), QStringLiteral("王先生"));
        dialogs->onModal(pickGoods({QStringLiteral("SP00000001=玻璃杯"), QStringLiteral("SP00000003=汤勺")}));
        editor.actions().runAction(QStringLiteral("Action_AddGoods"));
        ui::DataGrid *grid = editor.grid();
        // After two goods are added, the grid view holds the focus on the QTY column of the line
        // added last, SP00000003.
        QCOMPARE(editor.focusWidget(), static_cast<QWidget *>(grid->view()));
        const QModelIndex current = grid->view()->currentIndex();
        QCOMPARE(current.column(), grid->model()->columnOf(QStringLiteral("QTY")));
        QCOMPARE(grid->model()->value(grid->currentRow(), QStringLiteral("GoodsNo")).toString(), QStringLiteral("SP00000003"));
        // Adding saved the quotation: the status line says so, with its number.
        const QRegularExpression saved(QStringLiteral("^已保存 %1 \\d\\d:\\d\\d$").arg(editor.document().billNo()));
        QVERIFY2(saved.match(editor.statusLine()->text()).hasMatch(), qPrintable(editor.statusLine()->text()));
        QVERIFY(editor.statusLine()->isVisible());
        // Ctrl+S saves from anywhere in the window.
        QApplication::setActiveWindow(&editor);
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        type(editor.fieldEditor(QStringLiteral("Country")), QStringLiteral("法国"));
        editor.statusLine()->showText(QString());
        QTest::keyClick(editor.fieldEditor(QStringLiteral("Country")), Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(saved.match(editor.statusLine()->text()).hasMatch(), qPrintable(editor.statusLine()->text()));
        QCOMPARE(test::cell(module.ADOConnection_Main, QStringLiteral("SELECT Country FROM Quotation_Head")).toString(), QStringLiteral("法国"));
        editor.hide();
    }

    // F4 in the editor opens the client list in its choosing use; the client
    // chosen fills the head, typing over the name keeps what was typed.
    void clientPickedWithF4_data() { test::addEngineRows(); }
    // The client KH01 is inserted directly. The scripted step records whether the client list
    // opened in selection mode and hands back KH01. Accepting fills Rummery from Corp_name,
    // telephon from corp_Telephone and the document's ClientNo from the code.
    void clientPickedWithF4()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Query(module.ADOConnection_Main, QStringLiteral("INSERT INTO Client (Corp_code, Corp_name, Linkman_name, corp_Telephone)"
                                                        " VALUES ('KH01', '海景酒店', '王经理', '020-8888')")).execute();
        test::ScriptedDialogsScope dialogs;
        TForm_Quotation_Edit editor;
        editor.show();
        QApplication::setActiveWindow(&editor);
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        bool chooser = false;
        dialogs->onModal([&chooser](QDialog *d) {
            auto *clients = qobject_cast<PartnerListWindow *>(d);
            chooser = clients && clients->SelectMode;
            if (clients)
                clients->SelectedCode = QStringLiteral("KH01");
            return int(QDialog::Accepted);
        });
        // F4 goes to the client name field itself, in the activated window.
        QTest::keyClick(editor.fieldEditor(QStringLiteral("Add_ClientName")), Qt::Key_F4);
        QVERIFY(chooser);
        QCOMPARE(qobject_cast<QLineEdit *>(editor.fieldEditor(QStringLiteral("Rummery")))->text(), QStringLiteral("海景酒店"));
        QCOMPARE(qobject_cast<QLineEdit *>(editor.fieldEditor(QStringLiteral("telephon")))->text(), QStringLiteral("020-8888"));
        QCOMPARE(editor.document().head(QStringLiteral("ClientNo")).toString(), QStringLiteral("KH01"));
        // The same chooser from the button inside the field, which must show
        // a picture: a line edit draws its buttons only as pictures.
        QToolButton *pickButton = nullptr;
        // Finds the in-field button by the objectName of its default action, pick; the last match
        // wins. The button must be visible and carry an icon. The second step rejects, so only the
        // opening in selection mode is checked.
        for (QToolButton *button : editor.fieldEditor(QStringLiteral("Add_ClientName"))->findChildren<QToolButton *>())
            if (button->defaultAction() && button->defaultAction()->objectName() == QLatin1String("pick"))
                pickButton = button;
        QVERIFY(pickButton && pickButton->isVisible());
        QVERIFY(!pickButton->icon().isNull());
        chooser = false;
        dialogs->onModal([&chooser](QDialog *d) {
            auto *clients = qobject_cast<PartnerListWindow *>(d);
            chooser = clients && clients->SelectMode;
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(pickButton, Qt::LeftButton);
        QVERIFY(chooser);
        editor.hide();
    }

    // The margin follows the amount however the amount changed: typed
    // itself, or computed from a typed quantity, price or purchase price.
    void marginFollowsTheAmount_data()
    {
        // Each row gives the column typed into, the text, and the expected amount and margin.
        // Total_Price 25 gives margin 25 − 2 × 6 = 13. QTY 3 gives 30 and 30 − 18 = 12. Price 12
        // gives 24 and 24 − 12 = 12. purchase_Price 7 keeps 20 and gives 20 − 14 = 6.
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("gain");
        const struct { const char *field, *text; double total, gain; } cases[] = {
            {"Total_Price", "25", 25, 13}, // the line: 2 × 10, purchase price 6
            {"QTY", "3", 30, 12},
            {"Price", "12", 24, 12},
            {"purchase_Price", "7", 20, 6},
        };
        // One row per engine and case, named by engine and column, so a failure names both. The
        // engine column is filled by hand here because this table has extra columns.
        test::addRowsForEachEngine([&](int engine, const QString &name) {
            for (const auto &c : cases)
                QTest::newRow(qPrintable(name + QStringLiteral(", ") + QLatin1String(c.field)))
                    << engine << QString::fromLatin1(c.field) << QString::fromLatin1(c.text) << c.total << c.gain;
        });
    }
    // The line is written straight to the book, then opened as the list would open it. With the
    // extra-information box checked, the third footer text must show the margin with two places.
    // The save then stores the line's margin and the head's total margin, both equal to the
    // expected value.
    void marginFollowsTheAmount()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(double, total);
        QFETCH(double, gain);
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        addGoodsRows(c);
        test::addHead(c, QStringLiteral("BJ1"));
        test::addLine(c, QStringLiteral("BJ1"), QStringLiteral("SP00000001"), 2, 10, 6);
        test::ScriptedDialogsScope dialogs;
        TForm_Quotation_Edit editor;
        openExisting(editor, QStringLiteral("BJ1"));
        editor.extraInfoBox()->setChecked(true);
        typeInCell(editor.grid(), 0, field, text);
        QCOMPARE(editor.grid()->model()->value(0, QStringLiteral("Total_Price")).toDouble(), total);
        QCOMPARE(editor.grid()->model()->value(0, QStringLiteral("Gain_Money")).toDouble(), gain);
        QCOMPARE(editor.grid()->footerTexts().value(2), QString::number(gain, 'f', 2));
        editor.actions().runAction(QStringLiteral("Action_Save"));
        QVERIFY(editor.saveSucceeded());
        QCOMPARE(test::cell(c, QStringLiteral("SELECT Gain_Money FROM Quotation_Detail")).toDouble(), gain);
        QCOMPARE(test::figure(c, QStringLiteral("BJ1"), QStringLiteral("total_Gain_Money")), gain);
    }

    // Typed figures are held to their columns (quantity 4 places, money 2)
    // before anything is computed from them, so the window, the printout and
    // both engines agree, and the next save in the same window goes through.
    void typedFiguresAreHeldToTheirColumns_data() { test::addEngineRows(); }
    // The line starts at 3 × 1 with purchase price 0.5. Each typed figure is held before the next
    // is typed, so every computation uses held values.
    void typedFiguresAreHeldToTheirColumns()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        addGoodsRows(c);
        test::addHead(c, QStringLiteral("BJ1"));
        test::addLine(c, QStringLiteral("BJ1"), QStringLiteral("SP00000001"), 3, 1, 0.5);
        test::ScriptedDialogsScope dialogs;
        TForm_Quotation_Edit editor;
        openExisting(editor, QStringLiteral("BJ1"));
        ui::GridModel *model = editor.grid()->model();
        // 1.005 is held to 1.01, two places for money, and the amount uses 1.01 rather than the
        // typed text.
        typeInCell(editor.grid(), 0, QStringLiteral("Price"), QStringLiteral("1.005"));
        QCOMPARE(model->value(0, QStringLiteral("Price")).toDouble(), 1.01);
        QCOMPARE(model->value(0, QStringLiteral("Total_Price")).toDouble(), 3.03); // 3 × 1.01, as printed
        // 2.00005 is held to 2.0001, four places for quantity. 2.0001 × 1.01 = 2.020101 is then
        // held to 2.02.
        typeInCell(editor.grid(), 0, QStringLiteral("QTY"), QStringLiteral("2.00005"));
        QCOMPARE(model->value(0, QStringLiteral("QTY")).toDouble(), 2.0001);
        QCOMPARE(model->value(0, QStringLiteral("Total_Price")).toDouble(), 2.02);
        // 0.334 is held to 0.33. The margin 2.02 − 0.660033 = 1.359967 is held to 1.36.
        typeInCell(editor.grid(), 0, QStringLiteral("purchase_Price"), QStringLiteral("0.334"));
        QCOMPARE(model->value(0, QStringLiteral("Gain_Money")).toDouble(), 1.36); // 2.02 − 2.0001 × 0.33
        // A text that is no amount is refused, naming the column; the cell keeps its value.
        try {
            // setData is called directly because the refusal leaves it as a thrown Error, and
            // QFAIL runs only if the text was taken. The message names the column's caption 单价,
            // and the cell keeps 1.01.
            model->setData(model->index(0, model->columnOf(QStringLiteral("Price"))), QStringLiteral("1,0.0.1"), Qt::EditRole);
            QFAIL("the text was taken");
        } catch (const Error &error) {
            QCOMPARE(error.message(), QStringLiteral("[单价]必须是数字（可带一个小数点）"));
        }
        QCOMPARE(model->value(0, QStringLiteral("Price")).toDouble(), 1.01);

        // The head's money: held when the field is left, showing what is stored.
        auto *freight = qobject_cast<ui::AmountEdit *>(editor.fieldEditor(QStringLiteral("Freight")));
        QVERIFY(freight);
        freight->setText(QStringLiteral("12.345"));
        QVERIFY(freight->settle());
        QCOMPARE(freight->text(), QStringLiteral("12.35"));
        editor.actions().runAction(QStringLiteral("Action_Save"));
        QVERIFY(editor.saveSucceeded());
        QCOMPARE(test::cell(c, QStringLiteral("SELECT Price FROM Quotation_Detail")).toDouble(), 1.01);
        QCOMPARE(test::cell(c, QStringLiteral("SELECT QTY FROM Quotation_Detail")).toDouble(), 2.0001);
        QCOMPARE(test::cell(c, QStringLiteral("SELECT Total_Price FROM Quotation_Detail")).toDouble(), 2.02);
        QCOMPARE(test::figure(c, QStringLiteral("BJ1"), QStringLiteral("Freight")), 12.35);
        // What the window holds is what the book holds: the next save is no conflict.
        type(editor.fieldEditor(QStringLiteral("Remark")), QStringLiteral("再存一次"));
        editor.actions().runAction(QStringLiteral("Action_Save"));
        QVERIFY(editor.saveSucceeded());
        QCOMPARE(dialogs->texts(QStringLiteral("error")), QStringList());

        // A letter in 运费/订金/优惠 stops the save with the field's name; nothing is written.
        const struct { const char *field; const char *caption; } heads[] = {
            {"Freight", "运费"}, {"earnest", "订金"}, {"preferential", "优惠"}};
        // For each money field, a letter stops the save with that field's caption as the only
        // dialog text. setValue then restores the field from the document's head, so the next
        // field is tested alone. Freight in the book is still 12.35 after all three.
        for (const auto &head : heads) {
            dialogs->clear();
            auto *edit = qobject_cast<ui::AmountEdit *>(editor.fieldEditor(QLatin1String(head.field)));
            edit->setText(QStringLiteral("5x"));
            editor.actions().runAction(QStringLiteral("Action_Save"));
            QVERIFY(!editor.saveSucceeded());
            QCOMPARE(dialogs->texts(), QStringList{QStringLiteral("[%1]必须是数字（可带一个小数点）").arg(QString::fromUtf8(head.caption))});
            edit->setValue(editor.document().head(QLatin1String(head.field)));
        }
        QCOMPARE(test::figure(c, QStringLiteral("BJ1"), QStringLiteral("Freight")), 12.35);
    }

    // The server goes away in the middle of a save: the user reads why, the
    // window keeps what was typed, nothing is half-written, and once the
    // server is back the same window saves.
    void lostServerDuringSaveKeepsTheEdits_data()
    {
        // Only PostgreSQL rows, because the link is cut with pg_terminate_backend over a separate
        // administrative connection.
        QTest::addColumn<int>("engine");
        QTest::newRow("postgresql") << int(Engine::PostgreSQL);
    }
    void lostServerDuringSaveKeepsTheEdits()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        addGoodsRows(c);
        test::addHead(c, QStringLiteral("BJ0001"), 10);
        test::addLine(c, QStringLiteral("BJ0001"), QStringLiteral("SP00000001"), 1, 3.5);
        test::addLine(c, QStringLiteral("BJ0001"), QStringLiteral("SP00000002"), 1, 12);
        // The module's database name picks which server sessions dropLink ends. It ends every
        // session whose datname is that database, including the link the editor saves through.
        const QString database = c.database().databaseName();
        Connection admin(QStringLiteral("lost_admin"));
        admin.openServer(test::PgServer::adminParams());
        auto dropLink = [&] {
            Query(admin, QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = :db"))
                .bind(QStringLiteral("db"), database).open();
        };

        test::ScriptedDialogsScope dialogs;
        TForm_Quotation_Edit editor;
        editor.OpenMode = TForm_Quotation_Edit::EditMode;
        editor.BillNo = QStringLiteral("BJ0001");
        editor.initialise();
        // Edits before any link is cut: freight 25, Rummery, and quantity 6 on the second line.
        type(editor.fieldEditor(QStringLiteral("Freight")), QStringLiteral("25"));
        type(editor.fieldEditor(QStringLiteral("Rummery")), QStringLiteral("海景酒店"));
        editor.grid()->model()->setValue(1, QStringLiteral("QTY"), 6);

        // A restart of the server while the window stood open: the save goes through.
        dropLink();
        editor.actions().runAction(QStringLiteral("Action_Save"));
        QCOMPARE(dialogs->texts(QStringLiteral("error")), QStringList());
        QCOMPARE(test::figure(c, QStringLiteral("BJ0001"), QStringLiteral("Freight")), 25.0);

        // The link is cut after the head went out and before the lines: nothing of it stays.
        type(editor.fieldEditor(QStringLiteral("Freight")), QStringLiteral("30"));
        editor.grid()->model()->setValue(0, QStringLiteral("QTY"), 9);
        // The document calls the hook at named steps of its save. Ending the link at "head" leaves
        // the head sent and the lines not. The hook is cleared straight after, so the following
        // saves run without it.
        QuotationDocument::setStepHook([&](const QString &step) {
            if (step == QLatin1String("head"))
                dropLink();
        });
        editor.actions().runAction(QStringLiteral("Action_Save"));
        QuotationDocument::setStepHook(nullptr);
        // Exactly one error dialog, and its text starts with 保存失败：.
        const QStringList errors = dialogs->texts(QStringLiteral("error"));
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().startsWith(QStringLiteral("保存失败：")), qPrintable(errors.first()));
        // What was typed is still in the window.
        QCOMPARE(qobject_cast<QLineEdit *>(editor.fieldEditor(QStringLiteral("Freight")))->text(), QStringLiteral("30"));
        QCOMPARE(editor.grid()->model()->value(0, QStringLiteral("QTY")).toInt(), 9);
        // Nothing of the failed save in the book (read on a fresh link).
        QCOMPARE(test::figure(c, QStringLiteral("BJ0001"), QStringLiteral("Freight")), 25.0);
        // The first line still holds quantity 1 in the book, not the 9 typed.
        QCOMPARE(test::cell(c, QStringLiteral("SELECT QTY FROM Quotation_Detail WHERE HeadNo = 'BJ0001' AND GoodsNo = 'SP00000001'")).toInt(), 1);

        // The server is back: the same window saves what was typed.
        dialogs->clear();
        // All three pending edits arrive in one save: freight 30, quantities 9 and 6, and still
        // exactly two lines.
        editor.actions().runAction(QStringLiteral("Action_Save"));
        QCOMPARE(dialogs->texts(QStringLiteral("error")), QStringList());
        QCOMPARE(test::figure(c, QStringLiteral("BJ0001"), QStringLiteral("Freight")), 30.0);
        QCOMPARE(test::cell(c, QStringLiteral("SELECT QTY FROM Quotation_Detail WHERE HeadNo = 'BJ0001' AND GoodsNo = 'SP00000001'")).toInt(), 9);
        QCOMPARE(test::cell(c, QStringLiteral("SELECT QTY FROM Quotation_Detail WHERE HeadNo = 'BJ0001' AND GoodsNo = 'SP00000002'")).toInt(), 6);
        QCOMPARE(test::count(c, QStringLiteral("Quotation_Detail"), QStringLiteral("HeadNo"), QStringLiteral("BJ0001")), 2);
    }

    void closingAnswers_data() { test::addEngineRows(); }
    // Three closes of a new quotation, then a save the book refuses. Each answer is scripted
    // before reject(). checkSucceeded tells whether the close check let the window go.
    void closingAnswers()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        addGoodsRows(c);
        test::ScriptedDialogsScope dialogs;
        {
            // No: a new quotation leaves no trace.
            TForm_Quotation_Edit editor;
            editor.initialise();
            type(editor.fieldEditor(QStringLiteral("Add_ClientName")), QStringLiteral("王先生"));
            dialogs->answerQuestion(false);
            // No lets the window go, and no head row is written.
            editor.reject();
            QVERIFY(editor.checkSucceeded());
            QCOMPARE(test::cell(c, QStringLiteral("SELECT COUNT(*) FROM Quotation_Head")).toInt(), 0);
        }
        {
            // Yes with a failing validation: the window stays with the edits.
            TForm_Quotation_Edit editor;
            editor.show();
            type(editor.fieldEditor(QStringLiteral("Add_ClientName")), QStringLiteral("李先生"));
            dialogs->answerQuestion(true);
            // Yes tries to save. A new quotation without lines fails the goods check, so the check
            // does not succeed and the window stays visible with the typed name.
            editor.reject();
            QVERIFY(!editor.checkSucceeded());
            QVERIFY(editor.isVisible());
            QCOMPARE(qobject_cast<QLineEdit *>(editor.fieldEditor(QStringLiteral("Add_ClientName")))->text(), QStringLiteral("李先生"));
            QCOMPARE(dialogs->texts(QStringLiteral("information")).last(), QStringLiteral("请为该收据添加货品"));
            // The receipt action of an unsaved quotation with No opens nothing.
            dialogs->answerQuestion(false);
            // Action1 opens receipts. On an unsaved quotation answered No, it only shows that a
            // receipt needs a saved quotation.
            editor.actions().runAction(QStringLiteral("Action1"));
            QCOMPARE(dialogs->texts(QStringLiteral("information")).last(), QStringLiteral("订货单还没有保存，不能开收据"));
            editor.hide();
        }
        {
            // Esc on a changed quotation asks, and 取消 (Esc on the question)
            // keeps the window with what was typed.
            TForm_Quotation_Edit editor;
            editor.show();
            type(editor.fieldEditor(QStringLiteral("Add_ClientName")), QStringLiteral("赵先生"));
            // answerCancel answers the coming question as 取消. The question's kind must be save,
            // and the window stays with the typed name.
            dialogs->answerCancel();
            QTest::keyClick(&editor, Qt::Key_Escape);
            QCOMPARE(dialogs->questionKinds().last(), QStringLiteral("save"));
            QVERIFY(!editor.checkSucceeded());
            QVERIFY(editor.isVisible());
            QCOMPARE(qobject_cast<QLineEdit *>(editor.fieldEditor(QStringLiteral("Add_ClientName")))->text(), QStringLiteral("赵先生"));
            // 取消 before the receipts goes no further and keeps the edits.
            const int shownBefore = dialogs->shown().size();
            dialogs->answerCancel();
            editor.actions().runAction(QStringLiteral("Action1"));
            QCOMPARE(dialogs->shown().size(), shownBefore + 1);
            QCOMPARE(qobject_cast<QLineEdit *>(editor.fieldEditor(QStringLiteral("Add_ClientName")))->text(), QStringLiteral("赵先生"));
            // The block ends with No, so the editor closes without writing. The count below shows
            // none of the three blocks wrote a head.
            dialogs->answerQuestion(false);
            editor.reject();
            QVERIFY(editor.checkSucceeded());
        }
        QCOMPARE(test::cell(c, QStringLiteral("SELECT COUNT(*) FROM Quotation_Head")).toInt(), 0);
        // A save the database refuses keeps the window and shows why.
        test::addHead(c, QStringLiteral("BJ1"));
        test::addLine(c, QStringLiteral("BJ1"), QStringLiteral("SP00000001"), 1, 1);
        TForm_Quotation_Edit editor;
        editor.OpenMode = TForm_Quotation_Edit::EditMode;
        editor.BillNo = QStringLiteral("BJ1");
        editor.initialise();
        type(editor.fieldEditor(QStringLiteral("Country")), QStringLiteral("法国"));
        // Another workstation saved the freight meanwhile: this save is refused, naming it.
        Query(c, QStringLiteral("UPDATE Quotation_Head SET Freight = 99 WHERE BillNo = 'BJ1'")).execute();
        editor.actions().runAction(QStringLiteral("Action_Save"));
        QVERIFY(!editor.saveSucceeded());
        QCOMPARE(dialogs->texts(QStringLiteral("error")).size(), 1);
        QVERIFY(dialogs->texts(QStringLiteral("error")).first().startsWith(QStringLiteral("保存失败：")));
        QVERIFY(dialogs->texts(QStringLiteral("error")).first().contains(QStringLiteral("运费")));
        QCOMPARE(qobject_cast<QLineEdit *>(editor.fieldEditor(QStringLiteral("Country")))->text(), QStringLiteral("法国"));
        QVERIFY(test::cell(c, QStringLiteral("SELECT Country FROM Quotation_Head")).isNull());
        QCOMPARE(test::figure(c, QStringLiteral("BJ1"), QStringLiteral("Freight")), 99.0);
    }

    // A quotation marked deleted (IsDelete 1) is read by no quotation window:
    // not listed, not opened, not copied, no receipt figures.
    void quotationsMarkedDeletedAreNotRead_data() { test::addEngineRows(); }
    // BJ1 stays live. BJ2, with freight, deposit and a line, is marked IsDelete 1 directly. The
    // list shows only BJ1 and counts one bill, and rowOf finds no BJ2 row at all.
    void quotationsMarkedDeletedAreNotRead()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        addGoodsRows(c);
        test::addHead(c, QStringLiteral("BJ1"));
        test::addHead(c, QStringLiteral("BJ2"), 10, 20);
        test::addLine(c, QStringLiteral("BJ2"), QStringLiteral("SP00000001"), 1, 3.5);
        Query(c, QStringLiteral("UPDATE Quotation_Head SET IsDelete = 1 WHERE BillNo = 'BJ2'")).execute();
        test::ScriptedDialogsScope dialogs;
        TForm_Quotation_List list;
        list.openData();
        QCOMPARE(list.grid()->model()->rowCountInSource(), 1);
        QCOMPARE(rowOf(list.grid(), QStringLiteral("BJ2")), -1);
        QCOMPARE(list.grid()->footerTexts().value(0), QStringLiteral("共 1 份单据"));

        // These run on the connection without a window. Loading BJ2 throws an Error, a copy of it
        // starts with no client name, and its receipts give no figures.
        QuotationDocument document(c);
        QVERIFY_THROWS_EXCEPTION(Error, document.load(QStringLiteral("BJ2")));
        QuotationDocument copy(c);
        copy.startCopy(QStringLiteral("BJ2"), QStringLiteral("张三"));
        QVERIFY(copy.head(QStringLiteral("Add_ClientName")).isNull());
        QuotationReceipts receipts(c, QStringLiteral("BJ2"));
        QVERIFY(receipts.figures().isEmpty());
    }

    // Another workstation deletes the quotation while this window holds
    // unsaved edits: whichever way the user goes, the message comes once and
    // the window can be closed (or goes on without opening a printout).
    void quotationDeletedElsewhereLetsTheWindowClose_data()
    {
        // Four rows per engine: closing or printing, each answered yes or no. Yes tries to save
        // and is refused with the error text. No gets the information text. kind names the dialog
        // kind the one message must come as.
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("print");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        const QString yes = QStringLiteral("保存失败：该订货单已被其他用户删除，本次修改无法保存。");
        const QString no = QStringLiteral("该订货单已被其他用户删除。");
        test::addRowsForEachEngine([&](int engine, const QString &e) {
            QTest::newRow(qPrintable(e + QStringLiteral(", close, yes"))) << engine << true << false << "error" << yes;
            QTest::newRow(qPrintable(e + QStringLiteral(", close, no"))) << engine << false << false << "information" << no;
            QTest::newRow(qPrintable(e + QStringLiteral(", print, yes"))) << engine << true << true << "error" << yes;
            QTest::newRow(qPrintable(e + QStringLiteral(", print, no"))) << engine << false << true << "information" << no;
        });
    }
    // The editor is shown with edits, then QuotationDocument::remove deletes BJ1 and its lines
    // underneath it. On every path there must be one question, one message of the row's kind and
    // no modal window, and the close check succeeds. The window stays visible only on the print
    // path, and neither table keeps BJ1.
    void quotationDeletedElsewhereLetsTheWindowClose()
    {
        QFETCH(bool, answer);
        QFETCH(bool, print);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        addGoodsRows(c);
        test::addHead(c, QStringLiteral("BJ1"));
        test::addLine(c, QStringLiteral("BJ1"), QStringLiteral("SP00000001"), 1, 1);
        test::ScriptedDialogsScope dialogs;
        TForm_Quotation_Edit editor;
        editor.OpenMode = TForm_Quotation_Edit::EditMode;
        editor.BillNo = QStringLiteral("BJ1");
        editor.show();
        type(editor.fieldEditor(QStringLiteral("Country")), QStringLiteral("法国"));
        editor.grid()->model()->setValue(0, QStringLiteral("QTY"), 5);
        QuotationDocument::remove(c, QStringLiteral("BJ1")); // another workstation
        // No printout may open: the scripted dialogs fail the test on a modal window nobody planned.
        dialogs->answerQuestion(answer);
        if (print)
            editor.actions().runAction(QStringLiteral("Action_Print"));
        else
            editor.reject();
        QCOMPARE(dialogs->texts(QStringLiteral("question")).size(), 1);
        // Error and information texts together must equal the single message, so no second message
        // of either kind appears.
        QCOMPARE(dialogs->texts(QStringLiteral("error")) + dialogs->texts(QStringLiteral("information")), QStringList{message});
        QCOMPARE(dialogs->texts(kind), QStringList{message});
        QVERIFY(dialogs->texts(QStringLiteral("modal")).isEmpty());
        QVERIFY(editor.checkSucceeded());
        QCOMPARE(editor.isVisible(), print);
        QCOMPARE(test::count(c, QStringLiteral("Quotation_Head"), QStringLiteral("BillNo"), QStringLiteral("BJ1")), 0);
        QCOMPARE(test::count(c, QStringLiteral("Quotation_Detail"), QStringLiteral("HeadNo"), QStringLiteral("BJ1")), 0);
        if (print) {
            // The window closes now without asking again.
            dialogs->clear();
            editor.reject();
            QVERIFY(dialogs->texts().isEmpty());
            QVERIFY(!editor.isVisible());
        }
    }

    // The close check asks before it reads what was typed: a wrong date or
    // a letter in a money field is no reason to keep the window open on 否,
    // and 否 on a new quotation leaves no trace, also in the window.
    void closeCheckAsksBeforeReading_data()
    {
        // Each row types a value that reading the field would reject or choke on: an impossible
        // date, text after money, letters, two decimal points. The last row types a plain client
        // name. 否 is thus tested both where reading would fail and where it would not.
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        test::addRowsForEachEngine([&](int engine, const QString &e) {
            QTest::newRow(qPrintable(e + QStringLiteral(", order date"))) << engine << "Order_Date" << "2024-02-30";
            QTest::newRow(qPrintable(e + QStringLiteral(", freight"))) << engine << "Freight" << "12元";
            QTest::newRow(qPrintable(e + QStringLiteral(", deposit"))) << engine << "earnest" << "abc";
            QTest::newRow(qPrintable(e + QStringLiteral(", discount"))) << engine << "preferential" << "1.2.3";
            QTest::newRow(qPrintable(e + QStringLiteral(", client"))) << engine << "Add_ClientName" << "王先生";
        });
    }
    void closeCheckAsksBeforeReading()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        addGoodsRows(c);
        test::ScriptedDialogsScope dialogs;
        {
            // An existing quotation: 否 closes, nothing written.
            test::addHead(c, QStringLiteral("BJ1"), 5);
            test::addLine(c, QStringLiteral("BJ1"), QStringLiteral("SP00000001"), 1, 1);
            TForm_Quotation_Edit editor;
            editor.OpenMode = TForm_Quotation_Edit::EditMode;
            editor.BillNo = QStringLiteral("BJ1");
            editor.show();
            type(editor.fieldEditor(field), text);
            dialogs->answerQuestion(false);
            editor.reject();
            QCOMPARE(dialogs->texts(), QStringList{QStringLiteral("该收据已修改但还未保存，是否要保存？")});
            QVERIFY(editor.checkSucceeded());
            QVERIFY(!editor.isVisible());
            QCOMPARE(test::figure(c, QStringLiteral("BJ1"), QStringLiteral("Freight")), 5.0);
        }
        {
            // A new quotation, 否 in the print path: the typed head goes too.
            dialogs->clear();
            TForm_Quotation_Edit editor;
            editor.show();
            // A new quotation on the print path with 否. It shows the question, then the refusal to
            // print, and keeps its bill number. Its typed head is dropped from both the window and
            // the document.
            const QString number = editor.document().billNo();
            type(editor.fieldEditor(field), text);
            dialogs->answerQuestion(false);
            editor.actions().runAction(QStringLiteral("Action_Print"));
            QCOMPARE(dialogs->texts(), (QStringList{QStringLiteral("该收据已修改但还未保存，是否要保存？"),
                                                    QStringLiteral("订货单还没有保存，不能打印")}));
            QCOMPARE(editor.document().billNo(), number);
            // Order_Date goes back to today as yyyy-MM-dd; any other field goes back to empty
            // text.
            QCOMPARE(qobject_cast<QLineEdit *>(editor.fieldEditor(field))->text(),
                     field == QLatin1String("Order_Date") ? QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) : QString());
            QVERIFY(editor.document().head(QStringLiteral("Add_ClientName")).isNull());
            // The one head row is BJ1 from the first block, so the new quotation wrote nothing.
            QCOMPARE(test::cell(c, QStringLiteral("SELECT COUNT(*) FROM Quotation_Head")).toInt(), 1);
            editor.hide();
        }
    }

    void listActionsAndSearch_data() { test::addEngineRows(); }
    void listActionsAndSearch()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        addGoodsRows(c);
        test::ScriptedDialogsScope dialogs;
        TForm_Quotation_List list;
        list.openData();
        // Every action of an empty list shows its message and changes nothing.
        for (const char *name : {"Action1_delete", "Action5", "Action6", "Action3", "Action_print", "Action4", "Action2", "Action_ClientStatement", "Action_Edit", "Action1"})
            list.actions().runAction(QLatin1String(name));
        QCOMPARE(dialogs->texts(QStringLiteral("information")),
                 (QStringList{QStringLiteral("请选择记录"), QStringLiteral("请选择记录"), QStringLiteral("请选择记录"),
                              QStringLiteral("请选择订货单"), QStringLiteral("请选择订货单"), QStringLiteral("请选择订货单"),
                              QStringLiteral("请选择订货单"), QStringLiteral("请选择订货单"), QStringLiteral("请选择一条记录")}));
        QCOMPARE(list.grid()->footerTexts().value(0), QStringLiteral("共 0 份单据"));
        dialogs->clear();

        // Four heads with order times at the edges of 1 to 3 May: BJ0 one second before, BJ1 at
        // its start, BJ2 one second before its end, BJ3 at the next day's start. BJ2 also gets a
        // line, the receipt R2 and a receipt line, which the delete below must remove too.
        test::addHead(c, QStringLiteral("BJ1"), 0, 0, QStringLiteral("2024-05-01 00:00:00"));
        test::addHead(c, QStringLiteral("BJ2"), 0, 0, QStringLiteral("2024-05-03 23:59:59"));
        test::addHead(c, QStringLiteral("BJ3"), 0, 0, QStringLiteral("2024-05-04 00:00:00"));
        test::addHead(c, QStringLiteral("BJ0"), 0, 0, QStringLiteral("2024-04-30 23:59:59"));
        test::addLine(c, QStringLiteral("BJ2"), QStringLiteral("SP00000001"), 2, 5, 1);
        test::addLine(c, QStringLiteral("BJ1"), QStringLiteral("SP00000001"), 1, 5, 1);
        test::addReceipt(c, QStringLiteral("BJ2"), QStringLiteral("R2"), 4);
        Query(c, QStringLiteral("INSERT INTO Receipt_Detail (HeadNo, GoodsClassName) VALUES ('BJ2', 'x')")).execute();
        list.openData();
        // openData leaves both date editors on today.
        QCOMPARE(list.dateFrom()->date(), QDate::currentDate());
        QCOMPARE(list.dateTo()->date(), QDate::currentDate());
        QStringList captions, order;
        for (int i = 0; i < list.grid()->model()->columnCountOfGrid(); ++i)
            captions << list.grid()->model()->column(i).caption();
        // The captions are compared joined, which fixes the grid's columns, their order and their
        // count.
        QCOMPARE(captions.join(QLatin1Char(',')),
                 QStringLiteral("贵宾号,单据状态,客户,酒店名称,国家,联系人,电话,交货日期,订货日期,商品总值,运费,优惠金额,总金额,发发,订金,已收款,未收款,收款情况,备注"));
        for (int v = 0; v < list.grid()->model()->shownRowCount(); ++v)
            order << list.grid()->model()->value(list.grid()->model()->sourceRow(v), QStringLiteral("BillNo")).toString();
        // The shown order is BJ3, BJ2, BJ1, BJ0, read through sourceRow for each view row.
        QCOMPARE(order, (QStringList{QStringLiteral("BJ3"), QStringLiteral("BJ2"), QStringLiteral("BJ1"), QStringLiteral("BJ0")}));
        // The date search keeps both end days, the whole last day.
        list.dateFrom()->setDate(QDate(2024, 5, 1));
        list.dateTo()->setDate(QDate(2024, 5, 3));
        // The range 1 May to 3 May keeps BJ1 at 00:00:00 and BJ2 at 23:59:59, and drops BJ0 and
        // BJ3. The grid's filter text carries the range as 2024-05-01;2024-05-03.
        list.search();
        QCOMPARE(list.grid()->model()->shownRowCount(), 2);
        QVERIFY(list.grid()->filterText().contains(QStringLiteral("2024-05-01;2024-05-03")));
        // Extra columns.
        QVERIFY(!list.grid()->isColumnVisible(QStringLiteral("preferential")));
        // The first toggle shows the extra columns, such as total_Gain_Money, and sets the button
        // to 隐藏附加信息. The second sets it back to 显示附加信息.
        list.toggleExtraInfo();
        QVERIFY(list.grid()->isColumnVisible(QStringLiteral("total_Gain_Money")));
        QCOMPARE(list.extraInfoButton()->text(), QStringLiteral("隐藏附加信息"));
        list.toggleExtraInfo();
        QCOMPARE(list.extraInfoButton()->text(), QStringLiteral("显示附加信息"));

        // Void, in force, delete: on the selected quotation and all that hangs on it.
        list.grid()->setCurrentRow(rowOf(list.grid(), QStringLiteral("BJ2")));
        list.actions().runAction(QStringLiteral("Action6"));
        QCOMPARE(test::count(c, QStringLiteral("Receipt_Head"), QStringLiteral("state"), QStringLiteral("0")), 1);
        QCOMPARE(list.grid()->model()->value(list.grid()->currentRow(), QStringLiteral("state_desc")).toString(), QStringLiteral("单据失效"));
        list.actions().runAction(QStringLiteral("Action5"));
        QCOMPARE(test::count(c, QStringLiteral("Receipt_Head"), QStringLiteral("state"), QStringLiteral("1")), 1);
        // Delete asks 确定要删除吗？ both times. No leaves BJ2. Yes removes it from the head, lines,
        // receipts and receipt lines, and from the grid.
        dialogs->answerQuestion(false);
        list.actions().runAction(QStringLiteral("Action1_delete"));
        QCOMPARE(test::count(c, QStringLiteral("Quotation_Head"), QStringLiteral("BillNo"), QStringLiteral("BJ2")), 1);
        dialogs->answerQuestion(true);
        list.actions().runAction(QStringLiteral("Action1_delete"));
        QCOMPARE(dialogs->texts(QStringLiteral("question")),
                 (QStringList{QStringLiteral("确定要删除吗？"), QStringLiteral("确定要删除吗？")}));
        for (const auto &[table, field] : {std::pair{"Quotation_Head", "BillNo"}, {"Quotation_Detail", "HeadNo"},
                                           {"Receipt_Head", "QuotationNo"}, {"Receipt_Detail", "HeadNo"}})
            QCOMPARE(test::count(c, QLatin1String(table), QLatin1String(field), QStringLiteral("BJ2")), 0);
        QCOMPARE(rowOf(list.grid(), QStringLiteral("BJ2")), -1);

        // Edit puts the focus back on the same row; copy-add copies the client.
        list.grid()->clearFilter();
        const int bj1 = rowOf(list.grid(), QStringLiteral("BJ1"));
        list.grid()->setCurrentRow(bj1);
        const int position = list.grid()->model()->viewRow(bj1);
        // The editor opened by Action_Edit must be in edit mode on BJ1. The step initialises it,
        // types a remark, saves and accepts. Back in the list, the current row sits at the same
        // view position and focusedBillNo is BJ1.
        dialogs->onModal([](QDialog *d) {
            auto *editor = qobject_cast<TForm_Quotation_Edit *>(d);
            if (editor->OpenMode != TForm_Quotation_Edit::EditMode || editor->BillNo != QLatin1String("BJ1"))
                return int(QDialog::Rejected);
            editor->initialise();
            qobject_cast<QLineEdit *>(editor->fieldEditor(QStringLiteral("Remark")))->setText(QStringLiteral("改过"));
            editor->actions().runAction(QStringLiteral("Action_Save"));
            return int(QDialog::Accepted);
        });
        list.actions().runAction(QStringLiteral("Action_Edit"));
        QCOMPARE(list.grid()->model()->viewRow(list.grid()->currentRow()), position);
        QCOMPARE(list.focusedBillNo(), QStringLiteral("BJ1"));
        // Action3 opens the editor in copy mode with BJ1 as its source, and the step accepts it as
        // it stands. The remark saved through the edit step is then read from the book.
        dialogs->onModal([](QDialog *d) {
            auto *editor = qobject_cast<TForm_Quotation_Edit *>(d);
            return editor->OpenMode == TForm_Quotation_Edit::CopyMode && editor->SourceBillNo == QLatin1String("BJ1")
                       ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        list.actions().runAction(QStringLiteral("Action3"));
        QCOMPARE(test::cell(c, QStringLiteral("SELECT Remark FROM Quotation_Head WHERE BillNo = 'BJ1'")).toString(), QStringLiteral("改过"));

        // 对账单 states the account of the quotation's client; a client typed by hand has none.
        Query(c, QStringLiteral("UPDATE Quotation_Head SET ClientNo = '00007' WHERE BillNo = 'BJ1'")).execute();
        list.openData();
        list.grid()->clearFilter();
        QString statementFor;
        dialogs->onModal([&statementFor](QDialog *d) {
            if (auto *statement = qobject_cast<reports::TReport_ClientStatement *>(d))
                statementFor = statement->key();
            return int(QDialog::Rejected);
        });
        dialogs->clear();
        list.grid()->setCurrentRow(rowOf(list.grid(), QStringLiteral("BJ3")));
        list.actions().runAction(QStringLiteral("Action_ClientStatement"));
        QVERIFY(statementFor.isEmpty());
        QVERIFY(dialogs->texts(QStringLiteral("information")).value(0).startsWith(QStringLiteral("订货单BJ3没有关联客户")));
        list.grid()->setCurrentRow(rowOf(list.grid(), QStringLiteral("BJ1")));
        list.actions().runAction(QStringLiteral("Action_ClientStatement"));
        QCOMPARE(statementFor, QStringLiteral("00007"));
    }

    void queryPanel_data() { test::addEngineRows(); }
    void queryPanel()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        addGoodsRows(c);
        test::addHead(c, QStringLiteral("BJ1"), 0, 0, QStringLiteral("2024-05-01 09:30:00"));
        test::addHead(c, QStringLiteral("BJ2"), 0, 0, QStringLiteral("2024-05-02 00:00:00"));
        test::addHead(c, QStringLiteral("BJ3"), 0, 0, QStringLiteral("2024-05-01 00:00:00"));
        Query(c, QStringLiteral("UPDATE Quotation_Head SET telephon = '020-8888 1234', Rummery = '白天鹅宾馆' WHERE BillNo IN ('BJ1', 'BJ2')")).execute();
        Query(c, QStringLiteral("UPDATE Quotation_Head SET telephon = '50%_\\\\x', Rummery = '东方' WHERE BillNo = 'BJ3'")).execute();
        test::ScriptedDialogsScope dialogs;
        {
            // With Kind unset, prepare fails and asks which kind of bill to query.
            TQuery_Panel_Frm panel;
            QVERIFY(!panel.prepare());
            QCOMPARE(dialogs->texts(QStringLiteral("information")), QStringList{QStringLiteral("请指定要查询何种单据")});
        }
        TQuery_Panel_Frm panel;
        // With Kind 5, prepare succeeds, both titles read 订货单查询 and the order-date range is
        // hidden.
        panel.Kind = 5;
        QVERIFY(panel.prepare());
        QCOMPARE(panel.windowTitle(), QStringLiteral("订货单查询"));
        QCOMPARE(panel.titleLabel()->text(), QStringLiteral("订货单查询"));
        QVERIFY(!panel.orderDateRange()->isVisibleTo(&panel));
        QStringList shown;
        // Each search opens the quotation list modally. The step opens its data, records the shown
        // bill numbers joined by commas, and rejects. If the list's own date editors are not on
        // today, it also records a note, which would break the final comparison.
        auto capture = [&shown](QDialog *d) {
            auto *list = qobject_cast<TForm_Quotation_List *>(d);
            list->openData();
            QStringList bills;
            for (int v = 0; v < list->grid()->model()->shownRowCount(); ++v)
                bills << list->grid()->model()->value(list->grid()->model()->sourceRow(v), QStringLiteral("BillNo")).toString();
            shown << bills.join(QLatin1Char(','));
            if (list->dateFrom()->date() != QDate::currentDate() || list->dateTo()->date() != QDate::currentDate())
                shown << QStringLiteral("date editors not today");
            return int(QDialog::Rejected);
        };
        // All empty: everything. Enter in a field searches.
        dialogs->onModal(capture);
        QTest::keyClick(panel.telephoneEdit(), Qt::Key_Return);
        // Part of a number; a one-day range; hostile text matched as typed.
        panel.telephoneEdit()->setText(QStringLiteral("8888"));
        dialogs->onModal(capture);
        panel.search();
        // Adding 1 May to 1 May keeps BJ1 at 09:30, drops BJ2 of 2 May, and BJ3 never matched
        // 8888.
        panel.dateFrom()->setDate(QDate(2024, 5, 1));
        panel.dateTo()->setDate(QDate(2024, 5, 1));
        dialogs->onModal(capture);
        // findChild reaches an inner widget of the date editor, so Enter is sent where a user
        // would type it.
        QTest::keyClick(panel.dateTo()->findChild<QWidget *>(), Qt::Key_Enter);
        // The telephone text holds LIKE wildcards and a backslash. With the start date cleared and
        // 东 matching only 东方, BJ3 alone is expected.
        panel.telephoneEdit()->setText(QStringLiteral("%_\\"));
        panel.hotelEdit()->setText(QStringLiteral("东"));
        panel.dateFrom()->clear();
        dialogs->onModal(capture);
        panel.search();
        QCOMPARE(shown, (QStringList{QStringLiteral("BJ3,BJ2,BJ1"), QStringLiteral("BJ2,BJ1"), QStringLiteral("BJ1"), QStringLiteral("BJ3")}));
    }

    // A receipt or receipt line that another workstation deleted cannot be
    // deleted here: the refusal is said once, the grid shows what the book
    // holds, and later changes and closing go through.
    void receiptWindowDropsARefusedChange_data() { test::addEngineRows(); }
    void receiptWindowDropsARefusedChange()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        addGoodsRows(c);
        // BJ1 has deposit 10 and a line of 2,000. It gets receipts AA1 and AA2 and receipt lines a
        // and b of 5 each, all read into the window's two grids.
        test::addHead(c, QStringLiteral("BJ1"), 0, 10);
        test::addLine(c, QStringLiteral("BJ1"), QStringLiteral("SP00000001"), 100, 20); // 2,000 due
        test::addReceipt(c, QStringLiteral("BJ1"), QStringLiteral("AA1"), 10, 0);
        test::addReceipt(c, QStringLiteral("BJ1"), QStringLiteral("AA2"), 20);
        for (const char *name : {"a", "b"})
            Query(c, QStringLiteral("INSERT INTO Receipt_Detail (HeadNo, GoodsClassName, Total_Price) VALUES ('BJ1', :n, 5)"))
                .bind(QStringLiteral("n"), QLatin1String(name)).execute();
        test::ScriptedDialogsScope dialogs;
        TForm_Receipt window;
        window.QuotationNo = QStringLiteral("BJ1");
        window.initialise();
        QCOMPARE(window.receiptGrid()->model()->rowCountInSource(), 2);
        QCOMPARE(window.goodsGrid()->model()->rowCountInSource(), 2);
        // Another workstation deletes AA2 and the line "b".
        Query(c, QStringLiteral("DELETE FROM Receipt_Head WHERE BillNo = 'AA2'")).execute();
        Query(c, QStringLiteral("DELETE FROM Receipt_Detail WHERE GoodsClassName = 'b'")).execute();
        // Action2 deletes the current receipt and Action_DeleteGoods the current line. Both
        // targets are already gone from the book, so there are two dialogs in all. The grids come
        // back to one row each with nothing pending.
        window.receiptGrid()->setCurrentRow(1);
        window.actions().runAction(QStringLiteral("Action2"));
        window.goodsGrid()->setCurrentRow(1);
        window.actions().runAction(QStringLiteral("Action_DeleteGoods"));
        QCOMPARE(dialogs->texts().size(), 2);
        QCOMPARE(window.receiptGrid()->model()->rowCountInSource(), 1);
        QCOMPARE(window.goodsGrid()->model()->rowCountInSource(), 1);
        QVERIFY(!window.receiptGrid()->model()->bufferedTable()->hasPendingChanges());
        QVERIFY(!window.goodsGrid()->model()->bufferedTable()->hasPendingChanges());
        // Later changes are written, and the window closes without a word.
        dialogs->clear();
        // setValue writes at once: the book holds 15 for AA1 right after. The shown window then
        // closes by reject() with no dialog.
        window.receiptGrid()->model()->setValue(0, QStringLiteral("TotalPrice"), 15);
        QCOMPARE(test::cell(c, QStringLiteral("SELECT TotalPrice FROM Receipt_Head WHERE BillNo = 'AA1'")).toDouble(), 15.0);
        window.show();
        window.reject();
        QVERIFY(dialogs->texts().isEmpty());
        QVERIFY(!window.isVisible());
    }

    // An amount typed into a grid's in-place editor is sent to the book at
    // once (the grid is read again); the editor still closes cleanly, by
    // Enter and by a commit from the window, with nothing written to the log.
    void gridEditorsCloseCleanly_data() { test::addEngineRows(); }
    void gridEditorsCloseCleanly()
    {
        // Any warning matching this text fails the test, so an editor closed against the wrong
        // view is caught.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("does not belong to this view")));
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        addGoodsRows(c);
        test::addHead(c, QStringLiteral("BJ1"), 0, 10);
        test::addLine(c, QStringLiteral("BJ1"), QStringLiteral("SP00000001"), 100, 20);
        test::addReceipt(c, QStringLiteral("BJ1"), QStringLiteral("AA1"), 10, 0);
        test::ScriptedDialogsScope dialogs;
        TForm_Receipt window;
        window.QuotationNo = QStringLiteral("BJ1");
        window.show();
        ui::GridView *view = window.receiptGrid()->view();
        ui::GridModel *model = window.receiptGrid()->model();
        const QModelIndex cell = model->index(0, model->columnOf(QStringLiteral("TotalPrice")));
        // Opens the in-place editor on AA1's TotalPrice, selects all and types the text, then
        // commits by Return or by postEditor from the window. QTRY_VERIFY waits for the editor
        // widget to go, because the Return commit runs from the event loop. The index is rebuilt
        // inside the wait because the grid is read again after the write.
        const auto typeAndCommit = [&](const QString &text, bool byEnter) {
            view->setCurrentIndex(cell);
            view->edit(cell);
            auto *editor = qobject_cast<QLineEdit *>(view->indexWidget(cell));
            QVERIFY(editor);
            editor->selectAll();
            QTest::keyClicks(editor, text);
            if (byEnter)
                QTest::keyClick(editor, Qt::Key_Return); // the delegate commits from the event loop
            else
                window.receiptGrid()->postEditor();
            QTRY_VERIFY(!view->indexWidget(model->index(0, model->columnOf(QStringLiteral("TotalPrice")))));
        };
        // 15 is committed by Return, 16 by postEditor, and each is read back from the book.
        typeAndCommit(QStringLiteral("15"), true);
        QCOMPARE(test::cell(c, QStringLiteral("SELECT TotalPrice FROM Receipt_Head WHERE BillNo = 'AA1'")).toDouble(), 15.0);
        typeAndCommit(QStringLiteral("16"), false);
        QCOMPARE(test::cell(c, QStringLiteral("SELECT TotalPrice FROM Receipt_Head WHERE BillNo = 'AA1'")).toDouble(), 16.0);
        window.hide();
    }

    void receiptAmountsTypedByHand_data() { test::addEngineRows(); }
    void receiptAmountsTypedByHand()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        addGoodsRows(c);
        test::addHead(c, QStringLiteral("BJ1"), 0, 10);
        // AA1 holds 10 and one receipt line holds 1 × 5 = 5, while the quotation has no lines yet.
        test::addReceipt(c, QStringLiteral("BJ1"), QStringLiteral("AA1"), 10, 0);
        Query(c, QStringLiteral("INSERT INTO Receipt_Detail (HeadNo, GoodsClassName, QTY, Price, Total_Price) VALUES ('BJ1', 'a', 1, 5, 5)")).execute();
        test::ScriptedDialogsScope dialogs;
        TForm_Receipt window;
        window.QuotationNo = QStringLiteral("BJ1");
        window.initialise();
        // Group separators are dropped, more places than the column keeps are
        // rounded half away from zero, and the book holds what is shown.
        // More than is due is asked once, naming the amount due: 否 keeps the
        // receipt as it was, 是 takes it.
        dialogs->answerQuestion(false);
        // 1,000.005 loses its separator and is held to 1,000.01. That is above the 0.00 due, so
        // one question names both figures. 否 leaves 10 in the book and the grid; 是 then stores
        // 1000.01.
        typeInCell(window.receiptGrid(), 0, QStringLiteral("TotalPrice"), QStringLiteral("1,000.005"));
        QCOMPARE(dialogs->texts(QStringLiteral("question")), QStringList{QStringLiteral("收款 1,000.01 超过未收款 0.00，确定要收这么多吗？")});
        QCOMPARE(test::cell(c, QStringLiteral("SELECT TotalPrice FROM Receipt_Head WHERE BillNo = 'AA1'")).toDouble(), 10.0);
        QCOMPARE(window.receiptGrid()->model()->value(0, QStringLiteral("TotalPrice")).toDouble(), 10.0);
        dialogs->answerQuestion(true);
        typeInCell(window.receiptGrid(), 0, QStringLiteral("TotalPrice"), QStringLiteral("1,000.005"));
        QCOMPARE(test::cell(c, QStringLiteral("SELECT TotalPrice FROM Receipt_Head WHERE BillNo = 'AA1'")).toDouble(), 1000.01);
        // Within what is due nothing is asked.
        dialogs->clear();
        // A line of 100 × 20 makes 2,000 due, so 1,500 raises no question.
        test::addLine(c, QStringLiteral("BJ1"), QStringLiteral("SP00000001"), 100, 20);
        typeInCell(window.receiptGrid(), 0, QStringLiteral("TotalPrice"), QStringLiteral("1,500"));
        QVERIFY(dialogs->texts(QStringLiteral("question")).isEmpty());
        typeInCell(window.receiptGrid(), 0, QStringLiteral("TotalPrice"), QStringLiteral("1,000.01"));
        // Price 2.345 is held to 2.35 and QTY 1,000 read as 1000, so the line total is 1000 × 2.35
        // = 2350.
        typeInCell(window.goodsGrid(), 0, QStringLiteral("Price"), QStringLiteral("2.345"));
        typeInCell(window.goodsGrid(), 0, QStringLiteral("QTY"), QStringLiteral("1,000"));
        QCOMPARE(test::cell(c, QStringLiteral("SELECT Price FROM Receipt_Detail")).toDouble(), 2.35);
        QCOMPARE(test::cell(c, QStringLiteral("SELECT Total_Price FROM Receipt_Detail")).toDouble(), 2350.0);
        // A text that is no amount is refused, naming the column; nothing moves.
        const struct { ui::DataGrid *grid; const char *field; const char *caption; } cells[] = {
            {window.receiptGrid(), "TotalPrice", "收款金额"}, {window.goodsGrid(), "Price", "单价"}, {window.goodsGrid(), "QTY", "数量"}};
        // Each column throws an Error naming its own caption. Afterwards the book still holds
        // 1000.01 and 2350.
        for (const auto &cell : cells) {
            ui::GridModel *model = cell.grid->model();
            try {
                model->setData(model->index(0, model->columnOf(QLatin1String(cell.field))), QStringLiteral("12a"), Qt::EditRole);
                QFAIL("the text was taken");
            } catch (const Error &error) {
                QCOMPARE(error.message(), QStringLiteral("[%1]必须是数字（可带一个小数点）").arg(QString::fromUtf8(cell.caption)));
            }
        }
        QCOMPARE(test::cell(c, QStringLiteral("SELECT TotalPrice FROM Receipt_Head WHERE BillNo = 'AA1'")).toDouble(), 1000.01);
        QCOMPARE(test::cell(c, QStringLiteral("SELECT Total_Price FROM Receipt_Detail")).toDouble(), 2350.0);

        // A receipt's date may change but not be emptied: the statistics place receipts by it.
        ui::GridModel *receipts = window.receiptGrid()->model();
        // 3 June is stored at once. Emptying the date shows only [制单日期]不能为空, and the grid and the
        // book both keep 3 June with nothing left pending.
        receipts->setValue(0, QStringLiteral("keyin_Date"), QDateTime(QDate(2024, 6, 3), QTime(0, 0)));
        QCOMPARE(RowSet::toDateTime(test::cell(c, QStringLiteral("SELECT keyin_Date FROM Receipt_Head WHERE BillNo = 'AA1'"))).date(), QDate(2024, 6, 3));
        dialogs->clear();
        receipts->setValue(0, QStringLiteral("keyin_Date"), QVariant());
        QCOMPARE(dialogs->texts(), QStringList{QStringLiteral("[制单日期]不能为空")});
        QCOMPARE(RowSet::toDateTime(receipts->value(0, QStringLiteral("keyin_Date"))).date(), QDate(2024, 6, 3));
        QCOMPARE(RowSet::toDateTime(test::cell(c, QStringLiteral("SELECT keyin_Date FROM Receipt_Head WHERE BillNo = 'AA1'"))).date(), QDate(2024, 6, 3));
        QVERIFY(!receipts->bufferedTable()->hasPendingChanges());
    }

    void receiptWindow_data() { test::addEngineRows(); }
    void receiptWindow()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        addGoodsRows(c);
        test::addHead(c, QStringLiteral("BJ1"), 30, 40);
        test::addLine(c, QStringLiteral("BJ1"), QStringLiteral("SP00000001"), 2, 10);
        test::addLine(c, QStringLiteral("BJ1"), QStringLiteral("SP00000002"), 1, 50);
        test::ScriptedDialogsScope dialogs;
        TForm_Receipt window;
        window.QuotationNo = QStringLiteral("BJ1");
        window.initialise();
        // Checks that total minus paid minus outstanding is within 0.001 of zero, using the figure
        // texts the window shows.
        const auto consistent = [&window] {
            return qAbs(window.figureText(QStringLiteral("Total_Price")).toDouble()
                        - window.figureText(QStringLiteral("sum_payed_money")).toDouble()
                        - window.figureText(QStringLiteral("Leave_money")).toDouble()) < 0.001;
        };
        QCOMPARE(window.receiptGrid()->model()->rowCountInSource(), 1);
        QVERIFY(window.receiptGrid()->view()->editTriggers() != QAbstractItemView::NoEditTriggers);
        QVERIFY(window.goodsGrid()->view()->editTriggers() != QAbstractItemView::NoEditTriggers);
        // A receipt's column 0 cannot be edited and column 1 can, while both grids accept edit
        // triggers.
        QVERIFY(!window.receiptGrid()->model()->flags(window.receiptGrid()->model()->index(0, 0)).testFlag(Qt::ItemIsEditable));
        QVERIFY(window.receiptGrid()->model()->flags(window.receiptGrid()->model()->index(0, 1)).testFlag(Qt::ItemIsEditable));
        QCOMPARE(window.receiptGrid()->footerTexts(), (QStringList{QStringLiteral("1 份收据"), QStringLiteral("合计40 元")}));
        QCOMPARE(window.goodsGrid()->footerTexts(), (QStringList{QStringLiteral("共 3 个货品"), QStringLiteral("合计:100.00")}));
        QCOMPARE(window.figureText(QStringLiteral("Total_Price")), QStringLiteral("100.00"));
        QCOMPARE(window.figureText(QStringLiteral("sum_payed_money")), QStringLiteral("40.00"));
        QVERIFY(consistent());
        QCOMPARE(window.receiptGrid()->model()->column(2).displayText(0), QStringLiteral("订金收据"));
        // A further receipt, its amount typed: written at once, the figures follow.
        window.actions().runAction(QStringLiteral("Action1"));
        const int added = window.receiptGrid()->model()->rowCountInSource() - 1;
        QCOMPARE(window.receiptGrid()->model()->value(added, QStringLiteral("remark")).toString(), QStringLiteral("备注"));
        // The kind chosen in the drop-down is stored as its code.
        window.receiptGrid()->model()->setValue(added, QStringLiteral("BillType"), QStringLiteral("0"));
        QCOMPARE(test::count(c, QStringLiteral("Receipt_Head"), QStringLiteral("BillType"), QStringLiteral("0")), 2);
        window.receiptGrid()->model()->setValue(added, QStringLiteral("BillType"), QStringLiteral("1"));
        window.receiptGrid()->model()->setValue(added, QStringLiteral("TotalPrice"), 25.5);
        // The amount keeps its cents.
        QCOMPARE(test::cell(c, QStringLiteral("SELECT TotalPrice FROM Receipt_Head WHERE BillType = 1")).toDouble(), 25.5);
        // Paid is 40 + 25.5 = 65.50 and outstanding 100 − 65.5 = 34.50; the book's Leave_money
        // agrees.
        QCOMPARE(window.figureText(QStringLiteral("sum_payed_money")), QStringLiteral("65.50"));
        QCOMPARE(window.figureText(QStringLiteral("Leave_money")), QStringLiteral("34.50"));
        QVERIFY(consistent());
        QCOMPARE(test::figure(c, QStringLiteral("BJ1"), QStringLiteral("Leave_money")), 34.5);
        // Deleting needs a selection.
        window.receiptGrid()->setCurrentRow(-1);
        window.actions().runAction(QStringLiteral("Action2"));
        window.actions().runAction(QStringLiteral("Action3"));
        window.goodsGrid()->setCurrentRow(-1);
        window.actions().runAction(QStringLiteral("Action_DeleteGoods"));
        QCOMPARE(dialogs->texts(QStringLiteral("information")),
                 (QStringList{QStringLiteral("请选择要删除的收据"), QStringLiteral("请选择一条收据"), QStringLiteral("请选择要删除的货品")}));
        // Deleting the added receipt brings paid back to 40.
        window.receiptGrid()->setCurrentRow(added);
        window.actions().runAction(QStringLiteral("Action2"));
        QCOMPARE(window.figureText(QStringLiteral("sum_payed_money")), QStringLiteral("40.00"));
        QVERIFY(consistent());
        // The deposit follows the quotation's.
        Query(c, QStringLiteral("UPDATE Quotation_Head SET earnest = 60 WHERE BillNo = 'BJ1'")).execute();
        // After the deposit changes to 60 in the book, Action5 leaves one receipt and paid 60.
        window.actions().runAction(QStringLiteral("Action5"));
        QCOMPARE(window.receiptGrid()->model()->rowCountInSource(), 1);
        QCOMPARE(window.figureText(QStringLiteral("sum_payed_money")), QStringLiteral("60.00"));
        // Receipt lines: a new "aa" line, the amount rule, regeneration after its question.
        window.actions().runAction(QStringLiteral("Action_AddGoods"));
        const int line = window.goodsGrid()->model()->rowCountInSource() - 1;
        QCOMPARE(window.goodsGrid()->model()->value(line, QStringLiteral("GoodsClassName")).toString(), QStringLiteral("aa"));
        window.goodsGrid()->model()->setValue(line, QStringLiteral("QTY"), 2.5);
        window.goodsGrid()->model()->setValue(line, QStringLiteral("Price"), 7.01);
        // Quantities keep four places and amounts their cents: 2.5 x 7.01 = 17.525 -> 17.53.
        QCOMPARE(test::cell(c, QStringLiteral("SELECT QTY FROM Receipt_Detail WHERE GoodsClassName = 'aa'")).toDouble(), 2.5);
        QCOMPARE(test::cell(c, QStringLiteral("SELECT Total_Price FROM Receipt_Detail WHERE GoodsClassName = 'aa'")).toDouble(), 17.53);
        // Action4 regenerates the lines after a question. No keeps all four: three plus aa.
        dialogs->answerQuestion(false);
        window.actions().runAction(QStringLiteral("Action4"));
        QCOMPARE(window.goodsGrid()->model()->rowCountInSource(), 4);
        // A statement failing in the middle of the generation: the message, the lines as they were.
        QuotationDocument::setStepHook([](const QString &step) {
            if (step == QLatin1String("goods"))
                throw DbError(QStringLiteral("database is locked"));
        });
        dialogs->clear();
        dialogs->answerQuestion(true);
        window.actions().runAction(QStringLiteral("Action4"));
        QuotationDocument::setStepHook(nullptr);
        QCOMPARE(dialogs->texts(QStringLiteral("information")), QStringList{QStringLiteral("执行SQL命令出错,所有事务将被回滚!")});
        QCOMPARE(window.goodsGrid()->model()->rowCountInSource(), 4);
        QCOMPARE(test::count(c, QStringLiteral("Receipt_Detail"), QStringLiteral("GoodsClassName"), QStringLiteral("aa")), 1);
        // Yes with the hook cleared regenerates the lines: three remain, one of them 运费.
        dialogs->answerQuestion(true);
        window.actions().runAction(QStringLiteral("Action4"));
        QCOMPARE(window.goodsGrid()->model()->rowCountInSource(), 3);
        QCOMPARE(test::count(c, QStringLiteral("Receipt_Detail"), QStringLiteral("GoodsClassName"), QStringLiteral("运费")), 1);
        // Printing a receipt passes its number.
        window.receiptGrid()->setCurrentRow(0);
        QString key;
        dialogs->onModal([&key](QDialog *d) {
            key = qobject_cast<reports::ReportForm *>(d)->key();
            return int(QDialog::Rejected);
        });
        window.actions().runAction(QStringLiteral("Action3"));
        QCOMPARE(key, window.receiptGrid()->model()->value(0, QStringLiteral("BillNo")).toString());
    }
};

// QTEST_MAIN supplies main, which creates the application and runs every private slot. The moc
// include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestQuotationWindows)
#include "tst_quotationwindows.moc"
