#pragma once

#include <QString>

namespace qm {

class Connection;

/// The forms derived from one order form: the work forms (one per goods
/// series, each with its own number), the ware-out form (goods and fittings
/// texts) and the shipment form. Each generator replaces the earlier form of
/// its kind and writes everything in one transaction: an error leaves
/// neither a partial new form nor a deleted old one.
class OrderFormGenerator
{
public:
    enum class Kind { WorkForm, WareOutForm, ShipmentForm };

    OrderFormGenerator(Connection &connection, const QString &userName);

    /// "工作单", "出仓单" or "出货单".
    static QString kindName(Kind kind);

    /// The number of lines of the order form `code`.
    int lineCount(const QString &code);
    /// True when a form of `kind` was generated for `code` before.
    bool exists(Kind kind, const QString &code);
    /// Deletes the earlier form of `kind` and writes the new one, in one
    /// transaction. Throws qm::DbError (then nothing changed).
    void generate(Kind kind, const QString &code);

    /// The ware-out texts of `code` as they would be written.
    QString wareOutGoodsText(const QString &code);
    QString wareOutFittingsText(const QString &code);

    /// A summed quantity as text, without formatting: 5, 2.5.
    static QString quantityText(const QVariant &sum);

private:
    void removeEarlier(Kind kind, const QString &code);
    void generateWorkForms(const QString &code);
    void generateWareOut(const QString &code);
    void generateShipment(const QString &code);

    Connection &mConnection;
    QString mUser;
};

} // namespace qm
