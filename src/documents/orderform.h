#pragma once

#include "db/bufferedtable.h"
#include "db/rowset.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace qm {

class Connection;

/// One order form (Orvane_Order_Form_head) with its lines
/// (Orvane_Order_Form_Detail), both held in buffered copies until save():
/// the new form's number and each new line's code are drawn when they are
/// set up; save() sends head and lines in one transaction.
class OrderFormDocument
{
public:
    enum Mode { New = 2, Existing = 3 };

    explicit OrderFormDocument(Connection &connection);

    /// Sets up a new form: number drawn, entry and order date today,
    /// delivery in seven days, `userName` as its creator. The head counts as changed.
    void openNew(const QString &userName);
    /// Reads the form `code` and its lines; nothing counts as changed.
    void openExisting(const QString &code);

    Connection &connection() { return mConnection; }
    int mode() const { return mMode; }
    QString code() const;
    BufferedTable &head() { return mHead; }
    BufferedTable &lines() { return mLines; }
    const BufferedTable &lines() const { return mLines; }

    void markHeadChanged() { mHeadChanged = true; }
    void markLinesChanged() { mLinesChanged = true; }
    bool headChanged() const;
    bool linesChanged() const;
    bool isChanged() const { return headChanged() || linesChanged(); }

    /// Ticks or unticks "已经付清余额": isPay 1 with today as PayOver_Date,
    /// or isPay 0 with PayOver_Date empty.
    void setPaid(bool paid);

    /// Links the form to the client `clientCode` (corp_code) and fills 客户名称
    /// (Link_man) from its contact, 酒店名称 from its name and 电话 from its
    /// telephone or the contact's mobile. Throws qm::Error when there is none.
    void pickClient(const QString &clientCode);
    /// After 客户名称 was typed: a name that is no longer the linked
    /// client's drops the link (a walk-in client).
    void clientNameTyped();

    /// Appends a line with its drawn code and Goods_Status 0, posts it and
    /// makes it current; returns its position. The lines count as changed.
    int appendLine();

    /// The message that stops a save, or an empty text.
    QString validate();
    /// Sends the pending head and line changes in one transaction. On a
    /// failure nothing is written, the pending changes stay, and qm::DbError
    /// is thrown. Afterwards the mode is Existing.
    void save();
    /// Forgets every pending change of head and lines.
    void discard();

    /// Sum of the lines' Total_Price.
    double total() const;

    /// The defaults a chosen goods name brings from its parameter row.
    struct GoodsNameDefaults
    {
        bool found = false;
        QVariant model, unit, price, qty, totalPrice;
    };
    static GoodsNameDefaults goodsNameDefaults(Connection &connection, const QVariant &statusValue);
    /// The statement that finds a line code already saved in a form.
    static QString duplicateLineSql();
    /// The refusal for a new line whose code is already saved in the form, or
    /// an empty text.
    static QString duplicateLineMessage(Connection &connection, const QString &goodsCode,
                                        const QString &headCode);
    /// The missing-field list of one line ("货品编号,货品名称,计量单位,"
    /// as far as they are missing).
    static QString missingLineFields(const QVariant &goodsCode, const QVariant &goodsName,
                                     const QVariant &goodsUnit);

    /// The goods names or units (StatusValue, StatusName) bound to the
    /// order-form lines' `field` (Goods_name or Goods_Unit).
    static RowSet lineParameter(Connection &connection, const QString &field);
    /// The payment-state names bound to the head's isPay.
    static RowSet payStates(Connection &connection);

    /// The statement of the order-form list: every head with sum_price and
    /// production_state, the state of its least advanced line.
    /// `onlyWith` 2, 3 or 4 keeps the forms that have a work form, a
    /// ware-out form or a shipment form; other values keep all.
    static QString listSql(int onlyWith = 0);
    /// Deletes the heads of the forms `codes` in one statement (codes bound);
    /// their lines and derived forms stay. Returns the number of heads deleted.
    static int deleteForms(Connection &connection, const QStringList &codes);

private:
    /// Reads the head of the form `code` (not marked deleted) as the current row.
    void openHead(const QString &code);
    void openLines(const QString &code);

    Connection &mConnection;
    BufferedTable mHead;
    BufferedTable mLines;
    int mMode = New;
    bool mHeadChanged = false;
    QString mLinkedName; // 客户名称 as the client link filled it
    bool mLinesChanged = false;
};

} // namespace qm
