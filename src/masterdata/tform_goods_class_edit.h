#pragma once

#include <QDialog>
#include <QVariantMap>

class QComboBox;
class QLineEdit;

namespace qm {

/// The goods category dialog (商品大类): name, model (规格) and unit of
/// one goods category. 确定 accepts, 取消 rejects.
class TForm_Goods_class_Edit : public QDialog
{
    Q_OBJECT

public:
    /// `current` holds Class_name, Class_Size and Class_Unit (empty for a new category).
    explicit TForm_Goods_class_Edit(const QVariantMap &current, QWidget *parent = nullptr);

    /// The fields as edited.
    QVariantMap fields() const;
    QLineEdit *nameEdit() const { return mName; }
    QLineEdit *sizeEdit() const { return mSize; }
    QComboBox *unitBox() const { return mUnit; }

private:
    QLineEdit *mName;
    QLineEdit *mSize;
    QComboBox *mUnit;
};

} // namespace qm
