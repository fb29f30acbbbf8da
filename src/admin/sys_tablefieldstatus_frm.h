#pragma once

#include "admin/parametertables.h"
#include "db/bufferedtable.h"
#include "ui/actionmanager.h"

#include <QDialog>

class QToolButton;

namespace qm {

class Connection;

namespace ui {
class DataGrid;
class HeaderBand;
class TreeList;
}

/// The parameter tables (form name Sys_TableFieldStatus_frm): the list of
/// parameters at the left, the values of the focused one in an editable grid.
///
/// Browse mode lists every parameter that is not a system parameter. Select
/// mode (setSelectMode) lists the parameter bound to one table column and
/// returns the picked code in SelectedValue(). Edited values are stored when
/// the grid moves to another row, another parameter is focused, and on closing.
class TSys_TableFieldStatus_frm : public QDialog
{
    Q_OBJECT

public:
    explicit TSys_TableFieldStatus_frm(Connection &connection, QWidget *parent = nullptr);
    /// The window on the open account book.
    explicit TSys_TableFieldStatus_frm(QWidget *parent = nullptr);

    /// Switches to select mode for the parameter bound to `SelectTableName`.`SelectFieldName`.
    void setSelectMode(const QString &SelectTableName, const QString &SelectFieldName);
    bool SelectMode() const { return mSelectMode; }
    /// The picked code; empty when nothing was picked.
    const QString &SelectedValue() const { return mSelectedValue; }

    ui::ActionManager &actions() { return mActions; }
    ui::TreeList *parameterList() const { return mParameters; }
    ui::DataGrid *valuesGrid() const { return mGrid; }
    BufferedTable &values() { return mValues; }
    QToolButton *selectButton() const { return mSelectButton; }

    /// Focuses the parameter called `name`; returns whether it is listed.
    bool focusParameter(const QString &name);
    /// Presses 选择.
    void select();

    void done(int result) override;

private:
    void buildUi();
    void reload(const QString &focusParameter);
    void parameterFocused();
    void showColumnsFor(const QString &parameter);
    void storeValues();
    QString focusedParameterField(const QString &field) const;

    void add();
    void remove();

    Connection &mConnection;
    ParameterTables mTables;
    BufferedTable mValues;
    ui::ActionManager mActions{this};

    ui::HeaderBand *mBand = nullptr;
    ui::TreeList *mParameters = nullptr;
    ui::DataGrid *mGrid = nullptr;
    QToolButton *mSelectButton = nullptr;

    bool mSelectMode = false;
    QString mSelectTable, mSelectField;
    QString mSelectedValue;
    QString mShownParameter;
    bool mReloading = false;
};

} // namespace qm
