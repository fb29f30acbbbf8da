/*
 * Checks the rows of an import file against an ImportKind before anything is written. The
 * constructor loads once what the checks compare with: the book's existing codes, unit, supplier
 * and client lookups for the field types the kind has, and the category tree with its root. run
 * walks the data rows and converts each mapped cell with checkValue, which returns the value to
 * store and appends reasons to the plan's bad list. A row that adds no bad entry goes to the good
 * list, and new category paths are collected once each. mFileCodes is cleared by each run and
 * fills as rows are checked, so a duplicate is reported on the later row.
 */
#include "imports/importcheck.h"

#include "db/connection.h"
#include "db/decimal.h"
#include "db/query.h"
#include "masterdata/categorykind.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace qm::imports {

namespace {

using Type = ImportField::Type;

/// How often the progress callback hears of the check.
constexpr int kProgressStep = 500;

/// Reads `sql` and adds each row's columns after the last (lower case) as keys of the first column's value.
void readLookup(Connection &connection, const QString &sql, QHash<QString, QString> &into)
{
    // Keys are trimmed and lower-cased, and every column, the code included, becomes a key; when
    // two records share a name, the later row read wins.
    Query query(connection, sql);
    const RowSet &rows = query.open();
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QString code = rows.value(r, 0).toString();
        // Names first, so that a code that equals another record's name wins.
        for (int c = rows.fieldCount() - 1; c >= 0; --c) {
            const QString key = rows.value(r, c).toString().trimmed().toLower();
            if (!key.isEmpty())
                into.insert(key, code);
        }
    }
}

/// A number as a spreadsheet may hold it as text: "1,234.50", "¥12", " 3 ".
bool parseNumber(const QString &text, double *value)
{
    // Whitespace, ASCII and full-width commas and both yen signs are removed: "¥1,234.50" gives
    // 1234.5, and "1,5" gives 15.
    static const QRegularExpression noise(QStringLiteral("[\\s,，¥￥]"));
    QString plain = text;
    plain.remove(noise);
    bool ok = false;
    *value = plain.toDouble(&ok);
    return ok && std::isfinite(*value);
}

QStringList categoryPath(const QString &text)
{
    QStringList parts;
    // Splits on "/", "\" or ">" and drops blank parts: "灯具 / 吊灯>" gives [灯具, 吊灯].
    for (const QString &part : text.split(QRegularExpression(QStringLiteral("[/\\\\>]")))) {
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    }
    return parts;
}

} // namespace

int ImportPlan::badRowCount() const
{
    // A row with several bad fields is counted once.
    QSet<int> rows;
    for (const BadRow &b : bad)
        rows.insert(b.row);
    return int(rows.size());
}

ImportCheck::ImportCheck(Connection &connection, const ImportKind &kind, const ImportOptions &options)
    : mConnection(connection), mKind(kind), mOptions(options)
{
    loadBook();
}

void ImportCheck::loadBook()
{
    // Book codes are stored trimmed and lower-cased, so the duplicate check ignores letter case.
    const int code = mKind.codeField();
    if (code >= 0) {
        Query query(mConnection, QStringLiteral("SELECT %1 FROM %2").arg(mKind.fields[code].column, mKind.table));
        const RowSet &rows = query.open();
        for (int r = 0; r < rows.recordCount(); ++r)
            mBookCodes.insert(rows.value(r, 0).toString().trimmed().toLower());
    }
    for (const ImportField &f : mKind.fields) {
        // Each lookup table is read at most once, even when several fields share its type.
        if (f.type == Type::Unit && mUnits.isEmpty())
            readLookup(mConnection, QStringLiteral("SELECT unit_code, Unit_name FROM unit"), mUnits);
        if (f.type == Type::Supplier && mSuppliers.isEmpty())
            // Also as the goods list shows a supplier: 公司名称(姓名).
            readLookup(mConnection, QStringLiteral("SELECT Corp_code, provider_Corp_Name, provider_name,"
                                                   " COALESCE(provider_Corp_Name, '') || '(' || COALESCE(provider_name, '') || ')'"
                                                   " FROM Provider"), mSuppliers);
        if (f.type == Type::Client && mClients.isEmpty())
            readLookup(mConnection, QStringLiteral("SELECT Corp_code, Linkman_name, Corp_name FROM Client"), mClients);
    }
    if (mKind.category) {
        const CategoryKind &c = *mKind.category;
        Query query(mConnection, QStringLiteral("SELECT id, Parent_id, Class_name FROM %1 ORDER BY id").arg(c.categoryTable));
        const RowSet &rows = query.open();
        for (int r = 0; r < rows.recordCount(); ++r)
            mCategories.push_back({rows.value(r, 0).toInt(), rows.value(r, 1).toInt(), rows.value(r, 2).toString()});
        // The root is the lowest id with CorpType 0 or with Parent_id -1, depending on the kind;
        // it is -1 when the table has none.
        const QString rootSql = c.rootByCorpType
                                    ? QStringLiteral("SELECT id FROM %1 WHERE CorpType = 0 ORDER BY id")
                                    : QStringLiteral("SELECT id FROM %1 WHERE Parent_id = -1 ORDER BY id");
        Query root(mConnection, rootSql.arg(c.categoryTable));
        const RowSet &roots = root.open();
        mRootCategory = roots.isEmpty() ? -1 : roots.value(0, 0).toInt();
    }
}

int ImportCheck::categoryAt(const QStringList &path) const
{
    // Each name is matched, ignoring case, among the children of the category found so far. [灯具,
    // 吊灯] finds 灯具 under the root, then 吊灯 under 灯具. An empty path gives the root, and any step
    // without a match gives -1.
    int current = mRootCategory;
    for (const QString &name : path) {
        int found = -1;
        for (const Category &c : mCategories) {
            if (c.parent == current && c.name.compare(name, Qt::CaseInsensitive) == 0) {
                found = c.id;
                break;
            }
        }
        if (found < 0)
            return -1;
        current = found;
    }
    return current;
}

QString ImportCheck::findPicture(const QString &named, const QString &code) const
{
    // A named picture is not checked here: an absolute path is kept, and a relative one is
    // resolved against the picture folder when one is set. run checks that the result can be read.
    if (!named.isEmpty()) {
        const QFileInfo info(named);
        if (info.isAbsolute())
            return named;
        return mOptions.pictureFolder.isEmpty() ? named : QDir(mOptions.pictureFolder).absoluteFilePath(named);
    }
    if (mOptions.pictureFolder.isEmpty() || code.isEmpty())
        return QString();
    // Without a name, <code>.<extension> is looked for in the picture folder, lower-case
    // extensions before upper-case ones; the first existing file wins.
    for (const char *extension : {".jpg", ".jpeg", ".png", ".bmp", ".JPG", ".JPEG", ".PNG", ".BMP"}) {
        const QString candidate = QDir(mOptions.pictureFolder).absoluteFilePath(code + QLatin1String(extension));
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return QString();
}

QVariant ImportCheck::checkValue(const ImportField &field, const QString &text, int fieldIndex, ImportRecord &record,
                                 QVector<BadRow> &bad)
{
    // Records the row, caption, raw text and reason, and returns a null value for the record.
    auto refuse = [&](const QString &reason) {
        bad.push_back({record.row, field.caption, text, reason});
        return QVariant();
    };
    if (text.isEmpty()) {
        if (field.required)
            return refuse(QStringLiteral("必须填写"));
        // An empty optional category falls back to the root category, or stays null when there is
        // none.
        if (field.type == Type::Category)
            return mRootCategory >= 0 ? QVariant(mRootCategory) : QVariant();
        return QVariant();
    }
    switch (field.type) {
    case Type::Text:
    case Type::Code:
    case Type::Picture:
        // The limit counts characters (QChar units), not bytes.
        if (text.size() > field.size)
            return refuse(QStringLiteral("超过%1个字").arg(field.size));
        if (field.type == Type::Code) {
            const QString key = text.toLower();
            // The code is registered for this file before the book check, so a later row with the
            // same code is reported as a file duplicate even when this row was refused for being
            // in the book.
            if (mFileCodes.contains(key))
                return refuse(QStringLiteral("与文件第%1行的编号重复").arg(mFileCodes.value(key)));
            mFileCodes.insert(key, record.row);
            if (mBookCodes.contains(key))
                return refuse(QStringLiteral("账本中已有这个编号"));
        }
        return text;
    case Type::Number: {
        double value = 0;
        if (!parseNumber(text, &value))
            return refuse(QStringLiteral("不是数字"));
        if (value < 0)
            return refuse(QStringLiteral("不能是负数"));
        if (value >= 1e14)
            return refuse(QStringLiteral("数字太大"));
        // Stored rounded to the field's scale.
        return roundToScale(value, field.scale);
    }
    case Type::Unit:
    case Type::Supplier:
    case Type::Client: {
        const QHash<QString, QString> &lookup = field.type == Type::Unit ? mUnits : field.type == Type::Supplier ? mSuppliers : mClients;
        const QString key = text.toLower();
        if (!lookup.contains(key)) {
            const QString what = field.type == Type::Unit ? QStringLiteral("计量单位") : field.type == Type::Supplier ? QStringLiteral("供应商") : QStringLiteral("客户");
            return refuse(QStringLiteral("账本中没有这个%1").arg(what));
        }
        const QString code = lookup.value(key);
        // When the kind's code field is a lookup, the resolved code gets the same duplicate checks
        // as a plain code field.
        if (fieldIndex == mKind.codeField()) {
            const QString codeKey = code.toLower();
            if (mFileCodes.contains(codeKey))
                return refuse(QStringLiteral("与文件第%1行重复").arg(mFileCodes.value(codeKey)));
            mFileCodes.insert(codeKey, record.row);
            if (mBookCodes.contains(codeKey))
                return refuse(QStringLiteral("账本中这个%1已有%2").arg(QStringLiteral("客户"), mKind.caption));
        }
        return code;
    }
    case Type::Category: {
        QStringList path = categoryPath(text);
        // A path may name the top category first (全部商品/灯具).
        for (const Category &c : mCategories) {
            if (c.id == mRootCategory && !path.isEmpty() && path.constFirst().compare(c.name, Qt::CaseInsensitive) == 0)
                path.removeFirst();
        }
        const int id = categoryAt(path);
        if (id >= 0)
            return id;
        // Name lengths are checked only for a path that would have to be created.
        for (const QString &part : path) {
            if (part.size() > 50)
                return refuse(QStringLiteral("分类名称超过50个字"));
        }
        if (!mOptions.createCategories)
            return refuse(QStringLiteral("账本中没有这个分类"));
        // The value stays null; the path is what will be created, and the row is still good when
        // nothing else fails.
        record.newCategory = path;
        return QVariant();
    }
    }
    return QVariant();
}

ImportPlan ImportCheck::run(const SheetRows &rows, const ColumnMapping &mapping, const std::function<bool(int, int)> &progress,
                            bool *cancelled)
{
    ImportPlan plan;
    // Clearing lets each run start without the codes of the one before.
    mFileCodes.clear();
    if (cancelled)
        *cancelled = false;
    const int total = int(rows.size());
    const int codeField = mKind.codeField();
    for (int r = mapping.firstDataRow(); r < total; ++r) {
        // The callback hears of rows 0, 500, 1000 and so on; returning false cancels, sets
        // *cancelled and returns an empty plan.
        if (progress && r % kProgressStep == 0 && !progress(r, total)) {
            if (cancelled)
                *cancelled = true;
            return ImportPlan();
        }
        const QStringList &cells = rows[r];
        bool any = false;
        // Only mapped columns count: a row whose mapped cells are all blank is skipped and not
        // counted in dataRows.
        for (int c = 0; c < cells.size() && !any; ++c)
            any = mapping.fieldOf(c) >= 0 && !cells[c].trimmed().isEmpty();
        if (!any)
            continue;
        ++plan.dataRows;
        ImportRecord record;
        // Rows are numbered from 1, as a spreadsheet shows them, in every message.
        record.row = r + 1;
        record.values.resize(mKind.fields.size());
        const int badBefore = int(plan.bad.size());
        for (int f = 0; f < mKind.fields.size(); ++f) {
            const int column = mapping.columnOf(f);
            // QStringList::value gives an empty string for a column beyond the end of a short row.
            const QString text = column >= 0 ? cells.value(column).trimmed() : QString();
            record.values[f] = checkValue(mKind.fields[f], text, f, record, plan.bad);
        }
        if (!mKind.oneOf.isEmpty()) {
            bool named = false;
            QStringList captions;
            for (const QString &column : mKind.oneOf) {
                const ImportField *field = mKind.field(column);
                // The field's index is its offset in kind.fields.
                const int f = int(field - mKind.fields.constData());
                // A refused or empty value reads as an empty string, so it does not count as
                // filled.
                named = named || !record.values[f].toString().isEmpty();
                captions << field->caption;
            }
            if (!named)
                plan.bad.push_back({record.row, captions.join(QStringLiteral("或")), QString(), QStringLiteral("至少填写一个")});
        }
        for (int f = 0; f < mKind.fields.size(); ++f) {
            if (mKind.fields[f].type != ImportField::Type::Picture)
                continue;
            const QString code = codeField >= 0 ? record.values[codeField].toString() : QString();
            // A record holds one picture source; with several picture fields, the last one checked
            // sets it.
            record.pictureSource = findPicture(record.values[f].toString(), code);
            // canRead fails for a missing file as well as for one in an unreadable format.
            if (!record.pictureSource.isEmpty() && !QImageReader(record.pictureSource).canRead())
                plan.bad.push_back({record.row, mKind.fields[f].caption, record.values[f].toString(),
                                    QStringLiteral("找不到图片或不能读取")});
        }
        // A row is good only if it added no bad entries; each new category path is listed once,
        // however many rows name it.
        if (plan.bad.size() == badBefore) {
            if (!record.newCategory.isEmpty() && !plan.newCategories.contains(record.newCategory))
                plan.newCategories << record.newCategory;
            plan.good << record;
        }
    }
    // A final call reports total of total, so a progress display can finish at full.
    if (progress)
        progress(total, total);
    return plan;
}

} // namespace qm::imports
