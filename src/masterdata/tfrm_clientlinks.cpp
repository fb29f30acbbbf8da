/*
 * Lists the documents that ClientLinks offers as name matches, one table row per candidate with a
 * check box that starts ticked, and links the ticked ones through the same ClientLinks object when
 * 关联 is pressed. The candidates are read once, in the constructor, and row r of the table always
 * stands for mCandidates[r], which linkTicked() relies on.
 */
#include "masterdata/tfrm_clientlinks.h"

#include "ui/dialogs.h"
#include "ui/windowfit.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qm {

TFrm_ClientLinks::TFrm_ClientLinks(Connection &connection, QWidget *parent)
    : QDialog(parent), mLinks(connection), mCandidates(mLinks.candidates())
{
    setObjectName(QStringLiteral("Form_ClientLinks"));
    setWindowTitle(QStringLiteral("按名称关联单据"));
    auto *layout = new QVBoxLayout(this);
    auto *hint = new QLabel(QStringLiteral("以下单据没有关联客户，所填的酒楼名称（没有时为客户名称）与一位客户的资料完全相同。"
                                           "勾选要关联的单据，再按“关联”。"), this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    // The row count comes from the candidate list; with no candidates the table is empty and 关联
    // links nothing.
    mTable = new QTableWidget(int(mCandidates.size()), 5, this);
    mTable->setHorizontalHeaderLabels({QStringLiteral("单据"), QStringLiteral("单号"), QStringLiteral("所填客户名称"),
                                       QStringLiteral("所填酒楼名称"), QStringLiteral("关联到客户")});
    mTable->verticalHeader()->hide();
    mTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mTable->horizontalHeader()->setStretchLastSection(true);
    // Rows are filled in candidate order and the table is never sorted, which keeps row index and
    // candidate index equal.
    for (int r = 0; r < mCandidates.size(); ++r) {
        const ClientLinks::Candidate &c = mCandidates.at(r);
        auto *kind = new QTableWidgetItem(ClientLinks::kindName(c.kind));
        kind->setFlags(kind->flags() | Qt::ItemIsUserCheckable);
        kind->setCheckState(Qt::Checked);
        mTable->setItem(r, 0, kind);
        mTable->setItem(r, 1, new QTableWidgetItem(c.number));
        mTable->setItem(r, 2, new QTableWidgetItem(c.typedClient));
        mTable->setItem(r, 3, new QTableWidgetItem(c.typedHotel));
        // Shown as name followed by code in full-width brackets, e.g. a client named Li with code
        // C01 appears as "Li（C01）".
        mTable->setItem(r, 4, new QTableWidgetItem(QStringLiteral("%1（%2）").arg(c.clientName, c.clientCode)));
    }
    mTable->resizeColumnsToContents();
    layout->addWidget(mTable, 1);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *link = buttons->addButton(QStringLiteral("关联"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    // Only the button's clicked signal is connected, not the box's accepted signal, so this lambda
    // runs exactly once per press: it links, reports the count, then closes with Accepted.
    connect(link, &QPushButton::clicked, this, [this] {
        const int linked = linkTicked();
        ui::Dialogs::current().information(QStringLiteral("已关联 %1 份单据").arg(linked));
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    ui::fitToScreen(this, QSize(760, 460));
}

int TFrm_ClientLinks::linkTicked()
{
    QVector<ClientLinks::Candidate> ticked;
    for (int r = 0; r < mCandidates.size(); ++r) {
        // Column 0 always holds the checkable item set in the constructor, so item() is not null
        // here.
        if (mTable->item(r, 0)->checkState() == Qt::Checked)
            ticked << mCandidates.at(r);
    }
    // The number reported to the user is whatever link() returns for the ticked subset.
    return mLinks.link(ticked);
}

} // namespace qm
