#pragma once

#include "app/error.h"
#include "db/bufferedtable.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace qm {

class Connection;

/// The refusal of a save whose quotation another workstation deleted meanwhile.
class QuotationGone : public Error
{
public:
    using Error::Error;
};

/// One quotation (订货单) as its editor holds it until it is saved: the head
/// as a record of its own, the lines in a buffered table of Quotation_Detail.
/// Nothing reaches the database before save(), which writes the head and
/// then the lines in one transaction.
///
/// Saving an existing quotation first compares the head and the lines as
/// they were read with what the database holds now; when another
/// workstation saved the same quotation in between, the save is refused
/// with a message naming what changed, and nothing is written.
class QuotationDocument
{
public:
    explicit QuotationDocument(Connection &connection);

    /// The head columns this class reads and writes (the kept totals are not among them).
    static const QStringList &headFields();
    /// The SQL condition that keeps the quotations in use (IsDelete not set)
    /// of the head table or view known as `alias`; every reader of quotations applies it.
    static QString liveCondition(const QString &alias);

    /// A new quotation (open mode 2): a number from the running numbers,
    /// `user` as its author, dated `today`, delivery in 7 days, in force.
    void startNew(const QString &user, const QDate &today = QDate::currentDate());
    /// A new quotation copied from `sourceBillNo` (open mode 5): the client
    /// fields and the remark of the source; its lines are not copied.
    void startCopy(const QString &sourceBillNo, const QString &user, const QDate &today = QDate::currentDate());
    /// An existing quotation (open mode 3). Throws qm::Error when there is none.
    void load(const QString &billNo);

    /// True until a new quotation has been saved once.
    bool isNew() const { return mNew; }
    /// True once discard() found that another workstation deleted the
    /// quotation: the window then holds it as it was read, with nothing to save.
    bool isGone() const { return mGone; }
    QString billNo() const { return mHead.value(QStringLiteral("BillNo")).toString(); }
    QVariant head(const QString &field) const;
    /// Changes a head field (one of headFields()); money is rounded to its scale.
    /// A 客户名称 that no longer is the linked client's drops the link (a walk-in client).
    void setHead(const QString &field, const QVariant &value);
    /// Links the quotation to the client `clientCode` and fills the head from
    /// it: 客户名称 and 联系人 from its contact, 酒楼名称 from its name,
    /// 国家, 电话 (the client's, else the contact's mobile). Throws qm::Error
    /// when there is no such client.
    void pickClient(const QString &clientCode);
    bool isHeadChanged() const;
    BufferedTable &lines() { return mLines; }
    const BufferedTable &lines() const { return mLines; }
    /// True when the head or the lines wait to be saved.
    bool isChanged() const { return isHeadChanged() || mLines.hasPendingChanges(); }

    /// Appends a line for the goods `code` with the goods' defaults (quantity
    /// as a whole number, price, purchase price; amount = quantity × price).
    /// Returns its row, or -1 when the quotation already has this goods (or
    /// the goods does not exist).
    int addGoods(const QString &code);
    /// Sets Total_Price = QTY × Price and Gain_Money = Total_Price − QTY × purchase_Price.
    void recomputeLine(int row);
    /// A line's amount: QTY × Price at two places.
    static double lineTotal(double qty, double price);
    /// A line's margin: Total_Price − QTY × purchase_Price at two places. It
    /// follows Total_Price however that changed (computed or typed).
    static double lineGain(double total, double qty, double purchase);
    /// Exchanges the print position (SortNo) of the line at `row` with its
    /// neighbour above (`up`) or below; the rows keep their places. Returns
    /// false (changing nothing) at the first row going up or the last going down.
    bool moveLine(int row, bool up);

    /// The message that stops a save, in the order the checks run, or empty.
    QString validationMessage();
    /// Writes the head, then the lines, in one transaction. Throws qm::Error
    /// (the database's message, or the conflict message; QuotationGone when
    /// another workstation deleted the quotation); then nothing is written
    /// and every change stays pending.
    void save();
    /// Forgets every pending change: a new quotation returns to the head it
    /// started with and no lines; an existing one is read again, and one that
    /// another workstation deleted meanwhile keeps the head as it was read,
    /// with the lines the book still holds, and counts as gone.
    void discard();

    /// Deletes a quotation with its lines, receipts and receipt lines in one transaction.
    static void remove(Connection &connection, const QString &billNo);
    /// Puts a quotation and all its receipts in force or makes them void, in one transaction.
    static void setState(Connection &connection, const QString &billNo, bool inForce);

    /// Test seam: called with a step's name between the statements of a
    /// multi-statement write ("head", "lines", "Quotation_Detail", ...); a
    /// throw there aborts the write as an engine error would.
    static void setStepHook(std::function<void(const QString &step)> hook);
    static void step(const QString &name);

private:
    QVariantMap readHead(const QString &billNo) const;
    /// Reads head and lines as one; false (changing nothing) when there is no such quotation.
    bool read(const QString &billNo);
    QString changedSinceRead();
    void openLines();
    /// Keeps the lines as they now stand in the database, for the check before the next save.
    void rememberLines();

    Connection &mConnection;
    QVariantMap mHead;
    QVariantMap mHeadOriginal;
    QVariantMap mHeadStarted; // a new quotation's head as set up, for discard()
    QString mLinkedName;      // 客户名称 as the client link filled it
    QVector<QVariantMap> mLinesAsRead;
    BufferedTable mLines;
    bool mNew = true;
    bool mGone = false;
};

} // namespace qm
