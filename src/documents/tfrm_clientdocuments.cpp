/*
 * Lists one client's documents in a read-only table with a totals line beneath it, and opens the
 * chosen document or the client's statement of account. reload fetches the rows from
 * ClientDocuments into mRows and rebuilds the table from them. The table's row index is the index
 * into mRows, which openRow relies on. After any editor opened from here closes, reload runs again
 * so changed amounts and states show.
 */
#include "documents/tfrm_clientdocuments.h"

#include "db/datamodule.h"
#include "db/query.h"
#include "documents/tform_quotation_edit.h"
#include "documents/tfrm_gainbill.h"
#include "reports/treport_clientstatement.h"
#include "ui/dialogs.h"
#include "ui/headerband.h"
#include "ui/windowfit.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace qm {

namespace {

// Always formats with the C locale to two decimals, so 1234.5 becomes "1234.50" whatever the
// user's locale.
QString amount(double value) { return QLocale::c().toString(value, 'f', 2); }

} // namespace

TFrm_ClientDocuments::TFrm_ClientDocuments(const QString &clientCode, QWidget *parent)
    : QDialog(parent), mClientCode(clientCode)
{
    // Takes the first matching client by ID. When none matches, the name is empty and the title
    // falls back to the client code.
    const QString clientName = Query(mainConnection(), QStringLiteral("SELECT Corp_name FROM Client WHERE Corp_code = :c ORDER BY ID LIMIT 1"))
                                   .bind(QStringLiteral("c"), clientCode)
                                   .open()
                                   .value(0, 0)
                                   .toString();
    setObjectName(QStringLiteral("Form_ClientDocuments"));
    setWindowTitle(QStringLiteral("往来单据 - %1").arg(clientName.isEmpty() ? clientCode : clientName));
    auto *layout = new QVBoxLayout(this);
    auto *band = new ui::HeaderBand(QStringLiteral("往来单据：%1（%2）").arg(clientName, clientCode), this);
    // currentRow() is -1 when nothing is selected, and openRow answers that with a message.
    connect(band->addButton(QStringLiteral("打开")), &QToolButton::clicked, this, [this] { openRow(mTable->currentRow()); });
    connect(band->addButton(QStringLiteral("对账单")), &QToolButton::clicked, this, [this] { openStatement(); });
    band->addStretch();
    connect(band->addButton(QStringLiteral("关闭窗口")), &QToolButton::clicked, this, &QDialog::reject);
    layout->addWidget(band);
    mTable = new QTableWidget(this);
    mTable->setColumnCount(7);
    mTable->setHorizontalHeaderLabels({QStringLiteral("类型"), QStringLiteral("单号"), QStringLiteral("日期"), QStringLiteral("金额"),
                                       QStringLiteral("已收"), QStringLiteral("未收"), QStringLiteral("状态")});
    mTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    mTable->setSelectionMode(QAbstractItemView::SingleSelection);
    mTable->horizontalHeader()->setStretchLastSection(true);
    mTable->verticalHeader()->hide();
    connect(mTable, &QTableWidget::cellDoubleClicked, this, [this](int row) { openRow(row); });
    layout->addWidget(mTable, 1);
    mTotals = new QLabel(this);
    mTotals->setObjectName(QStringLiteral("totals"));
    layout->addWidget(mTotals);
    reload();
    ui::fitToScreen(this, QSize(820, 520));
}

void TFrm_ClientDocuments::reload()
{
    // mRows is replaced on each call, and the table is resized to match before it is filled row by
    // row.
    mRows = ClientDocuments(mainConnection()).of(mClientCode);
    mTable->setRowCount(int(mRows.size()));
    for (int r = 0; r < mRows.size(); ++r) {
        const ClientDocuments::Row &row = mRows.at(r);
        const QStringList cells = {ClientDocuments::kindName(row.kind), row.number, row.date.toString(QStringLiteral("yyyy-MM-dd")),
                                   amount(row.amount), amount(row.received),
                                   row.kind == ClientDocuments::Kind::Receipt ? QString() : amount(row.outstanding), row.state};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells.at(c));
            if (c >= 3 && c <= 5)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            mTable->setItem(r, c, item);
        }
    }
    mTable->resizeColumnsToContents();
    const ClientDocuments::Totals t = ClientDocuments::totals(mRows);
    mTotals->setText(QStringLiteral("合计（生效的订货单和收据）：金额 %1　已收 %2　未收 %3")
                         .arg(amount(t.amount), amount(t.received), amount(t.outstanding)));
}

void TFrm_ClientDocuments::openRow(int row)
{
    // The range check covers both "no row" (-1) and an index left over from an older load.
    if (row < 0 || row >= mRows.size()) {
        ui::Dialogs::current().information(QStringLiteral("请选择一份单据"));
        return;
    }
    const ClientDocuments::Row &chosen = mRows.at(row);
    if (chosen.kind == ClientDocuments::Kind::OrderForm) {
        Tfrm_GainBill editor(Tfrm_GainBill::Existing, chosen.number, this);
        ui::Dialogs::current().execModal(&editor);
    } else {
        TForm_Quotation_Edit editor(this);
        editor.OpenMode = TForm_Quotation_Edit::EditMode;
        // A receipt is opened through its quotation, while a quotation is opened by its own
        // number.
        editor.BillNo = chosen.kind == ClientDocuments::Kind::Receipt ? chosen.quotation : chosen.number;
        ui::Dialogs::current().execModal(&editor);
    }
    // Reloads after the editor closes, whether or not anything was saved.
    reload();
}

void TFrm_ClientDocuments::openStatement()
{
    reports::TReport_ClientStatement statement(this);
    statement.setKey(mClientCode);
    ui::Dialogs::current().execModal(&statement);
}

} // namespace qm
