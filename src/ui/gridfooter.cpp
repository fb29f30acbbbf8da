/*
 * Paints a strip under a grid's view with the model's footer texts, each in a bordered cell under
 * its column. It reads column positions and widths from the view. It repaints whenever the footer,
 * the model, column sizes or order, or the horizontal scroll change, so the cells keep to their
 * columns. fitColumns can widen columns so the texts fit.
 */
#include "ui/gridfooter.h"

#include "ui/gridheader.h"
#include "ui/gridmodel.h"
#include "ui/gridview.h"
#include "ui/rowindicator.h"
#include "ui/stylecontrol.h"

#include <QPainter>
#include <QScrollBar>

namespace qm::ui {

namespace {
constexpr int kPadding = 6;
}

GridFooter::GridFooter(GridView *view, QWidget *parent)
    : QFrame(parent), mView(view)
{
    setObjectName(QStringLiteral("GridFooter"));
    GridModel *model = view->gridModel();
    connect(model, &GridModel::footerChanged, this, [this] { update(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { update(); });
    connect(view->gridHeader(), &QHeaderView::sectionResized, this, [this] { update(); });
    connect(view->gridHeader(), &QHeaderView::sectionMoved, this, [this] { update(); });
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
}

QStringList GridFooter::texts() const
{
    QStringList result;
    const GridModel *model = mView->gridModel();
    for (int i = 0; i < model->footerItems().size(); ++i)
        result << model->footerText(i);
    return result;
}

QSize GridFooter::sizeHint() const { return {100, fontMetrics().height() + 10}; }

void GridFooter::fitColumns()
{
    const GridModel *model = mView->gridModel();
    for (int i = 0; i < model->footerItems().size(); ++i) {
        const int column = model->columnOf(model->footerItems()[i].field);
        if (column < 0)
            continue;
        // The width needed is the text's advance plus padding on both sides and 4 for the border
        // inset, e.g. an 80-pixel text needs 96. Columns are only widened, never narrowed.
        const int needed = fontMetrics().horizontalAdvance(model->footerText(i)) + 2 * kPadding + 4;
        if (mView->columnWidth(column) < needed)
            mView->setColumnWidth(column, needed);
    }
}

void GridFooter::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    const GridModel *model = mView->gridModel();
    QPainter painter(this);
    const CellStyle style = Public_StyleControl().cellStyle(QStringLiteral("Footer"));
    painter.fillRect(rect(), style.background);
    // Cells start after the view's frame and, when it is shown, the row header. Clipping to that
    // area keeps cells scrolled off to the left from drawing over the row header's place.
    const int left = mView->frameWidth() + (mView->verticalHeader()->isVisible() ? mView->verticalHeader()->width() : 0);
    painter.setClipRect(QRect(left, 0, width() - left, height()));
    // Items under one column share its cell.
    QMap<int, QStringList> byColumn;
    QMap<int, bool> sumColumn;
    for (int i = 0; i < model->footerItems().size(); ++i) {
        const int column = model->columnOf(model->footerItems()[i].field);
        if (column < 0 || mView->isColumnHidden(column))
            continue;
        byColumn[column] << model->footerText(i);
        // When several items share a column, the last one's kind decides the alignment: a sum is
        // right-aligned and anything else left-aligned.
        sumColumn[column] = model->footerItems()[i].kind == GridModel::FooterItem::Kind::Sum;
    }
    for (auto it = byColumn.cbegin(); it != byColumn.cend(); ++it) {
        // columnViewportPosition turns negative as the view scrolls right, so the cells move with
        // their columns.
        const int x = left + mView->columnViewportPosition(it.key());
        const QRect cell(x + 1, 3, mView->columnWidth(it.key()) - 2, height() - 6);
        painter.setPen(QColor(0x9E, 0xB6, 0xCE));
        painter.setBrush(Qt::white);
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
        painter.setPen(style.foreground);
        painter.setFont(style.font);
        const Qt::Alignment align = (sumColumn[it.key()] ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        painter.drawText(cell.adjusted(kPadding, 0, -kPadding, 0), align, it.value().join(QLatin1Char(' ')));
    }
}

} // namespace qm::ui
