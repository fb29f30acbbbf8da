/*
 * Builds the units-of-measure dialog over the data module's unit table, shown in a grid that stays
 * read-only until 增加 or 编辑 switches it to editing. Posted edits, added rows and deletions wait in
 * the grid model and the table buffer; isModified checks both, 保存 validates and applies them, and
 * closing asks whether to save or discard. In select mode 选取 or a double-click picks the current
 * unit, saving pending changes first, and returns its code in SelectedUnitCode. select() and
 * closeWindow() set mClosing before closing, so a later close request returns at once.
 */
#include "masterdata/tbase_unit_frm.h"

#include "app/error.h"
#include "db/datamodule.h"
#include "db/recordnumbering.h"
#include "imports/tfrm_import.h"
#include "masterdata/unitrules.h"
#include "ui/datagrid.h"
#include "ui/dialogs.h"
#include "ui/gridexport.h"
#include "ui/gridmodel.h"
#include "ui/headerband.h"
#include "ui/standardkeys.h"
#include "ui/windowfit.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace qm {

namespace {

// Throws when the data module does not exist yet, so the dialog cannot be built without it; the
// reference returned is the module's own table, not a copy.
BufferedTable &sharedUnits()
{
    TDataModule1 *module = TDataModule1::instance();
    if (!module)
        throw Error(QStringLiteral("数据模块尚未创建"));
    return module->ADOTable_Unit();
}

} // namespace

Tbase_unit_frm::Tbase_unit_frm(QWidget *parent) : QDialog(parent), mUnits(sharedUnits())
{
    setObjectName(QStringLiteral("base_unit_frm"));
    setWindowTitle(QStringLiteral("计量单位管理"));

    mActions.addAction(QStringLiteral("Action_Add"), QStringLiteral("增加"), [this] { add(); });
    mActions.addAction(QStringLiteral("Action_Delete"), QStringLiteral("删除"), [this] { remove(); });
    mActions.addAction(QStringLiteral("Action_Save"), QStringLiteral("保存"), [this] { save(); });
    mActions.addAction(QStringLiteral("Action_Edit"), QStringLiteral("编辑"), [this] { edit(); });
    mActions.addAction(QStringLiteral("Action_Select"), QStringLiteral("选取"), [this] { select(); });
    // Import is refused while changes are pending; after a successful import the table is
    // requeried and the grid refreshed so the new units appear.
    mActions.addAction(QStringLiteral("Action_Import"), QStringLiteral("导入"), [this] {
        mActions.checkRights(QStringLiteral("Action_Add")); // guarded like adding one unit
        if (isModified())
            throw Error(QStringLiteral("请先保存或取消对计量单位的修改"));
        if (openImportWindow(imports::ImportKind::units(), this)) {
            mUnits.requery();
            mGrid->model()->refresh();
        }
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    auto *band = new ui::HeaderBand(QStringLiteral("计量单位"), this);
    band->addAction(mActions.action(QStringLiteral("Action_Import")));
    // The lambda reads mGrid when the export runs, since the grid is created just below.
    ui::addExportCommand(mActions, band, [this] { return mGrid; }, windowTitle());
    band->addStretch();
    layout->addWidget(band);

    mGrid = new ui::DataGrid(this);
    mGrid->setObjectName(QStringLiteral("UnitGrid"));
    // Typing is limited to 10 characters for the code, 20 for the name and 255 for the remark.
    mGrid->addColumn(QStringLiteral("unit_code"), QStringLiteral("编码")).setStyleName(QStringLiteral("Highlight")).setMaxLength(10);
    mGrid->addColumn(QStringLiteral("Unit_name"), QStringLiteral("计量单位")).setMaxLength(20);
    mGrid->addColumn(QStringLiteral("remark"), QStringLiteral("备注")).setMaxLength(255);
    mGrid->setRowIndicatorVisible(true);
    mGrid->setMultiSelect(true);
    mGrid->addFooterCount(QStringLiteral("unit_code"), QStringLiteral("共0个单位"));
    // The shared table is opened only when it is not open yet, so rows already loaded there are
    // kept.
    if (!mUnits.isOpen())
        mUnits.open();
    mGrid->model()->setBufferedTable(mUnits);
    mGrid->setReadOnly(true);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 4, 8, 4);
    body->addWidget(mGrid);
    layout->addLayout(body, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 0);
    // Each button shows its action's text, runs that action, and follows its enabled state through
    // QAction::changed, so setEditing() greys the buttons as well. autoDefault is off so Enter
    // does not press a button.
    auto addButton = [&](const QString &name) {
        auto *button = new QPushButton(mActions.action(name)->text(), this);
        button->setAutoDefault(false);
        mActions.bind(button, &QPushButton::clicked, name);
        connect(mActions.action(name), &QAction::changed, button, [button, action = mActions.action(name)] {
            button->setEnabled(action->isEnabled());
        });
        buttons->addWidget(button);
        return button;
    };
    // The select button is kept so showEvent can show it only in select mode.
    mSelectButton = addButton(QStringLiteral("Action_Select"));
    buttons->addStretch();
    addButton(QStringLiteral("Action_Add"));
    addButton(QStringLiteral("Action_Edit"));
    addButton(QStringLiteral("Action_Delete"));
    addButton(QStringLiteral("Action_Save"));
    auto *close = new QPushButton(QStringLiteral("关闭"), this);
    close->setAutoDefault(false);
    // 关闭 goes through closeWindow() so unsaved changes are asked about.
    connect(close, &QPushButton::clicked, this, [this] { closeWindow(); });
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // While the units are being edited a double-click edits the cell; it
    // picks only in the read-only grid.
    connect(mGrid, &ui::DataGrid::rowDoubleClicked, this, [this] {
        if (SelectMode && mGrid->isReadOnly())
            mActions.runAction(QStringLiteral("Action_Select"));
    });
    // Every change in the grid marks the window modified (a post into the buffer).
    setEditing(false);
    mGrid->model()->setChangedMark(false);
    // The status line is where save() reports a completed save.
    mStatus = ui::StatusLine::addTo(this);
    ui::bindSaveKey(this, mActions.action(QStringLiteral("Action_Save")));
    ui::fitToScreen(this, QSize(520, 460));
}

// Applied at every showing: outside select mode both the 选取 button and its action are hidden; in
// select mode the grid takes a single selection and the title changes.
void Tbase_unit_frm::showEvent(QShowEvent *event)
{
    mSelectButton->setVisible(SelectMode);
    mActions.action(QStringLiteral("Action_Select"))->setVisible(SelectMode);
    if (SelectMode) {
        mGrid->setMultiSelect(false);
        setWindowTitle(QStringLiteral("选取计量单位"));
    }
    QDialog::showEvent(event);
}

// Changes count as pending when either the grid model or the table's buffer holds them.
bool Tbase_unit_frm::isModified() const
{
    return mGrid->model()->isChanged() || mUnits.hasPendingChanges();
}

// The grid is editable exactly while editing; 保存 is enabled only then and 编辑 only when not
// editing.
void Tbase_unit_frm::setEditing(bool editing)
{
    mGrid->setReadOnly(!editing);
    mActions.action(QStringLiteral("Action_Save"))->setEnabled(editing);
    mActions.action(QStringLiteral("Action_Edit"))->setEnabled(!editing);
}

// The next code is taken from RecordNumbering over unit_code before the row is appended, then
// written into the new row, which becomes current; the name is left for the user, and validate()
// checks it on save.
void Tbase_unit_frm::add()
{
    const QString code = RecordNumbering(mainConnection()).next(QStringLiteral("unit"), QStringLiteral("unit_code"));
    setEditing(true);
    const int row = mGrid->model()->appendRow();
    mGrid->model()->setValue(row, QStringLiteral("unit_code"), code);
    mGrid->setCurrentRow(row);
}

void Tbase_unit_frm::edit() { setEditing(true); }

// Collects the code and name of every selected row; if any is used by goods or goods categories,
// those units are listed and nothing is removed.
void Tbase_unit_frm::remove()
{
    QList<int> rows = mGrid->selectedRows();
    if (rows.isEmpty()) {
        ui::Dialogs::current().information(QStringLiteral("请选则要删除的记录"));
        return;
    }
    QStringList codes, names;
    for (int row : rows) {
        codes << mGrid->model()->value(row, QStringLiteral("unit_code")).toString();
        names << mGrid->model()->value(row, QStringLiteral("Unit_name")).toString();
    }
    const QStringList used = UnitRules::usedUnits(mainConnection(), codes, names);
    if (!used.isEmpty()) {
        ui::Dialogs::current().information(QStringLiteral("以下计量单位已经被商品或商品类别使用，不能删除：\n") + used.join(QLatin1Char('\n')));
        return;
    }
    if (!ui::Dialogs::current().confirmDestructive(QStringLiteral("确定要删除选中的计量单位吗？")))
        return;
    // The deletion waits in the buffer like any other change: 保存 sends it,
    // and closing asks about it.
    mGrid->model()->removeRows(rows);
    // Removing does not switch to editing, so 保存 is enabled directly to let the deletion be sent.
    mActions.action(QStringLiteral("Action_Save"))->setEnabled(true);
}

bool Tbase_unit_frm::validate()
{
    // The open cell editor is posted first, so a value still being typed is included in the check.
    mGrid->postEditor();
    const QStringList missing = UnitRules::missingFields(mUnits);
    if (missing.isEmpty())
        return true;
    // The missing field names are joined with commas: A and B give 请填写[A,B].
    ui::Dialogs::current().information(QStringLiteral("请填写[") + missing.join(QLatin1Char(',')) + QLatin1Char(']'));
    return false;
}

// With nothing pending, 保存 only leaves editing mode; when validation fails the grid stays editable
// so the user can fill the fields in.
void Tbase_unit_frm::save()
{
    mGrid->postEditor();
    if (isModified()) {
        if (!validate()) {
            setEditing(true);
            return;
        }
        mGrid->model()->applyUpdates();
        // Reports the save on the status line, passing an empty string.
        mStatus->showSaved(QString());
    }
    setEditing(false);
}

// The current row must have a code and a name that are not blank after trimming before it can be
// picked.
void Tbase_unit_frm::select()
{
    mGrid->postEditor();
    const int row = mGrid->currentRow();
    if (row < 0) {
        ui::Dialogs::current().information(QStringLiteral("请选择一条记录"));
        return;
    }
    const QString code = mGrid->model()->value(row, QStringLiteral("unit_code")).toString();
    if (code.trimmed().isEmpty() || mGrid->model()->value(row, QStringLiteral("Unit_name")).toString().trimmed().isEmpty()) {
        ui::Dialogs::current().information(QStringLiteral("请先填写该计量单位的编码和名称"));
        return;
    }
    // The caller stores the code it picks: pending units are saved first,
    // so the code is one the database holds.
    if (isModified()) {
        if (!validate()) {
            setEditing(true);
            return;
        }
        mGrid->model()->applyUpdates();
        setEditing(false);
    }
    SelectedUnitCode = code;
    mClosing = true;
    // QDialog::done is called directly, bypassing closeWindow(), because the changes were already
    // saved above.
    QDialog::done(QDialog::Accepted);
}

void Tbase_unit_frm::closeWindow()
{
    // Once a close has started, later requests such as reject() return at once.
    if (mClosing)
        return;
    mGrid->postEditor();
    if (isModified()) {
        // Cancel keeps the window open; Save and Discard both go on to close it.
        const auto choice = ui::Dialogs::current().askSave(QStringLiteral("数据已修改，退出前是否要保存？"));
        if (choice == ui::Dialogs::SaveChoice::Cancel)
            return;
        if (choice == ui::Dialogs::SaveChoice::Save) {
            // If validation fails, the window stays open with its changes.
            if (!validate())
                return;
            // Saving goes through the action; the window stays open if the action fails or changes
            // are still pending afterwards.
            if (!mActions.runAction(QStringLiteral("Action_Save")) || isModified())
                return;
        } else {
            // Discarding drops the model's updates and requeries the shared table, so the buffered
            // changes do not stay in the table after the window closes.
            mGrid->model()->cancelUpdates();
            mUnits.requery();
            mGrid->model()->refresh();
        }
    }
    mClosing = true;
    QDialog::done(QDialog::Rejected);
}

// Esc and the title-bar close both call reject(), so they ask about unsaved changes just as 关闭
// does.
void Tbase_unit_frm::reject() { closeWindow(); }

} // namespace qm
