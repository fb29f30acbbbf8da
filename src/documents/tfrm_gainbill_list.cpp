/*
 * Builds the order-form list: a band of commands and an entry-date range above a read-only,
 * multi-select grid of forms, plus one menu that generates and prints the derived forms. requery()
 * reads OrderFormDocument::listSql(mOnlyWith) into mRows and hands that row set to the grid model.
 * selectedCodes() and print() then use the grid's selected row numbers as indices into mRows. Add,
 * edit and the tracking window run as modal dialogs, and the list is re-read after each one
 * closes. 查询 only filters the rows already loaded. The first read happens when the window is first
 * shown.
 */
#include "documents/tfrm_gainbill_list.h"

#include "admin/systemsettings.h"
#include "app/loginstate.h"
#include "db/datamodule.h"
#include "db/dberror.h"
#include "db/query.h"
#include "documents/orderform.h"
#include "documents/orderformgenerators.h"
#include "documents/tfrm_gainbill.h"
#include "documents/tfrm_productiontracking.h"
#include "documents/treport_orvane_shipment_form_frm.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/dialogs.h"
#include "ui/filtercondition.h"
#include "ui/gridcolumn.h"
#include "ui/gridexport.h"
#include "ui/gridmodel.h"
#include "ui/gridview.h"
#include "ui/headerband.h"
#include "ui/standardkeys.h"
#include "ui/windowfit.h"

#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace qm {

// Unrestricted list: hands 0 on as mOnlyWith, which requery() passes to listSql.
Tfrm_GainBill_list::Tfrm_GainBill_list(QWidget *parent) : Tfrm_GainBill_list(0, parent) {}

// mOnlyWith is only stored here and takes effect at the first requery().
Tfrm_GainBill_list::Tfrm_GainBill_list(int onlyWith, QWidget *parent) : QDialog(parent), mOnlyWith(onlyWith)
{
    setObjectName(QStringLiteral("frm_GainBill_list"));
    setWindowTitle(QStringLiteral("收据记录表"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

    mActions.addAction(QStringLiteral("Action_Add"), QStringLiteral("添加"), [this] { add(); });
    mActions.addAction(QStringLiteral("Action_Edit"), QStringLiteral("编辑"), [this] { edit(); });
    mActions.addAction(QStringLiteral("Action_print"), QStringLiteral("打印"), [this] { print(); });
    mActions.addAction(QStringLiteral("Action1_delete"), QStringLiteral("删除"), [this] { remove(); });
    // The derived forms are written and printed under the rights check too.
    using Kind = OrderFormGenerator::Kind;
    // The Kind travels as an int and is cast back in generate() and printDerived(). printDerived()
    // also casts the same int to the report's Kind, so the values of the two enums have to line
    // up.
    mActions.addAction(QStringLiteral("Action_GenerateWorkForm"), QStringLiteral("生成工作单"), [this] { generate(int(Kind::WorkForm)); });
    mActions.addAction(QStringLiteral("Action_GenerateWareOut"), QStringLiteral("生成出仓单"), [this] { generate(int(Kind::WareOutForm)); });
    mActions.addAction(QStringLiteral("Action_GenerateShipment"), QStringLiteral("生成出货单"), [this] { generate(int(Kind::ShipmentForm)); });
    mActions.addAction(QStringLiteral("Action_PrintWorkForm"), QStringLiteral("打印工作单"), [this] { printDerived(int(Kind::WorkForm)); });
    mActions.addAction(QStringLiteral("Action_PrintWareOut"), QStringLiteral("打印出仓单"), [this] { printDerived(int(Kind::WareOutForm)); });
    mActions.addAction(QStringLiteral("Action_PrintShipment"), QStringLiteral("打印出货单"), [this] { printDerived(int(Kind::ShipmentForm)); });
    // The tracking window can change line states, so the list is re-read afterwards to refresh its
    // 生产状态 column.
    mActions.addAction(QStringLiteral("Action_Tracking"), QStringLiteral("生产跟踪"), [this] {
        TFrm_ProductionTracking window(this);
        ui::Dialogs::current().execModal(&window);
        requery();
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mBand = new ui::HeaderBand(QStringLiteral("收据"), this);
    mBand->addAction(mActions.action(QStringLiteral("Action_Add")));
    mBand->addAction(mActions.action(QStringLiteral("Action_Edit")));
    mBand->addAction(mActions.action(QStringLiteral("Action_print")));
    mBand->addAction(mActions.action(QStringLiteral("Action1_delete")));
    mBand->addAction(mActions.action(QStringLiteral("Action_Tracking")));
    // The derived forms from the band too, not only from the right-click
    // menu: one button opens that menu (its entries are added below).
    mFormsButton = mBand->addButton(QStringLiteral("生成/打印"));
    mFormsButton->setObjectName(QStringLiteral("DerivedFormsButton"));
    mFormsButton->setPopupMode(QToolButton::InstantPopup);
    // Toggles the hidden 优惠金额 column. Its handler is connected further down, once the grid exists.
    mExtra = mBand->addButton(QStringLiteral("显示附加信息"));
    mBand->addSeparator();
    mBand->addWidget(new QLabel(QStringLiteral("制单日期:"), mBand));
    mBand->addWidget(new QLabel(QStringLiteral("从"), mBand));
    mFrom = new ui::DateEdit(mBand);
    mFrom->setObjectName(QStringLiteral("DateEdit_From"));
    mBand->addWidget(mFrom);
    mBand->addWidget(new QLabel(QStringLiteral("到"), mBand));
    mTo = new ui::DateEdit(mBand);
    mTo->setObjectName(QStringLiteral("DateEdit_To"));
    mBand->addWidget(mTo);
    // 查询 only filters the loaded rows through search(). It does not query the database again.
    connect(mBand->addButton(QStringLiteral("查询")), &QToolButton::clicked, this, [this] { search(); });
    // The grid is created only below, so a lambda hands the export command the grid when the
    // command runs rather than now.
    ui::addExportCommand(mActions, mBand, [this] { return mGrid; }, windowTitle());
    mBand->addStretch();
    connect(mBand->addButton(QStringLiteral("关闭窗口")), &QToolButton::clicked, this, [this] { done(QDialog::Rejected); });
    layout->addWidget(mBand);

    mGrid = new ui::DataGrid(this);
    mGrid->setObjectName(QStringLiteral("cxGrid1"));
    mGrid->addColumn(QStringLiteral("Order_Form_Code"), QStringLiteral("贵宾号"));
    mGrid->addColumn(QStringLiteral("Gain_Customer_Name"), QStringLiteral("酒店名称"));
    mGrid->addColumn(QStringLiteral("Link_man"), QStringLiteral("客户名称"));
    mGrid->addColumn(QStringLiteral("Send_Date"), QStringLiteral("交货日期"))
        .setKind(ui::GridColumn::Kind::Date).setDisplayFormat(QStringLiteral("YYYY-MM-DD"));
    mGrid->addColumn(QStringLiteral("Keyin_Date"), QStringLiteral("订货日期"))
        .setKind(ui::GridColumn::Kind::Date).setDisplayFormat(QStringLiteral("YYYY-MM-DD"));
    mGrid->addColumn(QStringLiteral("sum_price"), QStringLiteral("总金额"))
        .setKind(ui::GridColumn::Kind::Number).setDisplayFormat(QStringLiteral("0.00"));
    mGrid->addColumn(QStringLiteral("earnest"), QStringLiteral("已收订金"))
        .setKind(ui::GridColumn::Kind::Number).setDisplayFormat(QStringLiteral("0.00"));
    // Hidden at start. Only the 显示附加信息 button shows it.
    mGrid->addColumn(QStringLiteral("preferential"), QStringLiteral("优惠金额"))
        .setKind(ui::GridColumn::Kind::Number).setDisplayFormat(QStringLiteral("0.00")).setVisible(false);
    // The stored isPay value is matched to StatusValue and shown as its StatusName.
    mGrid->addColumn(QStringLiteral("isPay"), QStringLiteral("收款情况"))
        .setLookup(OrderFormDocument::payStates(mainConnection()), QStringLiteral("StatusValue"), QStringLiteral("StatusName"));
    mGrid->addColumn(QStringLiteral("Remark_ShipmentForm"), QStringLiteral("备注"));
    // The same Goods_Status parameter list that the tracking window shows as 产品跟踪 translates this
    // column.
    mGrid->addColumn(QStringLiteral("production_state"), QStringLiteral("生产状态"))
        .setLookup(OrderFormDocument::lineParameter(mainConnection(), QStringLiteral("Goods_Status")),
                   QStringLiteral("StatusValue"), QStringLiteral("StatusName"));
    // The grid never edits. Changes go through the editor dialog that Action_Edit opens.
    mGrid->setReadOnly(true);
    mGrid->setMultiSelect(true);
    mGrid->setRowIndicatorVisible(true);
    mGrid->setSortingEnabled(true);
    mGrid->setColumnFilterEnabled(true);
    mGrid->addFooterCount(QStringLiteral("Order_Form_Code"), QStringLiteral("共 0 份收据"));
    // Opening a row runs Action_Edit, so it takes the same single-selection checks as the 编辑
    // button.
    ui::bindRowOpening(mActions, this, mGrid, QStringLiteral("Action_Edit"));
    layout->addWidget(mGrid, 1);

    // The column's current visibility decides the next state. If 优惠金额 is hidden, show becomes
    // true, the column appears and the button reads 隐藏附加信息; the next click reverses both.
    connect(mExtra, &QToolButton::clicked, this, [this] {
        const bool show = !mGrid->isColumnVisible(QStringLiteral("preferential"));
        mGrid->setColumnVisible(QStringLiteral("preferential"), show);
        mExtra->setText(show ? QStringLiteral("隐藏附加信息") : QStringLiteral("显示附加信息"));
    });

    // One menu serves both the 生成/打印 button and the grid's right-click, so both offer the same six
    // entries.
    mMenu = new QMenu(this);
    mMenu->setObjectName(QStringLiteral("PopupMenu_Operate"));
    mMenu->addAction(mActions.action(QStringLiteral("Action_GenerateWorkForm")));
    mMenu->addAction(mActions.action(QStringLiteral("Action_GenerateWareOut")));
    mMenu->addAction(mActions.action(QStringLiteral("Action_GenerateShipment")));
    mMenu->addSeparator();
    mMenu->addAction(mActions.action(QStringLiteral("Action_PrintWorkForm")));
    mMenu->addAction(mActions.action(QStringLiteral("Action_PrintWareOut")));
    mMenu->addAction(mActions.action(QStringLiteral("Action_PrintShipment")));
    mFormsButton->setMenu(mMenu);
    // With CustomContextMenu the view emits customContextMenuRequested. Its pos is in viewport
    // coordinates, hence the mapping through viewport() to global coordinates.
    mGrid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(mGrid->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        ui::Dialogs::current().popupMenu(mMenu, mGrid->view()->viewport()->mapToGlobal(pos));
    });

    // Both ends start at today, so 查询 with untouched dates limits the list to forms entered today.
    mFrom->setDate(QDate::currentDate());
    mTo->setDate(QDate::currentDate());
    ui::fitToScreen(this, QSize(1000, 600));
}

void Tfrm_GainBill_list::showEvent(QShowEvent *event)
{
    if (!mShown) {
        // Read when first shown: the grid then measures only the rows it shows.
        mShown = true;
        requery();
        // The custom-filter setting is read once, together with the first load.
        mGrid->setCustomFilterEnabled(SystemSettings::showCustomFilter());
    }
    QDialog::showEvent(event);
}

void Tfrm_GainBill_list::requery()
{
    // Sorted by code, highest first. mRows is replaced as a whole, and every row number used
    // elsewhere refers to this new set.
    Query q(mainConnection(), OrderFormDocument::listSql(mOnlyWith) + QStringLiteral(" ORDER BY h.Order_Form_Code DESC"));
    mRows = q.open();
    mGrid->model()->setRowSet(mRows);
    // Picks the first row only when the grid has no current row, so a re-read leaves an existing
    // current row alone. An empty result leaves none.
    if (mRows.recordCount() > 0 && mGrid->currentRow() < 0)
        mGrid->setCurrentRow(0);
}

void Tfrm_GainBill_list::search()
{
    const ui::FilterCondition dates = ui::FilterCondition::dateRange(QStringLiteral("Keyin_Date"), mFrom->date(), mTo->date());
    // When the range gives no condition, the filter is cleared and switched off, so every loaded
    // row shows again.
    if (dates.isEmpty()) {
        mGrid->clearFilter();
        mGrid->setFilterActive(false);
    } else {
        // Replaces any earlier filter with just the date condition.
        mGrid->setFilter({dates});
    }
}

QStringList Tfrm_GainBill_list::selectedCodes() const
{
    QStringList codes;
    // Codes come back in the order selectedRows() gives. With nothing selected the list is empty,
    // which each caller checks.
    for (int row : mGrid->selectedRows())
        codes << mRows.value(row, QStringLiteral("Order_Form_Code")).toString();
    return codes;
}

// Does a linear scan with a contains() test per row. Codes not present in mRows are skipped
// silently, and an empty list selects nothing.
void Tfrm_GainBill_list::selectCodes(const QStringList &codes)
{
    QList<int> rows;
    for (int r = 0; r < mRows.recordCount(); ++r) {
        if (codes.contains(mRows.value(r, QStringLiteral("Order_Form_Code")).toString()))
            rows << r;
    }
    mGrid->selectRows(rows);
}

void Tfrm_GainBill_list::add()
{
    // A New-mode editor has no code. The list is re-read whether or not anything was saved.
    Tfrm_GainBill editor(Tfrm_GainBill::New, QString(), this);
    ui::Dialogs::current().execModal(&editor);
    requery();
}

void Tfrm_GainBill_list::edit()
{
    // Editing needs exactly one selected form. Zero and several are refused with different
    // messages.
    const QStringList codes = selectedCodes();
    if (codes.isEmpty()) {
        ui::Dialogs::current().information(QStringLiteral("请选择一份收据"));
        return;
    }
    if (codes.size() > 1) {
        ui::Dialogs::current().information(QStringLiteral("一次只能编辑一份收据"));
        return;
    }
    Tfrm_GainBill editor(Tfrm_GainBill::Existing, codes.constFirst(), this);
    ui::Dialogs::current().execModal(&editor);
    requery();
}

void Tfrm_GainBill_list::print()
{
    // The check counts the selection, but only one form is printed.
    if (mGrid->selectedCount() == 0) {
        ui::Dialogs::current().information(QStringLiteral("请选择订货单,可多选"));
        return;
    }
    // Uses the current row when there is one, otherwise the first selected row. For example, with
    // rows 2 and 5 selected and no current row, row 2 is printed.
    const int row = mGrid->currentRow() >= 0 ? mGrid->currentRow() : mGrid->selectedRows().constFirst();
    TReport_Orvane_Shipment_Form_Frm::showFor(mRows.value(row, QStringLiteral("Order_Form_Code")).toString(), this);
}

void Tfrm_GainBill_list::remove()
{
    const QStringList codes = selectedCodes();
    if (codes.isEmpty()) {
        ui::Dialogs::current().information(QStringLiteral("请选择收据"));
        return;
    }
    // Deletes every selected code in one call after the confirmation, then re-reads the list.
    if (!ui::Dialogs::current().confirmDestructive(QStringLiteral("确定要删除吗？")))
        return;
    OrderFormDocument::deleteForms(mainConnection(), codes);
    requery();
}

void Tfrm_GainBill_list::generate(int kindValue)
{
    // Checks run in a fixed order: exactly one form, at least one line, the lacking-data question,
    // then the overwrite confirmation. Nothing is generated unless all of them pass.
    const auto kind = OrderFormGenerator::Kind(kindValue);
    const QString k = OrderFormGenerator::kindName(kind);
    const QStringList codes = selectedCodes();
    if (codes.isEmpty()) {
        ui::Dialogs::current().information(QStringLiteral("请选择一份订货单"));
        return;
    }
    if (codes.size() > 1) {
        ui::Dialogs::current().information(QStringLiteral("生成") + k + QStringLiteral("时，只能选择一份订货单"));
        return;
    }
    const QString code = codes.constFirst();
    // The generator records the logged-in user's name.
    OrderFormGenerator generator(mainConnection(), CurrentUser().UserName);
    OrderFormGenerator::Result result;
    try {
        // A form with no lines stops here, before the lacking check or any write.
        if (generator.lineCount(code) == 0) {
            ui::Dialogs::current().information(QStringLiteral("该订货单没有录入货品，不能生成") + k);
            return;
        }
        // A non-empty lacking list turns into a yes/no question. Answering no ends without
        // generating.
        const QStringList lacking = generator.lacking(kind, code);
        if (!lacking.isEmpty() && !ui::Dialogs::current().question(OrderFormGenerator::lackingQuestion(lacking)))
            return;
        // An existing derived form of this kind is overwritten only after an explicit destructive
        // confirmation.
        if (generator.exists(kind, code)
            && !ui::Dialogs::current().confirmDestructive(QStringLiteral("该订货单曾经生成过") + k + QStringLiteral("，是否要覆盖已有的") + k
                                                + QStringLiteral("？")))
            return;
        result = generator.generate(kind, code);
    } catch (const Error &e) {
        ui::Dialogs::current().error(e.message());
        return;
    }
    ui::Dialogs::current().information(OrderFormGenerator::doneMessage(kind, result));
}

// The wrappers run the named actions through mActions rather than calling generate() directly, so
// they take the same path as the menu entries.
void Tfrm_GainBill_list::generateWorkForm() { mActions.runAction(QStringLiteral("Action_GenerateWorkForm")); }
void Tfrm_GainBill_list::generateWareOutForm() { mActions.runAction(QStringLiteral("Action_GenerateWareOut")); }
void Tfrm_GainBill_list::generateShipmentForm() { mActions.runAction(QStringLiteral("Action_GenerateShipment")); }

void Tfrm_GainBill_list::printDerived(int kindValue)
{
    const auto kind = OrderFormGenerator::Kind(kindValue);
    const QString k = OrderFormGenerator::kindName(kind);
    const QStringList codes = selectedCodes();
    // A single check covers both no selection and several selected forms.
    if (codes.size() != 1) {
        ui::Dialogs::current().information(QStringLiteral("请选择一份订货单"));
        return;
    }
    OrderFormGenerator generator(mainConnection(), CurrentUser().UserName);
    // Printing needs a derived form generated earlier. Otherwise the user is told to generate it
    // first.
    if (!generator.exists(kind, codes.constFirst())) {
        ui::Dialogs::current().information(QStringLiteral("该订货单还没有生成") + k + QStringLiteral("，请先生成") + k);
        return;
    }
    // The report is shown modally, keyed by the form's code.
    TReport_Orvane_DerivedForm_Frm report(TReport_Orvane_DerivedForm_Frm::Kind(kindValue), this);
    report.setKey(codes.constFirst());
    ui::Dialogs::current().execModal(&report);
}

void Tfrm_GainBill_list::printWorkForm() { mActions.runAction(QStringLiteral("Action_PrintWorkForm")); }
void Tfrm_GainBill_list::printWareOutForm() { mActions.runAction(QStringLiteral("Action_PrintWareOut")); }
void Tfrm_GainBill_list::printShipmentForm() { mActions.runAction(QStringLiteral("Action_PrintShipment")); }

} // namespace qm
