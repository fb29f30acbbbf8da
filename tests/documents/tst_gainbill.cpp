// The order-form editor, its line editor and the order-form list, driven
// offscreen with scripted dialogs on both engines.

#include "db/datamodule.h"
#include "db/query.h"
#include "documents/orvane_order_form_goodsedit_frm.h"
#include "documents/tfrm_gainbill.h"
#include "documents/tfrm_gainbill_list.h"
#include "documents/tquery_panel_frm.h"
#include "documents/orderformgenerators.h"
#include "main/mainentries.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace qm;

namespace {

void exec(Connection &c, const QString &sql) { Query(c, sql).execute(); }

int count(Connection &c, const QString &table, const QString &where = QStringLiteral("1=1"))
{
    return Query(c, QStringLiteral("SELECT COUNT(*) AS n FROM ") + table + QStringLiteral(" WHERE ") + where)
        .open().asInt(QStringLiteral("n"));
}

// Goods name 7 平开窗 with its defaults, unit 2 樘.
void addParameters(Connection &c)
{
    exec(c, QStringLiteral("INSERT INTO Sys_Status_Describe (ParamentName, StatusValue, StatusName, blank1_Str, blank2_Str,"
                           " blank3_Int, blank5_Int, blank6_Int) VALUES ('货品名称', '7', '平开窗', '1200*1500', '2', 350, 3, 999)"));
    exec(c, QStringLiteral("INSERT INTO Sys_Status_Describe (ParamentName, StatusValue, StatusName) VALUES ('计量单位', '2', '樘')"));
}

void addForm(Connection &c, const QString &code, int lines)
{
    Query(c, QStringLiteral("INSERT INTO Orvane_Order_Form_head (Order_Form_Code, corp_code, Send_Date, Keyin_Date, IsDelete,"
                            " isPigeonhole, isPay, Gain_Customer_Name) VALUES (:c, '', '2024-05-08 00:00:00', '2024-05-01 00:00:00', 0, 0, 0, '海景酒店')"))
        .bind(QStringLiteral("c"), code).execute();
    for (int i = 0; i < lines; ++i) {
        Query(c, QStringLiteral("INSERT INTO Orvane_Order_Form_Detail (Head_Code, Goods_Code, Goods_Type, Goods_name, Goods_Unit,"
                                " QTY, Price, Total_Price) VALUES (:h, :g, :t, 7, 2, 1, 100, 100)"))
            .bind(QStringLiteral("h"), code).bind(QStringLiteral("g"), code + QStringLiteral("-%1").arg(i))
            .bind(QStringLiteral("t"), i % 2).execute();
    }
}

} // namespace

class TestGainBill : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

private slots:
    void windowsMatchGuardedOperationsAndEntries()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        module.ADOConnection_Main.createFile(folder.path() + QStringLiteral("book.db"));
        test::installAccountBook(module.ADOConnection_Main);
        Tfrm_GainBill_list list;
        QCOMPARE(test::actionRows(list.actions()), test::guardedRows(QStringLiteral("frm_GainBill_list")));
        QCOMPARE(list.windowTitle(), QStringLiteral("收据记录表"));
        QCOMPARE(list.band()->titleLabel()->text(), QStringLiteral("收据"));
        Tfrm_GainBill editor(Tfrm_GainBill::New);
        QCOMPARE(test::actionRows(editor.actions()), test::guardedRows(QStringLiteral("frm_GainBill")));
        QCOMPARE(editor.windowTitle(), QStringLiteral("收据"));
        QCOMPARE(editor.band()->titleLabel()->text(), QStringLiteral("收款收据"));
        editor.show();
        TOrvane_Order_Form_GoodsEdit_Frm lineEditor(editor.document(), TOrvane_Order_Form_GoodsEdit_Frm::Existing);
        QCOMPARE(test::actionRows(lineEditor.actions()), test::guardedRows(QStringLiteral("Orvane_Order_Form_GoodsEdit_Frm")));
        QCOMPARE(lineEditor.windowTitle(), QStringLiteral("商品编辑界面"));
        QVERIFY(!lineEditor.addNextButton()->isVisibleTo(&lineEditor));

        QStringList items;
        for (const MainEntry &e : mainEntries()) {
            if (e.place == MainEntry::Place::PageItem && e.page == 0)
                items << e.caption + QLatin1Char('=') + e.actionName;
        }
        QCOMPARE(items, (QStringList{QStringLiteral("收款收据=Action4"), QStringLiteral("收据记录表=Action1")}));
    }

    void addingLinesInTheEditor_data() { test::addEngineRows(); }
    void addingLinesInTheEditor()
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
        QVERIFY(!code.isEmpty());
        QVERIFY(!editor.preferentialEdit()->isVisibleTo(&editor));
        editor.otherButton()->click();
        QVERIFY(editor.preferentialEdit()->isVisibleTo(&editor));

        // Saving without lines.
        editor.actions().runAction(QStringLiteral("Action_Save"));
        QCOMPARE(dialogs->texts(QStringLiteral("information")), QStringList{QStringLiteral("请为该收据添加货品")});
        QVERIFY(!editor.saveSucceeded());

        // A new line cancelled through the close question's No is gone.
        dialogs->clear();
        dialogs->answerQuestion(false);
        dialogs->onModal([](QDialog *d) {
            auto *line = qobject_cast<TOrvane_Order_Form_GoodsEdit_Frm *>(d);
            line->sizeEdit()->setText(QStringLiteral("x"));
            emit line->sizeEdit()->textEdited(QStringLiteral("x"));
            line->closeEditor();
            return d->result();
        });
        editor.actions().runAction(QStringLiteral("Action_AddGoods"));
        QCOMPARE(dialogs->texts(QStringLiteral("question")), QStringList{QStringLiteral("该货品内容已更改，是否要保存？")});
        QCOMPARE(editor.grid()->model()->rowCountInSource(), 0);

        // Choosing a goods name fills size, unit, price, quantity and the
        // parameter's own amount; changing the quantity recomputes it.
        dialogs->clear();
        dialogs->onModal([](QDialog *d) {
            auto *line = qobject_cast<TOrvane_Order_Form_GoodsEdit_Frm *>(d);
            const int index = line->nameBox()->findText(QStringLiteral("平开窗"));
            line->nameBox()->setCurrentIndex(index);
            emit line->nameBox()->activated(index);
            if (line->sizeEdit()->text() != QStringLiteral("1200*1500") || line->unitBox()->currentText() != QStringLiteral("樘")
                || line->priceEdit()->text() != QStringLiteral("350") || line->qtyEdit()->text() != QStringLiteral("3")
                || line->totalEdit()->text() != QStringLiteral("999"))
                return -1;
            line->qtyEdit()->setText(QStringLiteral("2"));
            emit line->qtyEdit()->textEdited(QStringLiteral("2"));
            line->actions().runAction(QStringLiteral("Action_SaveAndExit"));
            return d->result();
        });
        editor.actions().runAction(QStringLiteral("Action_AddGoods"));
        QVERIFY(dialogs->texts(QStringLiteral("information")).isEmpty());
        QVERIFY(dialogs->texts(QStringLiteral("question")).isEmpty());
        QCOMPARE(editor.grid()->model()->rowCountInSource(), 1);
        BufferedTable &lines = editor.document().lines();
        QCOMPARE(lines.value(0, QStringLiteral("Model_Size")).toString(), QStringLiteral("1200*1500"));
        QCOMPARE(lines.value(0, QStringLiteral("Goods_Unit")).toInt(), 2);
        QCOMPARE(lines.value(0, QStringLiteral("QTY")).toDouble(), 2.0);
        QCOMPARE(lines.value(0, QStringLiteral("Total_Price")).toDouble(), 700.0);
        QCOMPARE(editor.grid()->footerTexts().join(QLatin1Char('|')), QStringLiteral("合计:700.00"));

        // Ticking then unticking the paid box leaves no date and 0.
        editor.paidBox()->setChecked(true);
        QCOMPARE(editor.payDateEdit()->date(), QDate::currentDate());
        editor.paidBox()->setChecked(false);
        QVERIFY(editor.payDateEdit()->date().isNull());

        dialogs->clear();
        editor.actions().runAction(QStringLiteral("Action_Save"));
        QVERIFY(editor.saveSucceeded());
        QCOMPARE(editor.mode(), int(Tfrm_GainBill::Existing));
        const RowSet head = Query(c, QStringLiteral("SELECT * FROM Orvane_Order_Form_head")).open();
        QCOMPARE(head.recordCount(), 1);
        QCOMPARE(head.asInt(QStringLiteral("isPay")), 0);
        QVERIFY(head.value(QStringLiteral("PayOver_Date")).isNull());
        QCOMPARE(count(c, QStringLiteral("Orvane_Order_Form_Detail"), QStringLiteral("Head_Code = '") + code + QStringLiteral("'")), 1);

        // Saved: closing asks nothing.
        QVERIFY(!editor.document().isChanged());
        editor.closeEditor();
        QVERIFY(dialogs->texts(QStringLiteral("question")).isEmpty());
        QVERIFY(!editor.isVisible());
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
            line->codeEdit()->setText(QStringLiteral("SK01-0"));
            emit line->codeEdit()->textEdited(QStringLiteral("SK01-0"));
            line->actions().runAction(QStringLiteral("Action_SaveAndExit")); // refused: stays open
            line->closeEditor(); // No: the new line goes
            return d->result();
        });
        editor.actions().runAction(QStringLiteral("Action_AddGoods"));
        QCOMPARE(dialogs->texts(QStringLiteral("information")),
                 QStringList{QStringLiteral("该货品编码已经存在，请用其他编码 select * from Orvane_Order_Form_Detail where "
                                            "Goods_Code=:Goods_Code and Head_Code=:Head_Code**SK01-0**SK01")});
        QCOMPARE(editor.grid()->model()->rowCountInSource(), 1);

        QCOMPARE(dialogs->texts(QStringLiteral("question")), QStringList{QStringLiteral("该货品内容已更改，是否要保存？")});

        // An existing form closed without changes asks nothing.
        dialogs->clear();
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
        addForm(c, QStringLiteral("SK02"), 0);
        addForm(c, QStringLiteral("SK03"), 1);
        addForm(c, QStringLiteral("SK04"), 1);

        test::ScriptedDialogsScope dialogs;
        Tfrm_GainBill_list list;
        list.show();
        QCOMPARE(list.grid()->model()->rowCountInSource(), 4);
        QCOMPARE(list.rows().value(0, QStringLiteral("Order_Form_Code")).toString(), QStringLiteral("SK04"));
        QCOMPARE(list.grid()->footerTexts().join(QLatin1Char('|')), QStringLiteral("共 4 份收据"));

        // The menu's entries, and generating from a form without lines.
        list.selectCodes({QStringLiteral("SK02")});
        dialogs->answerMenu(QStringLiteral("生成工作单"));
        emit list.grid()->view()->customContextMenuRequested(QPoint(5, 5));
        QCOMPARE(dialogs->shown().constFirst().text,
                 QStringLiteral("生成工作单|生成出仓单|生成出货单|打印工作单|打印出仓单|打印出货单"));
        QCOMPARE(dialogs->texts(QStringLiteral("information")), QStringList{QStringLiteral("该订货单没有录入货品，不能生成工作单")});
        QCOMPARE(count(c, QStringLiteral("Orvane_Work_Form_Head")), 0);

        // Two selected forms are refused; one is generated; again with No keeps it.
        dialogs->clear();
        list.selectCodes({QStringLiteral("SK01"), QStringLiteral("SK03")});
        list.generateWorkForm();
        list.selectCodes({QStringLiteral("SK01")});
        list.generateWorkForm();
        QCOMPARE(dialogs->texts(QStringLiteral("information")),
                 (QStringList{QStringLiteral("生成工作单时，只能选择一份订货单"), QStringLiteral("处理完毕,已成功生成工作单")}));
        const RowSet first = Query(c, QStringLiteral("SELECT Work_Form_Code FROM Orvane_Work_Form_Head ORDER BY Work_Form_Code")).open();
        QCOMPARE(first.recordCount(), 2); // two series
        dialogs->clear();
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
        list.printShipmentForm();
        QCOMPARE(dialogs->texts(QStringLiteral("information")), QStringList{QStringLiteral("该订货单还没有生成出货单，请先生成出货单")});

        // Deleting two forms: both heads go, their lines stay.
        dialogs->clear();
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
        if (!test::openInstalledBook(module.ADOConnection_Main, Engine(engine), mDir.path()))
            return;
        Connection &c = module.ADOConnection_Main;
        addParameters(c);
        for (const char *code : {"SK01", "SK02", "SK03"})
            addForm(c, QLatin1String(code), 1);
        exec(c, QStringLiteral("UPDATE Orvane_Order_Form_head SET Gain_Customer_Name = '花园酒店' WHERE Order_Form_Code = 'SK02'"));
        OrderFormGenerator g(c, QStringLiteral("张三"));
        g.generate(OrderFormGenerator::Kind::WorkForm, QStringLiteral("SK01"));
        g.generate(OrderFormGenerator::Kind::WorkForm, QStringLiteral("SK02"));
        g.generate(OrderFormGenerator::Kind::WareOutForm, QStringLiteral("SK01"));

        test::ScriptedDialogsScope dialogs;
        TQuery_Panel_Frm panel;
        panel.Kind = kind;
        QVERIFY(panel.prepare());
        panel.hotelEdit()->setText(hotel);
        QStringList shown;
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

QTEST_MAIN(TestGainBill)
#include "tst_gainbill.moc"
