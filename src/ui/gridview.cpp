/*
 * Builds a data grid's table from its model, its own header, row indicator and delegate, then
 * paints an optional preview line under each row. Every row has one height: the font height plus
 * 8, plus the preview font's height plus 6 while the preview shows. updateRowHeight() hands the
 * preview part to the delegate and the total to the row indicator, and paintEvent() recovers the
 * preview part from rowHeight(0). After the table's own painting, each visible row's bottom strip
 * is painted over.
 */
#include "ui/gridview.h"

#include "ui/griddelegate.h"
#include "ui/gridheader.h"
#include "ui/gridmodel.h"
#include "ui/rowindicator.h"
#include "ui/stylecontrol.h"

#include <QPainter>

namespace qm::ui {

GridView::GridView(GridModel *model, QWidget *parent)
    : QTableView(parent), mModel(model)
{
    setObjectName(QStringLiteral("GridView"));
    mHeader = new GridHeader(this);
    setHorizontalHeader(mHeader);
    mIndicator = new RowIndicator(this);
    setVerticalHeader(mIndicator);
    mDelegate = new GridDelegate(model, this);
    setItemDelegate(mDelegate);
    setModel(model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAlternatingRowColors(true);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Column -1 shows no column as sorted.
    mHeader->setSortIndicator(-1, Qt::AscendingOrder);
    mHeader->setStretchLastSection(false); // a stretched last column would be squeezed below its caption
    mHeader->setMinimumSectionSize(40);
    updateRowHeight();
}

// A plain row is the font height plus 8 pixels of padding, so a 17-pixel font gives 25.
int GridView::baseRowHeight() const { return fontMetrics().height() + 8; }

void GridView::updateRowHeight()
{
    const int previewHeight = mPreviewVisible
        ? QFontMetrics(Public_StyleControl().cellStyle(QStringLiteral("Preview")).font).height() + 6
        : 0;
    mDelegate->setPreviewHeight(previewHeight);
    // The indicator's default section size sets every row, since its sections are fixed.
    mIndicator->setDefaultSectionSize(baseRowHeight() + previewHeight);
    viewport()->update();
}

void GridView::setPreviewVisible(bool visible)
{
    mPreviewVisible = visible;
    updateRowHeight();
}

void GridView::commitPendingEdit()
{
    // Only an open editor has a value to post, so in any other state nothing happens.
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget *editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void GridView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // The triangle marks the current row, so the indicator repaints on every change.
    mIndicator->viewport()->update();
}

void GridView::startDrag(Qt::DropActions supportedActions)
{
    // QTableView::startDrag runs the whole drag before it returns, so dragEnded follows the drop
    // or the cancel.
    emit dragStarted();
    QTableView::startDrag(supportedActions);
    emit dragEnded();
}

void GridView::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    if (!mPreviewVisible || mModel->previewField().isEmpty())
        return;
    // The preview line spans every column of the row, under the cells.
    const CellStyle style = Public_StyleControl().cellStyle(QStringLiteral("Preview"));
    // All rows share one height, so row 0 gives the preview height for every row.
    const int previewHeight = rowHeight(0) - baseRowHeight();
    QPainter painter(viewport());
    painter.setFont(style.font);
    const int first = qMax(0, rowAt(0));
    // rowAt() is -1 when the viewport's bottom lies below the last row; then the loop runs to the
    // end, and its rowCount bound stops it.
    const int last = rowAt(viewport()->height() - 1) < 0 ? model()->rowCount() - 1 : rowAt(viewport()->height() - 1);
    // The strip ends where the last column ends, or at the viewport edge: columns 600 wide
    // scrolled by 100 in an 800-wide viewport give 500.
    const int width = qMin(viewport()->width(), mHeader->length() - mHeader->offset());
    for (int row = first; row <= last && row < model()->rowCount(); ++row) {
        const QRect strip(0, rowViewportPosition(row) + rowHeight(row) - previewHeight, width, previewHeight);
        const bool selected = selectionModel() && selectionModel()->isRowSelected(row, QModelIndex());
        painter.fillRect(strip, selected ? palette().color(QPalette::Highlight) : style.background);
        painter.setPen(selected ? palette().color(QPalette::HighlightedText) : style.foreground);
        const QString text = model()->index(row, 0).data(GridModel::PreviewRole).toString();
        // The text starts 24 pixels in and keeps 4 pixels clear at the right.
        const QRect textRect = strip.adjusted(24, 0, -4, 0);
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
        // Without grid lines the strip's bottom line is drawn transparent.
        painter.setPen(gridStyle() == Qt::NoPen ? Qt::transparent : QColor(0xD5, 0xE0, 0xEE));
        painter.drawLine(strip.bottomLeft(), strip.bottomRight());
    }
}

} // namespace qm::ui
