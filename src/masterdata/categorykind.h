#pragma once

#include <QString>
#include <QStringList>

namespace qm {

/// What differs between the three category-tree windows (clients, suppliers,
/// goods): their tables and columns, which category counts as the root, and
/// every text the shared behaviour shows. Table and column names here are the
/// only ones the category statements use.
struct CategoryKind
{
    /// How the category that shows every record is recognised when focused.
    enum class RootRule { IdIsOne, TopLevel };

    QString categoryTable;   ///< Client_group, Provider_group, goods_group
    QString recordTable;     ///< Client, Provider, goods
    QString categoryColumn;  ///< GroupClass or Goods_class
    QString recordKey;       ///< ID or id
    RootRule rootRule = RootRule::IdIsOne;
    /// Clients and suppliers: the root is the category with CorpType 0, which
    /// can be neither renamed nor deleted (tested first). Goods: any top-level
    /// category, which can be renamed and whose delete test comes last.
    bool rootByCorpType = true;
    /// Goods ask the move prompt also under the root.
    bool movePromptUnderRoot = false;
    QStringList searchColumns;

    QString locationText;
    QString addTitle;
    QString addPrompt;
    QString movePrompt;
    QString deleteHasChildren;
    QString deleteHasRecords;
    QString deleteRoot;
    QString deleteConfirm;
    QString dropOnParent;
    QString hintCategoryOnRecords;
    QString hintRecordsOnParent;

    static const CategoryKind &client();
    /// The supplier list: the client texts unchanged, "客户" included.
    static const CategoryKind &provider();
    static const CategoryKind &goods();
};

} // namespace qm
