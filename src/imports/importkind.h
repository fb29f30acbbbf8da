#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace qm {
struct CategoryKind;
}

namespace qm::imports {

/// One column of the table an import writes: where it goes, what its
/// header may be called in a firm's file, and how its value is checked.
struct ImportField
{
    enum class Type {
        Text,     ///< stored as given, at most `size` characters
        Code,     ///< the record's code: unique; empty draws a running code
        Number,   ///< a decimal number with `scale` places
        Unit,     ///< a unit matched by code or name, stored as its code
        Supplier, ///< a supplier matched by code or name, stored as its code
        Client,   ///< a client matched by code or name, stored as its code
        Category, ///< a category path below the top category, stored as its id
        Picture,  ///< a picture file, stored in the goods picture folder
    };
    QString column;   ///< the table's column
    QString caption;  ///< the name shown for it
    QStringList headers; ///< header texts that name it in a file (caption included)
    Type type = Type::Text;
    int size = 50;
    int scale = 2;
    bool required = false;
};

/// What one kind of list (clients, suppliers, goods, units, price tables)
/// imports into: its table, its fields and its numbering. Table and column
/// names come only from here.
struct ImportKind
{
    QString name;      ///< clients, suppliers, goods, units, price-tables
    QString caption;   ///< 客户, 供应商, ...
    QString table;
    QVector<ImportField> fields;
    /// At least one of these columns must be filled (the record's names).
    QStringList oneOf;
    /// The running-number counter that codes rows without a code (empty: none).
    QString numberingTable;
    QString numberingField;
    const CategoryKind *category = nullptr;
    /// Goods rows carry who typed them in and when.
    bool stampsKeyin = false;

    /// The field of `column`, or nullptr.
    const ImportField *field(const QString &column) const;
    /// The index of the code field (Type::Code, or the client of a price table), -1 when none.
    int codeField() const;

    static const ImportKind &clients();
    static const ImportKind &suppliers();
    static const ImportKind &goods();
    static const ImportKind &units();
    static const ImportKind &priceTables();
    /// The kind called `name`, or nullptr.
    static const ImportKind *byName(const QString &name);
    /// Every kind's name, in the order above.
    static QStringList names();
};

} // namespace qm::imports
