/*
 * Paints each section of a vertical header as a cell filled with the "Indicator" style's
 * background, with a right and a bottom border. On top it draws a triangle for the parent view's
 * current row or, failing that, an asterisk when the model's header data marks the row new. The
 * section heights stay fixed.
 */
#include "ui/rowindicator.h"

#include "ui/gridmodel.h"
#include "ui/stylecontrol.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>

namespace qm::ui {

RowIndicator::RowIndicator(QWidget *parent)
    : QHeaderView(Qt::Vertical, parent)
{
    setObjectName(QStringLiteral("RowIndicator"));
    setSectionResizeMode(QHeaderView::Fixed); // fixed heights keep 100,000 rows fast
    setSectionsClickable(true);
    setHighlightSections(false);
}

// Fourteen pixels wide, as tall as QHeaderView suggests.
QSize RowIndicator::sizeHint() const { return {14, QHeaderView::sizeHint().height()}; }

void RowIndicator::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    const CellStyle style = Public_StyleControl().cellStyle(QStringLiteral("Indicator"));
    painter->save();
    painter->fillRect(rect, style.background);
    painter->setPen(QColor(0x9E, 0xB6, 0xCE));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    // The parent is the view only when the header sits in one, as in GridView; otherwise no
    // triangle is drawn.
    const auto *view = qobject_cast<const QAbstractItemView *>(parentWidget());
    const bool current = view && view->currentIndex().isValid() && view->currentIndex().row() == logicalIndex;
    const bool isNew = model() && model()->headerData(logicalIndex, Qt::Vertical, GridModel::NewRowRole).toBool();
    painter->setPen(style.foreground);
    painter->setBrush(style.foreground);
    painter->setRenderHint(QPainter::Antialiasing);
    if (current) {
        // The triangle is centred in the row's top 20 pixels: a 25-pixel row puts its centre 10
        // pixels down, and a 16-pixel row puts it 8 down.
        const QPointF c(rect.center().x() + 0.5, rect.top() + qMin(rect.height(), 20) / 2.0);
        QPainterPath triangle;
        triangle.moveTo(c.x() - 2.5, c.y() - 4);
        triangle.lineTo(c.x() + 2.5, c.y());
        triangle.lineTo(c.x() - 2.5, c.y() + 4);
        triangle.closeSubpath();
        painter->drawPath(triangle);
    } else if (isNew) {
        painter->drawText(rect, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("*"));
    }
    // Restoring keeps the pen, brush and antialiasing from reaching the next section.
    painter->restore();
}

} // namespace qm::ui
