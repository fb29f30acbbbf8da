/*
 * Builds a modal dialog pre-filled from a category's field map and hands the edited values back as
 * a map with the same three keys (Class_name, Class_Size, Class_Unit), so a caller can pass a row
 * in and write fields() back after the dialog is accepted.
 */
#include "masterdata/tform_goods_class_edit.h"

#include "masterdata/unitchoices.h"
#include "ui/windowfit.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

TForm_Goods_class_Edit::TForm_Goods_class_Edit(const QVariantMap &current, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Goods_class_Edit"));
    setWindowTitle(QStringLiteral("商品大类"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    mName = new QLineEdit(current.value(QStringLiteral("Class_name")).toString(), this);
    // QLineEdit truncates preset text longer than the 50-character limit, so an over-long stored
    // name comes back shortened from fields().
    mName->setMaxLength(50);
    mSize = new QLineEdit(current.value(QStringLiteral("Class_Size")).toString(), this);
    mSize->setMaxLength(50);
    mUnit = new QComboBox(this);
    // The current unit is passed along with the combo so the fill can preselect it.
    UnitChoices::fill(mUnit, current.value(QStringLiteral("Class_Unit")));
    form->addRow(QStringLiteral("商品大类名称"), mName);
    form->addRow(QStringLiteral("规格"), mSize);
    form->addRow(QStringLiteral("计量单位"), mUnit);
    layout->addLayout(form);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The width is fixed at 380; the height follows the size hint, which is read only after every
    // row and button has been added.
    ui::fitToScreen(this, QSize(380, sizeHint().height()));
}

QVariantMap TForm_Goods_class_Edit::fields() const
{
    QVariantMap f;
    f.insert(QStringLiteral("Class_name"), mName->text());
    f.insert(QStringLiteral("Class_Size"), mSize->text());
    // Stores the selected item's data, not its shown text; with no selection, currentData() is an
    // invalid QVariant.
    f.insert(QStringLiteral("Class_Unit"), mUnit->currentData());
    return f;
}

} // namespace qm
