/*
 * Asks through the current dialogs object, as a destructive confirmation.
 */
#include "admin/unsavedchanges.h"

#include "ui/dialogs.h"

namespace qm {

bool confirmCloseWithoutSaving()
{
    return ui::Dialogs::current().confirmDestructive(QStringLiteral("修改没有保存，仍要关闭窗口吗？"));
}

} // namespace qm
