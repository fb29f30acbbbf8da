/*
 * Defines the fixed list of guarded operations and copies it into Sys_Operation_Table. Each
 * operation is a window form and action name with a caption, an optional parent operation, and
 * whether the right is checked. all() builds the list once: main-window rows first, then child
 * windows linked to the action that opens them, with two helpers for repeated window shapes. Order
 * matters because writeTo() looks up each child's parent among rows already stored or inserted
 * earlier in the same loop. writeTo() runs in one transaction, retitles stored rows whose caption
 * changed, inserts the missing ones, and returns their new ids.
 */
#include "db/guardedoperations.h"

#include "app/error.h"
#include "db/connection.h"
#include "db/query.h"

#include <QHash>

namespace qm {

namespace {

// Builds a row with no parent. guarded defaults to true, so only rows that pass false are open to
// every user. Form and action names are ASCII identifiers read as Latin-1.
GuardedOperation top(const char *form, const char *action, const QString &caption, bool guarded = true)
{
    return {QString::fromLatin1(form), QString::fromLatin1(action), caption, QString(), QString(), guarded};
}

GuardedOperation child(const char *form, const char *action, const QString &caption, const char *parentForm,
                       const char *parentAction, bool guarded = true)
{
    // Builds a row whose parent is the operation parentForm/parentAction; that parent must come
    // earlier in all() or already be stored.
    return {QString::fromLatin1(form), QString::fromLatin1(action), caption, QString::fromLatin1(parentForm),
            QString::fromLatin1(parentAction), guarded};
}

QString keyOf(const QString &form, const QString &action)
{
    // Both parts are lower-cased, so "main_frm/Action21" matches a stored "main_frm/action21". The
    // slash keeps form and action apart, and writeTo() stores names in lower case too.
    return form.toLower() + QLatin1Char('/') + action.toLower();
}

/// The rows of a client or supplier list (opened by `opener` of the main
/// window) and of its editor (opened by the list's Action_EditCustomer).
void appendPartnerWindows(QVector<GuardedOperation> &rows, const char *listForm, const char *editForm, const char *opener)
{
    // All list rows are parented to the main window's opener action. Action_CheckReturnValue is
    // the only one left open to every user; captions are UTF-8 literals converted with fromUtf8.
    const struct { const char *action; const char *caption; bool guarded; } listActions[] = {
        {"Action_Select", "选择", true}, {"Action_CheckReturnValue", "退出时判断返回值", false},
        {"Action_AddCustomer", "新建客户", true}, {"Action_EditCustomer", "修改客户", true},
        {"Action_DeleteCustomer", "删除客户", true}, {"Action_SaveCustomer", "保存客户", true},
        {"Action_CustomerPrice", "单价表", true}, {"Action_OrderFormList", "订货记录", true}, {"Action1", "打印地址", true}};
    for (const auto &a : listActions)
        rows << child(listForm, a.action, QString::fromUtf8(a.caption), "main_frm", opener, a.guarded);
    // Editor rows are always guarded and are parented to the list's Action_EditCustomer, which the
    // loop above has just added.
    const struct { const char *action; const char *caption; } editActions[] = {
        {"Action_Edit", "修改"}, {"Action_Save", "保存"}, {"Action_Cancel", "取消修改"}};
    for (const auto &a : editActions)
        rows << child(editForm, a.action, QString::fromUtf8(a.caption), listForm, "Action_EditCustomer");
}

/// The quotation list (opened by the main window's Action21), the
/// quotation editor (opened by the list's Action_Edit) and the receipts
/// (opened by the list's Action1). The editor's set-up and close check stay
/// open to every user, so that nobody is kept in a window.
void appendQuotationWindows(QVector<GuardedOperation> &rows)
{
    // Each row names its own parent. The Form_Quotation_List rows come first because the editor
    // and receipt rows point at its Action_Edit and Action1, and writeTo() resolves a parent only
    // when it comes earlier. The set-up and close-check rows pass false.
    const struct { const char *form; const char *action; const char *caption; const char *parentForm; const char *parentAction; bool guarded; } actions[] = {
        {"Form_Quotation_List", "Action_Add", "添加", "main_frm", "Action21", true},
        {"Form_Quotation_List", "Action_Edit", "编辑", "main_frm", "Action21", true},
        {"Form_Quotation_List", "Action3", "复制添加", "main_frm", "Action21", true},
        {"Form_Quotation_List", "Action1_delete", "删除", "main_frm", "Action21", true},
        {"Form_Quotation_List", "Action5", "单据生效", "main_frm", "Action21", true},
        {"Form_Quotation_List", "Action6", "单据失效", "main_frm", "Action21", true},
        {"Form_Quotation_List", "Action1", "收据", "main_frm", "Action21", true},
        {"Form_Quotation_List", "Action_print", "打印报价单1", "main_frm", "Action21", true},
        {"Form_Quotation_List", "Action4", "打印报价单2", "main_frm", "Action21", true},
        {"Form_Quotation_List", "Action2", "打印采购单", "main_frm", "Action21", true},
        {"Form_Quotation_List", "Action_ClientStatement", "对账单", "main_frm", "Action21", true},
        {"Form_Quotation_List", "Action_Export", "导出", "main_frm", "Action21", false},
        {"Form_Quotation_Edit", "Action_InitDataSource", "初始化数据源", "Form_Quotation_List", "Action_Edit", false},
        {"Form_Quotation_Edit", "Action_CheckChange", "退出检查是否已修改", "Form_Quotation_List", "Action_Edit", false},
        {"Form_Quotation_Edit", "Action_Save", "保存订单", "Form_Quotation_List", "Action_Edit", true},
        {"Form_Quotation_Edit", "Action_AddGoods", "添加货品", "Form_Quotation_List", "Action_Edit", true},
        {"Form_Quotation_Edit", "Action_DeleteGoods", "删除货品", "Form_Quotation_List", "Action_Edit", true},
        {"Form_Quotation_Edit", "Action_GoodsEdit", "修改货品", "Form_Quotation_List", "Action_Edit", true},
        {"Form_Quotation_Edit", "Action3", "商品图片", "Form_Quotation_List", "Action_Edit", true},
        {"Form_Quotation_Edit", "Action6", "上移", "Form_Quotation_List", "Action_Edit", true},
        {"Form_Quotation_Edit", "Action7", "下移", "Form_Quotation_List", "Action_Edit", true},
        {"Form_Quotation_Edit", "Action1", "收据", "Form_Quotation_List", "Action_Edit", true},
        {"Form_Quotation_Edit", "Action_Print", "打印订货单1", "Form_Quotation_List", "Action_Edit", true},
        {"Form_Quotation_Edit", "Action5", "打印订货单2", "Form_Quotation_List", "Action_Edit", true},
        {"Form_Quotation_Edit", "Action4", "打印采购单", "Form_Quotation_List", "Action_Edit", true},
        {"Form_Receipt", "Action_InitDataSource", "初始化数据源", "Form_Quotation_List", "Action1", false},
        {"Form_Receipt", "Action1", "增加收据", "Form_Quotation_List", "Action1", true},
        {"Form_Receipt", "Action2", "删除收据 ", "Form_Quotation_List", "Action1", true},
        {"Form_Receipt", "Action5", "定金收据", "Form_Quotation_List", "Action1", true},
        {"Form_Receipt", "Action3", "打印收据", "Form_Quotation_List", "Action1", true},
        {"Form_Receipt", "Action_AddGoods", "添加货品", "Form_Quotation_List", "Action1", true},
        {"Form_Receipt", "Action_DeleteGoods", "删除货品", "Form_Quotation_List", "Action1", true},
        {"Form_Receipt", "Action4", "重置明细", "Form_Quotation_List", "Action1", true}};
    for (const auto &a : actions)
        rows << child(a.form, a.action, QString::fromUtf8(a.caption), a.parentForm, a.parentAction, a.guarded);
}

} // namespace

const QVector<GuardedOperation> &GuardedOperations::all()
{
    // Page switches, menus, logging in again and changing one's own password
    // stay open to every user; everything that opens a business window is guarded.
    static const QVector<GuardedOperation> list = [] {
        // Main-window rows come first because nearly every later child names a main_frm action as
        // its parent.
        QVector<GuardedOperation> rows = {
            // Main window
            top("main_frm", "Action_input_bill", QStringLiteral("填制单据"), false),
            top("main_frm", "Action_query_bill", QStringLiteral("单据查询"), false),
            top("main_frm", "Action_stat_report", QStringLiteral("统计报表"), false),
            top("main_frm", "Action_base_info", QStringLiteral("基本资料"), false),
            top("main_frm", "Action15", QStringLiteral("支出管理"), false),
            top("main_frm", "Action22", QStringLiteral("订货单")),
            top("main_frm", "Action21", QStringLiteral("报价单管理")),
            top("main_frm", "Action1", QStringLiteral("填制订货记录表")),
            top("main_frm", "Action4", QStringLiteral("填制出货单")),
            top("main_frm", "Action_ProductionTracking", QStringLiteral("生产跟踪")),
            top("main_frm", "Action5", QStringLiteral("查询订货记录表")),
            top("main_frm", "Action6", QStringLiteral("查询生产作业单")),
            top("main_frm", "Action7", QStringLiteral("查询出仓单")),
            top("main_frm", "Action8", QStringLiteral("查询收据")),
            top("main_frm", "Action9", QStringLiteral("收入统计")),
            top("main_frm", "Action10", QStringLiteral("支出统计")),
            top("main_frm", "Action11", QStringLiteral("利润统计")),
            top("main_frm", "Action_AgedReceivables", QStringLiteral("应收账款账龄")),
            top("main_frm", "Action12", QStringLiteral("管理客户档案")),
            top("main_frm", "Action23", QStringLiteral("供应商管理")),
            top("main_frm", "Action24", QStringLiteral("计量单位")),
            top("main_frm", "Action13", QStringLiteral("管理系统参数表")),
            top("main_frm", "Action14", QStringLiteral("单价表默认值")),
            top("main_frm", "Action16", QStringLiteral("支出管理-运输费")),
            top("main_frm", "Action17", QStringLiteral("支出管理-工资")),
            top("main_frm", "Action18", QStringLiteral("支出管理-日杂项")),
            top("main_frm", "Action19", QStringLiteral("支出管理-汇款")),
            top("main_frm", "Action_ManuSystemSetting", QStringLiteral("系统选项菜单"), false),
            top("main_frm", "Action_ManuHelp", QStringLiteral("帮助菜单"), false),
            top("main_frm", "Action_LoginAgain", QStringLiteral("系统设置菜单-重新登陆"), false),
            top("main_frm", "Action_ManuItemPowerManger", QStringLiteral("系统设置菜单-用户权限管理")),
            top("main_frm", "Action_SysCorpInfo", QStringLiteral("系统设置菜单-使用单位资料")),
            top("main_frm", "Action_ChangePassword", QStringLiteral("系统设置菜单-修改密码"), false),
            // Windows opened from the main window add their rows below, with the
            // opener as parent.
            // Users and rights
            child("Sys_User_Operation_Frm", "Action_SaveOperation", QStringLiteral("保存权限设置"), "main_frm", "Action_ManuItemPowerManger"),
            child("Sys_User_Operation_Frm", "Action_AddUser", QStringLiteral("增加用户"), "main_frm", "Action_ManuItemPowerManger"),
            child("Sys_User_Operation_Frm", "Action_AddGroup", QStringLiteral("增加组"), "main_frm", "Action_ManuItemPowerManger"),
            child("Sys_User_Operation_Frm", "Action_DeleteUser", QStringLiteral("删除"), "main_frm", "Action_ManuItemPowerManger"),
            // Company information
            child("SYS_CurrCorpInfo_Frm", "Action_Edit", QStringLiteral("修改"), "main_frm", "Action_SysCorpInfo"),
            child("SYS_CurrCorpInfo_Frm", "Action_Save", QStringLiteral("保存"), "main_frm", "Action_SysCorpInfo"),
            child("SYS_CurrCorpInfo_Frm", "Action_Cancel", QStringLiteral("取消修改"), "main_frm", "Action_SysCorpInfo"),
            // Parameter tables
            child("Sys_TableFieldStatus_frm", "Action_Add", QStringLiteral("添加"), "main_frm", "Action13"),
            child("Sys_TableFieldStatus_frm", "Action_Delete", QStringLiteral("删除"), "main_frm", "Action13"),
        };
        // Client and supplier lists with their editors: one shape, two windows.
        appendPartnerWindows(rows, "Form_Client_List", "Form_Client_Edit", "Action12");
        // The client editor has one action beyond the shared partner shape. It is added after
        // appendPartnerWindows so its parent Form_Client_List/Action_EditCustomer is already
        // listed.
        rows << child("Form_Client_Edit", "Action_CustomerPrice", QStringLiteral("单价表"), "Form_Client_List", "Action_EditCustomer");
        // Only the client list has document linking and statements; the supplier list below gets
        // neither.
        rows << child("Form_Client_List", "Action_LinkDocuments", QStringLiteral("按名称关联单据"), "main_frm", "Action12");
        rows << child("Form_Client_List", "Action_ClientStatement", QStringLiteral("对账单"), "main_frm", "Action12");
        // Import (guarded by the add command's right) and export stay open to every user.
        rows << child("Form_Client_List", "Action_Import", QStringLiteral("导入"), "main_frm", "Action12", false) << child("Form_Client_List", "Action_Export", QStringLiteral("导出"), "main_frm", "Action12", false);
        // The supplier list and editor repeat the client shape, opened by main_frm's Action23.
        appendPartnerWindows(rows, "Form_Provider_List", "Form_Provider_Edit", "Action23");
        rows << child("Form_Provider_List", "Action_Import", QStringLiteral("导入"), "main_frm", "Action23", false) << child("Form_Provider_List", "Action_Export", QStringLiteral("导出"), "main_frm", "Action23", false);
        // Goods list rows are top-level under their own form, so writeTo() stores base_goods_frm
        // as their Parent_Model. Each later child in this block points at a row listed earlier in
        // it: frm_Goods_edit at base_goods_frm/Action_EditGoods, frm_payout_edit at
        // frm_payout/Action_Add, and the goods line editor at frm_GainBill/Action_AddGoods.
        rows += {
            // Goods list (opened from the main window without an action), goods editor
            top("base_goods_frm", "Action_AddGoods", QStringLiteral("新建商品")),
            top("base_goods_frm", "Action_EditGoods", QStringLiteral("修改商品")),
            top("base_goods_frm", "Action_DeleteGoods", QStringLiteral("删除商品")),
            top("base_goods_frm", "Action_AddGroup", QStringLiteral("增加分类")),
            top("base_goods_frm", "Action_EditGroup", QStringLiteral("编辑分类")),
            top("base_goods_frm", "Action_DeleteGroup", QStringLiteral("删除分类")),
            top("base_goods_frm", "Action_SelectGoodsFinish", QStringLiteral("商品选择完毕")),
            top("base_goods_frm", "Action_SelectGoodsInToList", QStringLiteral("添加商品到选择列表")),
            top("base_goods_frm", "Action_SelectGoodsOutToList", QStringLiteral("从选择列表中移除商品")),
            top("base_goods_frm", "Action_Import", QStringLiteral("导入"), false),
            top("base_goods_frm", "Action_Export", QStringLiteral("导出"), false),
            child("frm_Goods_edit", "Action_Save", QStringLiteral("保存"), "base_goods_frm", "Action_EditGoods"),
            child("frm_Goods_edit", "Action_SaveAndExit", QStringLiteral("保存并退出"), "base_goods_frm", "Action_EditGoods"),
            child("frm_Goods_edit", "Action_AddGoods", QStringLiteral("增加下个商品"), "base_goods_frm", "Action_EditGoods"),
            child("frm_Goods_edit", "Action_Cancle", QStringLiteral("取消"), "base_goods_frm", "Action_EditGoods"),
            child("frm_Goods_edit", "Action_Exit", QStringLiteral("退出"), "base_goods_frm", "Action_EditGoods"),
            child("frm_Goods_edit", "Action_SelectProvider", QStringLiteral("选择供应商"), "base_goods_frm", "Action_EditGoods"),
            // Units of measure
            child("base_unit_frm", "Action_Add", QStringLiteral("增加"), "main_frm", "Action24"),
            child("base_unit_frm", "Action_Delete", QStringLiteral("删除"), "main_frm", "Action24"),
            child("base_unit_frm", "Action_Save", QStringLiteral("保存"), "main_frm", "Action24"),
            child("base_unit_frm", "Action_Edit", QStringLiteral("编辑"), "main_frm", "Action24"),
            child("base_unit_frm", "Action_Select", QStringLiteral("选取"), "main_frm", "Action24"),
            child("base_unit_frm", "Action_Import", QStringLiteral("导入"), "main_frm", "Action24", false),
            child("base_unit_frm", "Action_Export", QStringLiteral("导出"), "main_frm", "Action24", false),
            // Expenses: one list window for the four subjects of the expense page, its dialog
            child("frm_payout", "Action_Add", QStringLiteral("添加"), "main_frm", "Action15"),
            child("frm_payout", "Action_Edit", QStringLiteral("编辑"), "main_frm", "Action15"),
            child("frm_payout", "Action_Delete", QStringLiteral("删除"), "main_frm", "Action15"),
            child("frm_payout", "Action_Export", QStringLiteral("导出"), "main_frm", "Action15", false),
            child("frm_payout_edit", "Action_AddGoods", QStringLiteral("增加下个商品"), "frm_payout", "Action_Add"),
            child("frm_payout_edit", "Action_SaveAndExit", QStringLiteral("保存并关闭"), "frm_payout", "Action_Add"),
            child("frm_payout_edit", "Action_Save", QStringLiteral("保存"), "frm_payout", "Action_Add"),
            child("frm_payout_edit", "Action_Cancle", QStringLiteral("取消"), "frm_payout", "Action_Add"),
            // Order forms: the list, the editor (from the list or the main window), the line editor
            child("frm_GainBill_list", "Action_Add", QStringLiteral("添加"), "main_frm", "Action1"),
            child("frm_GainBill_list", "Action_Edit", QStringLiteral("编辑"), "main_frm", "Action1"),
            child("frm_GainBill_list", "Action_print", QStringLiteral("打印"), "main_frm", "Action1"),
            child("frm_GainBill_list", "Action1_delete", QStringLiteral("删除"), "main_frm", "Action1"),
            child("frm_GainBill_list", "Action_GenerateWorkForm", QStringLiteral("生成工作单"), "main_frm", "Action1"),
            child("frm_GainBill_list", "Action_GenerateWareOut", QStringLiteral("生成出仓单"), "main_frm", "Action1"),
            child("frm_GainBill_list", "Action_GenerateShipment", QStringLiteral("生成出货单"), "main_frm", "Action1"),
            child("frm_GainBill_list", "Action_PrintWorkForm", QStringLiteral("打印工作单"), "main_frm", "Action1"),
            child("frm_GainBill_list", "Action_PrintWareOut", QStringLiteral("打印出仓单"), "main_frm", "Action1"),
            child("frm_GainBill_list", "Action_PrintShipment", QStringLiteral("打印出货单"), "main_frm", "Action1"),
            child("frm_GainBill_list", "Action_Tracking", QStringLiteral("生产跟踪"), "main_frm", "Action1"),
            child("frm_GainBill_list", "Action_Export", QStringLiteral("导出"), "main_frm", "Action1", false),
            child("frm_ProductionTracking", "Action_Query", QStringLiteral("查询"), "main_frm", "Action_ProductionTracking"),
            child("frm_ProductionTracking", "Action_SetState", QStringLiteral("设置状态"), "main_frm", "Action_ProductionTracking"),
            child("frm_ProductionTracking", "Action_Export", QStringLiteral("导出"), "main_frm", "Action_ProductionTracking", false),
            child("frm_GainBill", "Action_InitDataSource", QStringLiteral("初始化数据源"), "main_frm", "Action4"),
            child("frm_GainBill", "Action_CheckChange", QStringLiteral("退出检查是否已修改"), "main_frm", "Action4"),
            child("frm_GainBill", "Action_Save", QStringLiteral("保存订单"), "main_frm", "Action4"),
            child("frm_GainBill", "Action_AddGoods", QStringLiteral("添加货品"), "main_frm", "Action4"),
            child("frm_GainBill", "Action_GoodsEdit", QStringLiteral("修改货品"), "main_frm", "Action4"),
            child("frm_GainBill", "Action_DeleteGoods", QStringLiteral("删除货品"), "main_frm", "Action4"),
            child("frm_GainBill", "Action_Print", QStringLiteral("打印"), "main_frm", "Action4"),
            child("Orvane_Order_Form_GoodsEdit_Frm", "Action_Save", QStringLiteral("保存"), "frm_GainBill", "Action_AddGoods"),
            child("Orvane_Order_Form_GoodsEdit_Frm", "Action_SaveAndExit", QStringLiteral("保存并退出"), "frm_GainBill", "Action_AddGoods"),
            child("Orvane_Order_Form_GoodsEdit_Frm", "Action_AddGoods", QStringLiteral("增加下个商品"), "frm_GainBill", "Action_AddGoods"),
            child("Orvane_Order_Form_GoodsEdit_Frm", "Action_Cancle", QStringLiteral("取消"), "frm_GainBill", "Action_AddGoods"),
            // Price tables (default table from the main window, a client's from the client list)
            child("Base_CustomerPrice_Frm", "Action_SetAsDefault", QStringLiteral("设为默认值"), "main_frm", "Action14"),
            child("Base_CustomerPrice_Frm", "Action_save", QStringLiteral("保存"), "main_frm", "Action14"),
            child("Base_CustomerPrice_Frm", "Action_Empty", QStringLiteral("清空"), "main_frm", "Action14"),
            child("Base_CustomerPrice_Frm", "Action_Print", QStringLiteral("打印"), "main_frm", "Action14"),
            child("Base_CustomerPrice_Frm", "Action_Import", QStringLiteral("导入"), "main_frm", "Action14", false),
        };
        // Quotation rows go last; their top parent main_frm/Action21 is among the first rows.
        appendQuotationWindows(rows);
        return rows;
    }();
    return list;
}

// A linear scan of all() that compares form names without regard to letter case. It keeps list
// order and returns an empty vector for an unknown form.
QVector<GuardedOperation> GuardedOperations::ofForm(const QString &formName)
{
    QVector<GuardedOperation> rows;
    for (const GuardedOperation &op : all()) {
        if (op.formName.compare(formName, Qt::CaseInsensitive) == 0)
            rows << op;
    }
    return rows;
}

QVector<int> GuardedOperations::writeTo(Connection &connection)
{
    // Leaving scope without commit() rolls everything back, so a thrown missing-parent error
    // leaves the table as it was. Either all missing rows are inserted or none are.
    Transaction transaction(connection);
    QHash<QString, int> ids;
    QHash<QString, QString> titles;
    // Every stored row is read once, and its key is built with keyOf(), so stored names match list
    // names in any letter case.
    Query present(connection, QStringLiteral("SELECT id, Form_Name, Action_Name, Action_Title FROM Sys_Operation_Table"));
    const RowSet stored = present.open();
    for (int row = 0; row < stored.recordCount(); ++row) {
        const QString key = keyOf(stored.value(row, 1).toString(), stored.value(row, 2).toString());
        // If two stored rows share a key, QHash::insert keeps the id of the later one.
        ids.insert(key, stored.value(row, 0).toInt());
        titles.insert(key, stored.value(row, 3).toString());
    }
    QVector<int> added;
    for (const GuardedOperation &op : all()) {
        const QString key = keyOf(op.formName, op.actionName);
        if (ids.contains(key)) {
            // Only the caption is compared; the guarded flag and parent of an existing row are
            // never changed here. Rows inserted in this run have no entry in titles, so a key
            // listed twice in all() is inserted once and then retitled by its later row.
            if (titles.value(key) != op.caption) {
                Query retitle(connection, QStringLiteral("UPDATE Sys_Operation_Table SET Action_Title = :title WHERE id = :id"));
                retitle.bind(QStringLiteral("title"), op.caption).bind(QStringLiteral("id"), ids.value(key)).execute();
            }
            continue;
        }
        // Top-level rows get Parent_ID -1 and their own form name as Parent_Model. Children get
        // the parent's id and the parent action name, lower-cased, as Parent_Model.
        const bool topLevel = op.parentAction.isEmpty();
        int parentId = -1;
        if (!topLevel) {
            // Parents are looked up only in ids, which grows with each insert. A parent that is
            // neither stored nor listed earlier throws, naming both operations, and the whole
            // transaction rolls back.
            const auto parent = ids.constFind(keyOf(op.parentForm, op.parentAction));
            if (parent == ids.cend())
                throw Error(QStringLiteral("操作[%1.%2]的上级操作[%3.%4]没有列在它之前")
                                .arg(op.formName, op.actionName, op.parentForm, op.parentAction));
            parentId = parent.value();
        }
        // RETURNING id hands back the key the database assigned, which is why the insert is opened
        // as a row set instead of executed.
        Query insert(connection, QStringLiteral(
            "INSERT INTO Sys_Operation_Table (Action_Name, Action_Title, Form_Name, Parent_Model, Parent_ID, isControl)"
            " VALUES (:Action_Name, :Action_Title, :Form_Name, :Parent_Model, :Parent_ID, :isControl) RETURNING id"));
        insert.bind(QStringLiteral("Action_Name"), op.actionName.toLower())
            .bind(QStringLiteral("Action_Title"), op.caption)
            .bind(QStringLiteral("Form_Name"), op.formName.toLower())
            .bind(QStringLiteral("Parent_Model"), topLevel ? op.formName.toLower() : op.parentAction.toLower())
            .bind(QStringLiteral("Parent_ID"), QString::number(parentId))
            .bind(QStringLiteral("isControl"), op.guarded ? 1 : 0);
        const RowSet &rows = insert.open();
        // Recording the new id lets later children in the list find this row as their parent.
        ids.insert(key, rows.value(0, 0).toInt());
        added << rows.value(0, 0).toInt();
    }
    transaction.commit();
    // Returns only the ids inserted in this run, in list order; the result is empty when the table
    // was already complete.
    return added;
}

} // namespace qm
