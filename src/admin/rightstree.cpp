#include "admin/rightstree.h"

#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace qm {

namespace {

/// Shows the check images but never toggles them on a click or a key: the
/// window toggles rights by its own rules.
class CheckImageDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool editorEvent(QEvent *, QAbstractItemModel *, const QStyleOptionViewItem &, const QModelIndex &) override
    {
        return false;
    }
};

} // namespace

RightsTree::RightsTree(QWidget *parent)
    : ui::TreeList(parent)
{
    setObjectName(QStringLiteral("RightsTree"));
    setItemDelegate(new CheckImageDelegate(this));
    setExpandsOnDoubleClick(false);
    connect(this, &QTreeView::expanded, this, [this] { mExpandClick = true; });
    connect(this, &QTreeView::collapsed, this, [this] { mExpandClick = true; });
}

void RightsTree::mousePressEvent(QMouseEvent *event)
{
    mExpandClick = false;
    ui::TreeList::mousePressEvent(event);
}

void RightsTree::mouseReleaseEvent(QMouseEvent *event)
{
    ui::TreeList::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    if (mExpandClick) {
        mExpandClick = false;
        return;
    }
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && index == currentIndex())
        emit nodeClicked(index);
}

} // namespace qm
