#pragma once

#include "finance/payoutrecords.h"
#include "ui/actionmanager.h"

#include <QDialog>

namespace qm::ui {
class DataGrid;
class DateEdit;
class HeaderBand;
}

namespace qm {

/// The expense list of one subject (支出管理): the subject's expenses in a
/// read-only grid with count and sum, a client-side date search, and
/// 添加 / 编辑 / 删除. New and edited rows are written by the expense dialog
/// (Tfrm_payout_edit); 删除 deletes straight from the database.
class Tfrm_payout : public QDialog
{
    Q_OBJECT

public:
    /// `subjectCode`: "0" transport, "1" wages, "2" sundries, "3" remittances.
    explicit Tfrm_payout(const QString &subjectCode, QWidget *parent = nullptr);

    ui::ActionManager &actions() { return mActions; }
    PayoutRecords &records() { return mRecords; }
    ui::DataGrid *grid() const { return mGrid; }
    ui::DateEdit *fromEdit() const { return mFrom; }
    ui::DateEdit *toEdit() const { return mTo; }
    ui::HeaderBand *band() const { return mBand; }

    /// 查询: shows the rows dated from the From day through the whole To day.
    void search();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void add();
    void edit();
    void remove();
    /// Opens the expense dialog on the current row; `adding` for a new row.
    void openEditor(bool adding);

    PayoutRecords mRecords;
    ui::ActionManager mActions{this};
    ui::HeaderBand *mBand;
    ui::DataGrid *mGrid;
    ui::DateEdit *mFrom;
    ui::DateEdit *mTo;
    bool mShown = false;
};

} // namespace qm
