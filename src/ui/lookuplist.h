#pragma once

#include "db/rowset.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

namespace qm::ui {

/// The rows of a lookup: codes and the names shown for them (for example a
/// parameter's StatusValue and StatusName, or a unit's code and Unit_name).
/// A grid column or an editor stores the code and shows the name.
class LookupList
{
public:
    struct Entry
    {
        QVariant code;
        QString name;
    };

    LookupList() = default;
    /// Reads `codeField` and `nameField` of every row of `rows`, in their order.
    LookupList(const RowSet &rows, const QString &codeField, const QString &nameField);

    bool isEmpty() const { return mEntries.isEmpty(); }
    const QVector<Entry> &entries() const { return mEntries; }
    /// The name of `code`; empty when no row has it. The first row wins.
    QString nameOf(const QVariant &code) const;
    /// The code of the first row named `name`; null when there is none.
    QVariant codeOf(const QString &name) const;
    /// True when a row has `code`.
    bool contains(const QVariant &code) const;

    /// The form in which codes are compared: 1, 1.0 and "1" are the same code.
    static QString codeKey(const QVariant &code);

private:
    QVector<Entry> mEntries;
    QHash<QString, int> mByCode;
};

} // namespace qm::ui
