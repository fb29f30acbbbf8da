#pragma once

#include <QString>
#include <QStringList>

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
    /// What one run wrote: how many forms and how many order-form lines they list.
    struct Result
    {
        int forms = 0;
        int lines = 0;
    };

    /// Deletes the earlier form of `kind` and writes the new one, in one
    /// transaction. Throws qm::DbError (then nothing changed).
    Result generate(Kind kind, const QString &code);

    /// What the form of `kind` cannot show of the lines of `code`, one text
    /// per missing detail ("以下货品行没有填写货品系列：A、B"): work forms
    /// and the ware-out form need a series with a name, the ware-out
    /// form's fittings a lock model with a name. Empty when nothing lacks.
    QStringList lacking(Kind kind, const QString &code);
    /// The question asked before generating when lines lack details.
    static QString lackingQuestion(const QStringList &lacking);
    /// The closing message of a run: "处理完毕,已成功生成工作单：2 份，共 3 行货品".
    static QString doneMessage(Kind kind, const Result &result);

    /// The ware-out texts of `code` as they would be written.
    QString wareOutGoodsText(const QString &code);
    QString wareOutFittingsText(const QString &code);

    /// A summed quantity as text, without formatting: 5, 2.5.
    static QString quantityText(const QVariant &sum);

private:
    void removeEarlier(Kind kind, const QString &code);
    QStringList linesWithoutName(const QString &code, const char *field);
    Result generateWorkForms(const QString &code);
    Result generateWareOut(const QString &code);
    Result generateShipment(const QString &code);

    Connection &mConnection;
    QString mUser;
};

} // namespace qm
