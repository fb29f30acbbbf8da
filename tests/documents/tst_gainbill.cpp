// The order-form editor, its line editor and the order-form list, driven
// offscreen with scripted dialogs on both engines.

#include "db/datamodule.h"
#include "db/query.h"
#include "documents/orvane_order_form_goodsedit_frm.h"
#include "documents/tfrm_gainbill.h"
#include "documents/tfrm_gainbill_list.h"
#include "documents/tquery_panel_frm.h"
#include "documents/treport_orvane_shipment_form_frm.h"
#include "documents/orderformgenerators.h"
#include "main/mainentries.h"
#include "reports/engine/reportengine.h"
#include "reports/engine/templatefile.h"
#include "reports/reportform.h"
#include "support/guardedactions.h"
#include "support/installedbook.h"
#include "support/scripteddialogs.h"
#include "support/testenv.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/gridcolumn.h"
#include "ui/gridmodel.h"
#include "ui/gridview.h"
#include "ui/headerband.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace qm;

namespace {

void exec(Connection &c, const QString &sql) { Query(c, sql).execute(); }

// Builds "SELECT COUNT(*) AS n FROM <table> WHERE <where>" and reads n. The default 1=1 counts
// every row. The where text is pasted in as written, so callers put the quotes around values
// themselves, as in Head_Code = 'SK01'.
int count(Connection &c, const QString &table, const QString &where = QStringLiteral("1=1"))
{
    return Query(c, QStringLiteral("SELECT COUNT(*) AS n FROM ") + table + QStringLiteral(" WHERE ") + where)
        .open().asInt(QStringLiteral("n"));
}

// Goods name 7 平开窗 with its defaults, unit 2 樘, series 0 and 1.
void addParameters(Connection &c)
{
    // Two series, values 0 and 1. addForm gives its lines Goods_Type i % 2, so any form with two
    // or more lines spans both series.
    exec(c, QStringLiteral("INSERT INTO Sys_Status_Describe (ParamentName, StatusValue, StatusName) VALUES"
                           " ('货品系列', '0', '平开系列'), ('货品系列', '1', '推拉系列')"));
    // The pickName checks below show where each default comes from. blank1_Str gives the size
    // 1200*1500 and blank2_Str gives unit code 2. blank3_Int gives the price 350 and blank5_Int
    // the quantity 3. blank6_Int gives the total 999, which is the row's own figure and not 350 ×
    // 3 = 1050.
    exec(c, QStringLiteral("INSERT INTO Sys_Status_Describe (ParamentName, StatusValue, StatusName, blank1_Str, blank2_Str,"
                           " blank3_Int, blank5_Int, blank6_Int) VALUES ('货品名称', '7', '平开窗', '1200*1500', '2', 350, 3, 999)"));
    // Unit code 2 is what the line editor's unit box shows as 樘 and what lands in Goods_Unit.
    exec(c, QStringLiteral("INSERT INTO Sys_Status_Describe (ParamentName, StatusValue, StatusName) VALUES ('计量单位', '2', '樘')"));
}

// Inserts one head with the given code, fixed dates (Send 2024-05-08, Keyin 2024-05-01), customer
// 海景酒店 and all flags 0. It then inserts `lines` detail rows under that head. With lines = 0 only
// the head is written.
void addForm(Connection &c, const QString &code, int lines)
{
    Query(c, QStringLiteral("INSERT INTO Orvane_Order_Form_head (Order_Form_Code, corp_code, Send_Date, Keyin_Date, IsDelete,"
                            " isPigeonhole, isPay, Gain_Customer_Name) VALUES (:c, '', '2024-05-08 00:00:00', '2024-05-01 00:00:00', 0, 0, 0, '海景酒店')"))
        .bind(QStringLiteral("c"), code).execute();
    // Line i gets the code "<code>-<i>", for example SK01-0, SK01-1 and SK01-2, with quantity 1,
    // price 100 and total 100. Goods_Type alternates 0, 1, 0 across those lines.
    for (int i = 0; i < lines; ++i) {
        Query(c, QStringLiteral("INSERT INTO Orvane_Order_Form_Detail (Head_Code, Goods_Code, Goods_Type, Goods_name, Goods_Unit,"
                                " QTY, Price, Total_Price) VALUES (:h, :g, :t, 7, 2, 1, 100, 100)"))
            .bind(QStringLiteral("h"), code).bind(QStringLiteral("g"), code + QStringLiteral("-%1").arg(i))
            .bind(QStringLiteral("t"), i % 2).execute();
    }
}

/// Picks a goods name in the line editor's drop-down as the user does.
void pickName(TOrvane_Order_Form_GoodsEdit_Frm *line, const QString &name)
{
    // findText gives -1 when the name is not listed, so a missing parameter shows up as empty
    // defaults in the checks that follow.
    const int index = line->nameBox()->findText(name);
    line->nameBox()->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, because Qt emits that signal only for user
    // interaction. It is emitted here so the editor's handler runs and fills the line's defaults.
    emit line->nameBox()->activated(index);
}

} // namespace

// Each slot builds its own program folder and data module, so no state passes between tests. mDir
// stays alive for the whole run and is handed to the open-book helpers. Each slot with a _data
// partner runs once per engine row.
class TestGainBill : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

private slots:
    void windowsMatchGuardedOperationsAndEntries()
    {
        // This slot has no engine rows: it creates a file book, installs the account book into it
        // and checks only window wiring.
        test::TempProgramFolder folder;
        TDataModule1 module;
        module.ADOConnection_Main.createFile(folder.path() + QStringLiteral("book.db"));
        test::installAccountBook(module.ADOConnection_Main);
        Tfrm_GainBill_list list;
        // Each window's action rows must equal the guarded-operation rows stored under that
        // window's name. A missing or renamed action therefore fails here.
        QCOMPARE(test::actionRows(list.actions()), test::guardedRows(QStringLiteral("frm_GainBill_list")));
        QCOMPARE(list.windowTitle(), QStringLiteral("收据记录表"));
        QCOMPARE(list.band()->titleLabel()->text(), QStringLiteral("收据"));
        Tfrm_GainBill editor(Tfrm_GainBill::New);
        QCOMPARE(test::actionRows(editor.actions()), test::guardedRows(QStringLiteral("frm_GainBill")));
        QCOMPARE(editor.windowTitle(), QStringLiteral("收据"));
        QCOMPARE(editor.band()->titleLabel()->text(), QStringLiteral("收款收据"));
        editor.show();
        // In Existing mode the line editor hides its add-next button, which the check on the next
        // lines confirms.
        TOrvane_Order_Form_GoodsEdit_Frm lineEditor(editor.document(), TOrvane_Order_Form_GoodsEdit_Frm::Existing);
        QCOMPARE(test::actionRows(lineEditor.actions()), test::guardedRows(QStringLiteral("Orvane_Order_Form_GoodsEdit_Frm")));
        QCOMPARE(lineEditor.windowTitle(), QStringLiteral("商品编辑界面"));
        QVERIFY(!lineEditor.addNextButton()->isVisibleTo(&lineEditor));

        QStringList items;
        // Collects only page-0 page items as "caption=action", in the order mainEntries() lists
        // them. The comparison is order-sensitive.
        for (const MainEntry &e : mainEntries()) {
            if (e.place == MainEntry::Place::PageItem && e.page == 0)
                items << e.caption + QLatin1Char('=') + e.actionName;
        }
        QCOMPARE(items, (QStringList{QStringLiteral("收款收据=Action4"), QStringLiteral("收据记录表=Action1"),
                                     QStringLiteral("生产跟踪=Action_ProductionTracking")}));
    }

    // One row per engine. The body fetches no column itself.
    void addingLinesInTheEditor_data() { test::addEngineRows(); }
    void addingLinesInTheEditor()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        addParameters(c);

        // From here until the scope ends, message boxes and modal dialogs are answered from the
        // script. Their texts are recorded by kind (information, question, error) for the checks.
        test::ScriptedDialogsScope dialogs;
        Tfrm_GainBill editor(Tfrm_GainBill::New);
        editor.show();
        // A new form already has a code once it is shown, before any save.
        const QString code = editor.document().code();
        QVERIFY(!code.isEmpty());
        // The preferential field stays hidden until the other button is clicked.
        QVERIFY(!editor.preferentialEdit()->isVisibleTo(&editor));
        editor.otherButton()->click();
        QVERIFY(editor.preferentialEdit()->isVisibleTo(&editor));

        // Saving without lines.
        editor.actions().runAction(QStringLiteral("Action_Save"));
        // With zero lines the save is refused with a single information message, and
        // saveSucceeded() stays false.
        QCOMPARE(dialogs->texts(QStringLiteral("information")), QStringList{QStringLiteral("请为该收据添加货品")});
        QVERIFY(!editor.saveSucceeded());

        // A new line cancelled through the close question's No is gone.
        dialogs->clear();
        // The next question gets the answer No. Here that is the line editor's close question.
        dialogs->answerQuestion(false);
        // onModal replaces the dialog's exec: the handler runs with the dialog and its return
        // value becomes the exec result. Typing "x" into the size field marks the line as changed,
        // so closeEditor asks whether to save. Answering No drops the appended line.
        dialogs->onModal([](QDialog *d) {
            auto *line = qobject_cast<TOrvane_Order_Form_GoodsEdit_Frm *>(d);
            line->sizeEdit()->setText(QStringLiteral("x"));
            emit line->sizeEdit()->textEdited(QStringLiteral("x"));
            line->closeEditor();
            return d->result();
        });
        editor.actions().runAction(QStringLiteral("Action_AddGoods"));
        QCOMPARE(dialogs->texts(QStringLiteral("question")), QStringList{QStringLiteral("该货品内容已更改，是否要保存？")});
        // The line that Action_AddGoods appended is gone again, so the grid's source holds no
        // rows.
        QCOMPARE(editor.grid()->model()->rowCountInSource(), 0);

        // Choosing a goods name fills size, unit, price, quantity and the
        // parameter's own amount; changing the quantity recomputes it.
        dialogs->clear();
        // The handler returns -1 when any default is wrong, so the line is not saved. The mismatch
        // then shows at the row-count check below.
        dialogs->onModal([](QDialog *d) {
            auto *line = qobject_cast<TOrvane_Order_Form_GoodsEdit_Frm *>(d);
            pickName(line, QStringLiteral("平开窗"));
            if (line->sizeEdit()->text() != QStringLiteral("1200*1500") || line->unitBox()->currentText() != QStringLiteral("樘")
                || line->priceEdit()->text() != QStringLiteral("350.00") || line->qtyEdit()->text() != QStringLiteral("3")
                || line->totalEdit()->text() != QStringLiteral("999.00"))
                return -1;
            // Editing the quantity recomputes the total from the price: 2 × 350 = 700, which
            // replaces the parameter's 999.
            line->qtyEdit()->setText(QStringLiteral("2"));
            emit line->qtyEdit()->textEdited(QStringLiteral("2"));
            line->actions().runAction(QStringLiteral("Action_SaveAndExit"));
            return d->result();
        });
        editor.actions().runAction(QStringLiteral("Action_AddGoods"));
        // A line saved through Action_SaveAndExit raises no message and no question.
        QVERIFY(dialogs->texts(QStringLiteral("information")).isEmpty());
        QVERIFY(dialogs->texts(QStringLiteral("question")).isEmpty());
        QCOMPARE(editor.grid()->model()->rowCountInSource(), 1);
        BufferedTable &lines = editor.document().lines();
        QCOMPARE(lines.value(0, QStringLiteral("Model_Size")).toString(), QStringLiteral("1200*1500"));
        QCOMPARE(lines.value(0, QStringLiteral("Goods_Unit")).toInt(), 2);
        QCOMPARE(lines.value(0, QStringLiteral("QTY")).toDouble(), 2.0);
        QCOMPARE(lines.value(0, QStringLiteral("Total_Price")).toDouble(), 700.0);
        // The footer sums Total_Price over the lines: one line of 700 gives 合计:700.00.
        QCOMPARE(editor.grid()->footerTexts().join(QLatin1Char('|')), QStringLiteral("合计:700.00"));

        // Ticking then unticking the paid box leaves no date and 0.
        editor.paidBox()->setChecked(true);
        // Ticking the paid box fills today's date, and unticking it clears the date to null.
        QCOMPARE(editor.payDateEdit()->date(), QDate::currentDate());
        editor.paidBox()->setChecked(false);
        QVERIFY(editor.payDateEdit()->date().isNull());

        dialogs->clear();
        editor.actions().runAction(QStringLiteral("Action_Save"));
        // A successful first save switches the editor to Existing mode. It writes one head with
        // isPay 0 and a null PayOver_Date, plus one detail row under the form's code.
        QVERIFY(editor.saveSucceeded());
        QCOMPARE(editor.mode(), int(Tfrm_GainBill::Existing));
        const RowSet head = Query(c, QStringLiteral("SELECT * FROM Orvane_Order_Form_head")).open();
        QCOMPARE(head.recordCount(), 1);
        QCOMPARE(head.asInt(QStringLiteral("isPay")), 0);
        QVERIFY(head.value(QStringLiteral("PayOver_Date")).isNull());
        QCOMPARE(count(c, QStringLiteral("Orvane_Order_Form_Detail"), QStringLiteral("Head_Code = '") + code + QStringLiteral("'")), 1);

        // Saved: closing asks nothing.
        QVERIFY(!editor.document().isChanged());
        // The document is unchanged, so closing asks no question and simply hides the editor.
        editor.closeEditor();
        QVERIFY(dialogs->texts(QStringLiteral("question")).isEmpty());
        QVERIFY(!editor.isVisible());
    }

    // The line amount is quantity × price held to two places, half away
    // from zero, so both engines store and show the same figure.
    void lineAmountIsRoundedToCents_data()
    {
        // Rows are built by hand here, so the engine column is declared explicitly alongside the
        // figures.
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<double>("total");
        // Expected totals are price × qty at two places. For 0.7 × 0.15 the double product is just
        // under 0.105, yet 0.11 is expected, so the rounding cannot simply follow the binary
        // value. For 12.34 × 1.0005 = 12.346170, the result rounds to 12.35.
        const struct { const char *price, *qty; double total; } cases[] = {
            {"0.33", "3.3333", 1.10}, // 1.099989
            {"0.5", "0.25", 0.13},    // 0.125: a half goes up
            {"0.7", "0.15", 0.11},    // 0.105, just under in binary
            {"12.34", "1.0005", 12.35},
        };
        // The lambda runs once per engine with that engine's name. The row name becomes "<name>,
        // <price> x <qty>", for example "<name>, 0.5 x 0.25".
        test::addRowsForEachEngine([&](int engine, const QString &name) {
            for (const auto &c : cases)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2 x %3").arg(name, QLatin1String(c.price), QLatin1String(c.qty))))
                    << engine << QString::fromLatin1(c.price) << QString::fromLatin1(c.qty) << c.total;
        });
    }
    // The same total is checked three times: as shown in the line editor while typing, as held in
    // the editor's buffered line, and as stored in the database after the save.
    void lineAmountIsRoundedToCents()
    {
        QFETCH(QString, price);
        QFETCH(QString, qty);
        QFETCH(double, total);
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        addParameters(c);
        test::ScriptedDialogsScope dialogs;
        Tfrm_GainBill editor(Tfrm_GainBill::New);
        editor.show();
        QString shownTotal;
        // shownTotal is captured by reference so the figure read inside the modal handler survives
        // after the dialog returns.
        dialogs->onModal([&](QDialog *d) {
            auto *line = qobject_cast<TOrvane_Order_Form_GoodsEdit_Frm *>(d);
            pickName(line, QStringLiteral("平开窗"));
            line->priceEdit()->setText(price);
            // QLineEdit::setText does not emit textEdited, so the signal is emitted by hand to
            // drive the recomputation, just as typing would.
            emit line->priceEdit()->textEdited(price);
            line->qtyEdit()->setText(qty);
            emit line->qtyEdit()->textEdited(qty);
            shownTotal = line->totalEdit()->text();
            line->actions().runAction(QStringLiteral("Action_SaveAndExit"));
            return d->result();
        });
        editor.actions().runAction(QStringLiteral("Action_AddGoods"));
        // QCOMPARE on doubles uses a fuzzy compare, so 1.10 read back from "1.10" matches.
        QCOMPARE(shownTotal.toDouble(), total);
        QCOMPARE(editor.document().lines().value(0, QStringLiteral("Total_Price")).toDouble(), total);
        editor.actions().runAction(QStringLiteral("Action_Save"));
        QVERIFY(editor.saveSucceeded());
        // value(0, 0) is the first row's only column, because the form has a single line.
        QCOMPARE(Query(c, QStringLiteral("SELECT Total_Price FROM Orvane_Order_Form_Detail")).open().value(0, 0).toDouble(), total);
    }

    // The line editor's figures are held to their columns as they are typed;
    // leaving a field shows the held value; a text that is no amount stops
    // the line's save with the field's name.
    void lineEditorHoldsTypedFigures_data() { test::addEngineRows(); }
    // Figures are held to their columns' precision: price to two places, quantity to four, total
    // to two.
    void lineEditorHoldsTypedFigures()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        addParameters(c);
        test::ScriptedDialogsScope dialogs;
        Tfrm_GainBill editor(Tfrm_GainBill::New);
        editor.show();
        QStringList seen;
        dialogs->onModal([&](QDialog *d) {
            auto *line = qobject_cast<TOrvane_Order_Form_GoodsEdit_Frm *>(d);
            pickName(line, QStringLiteral("平开窗"));
            line->priceEdit()->clear();
            // keyClicks sends real key events, so each character passes through the editor's
            // per-keystroke handling.
            QTest::keyClicks(line->priceEdit(), QStringLiteral("0.335"));
            line->qtyEdit()->clear();
            QTest::keyClicks(line->qtyEdit(), QStringLiteral("1.23456"));
            BufferedTable &lines = editor.document().lines();
            // Read while the dialog is still open. The buffered line already holds the rounded
            // figures, before any field is left.
            seen << lines.field(QStringLiteral("Price")).toString() << lines.field(QStringLiteral("QTY")).toString()
                 << lines.field(QStringLiteral("Total_Price")).toString();
            // settle() acts as leaving the field. The shown text becomes the held 0.34 instead of
            // the typed 0.335.
            line->priceEdit()->settle();
            seen << line->priceEdit()->text();
            // Not an amount: the save of the line is refused, naming the field.
            line->totalEdit()->setText(QStringLiteral("4-2"));
            line->actions().runAction(QStringLiteral("Action_SaveAndExit"));
            // The result is 0 because the dialog was neither accepted nor closed by the refused
            // save.
            seen << QString::number(d->result()); // still open: not accepted
            // Putting the held total back makes the second save go through, and that save's result
            // is what exec returns.
            line->totalEdit()->setValue(lines.field(QStringLiteral("Total_Price")));
            line->actions().runAction(QStringLiteral("Action_SaveAndExit"));
            return d->result();
        });
        // Expected list order: price, quantity and total from the buffer, the settled price text,
        // then the refused save's result.
        editor.actions().runAction(QStringLiteral("Action_AddGoods"));
        // 0.335 → 0.34; 1.23456 → 1.2346; 0.34 × 1.2346 = 0.419764 → 0.42.
        QCOMPARE(seen, (QStringList{QStringLiteral("0.34"), QStringLiteral("1.2346"), QStringLiteral("0.42"), QStringLiteral("0.34"),
                                    QStringLiteral("0")}));
        QCOMPARE(dialogs->texts(QStringLiteral("information")), QStringList{QStringLiteral("[合计金额]必须是数字（可带一个小数点）")});
        editor.actions().runAction(QStringLiteral("Action_Save"));
        QVERIFY(editor.saveSucceeded());
        const RowSet line = Query(c, QStringLiteral("SELECT Price, QTY, Total_Price FROM Orvane_Order_Form_Detail")).open();
        // The stored figures are the held ones, not the typed 0.335 and 1.23456.
        QCOMPARE(line.value(0, 0).toDouble(), 0.34);
        QCOMPARE(line.value(0, 1).toDouble(), 1.2346);
        QCOMPARE(line.value(0, 2).toDouble(), 0.42);
    }

    // After the first save the editor holds the saved form: 否 (closing or
    // printing) reads it again and the printout is that form's; a form never
    // saved is not printed.
    void discardingAfterTheFirstSaveReadsTheForm_data() { test::addEngineRows(); }
    void discardingAfterTheFirstSaveReadsTheForm()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        addParameters(c);
        test::ScriptedDialogsScope dialogs;
        Tfrm_GainBill editor(Tfrm_GainBill::New);
        editor.show();
        const QString code = editor.document().code();
        editor.hotelEdit()->setText(QStringLiteral("海景酒店"));
        emit editor.hotelEdit()->textEdited(QStringLiteral("海景酒店"));
        // A line is appended straight into the document's buffered lines, bypassing the line
        // editor. post() commits it to the buffer so the save writes it.
        editor.document().appendLine();
        editor.document().lines().setField(QStringLiteral("Goods_name"), 7);
        editor.document().lines().setField(QStringLiteral("Goods_Unit"), 2);
        editor.document().lines().post();
        editor.actions().runAction(QStringLiteral("Action_Save"));
        QVERIFY(editor.saveSucceeded());

        // Changing the hotel after the save marks the document as changed, so printing first asks
        // whether to save.
        editor.hotelEdit()->setText(QStringLiteral("山景酒店"));
        emit editor.hotelEdit()->textEdited(QStringLiteral("山景酒店"));
        QString printed;
        // The report preview is intercepted: key() gives the printed form's code, and Rejected
        // closes the preview.
        dialogs->onModal([&](QDialog *d) {
            printed = qobject_cast<reports::ReportForm *>(d)->key();
            return int(QDialog::Rejected);
        });
        // Answering No rereads the saved form. The hotel reverts to 海景酒店 with one line and an
        // unchanged document, and the printout is still that form.
        dialogs->answerQuestion(false);
        editor.actions().runAction(QStringLiteral("Action_Print"));
        QCOMPARE(printed, code);
        QCOMPARE(editor.hotelEdit()->text(), QStringLiteral("海景酒店"));
        QCOMPARE(editor.document().code(), code);
        QCOMPARE(editor.grid()->model()->rowCountInSource(), 1);
        QVERIFY(!editor.document().isChanged());

        // A new form answered 否 is not printed.
        dialogs->clear();
        printed.clear();
        // This form was never saved. After No it is not printed and an information message says
        // so, and the head count stays at the one row written by the first editor.
        Tfrm_GainBill fresh(Tfrm_GainBill::New);
        fresh.show();
        fresh.hotelEdit()->setText(QStringLiteral("山景酒店"));
        emit fresh.hotelEdit()->textEdited(QStringLiteral("山景酒店"));
        dialogs->answerQuestion(false);
        fresh.actions().runAction(QStringLiteral("Action_Print"));
        QVERIFY(printed.isEmpty());
        QCOMPARE(dialogs->texts(QStringLiteral("information")), QStringList{QStringLiteral("收据还没有保存，不能打印")});
        QCOMPARE(count(c, QStringLiteral("Orvane_Order_Form_head")), 1);
    }

    // A goods name added through the parameter window while a line is edited
    // shows in the editor's grid at once; the line code is fixed from the
    // first save on, also for the next line added in the same window.
    void lineEditorAddsNamesAndFixesCodes_data() { test::addEngineRows(); }
    void lineEditorAddsNamesAndFixesCodes()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        addParameters(c);
        test::ScriptedDialogsScope dialogs;
        Tfrm_GainBill editor(Tfrm_GainBill::New);
        editor.show();
        QList<bool> readOnly;
        dialogs->onModal([&](QDialog *d) {
            auto *line = qobject_cast<TOrvane_Order_Form_GoodsEdit_Frm *>(d);
            // The line code is editable for the first new line of the window.
            readOnly << line->codeEdit()->isReadOnly();
            // What the parameter window does when the user adds a name there.
            exec(c, QStringLiteral("INSERT INTO Sys_Status_Describe (ParamentName, StatusValue, StatusName) VALUES ('货品名称', '8', '推拉窗')"));
            // reloadLookups() rereads the names so value 8 can be chosen. chooseGoodsName picks by
            // stored value, not by the shown text.
            line->reloadLookups();
            line->chooseGoodsName(QStringLiteral("8"));
            const int unit = line->unitBox()->findText(QStringLiteral("樘"));
            line->unitBox()->setCurrentIndex(unit);
            emit line->unitBox()->activated(unit);
            // Action_AddGoods inside the line editor saves the current line and starts the next
            // one. From then on the code edit is read-only, which gives the expected {false,
            // true}.
            line->actions().runAction(QStringLiteral("Action_AddGoods"));
            readOnly << line->codeEdit()->isReadOnly();
            line->chooseGoodsName(QStringLiteral("7"));
            line->actions().runAction(QStringLiteral("Action_SaveAndExit"));
            return d->result();
        });
        editor.actions().runAction(QStringLiteral("Action_AddGoods"));
        QCOMPARE(readOnly, (QList<bool>{false, true}));
        QCOMPARE(editor.grid()->model()->rowCountInSource(), 2);
        // The Goods_name column maps stored values to names. Row 0 shows 推拉窗 at once, so the grid
        // sees the name added while the line was edited.
        const ui::GridColumn &names = editor.grid()->model()->column(editor.grid()->model()->columnOf(QStringLiteral("Goods_name")));
        QCOMPARE(names.displayText(editor.grid()->model()->value(0, QStringLiteral("Goods_name"))), QStringLiteral("推拉窗"));
        QCOMPARE(names.displayText(editor.grid()->model()->value(1, QStringLiteral("Goods_name"))), QStringLiteral("平开窗"));
    }

    // 订货日期 is a plain field: while a date is typed the form keeps the
    // last valid one; a text that is no date is refused at save, by name.
    void orderDateKeepsTheLastValidDate_data() { test::addEngineRows(); }
    void orderDateKeepsTheLastValidDate()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        addParameters(c);
        addForm(c, QStringLiteral("SK01"), 1);
        test::ScriptedDialogsScope dialogs;
        Tfrm_GainBill editor(Tfrm_GainBill::Existing, QStringLiteral("SK01"));
        editor.show();
        QLineEdit *date = editor.keyinDateEdit();
        // setText plus textEdited imitates typing the whole text into the 订货日期 field.
        const auto typeDate = [date](const QString &text) {
            date->setText(text);
            emit date->textEdited(text);
        };
        // Reads the date held in the head buffer, not the field's text.
        const auto held = [&editor] {
            return RowSet::toDateTime(editor.document().head().field(QStringLiteral("Keyin_Date"))).date();
        };
        // "2024-0" is not a date, so the buffer keeps 2024-05-01 written by addForm.
        typeDate(QStringLiteral("2024-0"));
        QCOMPARE(held(), QDate(2024, 5, 1));
        typeDate(QStringLiteral("2024-06-02"));
        QCOMPARE(held(), QDate(2024, 6, 2));
        // "2024-06-3x" is not a date either. The buffer keeps 06-02, but the save below is refused
        // because the field's text is invalid.
        typeDate(QStringLiteral("2024-06-3x"));
        QCOMPARE(held(), QDate(2024, 6, 2));
        editor.actions().runAction(QStringLiteral("Action_Save"));
        QVERIFY(!editor.saveSucceeded());
        // The two kinds are joined, so the refusal may come as an error or as information. Either
        // way, exactly one message must appear in total.
        QCOMPARE(dialogs->texts(QStringLiteral("error")) + dialogs->texts(QStringLiteral("information")),
                 QStringList{QStringLiteral("[订货日期]不是有效的日期，请按 YYYY-MM-DD 填写")});
        // The refused save leaves the stored date at 2024-05-01.
        QCOMPARE(RowSet::toDateTime(Query(c, QStringLiteral("SELECT Keyin_Date FROM Orvane_Order_Form_head")).open().value(0, 0)).date(),
                 QDate(2024, 5, 1));
        typeDate(QStringLiteral("2024-06-03"));
        editor.actions().runAction(QStringLiteral("Action_Save"));
        QVERIFY(editor.saveSucceeded());
        QCOMPARE(RowSet::toDateTime(Query(c, QStringLiteral("SELECT Keyin_Date FROM Orvane_Order_Form_head")).open().value(0, 0)).date(),
                 QDate(2024, 6, 3));
    }

    // Money of order forms is shown as "0.00": the editor's grid, the list
    // and the printed receipt.
    void moneyShownWithTwoPlaces_data() { test::addEngineRows(); }
    void moneyShownWithTwoPlaces()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        addParameters(c);
        addForm(c, QStringLiteral("SK01"), 1);
        // These figures expose the formatting: 1.5 must show as 1.50 and 1500 as 1500.00, with no
        // group separator.
        exec(c, QStringLiteral("UPDATE Orvane_Order_Form_Detail SET QTY = 1000, Price = 1.5, Total_Price = 1500"));
        exec(c, QStringLiteral("UPDATE Orvane_Order_Form_head SET earnest = 20, preferential = 2.5"));
        // Returns row 0's display text for a field, formatted by that field's grid column.
        const auto shown = [](ui::DataGrid *grid, const QString &field) {
            ui::GridModel *m = grid->model();
            return m->column(m->columnOf(field)).displayText(m->value(0, field));
        };
        Tfrm_GainBill editor(Tfrm_GainBill::Existing, QStringLiteral("SK01"));
        editor.show();
        QCOMPARE(shown(editor.grid(), QStringLiteral("Price")), QStringLiteral("1.50"));
        QCOMPARE(shown(editor.grid(), QStringLiteral("Total_Price")), QStringLiteral("1500.00"));
        Tfrm_GainBill_list list;
        list.show();
        QCOMPARE(shown(list.grid(), QStringLiteral("earnest")), QStringLiteral("20.00"));
        QCOMPARE(shown(list.grid(), QStringLiteral("preferential")), QStringLiteral("2.50"));
        // The printed receipt.
        QVariantMap values;
        // statementFor returns the receipt's SQL and fills `values` with its named parameters.
        // Each one is bound by name before opening.
        const QString sql = TReport_Orvane_Shipment_Form_Frm::statementFor(QStringLiteral("SK01"), &values);
        Query query(c, sql);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            query.bind(it.key(), it.value());
        // The template is read from the source tree, located through QM_SOURCE_DIR.
        const reports::ReportTemplate report = reports::TemplateFile::load(
            QDir(qEnvironmentVariable("QM_SOURCE_DIR")).filePath(QStringLiteral("resources/Report/Orvane_ShipmentForm.rmf")));
        const reports::PreparedReport prepared = reports::ReportEngine::prepare(report, query.open());
        QStringList texts;
        // Only the first page's text primitives are collected. QVERIFY2 prints all of them when a
        // figure is missing.
        for (const reports::Primitive &p : prepared.page(0).items) {
            if (p.kind == reports::Primitive::Kind::Text)
                texts << p.text();
        }
        QVERIFY2(texts.contains(QStringLiteral("1.50")), qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY2(texts.contains(QStringLiteral("1500.00")), qPrintable(texts.join(QLatin1Char('|'))));
    }

    // Enter and F2 open the current form as a double-click does; a band
    // button holds the derived-form commands and runs them.
    void listKeysAndBandMenus_data() { test::addEngineRows(); }
    void listKeysAndBandMenus()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        addParameters(c);
        addForm(c, QStringLiteral("SK01"), 2);
        addForm(c, QStringLiteral("SK02"), 1);

        test::ScriptedDialogsScope dialogs;
        Tfrm_GainBill_list list;
        list.show();
        // The list must be the active window so the key clicks reach the focused grid view.
        QApplication::setActiveWindow(&list);
        QVERIFY(QTest::qWaitForWindowActive(&list));
        list.selectCodes({QStringLiteral("SK01")});
        list.grid()->view()->setFocus();
        // Both keys must open SK01, the selected form. The handler shows the form so it reads its
        // data, then hides it and rejects.
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_F2}) {
            QString opened;
            dialogs->onModal([&](QDialog *d) {
                auto *form = qobject_cast<Tfrm_GainBill *>(d);
                if (form)
                    form->show(); // the form is read when first shown
                // A dialog other than the editor is recorded by its object name, so the comparison
                // fails visibly.
                opened = form ? form->document().code() : d->objectName();
                d->hide();
                return int(QDialog::Rejected);
            });
            QTest::keyClick(list.grid()->view(), key);
            QCOMPARE(opened, QStringLiteral("SK01"));
        }
        QToolButton *forms = list.formsButton();
        QVERIFY(forms->isVisibleTo(&list));
        QStringList entries;
        // Separators are skipped, so only the six command texts are compared, in menu order.
        for (QAction *a : forms->menu()->actions()) {
            if (!a->isSeparator())
                entries << a->text();
        }
        QCOMPARE(entries.join(QLatin1Char('|')), QStringLiteral("生成工作单|生成出仓单|生成出货单|打印工作单|打印出仓单|打印出货单"));
        // The first entry generates work forms for the selected SK01. Its two lines are of series
        // 0 and 1, giving "2 份，共 2 行货品", and at least one work-form head is written.
        forms->menu()->actions().constFirst()->trigger();
        QCOMPARE(dialogs->texts(QStringLiteral("information")).value(0), QStringLiteral("处理完毕,已成功生成工作单：2 份，共 2 行货品"));
        QVERIFY(count(c, QStringLiteral("Orvane_Work_Form_Head")) > 0);
        list.hide();
    }

    void newFormClosedWithNoWritesNothing_data() { test::addEngineRows(); }
    void newFormClosedWithNoWritesNothing()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        test::ScriptedDialogsScope dialogs;
        Tfrm_GainBill editor(Tfrm_GainBill::New);
        editor.show();
        editor.hotelEdit()->setText(QStringLiteral("海景酒店"));
        emit editor.hotelEdit()->textEdited(QStringLiteral("海景酒店"));
        // The unsaved-changes question is answered No, so the editor closes without writing
        // anything.
        dialogs->answerQuestion(false);
        editor.closeEditor();
        QCOMPARE(dialogs->texts(QStringLiteral("question")), QStringList{QStringLiteral("该收据已修改但还未保存，是否要保存？")});
        QVERIFY(!editor.isVisible());
        QCOMPARE(count(c, QStringLiteral("Orvane_Order_Form_head")), 0);
    }

    void duplicateLineCodeAndUnchangedClose_data() { test::addEngineRows(); }
    void duplicateLineCodeAndUnchangedClose()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        addParameters(c);
        addForm(c, QStringLiteral("SK01"), 1);

        test::ScriptedDialogsScope dialogs;
        Tfrm_GainBill editor(Tfrm_GainBill::Existing, QStringLiteral("SK01"));
        editor.show();
        QCOMPARE(editor.grid()->model()->rowCountInSource(), 1);
        QCOMPARE(editor.hotelEdit()->text(), QStringLiteral("海景酒店"));

        dialogs->answerQuestion(false);
        dialogs->onModal([](QDialog *d) {
            auto *line = qobject_cast<TOrvane_Order_Form_GoodsEdit_Frm *>(d);
            // SK01-0 is the code addForm gave to SK01's existing line. The save is refused and the
            // dialog stays open, so closeEditor then asks the change question.
            line->codeEdit()->setText(QStringLiteral("SK01-0"));
            emit line->codeEdit()->textEdited(QStringLiteral("SK01-0"));
            line->actions().runAction(QStringLiteral("Action_SaveAndExit")); // refused: stays open
            line->closeEditor(); // No: the new line goes
            return d->result();
        });
        editor.actions().runAction(QStringLiteral("Action_AddGoods"));
        // Compared verbatim: exactly one information text, including the statement and both values
        // as shown.
        QCOMPARE(dialogs->texts(QStringLiteral("information")),
                 QStringList{QStringLiteral("该货品编码已经存在，请用其他编码 select * from Orvane_Order_Form_Detail where "
                                            "Goods_Code=:Goods_Code and Head_Code=:Head_Code**SK01-0**SK01")});
        // The rejected new line is dropped, so only the original line remains.
        QCOMPARE(editor.grid()->model()->rowCountInSource(), 1);

        QCOMPARE(dialogs->texts(QStringLiteral("question")), QStringList{QStringLiteral("该货品内容已更改，是否要保存？")});

        // An existing form closed without changes asks nothing.
        dialogs->clear();
        // The same form reopened and closed untouched raises no dialog of any kind, since texts()
        // with no kind covers all of them.
        Tfrm_GainBill untouched(Tfrm_GainBill::Existing, QStringLiteral("SK01"));
        untouched.show();
        untouched.closeEditor();
        QVERIFY(dialogs->texts().isEmpty());
        QVERIFY(!untouched.isVisible());
    }

    void listDeletesAndGenerates_data() { test::addEngineRows(); }
    void listDeletesAndGenerates()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        addParameters(c);
        addForm(c, QStringLiteral("SK01"), 3);
        // SK02 has no lines, which is used below for the generation refusal.
        addForm(c, QStringLiteral("SK02"), 0);
        addForm(c, QStringLiteral("SK03"), 1);
        addForm(c, QStringLiteral("SK04"), 1);

        test::ScriptedDialogsScope dialogs;
        Tfrm_GainBill_list list;
        list.show();
        QCOMPARE(list.grid()->model()->rowCountInSource(), 4);
        // Row 0 holds SK04. All four heads share their dates, and the footer counts all four
        // forms.
        QCOMPARE(list.rows().value(0, QStringLiteral("Order_Form_Code")).toString(), QStringLiteral("SK04"));
        QCOMPARE(list.grid()->footerTexts().join(QLatin1Char('|')), QStringLiteral("共 4 份收据"));

        // The menu's entries, and generating from a form without lines.
        list.selectCodes({QStringLiteral("SK02")});
        // The menu's answer is set before the menu opens. Emitting customContextMenuRequested
        // opens it as a right-click would, and shown() records the entries joined by |.
        dialogs->answerMenu(QStringLiteral("生成工作单"));
        emit list.grid()->view()->customContextMenuRequested(QPoint(5, 5));
        QCOMPARE(dialogs->shown().constFirst().text,
                 QStringLiteral("生成工作单|生成出仓单|生成出货单|打印工作单|打印出仓单|打印出货单"));
        // SK02 has no lines, so generation is refused and no work-form head is written.
        QCOMPARE(dialogs->texts(QStringLiteral("information")), QStringList{QStringLiteral("该订货单没有录入货品，不能生成工作单")});
        QCOMPARE(count(c, QStringLiteral("Orvane_Work_Form_Head")), 0);

        // Two selected forms are refused; one is generated; again with No keeps it.
        dialogs->clear();
        list.selectCodes({QStringLiteral("SK01"), QStringLiteral("SK03")});
        list.generateWorkForm();
        list.selectCodes({QStringLiteral("SK01")});
        // SK01 has three lines of series 0, 1 and 0. They give two work forms, one per series,
        // holding three lines in all.
        list.generateWorkForm();
        QCOMPARE(dialogs->texts(QStringLiteral("information")),
                 (QStringList{QStringLiteral("生成工作单时，只能选择一份订货单"), QStringLiteral("处理完毕,已成功生成工作单：2 份，共 3 行货品")}));
        const RowSet first = Query(c, QStringLiteral("SELECT Work_Form_Code FROM Orvane_Work_Form_Head ORDER BY Work_Form_Code")).open();
        QCOMPARE(first.recordCount(), 2); // two series
        dialogs->clear();
        // When a work form already exists, generating again asks to overwrite. No leaves the codes
        // unchanged and shows no information message.
        dialogs->answerQuestion(false);
        list.generateWorkForm();
        QCOMPARE(dialogs->texts(QStringLiteral("question")),
                 QStringList{QStringLiteral("该订货单曾经生成过工作单，是否要覆盖已有的工作单？")});
        QVERIFY(dialogs->texts(QStringLiteral("information")).isEmpty());
        const RowSet same = Query(c, QStringLiteral("SELECT Work_Form_Code FROM Orvane_Work_Form_Head ORDER BY Work_Form_Code")).open();
        QCOMPARE(same.value(0, 0), first.value(0, 0));
        QCOMPARE(same.value(1, 0), first.value(1, 0));

        // Printing a derived form that was not generated says so.
        dialogs->clear();
        // Only work forms exist for SK01, so printing its shipment form is refused.
        list.printShipmentForm();
        QCOMPARE(dialogs->texts(QStringLiteral("information")), QStringList{QStringLiteral("该订货单还没有生成出货单，请先生成出货单")});

        // Deleting two forms: both heads go, their lines stay.
        dialogs->clear();
        // Yes confirms the delete. Heads drop from 4 to 2, while the details stay at 3 + 0 + 1 + 1
        // = 5 and SK01's two work forms stay too.
        dialogs->answerQuestion(true);
        list.selectCodes({QStringLiteral("SK01"), QStringLiteral("SK03")});
        list.actions().runAction(QStringLiteral("Action1_delete"));
        QCOMPARE(count(c, QStringLiteral("Orvane_Order_Form_head")), 2);
        QCOMPARE(count(c, QStringLiteral("Orvane_Order_Form_Detail")), 5);
        QCOMPARE(count(c, QStringLiteral("Orvane_Work_Form_Head")), 2);
        QCOMPARE(list.grid()->model()->rowCountInSource(), 2);

        // The extra column.
        QVERIFY(!list.grid()->isColumnVisible(QStringLiteral("preferential")));
        list.extraButton()->click();
        QVERIFY(list.grid()->isColumnVisible(QStringLiteral("preferential")));
        QCOMPARE(list.extraButton()->text(), QStringLiteral("隐藏附加信息"));
    }

    void queryPanelKinds_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("hotel");
        QTest::addColumn<QStringList>("listed");
        // Kinds by row name: 1 lists all forms (optionally filtered by hotel), 2 those with work
        // forms, 3 those with ware-out forms, 4 those with shipment forms. Lists run from the
        // highest code down.
        for (int e : {int(Engine::SQLite), int(Engine::PostgreSQL)}) {
            const char *name = e == int(Engine::SQLite) ? "sqlite" : "postgresql";
            QTest::addRow("%s all", name) << e << 1 << QString() << QStringList{QStringLiteral("SK03"), QStringLiteral("SK02"), QStringLiteral("SK01")};
            QTest::addRow("%s hotel", name) << e << 1 << QStringLiteral("花园") << QStringList{QStringLiteral("SK02")};
            QTest::addRow("%s work forms", name) << e << 2 << QString() << QStringList{QStringLiteral("SK02"), QStringLiteral("SK01")};
            QTest::addRow("%s ware-out forms", name) << e << 3 << QString() << QStringList{QStringLiteral("SK01")};
            QTest::addRow("%s shipment forms", name) << e << 4 << QString() << QStringList{};
        }
    }
    void queryPanelKinds()
    {
        QFETCH(int, engine);
        QFETCH(int, kind);
        QFETCH(QString, hotel);
        QFETCH(QStringList, listed);
        test::TempProgramFolder folder;
        TDataModule1 module;
        // When the engine's book cannot be opened, the row returns without any checks.
        if (!test::openInstalledBook(module.ADOConnection_Main, Engine(engine), mDir.path()))
            return;
        Connection &c = module.ADOConnection_Main;
        addParameters(c);
        for (const char *code : {"SK01", "SK02", "SK03"})
            addForm(c, QLatin1String(code), 1);
        // Only SK02 is 花园酒店, so the hotel text 花园 must match part of the name to list SK02 alone.
        exec(c, QStringLiteral("UPDATE Orvane_Order_Form_head SET Gain_Customer_Name = '花园酒店' WHERE Order_Form_Code = 'SK02'"));
        // Work forms exist for SK01 and SK02 and a ware-out form only for SK01. No shipment form
        // is generated, so kind 4 lists nothing.
        OrderFormGenerator g(c, QStringLiteral("张三"));
        g.generate(OrderFormGenerator::Kind::WorkForm, QStringLiteral("SK01"));
        g.generate(OrderFormGenerator::Kind::WorkForm, QStringLiteral("SK02"));
        g.generate(OrderFormGenerator::Kind::WareOutForm, QStringLiteral("SK01"));

        test::ScriptedDialogsScope dialogs;
        TQuery_Panel_Frm panel;
        // Kind must be set before prepare(), and prepare() must succeed before searching.
        panel.Kind = kind;
        QVERIFY(panel.prepare());
        panel.hotelEdit()->setText(hotel);
        QStringList shown;
        // search() opens the list modally. The handler shows it so it loads, reads column 0 of
        // every row, and answers any other dialog with -1.
        dialogs->onModal([&shown](QDialog *d) {
            auto *list = qobject_cast<Tfrm_GainBill_list *>(d);
            if (!list)
                return -1;
            list->show();
            ui::GridModel *m = list->grid()->model();
            for (int r = 0; r < m->rowCount(); ++r)
                shown << m->data(m->index(r, 0)).toString();
            return 0;
        });
        panel.search();
        QCOMPARE(shown, listed);
    }
};

// QTEST_MAIN builds the application object and runs every private slot, each _data slot first with
// its rows.
QTEST_MAIN(TestGainBill)
#include "tst_gainbill.moc"
