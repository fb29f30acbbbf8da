#pragma once

class QDialog;
class QDialogButtonBox;

namespace qm::ui {

/// The 确定 and 取消 buttons of a dialog, wired to its accept() and reject()
/// (a dialog that checks its input before closing overrides accept()).
QDialogButtonBox *okCancelButtons(QDialog *dialog);

} // namespace qm::ui
