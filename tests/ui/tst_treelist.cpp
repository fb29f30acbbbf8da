// The tree list over self-referencing rows: building, focus, icons and check
// images, expand and collapse, and the rules of drag and drop.
#include "rowsfixture.h"
#include "ui/datagrid.h"
#include "ui/gridmodel.h"
#include "ui/gridview.h"
#include "ui/treelist.h"
#include "ui/treelistmodel.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTest>

using namespace qm;
using namespace qm::ui;

namespace {

/// A client category tree: 1 root; 2 酒店, 3 餐厅 under it; 4 五星 under 2;
/// 5 names a parent that does not exist and so stands at the top.
RowSet categories()
{
    // Parent_id -1 on the root matches the root value that setUpCategoryTree passes to setFields,
    // and row 5 names parent 99, which no row has. Only row 3 carries a non-zero ico_no.
    return test::makeRows({QStringLiteral("id INTEGER"), QStringLiteral("Class_name TEXT"), QStringLiteral("Parent_id INTEGER"),
                           QStringLiteral("ico_no INTEGER")},
                          {{1, QStringLiteral("全部客户"), -1, 0},
                           {2, QStringLiteral("酒店"), 1, 0},
                           {3, QStringLiteral("餐厅"), 1, 1},
                           {4, QStringLiteral("五星"), 2, 0},
                           {5, QStringLiteral("孤立"), 99, 0}});
}

// Sets the key, parent and display fields and the image field before handing over the rows. The
// in-memory editable row set is what lets the drop tests read a changed parent through
// parentValueOf afterwards.
void setUpCategoryTree(TreeList &tree, const RowSet &rows)
{
    // Any non-null icon serves, since buildsTheTreeFromParentColumn only checks that the root's
    // decoration is not null.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::blue);
    // The third argument, -1, is the parent value written on the root row of categories().
    tree.treeModel()->setFields(QStringLiteral("id"), QStringLiteral("Parent_id"), -1, QStringLiteral("Class_name"));
    tree.treeModel()->setImageField(QStringLiteral("ico_no"), {QIcon(pixmap), QIcon(pixmap)});
    tree.treeModel()->setRowSetEditableInMemory(rows);
    // Without this the drop tests' enter events would have no drop target to accept them.
    tree.setDragDropEnabled(true);
    // Gives the rows real on-screen rectangles for pointOn to aim at once the tree is shown.
    tree.resize(300, 300);
}

// Packs one node, found by its key, as a drag started in the tree itself would. The caller owns
// the returned QMimeData, which is why the tests hold it in a unique_ptr.
QMimeData *nodeMime(TreeList &tree, const QVariant &key)
{
    return tree.treeModel()->mimeData({tree.treeModel()->indexOfKey(key)});
}

/// A point inside the row of `key`: its upper quarter (before) or its middle (child).
QPoint pointOn(TreeList &tree, const QVariant &key, bool upperQuarter)
{
    // visualRect is empty for a row hidden under a collapsed parent, so callers expand the tree
    // first. top() + 1 lands in the upper quarter of any row taller than four pixels.
    const QRect rect = tree.visualRect(tree.treeModel()->indexOfKey(key));
    return upperQuarter ? QPoint(rect.center().x(), rect.top() + 1) : rect.center();
}

/// Sends a drop of `mime` at `pos` to the tree's viewport, as a drag would.
bool sendDrop(TreeList &tree, QMimeData *mime, const QPoint &pos)
{
    // Sends enter, move and drop in the order a real drag delivers them.
    QDragEnterEvent enter(pos, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree.viewport(), &enter); // makes the tree the drag's target
    // Stops at the first refusal, so a drop event is never sent to a view that has not accepted
    // the drag.
    if (!enter.isAccepted())
        return false;
    // The spot under the cursor is judged on the move, so a refused move here stands for a refused
    // drop.
    QDragMoveEvent move(pos, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree.viewport(), &move);
    if (!move.isAccepted())
        return false;
    // The drop's accepted flag is what the tests read as "the tree took it".
    QDropEvent drop(QPointF(pos), Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree.viewport(), &drop);
    return drop.isAccepted();
}

} // namespace

class TestTreeList : public QObject
{
    Q_OBJECT

private slots:
    // categories() gives two top rows: 1, and 5 because its parent 99 is missing. The children of
    // 1 come in row order, 2 and then 3, so 餐厅 sits at child index 1.
    void buildsTheTreeFromParentColumn()
    {
        TreeList tree;
        setUpCategoryTree(tree, categories());
        TreeListModel *model = tree.treeModel();
        QCOMPARE(model->rowCount(), 2); // the root and the row whose parent is missing
        const QModelIndex root = model->index(0, 0);
        QCOMPARE(root.data().toString(), QStringLiteral("全部客户"));
        QCOMPARE(model->rowCount(root), 2);
        QCOMPARE(model->index(1, 0, root).data().toString(), QStringLiteral("餐厅"));
        QCOMPARE(model->indexOfKey(4).parent().data().toString(), QStringLiteral("酒店"));
        QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("孤立"));
        QVERIFY(model->isTopLevel(1));
        QVERIFY(!model->isTopLevel(4));
        // 4 lies under 2, and 2 lies under 1, so 4 is below 1. 3 is a sibling of 2, not below it.
        QVERIFY(model->isSelfOrDescendant(4, 1));
        QVERIFY(!model->isSelfOrDescendant(3, 2));
        // The root's ico_no of 0 still picks an icon from the list given to setImageField.
        QVERIFY(!model->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    }

    // 1 and 2 name each other as parent and 3 names itself, so no chain ever reaches a root. All
    // three rows must still appear exactly once.
    void ringsOfParentsDoNotHideRows()
    {
        TreeList tree;
        tree.treeModel()->setFields(QStringLiteral("id"), QStringLiteral("Parent_id"), -1, QStringLiteral("Class_name"));
        tree.treeModel()->setRowSet(test::makeRows({QStringLiteral("id INTEGER"), QStringLiteral("Class_name TEXT"), QStringLiteral("Parent_id INTEGER")},
                                                   {{1, QStringLiteral("甲"), 2}, {2, QStringLiteral("乙"), 1}, {3, QStringLiteral("丙"), 3}}));
        int shown = 0;
        // Walks every level. If the model followed the ring as parents, this recursion would not
        // end, so reaching 3 shows that each row appears once.
        std::function<void(const QModelIndex &)> count = [&](const QModelIndex &parent) {
            for (int r = 0; r < tree.treeModel()->rowCount(parent); ++r) {
                ++shown;
                count(tree.treeModel()->index(r, 0, parent));
            }
        };
        count(QModelIndex());
        QCOMPARE(shown, 3);
    }

    // The groups carry "0", which is no User_name. Like row 5 of categories(), they stand at the
    // top because their parent is missing, not because they match the -1 root value.
    void textKeysAndTheUserTree()
    {
        // The user tree: key User_name, parent User_Group; groups carry "0" and form the top.
        TreeList tree;
        tree.treeModel()->setFields(QStringLiteral("User_name"), QStringLiteral("User_Group"), -1, QStringLiteral("User_name"));
        tree.treeModel()->setRowSet(test::makeRows({QStringLiteral("User_name TEXT"), QStringLiteral("User_Group TEXT")},
                                                   {{QStringLiteral("管理员组"), QStringLiteral("0")},
                                                    {QStringLiteral("超级用户"), QStringLiteral("管理员组")},
                                                    {QStringLiteral("销售组"), QStringLiteral("0")},
                                                    {QStringLiteral("小王"), QStringLiteral("销售组")}}));
        QCOMPARE(tree.treeModel()->rowCount(), 2);
        // Finding a nested key also expands its ancestors, as the check on 销售组 below shows. An
        // unknown key returns false.
        QVERIFY(tree.setFocusedKey(QStringLiteral("小王")));
        QCOMPARE(tree.focusedKey().toString(), QStringLiteral("小王"));
        QVERIFY(tree.isExpanded(tree.treeModel()->indexOfKey(QStringLiteral("销售组"))));
        QVERIFY(!tree.setFocusedKey(QStringLiteral("无此人")));
    }

    void checkImagesToggleInTheCopy()
    {
        TreeList tree;
        tree.treeModel()->setFields(QStringLiteral("id"), QStringLiteral("Parent_ID"), -1, QStringLiteral("Action_Title"));
        // img_no is read as the check state: 1 shows as checked and 0 as unchecked.
        tree.treeModel()->setCheckField(QStringLiteral("img_no"));
        tree.treeModel()->setRowSetEditableInMemory(test::makeRows(
            {QStringLiteral("id INTEGER"), QStringLiteral("Action_Title TEXT"), QStringLiteral("Parent_ID INTEGER"), QStringLiteral("img_no INTEGER")},
            {{1, QStringLiteral("客户管理"), -1, 0}, {2, QStringLiteral("增加客户"), 1, 1}}));
        const QModelIndex add = tree.treeModel()->indexOfKey(2);
        QCOMPARE(add.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        // Unchecking through setData writes 0 back into img_no of the in-memory row, which the
        // value() check two lines down reads.
        QVERIFY(tree.treeModel()->setData(add, Qt::Unchecked, Qt::CheckStateRole));
        QVERIFY(!tree.treeModel()->isChecked(add));
        QCOMPARE(tree.treeModel()->value(add, QStringLiteral("img_no")).toInt(), 0);
        QCOMPARE(tree.treeModel()->indexOfKey(1).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        // Row 1 has a child, so it can be expanded. collapseAll then closes it again.
        tree.expandAll();
        QVERIFY(tree.isExpanded(tree.treeModel()->indexOfKey(1)));
        tree.collapseAll();
        QVERIFY(!tree.isExpanded(tree.treeModel()->indexOfKey(1)));
    }

    // 餐厅 (3) dropped on the middle of 酒店 (2) takes 2 as its parent, and focus follows the moved
    // node. 五星 (4) dropped on 酒店's upper quarter takes 2's own parent, 1.
    void nodeDropsAsChildOrBeforeSibling()
    {
        TreeList tree;
        setUpCategoryTree(tree, categories());
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        tree.expandAll();

        // 餐厅 onto the middle of 酒店: a child of 酒店.
        std::unique_ptr<QMimeData> mime(nodeMime(tree, 3));
        QVERIFY(sendDrop(tree, mime.get(), pointOn(tree, 2, false)));
        QCOMPARE(tree.treeModel()->parentValueOf(3).toInt(), 2);
        QCOMPARE(tree.focusedKey().toInt(), 3);

        // 五星 onto the upper quarter of 酒店: before it, under the same parent.
        tree.expandAll();
        mime.reset(nodeMime(tree, 4));
        QVERIFY(sendDrop(tree, mime.get(), pointOn(tree, 2, true)));
        QCOMPARE(tree.treeModel()->parentValueOf(4).toInt(), 1);
    }

    // Dragging 2 onto itself, onto its child 4, or before 4 would each make 2 its own ancestor.
    // Each is refused before the drop check runs, so checks stays 0. Onto sibling 3, 2 moves under
    // 3 and keeps 4 as its child.
    void nodeNeverDropsOntoItselfOrItsDescendants()
    {
        TreeList tree;
        setUpCategoryTree(tree, categories());
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        tree.expandAll();
        int checks = 0;
        // Counts how often the window's check is consulted, and accepts every drop.
        tree.setDropCheck([&](const TreeDrop &) { ++checks; return true; });
        std::unique_ptr<QMimeData> mime(nodeMime(tree, 2));
        QVERIFY(!sendDrop(tree, mime.get(), pointOn(tree, 2, false)));  // itself
        QVERIFY(!sendDrop(tree, mime.get(), pointOn(tree, 4, false)));  // its child
        QVERIFY(!sendDrop(tree, mime.get(), pointOn(tree, 4, true)));   // before its child: still below itself
        QCOMPARE(checks, 0); // the window is not even asked
        QCOMPARE(tree.treeModel()->parentValueOf(2).toInt(), 1);
        QVERIFY(sendDrop(tree, mime.get(), pointOn(tree, 3, false)));   // onto a sibling is fine
        QCOMPARE(tree.treeModel()->parentValueOf(2).toInt(), 3);
        QCOMPARE(tree.treeModel()->parentValueOf(4).toInt(), 2); // its child moved along with it
    }

    // The check refuses node drags of top-level rows. Row 5 is top-level because parent 99 is
    // missing, so its drop onto 2 fails. 4 onto the middle of 3 passes, and the handler receives
    // dragged 4, target 3, new parent 3, AsChild, while Parent_id of 4 stays 2.
    void windowCheckRefusesAndHandlerWrites()
    {
        TreeList tree;
        setUpCategoryTree(tree, categories());
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        tree.expandAll();
        QString hint;
        // The client list's rule: a top-level category is never dragged.
        tree.setDropCheck([&](const TreeDrop &drop) {
            if (drop.kind == TreeDrop::Kind::Node && tree.treeModel()->isTopLevel(drop.draggedKey)) {
                hint.clear();
                return false;
            }
            hint = QStringLiteral("提示：可以拖放");
            return true;
        });
        QList<TreeDrop> written;
        // Once a node handler is set, the tree hands the drop to it. The final parentValueOf check
        // shows the tree itself no longer writes the new parent.
        tree.setNodeDropHandler([&](const TreeDrop &drop) { written << drop; });

        std::unique_ptr<QMimeData> mime(nodeMime(tree, 5));
        QVERIFY(!sendDrop(tree, mime.get(), pointOn(tree, 2, false)));
        QVERIFY(written.isEmpty());
        mime.reset(nodeMime(tree, 4));
        QVERIFY(sendDrop(tree, mime.get(), pointOn(tree, 3, false)));
        QCOMPARE(hint, QStringLiteral("提示：可以拖放"));
        QCOMPARE(written.size(), 1);
        QCOMPARE(written[0].draggedKey.toInt(), 4);
        QCOMPARE(written[0].targetKey.toInt(), 3);
        QCOMPARE(written[0].newParentValue.toInt(), 3);
        QCOMPARE(written[0].position, TreeDrop::Position::AsChild);
        QCOMPARE(tree.treeModel()->parentValueOf(4).toInt(), 2); // the handler owns the write
    }

    // Rows 0 and 2 of the grid are selected, which are IDs 11 and 13. 酒店 has 五星 beneath it, so the
    // check refuses it. 五星 is a leaf and accepts the records, even at its upper quarter, since a
    // record drop targets the row, not a place beside it.
    void recordsFromAGridDropOntoANode()
    {
        TreeList tree;
        setUpCategoryTree(tree, categories());
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        tree.expandAll();

        DataGrid clients;
        clients.addColumn(QStringLiteral("ID"), QStringLiteral("编号"));
        clients.addColumn(QStringLiteral("Linkman_name"), QStringLiteral("客户姓名"));
        clients.setMultiSelect(true);
        clients.setDragEnabled(true);
        clients.model()->setRowSet(test::makeRows({QStringLiteral("ID INTEGER"), QStringLiteral("Linkman_name TEXT")},
                                                  {{11, QStringLiteral("张三")}, {12, QStringLiteral("李四")}, {13, QStringLiteral("王五")}}));
        clients.selectRows({0, 2});
        // The grid must mark its rows draggable for its model to produce drag data from them.
        QVERIFY(clients.model()->flags(clients.model()->index(0, 0)) & Qt::ItemIsDragEnabled);

        // Records may go only to a category without sub-categories.
        tree.setDropCheck([&](const TreeDrop &drop) {
            // Node drags always pass. A records drop passes only when the target row has no
            // children.
            return drop.kind != TreeDrop::Kind::Records || tree.treeModel()->rowCount(tree.treeModel()->indexOfKey(drop.targetKey)) == 0;
        });
        QList<QVariant> moved;
        QVariant target;
        tree.setRecordsDropHandler([&](const TreeDrop &drop) {
            // drop.records holds row numbers in the grid's model, so the handler maps them back to
            // IDs itself.
            for (int row : drop.records)
                moved << clients.model()->value(row, QStringLiteral("ID"));
            target = drop.targetKey;
        });
        // selectedIndexes covers each cell of both selected rows. The handler still sees each row
        // once, as the {11, 13} comparison requires.
        std::unique_ptr<QMimeData> mime(clients.model()->mimeData(clients.view()->selectionModel()->selectedIndexes()));
        QVERIFY(!sendDrop(tree, mime.get(), pointOn(tree, 2, false))); // 酒店 has 五星 below it
        QVERIFY(moved.isEmpty());
        QVERIFY(sendDrop(tree, mime.get(), pointOn(tree, 4, true)));   // a record drop anywhere on the row files it there
        QCOMPARE(moved, (QList<QVariant>{11, 13}));
        QCOMPARE(target.toInt(), 4);
    }
};

// QTEST_MAIN supplies the application object the widgets need. The moc include builds the Q_OBJECT
// class declared in this source file.
QTEST_MAIN(TestTreeList)
#include "tst_treelist.moc"
