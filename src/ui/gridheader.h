#pragma once

#include <QHeaderView>

namespace qm::ui {

/// The column header of a data grid: captions, the sort mark and, on
/// filterable columns, a filter button that opens the column's filter drop-down.
class GridHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit GridHeader(QWidget *parent = nullptr);

    /// Whether filter buttons are shown.
    void setFilterButtonsVisible(bool visible);
    bool filterButtonsVisible() const { return mFilterButtons; }
    /// The filter button's area in a section (viewport coordinates).
    QRect filterButtonRect(int logicalIndex) const;

signals:
    /// The filter button of a column was pressed at `globalPos`.
    void filterButtonClicked(int logicalIndex, const QPoint &globalPos);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *event) override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    bool isFilterable(int logicalIndex) const;

    bool mFilterButtons = false;
};

} // namespace qm::ui
