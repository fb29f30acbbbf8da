#pragma once

#include "ui/actionmanager.h"
#include "ui/statusline.h"

#include <QDialog>

class QPushButton;

namespace qm {
class BufferedTable;
}

namespace qm::ui {
class DataGrid;
}

namespace qm {

/// The units of measure (计量单位管理) over the data module's shared unit
/// table: add, edit and delete in the grid, then 保存 sends everything. In
/// select mode the caller picks one unit.
class Tbase_unit_frm : public QDialog
{
    Q_OBJECT

public:
    explicit Tbase_unit_frm(QWidget *parent = nullptr);

    // The select contract: set SelectMode before showing; after result OK read SelectedUnitCode.
    bool SelectMode = false;
    QString SelectedUnitCode;

    ui::ActionManager &actions() { return mActions; }
    ui::DataGrid *grid() const { return mGrid; }
    /// True when changes wait for 保存 (rows posted, added or deleted).
    bool isModified() const;
    /// Closes as 关闭 does, asking about unsaved changes.
    void closeWindow();

    void reject() override;

    /// The line that says what was saved and when.
    ui::StatusLine *statusLine() const { return mStatus; }
protected:
    void showEvent(QShowEvent *event) override;

private:
    void add();
    void edit();
    void remove();
    /// Returns whether the rows may be saved (shows the 请填写 message otherwise).
    bool validate();
    void save();
    void select();
    void setEditing(bool editing);

    BufferedTable &mUnits;
    ui::ActionManager mActions{this};
    ui::StatusLine *mStatus = nullptr;
    ui::DataGrid *mGrid;
    QPushButton *mSelectButton;
    bool mClosing = false;
};

} // namespace qm
