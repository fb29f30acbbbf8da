#pragma once

#include <QList>
#include <QRect>
#include <QTreeView>
#include <QVariant>
#include <functional>
#include <optional>

class QMimeData;

namespace qm::ui {

class TreeListModel;

/// What is being dragged over or dropped on a tree list.
struct TreeDrop
{
    enum class Kind { Node, Records };
    /// Where a dropped node goes relative to the target.
    enum class Position { AsChild, BeforeSibling };

    Kind kind = Kind::Node;
    QVariant draggedKey;        ///< the dragged node (Kind::Node)
    QList<int> records;         ///< source rows of the dragged grid rows (Kind::Records)
    QVariant targetKey;         ///< the node under the pointer; null when none
    Position position = Position::AsChild;
    /// The parent value the dragged node would get (Kind::Node).
    QVariant newParentValue;
};

/// A tree list over a TreeListModel: one column without header, icons or
/// check images, expand and collapse all, focus by key, and drag and drop of
/// its nodes (as a child of the target or before it as a sibling) and of rows
/// dragged from a data grid.
///
/// The window decides: the drop check says whether a drop is allowed (and
/// may show a hint); the drop handlers write the change. A node can never be
/// dropped onto itself or one of its descendants, whatever the check says.
/// Without a node-drop handler the tree writes the new parent into its source.
class TreeList : public QTreeView
{
    Q_OBJECT

public:
    explicit TreeList(QWidget *parent = nullptr);

    TreeListModel *treeModel() const { return mModel; }

    /// The key of the focused node; null when none.
    QVariant focusedKey() const;
    /// Focuses the node with `key` (expanding its parents); returns whether it exists.
    bool setFocusedKey(const QVariant &key);
    /// Source row of the focused node, or -1.
    int focusedRow() const;

    /// Whether nodes can be dragged and things dropped.
    void setDragDropEnabled(bool enabled);
    void setDropCheck(std::function<bool(const TreeDrop &)> check) { mDropCheck = std::move(check); }
    void setNodeDropHandler(std::function<void(const TreeDrop &)> handler) { mNodeDrop = std::move(handler); }
    void setRecordsDropHandler(std::function<void(const TreeDrop &)> handler) { mRecordsDrop = std::move(handler); }

    /// The drop `mime` would make at viewport point `pos`; none when it carries
    /// nothing the tree takes or the point is over no node.
    std::optional<TreeDrop> dropAt(const QMimeData *mime, const QPoint &pos) const;
    /// Whether `drop` is allowed: the tree's own rules, then the window's check.
    bool canDrop(const TreeDrop &drop) const;
    /// Carries out an allowed drop; returns whether it was carried out.
    bool drop(const TreeDrop &drop);

signals:
    /// The focused node changed (its key, null for none).
    void focusedKeyChanged(const QVariant &key);
    /// A drag of a node of this tree begins / ended.
    void dragStarted(const QVariant &key);
    void dragEnded();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void paintEvent(QPaintEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    TreeListModel *mModel;
    std::function<bool(const TreeDrop &)> mDropCheck;
    std::function<void(const TreeDrop &)> mNodeDrop;
    std::function<void(const TreeDrop &)> mRecordsDrop;
    QRect mDropMark;
    bool mDropMarkIsLine = false;
};

} // namespace qm::ui
