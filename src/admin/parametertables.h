#pragma once

#include "db/rowset.h"

#include <QString>
#include <QStringList>

namespace qm {

class Connection;

/// The parameter tables of an account book: parameters (Sys_Status_Describe_head,
/// each bound to a table column) and their values (Sys_Status_Describe).
class ParameterTables
{
public:
    /// The parameter whose values carry a model (规格), a unit, a price,
    /// a quantity and an amount.
    static QString goodsNameParameter() { return QStringLiteral("货品名称"); }

    explicit ParameterTables(Connection &connection);

    /// The parameters offered for editing (not system parameters), by name;
    /// columns parent_id (-1), TableName, FieldName, paramentname.
    RowSet editableParameters();
    /// The parameter bound to `table`.`field`, whether a system parameter or not.
    RowSet parametersFor(const QString &table, const QString &field);
    /// The values of the unit parameter of order-form lines (StatusValue, StatusName).
    RowSet unitValues();

    /// True when a row of the bound column `table`.`field` holds one of
    /// `codes`. The names are checked against the database before they
    /// reach the statement (qm::Error for one it does not know); the codes
    /// are bound.
    bool isAnyValueUsed(const QString &table, const QString &field, const QStringList &codes);

    /// The message that refuses to delete a used value of `parameterName`.
    static QString usedMessage(const QString &parameterName);

    /// The amount of a goods-name value: quantity × price rounded to two
    /// places, or no value (the amount stays) when either is zero.
    static QVariant amountFor(const QVariant &quantity, const QVariant &price);

private:
    Connection &mConnection;
};

} // namespace qm
