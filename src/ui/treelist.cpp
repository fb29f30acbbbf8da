/*
 * Extends a tree view over its own TreeListModel with focus by key and rules for drag and drop.
 * During a drag, dragMoveEvent builds a TreeDrop with dropAt, tests it with canDrop and stores a
 * mark for paintEvent to draw. dropEvent builds the TreeDrop again and passes it to drop, which
 * either calls the window's handler or writes the new parent itself. mDropMark is the state the
 * drag events share with painting; it is cleared on leave, on drop and on model reset.
 */
#include "ui/treelist.h"

#include "ui/application.h"
#include "ui/gridmodel.h"
#include "ui/treelistmodel.h"

#include <QDragMoveEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QPainter>

namespace qm::ui {

TreeList::TreeList(QWidget *parent)
    : QTreeView(parent)
{
    setObjectName(QStringLiteral("TreeList"));
    mModel = new TreeListModel(this);
    setModel(mModel);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformRowHeights(true);
    // A reset rebuilds every index, so a mark kept from before it could point at a row that has
    // moved.
    connect(mModel, &QAbstractItemModel::modelReset, this, [this] { mDropMark = QRect(); });
}

QVariant TreeList::focusedKey() const { return mModel->keyOf(currentIndex()); }

int TreeList::focusedRow() const { return mModel->sourceRow(currentIndex()); }

bool TreeList::setFocusedKey(const QVariant &key)
{
    const QModelIndex index = mModel->indexOfKey(key);
    if (!index.isValid())
        return false;
    // Every ancestor is expanded first, so the node is visible when the view scrolls to it.
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
        expand(p);
    setCurrentIndex(index);
    scrollTo(index);
    return true;
}

void TreeList::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTreeView::currentChanged(current, previous);
    emit focusedKeyChanged(mModel->keyOf(current));
}

void TreeList::setDragDropEnabled(bool enabled)
{
    setDragEnabled(enabled);
    setAcceptDrops(enabled);
    viewport()->setAcceptDrops(enabled);
    setDragDropMode(enabled ? QAbstractItemView::DragDrop : QAbstractItemView::NoDragDrop);
    setDropIndicatorShown(false); // the tree draws its own mark
}

// ---------------------------------------------------------------- drop rules

std::optional<TreeDrop> TreeList::dropAt(const QMimeData *mime, const QPoint &pos) const
{
    if (!mime)
        return std::nullopt;
    TreeDrop drop;
    if (mime->hasFormat(TreeListModel::kNodeMimeType)) {
        drop.kind = TreeDrop::Kind::Node;
        const QString keyText = QString::fromUtf8(mime->data(TreeListModel::kNodeMimeType));
        const QModelIndex dragged = mModel->indexOfKey(keyText);
        // A key this model cannot find is kept as raw text; canDrop then rejects it as a node of
        // another tree.
        drop.draggedKey = dragged.isValid() ? mModel->keyOf(dragged) : QVariant(keyText);
    } else if (mime->hasFormat(GridModel::kRowsMimeType)) {
        drop.kind = TreeDrop::Kind::Records;
        drop.records = GridModel::rowsFromMime(mime);
    } else {
        return std::nullopt;
    }
    const QModelIndex target = indexAt(pos);
    if (target.isValid()) {
        drop.targetKey = mModel->keyOf(target);
        // The upper quarter of a row places a node before it; the rest files it as a child.
        const QRect rect = visualRect(target);
        // Only nodes can go before a sibling; grid records always land on the target. Example: for
        // a row with top 40 and height 20 the threshold is 45, so y from 40 to 44 means before and
        // 45 or more means as a child.
        const bool before = drop.kind == TreeDrop::Kind::Node && pos.y() < rect.top() + rect.height() / 4;
        drop.position = before ? TreeDrop::Position::BeforeSibling : TreeDrop::Position::AsChild;
        // Before a sibling, the dragged node takes the target's own parent value, so it lands on
        // the target's level.
        drop.newParentValue = before ? mModel->parentValueOf(drop.targetKey) : drop.targetKey;
    }
    return drop;
}

bool TreeList::canDrop(const TreeDrop &drop) const
{
    if (drop.kind == TreeDrop::Kind::Node) {
        if (!mModel->indexOfKey(drop.draggedKey).isValid())
            return false; // a node of another tree
        // A null target skips this test; drop and dragMoveEvent reject null targets themselves.
        if (!drop.targetKey.isNull() && mModel->isSelfOrDescendant(drop.targetKey, drop.draggedKey))
            return false; // onto itself or below itself
    }
    // With no window check set, anything that passes the tree's own rules is allowed.
    return !mDropCheck || mDropCheck(drop);
}

bool TreeList::drop(const TreeDrop &drop)
{
    if (drop.targetKey.isNull() || !canDrop(drop))
        return false;
    if (drop.kind == TreeDrop::Kind::Records) {
        if (mRecordsDrop)
            mRecordsDrop(drop);
        // When no records handler is set, the drop reports that nothing was done.
        return bool(mRecordsDrop);
    }
    const QVariant moved = drop.draggedKey;
    if (mNodeDrop)
        mNodeDrop(drop);
    else
        mModel->setParentValue(drop.draggedKey, drop.newParentValue);
    // Refocuses the moved node after the tree has changed, which expands its new parents.
    setFocusedKey(moved);
    return true;
}

// ---------------------------------------------------------------- events

void TreeList::startDrag(Qt::DropActions supportedActions)
{
    emit dragStarted(focusedKey());
    QTreeView::startDrag(supportedActions);
    emit dragEnded();
}

void TreeList::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(TreeListModel::kNodeMimeType) || event->mimeData()->hasFormat(GridModel::kRowsMimeType))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TreeList::dragMoveEvent(QDragMoveEvent *event)
{
    // Exceptions from the model or the window's check are shown to the user, and the drag is
    // refused rather than passed on.
    try {
        const QPoint pos = event->position().toPoint();
        const auto drop = dropAt(event->mimeData(), pos);
        const bool allowed = drop && !drop->targetKey.isNull() && canDrop(*drop);
        mDropMark = QRect();
        if (allowed) {
            const QRect rect = visualRect(indexAt(pos));
            mDropMarkIsLine = drop->position == TreeDrop::Position::BeforeSibling;
            // A before-sibling drop is marked by a 2-pixel strip at the row's top. A child drop is
            // marked by the row's outline, shrunk by one pixel so that drawRect stays inside the
            // row.
            mDropMark = mDropMarkIsLine ? QRect(rect.left(), rect.top(), rect.width(), 2) : rect.adjusted(0, 0, -1, -1);
            event->acceptProposedAction();
        } else {
            event->ignore();
        }
        viewport()->update();
    } catch (...) {
        event->ignore();
        Application::showCurrentException();
    }
}

void TreeList::dragLeaveEvent(QDragLeaveEvent *event)
{
    mDropMark = QRect();
    viewport()->update();
    QTreeView::dragLeaveEvent(event);
}

void TreeList::dropEvent(QDropEvent *event)
{
    // The mark is cleared first, so it disappears even when the drop fails or throws.
    mDropMark = QRect();
    viewport()->update();
    try {
        const auto target = dropAt(event->mimeData(), event->position().toPoint());
        if (target && drop(*target)) {
            // The tree wrote the move itself: the source view must not remove anything.
            event->setDropAction(Qt::CopyAction);
            event->accept();
            return;
        }
        event->ignore();
    } catch (...) {
        event->ignore();
        Application::showCurrentException();
    }
}

void TreeList::paintEvent(QPaintEvent *event)
{
    // The mark is painted after the rows, so it appears on top of them.
    QTreeView::paintEvent(event);
    if (mDropMark.isNull())
        return;
    QPainter painter(viewport());
    painter.setPen(QPen(QColor(0xFF, 0x8C, 0x00), 2));
    if (mDropMarkIsLine)
        painter.drawLine(mDropMark.topLeft(), mDropMark.topRight());
    else
        painter.drawRect(mDropMark);
}

} // namespace qm::ui
