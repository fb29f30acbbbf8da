#pragma once

#include "ui/actionmanager.h"
#include "ui/amountedit.h"

#include <QDialog>
#include <QMap>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace qm::ui {
class HeaderBand;
}

namespace qm {

class OrderFormDocument;
class RecordFieldBinder;

/// The line editor of an order form (商品编辑界面): edits the current line of
/// the form's copy in place. New mode: the line was just appended for it and
/// its code may still be changed; the code is checked against the saved
/// lines of the form on save. Goods name and unit are parameter values with
/// a button each that opens the parameter window to pick or add a value.
class TOrvane_Order_Form_GoodsEdit_Frm : public QDialog
{
    Q_OBJECT

public:
    enum Mode { New = 2, Existing = 3 };

    TOrvane_Order_Form_GoodsEdit_Frm(OrderFormDocument &document, int mode, QWidget *parent = nullptr);

    ui::ActionManager &actions() { return mActions; }
    int mode() const { return mMode; }
    ui::HeaderBand *band() const { return mBand; }
    QLineEdit *codeEdit() const { return mCode; }
    QComboBox *nameBox() const { return mName; }
    QComboBox *unitBox() const { return mUnit; }
    QLineEdit *sizeEdit() const { return mSize; }
    ui::AmountEdit *priceEdit() const { return mPrice; }
    ui::AmountEdit *qtyEdit() const { return mQty; }
    ui::AmountEdit *totalEdit() const { return mTotal; }
    QToolButton *nameParameterButton() const { return mNameButton; }
    QToolButton *unitParameterButton() const { return mUnitButton; }
    QPushButton *addNextButton() const { return mAddNext; }
    /// The drop-down of a parameter column (Goods_name, Goods_Unit or a
    /// production parameter), or null.
    QComboBox *parameterBox(const QString &field) const { return mParameterBoxes.value(field); }
    /// The button that opens the parameter window for that column, or null.
    QToolButton *parameterButton(const QString &field) const { return mParameterButtons.value(field); }
    /// The editor of a production text column, or null.
    QLineEdit *productionEdit(const QString &field) const { return mProductionEdits.value(field); }
    /// Sets a parameter column as its drop-down does ("" clears it).
    void chooseParameter(const QString &field, const QString &statusValue);

    /// The line has unposted changes or was appended for this window.
    bool isModified() const;
    /// Checks the line; shows the first refusal and returns false.
    bool validate();
    /// 关闭: asks about unsaved changes first.
    void closeEditor();
    /// Sets the goods name as the drop-down does, with the name's defaults.
    void chooseGoodsName(const QString &statusValue);
    /// Re-reads the goods names and units.
    void reloadLookups();

    void reject() override;

private:
    void save();
    void cancelLine();
    void saveAndExit();
    void addNext();
    void loadLine();
    void setNumber(const QString &field, const ui::AmountEdit *edit);
    void fieldChanged(const QString &field);
    void pickParameter(const QString &field);

    OrderFormDocument &mDocument;
    int mMode;
    ui::ActionManager mActions{this};
    RecordFieldBinder *mBinder;
    ui::HeaderBand *mBand;
    QLineEdit *mCode;
    QComboBox *mName;
    QToolButton *mNameButton;
    QLineEdit *mSize;
    QComboBox *mUnit;
    QToolButton *mUnitButton;
    ui::AmountEdit *mPrice;
    ui::AmountEdit *mQty;
    ui::AmountEdit *mTotal;
    QPushButton *mAddNext;
    QMap<QString, QComboBox *> mParameterBoxes;
    QMap<QString, QToolButton *> mParameterButtons;
    QMap<QString, QLineEdit *> mProductionEdits;
    bool mLoading = false;
    bool mClosing = false;
    bool mCodeLocked; // 货品编号 is editable only in a window opened for a new line, until its first save
};

} // namespace qm
