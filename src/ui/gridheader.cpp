/*
 * Extends the horizontal header with a small drop-down arrow at the left of each filterable
 * section, coloured while that column's filter is in force. A left click on the arrow emits
 * filterButtonClicked instead of sorting. isFilterable decides for painting, sizing and
 * hit-testing alike, so all three agree on which sections carry a button.
 */
#include "ui/gridheader.h"

#include "ui/gridmodel.h"

#include <QMouseEvent>
#include <QPainter>

namespace qm::ui {

namespace {
constexpr int kButtonWidth = 14;
}

GridHeader::GridHeader(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setObjectName(QStringLiteral("GridHeader"));
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
}

void GridHeader::setFilterButtonsVisible(bool visible)
{
    mFilterButtons = visible;
    viewport()->update();
}

bool GridHeader::isFilterable(int logicalIndex) const
{
    const auto *grid = qobject_cast<const GridModel *>(model());
    // False when buttons are off, when the model is not a GridModel, or when the index is outside
    // its grid columns (logicalIndexAt gives -1 off any section).
    return mFilterButtons && grid && logicalIndex >= 0 && logicalIndex < grid->columnCountOfGrid()
        && grid->column(logicalIndex).isFilterable();
}

QRect GridHeader::filterButtonRect(int logicalIndex) const
{
    if (!isFilterable(logicalIndex))
        return {};
    // At the left end: the right end holds the sort mark.
    return {sectionViewportPosition(logicalIndex) + 2, 2, kButtonWidth, viewport()->height() - 4};
}

QSize GridHeader::sectionSizeFromContents(int logicalIndex) const
{
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    // 2 × (14 + 2) = 32 extra pixels, giving room on both sides because the caption is centred.
    if (isFilterable(logicalIndex))
        size.rwidth() += 2 * (kButtonWidth + 2); // the centred caption stays clear of the button
    return size;
}

void GridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // The base leaves the painter in a state that hides later drawing: keep ours apart.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    if (!isFilterable(logicalIndex))
        return;
    const auto *grid = qobject_cast<const GridModel *>(model());
    // A column counts as filtered when any condition names its field, compared case-insensitively.
    // Orange is used only while the filter is also active.
    bool filtered = false;
    for (const FilterCondition &c : grid->filterConditions())
        filtered = filtered || c.field().compare(grid->column(logicalIndex).field(), Qt::CaseInsensitive) == 0;
    painter->save();
    const QRect button(rect.left() + 2, rect.top() + 2, kButtonWidth, rect.height() - 4);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(filtered && grid->isFilterActive() ? QColor(0xFF, 0x8C, 0x00) : QColor(0x15, 0x42, 0x8B));
    const QPointF c = QRectF(button).center();
    const QPolygonF arrow({QPointF(c.x() - 4, c.y() - 2), QPointF(c.x() + 4, c.y() - 2), QPointF(c.x(), c.y() + 3)});
    painter->drawPolygon(arrow);
    painter->restore();
}

void GridHeader::mousePressEvent(QMouseEvent *event)
{
    const int logical = logicalIndexAt(event->position().toPoint());
    // filterButtonRect is empty for sections without a button, so such a click falls through to
    // the base class and sorts as usual.
    if (event->button() == Qt::LeftButton && filterButtonRect(logical).contains(event->position().toPoint())) {
        emit filterButtonClicked(logical, event->globalPosition().toPoint());
        event->accept();
        return; // a filter button does not sort
    }
    QHeaderView::mousePressEvent(event);
}

} // namespace qm::ui
