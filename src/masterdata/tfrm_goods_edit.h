#pragma once

#include "ui/actionmanager.h"
#include "ui/statusline.h"

#include <QDialog>
#include <QVariant>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qm::ui {
class MemoEdit;
}

namespace qm {

class GoodsPictureBox;
class GoodsRecords;
class RecordFieldBinder;

/// The goods editor (商品编辑界面) over the goods list's current row: the
/// goods' fields, units, category and supplier pickers, its picture, and
/// the operation stamps. In add mode the code may be typed and is checked
/// for duplicates; after the first save it is read-only.
class Tfrm_Goods_edit : public QDialog
{
    Q_OBJECT

public:
    enum class Mode { Add, Edit };

    /// `newCategory` is the category the next goods row of 增加商品 is filed under.
    Tfrm_Goods_edit(GoodsRecords &records, Mode mode, const QVariant &newCategory, QWidget *parent = nullptr);

    ui::ActionManager &actions() { return mActions; }
    Mode mode() const { return mMode; }
    bool isPictureChanged() const { return mPictureChanged; }
    GoodsPictureBox *pictureBox() const { return mPicture; }
    /// The editor of a column (code, Goods_name, Default_Qty, ...).
    QWidget *fieldEditor(const QString &column) const;
    QComboBox *categoryBox() const { return mCategory; }
    QComboBox *unitBox() const { return mUnit; }
    QComboBox *providerBox() const { return mProvider; }

    /// Chooses a category as the drop-down does (refused for one with sub-categories).
    void chooseCategory(const QVariant &id);
    /// 选择图片 / 清除图片 / the unit button.
    void choosePicture();
    void clearPicture();
    /// 放大图片: the picture viewer on the goods' picture.
    void enlargePicture();
    void pickUnit();
    /// Closes as 关闭 does, asking about unsaved changes.
    void closeEditor();

    void reject() override;

    /// The line that says what was saved and when.
    ui::StatusLine *statusLine() const { return mStatus; }
private:
    bool hasChanges() const;
    /// Validates and saves; false when refused (the message has been shown).
    bool saveRow();
    void save();
    void saveAndExit();
    void addNext();
    void cancelRow();
    void exitAsked();
    void selectProvider();
    void loadRow();
    void loadCategories();
    void loadProviders();
    void setNumber(const QString &column, const QString &text, int scale);
    void showStamps();
    void togglePurchasePrice();

    GoodsRecords &mRecords;
    Mode mMode;
    QVariant mNewCategory;
    ui::ActionManager mActions{this};
    ui::StatusLine *mStatus = nullptr;
    RecordFieldBinder *mBinder;
    QLineEdit *mCode;
    QComboBox *mUnit;
    QComboBox *mCategory;
    QComboBox *mProvider;
    QLineEdit *mPrice;
    QLineEdit *mQty;
    QLineEdit *mTotal;
    QLineEdit *mPurchase;
    QLabel *mPurchaseLabel;
    QLabel *mKeyinPerson;
    QLabel *mUpdateTime;
    QLabel *mKeyinTime;
    GoodsPictureBox *mPicture;
    QPushButton *mSaveButton;
    QString mPictureSource;
    QString mStoredPicture; ///< the picture name saved for this row, empty for a new row
    bool mPictureChanged = false;
    bool mClosing = false;
};

} // namespace qm
