/*
 * Writes the good rows of a checked ImportPlan into the kind's table inside one transaction.
 * write() first builds one parameterised INSERT from the field columns, plus three stamp columns
 * for goods. It then creates the plan's new categories, and for each row fills an empty code from
 * the running counter, replaces a new category path with its id, and copies in a picture before
 * binding and executing. Picture files lie outside the database, so each copied file is remembered
 * and removed again on cancel or on an exception, while the rollback undoes the rows.
 */
#include "imports/importwriter.h"

#include "app/error.h"
#include "app/loginstate.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/recordnumbering.h"
#include "masterdata/categorykind.h"
#include "masterdata/categorystore.h"
#include "masterdata/goodspictures.h"

#include <QDateTime>

namespace qm::imports {

namespace {

// For 450 rows, progress is asked at rows 0, 200 and 400, then told (450, 450) after the commit. A
// cancel can only take effect at those points.
constexpr int kProgressStep = 200;

// The key is lower case, so lookups ignore case: {"Tools","Saws"} becomes "tools/saws". Both
// createCategories and write() build keys this way, so they match.
QString pathKey(const QStringList &path) { return path.join(QLatin1Char('/')).toLower(); }

} // namespace

ImportWriter::ImportWriter(Connection &connection, const ImportKind &kind) : mConnection(connection), mKind(kind) {}

QHash<QString, int> ImportWriter::createCategories(const QVector<QStringList> &paths)
{
    QHash<QString, int> ids;
    if (paths.isEmpty() || !mKind.category)
        return ids;
    const CategoryKind &kind = *mKind.category;
    CategoryStore store(mConnection, kind);
    const RowSet categories = store.categories();
    const int idColumn = categories.fieldIndex(QStringLiteral("id"));
    const int parentColumn = categories.fieldIndex(QStringLiteral("Parent_id"));
    const int nameColumn = categories.fieldIndex(QStringLiteral("Class_name"));
    // The existing tree by (parent id, lower-case name).
    QHash<QPair<int, QString>, int> children;
    for (int r = 0; r < categories.recordCount(); ++r)
        children.insert({categories.value(r, parentColumn).toInt(), categories.value(r, nameColumn).toString().toLower()},
                        categories.value(r, idColumn).toInt());
    // When several rows match, the lowest id is taken as the root.
    Query root(mConnection, (kind.rootByCorpType ? QStringLiteral("SELECT id FROM %1 WHERE CorpType = 0 ORDER BY id")
                                                 : QStringLiteral("SELECT id FROM %1 WHERE Parent_id = -1 ORDER BY id"))
                                .arg(kind.categoryTable));
    const RowSet &roots = root.open();
    // This throw happens inside write()'s try, so the transaction rolls back and nothing is
    // written.
    if (roots.isEmpty())
        throw Error(QStringLiteral("账本中没有顶层分类"));
    const int rootId = roots.value(0, 0).toInt();
    // Created steps are added to `children`, so later paths reuse them. For the paths {A,B} and
    // {A,C}, the first creates A and B, and the second finds A and creates only C. The category
    // takes the name as written, while its key is lower case.
    for (const QStringList &path : paths) {
        int current = rootId;
        for (const QString &name : path) {
            const QPair<int, QString> key{current, name.toLower()};
            if (!children.contains(key))
                children.insert(key, store.addCategory(current, {{QStringLiteral("Class_name"), name}}, false));
            current = children.value(key);
        }
        ids.insert(pathKey(path), current);
    }
    return ids;
}

bool ImportWriter::write(const ImportPlan &plan, const std::function<bool(int, int)> &progress)
{
    mCodes.clear();
    const int codeField = mKind.codeField();
    int pictureField = -1;
    int categoryField = -1;
    QStringList columns;
    for (int f = 0; f < mKind.fields.size(); ++f) {
        columns << mKind.fields[f].column;
        if (mKind.fields[f].type == ImportField::Type::Picture)
            pictureField = f;
        if (mKind.fields[f].type == ImportField::Type::Category)
            categoryField = f;
    }
    QStringList names = columns;
    if (mKind.stampsKeyin)
        names << QStringLiteral("Keyin_person") << QStringLiteral("Keyin_time") << QStringLiteral("Update_time");
    QStringList placeholders;
    for (int i = 0; i < names.size(); ++i)
        placeholders << QStringLiteral(":v%1").arg(i);
    // Table and column names come only from the kind, and values go in through placeholders. For
    // goods, 13 fields plus 3 stamps give the placeholders :v0 to :v15.
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(mKind.table, names.join(QStringLiteral(", ")),
                                                                           placeholders.join(QStringLiteral(", ")));
    const QString user = CurrentUser().UserName;
    const QDateTime now = QDateTime::currentDateTime();

    GoodsPictures pictures;
    QStringList storedPictures;
    Transaction transaction(mConnection, true);
    try {
        const QHash<QString, int> newCategories = createCategories(plan.newCategories);
        RecordNumbering numbering(mConnection);
        Query insert(mConnection, sql);
        const int total = int(plan.good.size());
        for (int i = 0; i < total; ++i) {
            // The check comes before row i is written, so a cancel at row 0 leaves nothing
            // written.
            if (progress && i % kProgressStep == 0 && !progress(i, total)) {
                // Leaving the scope rolls the transaction back.
                for (const QString &name : storedPictures)
                    pictures.remove(name);
                mCodes.clear();
                return false;
            }
            const ImportRecord &record = plan.good[i];
            QVector<QVariant> values = record.values;
            // The code is read after a running number is drawn, so codes() and the picture name
            // both use the code actually stored.
            if (codeField >= 0 && values[codeField].toString().isEmpty() && !mKind.numberingTable.isEmpty())
                values[codeField] = numbering.next(mKind.numberingTable, mKind.numberingField);
            const QString code = codeField >= 0 ? values[codeField].toString() : QString();
            if (categoryField >= 0 && !record.newCategory.isEmpty())
                values[categoryField] = newCategories.value(pathKey(record.newCategory));
            if (pictureField >= 0) {
                // Any file-given picture value is cleared; only the name of a picture actually
                // copied reaches the table.
                values[pictureField] = QVariant();
                if (!record.pictureSource.isEmpty()) {
                    const QString name = GoodsPictures::pictureNameFor(code);
                    // The file is copied before the row is inserted, and its name is recorded so a
                    // later cancel or failure can delete it.
                    pictures.store(record.pictureSource, name);
                    storedPictures << name;
                    values[pictureField] = name;
                }
            }
            for (int v = 0; v < values.size(); ++v)
                insert.bind(QStringLiteral("v%1").arg(v), values[v]);
            if (mKind.stampsKeyin) {
                // The stamp placeholders are numbered from values.size(), so each record must hold
                // exactly one value per field, in field order.
                insert.bind(QStringLiteral("v%1").arg(values.size()), user);
                insert.bind(QStringLiteral("v%1").arg(values.size() + 1), now);
                insert.bind(QStringLiteral("v%1").arg(values.size() + 2), now);
            }
            insert.execute();
            mCodes << code;
        }
        transaction.commit();
        // This final call comes after the commit, and its return value is ignored.
        if (progress)
            progress(total, total);
    } catch (...) {
        // Picture files are removed and the codes cleared, then the same exception is rethrown,
        // while the transaction's scope rolls back the rows and categories.
        for (const QString &name : storedPictures)
            pictures.remove(name);
        mCodes.clear();
        throw;
    }
    return true;
}

} // namespace qm::imports
