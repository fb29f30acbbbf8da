/*
 * Keeps the entries in row order, with a hash from each code's key to its first entry's position.
 * nameOf() and contains() look codes up by key, while codeOf() scans the names in order.
 */
#include "ui/lookuplist.h"

#include <cmath>

namespace qm::ui {

LookupList::LookupList(const RowSet &rows, const QString &codeField, const QString &nameField)
{
    mEntries.reserve(rows.recordCount());
    for (int row = 0; row < rows.recordCount(); ++row) {
        Entry entry{rows.value(row, codeField), rows.value(row, nameField).toString()};
        const QString key = codeKey(entry.code);
        // Only the first row with a key is indexed, so a later duplicate stays in entries() but
        // nameOf() never returns its name.
        if (!mByCode.contains(key))
            mByCode.insert(key, int(mEntries.size()));
        mEntries.append(entry);
    }
}

QString LookupList::codeKey(const QVariant &code)
{
    // A null code keys as the empty string.
    if (code.isNull())
        return QString();
    bool ok = false;
    const double number = code.toDouble(&ok);
    // Whole numbers below 1e15 compare as integers, so 1, 1.0 and "1" all give "1"; 1.5 or plain
    // text falls through to its trimmed string.
    if (ok && std::isfinite(number) && number == std::floor(number) && std::abs(number) < 1e15)
        return QString::number(qint64(number));
    return code.toString().trimmed();
}

QString LookupList::nameOf(const QVariant &code) const
{
    if (code.isNull())
        return QString();
    const int index = mByCode.value(codeKey(code), -1);
    return index < 0 ? QString() : mEntries[index].name;
}

QVariant LookupList::codeOf(const QString &name) const
{
    for (const Entry &entry : mEntries) {
        if (entry.name == name)
            return entry.code;
    }
    return QVariant();
}

bool LookupList::contains(const QVariant &code) const { return !code.isNull() && mByCode.contains(codeKey(code)); }

} // namespace qm::ui
