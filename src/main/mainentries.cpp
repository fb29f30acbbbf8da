/*
 * Holds one static table that ties each main-window picture item and settings-menu entry to a
 * caption, an optional action name with its rights caption, and a function that opens the business
 * window. The table is built on the first call of mainEntries and lives for the rest of the
 * program, so mainEntryForAction can hand out pointers into it. Most openers come from three small
 * factories, each of which builds a window on the stack, runs it modally through ui::Dialogs and
 * destroys it when the lambda returns. registerWindowOpeners separately publishes two openers
 * under names, so code elsewhere can open the manual and a client's documents without including
 * these window headers.
 */
#include "main/mainentries.h"

#include "admin/sys_changepassword_frm.h"
#include "admin/sys_currcorpinfo_frm.h"
#include "admin/sys_systemsetting_frm.h"
#include "admin/sys_tablefieldstatus_frm.h"
#include "admin/sys_user_operation_frm.h"
#include "finance/tbase_customerprice_frm.h"
#include "documents/tfrm_gainbill.h"
#include "documents/tfrm_gainbill_list.h"
#include "documents/tfrm_productiontracking.h"
#include "finance/tfrm_payout.h"

#include "documents/tform_quotation_list.h"
#include "documents/tquery_panel_frm.h"
#include "masterdata/tbase_goods_frm.h"
#include "masterdata/tbase_unit_frm.h"
#include "masterdata/tform_client_list.h"
#include "masterdata/tform_provider_list.h"
#include "documents/tfrm_clientdocuments.h"
#include "help/thelp_frm.h"
#include "ui/helpkey.h"
#include "reports/treport_agedreceivables.h"
#include "ui/windowopeners.h"
#include "reports/treport_orvane_gain_frm.h"
#include "reports/treport_orvane_incomepricedetail_frm.h"
#include "reports/treport_orvane_payout_frm.h"
#include "ui/dialogs.h"

namespace qm {

namespace {

/// Opens a window of class `Window` modally and destroys it afterwards.
template <typename Window>
std::function<void()> opener()
{
    // Nothing is captured, so each call builds a fresh window. It is destroyed when the lambda's
    // scope ends, after execModal has returned.
    return [] {
        Window window;
        ui::Dialogs::current().execModal(&window);
    };
}

/// Opens the expense list of one subject.
std::function<void()> payoutOpener(const QString &code)
{
    // The subject code is captured by value, so the opener stays valid after the caller's string
    // is gone. For example, payoutOpener("1") always opens the list with code "1".
    return [code] {
        Tfrm_payout window(code);
        ui::Dialogs::current().execModal(&window);
    };
}

/// Opens the document query panel for one document kind.
std::function<void()> queryPanelOpener(int kind)
{
    return [kind] {
        TQuery_Panel_Frm panel;
        // Kind is set after construction and before execModal, so the panel can only see it once
        // shown, not in its constructor.
        panel.Kind = kind;
        ui::Dialogs::current().execModal(&panel);
    };
}

} // namespace

const QVector<MainEntry> &mainEntries()
{
    typedef MainEntry::Place Place;
    // A function-local static is built once, on the first call. The vector is never changed
    // afterwards, so the addresses of its elements stay valid for the pointers mainEntryForAction
    // returns.
    static const QVector<MainEntry> entries = {
        // Windows add their entries here as they come, in the order of the
        // page or menu.
        // Input page: a new order form, the order-form list
        {Place::PageItem, 0, QStringLiteral("收款收据"), QStringLiteral("Action4"), QStringLiteral("填制出货单"), false,
         [] {
             // This entry is written out by hand because the window needs the New argument, and
             // opener can only default-construct.
             Tfrm_GainBill window(Tfrm_GainBill::New);
             ui::Dialogs::current().execModal(&window);
         }},
        {Place::PageItem, 0, QStringLiteral("收据记录表"), QStringLiteral("Action1"), QStringLiteral("填制订货记录表"), false,
         opener<Tfrm_GainBill_list>()},
        {Place::PageItem, 0, QStringLiteral("生产跟踪"), QStringLiteral("Action_ProductionTracking"), QStringLiteral("生产跟踪"), false,
         opener<TFrm_ProductionTracking>()},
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
         queryPanelOpener(5)},
        {Place::PageItem, 1, QStringLiteral("收据查询"), QStringLiteral("Action5"), QStringLiteral("查询订货记录表"), false,
         queryPanelOpener(1)},
        {Place::PageItem, 1, QStringLiteral("工作单查询"), QStringLiteral("Action6"), QStringLiteral("查询生产作业单"), false,
         queryPanelOpener(2)},
        {Place::PageItem, 1, QStringLiteral("出仓单查询"), QStringLiteral("Action7"), QStringLiteral("查询出仓单"), false,
         queryPanelOpener(3)},
        // Page 3: master data
        {Place::PageItem, 3, QStringLiteral("客户档案管理"), QStringLiteral("Action12"),
         QStringLiteral("管理客户档案"), false, opener<TForm_Client_List>()},
        {Place::PageItem, 3, QStringLiteral("供应商管理"), QStringLiteral("Action23"),
         QStringLiteral("供应商管理"), false, opener<TForm_Provider_List>()},
        {Place::PageItem, 3, QStringLiteral("基础商品"), QString(), QString(), false, opener<Tbase_goods_frm>()},
        {Place::PageItem, 3, QStringLiteral("计量单位"), QStringLiteral("Action24"),
         QStringLiteral("计量单位"), false, opener<Tbase_unit_frm>()},
        {Place::PageItem, 3, QStringLiteral("单价表默认值"), QStringLiteral("Action14"), QStringLiteral("单价表默认值"), false,
         [] { TBase_CustomerPrice_Frm::openWindow(CustomerPriceTable::Mode::DefaultTable, QString()); }},
        // Page 2: statistics
        {Place::PageItem, 2, QStringLiteral("收入统计"), QStringLiteral("Action9"), QStringLiteral("收入统计"), false,
         opener<reports::TReport_Orvane_IncomePriceDetail_Frm>()},
        {Place::PageItem, 2, QStringLiteral("支出统计"), QStringLiteral("Action10"), QStringLiteral("支出统计"), false,
         opener<reports::TReport_Orvane_payout_Frm>()},
        {Place::PageItem, 2, QStringLiteral("利润统计"), QStringLiteral("Action11"), QStringLiteral("利润统计"), false,
         opener<reports::TReport_Orvane_gain_frm>()},
        {Place::PageItem, 2, QStringLiteral("应收账款账龄"), QStringLiteral("Action_AgedReceivables"), QStringLiteral("应收账款账龄"), false,
         opener<reports::TReport_AgedReceivables>()},
        // Page 4: expenses, one list window per subject
        {Place::PageItem, 4, QStringLiteral("汇款"), QStringLiteral("Action19"), QStringLiteral("支出管理-汇款"), false, payoutOpener(QStringLiteral("3"))},
        {Place::PageItem, 4, QStringLiteral("工资"), QStringLiteral("Action17"), QStringLiteral("支出管理-工资"), false, payoutOpener(QStringLiteral("1"))},
        {Place::PageItem, 4, QStringLiteral("运输费"), QStringLiteral("Action16"), QStringLiteral("支出管理-运输费"), false, payoutOpener(QStringLiteral("0"))},
        {Place::PageItem, 4, QStringLiteral("日杂项"), QStringLiteral("Action18"), QStringLiteral("支出管理-日杂项"), false, payoutOpener(QStringLiteral("2"))},
        // Page 5: quotations
        {Place::PageItem, 5, QStringLiteral("订货单管理"), QStringLiteral("Action21"),
         QStringLiteral("报价单管理"), false, opener<TForm_Quotation_List>()},
    };
    return entries;
}

const MainEntry *mainEntryForAction(const QString &actionName)
{
    // The search is linear and case-insensitive. Entries with an empty action name are skipped, so
    // an empty argument never matches the 系统设置 or 基础商品 entries. If two entries shared a name, the
    // first in table order would win.
    for (const MainEntry &entry : mainEntries()) {
        if (!entry.actionName.isEmpty() && entry.actionName.compare(actionName, Qt::CaseInsensitive) == 0)
            return &entry;
    }
    // nullptr tells the caller that the action runs no entry of this table.
    return nullptr;
}

void registerWindowOpeners()
{
    // The opener is stored under the name HelpKey supplies, which is where the help key and the
    // message boxes look it up. The keyword is passed unchanged to help::openHelp.
    ui::WindowOpeners::set(ui::HelpKey::openerName(), [](QWidget *parent, const QString &keyword) {
        help::openHelp(parent, keyword);
    });
    // The second argument is the client code. The documents window gets the caller's widget as
    // parent, is shown modally, and is destroyed when the lambda returns.
    ui::WindowOpeners::set(QStringLiteral("ClientDocuments"), [](QWidget *parent, const QString &clientCode) {
        TFrm_ClientDocuments documents(clientCode, parent);
        ui::Dialogs::current().execModal(&documents);
    });
}

} // namespace qm
