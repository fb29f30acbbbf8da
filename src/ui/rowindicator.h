#pragma once

#include <QHeaderView>

namespace qm::ui {

/// The row indicator of a data grid: a narrow band left of the rows that
/// marks the current row with a triangle and an appended, unsaved row with "*".
class RowIndicator : public QHeaderView
{
    Q_OBJECT

public:
    explicit RowIndicator(QWidget *parent = nullptr);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    QSize sizeHint() const override;
};

} // namespace qm::ui
