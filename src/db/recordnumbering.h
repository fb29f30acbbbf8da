#pragma once

#include <QDate>
#include <QString>
#include <QVector>

namespace qm {

class Connection;

/// The running numbers of an account book: the last code handed out for
/// each numbered table column is kept in Sys_ID_Autoincrement, and the next
/// one follows a rule of its own for that column (BJ2405180003 for a
/// quotation, SP00000125 for goods, UN007 for a unit, ...).
///
/// Drawing a code reads and writes the counter in one atomic step (a write
/// transaction on SQLite, a row lock on PostgreSQL), so two workstations
/// never receive the same code.
class RecordNumbering
{
public:
    /// A numbered column with the starting value a new account book gets.
    struct Counter
    {
        QString table;
        QString field;
        QString seed;
    };

    explicit RecordNumbering(Connection &connection);

    /// The next code of `table`.`field` (names in any letter case).
    ///
    /// Running-number mode: the code is stored as used before this returns.
    /// Parameter mode (`fromParameterValues`): the next free code of the
    /// parameter bound to the column (highest code + 1); nothing is stored.
    /// `today` dates the date-coded rules. Throws qm::Error with the message
    /// the user sees; then nothing is stored.
    QString next(const QString &table, const QString &field, bool fromParameterValues = false,
                 const QDate &today = QDate::currentDate());

    /// The code that follows `current` under the rule of `table`.`field`, or
    /// an empty text when no rule is defined for the column. Throws
    /// qm::Error when `current` does not fit the rule or the rule's codes are
    /// used up.
    static QString nextCode(const QString &table, const QString &field, const QString &current,
                            const QDate &today);

    /// Every numbered column with its seed, in the format of its rule.
    static const QVector<Counter> &counters();

    /// The decimal `number` plus one, padded with leading "0" to `width`; a
    /// longer result is returned whole. Throws qm::Error when `number` is
    /// not a decimal whole number.
    static QString IncrementPadded(const QString &number, int width);

private:
    /// One atomic draw (see next()).
    QString drawOnce(const QString &table, const QString &field, bool fromParameterValues, const QDate &today);
    QString nextParameterValue(const QString &table, const QString &field);

    Connection &mConnection;
};

/// The next code of `TableName`.`FieldName` on the open account book (see
/// RecordNumbering::next).
QString NextRecordNumber(const QString &TableName, const QString &FieldName, bool FromParameterValues = false);

} // namespace qm
