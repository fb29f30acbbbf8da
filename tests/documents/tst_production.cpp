// Production details of order-form lines: the line editor's second group,
// the derived forms made from them, the guarded generators. Both engines.

#include "app/error.h"
#include "app/loginstate.h"
#include "db/datamodule.h"
#include "db/operationrights.h"
#include "db/query.h"
#include "documents/orderformgenerators.h"
#include "documents/orvane_order_form_goodsedit_frm.h"
#include "documents/productiondetails.h"
#include "documents/tfrm_gainbill.h"
#include "documents/tfrm_gainbill_list.h"
#include "documents/tfrm_productiontracking.h"
#include "ui/dateedit.h"
#include "support/installedbook.h"
#include "support/outsidetools.h"
#include "support/scripteddialogs.h"
#include "support/testenv.h"
#include "ui/datagrid.h"
#include "ui/gridcolumn.h"
#include "ui/gridmodel.h"

#include <QComboBox>
#include <QProcess>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

using namespace qm;

namespace {

void exec(Connection &c, const QString &sql) { Query(c, sql).execute(); }

int count(Connection &c, const QString &sql, const QString &code)
{
    return Query(c, sql).bind(QStringLiteral("c"), code).open().value(0, 0).toInt();
}

// Goods name 7 平开门 (unit 2 樘), three series, two lock models, a colour.
void addParameters(Connection &c)
{
    // Value 7 of this goods-name row is the Goods_name that addForm writes into every detail line.
    exec(c, QStringLiteral("INSERT INTO Sys_Status_Describe (ParamentName, StatusValue, StatusName, blank1_Str, blank2_Str,"
                           " blank3_Int, blank5_Int, blank6_Int) VALUES ('货品名称', '7', '平开门', '900*2100', '2', 800, 1, 800)"));
    // The StatusValue codes here are what saved lines hold. For example, 香槟金 is colour 4 and 固力B锁
    // is lock model 2. No 货品系列 row has value 9, so a line with series 9 counts as having no
    // series.
    exec(c, QStringLiteral("INSERT INTO Sys_Status_Describe (ParamentName, StatusValue, StatusName) VALUES"
                           " ('计量单位', '2', '樘'), ('货品系列', '1', '金刚系列'), ('货品系列', '2', '铝合金系列'),"
                           " ('货品系列', '3', '实木系列'), ('锁具-型号', '1', '王力A锁'), ('锁具-型号', '2', '固力B锁'),"
                           " ('型材颜色', '4', '香槟金'), ('货品规格-锁位', '1', '左开'), ('玻璃-品种1', '1', '钢化'),"
                           " ('玻璃-品种2', '1', '磨砂'), ('锁具-安装情况', '1', '厂装')"));
}

// One detail row for addForm. Series and lock are QVariant so that a null QVariant can leave the
// field empty, as line A5 does.
struct Line
{
    const char *code;
    QVariant series;
    QVariant lock;
    double qty;
    // Written as UTF-8 text. An empty string contributes nothing to the ware-out fittings summary,
    // as A2 shows.
    const char *fittings;
};

// Writes a head that is neither deleted, archived nor paid, with fixed send and key-in dates. Its
// corp_code is empty, so no client is linked until a test sets one. An empty phone is still bound,
// so the telephon column gets an empty value.
void addForm(Connection &c, const QString &code, const QString &phone, const QVector<Line> &lines)
{
    Query(c, QStringLiteral("INSERT INTO Orvane_Order_Form_head (Order_Form_Code, corp_code, Send_Date, Keyin_Date, IsDelete,"
                            " isPigeonhole, isPay, Gain_Customer_Name, telephon) VALUES (:c, '', '2024-05-08 00:00:00',"
                            " '2024-05-01 00:00:00', 0, 0, 0, '海景酒店', :t)"))
        .bind(QStringLiteral("c"), code).bind(QStringLiteral("t"), phone).execute();
    // One prepared insert is rebound for each line. Every line gets goods name 7, unit 2, price
    // 100, total 100 whatever its quantity, and Goods_Status 0 (待生产).
    Query insert(c, QStringLiteral("INSERT INTO Orvane_Order_Form_Detail (Head_Code, Goods_Code, Goods_Type, Goods_name, Goods_Unit,"
                                   " QTY, Price, Total_Price, Lock_Size, Lock_Fittings, Goods_Status)"
                                   " VALUES (:h, :g, :t, 7, 2, :q, 100, 100, :l, :f, 0)"));
    // Lines are inserted in vector order, so their IDs ascend in that order. The tracking test
    // relies on this when it takes B2's ID as B1's ID plus one.
    for (const Line &l : lines) {
        insert.bind(QStringLiteral("h"), code).bind(QStringLiteral("g"), QString::fromUtf8(l.code))
            .bind(QStringLiteral("t"), l.series).bind(QStringLiteral("q"), l.qty).bind(QStringLiteral("l"), l.lock)
            .bind(QStringLiteral("f"), QString::fromUtf8(l.fittings)).execute();
    }
}

// Three series, two lock models; A4 shares the first series, A2 has no fittings.
const QVector<Line> kThreeSeries{
    {"A1", 1, 1, 2, "拉手"},
    {"A2", 2, 1, 1, ""},
    {"A3", 3, 2, 3, "合页 门吸"},
    {"A4", 1, 2, 1, "门吸"},
};

// Picks an item by its visible text and then emits activated, as a user's pick would.
// setCurrentIndex alone does not emit activated. If the name is absent, findText gives -1 and the
// box ends up with no selection.
void choose(TOrvane_Order_Form_GoodsEdit_Frm *line, const QString &field, const QString &name)
{
    QComboBox *box = line->parameterBox(field);
    const int index = box->findText(name);
    box->setCurrentIndex(index);
    emit box->activated(index);
}

void type(QLineEdit *edit, const QString &text)
{
    edit->setText(text);
    // setText does not emit textEdited, so it is emitted by hand for the editor's handlers to see
    // the typing.
    emit edit->textEdited(text);
}

} // namespace

// mDir is the directory each test hands to QM_OPEN_INSTALLED. Each test with a _data function runs
// once for every row that addEngineRows adds.
class TestProduction : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

private slots:
    void detailsSavedAndCarriedToTheNextLine_data() { test::addEngineRows(); }
    // Fills the line editor's production group through its widgets, adds a second line that
    // inherits the details, saves, and then checks the database rows and how a reopened document
    // displays them.
    void detailsSavedAndCarriedToTheNextLine()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        addParameters(c);

        // Modal dialogs opened inside this scope are handed to the callbacks registered on it
        // instead of waiting for a user.
        test::ScriptedDialogsScope dialogs;
        Tfrm_GainBill editor(Tfrm_GainBill::New);
        editor.show();
        // Starts true and is only ever ANDed, so one failed check inside the callback leaves it
        // false for the QVERIFY after the dialog returns.
        bool seen = true;
        // Runs when Action_AddGoods opens the line editor modally. The cast assumes the dialog is
        // that editor.
        dialogs->onModal([&seen](QDialog *d) {
            auto *line = qobject_cast<TOrvane_Order_Form_GoodsEdit_Frm *>(d);
            // Every production column is there, parameters with their button.
            for (const ProductionField &f : ProductionDetails::fields()) {
                // A parameter field must have both a combo box and its button. A free-text field
                // must have an edit whose maxLength equals the field's size.
                if (f.parameter)
                    seen = seen && line->parameterBox(f.field) && line->parameterButton(f.field);
                else
                    seen = seen && line->productionEdit(f.field) && line->productionEdit(f.field)->maxLength() == f.size;
            }
            // A new line starts as 待生产.
            seen = seen && line->parameterBox(QStringLiteral("Goods_Status"))->currentText() == QStringLiteral("待生产");
            choose(line, QStringLiteral("Goods_name"), QStringLiteral("平开门"));
            choose(line, QStringLiteral("Goods_Type"), QStringLiteral("金刚系列"));
            choose(line, QStringLiteral("Colour"), QStringLiteral("香槟金"));
            choose(line, QStringLiteral("Model_Lock_Position"), QStringLiteral("左开"));
            choose(line, QStringLiteral("Glass_Type"), QStringLiteral("钢化"));
            choose(line, QStringLiteral("Glass_Type2"), QStringLiteral("磨砂"));
            choose(line, QStringLiteral("Lock_Size"), QStringLiteral("王力A锁"));
            choose(line, QStringLiteral("Lock_Install_Condition"), QStringLiteral("厂装"));
            choose(line, QStringLiteral("Goods_Status"), QStringLiteral("生产中"));
            type(line->productionEdit(QStringLiteral("Model_DiJiao")), QStringLiteral("地脚30"));
            type(line->productionEdit(QStringLiteral("Glass_Technics")), QStringLiteral("双层中空"));
            type(line->productionEdit(QStringLiteral("Lock_Fittings")), QStringLiteral("拉手 合页"));
            type(line->productionEdit(QStringLiteral("Remark_WorkForm")), QStringLiteral("门扇加厚"));
            // The next door of the series starts with the same details, as 待生产.
            line->actions().runAction(QStringLiteral("Action_AddGoods"));
            seen = seen && line->parameterBox(QStringLiteral("Goods_Type"))->currentText() == QStringLiteral("金刚系列")
                   && line->productionEdit(QStringLiteral("Lock_Fittings"))->text() == QStringLiteral("拉手 合页")
                   && line->parameterBox(QStringLiteral("Goods_Status"))->currentText() == QStringLiteral("待生产");
            // The second line differs from the first only in lock model 固力B锁 and in the status it
            // kept. The expected rows below show exactly that difference.
            choose(line, QStringLiteral("Goods_name"), QStringLiteral("平开门"));
            choose(line, QStringLiteral("Lock_Size"), QStringLiteral("固力B锁"));
            line->actions().runAction(QStringLiteral("Action_SaveAndExit"));
            // The callback's return value becomes the modal dialog's result, here whatever
            // Action_SaveAndExit left on it.
            return d->result();
        });
        editor.actions().runAction(QStringLiteral("Action_AddGoods"));
        QVERIFY(seen);
        // An information dialog would signal a problem while adding lines. On failure every
        // captured dialog text is printed, joined by |.
        QVERIFY2(dialogs->texts(QStringLiteral("information")).isEmpty(), qPrintable(dialogs->texts().join(QLatin1Char('|'))));
        editor.actions().runAction(QStringLiteral("Action_Save"));
        QVERIFY(editor.saveSucceeded());

        // The twelve columns are selected in the same order as the expected lists below.
        const RowSet rows = Query(c, QStringLiteral(
            "SELECT Goods_Type, Colour, Model_DiJiao, Model_Lock_Position, Glass_Technics, Glass_Type, Glass_Type2, Lock_Size,"
            " Lock_Install_Condition, Lock_Fittings, Remark_WorkForm, Goods_Status FROM Orvane_Order_Form_Detail"
            " WHERE Head_Code = :c ORDER BY ID")).bind(QStringLiteral("c"), editor.document().code()).open();
        QCOMPARE(rows.recordCount(), 2);
        // Parameters are stored as codes: 金刚系列 1, 香槟金 4, 左开 1, 王力A锁 1 against 固力B锁 2. Status 生产中
        // is stored as 1 and 待生产 as 0.
        const QStringList expected[2] = {
            {"1", "4", "地脚30", "1", "双层中空", "1", "1", "1", "1", "拉手 合页", "门扇加厚", "1"},
            {"1", "4", "地脚30", "1", "双层中空", "1", "1", "2", "1", "拉手 合页", "门扇加厚", "0"},
        };
        for (int r = 0; r < 2; ++r) {
            QStringList got;
            for (int col = 0; col < 12; ++col)
                got << rows.value(r, col).toString();
            QCOMPARE(got, expected[r]);
        }

        // Read back into a new editor: the grid shows series and state when asked.
        Tfrm_GainBill again(Tfrm_GainBill::Existing, editor.document().code());
        again.show();
        // The series column is hidden until the production button is clicked. After the click the
        // status column is visible.
        QVERIFY(!again.grid()->isColumnVisible(QStringLiteral("Goods_Type")));
        again.productionButton()->click();
        QVERIFY(again.grid()->isColumnVisible(QStringLiteral("Goods_Status")));
        ui::GridModel *model = again.grid()->model();
        const ui::GridColumn &state = model->column(model->columnOf(QStringLiteral("Goods_Status")));
        // displayText turns the stored code back into the parameter's name: 1 becomes 生产中 in row
        // 0, and series 1 becomes 金刚系列 in row 1.
        QCOMPARE(state.displayText(model->value(0, QStringLiteral("Goods_Status"))), QStringLiteral("生产中"));
        const ui::GridColumn &series = model->column(model->columnOf(QStringLiteral("Goods_Type")));
        QCOMPARE(series.displayText(model->value(1, QStringLiteral("Goods_Type"))), QStringLiteral("金刚系列"));
        // Opened on the reloaded document, the line editor shows the first line, so the lock is
        // 王力A锁 and not the second line's 固力B锁.
        TOrvane_Order_Form_GoodsEdit_Frm lineEditor(again.document(), TOrvane_Order_Form_GoodsEdit_Frm::Existing);
        QCOMPARE(lineEditor.parameterBox(QStringLiteral("Lock_Size"))->currentText(), QStringLiteral("王力A锁"));
        QCOMPARE(lineEditor.productionEdit(QStringLiteral("Remark_WorkForm"))->text(), QStringLiteral("门扇加厚"));
    }

    void derivedFormsCarryTheLines_data() { test::addEngineRows(); }
    // Generates work, ware-out and shipment forms from one order form and checks how they group
    // and sum its lines.
    void derivedFormsCarryTheLines()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        addParameters(c);
        addForm(c, QStringLiteral("SK10"), QStringLiteral("13800001111"), kThreeSeries);
        OrderFormGenerator generator(c, QStringLiteral("张三"));
        using Kind = OrderFormGenerator::Kind;
        // lacking returns nothing here because every kThreeSeries line has a known series and lock
        // model.
        QVERIFY(generator.lacking(Kind::WorkForm, QStringLiteral("SK10")).isEmpty());
        QVERIFY(generator.lacking(Kind::WareOutForm, QStringLiteral("SK10")).isEmpty());

        // One work form per series, each with the lines of its series.
        const OrderFormGenerator::Result work = generator.generate(Kind::WorkForm, QStringLiteral("SK10"));
        QCOMPARE(work.forms, 3);
        QCOMPARE(work.lines, 4);
        QCOMPARE(OrderFormGenerator::doneMessage(Kind::WorkForm, work), QStringLiteral("处理完毕,已成功生成工作单：3 份，共 4 行货品"));
        const RowSet listed = Query(c, QStringLiteral(
            "SELECT w.Work_Form_Code, x.goods_code FROM Orvane_Work_Form_Head w JOIN Orvane_Work_Form_Detail x"
            " ON x.head_Code = w.Work_Form_Code WHERE w.Order_Form_Code = 'SK10' ORDER BY w.Work_Form_Code, x.id")).open();
        QStringList perForm;
        // Starts a new string whenever the work-form code changes between consecutive rows, then
        // appends each goods code in ID order, so each entry lists one form's lines.
        for (int r = 0; r < listed.recordCount(); ++r) {
            if (r == 0 || listed.value(r, 0) != listed.value(r - 1, 0))
                perForm << QString();
            perForm.last() += listed.value(r, 1).toString();
        }
        QCOMPARE(perForm, (QStringList{QStringLiteral("A1A4"), QStringLiteral("A2"), QStringLiteral("A3")}));

        // The ware-out form sums series and lock models.
        const OrderFormGenerator::Result wareOut = generator.generate(Kind::WareOutForm, QStringLiteral("SK10"));
        QCOMPARE(wareOut.forms, 1);
        QCOMPARE(wareOut.lines, 4);
        const RowSet texts = Query(c, QStringLiteral("SELECT DetailNames, Fittings FROM Orvane_Ware_Out_Form_Detail WHERE head_code = 'SK10'")).open();
        QCOMPARE(texts.recordCount(), 1);
        QCOMPARE(texts.value(0, 0).toString(), QStringLiteral("金刚系列 3樘 (A1)(A4);铝合金系列 1樘 (A2);实木系列 3樘 (A3)"));
        QCOMPARE(texts.value(0, 1).toString(), QStringLiteral("王力A锁 3 拉手 ;固力B锁 4 合页 门吸 门吸 "));

        // The shipment form: the form's own telephone without a linked
        // client, the client's mobile once one is linked.
        generator.generate(Kind::ShipmentForm, QStringLiteral("SK10"));
        const QString phoneSql = QStringLiteral("SELECT RecivePerson_Telephone FROM Orvane_Shipment_Form_Head WHERE Shipment_Form_Code = :c");
        QCOMPARE(Query(c, phoneSql).bind(QStringLiteral("c"), QStringLiteral("SK10")).open().value(0, 0).toString(), QStringLiteral("13800001111"));
        // After a client is linked, its LinkMan_mobile is used instead. The form is then generated
        // again.
        exec(c, QStringLiteral("INSERT INTO Client (Corp_code, Corp_name, LinkMan_mobile) VALUES ('KH01', '海景酒店', '13900002222')"));
        exec(c, QStringLiteral("UPDATE Orvane_Order_Form_head SET corp_code = 'KH01' WHERE Order_Form_Code = 'SK10'"));
        generator.generate(Kind::ShipmentForm, QStringLiteral("SK10"));
        QCOMPARE(Query(c, phoneSql).bind(QStringLiteral("c"), QStringLiteral("SK10")).open().value(0, 0).toString(), QStringLiteral("13900002222"));
        // Four details after two runs show that the second run replaced the first one's lines
        // instead of adding to them.
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM Orvane_Shipment_Form_Detail WHERE head_code = :c"), QStringLiteral("SK10")), 4);
    }

    void linesWithoutSeriesAreNamedBeforeGenerating_data() { test::addEngineRows(); }
    // Lines lacking a series, or whose series the parameter list lacks, are named in a question
    // before generating. Answering no writes nothing.
    void linesWithoutSeriesAreNamedBeforeGenerating()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        addParameters(c);
        QVector<Line> lines = kThreeSeries;
        // A5 has neither series nor lock model. A6 has lock 1 but series 9, which has no parameter
        // row.
        lines.append({"A5", QVariant(), QVariant(), 2, ""});
        lines.append({"A6", 9, 1, 1, ""}); // a series the parameter does not hold
        addForm(c, QStringLiteral("SK11"), QString(), lines);

        test::ScriptedDialogsScope dialogs;
        Tfrm_GainBill_list list;
        list.show();
        list.selectCodes({QStringLiteral("SK11")});
        // Answers the next question with no, so no work form is generated for SK11.
        dialogs->answerQuestion(false);
        list.generateWorkForm();
        // The listed codes are joined by 、 and the question ends with 仍然生成吗？
        QCOMPARE(dialogs->texts(QStringLiteral("question")),
                 QStringList{QStringLiteral("以下货品行没有填写货品系列：A5、A6 仍然生成吗？")});
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM Orvane_Work_Form_Head WHERE Order_Form_Code = :c"), QStringLiteral("SK11")), 0);

        // The ware-out form names the lines without series and without lock model.
        dialogs->clear();
        dialogs->answerQuestion(true);
        // The ware-out question has a second line for lock models. Only A5 appears there because
        // A6 has lock 1. After a yes, the form reports 4 lines although SK11 holds 6.
        list.generateWareOutForm();
        QCOMPARE(dialogs->texts(QStringLiteral("question")),
                 QStringList{QStringLiteral("以下货品行没有填写货品系列：A5、A6\n以下货品行没有填写锁具-型号：A5 仍然生成吗？")});
        QCOMPARE(dialogs->texts(QStringLiteral("information")),
                 QStringList{QStringLiteral("处理完毕,已成功生成出仓单：1 份，共 4 行货品")});

        dialogs->clear();
        dialogs->answerQuestion(true);
        // With a yes, the work forms are series 1, 2 and 3, plus one for A5 without a series and
        // one for A6 with series 9. That makes 5 forms with 6 lines.
        list.generateWorkForm();
        QCOMPARE(dialogs->texts(QStringLiteral("information")),
                 QStringList{QStringLiteral("处理完毕,已成功生成工作单：5 份，共 6 行货品")});
    }

    void deniedGeneratorWritesNothing_data() { test::addEngineRows(); }
    // With the rights check on, the generator is refused until the user's group is granted that
    // one operation, and printing remains refused.
    void deniedGeneratorWritesNothing()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        addParameters(c);
        addForm(c, QStringLiteral("SK12"), QString(), kThreeSeries);
        // Routes every action through CheckOperationRight. The scope guard removes the hook and
        // clears the current user when the test leaves, even after a failed check.
        ui::ActionManager::setRightsCheck([](const QString &a, const QString &f) { CheckOperationRight(a, f); });
        const auto restore = qScopeGuard([] {
            ui::ActionManager::setRightsCheck(nullptr);
            CurrentUser().set(QString(), QString(), QString());
        });
        // The group exists but has no Sys_user_Operation rows yet, so its guarded actions are
        // refused.
        exec(c, QStringLiteral("INSERT INTO Sys_user (User_name, password, User_Group, type) VALUES ('车间组', '', '0', 0)"));
        CurrentUser().set(QStringLiteral("李四"), QString(), QStringLiteral("车间组"));

        test::ScriptedDialogsScope dialogs;
        Tfrm_GainBill_list list;
        list.show();
        list.selectCodes({QStringLiteral("SK12")});
        list.generateWorkForm();
        // The only dialog shown is the refusal message, and no work-form head is written.
        QCOMPARE(dialogs->texts().join(QLatin1Char('|')), RightsRefused::refusalMessage());
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM Orvane_Work_Form_Head WHERE Order_Form_Code = :c"), QStringLiteral("SK12")), 0);

        // Granted the generator (a row of the guarded operations), the group generates.
        exec(c, QStringLiteral("INSERT INTO Sys_user_Operation (User_name, Action_id) SELECT '车间组', id FROM Sys_Operation_Table"
                               " WHERE Form_Name = 'frm_gainbill_list' AND Action_Name = 'action_generateworkform'"));
        dialogs->clear();
        list.generateWorkForm();
        QCOMPARE(dialogs->texts(QStringLiteral("information")), QStringList{QStringLiteral("处理完毕,已成功生成工作单：3 份，共 4 行货品")});
        // Printing stays denied.
        dialogs->clear();
        // Printing is a separate guarded operation that was never granted, so it is refused as
        // well.
        list.printWorkForm();
        QCOMPARE(dialogs->texts().join(QLatin1Char('|')), RightsRefused::refusalMessage());
    }

    void trackingFiltersAndSetsStates_data() { test::addEngineRows(); }
    // Builds four order forms with different due dates, clients and an archive flag. It then
    // checks the tracking window's highlighting, its filters, batch state changes and the state
    // shown in the order-form list.
    void trackingFiltersAndSetsStates()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        addParameters(c);
        addForm(c, QStringLiteral("SK20"), QString(), kThreeSeries);
        addForm(c, QStringLiteral("SK21"), QString(), {{"B1", 2, 1, 1, ""}, {"B2", 2, 2, 1, ""}});
        addForm(c, QStringLiteral("SK22"), QString(), {{"C1", 1, 1, 1, ""}});
        const QDate today = QDate::currentDate();
        // Sets a form's send date, which is its due date, and a contact name ending in the form's
        // code, for example 王经理SK21.
        const auto due = [&c](const char *code, const QDate &day) {
            Query(c, QStringLiteral("UPDATE Orvane_Order_Form_head SET Send_Date = :d, Link_man = :m WHERE Order_Form_Code = :c"))
                .bind(QStringLiteral("d"), day.startOfDay()).bind(QStringLiteral("m"), QStringLiteral("王经理") + QLatin1String(code))
                .bind(QStringLiteral("c"), QLatin1String(code)).execute();
        };
        // SK20 is overdue by a day, SK21 is due in three days and SK22 in ten.
        due("SK20", today.addDays(-1));
        due("SK21", today.addDays(3));
        due("SK22", today.addDays(10));
        // An archived form is no longer tracked.
        addForm(c, QStringLiteral("SK23"), QString(), {{"D1", 1, 1, 1, ""}});
        exec(c, QStringLiteral("UPDATE Orvane_Order_Form_head SET isPigeonhole = 1 WHERE Order_Form_Code = 'SK23'"));
        // After this change, only SK22's customer name contains 山景.
        Query(c, QStringLiteral("UPDATE Orvane_Order_Form_head SET Gain_Customer_Name = '山景宾馆' WHERE Order_Form_Code = 'SK22'")).execute();

        test::ScriptedDialogsScope dialogs;
        TFrm_ProductionTracking window;
        window.show();
        const auto codes = [&window] {
            QStringList list;
            for (int r = 0; r < window.rows().recordCount(); ++r)
                list << window.rows().value(r, QStringLiteral("Order_Form_Code")).toString() + QLatin1Char('/')
                            + window.rows().value(r, QStringLiteral("ID")).toString();
            return list.join(QLatin1Char(' '));
        };
        QCOMPARE(window.rows().recordCount(), 7);
        // Overdue and soon lines stand out, later ones do not.
        ui::GridModel *model = window.grid()->model();
        // The test takes view row 0 as an overdue SK20 line, row 4 as an SK21 line due soon and
        // row 6 as SK22's later line. Only the first two get a background, and the two differ.
        const QVariant overdue = model->data(model->index(model->viewRow(0), 0), Qt::BackgroundRole);
        const QVariant soon = model->data(model->index(model->viewRow(4), 0), Qt::BackgroundRole);
        QVERIFY(overdue.isValid() && soon.isValid() && overdue != soon);
        QVERIFY(!model->data(model->index(model->viewRow(6), 0), Qt::BackgroundRole).isValid());

        // An empty state, series or client means no filter, that is index 0 or empty text. A null
        // QDate leaves that end of the due range open.
        struct Case
        {
            const char *state, *series, *client;
            QDate from, to;
            int rows;
        };
        // 铝合金系列 matches A2, B1 and B2. 山景 matches only SK22. 王经理sk21 finds both SK21 lines, so the
        // contact match ignores case. Today to three days ahead is SK21. 金刚系列 due yesterday is A1
        // and A4. No line is 生产中 yet.
        const Case cases[] = {
            {"", "铝合金系列", "", {}, {}, 3},
            {"", "", "山景", {}, {}, 1},
            {"", "", "王经理sk21", {}, {}, 2},
            {"", "", "", today, today.addDays(3), 2},
            {"", "金刚系列", "", today.addDays(-1), today.addDays(-1), 2},
            {"生产中", "", "", {}, {}, 0},
        };
        for (const Case &k : cases) {
            // *k.state is non-zero only for a non-empty text, which is then looked up in the box
            // by name.
            window.stateFilter()->setCurrentIndex(*k.state ? window.stateFilter()->findText(QString::fromUtf8(k.state)) : 0);
            window.seriesFilter()->setCurrentIndex(*k.series ? window.seriesFilter()->findText(QString::fromUtf8(k.series)) : 0);
            window.clientFilter()->setText(QString::fromUtf8(k.client));
            window.dueFromEdit()->setDate(k.from);
            window.dueToEdit()->setDate(k.to);
            window.actions().runAction(QStringLiteral("Action_Query"));
            // On failure, prints the client text and each shown line as code/ID.
            QVERIFY2(window.rows().recordCount() == k.rows, qPrintable(QString::fromUtf8(k.client) + QLatin1Char(':') + codes()));
        }

        // The selected lines of two forms move to 已完工 together.
        window.stateFilter()->setCurrentIndex(0);
        window.seriesFilter()->setCurrentIndex(0);
        window.clientFilter()->clear();
        window.dueFromEdit()->setDate({});
        window.dueToEdit()->setDate({});
        window.actions().runAction(QStringLiteral("Action_Query"));
        // Ordered by ID, the three IDs are A1, A2 and B1, spanning forms SK20 and SK21.
        const RowSet ids = Query(c, QStringLiteral("SELECT ID FROM Orvane_Order_Form_Detail WHERE Goods_Code IN ('A1', 'A2', 'B1') ORDER BY ID")).open();
        QList<qint64> chosen;
        for (int r = 0; r < ids.recordCount(); ++r)
            chosen << ids.value(r, 0).toLongLong();
        window.selectIds(chosen);
        window.newStateBox()->setCurrentIndex(window.newStateBox()->findText(QStringLiteral("已完工")));
        QVERIFY(window.actions().runAction(QStringLiteral("Action_SetState")));
        const QString states = QStringLiteral("SELECT Goods_Code, Goods_Status FROM Orvane_Order_Form_Detail ORDER BY ID");
        const auto stateText = [&c, &states] {
            const RowSet rows = Query(c, states).open();
            QStringList list;
            for (int r = 0; r < rows.recordCount(); ++r)
                list << rows.value(r, 0).toString() + QLatin1Char('=') + rows.value(r, 1).toString();
            return list.join(QLatin1Char(' '));
        };
        // 已完工 is stored as 2. Only the three chosen lines changed, and the lines of other forms
        // kept 0.
        QCOMPARE(stateText(), QStringLiteral("A1=2 A2=2 A3=0 A4=0 B1=2 B2=0 C1=0 D1=0"));
        window.stateFilter()->setCurrentIndex(window.stateFilter()->findText(QStringLiteral("已完工")));
        window.actions().runAction(QStringLiteral("Action_Query"));
        QCOMPARE(window.rows().recordCount(), 3);

        // A line deleted meanwhile: nothing changes.
        ProductionTracking tracking(c);
        // One existing ID and one missing ID make setState throw. A1 stays at 2 instead of 1, so
        // the change to the existing line is not kept either.
        QVERIFY_THROWS_EXCEPTION(Error, tracking.setState({chosen[0], 999999}, 1));
        QCOMPARE(stateText(), QStringLiteral("A1=2 A2=2 A3=0 A4=0 B1=2 B2=0 C1=0 D1=0"));

        // The order-form list shows each form's least advanced line.
        Tfrm_GainBill_list list;
        list.show();
        ui::GridModel *listModel = list.grid()->model();
        const ui::GridColumn &state = listModel->column(listModel->columnOf(QStringLiteral("production_state")));
        QStringList shown;
        for (int r = 0; r < list.rows().recordCount(); ++r)
            shown << list.rows().value(r, QStringLiteral("Order_Form_Code")).toString() + QLatin1Char('=')
                         + state.displayText(list.rows().value(r, QStringLiteral("production_state")));
        QCOMPARE(shown.join(QLatin1Char(' ')), QStringLiteral("SK23=待生产 SK22=待生产 SK21=待生产 SK20=待生产"));
        // B2 was inserted right after B1 in the same addForm, so its ID is B1's plus one. ids row
        // 2 is B1.
        tracking.setState({ids.value(2, 0).toLongLong() + 1}, 2); // B2
        list.requery();
        // After requery, the column is looked up again from the list's current grid model.
        const ui::GridColumn &after = list.grid()->model()->column(list.grid()->model()->columnOf(QStringLiteral("production_state")));
        QCOMPARE(list.rows().value(2, QStringLiteral("Order_Form_Code")).toString(), QStringLiteral("SK21"));
        // With B2 also at 2, every SK21 line is 已完工, and so is the form's state.
        QCOMPARE(after.displayText(list.rows().value(2, QStringLiteral("production_state"))), QStringLiteral("已完工"));
    }

    // quillmoor-admin generate runs the list's generator; the printouts of
    // what it wrote carry the lines' production details.
    void adminGeneratesAndPrintsWithContent()
    {
        // The printouts are read back as text, which needs pdftotext from poppler-utils.
        QM_REQUIRE_OUTSIDE_TOOLS({{QStringLiteral("pdftotext"), QStringLiteral("poppler-utils")}});
        test::InstalledProgramFolder folder;
        folder.installShippedTemplates();
        {
            TDataModule1 module;
            module.ADOConnection_Main.openFile(folder.firstBookFile());
            addParameters(module.ADOConnection_Main);
            addForm(module.ADOConnection_Main, QStringLiteral("SK30"), QStringLiteral("13800001111"), kThreeSeries);
            // Gives A3 a colour and a remark so that the work-form printout must contain 香槟金 and
            // 门扇加厚.
            exec(module.ADOConnection_Main, QStringLiteral("UPDATE Orvane_Order_Form_Detail SET Colour = 4, Remark_WorkForm = '门扇加厚'"
                                                           " WHERE Goods_Code = 'A3'"));
        }
        const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/quillmoor-admin");
        // Returns the tool's exit code and captures stdout followed by stderr. A timeout after two
        // minutes or an abnormal exit gives -1, and on timeout out is left unchanged.
        const auto run = [&](const QStringList &args, QString *out) {
            QProcess process;
            process.start(tool, args);
            if (!process.waitForFinished(120000))
                return -1;
            *out = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
            return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        };
        // For each kind: the generate argument, the print argument, the message the tool must
        // print, and texts the PDF must contain.
        const struct { const char *kind, *print, *said; QStringList printed; } cases[] = {
            {"work-forms", "work-form", "处理完毕,已成功生成工作单：3 份，共 4 行货品",
             {QStringLiteral("金刚系列"), QStringLiteral("实木系列"), QStringLiteral("香槟金"), QStringLiteral("门扇加厚"),
              QStringLiteral("王力A锁"), QStringLiteral("合页 门吸")}},
            {"ware-out", "ware-out", "处理完毕,已成功生成出仓单：1 份，共 4 行货品",
             {QStringLiteral("金刚系列 3樘 (A1)(A4)"), QStringLiteral("固力B锁 4 合页 门吸 门吸")}},
            {"shipment", "shipment", "处理完毕,已成功生成出货单：1 份，共 4 行货品",
             {QStringLiteral("13800001111"), QStringLiteral("A3")}},
        };
        for (const auto &k : cases) {
            QString said;
            QCOMPARE(run({QStringLiteral("generate"), folder.path(), QStringLiteral("1"), QLatin1String(k.kind), QStringLiteral("SK30")}, &said), 0);
            QVERIFY2(said.contains(QString::fromUtf8(k.said)), qPrintable(said));
            // The same PDF path is used for every case, so each print overwrites the previous
            // case's file.
            const QString pdf = folder.path() + QStringLiteral("derived.pdf");
            QCOMPARE(run({QStringLiteral("print"), folder.path(), QStringLiteral("1"), QLatin1String(k.print), QStringLiteral("SK30"), pdf}, &said), 0);
            const QString text = test::pdfText(pdf);
            for (const QString &expected : k.printed)
                QVERIFY2(text.contains(expected), qPrintable(QLatin1String(k.kind) + QStringLiteral(" lacks ") + expected + QStringLiteral(":\n") + text));
        }
        // Again: the earlier forms are replaced, and said so.
        QString said;
        // Generating again reports that earlier work forms were overwritten, and the count stays
        // at 3 heads instead of 6.
        QCOMPARE(run({QStringLiteral("generate"), folder.path(), QStringLiteral("1"), QStringLiteral("work-forms"), QStringLiteral("SK30")}, &said), 0);
        QVERIFY2(said.contains(QStringLiteral("覆盖了先前生成的工作单")), qPrintable(said));
        {
            TDataModule1 module;
            module.ADOConnection_Main.openFile(folder.firstBookFile());
            QCOMPARE(count(module.ADOConnection_Main, QStringLiteral("SELECT COUNT(*) FROM Orvane_Work_Form_Head WHERE Order_Form_Code = :c"),
                           QStringLiteral("SK30")), 3);
        }
        // An unknown order-form code exits with 1 and names the code. An unknown form kind exits
        // with 2.
        QCOMPARE(run({QStringLiteral("generate"), folder.path(), QStringLiteral("1"), QStringLiteral("shipment"), QStringLiteral("NOPE")}, &said), 1);
        QVERIFY2(said.contains(QStringLiteral("没有这份订货单：NOPE")), qPrintable(said));
        QCOMPARE(run({QStringLiteral("generate"), folder.path(), QStringLiteral("1"), QStringLiteral("invoices"), QStringLiteral("SK30")}, &said), 2);
        QVERIFY2(said.contains(QStringLiteral("不认识的单据")), qPrintable(said));
    }
};

QTEST_MAIN(TestProduction)
#include "tst_production.moc"
