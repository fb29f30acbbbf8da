#pragma once

#include "db/rowset.h"
#include "ui/gridsource.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QIcon>
#include <memory>

namespace qm {
class BufferedTable;
}

namespace qm::ui {

/// A tree over a self-referencing table (category trees, the user tree, the
/// rights tree): each row has a key and a parent column; a row whose parent
/// is the root value (or names no row) is at the top. One column is shown;
/// each row may show an icon chosen by an index column or a check image from
/// a 0/1 column. Rows keep the source's order among their siblings.
class TreeListModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit TreeListModel(QObject *parent = nullptr);
    ~TreeListModel() override;

    /// Tells which columns make the tree (names in any letter case).
    void setFields(const QString &keyField, const QString &parentField, const QVariant &rootValue,
                   const QString &displayField);
    /// Icons per row: `images[row's imageField value]`.
    void setImageField(const QString &imageField, const QList<QIcon> &images);
    /// A check image per row from a 0/1 column (1 ticked); the tree may toggle it
    /// when the source is editable.
    void setCheckField(const QString &checkField);

    void setRowSet(const RowSet &rows);
    /// A row set whose values (checks, parents) may change in this copy only.
    void setRowSetEditableInMemory(const RowSet &rows);
    void setBufferedTable(BufferedTable &table);
    void setSource(std::unique_ptr<GridSource> source);
    GridSource *source() const { return mSource.get(); }
    /// Builds the tree again from the source's present rows.
    void rebuild();

    /// The index of the row with `key`; invalid when there is none.
    QModelIndex indexOfKey(const QVariant &key) const;
    QVariant keyOf(const QModelIndex &index) const;
    /// The row's position in the source; -1 for an invalid index.
    int sourceRow(const QModelIndex &index) const;
    /// Value of a field of the node's row.
    QVariant value(const QModelIndex &index, const QString &field) const;
    /// True when `key` names `ancestorKey` itself or a row below it.
    bool isSelfOrDescendant(const QVariant &key, const QVariant &ancestorKey) const;
    /// True when the node with `key` is at the top of the tree.
    bool isTopLevel(const QVariant &key) const;
    /// The parent value the node with `key` carries.
    QVariant parentValueOf(const QVariant &key) const;
    const QVariant &rootValue() const { return mRootValue; }
    /// Sets the check value (0/1) of a node (an editable source).
    void setChecked(const QModelIndex &index, bool checked);
    bool isChecked(const QModelIndex &index) const;
    /// Writes a new parent value into the node's row (an editable source) and rebuilds.
    void setParentValue(const QVariant &key, const QVariant &parentValue);

    /// The mime type of a dragged node (its key).
    static const QString kNodeMimeType;

    // QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction | Qt::CopyAction; }

private:
    struct Node
    {
        int sourceRow = -1;
        int parent = -1;        // node position, -1 at the top
        int positionInParent = 0;
        QVector<int> children;  // node positions
    };

    int nodeOf(const QModelIndex &index) const { return index.isValid() ? int(index.internalId()) : -1; }
    int nodeOfKey(const QVariant &key) const;
    QModelIndex indexOfNode(int node) const;
    int field(const QString &name) const;

    std::unique_ptr<GridSource> mSource;
    QString mKeyField, mParentField, mDisplayField, mImageField, mCheckField;
    QVariant mRootValue = -1;
    QList<QIcon> mImages;
    QVector<Node> mNodes;
    QVector<int> mTop;
    QHash<QString, int> mByKey;
};

} // namespace qm::ui
