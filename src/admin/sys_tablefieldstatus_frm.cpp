/*
 * Edits the values of the parameter tables kept in Sys_Status_Describe. A tree list of parameters
 * sits on the left, and on the right a grid over a BufferedTable holds the focused parameter's
 * values. Edits are buffered, and storeValues applies them when the grid's row changes, another
 * parameter is focused, a value is added or removed, or the window closes. mReloading stops the
 * focus and row signals that a refill raises from storing or reopening data. In select mode only
 * one table field's parameters are listed, and 选择 or a double-click returns the chosen code in
 * mSelectedValue.
 */
#include "admin/sys_tablefieldstatus_frm.h"

#include "admin/sys_tablefieldstatus_edit_frm.h"
#include "admin/unsavedchanges.h"
#include "ui/application.h"
#include "app/error.h"
#include "db/datamodule.h"
#include "db/decimal.h"
#include "db/recordnumbering.h"
#include "ui/datagrid.h"
#include "ui/dialogs.h"
#include "ui/gridmodel.h"
#include "ui/headerband.h"
#include "ui/treelist.h"
#include "ui/treelistmodel.h"
#include "ui/windowfit.h"

#include <QHBoxLayout>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace qm {

namespace {

const QString kParameterName = QStringLiteral("paramentname");
const QString kCode = QStringLiteral("StatusValue");
// Numeric columns of the value table; their names carry the blank…_Int form that isDecimalField
// looks for.
const QString kQuantity = QStringLiteral("blank5_Int");
const QString kPrice = QStringLiteral("blank3_Int");
const QString kAmount = QStringLiteral("blank6_Int");
/// Columns shown for the goods-name parameter only.
const QStringList kGoodsOnlyColumns = {QStringLiteral("blank1_Str"), QStringLiteral("blank2_Str"), kPrice};

// True for the blank…_Int columns in any letter case; e.g. blank3_Int yes, blank1_Str no.
bool isDecimalField(const QString &field)
{
    return field.startsWith(QLatin1String("blank"), Qt::CaseInsensitive) && field.endsWith(QLatin1String("_Int"), Qt::CaseInsensitive);
}

} // namespace

TSys_TableFieldStatus_frm::TSys_TableFieldStatus_frm(QWidget *parent)
    : TSys_TableFieldStatus_frm(mainConnection(), parent)
{
}

TSys_TableFieldStatus_frm::TSys_TableFieldStatus_frm(Connection &connection, QWidget *parent)
    : QDialog(parent)
    , mConnection(connection)
    , mTables(connection)
    , mValues(connection, QStringLiteral("Sys_Status_Describe"))
{
    setObjectName(QStringLiteral("Sys_TableFieldStatus_frm"));
    setWindowTitle(QStringLiteral("参数表设置"));
    mActions.addAction(QStringLiteral("Action_Add"), QStringLiteral("添加"), [this] { add(); });
    mActions.addAction(QStringLiteral("Action_Delete"), QStringLiteral("删除"), [this] { remove(); });
    buildUi();
    reload(QString());
}

void TSys_TableFieldStatus_frm::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    mBand = new ui::HeaderBand(QStringLiteral("参数表"), this);
    mBand->addAction(mActions.action(QStringLiteral("Action_Add")));
    mBand->addAction(mActions.action(QStringLiteral("Action_Delete")));
    mSelectButton = mBand->addButton(QStringLiteral("选择"));
    mSelectButton->hide();
    QToolButton *close = mBand->addButton(QStringLiteral("关闭"));
    mBand->addStretch();
    connect(mSelectButton, &QToolButton::clicked, this, [this] { select(); });
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    layout->addWidget(mBand);

    auto *splitter = new QSplitter(this);
    mParameters = new ui::TreeList(splitter);
    mParameters->setObjectName(QStringLiteral("ParameterList"));
    mParameters->setRootIsDecorated(false);
    // The parameter name is the node key that setFocusedKey and focusedKeyChanged work with.
    mParameters->treeModel()->setFields(kParameterName, QStringLiteral("parent_id"), -1, kParameterName);
    connect(mParameters, &ui::TreeList::focusedKeyChanged, this, [this] { parameterFocused(); });

    mGrid = new ui::DataGrid(splitter);
    mGrid->setObjectName(QStringLiteral("ValuesGrid"));
    mGrid->addColumn(kCode, QStringLiteral("编号")).setEditable(false);
    mGrid->addColumn(QStringLiteral("StatusName"), QStringLiteral("名称")).setMaxLength(20);
    mGrid->addColumn(QStringLiteral("blank1_Str"), QStringLiteral("规格")).setMaxLength(50);
    mGrid->addColumn(QStringLiteral("blank2_Str"), QStringLiteral("单位")).setMaxLength(50);
    mGrid->addColumn(kPrice, QStringLiteral("单价")).setDisplayFormat(QStringLiteral("0.00")).setKind(ui::GridColumn::Kind::Number);
    mGrid->addColumn(kQuantity, QStringLiteral("数量")).setKind(ui::GridColumn::Kind::Number);
    mGrid->addColumn(kAmount, QStringLiteral("金额")).setDisplayFormat(QStringLiteral("0.00")).setKind(ui::GridColumn::Kind::Number);
    mGrid->setReadOnly(false);
    mGrid->setMultiSelect(true);
    mGrid->setRowIndicatorVisible(true);
    // The grid edits mValues in place, so reopening mValues in parameterFocused changes what the
    // grid shows after a refresh.
    mGrid->model()->setBufferedTable(mValues);
    mGrid->model()->setFieldChangedHook([this](int row, const QString &field) {
        ui::GridModel *model = mGrid->model();
        // Decimal columns are passed through roundedForColumn with 2 first. When that changed the
        // value, the new value is written back and this call returns without recomputing the
        // amount.
        if (isDecimalField(field)) {
            const QVariant value = model->value(row, field);
            const QVariant rounded = roundedForColumn(value, 2);
            if (rounded != value) {
                model->setValue(row, field, rounded);
                return;
            }
        }
        // A change of quantity or price recomputes the amount from both. An invalid result from
        // amountFor leaves the amount as it is.
        if (field.compare(kQuantity, Qt::CaseInsensitive) == 0 || field.compare(kPrice, Qt::CaseInsensitive) == 0) {
            const QVariant amount = ParameterTables::amountFor(model->value(row, kQuantity), model->value(row, kPrice));
            if (amount.isValid())
                model->setValue(row, kAmount, amount);
        }
    });
    connect(mGrid, &ui::DataGrid::currentRowChanged, this, [this] {
        // Row changes during a reload do not come from the user and must not store anything.
        if (mReloading)
            return;
        Application::runShowingErrors([this] { storeValues(); });
    });
    connect(mGrid, &ui::DataGrid::rowDoubleClicked, this, [this](int row) {
        if (!mSelectMode || row < 0)
            return;
        // A double-click picks a value only in select mode, and the code is trimmed before it is
        // handed back.
        mSelectedValue = mValues.value(row, kCode).toString().trimmed();
        accept();
    });
    splitter->addWidget(mParameters);
    splitter->addWidget(mGrid);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 560});
    layout->addWidget(splitter, 1);
    ui::fitToScreen(this, QSize(800, 480));
}

void TSys_TableFieldStatus_frm::setSelectMode(const QString &SelectTableName, const QString &SelectFieldName)
{
    mSelectMode = true;
    mSelectTable = SelectTableName;
    mSelectField = SelectFieldName;
    mSelectButton->show();
    // Reloads so that the parameter list shows only the parameters for this table and field.
    reload(QString());
}

// ------------------------------------------------------------------ reading

void TSys_TableFieldStatus_frm::reload(const QString &focusParameter)
{
    // The flag silences parameterFocused while the model is reset and the focus moves.
    mReloading = true;
    const RowSet parameters = mSelectMode ? mTables.parametersFor(mSelectTable, mSelectField) : mTables.editableParameters();
    mParameters->treeModel()->setRowSet(parameters);
    // Falls back to the first parameter when none is asked for or the asked one is not in the
    // list.
    if (focusParameter.isEmpty() || !mParameters->setFocusedKey(focusParameter)) {
        const QModelIndex first = mParameters->treeModel()->index(0, 0);
        if (first.isValid())
            mParameters->setCurrentIndex(first);
    }
    // Cleared so that the call below opens the values even when the same parameter stays focused.
    mShownParameter.clear();
    mReloading = false;
    parameterFocused();
}

QString TSys_TableFieldStatus_frm::focusedParameterField(const QString &field) const
{
    return mParameters->treeModel()->value(mParameters->currentIndex(), field).toString();
}

bool TSys_TableFieldStatus_frm::focusParameter(const QString &name)
{
    return mParameters->setFocusedKey(name);
}

void TSys_TableFieldStatus_frm::parameterFocused()
{
    if (mReloading)
        return;
    const QString name = focusedParameterField(kParameterName);
    // Nothing to do when the grid already shows this parameter's open values.
    if (name == mShownParameter && mValues.isOpen())
        return;
    // Pending edits are stored before the grid shows another parameter.
    try {
        storeValues();
    } catch (...) {
        // The edits stay, and so does the parameter they belong to.
        Application::showCurrentException();
        mReloading = true;
        // Moves the focus back to the parameter whose edits failed, silenced so that it does not
        // come back here.
        mParameters->setFocusedKey(mShownParameter);
        mReloading = false;
        return;
    }
    mReloading = true;
    // Opens the values of the focused parameter, bound by name and ordered by id.
    mValues.open(QStringLiteral("ParamentName = :name"), {{QStringLiteral("name"), name}}, QStringLiteral("id"));
    mGrid->model()->refresh();
    const int unit = mGrid->model()->columnOf(QStringLiteral("blank2_Str"));
    const RowSet units = mTables.unitValues();
    // The unit column offers the unit values as a lookup from code to name. They are read again on
    // each switch, so newly added units appear.
    mGrid->model()->updateColumn(unit, [&](ui::GridColumn &column) {
        column.setLookup(units, QStringLiteral("StatusValue"), QStringLiteral("StatusName"));
    });
    mShownParameter = name;
    // The specification, unit and price columns are shown only for the goods-name parameter.
    showColumnsFor(name);
    mReloading = false;
}

void TSys_TableFieldStatus_frm::showColumnsFor(const QString &parameter)
{
    const bool goods = parameter == ParameterTables::goodsNameParameter();
    for (const QString &field : kGoodsOnlyColumns)
        mGrid->setColumnVisible(field, goods);
}

void TSys_TableFieldStatus_frm::storeValues()
{
    // Commits a cell still in its editor, so that its text counts as a pending change.
    mGrid->postEditor();
    if (mValues.isOpen() && mValues.hasPendingChanges())
        mGrid->model()->applyUpdates();
}

// ------------------------------------------------------------------ actions

void TSys_TableFieldStatus_frm::add()
{
    const QString parameter = focusedParameterField(kParameterName);
    if (parameter.isEmpty()) {
        ui::Dialogs::current().information(QStringLiteral("请选择一个参数"));
        return;
    }
    // Pending edits are applied first, so the cancel branch below drops only the new row.
    storeValues();
    const QString code = RecordNumbering(mConnection).next(focusedParameterField(QStringLiteral("TableName")),
                                                           focusedParameterField(QStringLiteral("FieldName")), true);
    // The new row is in the buffer, carrying its parameter and code, before the dialog opens.
    const int row = mGrid->model()->appendRow();
    mGrid->model()->setValue(row, QStringLiteral("ParamentName"), parameter);
    mGrid->model()->setValue(row, kCode, code);
    mGrid->setCurrentRow(row);

    TSys_TableFieldStatus_Edit_Frm dialog(code, this);
    if (ui::Dialogs::current().execModal(&dialog) == QDialog::Accepted) {
        mGrid->model()->setValue(row, QStringLiteral("StatusName"), dialog.name());
        mGrid->model()->applyUpdates();
    } else {
        // On cancel the row is removed and the changed mark cleared, so no update is left pending.
        mGrid->model()->removeRows({row});
        mGrid->model()->setChangedMark(false);
    }
    // Reloading rereads the values from the table, and the new row is found again by its code.
    // After a cancel the search finds nothing and the current row is left as it is.
    reload(parameter);
    const int added = mValues.find(kCode, code);
    if (added >= 0)
        mGrid->setCurrentRow(added);
    mParameters->setFocus();
}

void TSys_TableFieldStatus_frm::remove()
{
    // Several rows can be selected. Either all of them are removed or none.
    const QList<int> rows = mGrid->selectedRows();
    if (rows.isEmpty() || mValues.rowCount() == 0) {
        ui::Dialogs::current().information(QStringLiteral("请选择一条记录"));
        return;
    }
    storeValues();
    QStringList codes;
    for (int row : rows)
        codes << mValues.value(row, kCode).toString();
    // If any selected code is in use in the parameter's table field, nothing is removed.
    if (mTables.isAnyValueUsed(focusedParameterField(QStringLiteral("TableName")),
                               focusedParameterField(QStringLiteral("FieldName")), codes)) {
        ui::Dialogs::current().information(ParameterTables::usedMessage(focusedParameterField(kParameterName)));
        return;
    }
    mGrid->model()->removeRows(rows);
    // The removal is applied at once, without a question.
    mGrid->model()->applyUpdates();
}

void TSys_TableFieldStatus_frm::select()
{
    const QList<int> rows = mGrid->selectedRows();
    // Exactly one row must be selected.
    if (rows.size() > 1) {
        ui::Dialogs::current().information(QStringLiteral("只能选择一条记录"));
        return;
    }
    if (rows.isEmpty()) {
        ui::Dialogs::current().information(QStringLiteral("请选择"));
        return;
    }
    mSelectedValue = mValues.value(rows.constFirst(), kCode).toString().trimmed();
    accept();
}

void TSys_TableFieldStatus_frm::done(int result)
{
    try {
        // Closing stores pending edits. If that fails, the error is shown and the user decides
        // whether to close and lose the edits.
        storeValues();
    } catch (...) {
        Application::showCurrentException();
        if (!confirmCloseWithoutSaving())
            return;
    }
    QDialog::done(result);
}

} // namespace qm
