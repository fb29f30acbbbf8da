#pragma once

#include <QTableView>

namespace qm::ui {

class GridDelegate;
class GridHeader;
class GridModel;
class RowIndicator;

/// The table part of a data grid: rows, header, row indicator and, when a
/// preview field is set, a preview line under each row.
class GridView : public QTableView
{
    Q_OBJECT

public:
    explicit GridView(GridModel *model, QWidget *parent = nullptr);

    GridModel *gridModel() const { return mModel; }
    GridHeader *gridHeader() const { return mHeader; }
    RowIndicator *rowIndicator() const { return mIndicator; }

    /// Shows or hides the preview line under every row.
    void setPreviewVisible(bool visible);
    bool isPreviewVisible() const { return mPreviewVisible; }
    /// Posts the value of an open in-place editor to the model.
    void commitPendingEdit();

signals:
    /// A drag of the selected rows begins.
    void dragStarted();
    /// The drag has ended (dropped or cancelled).
    void dragEnded();

protected:
    void paintEvent(QPaintEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    int baseRowHeight() const;
    void updateRowHeight();

    GridModel *mModel;
    GridHeader *mHeader;
    RowIndicator *mIndicator;
    GridDelegate *mDelegate;
    bool mPreviewVisible = false;
};

} // namespace qm::ui
