/*
 * Builds export file names from a printout's rows and keeps the export folder for the session.
 * clientOf and dateOf pull values from the first row through firstOf. suggestedName joins key,
 * client and date into a dialog default, and withExtension makes the chosen name carry the
 * extension of the written format. lastFolder and setLastFolder share one static folder among all
 * callers.
 */
#include "reports/exportnaming.h"

#include "db/rowset.h"
#include "reports/engine/exporters.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace qm::reports {

namespace {

// One folder for the whole process, empty until setLastFolder is first called.
QString &lastFolderValue()
{
    static QString folder;
    return folder;
}

/// The first non-empty value among `fields` in the first row of `rows`.
QVariant firstOf(const RowSet &rows, std::initializer_list<const char *> fields)
{
    // Fields the rows lack are skipped, and so are values that are null or only blanks: with
    // fields {A, B} where A holds "  ", B's value is returned.
    if (rows.recordCount() == 0)
        return QVariant();
    for (const char *field : fields) {
        const QString name = QLatin1String(field);
        if (rows.fieldIndex(name) < 0)
            continue;
        const QVariant value = rows.value(0, name);
        if (!value.isNull() && !value.toString().trimmed().isEmpty())
            return value;
    }
    return QVariant();
}

} // namespace

QString ExportNaming::suggestedName(const QString &title, const QString &key, const QString &client, const QDate &date)
{
    QStringList parts;
    parts << (key.isEmpty() ? title : key);
    parts << client;
    if (date.isValid())
        parts << date.toString(QStringLiteral("yyyy-MM-dd"));
    // Empty parts drop out here, so a missing client gives "key_date" with no doubled underscore.
    parts.removeAll(QString());
    static const QRegularExpression forbidden(QStringLiteral("[\\\\/:*?\"<>|\\s]+"));
    QStringList clean;
    for (const QString &part : qAsConst(parts)) {
        // Each run of forbidden characters or blanks becomes one "-": key "SO 12/3" and client
        // "North Store" give "SO-12-3_North-Store".
        const QString text = part.trimmed().replace(forbidden, QStringLiteral("-"));
        if (!text.isEmpty())
            clean << text;
    }
    return clean.join(QLatin1Char('_'));
}

QString ExportNaming::clientOf(const RowSet &rows)
{
    return firstOf(rows, {"Add_ClientName", "Link_man", "Gain_Customer_Name", "Rummery", "Client_Name"}).toString().trimmed();
}

QDate ExportNaming::dateOf(const RowSet &rows)
{
    const QVariant value = firstOf(rows, {"Keyin_Date", "Order_Date"});
    return value.isNull() ? QDate() : RowSet::toDateTime(value).date();
}

QString ExportNaming::withExtension(const QString &chosen, const QString &extension)
{
    const QFileInfo info(chosen);
    const QString suffix = info.suffix();
    if (suffix.compare(extension, Qt::CaseInsensitive) == 0)
        return chosen;
    // A name typed with another format's extension (a.pdf for pictures,
    // book.xls for a workbook) gets this format's instead.
    static const QStringList otherFormats{QStringLiteral("xls"), QStringLiteral("png"), QStringLiteral("gif"),
                                          QStringLiteral("bmp"), QStringLiteral("doc"), QStringLiteral("txt")};
    // "book.xls" with "xlsx" becomes "book.xlsx", while "notes.v2" keeps its suffix and becomes
    // "notes.v2.xlsx".
    if (!suffix.isEmpty() && (exportExtensions().contains(suffix.toLower()) || otherFormats.contains(suffix.toLower())))
        return chosen.left(chosen.size() - suffix.size()) + extension;
    return chosen + QLatin1Char('.') + extension;
}

QString ExportNaming::lastFolder()
{
    return lastFolderValue().isEmpty() ? QDir::homePath() : lastFolderValue();
}

void ExportNaming::setLastFolder(const QString &folder) { lastFolderValue() = folder; }

} // namespace qm::reports
