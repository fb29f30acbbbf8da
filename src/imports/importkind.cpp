/*
 * Builds each of the five import descriptions (clients, suppliers, goods, units, price tables)
 * once, on first use, as function-local statics, and lets callers find a kind by name or a field
 * by column. Every field comes from makeField, which takes a column and a '|'-separated list of
 * header texts whose first entry becomes the caption; number() adds the decimal scale. The
 * price-table kind takes its number and remark columns from CustomerPriceTable when it is first
 * built. The returned kinds live for the whole program, so pointers from byName() and field() stay
 * valid.
 */
#include "imports/importkind.h"

#include "finance/customerpricetable.h"
#include "masterdata/categorykind.h"

namespace qm::imports {

namespace {

using Type = ImportField::Type;

/// A field whose caption is its first header.
ImportField makeField(const char *column, const char *headers, Type type = Type::Text, int size = 50, bool required = false)
{
    ImportField f;
    f.column = QString::fromLatin1(column);
    // Headers are read as UTF-8 because most are not Latin text, while column names are Latin-1.
    // Splitting "A|B|C" gives the headers A, B and C, and A also becomes the caption. An empty
    // string still yields one empty header, which is why the price-table loops overwrite column,
    // caption and headers afterwards.
    f.headers = QString::fromUtf8(headers).split(QLatin1Char('|'));
    f.caption = f.headers.constFirst();
    f.type = type;
    f.size = size;
    f.required = required;
    return f;
}

ImportField number(const char *column, const char *headers, int scale)
{
    // The size of 50 and the not-required flag come from makeField's defaults; only the type and
    // scale differ. A scale of 0, as for Default_Qty, allows no decimal places.
    ImportField f = makeField(column, headers, Type::Number);
    f.scale = scale;
    return f;
}

} // namespace

const ImportField *ImportKind::field(const QString &column) const
{
    // A linear, case-insensitive search where the first match wins, so "corp_code" finds
    // Corp_code. The pointer points into this kind's fields.
    for (const ImportField &f : fields) {
        if (f.column.compare(column, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

int ImportKind::codeField() const
{
    for (int i = 0; i < fields.size(); ++i) {
        // A required Client field counts as the code because a price-table row is identified by
        // its client. In all five kinds built below, this returns 0.
        if (fields[i].type == Type::Code || (fields[i].type == Type::Client && fields[i].required))
            return i;
    }
    return -1;
}

const ImportKind &ImportKind::clients()
{
    // The lambda runs once, on the first call; C++ makes that initialisation thread-safe.
    static const ImportKind kind = [] {
        ImportKind k;
        k.name = QStringLiteral("clients");
        k.caption = QStringLiteral("客户");
        k.table = QStringLiteral("Client");
        k.numberingTable = QStringLiteral("customer_provider");
        k.numberingField = QStringLiteral("corp_code");
        k.category = &CategoryKind::client();
        // The writer binds record values to these columns by index, so this order is the column
        // order of the INSERT and the order of ImportRecord::values.
        k.fields = {
            makeField("Corp_code", "客户编号|编号|客户编码|客户代码|代码", Type::Code, 20),
            makeField("Corp_name", "酒店名称|客户名称|名称|单位名称|公司名称", Type::Text, 50),
            makeField("Linkman_name", "客户姓名|联系人|姓名", Type::Text, 20),
            makeField("China_Linkman_name", "国内联系人", Type::Text, 20),
            makeField("LinkMan_Telephone", "国内电话|电话|联系电话|座机", Type::Text, 20),
            makeField("LinkMan_mobile", "手机|移动电话", Type::Text, 20),
            makeField("Linkman_foreign_telephone", "酒店电话|国外电话", Type::Text, 30),
            makeField("Linkman_Fax", "传真", Type::Text, 20),
            makeField("Linkman_Email", "E-MAIL|邮箱|电子邮件|Email", Type::Text, 50),
            makeField("Linkman_postalcode", "邮编|邮政编码", Type::Text, 10),
            makeField("Linkman_country", "国家", Type::Text, 20),
            makeField("QQ", "QQ", Type::Text, 50),
            makeField("Corp_address", "酒店地址|地址|客户地址|公司地址", Type::Text, 255),
            makeField("recipients", "收件人名称|收件人", Type::Text, 50),
            makeField("remark", "备注", Type::Text, 255),
            makeField("GroupClass", "客户分类|类别|分类|客户类别", Type::Category),
        };
        // Neither of these columns is marked required on its own, so a row passes with either one
        // filled.
        k.oneOf = {QStringLiteral("Corp_name"), QStringLiteral("Linkman_name")};
        return k;
    }();
    return kind;
}

const ImportKind &ImportKind::suppliers()
{
    static const ImportKind kind = [] {
        ImportKind k;
        k.name = QStringLiteral("suppliers");
        k.caption = QStringLiteral("供应商");
        k.table = QStringLiteral("Provider");
        k.numberingTable = QStringLiteral("customer_provider");
        k.numberingField = QStringLiteral("corp_code");
        k.category = &CategoryKind::provider();
        k.fields = {
            makeField("Corp_code", "供应商编号|编号|供应商编码|供应商代码|代码", Type::Code, 20),
            makeField("provider_name", "姓名|供应商名称|供应商|名称", Type::Text, 50),
            makeField("provider_Corp_Name", "公司名称|单位名称", Type::Text, 255),
            makeField("provider_Linkman1", "联系人(1)|联系人|联系人1", Type::Text, 50),
            makeField("provider_Linkman2", "联系人(2)|联系人2", Type::Text, 50),
            makeField("provider_Telephone", "座机|电话", Type::Text, 50),
            makeField("provider_mobile", "手机|移动电话", Type::Text, 50),
            makeField("provider_QQ", "QQ", Type::Text, 50),
            makeField("provider_Fax", "传真", Type::Text, 50),
            makeField("provider_Linkman1_Tel", "电话(1)|电话1", Type::Text, 50),
            makeField("provider_Linkman2_Tel", "电话(2)|电话2", Type::Text, 50),
            makeField("provider_BankUserName", "开户姓名|开户名", Type::Text, 50),
            makeField("provider_BankNo1", "帐号(1)|账号|帐号|账号(1)", Type::Text, 50),
            makeField("provider_BankNo2", "帐号(2)|账号(2)", Type::Text, 50),
            makeField("provider_Send_Tel", "始发电话", Type::Text, 50),
            makeField("provider_Receipt_Tel", "到站电话", Type::Text, 50),
            makeField("provider_Corp_Address", "公司地址|地址", Type::Text, 255),
            makeField("remark", "备注", Type::Text, 255),
            makeField("GroupClass", "供应商分类|类别|分类|供应商类别", Type::Category),
        };
        k.oneOf = {QStringLiteral("provider_name"), QStringLiteral("provider_Corp_Name")};
        return k;
    }();
    return kind;
}

const ImportKind &ImportKind::goods()
{
    static const ImportKind kind = [] {
        ImportKind k;
        k.name = QStringLiteral("goods");
        k.caption = QStringLiteral("商品");
        k.table = QStringLiteral("goods");
        k.numberingTable = QStringLiteral("goods");
        k.numberingField = QStringLiteral("code");
        k.category = &CategoryKind::goods();
        // Only goods set this. The writer then appends Keyin_person, Keyin_time and Update_time to
        // the insert.
        k.stampsKeyin = true;
        // Three fields are required here: Goods_name, Goods_unit and Provide_corp. The Unit and
        // Supplier fields are matched against the book and stored as codes.
        k.fields = {
            makeField("code", "商品编号|商品编码|编号|编码", Type::Code, 20),
            makeField("Goods_name", "商品名称|名称|品名", Type::Text, 100, true),
            makeField("Corp_Goods_Code", "厂家商品编码|厂家编号|厂家编码", Type::Text, 50),
            makeField("Goods_model", "型号|商品型号", Type::Text, 100),
            makeField("Goods_size", "商品规格|规格", Type::Text, 100),
            makeField("Goods_unit", "计量单位|商品单位|单位", Type::Unit, 10, true),
            number("purchase_price", "入货价|进价|采购价", 4),
            number("Default_price", "默认售价|单价|售价", 4),
            number("Default_Qty", "默认数量|数量", 0),
            makeField("Provide_corp", "供应商|供货商|供应商编号|供应商名称", Type::Supplier, 20, true),
            makeField("Goods_class", "商品分类|类别|分类|商品类别", Type::Category),
            makeField("PicturePath", "图片|图片文件|商品图片", Type::Picture, 255),
            makeField("remark", "备注", Type::Text, 255),
        };
        return k;
    }();
    return kind;
}

const ImportKind &ImportKind::units()
{
    static const ImportKind kind = [] {
        ImportKind k;
        k.name = QStringLiteral("units");
        k.caption = QStringLiteral("计量单位");
        k.table = QStringLiteral("unit");
        k.numberingTable = QStringLiteral("unit");
        k.numberingField = QStringLiteral("unit_code");
        // No category is set for units, so ImportWriter::createCategories returns at once for this
        // kind.
        k.fields = {
            makeField("unit_code", "单位编号|编码|编号|单位编码|单位代码", Type::Code, 10),
            makeField("Unit_name", "单位名称|名称|计量单位|单位", Type::Text, 20, true),
            makeField("remark", "备注", Type::Text, 255),
        };
        return k;
    }();
    return kind;
}

const ImportKind &ImportKind::priceTables()
{
    static const ImportKind kind = [] {
        ImportKind k;
        k.name = QStringLiteral("price-tables");
        k.caption = QStringLiteral("单价表");
        // No numbering table is set, so a price-table row never draws a running code; its required
        // client field serves as the code field.
        k.table = QStringLiteral("base_Orvane_Customer_price_Table");
        k.fields = {makeField("Corp_code", "客户编号|客户|客户名称|酒店名称", Type::Client, 20, true)};
        for (const QString &cell : CustomerPriceTable::priceCells()) {
            // The header is the column name itself, so a file must use exactly that name for each
            // price cell.
            ImportField f = number("", "", CustomerPriceTable::PriceScale);
            f.column = f.caption = cell;
            f.headers = {cell};
            k.fields << f;
        }
        for (const QString &remark : CustomerPriceTable::remarkFields()) {
            ImportField f = makeField("", "", Type::Text, 100000);
            f.column = f.caption = remark;
            f.headers = {remark};
            k.fields << f;
        }
        return k;
    }();
    return kind;
}

const ImportKind *ImportKind::byName(const QString &name)
{
    // The comparison is exact and case-sensitive ("price-tables" matches, "Price-Tables" does
    // not). The loop calls each getter, so a lookup builds every kind not yet built.
    for (const ImportKind *k : {&clients(), &suppliers(), &goods(), &units(), &priceTables()}) {
        if (k->name == name)
            return k;
    }
    return nullptr;
}

QStringList ImportKind::names()
{
    // This is the same order that byName() searches.
    return {clients().name, suppliers().name, goods().name, units().name, priceTables().name};
}

} // namespace qm::imports
