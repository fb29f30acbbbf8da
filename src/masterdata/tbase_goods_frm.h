#pragma once

#include "masterdata/goodsrecords.h"
#include "ui/actionmanager.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QWidget;

namespace qm::ui {
class DataGrid;
}

namespace qm {

class CategoryTreePane;
class GoodsPictureBox;

/// The goods list (基础商品管理): goods categories beside the goods of the
/// focused category, with a picture preview, new/edit/delete, and in select
/// mode a pane of picked goods for the window that asked.
class Tbase_goods_frm : public QDialog
{
    Q_OBJECT

public:
    explicit Tbase_goods_frm(QWidget *parent = nullptr);
    ~Tbase_goods_frm() override;

    // The select contract: set SelectMode before showing; after result OK
    // read SelectedGoods ("code=name" entries, sorted by code, each code once).
    bool SelectMode = false;
    QStringList SelectedGoods;

    ui::ActionManager &actions() { return mActions; }
    CategoryTreePane *categories() const { return mCategories; }
    ui::DataGrid *grid() const { return mGrid; }
    GoodsRecords &records() { return mRecords; }
    GoodsPictureBox *preview() const { return mPreview; }
    QLabel *locationLabel() const { return mLocation; }
    QLineEdit *searchBox() const { return mSearch; }
    QTreeWidget *selectionList() const { return mSelection; }
    QPushButton *addButton() const { return mAddButton; }
    /// Shows the picture of a goods row in the preview.
    void refreshPreview(int row);

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showRecords(const QVariant &categoryId);
    void reloadLookups();
    void addGoods();
    void editGoods();
    void deleteGoods();
    void selectionIn();
    void selectionOut();
    void showSelection();
    std::optional<QVariantMap> editCategoryFields(const QVariantMap &current);

    GoodsRecords mRecords;
    ui::ActionManager mActions{this};
    CategoryTreePane *mCategories;
    ui::DataGrid *mGrid;
    GoodsPictureBox *mPreview;
    QLabel *mLocation;
    QLineEdit *mSearch;
    QCheckBox *mShowRemarks;
    QWidget *mSelectionPane;
    QTreeWidget *mSelection;
    QPushButton *mAddButton;
    QPushButton *mRemoveButton;
    bool mFinished = false;
};

} // namespace qm
