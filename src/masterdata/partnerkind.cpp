/*
 * Builds the two fixed PartnerKind descriptions, one for clients and one for suppliers, each
 * filled once on its first call inside a function-local static and then returned by reference for
 * the rest of the run. The list window reads the form names, captions, table and list columns from
 * it. The editor reads the groups and fields. The delete check reads the usage query, its columns
 * and the refusal's first line. The supplier sets four record-action flags away from the struct's
 * defaults, while the client keeps all four defaults.
 */
#include "masterdata/partnerkind.h"

namespace qm {

namespace {

// Group and caption are read as UTF-8 because they hold Chinese text, and the column as Latin-1
// because every column name here is plain ASCII. The braces fill PartnerField in member order:
// group, caption, column, size, multiLine, highlighted.
PartnerField field(const char *group, const char *caption, const char *column, int size, bool multiLine = false, bool highlighted = false)
{
    return {QString::fromUtf8(group), QString::fromUtf8(caption), QString::fromLatin1(column), size, multiLine, highlighted};
}

} // namespace

const PartnerKind &PartnerKind::client()
{
    // The lambda runs only on the first call, and C++ initialises the static once even when calls
    // race. Every later call returns the same object, so the category pointer and the kind
    // references held by windows stay valid.
    static const PartnerKind kind = [] {
        PartnerKind k;
        k.listForm = QStringLiteral("Form_Client_List");
        k.listCaption = QStringLiteral("客户档案管理");
        k.editForm = QStringLiteral("Form_Client_Edit");
        k.editCaption = QStringLiteral("客户档案管理");
        k.table = QStringLiteral("Client");
        k.category = &CategoryKind::client();
        // The order here is the list grid's column order. Linkman_foreign_telephone appears twice,
        // as 国外电话 and as 酒店电话, so one value fills two grid columns.
        k.columns = {{QStringLiteral("Corp_code"), QStringLiteral("客户编号")},
                     {QStringLiteral("Linkman_name"), QStringLiteral("客户姓名")},
                     {QStringLiteral("Corp_name"), QStringLiteral("酒店名称")},
                     {QStringLiteral("China_Linkman_name"), QStringLiteral("国内联系人")},
                     {QStringLiteral("LinkMan_Telephone"), QStringLiteral("国内电话")},
                     {QStringLiteral("Linkman_foreign_telephone"), QStringLiteral("国外电话")},
                     {QStringLiteral("QQ"), QStringLiteral("QQ")},
                     {QStringLiteral("Linkman_Fax"), QStringLiteral("传真")},
                     {QStringLiteral("Linkman_country"), QStringLiteral("国家")},
                     {QStringLiteral("Linkman_Email"), QStringLiteral("E-MAIL")},
                     {QStringLiteral("Linkman_foreign_telephone"), QStringLiteral("酒店电话")},
                     {QStringLiteral("remark"), QStringLiteral("备注")}};
        // The client grid gets a record-count footer under Corp_code; the supplier sets this to
        // false.
        k.footerCount = true;
        k.editorGroups = {QStringLiteral("基本资料"), QStringLiteral("酒店资料"), QStringLiteral("备注")};
        // Each field names its group by the same text used in editorGroups. Corp_name and
        // Linkman_foreign_telephone are each bound twice, once in 基本资料 and once in 酒店资料, and
        // RecordFieldBinder copies an edit in one editor into the other. The code field is
        // highlighted, and the address and remark use multi-line editors of 255 characters. 邮编 and
        // 收件人名称 exist only in the editor, not in the list columns.
        k.editorFields = {
            field("基本资料", "客户编号", "Corp_code", 20, false, true),
            field("基本资料", "酒店名称", "Corp_name", 50),
            field("基本资料", "客户姓名", "Linkman_name", 20),
            field("基本资料", "国内联系人", "China_Linkman_name", 20),
            field("基本资料", "QQ", "QQ", 50),
            field("基本资料", "国家", "Linkman_country", 20),
            field("基本资料", "E-MAIL", "Linkman_Email", 50),
            field("基本资料", "国内电话", "LinkMan_Telephone", 20),
            field("基本资料", "国外电话", "Linkman_foreign_telephone", 30),
            field("基本资料", "传真", "Linkman_Fax", 20),
            field("基本资料", "邮编", "Linkman_postalcode", 10),
            field("酒店资料", "收件人名称", "recipients", 50),
            field("酒店资料", "酒店名称", "Corp_name", 50),
            field("酒店资料", "酒店电话", "Linkman_foreign_telephone", 30),
            field("酒店资料", "酒店地址", "Corp_address", 255, true),
            field("备注", "", "remark", 255, true),
        };
        // PartnerRecords::usageOf runs this once for each selected code, bound as :code, and each
        // BillNo found becomes one line under usageMessage. A client named on any quotation head
        // therefore cannot be deleted.
        k.usageSql = QStringLiteral("SELECT BillNo FROM Quotation_Head WHERE ClientNo = :code ORDER BY BillNo");
        k.usageColumns = {QStringLiteral("BillNo")};
        k.usageMessage = QStringLiteral("该客户已经被报价单使用，不能删除。如果要删除该客户请先删除以下报价单：");
        return k;
    }();
    return kind;
}

const PartnerKind &PartnerKind::provider()
{
    // Built once, like the client kind, and shared by every supplier window.
    static const PartnerKind kind = [] {
        PartnerKind k;
        k.listForm = QStringLiteral("Form_Provider_List");
        k.listCaption = QStringLiteral("供应商管理");
        k.editForm = QStringLiteral("Form_Provider_Edit");
        k.editCaption = QStringLiteral("供应商档案");
        k.table = QStringLiteral("Provider");
        k.category = &CategoryKind::provider();
        // Unlike the client list, every supplier column is distinct, and no field is shown twice.
        k.columns = {{QStringLiteral("Corp_code"), QStringLiteral("供应商编号")},
                     {QStringLiteral("provider_name"), QStringLiteral("姓名")},
                     {QStringLiteral("provider_Corp_Name"), QStringLiteral("公司名称")},
                     {QStringLiteral("provider_mobile"), QStringLiteral("手机")},
                     {QStringLiteral("provider_Fax"), QStringLiteral("传真")},
                     {QStringLiteral("provider_QQ"), QStringLiteral("QQ")},
                     {QStringLiteral("provider_Telephone"), QStringLiteral("座机")},
                     {QStringLiteral("provider_Linkman1"), QStringLiteral("联系人(1)")},
                     {QStringLiteral("provider_Linkman2"), QStringLiteral("联系人(2)")},
                     {QStringLiteral("provider_Linkman1_Tel"), QStringLiteral("电话(1)")},
                     {QStringLiteral("provider_Linkman2_Tel"), QStringLiteral("电话(2)")},
                     {QStringLiteral("provider_BankUserName"), QStringLiteral("开户姓名")},
                     {QStringLiteral("provider_BankNo1"), QStringLiteral("帐号(1)")},
                     {QStringLiteral("provider_BankNo2"), QStringLiteral("帐号(2)")},
                     {QStringLiteral("provider_Send_Tel"), QStringLiteral("始发电话")},
                     {QStringLiteral("provider_Receipt_Tel"), QStringLiteral("到站电话")},
                     {QStringLiteral("remark"), QStringLiteral("备注")}};
        // No count footer under the supplier grid.
        k.footerCount = false;
        k.editorGroups = {QStringLiteral("基本资料"), QStringLiteral("帐户资料"), QStringLiteral("备注")};
        // All supplier fields are one-line editors of 50 characters, except the company name and
        // address (255) and the multi-line remark.
        k.editorFields = {
            field("基本资料", "供应商编号", "Corp_code", 20, false, true),
            field("基本资料", "姓名", "provider_name", 50),
            field("基本资料", "联系人(1)", "provider_Linkman1", 50),
            field("基本资料", "联系人(2)", "provider_Linkman2", 50),
            field("基本资料", "座机", "provider_Telephone", 50),
            field("基本资料", "QQ", "provider_QQ", 50),
            field("基本资料", "手机", "provider_mobile", 50),
            field("基本资料", "电话(1)", "provider_Linkman1_Tel", 50),
            field("基本资料", "电话(2)", "provider_Linkman2_Tel", 50),
            field("基本资料", "传真", "provider_Fax", 50),
            field("帐户资料", "开户姓名", "provider_BankUserName", 50),
            field("帐户资料", "帐号(1)", "provider_BankNo1", 50),
            field("帐户资料", "帐号(2)", "provider_BankNo2", 50),
            field("帐户资料", "始发电话", "provider_Send_Tel", 50),
            field("帐户资料", "到站电话", "provider_Receipt_Tel", 50),
            field("帐户资料", "公司名称", "provider_Corp_Name", 255),
            field("帐户资料", "公司地址", "provider_Corp_Address", 255),
            field("备注", "", "remark", 255, true),
        };
        // A goods row with code A12 and name Cup gives the refusal line "A12 Cup", because usageOf
        // joins usageColumns with a blank.
        k.usageSql = QStringLiteral("SELECT code, Goods_name FROM goods WHERE Provide_corp = :code ORDER BY code");
        k.usageColumns = {QStringLiteral("code"), QStringLiteral("Goods_name")};
        k.usageMessage = QStringLiteral("该供应商已经被商品使用，不能删除。如果要删除该客户请先删除以下商品：");
        // In select mode a new supplier is not picked at once. The list shows neither 打印地址 nor the
        // client commands (单价表, 往来单据, 对账单, 按名称关联单据). The editor gets 打印 instead.
        k.picksNewRecord = false;
        k.printsLabels = false;
        k.opensPriceTable = false;
        k.editorPrints = true;
        return k;
    }();
    return kind;
}

} // namespace qm
