#pragma once

#include "masterdata/categorykind.h"
#include "masterdata/categorystore.h"

#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QToolButton;

namespace qm {
class Connection;
}

namespace qm::ui {
class DataGrid;
class TreeList;
struct TreeDrop;
}

namespace qm {

/// The category side of the client, supplier and goods lists: the buttons
/// 增加 / 编辑 / 删除 above a tree of categories, the link between the focused
/// category and the record list beside it, the search over the loaded
/// records, and the moves of categories and records by drag and drop, with
/// their hints in the window's location label.
///
/// The window keeps its records: the pane tells it which category to show
/// (null: every record) and reads the record list's rows from its grid.
class CategoryTreePane : public QWidget
{
    Q_OBJECT

public:
    /// Shows the records of a category id; a null value shows every record.
    using ShowRecords = std::function<void(const QVariant &categoryId)>;
    /// Edits a category's fields in a dialog (goods); no value when cancelled.
    using EditFields = std::function<std::optional<QVariantMap>(const QVariantMap &current)>;

    CategoryTreePane(const CategoryKind &kind, Connection &connection, QWidget *parent = nullptr);

    /// Wires the pane to the window's record grid, its way of loading records
    /// and its status-line label.
    void attach(ui::DataGrid *records, ShowRecords showRecords, QLabel *location);
    /// Goods: categories are added and edited in this dialog instead of an input box.
    void setFieldEditor(EditFields editor) { mEditFields = std::move(editor); }

    /// Reads the categories and focuses the root (expanded when `expand`).
    void open(bool expand);

    ui::TreeList *tree() const { return mTree; }
    QToolButton *addButton() const { return mAdd; }
    QToolButton *editButton() const { return mEdit; }
    QToolButton *deleteButton() const { return mDelete; }
    const CategoryKind &kind() const { return mKind; }

    /// The focused category's id; null when none.
    QVariant focusedId() const;
    /// True when the focused category shows every record (the root).
    bool isShowingAll() const;
    /// Whether category `id` has sub-categories.
    bool hasChildren(const QVariant &id) const;
    /// Focuses a category (by id); returns whether it exists.
    bool focusCategory(const QVariant &id);
    /// Focuses the root, which shows every record.
    void focusRoot();

    /// 查找: focuses the root and keeps the records whose search columns contain `text`.
    void search(const QString &text);
    /// 显示全部: focuses the root and ends the search.
    void showAll();

    /// 增加 / 编辑 / 删除 of the category buttons.
    void addCategory();
    void editCategory();
    void deleteCategory();

    /// Reloads the records of the focused category (after a change of records).
    void reloadRecords();

    /// Carries out a drop as the tree would (for drags made by code).
    bool dropRecordsOn(const QVariant &targetId, const QList<int> &recordRows);

private:
    bool needsCategory();
    bool isRootForRename(const QVariant &id) const;
    QVariant rootKey() const;
    void reloadCategories(const QVariant &focus);
    void focusChanged(const QVariant &key);
    bool checkDrop(const ui::TreeDrop &drop);
    void dropNode(const ui::TreeDrop &drop);
    void dropRecords(const ui::TreeDrop &drop);
    void rememberDraggedRecords();
    void setLocation(const QString &text);
    QVariantMap categoryFields(const QVariant &id) const;

    const CategoryKind &mKind;
    CategoryStore mStore;
    ui::TreeList *mTree;
    QToolButton *mAdd;
    QToolButton *mEdit;
    QToolButton *mDelete;
    ui::DataGrid *mRecords = nullptr;
    ShowRecords mShowRecords;
    EditFields mEditFields;
    QLabel *mLocation = nullptr;
    QVariant mDragStartCategory;
    QVariantList mDraggedIds;
    QVariant mShownCategory;
    bool mShownAll = false;
};

} // namespace qm
