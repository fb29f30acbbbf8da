#pragma once

#include <QStyledItemDelegate>

namespace qm::ui {

class GridModel;

/// Paints and edits the cells of a data grid: a line edit for text, a line
/// edit that takes numbers, a date editor, and a drop-down of names (without
/// header) for lookup columns. With a preview line the cell is painted in the
/// row's upper part.
class GridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    GridDelegate(GridModel *model, QObject *parent = nullptr);

    /// Height of the preview line under each row; 0 for none.
    void setPreviewHeight(int height) { mPreviewHeight = height; }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    void commitEditor(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const;

    GridModel *mModel;
    int mPreviewHeight = 0;
};

} // namespace qm::ui
