#pragma once

#include <QStringList>

namespace qm::ui {
class ActionManager;
}

namespace qm::test {

/// A window's actions as "name=caption" (names in lower case, as the rights
/// check compares them), in the manager's order.
QStringList actionRows(ui::ActionManager &actions);

/// The rows the list of guarded operations gives the form `formName`, in the
/// same shape and order. A window's test compares both.
QStringList guardedRows(const QString &formName);

} // namespace qm::test
