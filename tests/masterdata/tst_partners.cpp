// Client and supplier lists, their editors and the category tree they share:
// driven offscreen with scripted dialogs on both engines.

#include "db/datamodule.h"
#include "db/guardedoperations.h"
#include "db/query.h"
#include "masterdata/categorytreepane.h"
#include "masterdata/masterfixture.h"
#include "masterdata/tform_client_edit.h"
#include "masterdata/tform_client_list.h"
#include "masterdata/tform_provider_edit.h"
#include "masterdata/tform_provider_list.h"
#include "reports/report_previwe_frame.h"
#include "reports/tquickreport_clientaddr.h"
#include "reports/treport_clientstatement.h"
#include "reports/treport_provider_address.h"
#include "support/guardedactions.h"
#include "support/installedbook.h"
#include "support/scripteddialogs.h"
#include "ui/datagrid.h"
#include "ui/gridmodel.h"
#include "ui/memoedit.h"
#include "ui/treelist.h"
#include "ui/windowopeners.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace qm;

namespace {

// Returns the first push button among all descendants of window whose text equals text exactly, or
// nullptr. The scripts below click the result at once, so the label must match the editor's button
// text character for character.
QPushButton *button(QWidget *window, const QString &text)
{
    for (QPushButton *b : window->findChildren<QPushButton *>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

// Collects field as text for each row the grid currently shows, in view order. v walks the shown
// rows and sourceRow maps each back to its model row, so the list follows the active filter and
// sort. For example, a search that leaves one client gives one entry.
QStringList columnValues(ui::DataGrid *grid, const QString &field)
{
    QStringList values;
    for (int v = 0; v < grid->model()->shownRowCount(); ++v)
        values << grid->model()->value(grid->model()->sourceRow(v), field).toString();
    return values;
}

// Scans the model's source rows, not the shown ones, and returns the index of the first row whose
// field equals value, or -1. These source indexes are what selectRows and dropRecordsOn are given
// below.
int rowOf(ui::DataGrid *grid, const QString &field, const QString &value)
{
    for (int r = 0; r < grid->model()->rowCountInSource(); ++r) {
        if (grid->model()->value(r, field).toString() == value)
            return r;
    }
    return -1;
}

} // namespace

// Each test builds its own program folder, data module and windows. mDir is one temporary
// directory kept for the whole run and handed to QM_OPEN_INSTALLED. Every test with a matching
// _data slot runs once per row that test::addEngineRows adds.
class TestPartners : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

private slots:
    // Checks that each list and editor window exposes exactly the action rows recorded for its
    // object name. It has no _data slot, so it runs once, and it creates the book file by hand
    // instead of going through QM_OPEN_INSTALLED.
    void actionsMatchGuardedOperations()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        // The book file is created in the program folder before installAccountBook fills it, so
        // the windows built next work on an installed book.
        module.ADOConnection_Main.createFile(folder.path() + QStringLiteral("book.db"));
        test::installAccountBook(module.ADOConnection_Main);
        TForm_Client_List clients;
        QCOMPARE(test::actionRows(clients.actions()), test::guardedRows(QStringLiteral("Form_Client_List")));
        TForm_Provider_List providers;
        QCOMPARE(test::actionRows(providers.actions()), test::guardedRows(QStringLiteral("Form_Provider_List")));
        // Editors are built on a PartnerRecords bound to the open connection and a partner kind;
        // the client and supplier editors each get a records object of their own kind.
        PartnerRecords records(module.ADOConnection_Main, PartnerKind::client());
        TForm_Client_Edit clientEdit(records);
        QCOMPARE(test::actionRows(clientEdit.actions()), test::guardedRows(QStringLiteral("Form_Client_Edit")));
        PartnerRecords providerRecords(module.ADOConnection_Main, PartnerKind::provider());
        TForm_Provider_Edit providerEdit(providerRecords);
        QCOMPARE(test::actionRows(providerEdit.actions()), test::guardedRows(QStringLiteral("Form_Provider_Edit")));
        // The object name is also the key passed to guardedRows above, so it is checked alongside
        // the titles.
        QCOMPARE(clients.objectName(), QStringLiteral("Form_Client_List"));
        QCOMPARE(clients.windowTitle(), QStringLiteral("客户档案管理"));
        QCOMPARE(providerEdit.windowTitle(), QStringLiteral("供应商档案"));
    }

    void newSubCategoryTakesTheClients_data() { test::addEngineRows(); }
    void newSubCategoryTakesTheClients()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        // Category tree: root 1 holds 丙 directly and the new category 酒店, which holds 甲 and 乙.
        const int hotels = test::addCategory(c, QStringLiteral("Client_group"), QStringLiteral("酒店"), 1);
        test::addClient(c, QStringLiteral("00001"), QStringLiteral("甲"), hotels);
        test::addClient(c, QStringLiteral("00002"), QStringLiteral("乙"), hotels);
        test::addClient(c, QStringLiteral("00003"), QStringLiteral("丙"), 1);

        // While the scope lives, dialogs are answered from the queued replies and their texts are
        // recorded by kind for the checks below.
        test::ScriptedDialogsScope dialogs;
        TForm_Client_List list;
        CategoryTreePane *pane = list.categories();
        // A fresh list opens focused on the root, and its footer counts all three clients,
        // including those in the sub-category.
        QCOMPARE(pane->focusedId().toInt(), 1);
        QCOMPARE(list.grid()->footerTexts(), QStringList{QStringLiteral("3 条记录")});

        // Under the root no prompt is asked and nothing moves.
        dialogs->answerInput(QStringLiteral("国外客户"));
        // The queued input names a new category, so one is still created and counts in the total
        // of four checked below. The root client keeps GroupClass 1, and no question is asked.
        pane->addCategory();
        QCOMPARE(test::cell(c, QStringLiteral("SELECT COUNT(*) FROM Client WHERE GroupClass = 1")).toInt(), 1);
        QVERIFY(dialogs->texts(QStringLiteral("question")).isEmpty());

        // Under a category that holds clients: Yes moves them all.
        QVERIFY(pane->focusCategory(hotels));
        // Focusing 酒店 narrows the grid to its two clients.
        QCOMPARE(list.grid()->model()->rowCountInSource(), 2);
        // Answers are queued in the order the prompts appear: first the question, then the name
        // input.
        dialogs->answerQuestion(true).answerInput(QStringLiteral("五星酒店"));
        pane->addCategory();
        QCOMPARE(dialogs->texts(QStringLiteral("question")),
                 QStringList{QStringLiteral("该客户类别已含有客户记录，增加分类时，这些商品将会归类到新的分类下，要继续吗？")});
        const int fiveStar = test::cell(c, QStringLiteral("SELECT id FROM Client_group WHERE Class_name = '五星酒店'")).toInt();
        QCOMPARE(test::cell(c, QStringLiteral("SELECT COUNT(*) FROM Client WHERE GroupClass = :g"), {{QStringLiteral("g"), fiveStar}}).toInt(), 2);
        // The list stays on 酒店, which now holds no clients of its own, only the new sub-category.
        QCOMPARE(list.grid()->model()->rowCountInSource(), 0);
        QVERIFY(pane->hasChildren(hotels));

        // No at the prompt, or an empty name, changes nothing.
        QVERIFY(pane->focusCategory(fiveStar));
        // Only a question answer is queued, since after No no name is asked for.
        dialogs->answerQuestion(false);
        pane->addCategory();
        // A name of blanks counts as empty, so Yes followed by it adds nothing either.
        dialogs->answerQuestion(true).answerInput(QStringLiteral("   "));
        pane->addCategory();
        // Four rows: root, 酒店, 国外客户 and 五星酒店. Neither refused attempt added one, and 五星酒店 still
        // shows its two clients.
        QCOMPARE(test::cell(c, QStringLiteral("SELECT COUNT(*) FROM Client_group")).toInt(), 4);
        QCOMPARE(list.grid()->model()->rowCountInSource(), 2);
    }

    void deleteAndRenameChecks_data() { test::addEngineRows(); }
    void deleteAndRenameChecks()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        // Tree: root 1 has child 华南, which has two children: 广州 holding one client and 深圳 holding
        // none.
        const int parent = test::addCategory(c, QStringLiteral("Client_group"), QStringLiteral("华南"), 1);
        const int used = test::addCategory(c, QStringLiteral("Client_group"), QStringLiteral("广州"), parent);
        const int empty = test::addCategory(c, QStringLiteral("Client_group"), QStringLiteral("深圳"), parent);
        test::addClient(c, QStringLiteral("00001"), QStringLiteral("甲"), used);

        test::ScriptedDialogsScope dialogs;
        TForm_Client_List list;
        CategoryTreePane *pane = list.categories();
        // The root is focused on opening, so this delete and the rename below each yield the same
        // root message.
        pane->deleteCategory();   // the root
        pane->editCategory();     // the root cannot be renamed either
        QVERIFY(pane->focusCategory(parent));
        // 华南 has sub-categories and 广州 has a client. Each is refused with its own hint and asks no
        // question.
        pane->deleteCategory();
        QVERIFY(pane->focusCategory(used));
        pane->deleteCategory();
        QVERIFY(pane->focusCategory(empty));
        // 深圳 is deletable, so a question is asked; answering No leaves it and adds no information
        // message.
        dialogs->answerQuestion(false);
        pane->deleteCategory();
        // The four information texts appear in call order: root delete, root rename, the
        // sub-category hint, then the client hint.
        QCOMPARE(dialogs->texts(QStringLiteral("information")),
                 (QStringList{QStringLiteral("不能删除或修改根目录"), QStringLiteral("不能删除或修改根目录"),
                              QStringLiteral("删除该类别前，请删除该类别的所有分类，或者把这些分类移动到其他类别后再进行删除！"),
                              QStringLiteral("删除该类别前，请删除该类别里面的所有客户记录，或者把这些客户记录移动到其他类别后再进行删除！")}));
        // Still four rows: root, 华南, 广州 and 深圳.
        QCOMPARE(test::cell(c, QStringLiteral("SELECT COUNT(*) FROM Client_group")).toInt(), 4);
        // Yes deletes 深圳, leaving three rows. Focus moves to its parent 华南, which the renames
        // below act on.
        dialogs->answerQuestion(true);
        pane->deleteCategory();
        QCOMPARE(test::cell(c, QStringLiteral("SELECT COUNT(*) FROM Client_group")).toInt(), 3);
        QCOMPARE(pane->focusedId().toInt(), parent);

        // Rename keeps the name as typed; a name of blanks changes nothing.
        const QString name = test::awkwardText(50);
        dialogs->answerInput(name);
        pane->editCategory();
        dialogs->answerInput(QStringLiteral("  "));
        pane->editCategory();
        QCOMPARE(test::cell(c, QStringLiteral("SELECT Class_name FROM Client_group WHERE id = :i"), {{QStringLiteral("i"), parent}}).toString(), name);
    }

    void dropThreeClientsOnALeaf_data() { test::addEngineRows(); }
    void dropThreeClientsOnALeaf()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        // 待分类 holds four clients; 地区 holds no clients but has the sub-category 东莞, a leaf.
        const int from = test::addCategory(c, QStringLiteral("Client_group"), QStringLiteral("待分类"), 1);
        const int region = test::addCategory(c, QStringLiteral("Client_group"), QStringLiteral("地区"), 1);
        const int leaf = test::addCategory(c, QStringLiteral("Client_group"), QStringLiteral("东莞"), region);
        for (int i = 1; i <= 4; ++i)
            test::addClient(c, QStringLiteral("0000%1").arg(i), QStringLiteral("客户%1").arg(i), from);

        test::ScriptedDialogsScope dialogs;
        TForm_Client_List list;
        CategoryTreePane *pane = list.categories();
        QVERIFY(pane->focusCategory(from));
        ui::DataGrid *grid = list.grid();
        // Source rows of 00001, 00002 and 00004 are taken while the grid shows 待分类, so they index
        // that category's rows.
        const QList<int> three = {rowOf(grid, QStringLiteral("Corp_code"), QStringLiteral("00001")),
                                  rowOf(grid, QStringLiteral("Corp_code"), QStringLiteral("00002")),
                                  rowOf(grid, QStringLiteral("Corp_code"), QStringLiteral("00004"))};
        // Onto a category with sub-categories: refused with its hint, nothing moves.
        QVERIFY(!pane->dropRecordsOn(region, three));
        // 待分类 still holds all four clients after the refused drop.
        QCOMPARE(test::cell(c, QStringLiteral("SELECT COUNT(*) FROM Client WHERE GroupClass = :g"), {{QStringLiteral("g"), from}}).toInt(), 4);
        // On the leaf the drop succeeds, and exactly the three chosen clients move there.
        QVERIFY(pane->dropRecordsOn(leaf, three));
        QCOMPARE(test::cell(c, QStringLiteral("SELECT COUNT(*) FROM Client WHERE GroupClass = :g"), {{QStringLiteral("g"), leaf}}).toInt(), 3);
        // The list is back on the category the drag began in, without the three.
        QCOMPARE(pane->focusedId().toInt(), from);
        // Only 00003 remains shown, and the location label is back to its normal text after the
        // drop.
        QCOMPARE(columnValues(grid, QStringLiteral("Corp_code")), QStringList{QStringLiteral("00003")});
        QCOMPARE(list.locationLabel()->text(), QStringLiteral("您的位置：基础资料 >>> 往来单位管理"));

        // The drop rules for categories: the root cannot be dragged; a category
        // cannot go onto one that holds clients, but onto the root it can.
        ui::TreeDrop drop;
        // A node drop of the root (key 1) onto the leaf is refused.
        drop.kind = ui::TreeDrop::Kind::Node;
        drop.draggedKey = 1;
        drop.targetKey = leaf;
        drop.newParentValue = leaf;
        QVERIFY(!pane->tree()->canDrop(drop));
        // 地区 onto 待分类 is refused because 待分类 holds clients. canDrop itself writes the hint into
        // the location label, as the next check shows.
        drop.draggedKey = region;
        drop.targetKey = from;
        drop.newParentValue = from;
        QVERIFY(!pane->tree()->canDrop(drop));
        QCOMPARE(list.locationLabel()->text(), QStringLiteral("提示：只能把客户类别拖放到没有客户记录的类别中！"));
        // Moving the leaf under the root passes. drop writes the allowed hint and stores Parent_id
        // 1 for the leaf in Client_group.
        drop.draggedKey = leaf;
        drop.targetKey = 1;
        drop.newParentValue = 1;
        QVERIFY(pane->tree()->drop(drop));
        QCOMPARE(list.locationLabel()->text(), QStringLiteral("提示：可以拖放"));
        QCOMPARE(test::cell(c, QStringLiteral("SELECT Parent_id FROM Client_group WHERE id = :g"), {{QStringLiteral("g"), leaf}}).toInt(), 1);
    }

    void supplierListSaysClient_data() { test::addEngineRows(); }
    void supplierListSaysClient()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        // One supplier category 陶瓷, holding one supplier.
        const int group = test::addCategory(c, QStringLiteral("Provider_group"), QStringLiteral("陶瓷"), 1);
        test::addProvider(c, QStringLiteral("00007"), QStringLiteral("佛山陶瓷厂"), group);

        test::ScriptedDialogsScope dialogs;
        TForm_Provider_List list;
        QCOMPARE(list.windowTitle(), QStringLiteral("供应商管理"));
        // Unlike the client list, the supplier grid shows no record-count footer.
        QVERIFY(list.grid()->footerTexts().isEmpty());
        CategoryTreePane *pane = list.categories();
        QVERIFY(pane->focusCategory(group));
        // With No queued, addCategory asks its question and stops. deleteCategory then refuses
        // because the category holds a supplier. Both texts are the client wordings the test name
        // refers to.
        dialogs->answerQuestion(false);
        pane->addCategory();
        pane->deleteCategory();
        QCOMPARE(dialogs->texts(QStringLiteral("question")),
                 QStringList{QStringLiteral("该客户类别已含有客户记录，增加分类时，这些商品将会归类到新的分类下，要继续吗？")});
        QCOMPARE(dialogs->texts(QStringLiteral("information")),
                 QStringList{QStringLiteral("删除该类别前，请删除该类别里面的所有客户记录，或者把这些客户记录移动到其他类别后再进行删除！")});
        // clear drops the recorded texts, so only the messages of the three actions below are
        // compared.
        dialogs->clear();
        QVERIFY(pane->focusCategory(1));
        // With the root focused and no current row, each action reports a missing selection with
        // its own text, in the order run.
        list.grid()->setCurrentRow(-1);
        list.actions().runAction(QStringLiteral("Action_DeleteCustomer"));
        list.actions().runAction(QStringLiteral("Action_EditCustomer"));
        list.actions().runAction(QStringLiteral("Action_CustomerPrice"));
        QCOMPARE(dialogs->texts(QStringLiteral("information")),
                 (QStringList{QStringLiteral("请选择一条客户记录"), QStringLiteral("请选择一条记录"), QStringLiteral("请选择客户")}));
    }

    void newClientInSelectModeIsPicked_data() { test::addEngineRows(); }
    void newClientInSelectModeIsPicked()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        // A supplier is stored first. Then the counter row customer_provider is set to 00041, so
        // the next new client code is 00042.
        test::addProvider(c, QStringLiteral("00001"), QStringLiteral("供应商"), 1);
        Query(c, QStringLiteral("UPDATE Sys_ID_Autoincrement SET CurrID = '00041' WHERE tablename = 'customer_provider'")).execute();

        test::ScriptedDialogsScope dialogs;
        TForm_Client_List list;
        list.SelectMode = true;
        // The script runs when the list opens the editor modally. setText alone does not emit
        // textEdited, so it is emitted by hand to make the editor see a user edit before Save and
        // Close. The editor's result becomes the modal result.
        dialogs->onModal([](QDialog *d) {
            auto *editor = qobject_cast<TForm_Client_Edit *>(d);
            auto *name = qobject_cast<QLineEdit *>(editor->fieldEditor(QStringLiteral("Linkman_name")));
            name->setText(QStringLiteral("新客户"));
            emit name->textEdited(name->text());
            button(editor, QStringLiteral("保存"))->click();
            button(editor, QStringLiteral("关闭"))->click();
            return d->result();
        });
        list.actions().runAction(QStringLiteral("Action_AddCustomer"));
        // In select mode the saved client is picked: the list accepts itself and reports the code
        // taken from the counter.
        QCOMPARE(list.result(), int(QDialog::Accepted));
        QCOMPARE(list.SelectedCode, QStringLiteral("00042"));
        QCOMPARE(test::cell(c, QStringLiteral("SELECT Linkman_name FROM Client WHERE Corp_code = '00042'")).toString(), QStringLiteral("新客户"));
        // With the root focused the new client is filed under no category.
        QVERIFY(test::cell(c, QStringLiteral("SELECT GroupClass FROM Client WHERE Corp_code = '00042'")).isNull());
        // SelectedId holds the database id of the picked row, which is positive.
        QVERIFY(list.SelectedId > 0);

        // The user typed another code before saving: that row is picked.
        TForm_Client_List again;
        // A second select-mode list on the same book; its script overwrites the generated code
        // with VIP-7 before saving.
        again.SelectMode = true;
        dialogs->onModal([](QDialog *d) {
            auto *editor = qobject_cast<TForm_Client_Edit *>(d);
            for (const auto &[column, text] : {std::pair{QStringLiteral("Corp_code"), QStringLiteral("VIP-7")},
                                               std::pair{QStringLiteral("Linkman_name"), QStringLiteral("改了编码")}}) {
                auto *field = qobject_cast<QLineEdit *>(editor->fieldEditor(column));
                field->setText(text);
                emit field->textEdited(text);
            }
            button(editor, QStringLiteral("保存"))->click();
            button(editor, QStringLiteral("关闭"))->click();
            return d->result();
        });
        again.actions().runAction(QStringLiteral("Action_AddCustomer"));
        QCOMPARE(again.result(), int(QDialog::Accepted));
        // The picked code and id are those of the row as saved, not the counter's next number.
        QCOMPARE(again.SelectedCode, QStringLiteral("VIP-7"));
        QCOMPARE(again.SelectedId, test::cell(c, QStringLiteral("SELECT ID FROM Client WHERE Corp_code = 'VIP-7'")).toInt());
    }

    void closePromptYesAndNo_data() { test::addEngineRows(); }
    void closePromptYesAndNo()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;

        test::ScriptedDialogsScope dialogs;
        TForm_Client_List list;
        list.SelectMode = true;
        // Builds one modal script per name. The name is captured by value, so each queued script
        // keeps its own text. closeEditor with an unsaved edit raises the save question, which the
        // queued reply answers.
        auto typeAndClose = [](const QString &name) {
            return [name](QDialog *d) {
                auto *editor = qobject_cast<TForm_Client_Edit *>(d);
                auto *field = qobject_cast<QLineEdit *>(editor->fieldEditor(QStringLiteral("Linkman_name")));
                field->setText(name);
                emit field->textEdited(name);
                editor->closeEditor();
                return d->result();
            };
        };
        // No: the new row is dropped, nothing picked, the list stays open; the number is used up.
        dialogs->answerQuestion(false).onModal(typeAndClose(QStringLiteral("不要")));
        // No discards the row: no client is stored, nothing is picked and the grid stays empty.
        list.actions().runAction(QStringLiteral("Action_AddCustomer"));
        QCOMPARE(dialogs->texts(QStringLiteral("question")), QStringList{QStringLiteral("要保存此次修改吗？")});
        QVERIFY(list.SelectedCode.isEmpty());
        QCOMPARE(test::cell(c, QStringLiteral("SELECT COUNT(*) FROM Client")).toInt(), 0);
        QCOMPARE(list.grid()->model()->rowCountInSource(), 0);
        // Yes: stored, and in select mode picked with the next number.
        dialogs->answerQuestion(true).onModal(typeAndClose(QStringLiteral("要")));
        // Yes stores the row. The picked code is 00002, the number after the one the discarded
        // attempt already consumed.
        list.actions().runAction(QStringLiteral("Action_AddCustomer"));
        QCOMPARE(list.SelectedCode, QStringLiteral("00002"));
        QCOMPARE(test::cell(c, QStringLiteral("SELECT Linkman_name FROM Client")).toString(), QStringLiteral("要"));

        // Closing a select-mode list without picking gives Cancel.
        TForm_Client_List other;
        // Even an explicit done(Accepted) on a select-mode list with nothing picked ends as
        // Rejected.
        other.SelectMode = true;
        other.done(QDialog::Accepted);
        QCOMPARE(other.result(), int(QDialog::Rejected));
    }

    void usedRecordsAreNotDeleted_data() { test::addEngineRows(); }
    void usedRecordsAreNotDeleted()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        test::addClient(c, QStringLiteral("00001"), QStringLiteral("甲"), 1);
        test::addClient(c, QStringLiteral("00002"), QStringLiteral("乙"), 1);
        test::addClient(c, QStringLiteral("00003"), QStringLiteral("丙"), 1);
        // 00002 gets two quotations. The second is flagged IsDelete = 1, yet the expected message
        // shows it still blocks the deletion.
        test::addQuotation(c, QStringLiteral("BJ2405180001"), QStringLiteral("00002"));
        test::addQuotation(c, QStringLiteral("BJ2405180002"), QStringLiteral("00002"));
        Query(c, QStringLiteral("UPDATE Quotation_Head SET IsDelete = 1 WHERE BillNo = 'BJ2405180002'")).execute();

        test::ScriptedDialogsScope dialogs;
        TForm_Client_List list;
        ui::DataGrid *grid = list.grid();
        // The focused row is unused; another selected row blocks the deletion.
        grid->selectRows({rowOf(grid, QStringLiteral("Corp_code"), QStringLiteral("00001")),
                          rowOf(grid, QStringLiteral("Corp_code"), QStringLiteral("00002"))});
        // Selecting an unused and a used client blocks the whole deletion. No question is asked,
        // the message lists every quotation number on its own line, and all three clients remain.
        list.actions().runAction(QStringLiteral("Action_DeleteCustomer"));
        QCOMPARE(dialogs->texts(QStringLiteral("information")),
                 QStringList{QStringLiteral("该客户已经被报价单使用，不能删除。如果要删除该客户请先删除以下报价单：\nBJ2405180001\nBJ2405180002")});
        QCOMPARE(test::cell(c, QStringLiteral("SELECT COUNT(*) FROM Client")).toInt(), 3);
        grid->selectRows({rowOf(grid, QStringLiteral("Corp_code"), QStringLiteral("00001")),
                          rowOf(grid, QStringLiteral("Corp_code"), QStringLiteral("00003"))});
        // With only unused clients selected, Yes deletes both; 00002 is the sole row left and the
        // footer counts one record.
        dialogs->answerQuestion(true);
        list.actions().runAction(QStringLiteral("Action_DeleteCustomer"));
        QCOMPARE(test::cell(c, QStringLiteral("SELECT Corp_code FROM Client")).toString(), QStringLiteral("00002"));
        QCOMPARE(grid->footerTexts(), QStringList{QStringLiteral("1 条记录")});

        // A supplier used by goods lists code and name of each goods row.
        test::addProvider(c, QStringLiteral("00010"), QStringLiteral("厂甲"), 1);
        // Goods SP00000001 names supplier 00011 as its provider.
        test::addProvider(c, QStringLiteral("00011"), QStringLiteral("厂乙"), 1);
        test::addGoods(c, QStringLiteral("SP00000001"), QStringLiteral("玻璃杯"), 1, QStringLiteral("00011"));
        dialogs->clear();
        TForm_Provider_List providers;
        // Rows 0 and 1 are the only two suppliers, so both are selected without rowOf. 00011
        // blocks the deletion, and the message lists the goods as code, a blank and name.
        providers.grid()->selectRows({0, 1});
        providers.actions().runAction(QStringLiteral("Action_DeleteCustomer"));
        QCOMPARE(dialogs->texts(QStringLiteral("information")),
                 QStringList{QStringLiteral("该供应商已经被商品使用，不能删除。如果要删除该客户请先删除以下商品：\nSP00000001 玻璃杯")});
        QCOMPARE(test::cell(c, QStringLiteral("SELECT COUNT(*) FROM Provider")).toInt(), 2);
    }

    void searchKeepsMatchingClients_data() { test::addEngineRows(); }
    void searchKeepsMatchingClients()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        // Two clients sit in category 组 and two at the root. 22222 gets one more text value
        // holding a percent sign and an underscore.
        const int group = test::addCategory(c, QStringLiteral("Client_group"), QStringLiteral("组"), 1);
        test::addClient(c, QStringLiteral("10001"), QStringLiteral("Anna"), group);
        test::addClient(c, QStringLiteral("12345"), QStringLiteral("李00"), group);
        test::addClient(c, QStringLiteral("22222"), QStringLiteral("王"), 1, QStringLiteral("Hotel 100% a_b"));
        test::addClient(c, QStringLiteral("33333"), test::awkwardText(20), 1);

        test::ScriptedDialogsScope dialogs;
        TForm_Client_List list;
        CategoryTreePane *pane = list.categories();
        QVERIFY(pane->focusCategory(group));
        // A search moves focus to the root and searches every client. 10001 matches, so the blanks
        // around 00 are not part of the match. The expected list runs from the highest code to the
        // lowest, so shown order is checked too.
        pane->search(QStringLiteral(" 00 "));
        QCOMPARE(pane->focusedId().toInt(), 1);
        QCOMPARE(columnValues(list.grid(), QStringLiteral("Corp_code")),
                 (QStringList{QStringLiteral("33333"), QStringLiteral("22222"), QStringLiteral("12345"), QStringLiteral("10001")}));
        // Matching ignores case: aNNa finds Anna.
        pane->search(QStringLiteral("aNNa"));
        QCOMPARE(columnValues(list.grid(), QStringLiteral("Corp_code")), QStringList{QStringLiteral("10001")});
        // The percent sign and the underscore match as plain characters, not as wildcards. Only
        // the two root clients whose texts hold them are kept.
        pane->search(QStringLiteral("%"));
        QCOMPARE(columnValues(list.grid(), QStringLiteral("Corp_code")), (QStringList{QStringLiteral("33333"), QStringLiteral("22222")}));
        pane->search(QStringLiteral("_b"));
        QCOMPARE(columnValues(list.grid(), QStringLiteral("Corp_code")), (QStringList{QStringLiteral("33333"), QStringLiteral("22222")}));
        pane->search(QStringLiteral("Hotel 100"));
        QCOMPARE(columnValues(list.grid(), QStringLiteral("Corp_code")), QStringList{QStringLiteral("22222")});
        pane->search(test::awkwardText(20).left(12));
        QCOMPARE(columnValues(list.grid(), QStringLiteral("Corp_code")), QStringList{QStringLiteral("33333")});
        // A search of blanks keeps all four rows. A search with no hit leaves an empty grid with a
        // footer of 0 records, and showAll brings all four back.
        pane->search(QStringLiteral("   "));
        QCOMPARE(list.grid()->model()->shownRowCount(), 4);
        pane->search(QStringLiteral("zzz"));
        QCOMPARE(list.grid()->footerTexts(), QStringList{QStringLiteral("0 条记录")});
        pane->showAll();
        QCOMPARE(list.grid()->model()->shownRowCount(), 4);
    }

    void editorFieldsKeepAwkwardText_data() { test::addEngineRows(); }
    void editorFieldsKeepAwkwardText()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        // The same scripted add runs for the client and the supplier window, each with a fresh
        // dialog scope and its own list.
        for (const PartnerKind *kind : {&PartnerKind::client(), &PartnerKind::provider()}) {
            test::ScriptedDialogsScope dialogs;
            std::unique_ptr<PartnerListWindow> list;
            if (kind == &PartnerKind::client())
                list = std::make_unique<TForm_Client_List>();
            else
                list = std::make_unique<TForm_Provider_List>();
            QMap<QString, QString> typed;
            QString shownTwice;
            dialogs->onModal([&](QDialog *d) -> int {
                auto *editor = static_cast<PartnerEditWindow *>(d);
                QSet<QString> done;
                // Every editor field except Corp_code is filled with awkward text of the field's
                // size. done compares column names in lower case, so a column listed more than
                // once, in any case, is filled only once.
                for (const PartnerField &f : kind->editorFields) {
                    if (done.contains(f.column.toLower()) || f.column == QLatin1String("Corp_code"))
                        continue;
                    done.insert(f.column.toLower());
                    const QString value = test::awkwardText(f.size);
                    typed.insert(f.column, value);
                    QWidget *w = editor->fieldEditor(f.column);
                    // Line edits need textEdited emitted by hand to register the change; any other
                    // editor is treated as a MemoEdit and takes plain text.
                    if (auto *line = qobject_cast<QLineEdit *>(w)) {
                        line->setText(value);
                        emit line->textEdited(line->text());
                    } else {
                        static_cast<ui::MemoEdit *>(w)->setPlainText(value);
                    }
                }
                // A column shown twice shows the value typed in the other editor.
                if (kind == &PartnerKind::client())
                    shownTwice = qobject_cast<QLineEdit *>(editor->fieldEditor(QStringLiteral("Corp_name"), 1))->text();
                // Save runs through the editor's own action before closeEditor, so the row is
                // stored by the time the editor closes and the modal result is read.
                editor->actions().runAction(QStringLiteral("Action_Save"));
                editor->closeEditor();
                return d->result();
            });
            list->actions().runAction(QStringLiteral("Action_AddCustomer"));
            if (kind == &PartnerKind::client())
                QCOMPARE(shownTwice, typed.value(QStringLiteral("Corp_name")));
            // The table must hold exactly the one new row, with every typed value read back
            // unchanged.
            Query q(c, QStringLiteral("SELECT * FROM %1").arg(kind->table));
            RowSet &rows = q.open();
            QCOMPARE(rows.recordCount(), 1);
            for (auto it = typed.begin(); it != typed.end(); ++it)
                QCOMPARE(rows.asString(it.key()), it.value());
            // A search for such a text finds the row and breaks nothing.
            list->categories()->search(typed.first().left(20));
            // The search uses the first 20 characters of the alphabetically first column's value,
            // because QMap keeps keys sorted. It must find just that row.
            QCOMPARE(list->grid()->model()->shownRowCount(), 1);
        }
    }

    void addressLabelsOfThreeClients_data() { test::addEngineRows(); }
    void addressLabelsOfThreeClients()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        // The label report template is copied from the source tree named by QM_SOURCE_DIR into the
        // program folder's Report directory.
        QDir().mkpath(folder.path() + QStringLiteral("Report"));
        QVERIFY(QFile::copy(QString::fromLocal8Bit(qgetenv("QM_SOURCE_DIR")) + QStringLiteral("/resources/Report/Tessaly_ClientAddr.zrm"),
                            folder.path() + QStringLiteral("Report/Tessaly_ClientAddr.zrm")));
        test::addClient(c, QStringLiteral("00001"), QStringLiteral("甲"), 1);
        // The code O'1 holds a single quote, which must survive both the selection and the report
        // run below.
        test::addClient(c, QStringLiteral("O'1"), QStringLiteral("乙"), 1);
        test::addClient(c, QStringLiteral("00003"), QStringLiteral("丙"), 1);
        test::addClient(c, QStringLiteral("00004"), QStringLiteral("丁"), 1);
        Query(c, QStringLiteral("UPDATE Client SET Corp_address = :a, Linkman_country = :k, recipients = :r WHERE Corp_code = '00001'"))
            .bind(QStringLiteral("a"), QStringLiteral("广州市天河路1号"))
            .bind(QStringLiteral("k"), QStringLiteral("中国"))
            .bind(QStringLiteral("r"), QStringLiteral("张经理"))
            .execute();

        QVariantMap values;
        // labelStatement returns the SQL for the given codes and fills values with its bind
        // parameters, which are bound one by one before the query is opened.
        const QString sql = reports::TQuickReport_ClientAddr::labelStatement({QStringLiteral("00001")}, &values);
        Query q(c, sql);
        for (auto it = values.begin(); it != values.end(); ++it)
            q.bind(it.key(), it.value());
        // For 00001 the block is the address, two blanks, the country, a blank, CR LF and then the
        // empty telephone.
        QCOMPARE(q.open().asString(QStringLiteral("address_block")), QStringLiteral("广州市天河路1号  中国 \r\n"));

        test::ScriptedDialogsScope dialogs;
        TForm_Client_List list;
        ui::DataGrid *grid = list.grid();
        grid->selectRows({rowOf(grid, QStringLiteral("Corp_code"), QStringLiteral("00001")), rowOf(grid, QStringLiteral("Corp_code"), QStringLiteral("O'1")),
                          rowOf(grid, QStringLiteral("Corp_code"), QStringLiteral("00004"))});
        QVector<QRectF> frames;
        QStringList texts;
        int pages = 0;
        // The script fills the report itself and collects page 0: rectangles are the label frames
        // and non-empty text items are the label texts. It returns Accepted without showing
        // anything.
        dialogs->onModal([&](QDialog *d) -> int {
            auto *report = qobject_cast<reports::TQuickReport_ClientAddr *>(d);
            report->fillReport();
            pages = report->previewFrame()->report().pageCount();
            for (const auto &item : report->previewFrame()->report().page(0).items) {
                if (item.kind == reports::Primitive::Kind::Rect)
                    frames << item.rect;
                else if (item.kind == reports::Primitive::Kind::Text && !item.text().isEmpty())
                    texts << item.text();
            }
            return int(QDialog::Accepted);
        });
        list.actions().runAction(QStringLiteral("Action1"));
        // printedCodes holds the three selected codes, O'1 among them.
        QCOMPARE(list.printedCodes().size(), 3);
        QVERIFY(list.printedCodes().contains(QStringLiteral("O'1")));
        // Three labels, two to a row: 93.9 mm wide, 91.8 mm high, 2 mm apart, 10 mm margins.
        QCOMPARE(pages, 1);
        // Worked layout: the second frame starts at 10 + 93.9 + 2 = 105.9 mm on the first row. The
        // third starts one row lower at 10 + 91.8 = 101.8 mm, directly under the first with no
        // vertical gap.
        QCOMPARE(frames.size(), 3);
        QCOMPARE(frames[0].topLeft(), QPointF(10, 10));
        QVERIFY(qAbs(frames[1].left() - (10 + 93.9 + 2)) < 0.01);
        QCOMPARE(frames[1].top(), 10.0);
        QVERIFY(qAbs(frames[2].top() - (10 + 91.8)) < 0.01);
        QVERIFY(qAbs(frames[0].width() - 93.9) < 0.01 && qAbs(frames[0].height() - 91.8) < 0.01);
        // The recipient is its own text item. In the rendered text, the CR LF of the statement
        // appears as a single line feed.
        QVERIFY(texts.contains(QStringLiteral("张经理")));
        // The address block: address, two blanks, the country, a blank, a line break, the (empty) telephone.
        QVERIFY2(texts.contains(QStringLiteral("广州市天河路1号  中国 \n")), qPrintable(texts.join(QLatin1Char('|'))));
        // With no current row the label action only reports that no record is chosen.
        grid->setCurrentRow(-1);
        list.actions().runAction(QStringLiteral("Action1"));
        QCOMPARE(dialogs->texts(QStringLiteral("information")), QStringList{QStringLiteral("请选择一条记录")});
    }

    // 对账单 and 往来单据 of the client list open for the chosen client; with none chosen they say so.
    void statementAndDocumentsOfTheChosenClient_data() { test::addEngineRows(); }
    void statementAndDocumentsOfTheChosenClient()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        test::addClient(module.ADOConnection_Main, QStringLiteral("00001"), QStringLiteral("甲"), 1);
        QString documentsFor;
        // The documents window is replaced by a recorder under the key ClientDocuments, so the
        // action only stores the code it was asked to open.
        ui::WindowOpeners::set(QStringLiteral("ClientDocuments"), [&documentsFor](QWidget *, const QString &code) { documentsFor = code; });
        test::ScriptedDialogsScope dialogs;
        TForm_Client_List list;
        ui::DataGrid *grid = list.grid();
        grid->selectRows({rowOf(grid, QStringLiteral("Corp_code"), QStringLiteral("00001"))});
        QString statementFor;
        // The statement dialog is intercepted: its key is recorded and it is rejected without
        // running.
        dialogs->onModal([&statementFor](QDialog *d) {
            if (auto *statement = qobject_cast<reports::TReport_ClientStatement *>(d))
                statementFor = statement->key();
            return int(QDialog::Rejected);
        });
        list.actions().runAction(QStringLiteral("Action_ClientStatement"));
        list.actions().runAction(QStringLiteral("Action_OrderFormList"));
        // Both actions act on the selected client 00001.
        QCOMPARE(statementFor, QStringLiteral("00001"));
        QCOMPARE(documentsFor, QStringLiteral("00001"));
        // Both the current row and the selection are cleared, so no client is chosen and the
        // statement action only shows its message.
        grid->setCurrentRow(-1);
        grid->selectRows({});
        list.actions().runAction(QStringLiteral("Action_ClientStatement"));
        QCOMPARE(dialogs->texts(QStringLiteral("information")), QStringList{QStringLiteral("请选择客户")});
    }
};

// QTEST_MAIN supplies main and runs every private slot of TestPartners. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestPartners)
#include "tst_partners.moc"
