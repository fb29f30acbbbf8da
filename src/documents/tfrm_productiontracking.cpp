/*
 * Lists order lines for production tracking, filtered by state, series, client and a due-date
 * range, and moves the selected lines to a new state. The Goods_Status and Goods_Type parameter
 * rows are read once in the constructor. They feed both the filter boxes and the grid's lookup
 * columns. filter() reads the current widget values at each requery(). setState() writes by line
 * ID, re-reads, and then selects the same IDs again. Rows are tinted by how close their delivery
 * date is.
 */
#include "documents/tfrm_productiontracking.h"

#include "db/datamodule.h"
#include "documents/orderform.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/dialogs.h"
#include "ui/gridcolumn.h"
#include "ui/gridexport.h"
#include "ui/gridmodel.h"
#include "ui/headerband.h"
#include "ui/windowfit.h"

#include <QColor>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace qm {

namespace {

// Each item shows StatusName and carries StatusValue as a string. A null anyText adds no leading
// entry; otherwise the first item carries an invalid QVariant as its data.
QComboBox *parameterBox(const RowSet &rows, const QString &anyText, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    if (!anyText.isNull())
        box->addItem(anyText, QVariant());
    for (int r = 0; r < rows.recordCount(); ++r)
        box->addItem(rows.value(r, QStringLiteral("StatusName")).toString(), rows.value(r, QStringLiteral("StatusValue")).toString());
    return box;
}

} // namespace

TFrm_ProductionTracking::TFrm_ProductionTracking(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_ProductionTracking"));
    setWindowTitle(QStringLiteral("生产跟踪"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    Connection &c = mainConnection();
    // Fetched once. Parameters added while the window is open appear only after it is reopened.
    const RowSet states = OrderFormDocument::lineParameter(c, QStringLiteral("Goods_Status"));
    const RowSet series = OrderFormDocument::lineParameter(c, QStringLiteral("Goods_Type"));

    mActions.addAction(QStringLiteral("Action_Query"), QStringLiteral("查询"), [this] { requery(); });
    mActions.addAction(QStringLiteral("Action_SetState"), QStringLiteral("设置状态"), [this] { setState(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mBand = new ui::HeaderBand(QStringLiteral("生产跟踪"), this);
    mBand->addAction(mActions.action(QStringLiteral("Action_Query")));
    mBand->addAction(mActions.action(QStringLiteral("Action_SetState")));
    ui::addExportCommand(mActions, mBand, [this] { return mGrid; }, windowTitle());
    mBand->addStretch();
    connect(mBand->addButton(QStringLiteral("关闭窗口")), &QToolButton::clicked, this, [this] { done(QDialog::Rejected); });
    layout->addWidget(mBand);

    // The filters and the state the selected lines move to, in one row under the band.
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 4, 8, 4);
    row->addWidget(new QLabel(QStringLiteral("状态:"), bar));
    // The 全部 entry comes first, so each filter starts with no choice made.
    mState = parameterBox(states, QStringLiteral("全部"), bar);
    mState->setObjectName(QStringLiteral("Filter_Goods_Status"));
    row->addWidget(mState);
    row->addWidget(new QLabel(QStringLiteral("系列:"), bar));
    mSeries = parameterBox(series, QStringLiteral("全部"), bar);
    mSeries->setObjectName(QStringLiteral("Filter_Goods_Type"));
    row->addWidget(mSeries);
    row->addWidget(new QLabel(QStringLiteral("客户:"), bar));
    mClient = new QLineEdit(bar);
    mClient->setObjectName(QStringLiteral("Filter_Client"));
    mClient->setMaxLength(50);
    row->addWidget(mClient);
    row->addWidget(new QLabel(QStringLiteral("交货日期 从"), bar));
    mDueFrom = new ui::DateEdit(bar);
    row->addWidget(mDueFrom);
    row->addWidget(new QLabel(QStringLiteral("到"), bar));
    mDueTo = new ui::DateEdit(bar);
    row->addWidget(mDueTo);
    row->addSpacing(24);
    row->addWidget(new QLabel(QStringLiteral("选中的货品改为"), bar));
    // A QString() here means no 全部 entry, so the target state is always a real value. Its index is
    // -1 only when there are no states.
    mNewState = parameterBox(states, QString(), bar);
    mNewState->setObjectName(QStringLiteral("New_Goods_Status"));
    row->addWidget(mNewState);
    row->addStretch();
    layout->addWidget(bar);

    mGrid = new ui::DataGrid(this);
    mGrid->setObjectName(QStringLiteral("cxGrid_Tracking"));
    mGrid->addColumn(QStringLiteral("Order_Form_Code"), QStringLiteral("贵宾号"));
    mGrid->addColumn(QStringLiteral("Gain_Customer_Name"), QStringLiteral("酒店名称"));
    mGrid->addColumn(QStringLiteral("Link_man"), QStringLiteral("客户名称"));
    mGrid->addColumn(QStringLiteral("Send_Date"), QStringLiteral("交货日期"))
        .setKind(ui::GridColumn::Kind::Date).setDisplayFormat(QStringLiteral("YYYY-MM-DD"));
    mGrid->addColumn(QStringLiteral("Goods_Type"), QStringLiteral("货品系列"))
        .setLookup(series, QStringLiteral("StatusValue"), QStringLiteral("StatusName"));
    mGrid->addColumn(QStringLiteral("Goods_name"), QStringLiteral("货品名称"))
        .setLookup(OrderFormDocument::lineParameter(c, QStringLiteral("Goods_name")), QStringLiteral("StatusValue"), QStringLiteral("StatusName"));
    mGrid->addColumn(QStringLiteral("Model_Size"), QStringLiteral("规格"));
    mGrid->addColumn(QStringLiteral("QTY"), QStringLiteral("数量")).setKind(ui::GridColumn::Kind::Number);
    mGrid->addColumn(QStringLiteral("Goods_Status"), QStringLiteral("产品跟踪"))
        .setLookup(states, QStringLiteral("StatusValue"), QStringLiteral("StatusName"));
    mGrid->setReadOnly(true);
    mGrid->setMultiSelect(true);
    mGrid->setRowIndicatorVisible(true);
    mGrid->setSortingEnabled(true);
    mGrid->addFooterCount(QStringLiteral("Order_Form_Code"), QStringLiteral("共 0 行货品"));
    // Overdue lines red, lines due within three days amber.
    mGrid->model()->setRowBackground([this](int row) -> QVariant {
        const QDate send = mRows.value(row, QStringLiteral("Send_Date")).toDate();
        switch (ProductionTracking::dueOf(send, QDate::currentDate())) {
        case ProductionTracking::Due::Overdue: return QColor(0xf8, 0xc8, 0xc8);
        case ProductionTracking::Due::Soon: return QColor(0xfc, 0xe8, 0xb0);
        case ProductionTracking::Due::Later: break;
        }
        return QVariant();
    });
    layout->addWidget(mGrid, 1);
    ui::fitToScreen(this, QSize(1100, 600));
}

void TFrm_ProductionTracking::showEvent(QShowEvent *event)
{
    if (!mShown) {
        mShown = true;
        // The first read waits until the first show, just as the list window does.
        requery();
    }
    QDialog::showEvent(event);
}

ProductionTracking::Filter TFrm_ProductionTracking::filter() const
{
    ProductionTracking::Filter f;
    // With 全部 chosen, currentData() is the invalid QVariant that parameterBox stored.
    f.state = mState->currentData();
    f.series = mSeries->currentData();
    f.client = mClient->text();
    f.dueFrom = mDueFrom->date();
    f.dueTo = mDueTo->date();
    return f;
}

void TFrm_ProductionTracking::requery()
{
    // Builds a fresh ProductionTracking for each read and replaces mRows with its result.
    mRows = ProductionTracking(mainConnection()).lines(filter());
    mGrid->model()->setRowSet(mRows);
}

void TFrm_ProductionTracking::selectIds(const QList<qint64> &ids)
{
    QList<int> rows;
    for (int r = 0; r < mRows.recordCount(); ++r) {
        // IDs that the re-read no longer returns are left unselected, for example a line moved to
        // a state that the state filter excludes.
        if (ids.contains(mRows.value(r, QStringLiteral("ID")).toLongLong()))
            rows << r;
    }
    mGrid->selectRows(rows);
}

void TFrm_ProductionTracking::setState()
{
    const QList<int> rows = mGrid->selectedRows();
    if (rows.isEmpty()) {
        ui::Dialogs::current().information(QStringLiteral("请选择要改变状态的货品"));
        return;
    }
    if (mNewState->currentIndex() < 0) {
        ui::Dialogs::current().information(QStringLiteral("请选择新的状态"));
        return;
    }
    // IDs are collected before requery() because the re-read replaces mRows, and row numbers then
    // point at different lines.
    QList<qint64> ids;
    for (int row : rows)
        ids << mRows.value(row, QStringLiteral("ID")).toLongLong();
    // The new state is stored as a string in the combo box and converted back with toInt().
    ProductionTracking(mainConnection()).setState(ids, mNewState->currentData().toInt());
    requery();
    selectIds(ids);
}

} // namespace qm
