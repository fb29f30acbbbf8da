#include "main/mainentries.h"

#include "admin/sys_changepassword_frm.h"
#include "admin/sys_currcorpinfo_frm.h"
#include "admin/sys_systemsetting_frm.h"
#include "admin/sys_tablefieldstatus_frm.h"
#include "admin/sys_user_operation_frm.h"

#include "documents/tform_quotation_list.h"
#include "documents/tquery_panel_frm.h"
#include "masterdata/tbase_goods_frm.h"
#include "masterdata/tbase_unit_frm.h"
#include "masterdata/tform_client_list.h"
#include "masterdata/tform_provider_list.h"
#include "ui/dialogs.h"

namespace qm {

namespace {

/// Opens a window of class `Window` modally and destroys it afterwards.
template <typename Window>
std::function<void()> opener()
{
    return [] {
        Window window;
        ui::Dialogs::current().execModal(&window);
    };
}

} // namespace

const QVector<MainEntry> &mainEntries()
{
    typedef MainEntry::Place Place;
    static const QVector<MainEntry> entries = {
        // Windows add their entries here as they come, in the order of the
        // page or menu.
        // Settings menu
        {Place::SettingsMenu, 0, QStringLiteral("修改密码"), QStringLiteral("Action_ChangePassword"),
         QStringLiteral("系统设置菜单-修改密码"), false, opener<TSYS_ChangePassword_Frm>()},
        {Place::SettingsMenu, 0, QStringLiteral("系统设置"), QString(), QString(), false, opener<TSYS_SystemSetting_Frm>()},
        {Place::SettingsMenu, 0, QStringLiteral("用户权限管理"), QStringLiteral("Action_ManuItemPowerManger"),
         QStringLiteral("系统设置菜单-用户权限管理"), true, opener<TSys_User_Operation_Frm>()},
        {Place::SettingsMenu, 0, QStringLiteral("使用单位资料"), QStringLiteral("Action_SysCorpInfo"),
         QStringLiteral("系统设置菜单-使用单位资料"), true, opener<TSYS_CurrCorpInfo_Frm>()},
        {Place::SettingsMenu, 0, QStringLiteral("管理系统参数表"), QStringLiteral("Action13"),
         QStringLiteral("管理系统参数表"), true, opener<TSys_TableFieldStatus_frm>()},
        // Page 1: queries
        {Place::PageItem, 1, QStringLiteral("查询订货单"), QStringLiteral("Action8"), QStringLiteral("查询收据"), false,
         [] {
             TQuery_Panel_Frm panel;
             panel.Kind = 5;
             ui::Dialogs::current().execModal(&panel);
         }},
        // Page 3: master data
        {Place::PageItem, 3, QStringLiteral("客户档案管理"), QStringLiteral("Action12"),
         QStringLiteral("管理客户档案"), false, opener<TForm_Client_List>()},
        {Place::PageItem, 3, QStringLiteral("供应商管理"), QStringLiteral("Action23"),
         QStringLiteral("供应商管理"), false, opener<TForm_Provider_List>()},
        {Place::PageItem, 3, QStringLiteral("基础商品"), QString(), QString(), false, opener<Tbase_goods_frm>()},
        {Place::PageItem, 3, QStringLiteral("计量单位"), QStringLiteral("Action24"),
         QStringLiteral("计量单位"), false, opener<Tbase_unit_frm>()},
        // Page 5: quotations
        {Place::PageItem, 5, QStringLiteral("订货单管理"), QStringLiteral("Action21"),
         QStringLiteral("报价单管理"), false, opener<TForm_Quotation_List>()},
    };
    return entries;
}

const MainEntry *mainEntryForAction(const QString &actionName)
{
    for (const MainEntry &entry : mainEntries()) {
        if (!entry.actionName.isEmpty() && entry.actionName.compare(actionName, Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

} // namespace qm
