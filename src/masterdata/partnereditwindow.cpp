/*
 * A dialog that edits one partner row of PartnerRecords and builds its fields from a PartnerKind
 * description: grouped boxes of line and memo editors, bound to the record's columns through
 * RecordFieldBinder. Buttons and the save key run named actions in mActions, so saving before
 * printing or before opening the price table goes through the same save path. Every close (the
 * close button, cancel, or reject()) goes through closeEditor(). closeEditor() settles unsaved
 * changes via settleChanges() and uses mClosing so the dialog finishes only once. mKept is set on
 * show and cleared when changes are dropped.
 */
#include "masterdata/partnereditwindow.h"

#include "app/error.h"
#include "finance/tbase_customerprice_frm.h"
#include "masterdata/partnerrecords.h"
#include "masterdata/recordfieldbinder.h"
#include "reports/treport_provider_address.h"
#include "ui/dialogs.h"
#include "ui/headerband.h"
#include "ui/okcancelbuttons.h"
#include "ui/memoedit.h"
#include "ui/standardkeys.h"
#include "ui/windowfit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

PartnerEditWindow::PartnerEditWindow(const PartnerKind &kind, PartnerRecords &records, QWidget *parent)
    : QDialog(parent), mKind(kind), mRecords(records)
{
    setObjectName(kind.editForm);
    setWindowTitle(kind.editCaption);
    mBinder = new RecordFieldBinder(records.table(), this);

    mActions.addAction(QStringLiteral("Action_Edit"), QStringLiteral("修改"), [] {});
    // Registering the actions first lets the buttons and the save key below bind to them by name.
    mActions.addAction(QStringLiteral("Action_Save"), QStringLiteral("保存"), [this] { save(); });
    mActions.addAction(QStringLiteral("Action_Cancel"), QStringLiteral("取消修改"), [this] { cancelChanges(); });
    if (kind.opensPriceTable)
        mActions.addAction(QStringLiteral("Action_CustomerPrice"), QStringLiteral("单价表"), [this] { openPriceTable(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    auto *band = new ui::HeaderBand(kind.editCaption, this);
    band->addStretch();
    layout->addWidget(band);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 4, 12, 4);
    // Counts how often each column (ignoring case) has been placed, so a column shown twice gets
    // distinct object names, such as edit_Tel and then edit_Tel_2.
    QHash<QString, int> seen;
    for (const QString &group : kind.editorGroups) {
        auto *box = new QGroupBox(group, this);
        auto *grid = new QGridLayout(box);
        // position counts half-rows of a two-pair grid: even positions use grid columns 0–1, odd
        // ones use columns 2–3.
        int position = 0;
        for (const PartnerField &f : kind.editorFields) {
            if (f.group != group)
                continue;
            const int which = seen[f.column.toLower()]++;
            const QString name = QStringLiteral("edit_") + f.column + (which ? QStringLiteral("_%1").arg(which + 1) : QString());
            QWidget *editor;
            if (f.multiLine) {
                auto *memo = new ui::MemoEdit(box);
                // A memo without a caption has no label beside it, so it is given more height.
                memo->setMinimumHeight(f.caption.isEmpty() ? 70 : 56);
                mBinder->bindMemo(memo, f.column, f.size);
                editor = memo;
            } else {
                auto *line = new QLineEdit(box);
                mBinder->bindLine(line, f.column, f.size);
                if (f.highlighted)
                    line->setStyleSheet(QStringLiteral("QLineEdit { background: #fff4c0; font-weight: bold; }"));
                editor = line;
            }
            editor->setObjectName(name);
            // An uncaptioned field spans all four grid columns of row 0 and does not advance
            // position.
            if (f.caption.isEmpty()) {
                grid->addWidget(editor, 0, 0, 1, 4);
                continue;
            }
            // Memo fields take a whole row; one-line fields stand two to a row.
            if (f.multiLine && position % 2)
                ++position;
            const int row = position / 2;
            const int column = (position % 2) * 2;
            grid->addWidget(new QLabel(f.caption, box), row, column, Qt::AlignRight | (f.multiLine ? Qt::AlignTop : Qt::AlignVCenter));
            grid->addWidget(editor, row, column + 1, 1, f.multiLine ? 3 : 1);
            position += f.multiLine ? 2 : 1;
        }
        // Only the editor columns stretch, so the labels keep their natural width.
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(3, 1);
        body->addWidget(box);
    }
    layout->addLayout(body, 1);

    auto *buttons = new ui::ButtonRow(this);
    // Buttons appear in the order they are added: print and price table first, then save, cancel
    // and close.
    auto addButton = [buttons](const QString &text) { return buttons->add(text); };
    if (kind.editorPrints)
        connect(addButton(QStringLiteral("打印")), &QPushButton::clicked, this, [this] { print(); });
    if (kind.opensPriceTable)
        mActions.bind(addButton(QStringLiteral("单价表")), &QPushButton::clicked, QStringLiteral("Action_CustomerPrice"));
    auto *saveButton = addButton(QStringLiteral("保存"));
    mActions.bind(saveButton, &QPushButton::clicked, QStringLiteral("Action_Save"));
    mActions.bind(addButton(QStringLiteral("取消")), &QPushButton::clicked, QStringLiteral("Action_Cancel"));
    connect(addButton(QStringLiteral("关闭")), &QPushButton::clicked, this, [this] { closeEditor(); });
    layout->addLayout(buttons);
    mStatus = ui::StatusLine::addTo(this);
    ui::bindSaveKey(this, mActions.action(QStringLiteral("Action_Save")));
    // The width is fixed at 720 while the height follows the built layout.
    ui::fitToScreen(this, QSize(720, sizeHint().height()));
    // The binder fills the editors from the current record only after every editor has been bound.
    mBinder->load();
}

QWidget *PartnerEditWindow::fieldEditor(const QString &column, int which) const
{
    // Must follow the naming rule in the constructor. which is zero-based, so which = 1 finds a
    // column's second editor; findChild returns null when there is no such editor.
    const QString name = QStringLiteral("edit_") + column + (which ? QStringLiteral("_%1").arg(which + 1) : QString());
    return findChild<QWidget *>(name);
}

void PartnerEditWindow::showEvent(QShowEvent *event)
{
    // Each showing starts with mKept true; only dropping the changes clears it.
    mKept = true;
    QDialog::showEvent(event);
}

void PartnerEditWindow::save()
{
    saveRow();
}

void PartnerEditWindow::saveRow()
{
    // The code is read before save() so the status line can name it. If save() throws, mSavedCode
    // and the status line keep their old values.
    const QString code = mRecords.table().field(QStringLiteral("Corp_code")).toString();
    mRecords.save();
    mSavedCode = code;
    mStatus->showSaved(code);
}

void PartnerEditWindow::cancelChanges()
{
    mRecords.cancelRow();
    mKept = false;
    closeEditor();
}

bool PartnerEditWindow::settleChanges()
{
    // There is nothing to ask about when no row is pending, the table is not editing and the
    // buffer holds no changes.
    if (!mRecords.isPending() && !mRecords.table().isEditing() && !mRecords.table().hasPendingChanges())
        return true;
    const auto choice = ui::Dialogs::current().askSave(QStringLiteral("要保存此次修改吗？"));
    if (choice == ui::Dialogs::SaveChoice::Cancel)
        return false;
    if (choice == ui::Dialogs::SaveChoice::Save) {
        try {
            saveRow();
        } catch (const Error &e) {
            // Nothing typed is lost: the editor stays open with the row.
            ui::Dialogs::current().error(e.message());
            return false;
        }
        return true;
    }
    // Choosing not to save drops the row's changes and still lets the editor close.
    mRecords.cancelRow();
    mKept = false;
    return true;
}

void PartnerEditWindow::closeEditor()
{
    // Guards against a second close arriving while done() is already finishing the dialog.
    if (mClosing)
        return;
    if (!settleChanges())
        return;
    mClosing = true;
    // done(Accepted) is called directly, so closing through reject() also ends as Accepted.
    QDialog::done(QDialog::Accepted);
}

// QDialog routes Esc and the window's close button to reject(), so both go through the same
// unsaved-changes check.
void PartnerEditWindow::reject() { closeEditor(); }

void PartnerEditWindow::print()
{
    // The report reads the stored row by its code, so the row is saved first; printing stops when
    // the save action returns false.
    if (!mActions.runAction(QStringLiteral("Action_Save")))
        return;
    reports::TReport_Provider_Address report;
    report.setKey(mRecords.table().field(QStringLiteral("Corp_code")).toString());
    ui::Dialogs::current().execModal(&report);
}

void PartnerEditWindow::openPriceTable()
{
    // The table belongs to a stored client: the row is saved first.
    if (!mActions.runAction(QStringLiteral("Action_Save")))
        return;
    // The client's code and name are read from the row that was just saved.
    TBase_CustomerPrice_Frm::openWindow(CustomerPriceTable::Mode::ClientTable,
                                        mRecords.table().field(QStringLiteral("Corp_code")).toString(),
                                        mRecords.table().field(QStringLiteral("Corp_name")).toString());
}

} // namespace qm
