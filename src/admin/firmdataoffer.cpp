/*
 * Offers to fill in the firm's data. firmNameMissing reads every Sys_Corp row, and offer asks the
 * user only when no row has a non-blank name. It then opens the firm-data window already in edit
 * mode and waits for it to close.
 */
#include "admin/firmdataoffer.h"

#include "admin/sys_currcorpinfo_frm.h"
#include "db/connection.h"
#include "db/query.h"
#include "ui/dialogs.h"

namespace qm {

bool FirmDataOffer::firmNameMissing(Connection &connection)
{
    const RowSet rows = Query(connection, QStringLiteral("SELECT Corp_name FROM Sys_Corp")).open();
    for (int row = 0; row < rows.recordCount(); ++row) {
        // A name of only spaces counts as missing, and a table with no rows also gives true.
        if (!rows.value(row, 0).toString().trimmed().isEmpty())
            return false;
    }
    return true;
}

bool FirmDataOffer::offer(Connection &connection)
{
    if (!firmNameMissing(connection))
        return false;
    if (!ui::Dialogs::current().question(
            QStringLiteral("现在填写使用单位资料吗？\n单据打印时抬头的单位名称、地址和电话取自这里；"
                           "以后也可以在“系统选项 → 使用单位资料”中填写。")))
        return false;
    TSYS_CurrCorpInfo_Frm window(connection);
    window.actions().runAction(QStringLiteral("Action_Edit"));
    ui::Dialogs::current().execModal(&window);
    return true;
}

} // namespace qm
