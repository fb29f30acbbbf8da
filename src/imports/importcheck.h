#pragma once

#include "imports/columnmapping.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

namespace qm {
class Connection;
}

namespace qm::imports {

/// A refused value: the file's row number (1 = the first line), the column's
/// caption, the value and why.
struct BadRow
{
    int row = 0;
    QString column;
    QString value;
    QString reason;
};

/// Choices that change what the check accepts.
struct ImportOptions
{
    /// Category paths that do not exist are created (else refused).
    bool createCategories = false;
    /// Where pictures named in the file are looked for (besides absolute
    /// names; the window and the command line use the file's folder unless
    /// another is chosen), and where a goods row's picture is found by its code
    /// (code.jpg, .jpeg, .png, .bmp) when the file names none.
    QString pictureFolder;
};

/// One row that passed every check, with the values to store, by field index
/// of the kind (null: nothing given).
struct ImportRecord
{
    int row = 0;
    QVector<QVariant> values;
    /// The category path when it does not exist yet (created on writing);
    /// empty when `values` holds the category's id.
    QStringList newCategory;
    /// The picture file to store for the row (goods), empty when none.
    QString pictureSource;
};

/// The outcome of checking a file: the rows to write and every refused value.
struct ImportPlan
{
    QVector<ImportRecord> good;
    QVector<BadRow> bad;
    int dataRows = 0; ///< rows with any value below the headers
    /// Number of rows with at least one refused value.
    int badRowCount() const;
    /// Category paths the writing creates, in the order first met.
    QVector<QStringList> newCategories;
};

/// Checks every row of a file against an account book before anything is
/// written: required fields, sizes, numbers, duplicate codes within the file
/// and against the book, units, suppliers, clients and categories matched by
/// code or name, pictures. Only reads the book.
class ImportCheck
{
public:
    ImportCheck(Connection &connection, const ImportKind &kind, const ImportOptions &options = {});
    /// Checks the rows below the mapping's header row. `progress` is told
    /// (rows done, rows in all) now and then and may return false to stop:
    /// then the plan is empty and `cancelled` (when given) is set.
    ImportPlan run(const SheetRows &rows, const ColumnMapping &mapping,
                   const std::function<bool(int, int)> &progress = {}, bool *cancelled = nullptr);

    /// The picture file of a goods row: `named` (absolute, or in the picture
    /// folder), else code.jpg/.jpeg/.png/.bmp in the picture folder; empty when none.
    QString findPicture(const QString &named, const QString &code) const;

private:
    struct Category
    {
        int id;
        int parent;
        QString name;
    };
    void loadBook();
    /// The id of the category at `path` below the root, or -1 when some part is missing.
    int categoryAt(const QStringList &path) const;
    QVariant checkValue(const ImportField &field, const QString &text, int fieldIndex, ImportRecord &record,
                        QVector<BadRow> &bad);

    Connection &mConnection;
    const ImportKind &mKind;
    ImportOptions mOptions;
    int mRootCategory = -1;
    QVector<Category> mCategories;
    QSet<QString> mBookCodes;           ///< codes of the table, lower case
    QHash<QString, QString> mUnits;     ///< code or name (lower case) → unit code
    QHash<QString, QString> mSuppliers; ///< code or name (lower case) → supplier code
    QHash<QString, QString> mClients;   ///< code or name (lower case) → client code
    QHash<QString, int> mFileCodes;     ///< codes met in the file (lower case) → row
};

} // namespace qm::imports
