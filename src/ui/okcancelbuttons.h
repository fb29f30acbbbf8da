#pragma once

#include <QHBoxLayout>

class QDialog;
class QDialogButtonBox;
class QPushButton;

namespace qm::ui {

/// The 确定 and 取消 buttons of a dialog, wired to its accept() and reject()
/// (a dialog that checks its input before closing overrides accept()).
QDialogButtonBox *okCancelButtons(QDialog *dialog);

/// The row of plain buttons at the bottom right of an editor window; none of
/// them is the default button, so Enter in a field presses nothing.
class ButtonRow : public QHBoxLayout
{
public:
    /// The buttons belong to `owner`; the row starts with a stretch.
    explicit ButtonRow(QWidget *owner);
    /// Adds a button with `text` at the right end.
    QPushButton *add(const QString &text);

private:
    QWidget *mOwner;
};

} // namespace qm::ui
