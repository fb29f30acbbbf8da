/*
 * Builds the two button layouts: a 确定/取消 box wired to the dialog, and a row of plain buttons
 * parented to an owner widget.
 */
#include "ui/okcancelbuttons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace qm::ui {

QDialogButtonBox *okCancelButtons(QDialog *dialog)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

ButtonRow::ButtonRow(QWidget *owner)
    : mOwner(owner)
{
    setContentsMargins(12, 0, 12, 0);
    // The stretch comes first, so every added button sits at the right.
    addStretch();
}

QPushButton *ButtonRow::add(const QString &text)
{
    auto *button = new QPushButton(text, mOwner);
    // A focused button then never becomes the default, so Enter presses nothing.
    button->setAutoDefault(false);
    addWidget(button);
    return button;
}

} // namespace qm::ui
