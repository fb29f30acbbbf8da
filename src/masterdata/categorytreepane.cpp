/*
 * Puts a category tree above three buttons and connects it to the window's record grid. The
 * constructor wires the tree; attach must come before any record work, because search, showAll and
 * dropRecordsOn use mRecords, and focusChanged stays silent until mShowRecords is set. Each add,
 * edit, delete or move goes through the CategoryStore and then through reloadCategories. That call
 * rebuilds the tree with its signals blocked, refocuses a category and tells the window once. A
 * drag records its starting category and the keys of the dragged records. checkDrop focuses each
 * hovered category, so the end of a drag restores the starting focus and the default location
 * text.
 */
#include "masterdata/categorytreepane.h"

#include "ui/datagrid.h"
#include "ui/dialogs.h"
#include "ui/gridmodel.h"
#include "ui/treelist.h"
#include "ui/treelistmodel.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

namespace qm {

namespace {

// Shown by needsCategory when no category is focused.
const QString kChooseCategory = QStringLiteral("请选择一个类别");
// Location text while the drop under the pointer is allowed.
const QString kDropAllowed = QStringLiteral("提示：可以拖放");

/// The folder icon every category shows (icon 0).
QIcon folderIcon()
{
    // The 16×16 folder is drawn in code, so the tree needs no resource file.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0xB0, 0x80, 0x20));
    p.setBrush(QColor(0xF0, 0xC0, 0x40));
    p.drawRect(1, 4, 14, 10);
    p.drawRect(1, 2, 6, 3);
    // The icon list has one entry, index 0, matching the ico_no 0 that addCategory writes.
    return QIcon(pixmap);
}

QToolButton *categoryButton(const QString &text, const QString &hint, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

} // namespace

CategoryTreePane::CategoryTreePane(const CategoryKind &kind, Connection &connection, QWidget *parent)
    : QWidget(parent), mKind(kind), mStore(connection, kind)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *buttons = new QHBoxLayout;
    mAdd = categoryButton(QStringLiteral("增加"), QStringLiteral("在选中的类别下增加子类"), this);
    mEdit = categoryButton(QStringLiteral("编辑"), QStringLiteral("编辑选中的类别"), this);
    mDelete = categoryButton(QStringLiteral("删除"), QStringLiteral("删除类别"), this);
    buttons->addWidget(mAdd);
    buttons->addWidget(mEdit);
    buttons->addWidget(mDelete);
    buttons->addStretch();
    layout->addLayout(buttons);

    mTree = new ui::TreeList(this);
    mTree->setObjectName(QStringLiteral("CategoryTree"));
    // The -1 is the same parent value that deleteCategory reads as top level.
    mTree->treeModel()->setFields(QStringLiteral("id"), QStringLiteral("Parent_id"), -1, QStringLiteral("Class_name"));
    mTree->treeModel()->setImageField(QStringLiteral("ico_no"), {folderIcon()});
    mTree->setDragDropEnabled(true);
    // During a drag the tree asks checkDrop, then hands the drop to the node or records handler.
    mTree->setDropCheck([this](const ui::TreeDrop &drop) { return checkDrop(drop); });
    mTree->setNodeDropHandler([this](const ui::TreeDrop &drop) { dropNode(drop); });
    mTree->setRecordsDropHandler([this](const ui::TreeDrop &drop) { dropRecords(drop); });
    layout->addWidget(mTree, 1);

    connect(mTree, &ui::TreeList::focusedKeyChanged, this, [this](const QVariant &key) { focusChanged(key); });
    // A category drag keeps its starting key; record drags set it in rememberDraggedRecords.
    connect(mTree, &ui::TreeList::dragStarted, this, [this](const QVariant &key) { mDragStartCategory = key; });
    connect(mTree, &ui::TreeList::dragEnded, this, [this] { setLocation(mKind.locationText); });
}

void CategoryTreePane::attach(ui::DataGrid *records, ShowRecords showRecords, QLabel *location)
{
    mRecords = records;
    mShowRecords = std::move(showRecords);
    mLocation = location;
    mRecords->setDragEnabled(true);
    connect(mRecords, &ui::DataGrid::dragStarted, this, [this] { rememberDraggedRecords(); });
    connect(mRecords, &ui::DataGrid::dragEnded, this, [this] {
        // checkDrop focused each hovered category, so the focus goes back to where the record drag
        // began.
        focusCategory(mDragStartCategory);
        setLocation(mKind.locationText);
    });
}

void CategoryTreePane::open(bool expand)
{
    // A null focus makes reloadCategories focus the root.
    reloadCategories(QVariant());
    // reloadCategories always expands everything, so the tree is collapsed only when not asked to
    // expand.
    if (!expand)
        mTree->collapseAll();
}

// ---------------------------------------------------------------- focus

QVariant CategoryTreePane::rootKey() const
{
    // The root is the model's first top-level row; an empty tree gives null.
    const QModelIndex first = mTree->treeModel()->index(0, 0);
    return first.isValid() ? mTree->treeModel()->keyOf(first) : QVariant();
}

QVariant CategoryTreePane::focusedId() const { return mTree->focusedKey(); }

bool CategoryTreePane::isShowingAll() const { return mShownAll; }

bool CategoryTreePane::hasChildren(const QVariant &id) const
{
    const QModelIndex index = mTree->treeModel()->indexOfKey(id);
    return index.isValid() && mTree->treeModel()->rowCount(index) > 0;
}

bool CategoryTreePane::focusCategory(const QVariant &id)
{
    // A null id changes nothing and reports false.
    if (id.isNull())
        return false;
    // Focusing the category already focused reloads it too, so that the
    // record list shows what a change of records did.
    if (focusedId().toString() == id.toString()) {
        focusChanged(id);
        return true;
    }
    // Returns whatever the tree reports, false for an id it does not hold.
    return mTree->setFocusedKey(id);
}

void CategoryTreePane::focusRoot() { focusCategory(rootKey()); }

void CategoryTreePane::focusChanged(const QVariant &key)
{
    if (key.isNull() || !mShowRecords)
        return;
    // For clients only key 1 shows all records; for goods any top-level key does, and "all" is
    // passed on as a null id.
    const bool all = mKind.rootRule == CategoryKind::RootRule::IdIsOne ? key.toInt() == 1 : mTree->treeModel()->isTopLevel(key);
    mShownAll = all;
    // Kept so that reloadRecords can repeat the same request later.
    mShownCategory = key;
    mShowRecords(all ? QVariant() : key);
}

void CategoryTreePane::reloadRecords()
{
    // Does nothing until a first focus has set mShownCategory.
    if (mShowRecords && !mShownCategory.isNull())
        mShowRecords(mShownAll ? QVariant() : mShownCategory);
}

void CategoryTreePane::reloadCategories(const QVariant &focus)
{
    {
        // With signals blocked, the model reset and the refocus emit no focusedKeyChanged; the
        // single explicit call below tells the window.
        const QSignalBlocker block(mTree);
        mTree->treeModel()->setRowSet(mStore.categories());
        mTree->expandAll();
        // A focus id that no longer exists, e.g. a deleted category, falls back to the root.
        if (focus.isNull() || !mTree->setFocusedKey(focus))
            mTree->setFocusedKey(rootKey());
    }
    // Runs even when the focus did not change, so the record list is always reloaded after a
    // change.
    focusChanged(focusedId());
}

// ---------------------------------------------------------------- search

void CategoryTreePane::search(const QString &text)
{
    // The root is focused first, so the search filters the list of every record.
    focusRoot();
    const QString trimmed = text.trimmed();
    mRecords->model()->setSearch(mKind.searchColumns, trimmed);
}

void CategoryTreePane::showAll()
{
    focusRoot();
    // An empty column list and an empty text end the search.
    mRecords->model()->setSearch(QStringList(), QString());
}

// ---------------------------------------------------------------- add, edit, delete

bool CategoryTreePane::needsCategory()
{
    // Returns true after showing the message, and callers then stop.
    if (!focusedId().isNull())
        return false;
    ui::Dialogs::current().information(kChooseCategory);
    return true;
}

QVariantMap CategoryTreePane::categoryFields(const QVariant &id) const
{
    const QModelIndex index = mTree->treeModel()->indexOfKey(id);
    QVariantMap fields;
    fields.insert(QStringLiteral("Class_name"), mTree->treeModel()->value(index, QStringLiteral("Class_name")));
    // Goods also carry size and unit, matching the store's writable fields; partners send only the
    // name.
    if (!mKind.rootByCorpType) {
        fields.insert(QStringLiteral("Class_Size"), mTree->treeModel()->value(index, QStringLiteral("Class_Size")));
        fields.insert(QStringLiteral("Class_Unit"), mTree->treeModel()->value(index, QStringLiteral("Class_Unit")));
    }
    return fields;
}

bool CategoryTreePane::isRootForRename(const QVariant &id) const
{
    // Goods have no CorpType root, so any goods category may be renamed.
    if (!mKind.rootByCorpType)
        return false;
    const QVariant corpType = mTree->treeModel()->value(mTree->treeModel()->indexOfKey(id), QStringLiteral("CorpType"));
    // Only a non-null CorpType of 0 marks the root; a null CorpType does not.
    return !corpType.isNull() && corpType.toInt() == 0;
}

void CategoryTreePane::addCategory()
{
    if (needsCategory())
        return;
    const QVariant parent = focusedId();
    // These are the grid's rows, which belong to the focused category and become the parent's
    // records.
    const bool holdsRecords = mRecords && mRecords->model()->rowCountInSource() > 0;
    // For example, adding under a client's CorpType 0 root skips the prompt, while goods always
    // ask when records exist.
    const bool promptAllowed = mKind.movePromptUnderRoot || !isRootForRename(parent);
    bool moveRecords = false;
    if (promptAllowed && holdsRecords) {
        // Declining the prompt cancels the whole add, not only the move.
        if (!ui::Dialogs::current().question(mKind.movePrompt))
            return;
        moveRecords = true;
    }
    QVariantMap fields;
    if (mEditFields) {
        const auto edited = mEditFields(QVariantMap());
        if (!edited)
            return;
        fields = *edited;
    } else {
        const auto entry = ui::Dialogs::current().inputText(mKind.addTitle, mKind.addPrompt, QString());
        // A cancelled or blank entry ends the add; a non-blank one is stored untrimmed.
        if (!entry || entry->trimmed().isEmpty())
            return;
        fields.insert(QStringLiteral("Class_name"), *entry);
    }
    // The tree is then refocused on the parent, not on the new category.
    mStore.addCategory(parent.toInt(), fields, moveRecords);
    reloadCategories(parent);
}

void CategoryTreePane::editCategory()
{
    if (needsCategory())
        return;
    const QVariant id = focusedId();
    // A partner root cannot be renamed; the message reuses the delete-root text.
    if (isRootForRename(id)) {
        ui::Dialogs::current().information(mKind.deleteRoot);
        return;
    }
    const QVariantMap current = categoryFields(id);
    QVariantMap fields;
    if (mEditFields) {
        const auto edited = mEditFields(current);
        if (!edited)
            return;
        fields = *edited;
    } else {
        // The input box starts with the current name.
        const auto entry = ui::Dialogs::current().inputText(QStringLiteral("更改类别名称"), QStringLiteral("请输入类别名称："),
                                                            current.value(QStringLiteral("Class_name")).toString());
        if (!entry || entry->trimmed().isEmpty())
            return;
        fields.insert(QStringLiteral("Class_name"), *entry);
    }
    mStore.updateCategory(id.toInt(), fields);
    reloadCategories(id);
}

void CategoryTreePane::deleteCategory()
{
    if (needsCategory())
        return;
    const QVariant id = focusedId();
    auto &dialogs = ui::Dialogs::current();
    if (mKind.rootByCorpType && isRootForRename(id)) {
        dialogs.information(mKind.deleteRoot);
        return;
    }
    if (hasChildren(id)) {
        dialogs.information(mKind.deleteHasChildren);
        return;
    }
    // Records are counted in the database and, unless the root is shown, also in the grid; either
    // count blocks the delete.
    if (mStore.recordCount(id.toInt()) > 0 || (!mShownAll && mRecords && mRecords->model()->rowCountInSource() > 0)) {
        dialogs.information(mKind.deleteHasRecords);
        return;
    }
    // Goods top-level categories are refused only after the child and record tests.
    if (!mKind.rootByCorpType && mTree->treeModel()->isTopLevel(id)) {
        dialogs.information(mKind.deleteRoot);
        return;
    }
    if (!dialogs.confirmDestructive(mKind.deleteConfirm))
        return;
    // The parent is read before the row is deleted; -1, top level, refocuses on the root instead.
    const QVariant parent = mTree->treeModel()->parentValueOf(id);
    mStore.deleteCategory(id.toInt());
    reloadCategories(parent.toInt() == -1 ? rootKey() : parent);
}

// ---------------------------------------------------------------- drag and drop

void CategoryTreePane::setLocation(const QString &text)
{
    // With no label attached, hints are dropped.
    if (mLocation)
        mLocation->setText(text);
}

void CategoryTreePane::rememberDraggedRecords()
{
    // The focus at drag start is what the end of the drag restores.
    mDragStartCategory = focusedId();
    mDraggedIds.clear();
    // The keys are copied at drag start, so refocusing hovered categories during the drag does not
    // change which records move.
    for (int row : mRecords->selectedRows())
        mDraggedIds << mRecords->model()->value(row, mKind.recordKey);
}

bool CategoryTreePane::checkDrop(const ui::TreeDrop &drop)
{
    // No category under the pointer: reset the hint and refuse.
    if (drop.targetKey.isNull()) {
        setLocation(mKind.locationText);
        return false;
    }
    // The category under the pointer is focused, so the list shows its records.
    if (focusedId().toString() != drop.targetKey.toString())
        mTree->setFocusedKey(drop.targetKey);
    auto *tree = mTree->treeModel();
    if (drop.kind == ui::TreeDrop::Kind::Node) {
        // Top-level categories cannot be dragged; no hint is set for this case.
        if (tree->isTopLevel(drop.draggedKey))
            return false;
        // The target was just focused, so the grid's rows are the target's own records.
        const bool targetHoldsRecords = mRecords && mRecords->model()->rowCountInSource() > 0;
        // A category may drop onto a category holding records only when that target is top level.
        if (targetHoldsRecords && !tree->isTopLevel(drop.targetKey)) {
            setLocation(mKind.hintCategoryOnRecords);
            return false;
        }
    } else if (hasChildren(drop.targetKey)) {
        // Records may drop only on a category without sub-categories.
        setLocation(mKind.hintRecordsOnParent);
        return false;
    }
    setLocation(kDropAllowed);
    return true;
}

void CategoryTreePane::dropNode(const ui::TreeDrop &drop)
{
    // newParentValue comes from the tree's drop.
    mStore.moveCategory(drop.draggedKey.toInt(), drop.newParentValue.toInt());
    // The moved category keeps the focus after the reload.
    reloadCategories(drop.draggedKey);
}

void CategoryTreePane::dropRecords(const ui::TreeDrop &drop)
{
    // Checked again at drop time, with its own message.
    if (hasChildren(drop.targetKey)) {
        ui::Dialogs::current().information(mKind.dropOnParent);
        return;
    }
    // Moves the keys captured at drag start, not drop.records.
    mStore.moveRecords(mDraggedIds, drop.targetKey.toInt());
    // Reloads whichever category the list shows now, which after checkDrop's focusing is the
    // target.
    reloadRecords();
}

bool CategoryTreePane::dropRecordsOn(const QVariant &targetId, const QList<int> &recordRows)
{
    // Selecting the rows lets rememberDraggedRecords read their keys just as a real drag would.
    mRecords->selectRows(recordRows);
    rememberDraggedRecords();
    ui::TreeDrop drop;
    drop.kind = ui::TreeDrop::Kind::Records;
    drop.records = recordRows;
    drop.targetKey = targetId;
    const bool done = mTree->drop(drop);
    // Restores focus and location text as the grid's dragEnded handler does.
    focusCategory(mDragStartCategory);
    setLocation(mKind.locationText);
    return done;
}

} // namespace qm
