/*
 * Turns a window's actions and a form's guarded operations into matching "name=caption" rows, so a
 * test can compare them.
 */
#include "support/guardedactions.h"

#include "db/guardedoperations.h"
#include "ui/actionmanager.h"

#include <QAction>

namespace qm::test {

QStringList actionRows(ui::ActionManager &actions)
{
    QStringList rows;
    for (QAction *action : actions.actions())
        rows << action->objectName().toLower() + QLatin1Char('=') + action->text();
    return rows;
}

QStringList guardedRows(const QString &formName)
{
    QStringList rows;
    for (const GuardedOperation &op : GuardedOperations::ofForm(formName))
        rows << op.actionName.toLower() + QLatin1Char('=') + op.caption;
    return rows;
}

} // namespace qm::test
