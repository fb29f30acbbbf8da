/*
 * Builds the client or supplier list window from a PartnerKind and runs its record commands
 * against a PartnerRecords buffer. The category tree pane reports a category through a callback to
 * showRecords, which reopens the buffer and refreshes the grid. Commands read the grid's selected
 * or current rows and hand the work to PartnerRecords, to the editor from createEditor, or to
 * report and document windows. Every close goes through done, which runs Action_CheckReturnValue
 * so that, in select mode, the result follows SelectedCode. New and edit both run the modal editor
 * through runEditor, which drops whatever the editor left in the buffer.
 */
#include "masterdata/partnerlistwindow.h"

#include "db/datamodule.h"
#include "finance/tbase_customerprice_frm.h"
#include "imports/tfrm_import.h"
#include "masterdata/categorytreepane.h"
#include "masterdata/partnereditwindow.h"
#include "masterdata/tfrm_clientlinks.h"
#include "reports/tquickreport_clientaddr.h"
#include "reports/treport_clientstatement.h"
#include "ui/datagrid.h"
#include "ui/dialogs.h"
#include "ui/gridexport.h"
#include "ui/gridmodel.h"
#include "ui/headerband.h"
#include "ui/windowfit.h"
#include "ui/windowopeners.h"

#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace qm {

// mRecords is built from kind in the initialiser list, before the body runs. The actions must be
// registered before the band looks them up by name, and mGrid and mCategories must exist before
// attach and open are called.
PartnerListWindow::PartnerListWindow(const PartnerKind &kind, QWidget *parent)
    : QDialog(parent), mKind(kind), mRecords(mainConnection(), kind)
{
    setObjectName(kind.listForm);
    setWindowTitle(kind.listCaption);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

    mActions.addAction(QStringLiteral("Action_Select"), QStringLiteral("选择"), [this] { pick(); });
    mActions.addAction(QStringLiteral("Action_CheckReturnValue"), QStringLiteral("退出时判断返回值"), [this] { checkReturnValue(); });
    mActions.addAction(QStringLiteral("Action_AddCustomer"), QStringLiteral("新建客户"), [this] { addRecord(); });
    mActions.addAction(QStringLiteral("Action_EditCustomer"), QStringLiteral("修改客户"), [this] { editRecord(); });
    mActions.addAction(QStringLiteral("Action_DeleteCustomer"), QStringLiteral("删除客户"), [this] { deleteRecords(); });
    mActions.addAction(QStringLiteral("Action_SaveCustomer"), QStringLiteral("保存客户"), [] {})->setEnabled(false);
    mActions.addAction(QStringLiteral("Action_CustomerPrice"), QStringLiteral("单价表"), [this] { openPriceTable(); });
    mActions.addAction(QStringLiteral("Action_OrderFormList"), QStringLiteral("订货记录"), [this] { openDocuments(); });
    mActions.addAction(QStringLiteral("Action1"), QStringLiteral("打印地址"), [this] { printLabels(); });
    // The link and statement actions are registered only for kinds that open price tables, so a
    // supplier's mActions has no such names. The band lookups below sit under the same condition.
    if (kind.opensPriceTable)
        mActions.addAction(QStringLiteral("Action_LinkDocuments"), QStringLiteral("按名称关联单据"), [this] { linkDocuments(); });
    if (kind.opensPriceTable)
        mActions.addAction(QStringLiteral("Action_ClientStatement"), QStringLiteral("对账单"), [this] { openStatement(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *band = new ui::HeaderBand(kind.listCaption, this);
    mSearch = new QLineEdit(band);
    mSearch->setObjectName(QStringLiteral("SearchBox"));
    mSearch->setPlaceholderText(QStringLiteral("编号、姓名、名称"));
    mSearch->setMinimumWidth(160);
    band->addWidget(mSearch);
    QToolButton *find = band->addButton(QStringLiteral("查找"));
    QToolButton *all = band->addButton(QStringLiteral("显示全部"));
    band->addSeparator();
    // The pick button is kept in a member so that showEvent can show it only in select mode.
    mSelectButton = band->addAction(mActions.action(QStringLiteral("Action_Select")));
    band->addAction(mActions.action(QStringLiteral("Action_AddCustomer")))->setText(QStringLiteral("新建"));
    band->addAction(mActions.action(QStringLiteral("Action_EditCustomer")))->setText(QStringLiteral("修改"));
    if (kind.printsLabels)
        band->addAction(mActions.action(QStringLiteral("Action1")));
    if (kind.opensPriceTable) {
        band->addAction(mActions.action(QStringLiteral("Action_CustomerPrice")));
        band->addAction(mActions.action(QStringLiteral("Action_OrderFormList")))->setText(QStringLiteral("往来单据"));
        band->addAction(mActions.action(QStringLiteral("Action_ClientStatement")));
        band->addAction(mActions.action(QStringLiteral("Action_LinkDocuments")));
    }
    band->addAction(mActions.action(QStringLiteral("Action_DeleteCustomer")))->setText(QStringLiteral("删除"));
    // Registered after 删除 so the import button follows it on the band. After a successful import,
    // the category tree is reopened so the new rows appear.
    mActions.addAction(QStringLiteral("Action_Import"), QStringLiteral("导入"), [this, &kind] {
        mActions.checkRights(QStringLiteral("Action_AddCustomer")); // guarded like adding one record
        if (openImportWindow(kind.table == QLatin1String("Client") ? imports::ImportKind::clients() : imports::ImportKind::suppliers(), this))
            mCategories->open(false);
    });
    band->addAction(mActions.action(QStringLiteral("Action_Import")));
    // The grid is reached through a lambda because mGrid is created only further down.
    ui::addExportCommand(mActions, band, [this] { return mGrid; }, kind.listCaption);
    band->addStretch();
    // 关闭窗口 closes through done, so the return-value check runs on this path too.
    connect(band->addButton(QStringLiteral("关闭窗口")), &QToolButton::clicked, this, [this] { done(QDialog::Rejected); });
    layout->addWidget(band);

    auto *split = new QSplitter(this);
    mCategories = new CategoryTreePane(*kind.category, mainConnection(), split);
    mGrid = new ui::DataGrid(split);
    mGrid->setObjectName(QStringLiteral("RecordGrid"));
    for (const auto &column : kind.columns)
        mGrid->addColumn(column.first, column.second);
    // ID is kept hidden but is read by name in pick.
    mGrid->addColumn(QStringLiteral("ID"), QStringLiteral("ID")).setVisible(false);
    mGrid->addColumn(QStringLiteral("GroupClass"), QStringLiteral("GroupClass")).setVisible(false);
    mGrid->setReadOnly(true);
    mGrid->setMultiSelect(true);
    mGrid->setRowIndicatorVisible(true);
    mGrid->setSortingEnabled(true);
    if (kind.footerCount)
        mGrid->addFooterCount(QStringLiteral("Corp_code"), QStringLiteral("0 条记录"));
    // The list opens sorted by code, highest first.
    mGrid->model()->sortBy(QStringLiteral("Corp_code"), Qt::DescendingOrder);
    mGrid->model()->setBufferedTable(mRecords.table());
    split->addWidget(mCategories);
    split->addWidget(mGrid);
    split->setStretchFactor(1, 1);
    // The stretch factor gives any extra width to the grid; the tree starts at 200 pixels.
    split->setSizes({200, 800});
    layout->addWidget(split, 1);

    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    mLocation = new QLabel(kind.category->locationText, status);
    status->addWidget(mLocation, 1);
    layout->addWidget(status);

    // The tree reports the focused category's id through this callback and writes its location
    // text into mLocation.
    mCategories->attach(mGrid, [this](const QVariant &id) { showRecords(id); }, mLocation);
    connect(mCategories->addButton(), &QToolButton::clicked, mCategories, &CategoryTreePane::addCategory);
    connect(mCategories->editButton(), &QToolButton::clicked, mCategories, &CategoryTreePane::editCategory);
    connect(mCategories->deleteButton(), &QToolButton::clicked, mCategories, &CategoryTreePane::deleteCategory);
    connect(find, &QToolButton::clicked, this, [this] { mCategories->search(mSearch->text()); });
    connect(mSearch, &QLineEdit::returnPressed, this, [this] { mCategories->search(mSearch->text()); });
    connect(all, &QToolButton::clicked, mCategories, &CategoryTreePane::showAll);
    // In select mode a double-click picks the row; otherwise it edits it. Either way it runs the
    // same named action as the button.
    connect(mGrid, &ui::DataGrid::rowDoubleClicked, this, [this] {
        mActions.runAction(SelectMode ? QStringLiteral("Action_Select") : QStringLiteral("Action_EditCustomer"));
    });

    mCategories->open(true);
    // The caller sets SelectMode after construction, so the button's real visibility is settled in
    // showEvent.
    mSelectButton->setVisible(false);
    ui::fitToScreen(this, QSize(1100, 640));
}

PartnerListWindow::~PartnerListWindow() = default;

void PartnerListWindow::showEvent(QShowEvent *event)
{
    mSelectButton->setVisible(SelectMode);
    QDialog::showEvent(event);
}

void PartnerListWindow::showRecords(const QVariant &categoryId)
{
    // A null id reads every record, for the tree's show-all state.
    mRecords.showCategory(categoryId);
    mGrid->model()->refresh();
}

void PartnerListWindow::pick()
{
    // Takes the code and ID from the model row, then closes with Accepted. checkReturnValue keeps
    // that result only while SelectedCode is not empty.
    const int row = mGrid->currentRow();
    if (row < 0) {
        ui::Dialogs::current().information(QStringLiteral("请选择一条记录"));
        return;
    }
    SelectedCode = mGrid->model()->value(row, QStringLiteral("Corp_code")).toString();
    SelectedId = mGrid->model()->value(row, QStringLiteral("ID")).toInt();
    done(QDialog::Accepted);
}

void PartnerListWindow::checkReturnValue()
{
    // Only in select mode: an empty SelectedCode turns any result, even Accepted, into Rejected,
    // and a set code turns any result, even 关闭窗口's Rejected, into Accepted. Outside select mode
    // the result passed to done stands.
    if (SelectMode)
        mPendingResult = SelectedCode.isEmpty() ? QDialog::Rejected : QDialog::Accepted;
}

void PartnerListWindow::done(int result)
{
    // The result is held in a member because the action's handler takes no arguments and may
    // replace it there before QDialog::done reads it.
    mPendingResult = result;
    mActions.runAction(QStringLiteral("Action_CheckReturnValue"));
    QDialog::done(mPendingResult);
}

bool PartnerListWindow::runEditor(QString *savedCode)
{
    std::unique_ptr<PartnerEditWindow> editor = createEditor();
    ui::Dialogs::current().execModal(editor.get());
    // isKept and savedCode are read before the editor is destroyed, because they live in it.
    const bool kept = editor->isKept();
    // The caller's value is overwritten only when the editor saved. Otherwise addRecord keeps the
    // code that was issued.
    if (savedCode && !editor->savedCode().isEmpty())
        *savedCode = editor->savedCode();
    editor.reset();
    // The editor leaves the buffer empty: sent or dropped.
    if (mRecords.table().isEditing() || mRecords.table().hasPendingChanges())
        mRecords.cancelRow();
    // The refresh runs after the cleanup, so the grid never shows a row that was left unsaved.
    mGrid->model()->refresh();
    return kept;
}

void PartnerListWindow::addRecord()
{
    const QVariant category = mCategories->focusedId();
    // Only a category without sub-categories can take records. When the tree shows all, the new
    // row gets no GroupClass.
    if (mCategories->hasChildren(category)) {
        ui::Dialogs::current().information(QStringLiteral("只能在没有子类的客户类别里增加客户"));
        return;
    }
    mRecords.startNew(mCategories->isShowingAll() ? QVariant() : category);
    // The editor saves the row under whatever code the user left in it:
    // the row picked is the one saved, not the code issued.
    QString code = mRecords.table().field(QStringLiteral("Corp_code")).toString();
    const bool kept = runEditor(&code);
    // Suppose C0105 was issued, the user changed it to C0200 and saved: find locates the C0200
    // row. If the user cancelled, the row is gone, find gives -1, and the grid's current row is
    // left alone.
    const int row = mRecords.table().find(QStringLiteral("Corp_code"), code);
    if (row >= 0)
        mGrid->setCurrentRow(row);
    // The new row is picked only when all four hold: select mode, the user kept the row, the kind
    // picks new records, and the row was found. SelectedId comes from the buffer's ID at that row.
    if (SelectMode && kept && mKind.picksNewRecord && row >= 0) {
        SelectedCode = code;
        SelectedId = mRecords.table().value(row, QStringLiteral("ID")).toInt();
        done(QDialog::Accepted);
    }
}

void PartnerListWindow::editRecord()
{
    const int row = mGrid->currentRow();
    // Both a current row and a selection are needed; a current row left over after the selection
    // was cleared is refused.
    if (row < 0 || mGrid->selectedCount() == 0) {
        ui::Dialogs::current().information(QStringLiteral("请选择一条记录"));
        return;
    }
    // The editor edits the buffer's current row, so that row is moved onto this record first.
    mRecords.table().setCurrent(row);
    runEditor();
    // Puts the grid back on the edited row after runEditor's refresh.
    mGrid->setCurrentRow(row);
}

void PartnerListWindow::deleteRecords()
{
    const QList<int> rows = mGrid->selectedRows();
    if (rows.isEmpty()) {
        ui::Dialogs::current().information(QStringLiteral("请选择一条客户记录"));
        return;
    }
    QStringList codes;
    for (int row : rows)
        codes << mGrid->model()->value(row, QStringLiteral("Corp_code")).toString();
    // One usage check covers the whole selection. Any blocker refuses the whole deletion, and each
    // blocking line is listed once.
    const QStringList blockers = mRecords.usageOf(codes);
    if (!blockers.isEmpty()) {
        ui::Dialogs::current().information(mKind.usageMessage + QLatin1Char('\n') + blockers.join(QLatin1Char('\n')));
        return;
    }
    // The user is asked to confirm only after the usage check has passed.
    if (!ui::Dialogs::current().confirmDestructive(QStringLiteral("确定要删除记录吗？")))
        return;
    // The rows are passed as grid indices; deleteRows sorts them itself.
    mRecords.deleteRows(rows);
    mGrid->model()->refresh();
}

void PartnerListWindow::openPriceTable()
{
    const int row = chosenClientRow();
    if (row < 0)
        return;
    // The code is read from the grid model, and the name from the buffer at the same row index.
    TBase_CustomerPrice_Frm::openWindow(CustomerPriceTable::Mode::ClientTable,
                                        mGrid->model()->value(row, QStringLiteral("Corp_code")).toString(),
                                        mRecords.table().value(row, QStringLiteral("Corp_name")).toString());
}

int PartnerListWindow::chosenClientRow()
{
    // No selection gives a message and -1. A kind without price tables gives -1 with no message,
    // since none of these commands are on its band.
    if (mGrid->selectedCount() == 0) {
        ui::Dialogs::current().information(QStringLiteral("请选择客户"));
        return -1;
    }
    if (!mKind.opensPriceTable)
        return -1;
    const int row = mGrid->currentRow();
    // With a selection but no current row, the first entry of selectedRows is used.
    return row >= 0 ? row : mGrid->selectedRows().constFirst();
}

void PartnerListWindow::openDocuments()
{
    const int row = chosenClientRow();
    if (row < 0)
        return;
    const QString code = mGrid->model()->value(row, QStringLiteral("Corp_code")).toString();
    // The window is opened through its registered name; false means no opener was registered,
    // hence the message.
    if (!ui::WindowOpeners::open(QStringLiteral("ClientDocuments"), this, code))
        ui::Dialogs::current().information(QStringLiteral("往来单据窗口没有装入"));
}

void PartnerListWindow::openStatement()
{
    const int row = chosenClientRow();
    if (row < 0)
        return;
    reports::TReport_ClientStatement statement(this);
    statement.setKey(mGrid->model()->value(row, QStringLiteral("Corp_code")).toString());
    ui::Dialogs::current().execModal(&statement);
}

void PartnerListWindow::linkDocuments()
{
    TFrm_ClientLinks links(mainConnection(), this);
    // The candidates are counted before the dialog is shown, so an empty link dialog is never
    // opened.
    if (links.candidateCount() == 0) {
        ui::Dialogs::current().information(QStringLiteral("没有可以按名称关联到客户的单据"));
        return;
    }
    ui::Dialogs::current().execModal(&links);
}

void PartnerListWindow::printLabels()
{
    if (!mKind.printsLabels)
        return;
    const QList<int> rows = mGrid->selectedRows();
    if (rows.isEmpty()) {
        ui::Dialogs::current().information(QStringLiteral("请选择一条记录"));
        return;
    }
    // Cleared and refilled for each printout, and kept afterwards so printedCodes returns the last
    // one.
    mPrintedCodes.clear();
    for (int row : rows)
        mPrintedCodes << mGrid->model()->value(row, QStringLiteral("Corp_code")).toString();
    reports::TQuickReport_ClientAddr labels;
    labels.setCodes(mPrintedCodes);
    ui::Dialogs::current().execModal(&labels);
}

} // namespace qm
