#pragma once

#include "documents/clientdocuments.h"

#include <QDialog>

class QLabel;
class QTableWidget;

namespace qm {

/// 往来单据: one client's quotations, receipts and order forms with amount,
/// received, outstanding and state, the totals under them; a row opens its
/// document (a receipt its quotation), 对账单 the client's statement of account.
class TFrm_ClientDocuments : public QDialog
{
    Q_OBJECT

public:
    explicit TFrm_ClientDocuments(const QString &clientCode, QWidget *parent = nullptr);

    QTableWidget *table() const { return mTable; }
    QLabel *totalsLine() const { return mTotals; }
    const QVector<ClientDocuments::Row> &rows() const { return mRows; }

    /// Reads the documents again.
    void reload();
    /// Opens the document of `row` in its editor; reloads after.
    void openRow(int row);
    /// Opens the client's statement of account.
    void openStatement();

private:
    QString mClientCode;
    QTableWidget *mTable;
    QLabel *mTotals;
    QVector<ClientDocuments::Row> mRows;
};

} // namespace qm
