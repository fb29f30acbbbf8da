#pragma once

#include "db/rowset.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace qm {

class Connection;

/// Production tracking over the lines of open order forms (neither deleted
/// nor archived): which lines are in which state, and moving selected lines
/// to another state. The states are the values of the parameter bound to
/// Orvane_Order_Form_Detail.Goods_Status (产品跟踪).
class ProductionTracking
{
public:
    /// What the list is narrowed to; an empty value does not narrow.
    struct Filter
    {
        QVariant state;  ///< a Goods_Status value
        QVariant series; ///< a Goods_Type value
        QString client;  ///< part of the hotel or client name
        QDate dueFrom;   ///< first delivery day
        QDate dueTo;     ///< last delivery day (the whole day)
    };

    /// How urgent a line is by its delivery date.
    enum class Due { Later, Soon, Overdue };

    explicit ProductionTracking(Connection &connection);

    /// The statement of the list with its bound values: ID, Order_Form_Code,
    /// Gain_Customer_Name, Link_man, Send_Date, Goods_Type, Goods_name,
    /// Model_Size, QTY, Goods_Status, ordered by delivery date and form.
    static QString statement(const Filter &filter, QVariantMap *values);
    /// The lines of `filter`.
    RowSet lines(const Filter &filter);
    /// Sets the state of the lines `ids` in one transaction: every line or
    /// none (a line that no longer exists rolls all back). Throws qm::Error.
    void setState(const QList<qint64> &ids, int state);

    /// Overdue before `today`; soon when due within three days from `today`.
    static Due dueOf(const QDate &sendDate, const QDate &today);

private:
    Connection &mConnection;
};

} // namespace qm
