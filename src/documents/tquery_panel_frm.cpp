/*
 * Collects hotel, client, telephone and entry-date conditions for one kind of document and, on 查询,
 * opens the matching list dialog modally with those conditions in its grid filter. The opener sets
 * Kind before showing, and showEvent runs prepare, which titles the panel from Kind or closes it
 * when Kind is 0. search picks the list from Kind (1 to 4 the order-form list, 5 the quotation
 * list). The two applyConditions overloads map the shared fields onto each list's own column
 * names. Enter in any child widget reaches the 查询 button through the event filter.
 */
#include "documents/tquery_panel_frm.h"

#include "ui/application.h"
#include "documents/tform_quotation_list.h"
#include "documents/tfrm_gainbill_list.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/dialogs.h"
#include "ui/filtercondition.h"
#include "ui/windowfit.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

namespace {

// Builds one row of the form "caption, from-date, 至, to-date" with zero margins and a trailing
// stretch so the editors stay left-aligned. The two editors are handed back through `from` and
// `to`, both parented to the returned widget.
QWidget *dateRange(QWidget *parent, const QString &caption, ui::DateEdit **from, ui::DateEdit **to)
{
    auto *range = new QWidget(parent);
    auto *row = new QHBoxLayout(range);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(caption, range));
    *from = new ui::DateEdit(range);
    row->addWidget(*from);
    row->addWidget(new QLabel(QStringLiteral("至"), range));
    *to = new ui::DateEdit(range);
    row->addWidget(*to);
    row->addStretch();
    return range;
}

} // namespace

TQuery_Panel_Frm::TQuery_Panel_Frm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Query_Panel_Frm"));
    setWindowTitle(QStringLiteral("单据查询"));
    auto *layout = new QVBoxLayout(this);
    mTitle = new QLabel(QStringLiteral("单据查询"), this);
    QFont font = mTitle->font();
    font.setPointSize(font.pointSize() + 8);
    font.setBold(true);
    mTitle->setFont(font);
    layout->addWidget(mTitle);

    auto *fields = new QGridLayout;
    mHotel = new QLineEdit(this);
    mHotel->setObjectName(QStringLiteral("Hotel"));
    mClient = new QLineEdit(this);
    mClient->setObjectName(QStringLiteral("Client"));
    mTelephone = new QLineEdit(this);
    mTelephone->setObjectName(QStringLiteral("Telephone"));
    fields->addWidget(new QLabel(QStringLiteral("酒店名称"), this), 0, 0);
    fields->addWidget(mHotel, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("客户名称："), this), 1, 0);
    fields->addWidget(mClient, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("国内电话："), this), 2, 0);
    fields->addWidget(mTelephone, 2, 1);
    layout->addLayout(fields);
    // Only the entry-date range keeps its editors in members. The order and delivery ranges are
    // built for the layout only, and prepare hides them on each showing.
    layout->addWidget(dateRange(this, QStringLiteral("制单日期："), &mFrom, &mTo));
    ui::DateEdit *unusedFrom = nullptr;
    ui::DateEdit *unusedTo = nullptr;
    mOrderRange = dateRange(this, QStringLiteral("订货日期："), &unusedFrom, &unusedTo);
    mSendRange = dateRange(this, QStringLiteral("交货日期："), &unusedFrom, &unusedTo);
    layout->addWidget(mOrderRange);
    layout->addWidget(mSendRange);
    // Both entry-date bounds start cleared rather than set to a date.
    mFrom->clear();
    mTo->clear();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    mSearch = new QPushButton(QStringLiteral("查询"), this);
    // Only 查询 acts as the default button, and 取消 is kept from becoming auto-default, so Enter
    // never cancels.
    mSearch->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setAutoDefault(false);
    buttons->addWidget(mSearch);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // Errors thrown while searching, including those from the modal list it opens, go through
    // Application::runShowingErrors instead of escaping the click handler.
    connect(mSearch, &QPushButton::clicked, this, [this] { Application::runShowingErrors([this] { search(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in any field searches, the date fields included.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    ui::fitToScreen(this, QSize(420, 260));
}

bool TQuery_Panel_Frm::prepare()
{
    mOrderRange->setVisible(false);
    mSendRange->setVisible(false);
    if (Kind == 0) {
        ui::Dialogs::current().information(QStringLiteral("请指定要查询何种单据"));
        return false;
    }
    // Indexed by Kind, with entries 0 and 1 sharing the generic title. A Kind outside the list,
    // past its end or negative, falls back to the generic title through value().
    static const QStringList titles = {QStringLiteral("单据查询"), QStringLiteral("单据查询"), QStringLiteral("工作单查询"),
                                       QStringLiteral("出仓单查询"), QStringLiteral("出货单单查询"), QStringLiteral("订货单查询")};
    const QString title = titles.value(Kind, QStringLiteral("单据查询"));
    setWindowTitle(title);
    mTitle->setText(title);
    return true;
}

void TQuery_Panel_Frm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The reject is queued, so the panel closes after the show event has been handled rather than
    // from inside it. The message from prepare has already been shown by then.
    if (!prepare())
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

bool TQuery_Panel_Frm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // isAncestorOf limits the shortcut to this panel's own widgets. Returning true consumes
        // the key, so the focused widget never sees that Enter.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && isAncestorOf(qobject_cast<QWidget *>(watched))) {
            mSearch->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QVector<ui::FilterCondition> TQuery_Panel_Frm::conditions(const QString &hotelField, const QString &clientField) const
{
    QVector<ui::FilterCondition> conditions;
    // A field holding only blanks adds no condition, but the text passed on is the untrimmed one.
    // Both lists use the same telephone column name.
    if (!mTelephone->text().trimmed().isEmpty())
        conditions << ui::FilterCondition::contains(QStringLiteral("telephon"), mTelephone->text());
    if (!mHotel->text().trimmed().isEmpty())
        conditions << ui::FilterCondition::contains(hotelField, mHotel->text());
    if (!mClient->text().trimmed().isEmpty())
        conditions << ui::FilterCondition::contains(clientField, mClient->text());
    const ui::FilterCondition dates = ui::FilterCondition::dateRange(QStringLiteral("Keyin_Date"), mFrom->date(), mTo->date());
    // A date-range condition whose field name comes back empty is left out of the list.
    if (!dates.field().isEmpty())
        conditions << dates;
    return conditions;
}

void TQuery_Panel_Frm::applyConditions(TForm_Quotation_List &list) const
{
    // For quotations, the hotel text searches Rummery and the client text searches Add_ClientName.
    list.grid()->setFilter(conditions(QStringLiteral("Rummery"), QStringLiteral("Add_ClientName")));
}

void TQuery_Panel_Frm::applyConditions(Tfrm_GainBill_list &list) const
{
    // For order forms, the hotel text searches Gain_Customer_Name and the client text searches
    // Link_man.
    list.grid()->setFilter(conditions(QStringLiteral("Gain_Customer_Name"), QStringLiteral("Link_man")));
}

void TQuery_Panel_Frm::search()
{
    // This repeats the guard in prepare, for the case where search is called without the panel
    // having been shown.
    if (Kind == 0) {
        ui::Dialogs::current().information(QStringLiteral("请指定要查询何种单据"));
        reject();
        return;
    }
    // Kind is passed unchanged to the order-form list. After the modal list closes, the panel
    // stays open for another search.
    if (Kind >= 1 && Kind <= 4) {
        // Order forms: all of them (1), or those with a work form (2), a
        // ware-out form (3) or a shipment form (4).
        Tfrm_GainBill_list list(Kind, this);
        applyConditions(list);
        ui::Dialogs::current().execModal(&list);
        return;
    }
    // Any Kind outside 0 to 5 makes the button do nothing.
    if (Kind != 5)
        return;
    TForm_Quotation_List list(this);
    applyConditions(list);
    ui::Dialogs::current().execModal(&list);
}

} // namespace qm
