/*
 * Defines the three category kinds, each built once on its first call inside a function-local
 * static and returned by reference for the rest of the program. Clients and suppliers share
 * partnerKind, which fills every field except the add title and prompt. Goods set every field
 * themselves, because their tables, columns, root rule and texts differ.
 */
#include "masterdata/categorykind.h"

namespace qm {

namespace {

// Fills every field but addTitle and addPrompt, which each caller sets afterwards.
CategoryKind partnerKind(const char *categoryTable, const char *recordTable, const QStringList &searchColumns)
{
    CategoryKind k;
    k.categoryTable = QString::fromLatin1(categoryTable);
    k.recordTable = QString::fromLatin1(recordTable);
    k.categoryColumn = QStringLiteral("GroupClass");
    k.recordKey = QStringLiteral("ID");
    // For partners the category with id 1 is the one that shows every record.
    k.rootRule = CategoryKind::RootRule::IdIsOne;
    // The root is also the CorpType 0 category, which the pane refuses to rename or delete.
    k.rootByCorpType = true;
    // With false, adding under the CorpType 0 root never asks to move its records.
    k.movePromptUnderRoot = false;
    k.searchColumns = searchColumns;
    k.locationText = QStringLiteral("您的位置：基础资料 >>> 往来单位管理");
    k.movePrompt = QStringLiteral("该客户类别已含有客户记录，增加分类时，这些商品将会归类到新的分类下，要继续吗？");
    k.deleteHasChildren = QStringLiteral("删除该类别前，请删除该类别的所有分类，或者把这些分类移动到其他类别后再进行删除！");
    k.deleteHasRecords = QStringLiteral("删除该类别前，请删除该类别里面的所有客户记录，或者把这些客户记录移动到其他类别后再进行删除！");
    k.deleteRoot = QStringLiteral("不能删除或修改根目录");
    k.deleteConfirm = QStringLiteral("确实要删除该客户类别吗？");
    k.dropOnParent = QStringLiteral("因为这个类别还有下一层类别，所以不能归类到这个客户类别下");
    k.hintCategoryOnRecords = QStringLiteral("提示：只能把客户类别拖放到没有客户记录的类别中！");
    k.hintRecordsOnParent = QStringLiteral("提示：只能把客户拖放到没有子类的客户类别中！");
    return k;
}

} // namespace

const CategoryKind &CategoryKind::client()
{
    static const CategoryKind kind = [] {
        // The client search runs over code, contact and company name columns.
        CategoryKind k = partnerKind("Client_group", "Client",
                                     {QStringLiteral("Corp_code"), QStringLiteral("Linkman_name"), QStringLiteral("Corp_name"),
                                      QStringLiteral("China_Linkman_name")});
        k.addTitle = QStringLiteral("增加客户类别");
        k.addPrompt = QStringLiteral("请输入客户类别名称：");
        return k;
    }();
    return kind;
}

const CategoryKind &CategoryKind::provider()
{
    static const CategoryKind kind = [] {
        CategoryKind k = partnerKind("Provider_group", "Provider",
                                     {QStringLiteral("Corp_code"), QStringLiteral("provider_name"), QStringLiteral("provider_Corp_Name"),
                                      QStringLiteral("provider_mobile"), QStringLiteral("provider_Linkman1"),
                                      QStringLiteral("provider_Linkman2")});
        // These two texts are the only ones in which the supplier kind differs from the client
        // kind.
        k.addTitle = QStringLiteral("增加类别");
        k.addPrompt = QStringLiteral("请输入类别名称：");
        return k;
    }();
    return kind;
}

const CategoryKind &CategoryKind::goods()
{
    static const CategoryKind kind = [] {
        // Goods are filled field by field. Their names differ in case from the partners' ones (id,
        // Goods_class).
        CategoryKind k;
        k.categoryTable = QStringLiteral("goods_group");
        k.recordTable = QStringLiteral("goods");
        k.categoryColumn = QStringLiteral("Goods_class");
        k.recordKey = QStringLiteral("id");
        // Every top-level goods category counts as showing all records, not only id 1.
        k.rootRule = RootRule::TopLevel;
        k.rootByCorpType = false;
        // Goods ask the move prompt even when the new category goes under the root.
        k.movePromptUnderRoot = true;
        k.searchColumns = {QStringLiteral("Goods_name"), QStringLiteral("Corp_Goods_Code"), QStringLiteral("code")};
        k.locationText = QStringLiteral("您的位置：基础资料 >>> 基础商品管理");
        k.movePrompt = QStringLiteral("该商品类别已含有商品记录，增加分类时，这些商品将会归类到新的分类下，要继续吗？");
        k.deleteHasChildren = QStringLiteral("删除该类别前，请删除该类别的所有分类，或者把这些分类移动到其他类别下再进行删除该类别！");
        k.deleteHasRecords = QStringLiteral("删除该类别前，请删除该类别里面的所有商品记录，或者把这些商品记录移动到其他类别后再删除该类别！");
        k.deleteRoot = QStringLiteral("根目录无法删除");
        k.deleteConfirm = QStringLiteral("确实要删除该商品类别吗？");
        k.dropOnParent = QStringLiteral("该商品类别下面还有分类，不能归类到该商品类别下");
        k.hintCategoryOnRecords = QStringLiteral("提示：只能把商品类别拖放到没有商品记录的类别中！");
        k.hintRecordsOnParent = QStringLiteral("提示：只能把商品拖放到没有子类的商品类别中！");
        return k;
    }();
    return kind;
}

} // namespace qm
