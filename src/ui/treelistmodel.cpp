/*
 * Turns flat rows from a GridSource into a tree, using a key field and a parent field. rebuild
 * indexes the rows into three structures: mNodes holds one node per source row with its parent,
 * children and position among siblings; mTop lists the top-level nodes; mByKey maps each key text
 * to its first row. Each setter stores its fields or its source and calls rebuild, so they can be
 * called in any order. The tree stays empty until the source and both fields resolve. Indexes
 * carry the node number as their internal id, and check marks and parent moves are written back
 * through the source.
 */
#include "ui/treelistmodel.h"

#include "app/error.h"
#include "db/bufferedtable.h"
#include "ui/bufferedtablesource.h"
#include "ui/lookuplist.h"
#include "ui/rowsetsource.h"

#include <QMimeData>

namespace qm::ui {

const QString TreeListModel::kNodeMimeType = QStringLiteral("application/x-quillmoor-treenode");

namespace {
// Every key comparison goes through this text form, both in mByKey and against the root value.
QString keyText(const QVariant &v) { return LookupList::codeKey(v); }
} // namespace

TreeListModel::TreeListModel(QObject *parent)
    : QAbstractItemModel(parent)
{
}

TreeListModel::~TreeListModel() = default;

void TreeListModel::setFields(const QString &keyField, const QString &parentField, const QVariant &rootValue,
                              const QString &displayField)
{
    mKeyField = keyField;
    mParentField = parentField;
    mRootValue = rootValue;
    mDisplayField = displayField;
    rebuild();
}

void TreeListModel::setImageField(const QString &imageField, const QList<QIcon> &images)
{
    mImageField = imageField;
    mImages = images;
    rebuild();
}

void TreeListModel::setCheckField(const QString &checkField)
{
    mCheckField = checkField;
    rebuild();
}

void TreeListModel::setRowSet(const RowSet &rows) { setSource(std::make_unique<RowSetSource>(rows)); }

void TreeListModel::setRowSetEditableInMemory(const RowSet &rows)
{
    setSource(std::make_unique<RowSetSource>(rows, true));
}

void TreeListModel::setBufferedTable(BufferedTable &table) { setSource(std::make_unique<BufferedTableSource>(table)); }

void TreeListModel::setSource(std::unique_ptr<GridSource> source)
{
    mSource = std::move(source);
    rebuild();
}

// An empty name or a missing source gives -1, which every caller treats as no field.
int TreeListModel::field(const QString &name) const { return mSource && !name.isEmpty() ? mSource->fieldIndex(name) : -1; }

void TreeListModel::rebuild()
{
    beginResetModel();
    mNodes.clear();
    mTop.clear();
    mByKey.clear();
    const int keyField = field(mKeyField);
    const int parentField = field(mParentField);
    if (mSource && keyField >= 0 && parentField >= 0) {
        const int count = mSource->rowCount();
        mNodes.resize(count);
        for (int row = 0; row < count; ++row) {
            mNodes[row].sourceRow = row;
            const QString key = keyText(mSource->value(row, keyField));
            // With duplicate keys only the first row is reached by key. Children naming that key
            // attach to the first row, and later duplicates still become nodes.
            if (!mByKey.contains(key))
                mByKey.insert(key, row);
        }
        const QString root = keyText(mRootValue);
        for (int row = 0; row < count; ++row) {
            const QString parentKey = keyText(mSource->value(row, parentField));
            // A row becomes top-level when its parent equals the root value, names an unknown key
            // or names the row itself.
            const int parent = parentKey == root ? -1 : mByKey.value(parentKey, -1);
            mNodes[row].parent = parent == row ? -1 : parent;
        }
        // A ring of rows naming each other as parents would hang below nothing:
        // such rows are put at the top.
        for (int row = 0; row < count; ++row) {
            // A chain without a ring has fewer links than there are rows, so the walk stops after
            // count+1 steps. Example: rows 0 and 1 name each other, with count 2. Row 0 walks to
            // 1, then 0, then stops at 3 steps, so it becomes top-level. That breaks the ring, and
            // row 1 then hangs below it.
            int steps = 0;
            for (int p = mNodes[row].parent; p >= 0 && steps <= count; p = mNodes[p].parent)
                ++steps;
            if (steps > count)
                mNodes[row].parent = -1;
        }
        // Children are listed in source-row order, and positionInParent keeps each node's row
        // number for createIndex.
        for (int row = 0; row < count; ++row) {
            QVector<int> &siblings = mNodes[row].parent < 0 ? mTop : mNodes[mNodes[row].parent].children;
            mNodes[row].positionInParent = int(siblings.size());
            siblings.append(row);
        }
    }
    endResetModel();
}

int TreeListModel::nodeOfKey(const QVariant &key) const { return mByKey.value(keyText(key), -1); }

QModelIndex TreeListModel::indexOfNode(int node) const
{
    if (node < 0 || node >= mNodes.size())
        return {};
    return createIndex(mNodes[node].positionInParent, 0, quintptr(node));
}

QModelIndex TreeListModel::indexOfKey(const QVariant &key) const { return indexOfNode(nodeOfKey(key)); }

QVariant TreeListModel::keyOf(const QModelIndex &index) const { return value(index, mKeyField); }

int TreeListModel::sourceRow(const QModelIndex &index) const
{
    const int node = nodeOf(index);
    return node >= 0 && node < mNodes.size() ? mNodes[node].sourceRow : -1;
}

QVariant TreeListModel::value(const QModelIndex &index, const QString &name) const
{
    const int row = sourceRow(index);
    const int f = field(name);
    return row >= 0 && f >= 0 ? mSource->value(row, f) : QVariant();
}

bool TreeListModel::isSelfOrDescendant(const QVariant &key, const QVariant &ancestorKey) const
{
    const int ancestor = nodeOfKey(ancestorKey);
    // This walks from `key` up to the top. An unknown ancestor key gives -1, which never matches a
    // node, so the result is false.
    for (int node = nodeOfKey(key); node >= 0; node = mNodes[node].parent) {
        if (node == ancestor)
            return true;
    }
    return false;
}

bool TreeListModel::isTopLevel(const QVariant &key) const
{
    const int node = nodeOfKey(key);
    return node >= 0 && mNodes[node].parent < 0;
}

QVariant TreeListModel::parentValueOf(const QVariant &key) const { return value(indexOfKey(key), mParentField); }

// Only the value 1 counts as checked.
bool TreeListModel::isChecked(const QModelIndex &index) const { return value(index, mCheckField).toInt() == 1; }

void TreeListModel::setChecked(const QModelIndex &index, bool checked)
{
    const int row = sourceRow(index);
    const int f = field(mCheckField);
    if (row < 0 || f < 0)
        return;
    mSource->setValue(row, f, checked ? 1 : 0);
    // No rebuild is needed: the tree's shape is unchanged, so only the check and decoration roles
    // are announced.
    emit dataChanged(index, index, {Qt::CheckStateRole, Qt::DecorationRole});
}

void TreeListModel::setParentValue(const QVariant &key, const QVariant &parentValue)
{
    const int row = sourceRow(indexOfKey(key));
    const int f = field(mParentField);
    if (row < 0 || f < 0)
        throw Error(QStringLiteral("找不到要移动的节点"));
    mSource->setValue(row, f, parentValue);
    // A new parent can move the node anywhere, so the whole tree is rebuilt and earlier indexes
    // become invalid.
    rebuild();
}

QModelIndex TreeListModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return {};
    const int parentNode = nodeOf(parent);
    // A parent that yields no node stands for the top level, whose rows are listed in mTop.
    const QVector<int> &siblings = parentNode < 0 ? mTop : mNodes[parentNode].children;
    if (row >= siblings.size())
        return {};
    return createIndex(row, 0, quintptr(siblings[row]));
}

QModelIndex TreeListModel::parent(const QModelIndex &child) const
{
    const int node = nodeOf(child);
    if (node < 0 || node >= mNodes.size())
        return {};
    return indexOfNode(mNodes[node].parent);
}

int TreeListModel::rowCount(const QModelIndex &parent) const
{
    // Only column 0 has children.
    if (parent.column() > 0)
        return 0;
    const int node = nodeOf(parent);
    return int(node < 0 ? mTop.size() : mNodes[node].children.size());
}

int TreeListModel::columnCount(const QModelIndex &) const { return 1; }

QVariant TreeListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return value(index, mDisplayField).toString();
    case Qt::DecorationRole:
        if (!mImageField.isEmpty()) {
            // An image number outside the list falls back to the first image, or to none when the
            // list is empty.
            const int image = value(index, mImageField).toInt();
            if (image >= 0 && image < mImages.size())
                return mImages[image];
            return mImages.isEmpty() ? QVariant() : QVariant(mImages.constFirst());
        }
        return {};
    case Qt::CheckStateRole:
        if (!mCheckField.isEmpty())
            return isChecked(index) ? Qt::Checked : Qt::Unchecked;
        return {};
    default:
        return {};
    }
}

bool TreeListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only the check role is accepted, and only when a check field is set on an editable source;
    // every other edit is refused.
    if (role != Qt::CheckStateRole || mCheckField.isEmpty() || !mSource || !mSource->isEditable())
        return false;
    setChecked(index, value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags TreeListModel::flags(const QModelIndex &index) const
{
    // Every item and the invalid root index accept drops; only valid items are also enabled,
    // selectable and draggable.
    Qt::ItemFlags result = Qt::ItemIsDropEnabled;
    if (!index.isValid())
        return result;
    result |= Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    if (!mCheckField.isEmpty() && mSource && mSource->isEditable())
        result |= Qt::ItemIsUserCheckable;
    return result;
}

QStringList TreeListModel::mimeTypes() const { return {kNodeMimeType}; }

QMimeData *TreeListModel::mimeData(const QModelIndexList &indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    auto *mime = new QMimeData;
    // Only the first index is carried, as its key text, and TreeList::dropAt looks that text up
    // again.
    mime->setData(kNodeMimeType, keyText(keyOf(indexes.constFirst())).toUtf8());
    return mime;
}

} // namespace qm::ui
