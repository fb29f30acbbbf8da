#pragma once

#include "db/rowset.h"
#include "documents/productiontracking.h"
#include "ui/actionmanager.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace qm::ui {
class DataGrid;
class DateEdit;
class HeaderBand;
}

namespace qm {

/// 生产跟踪: the lines of open order forms with their production state,
/// narrowed by state, series, client and delivery dates; the selected
/// lines move to another state together. Lines due within three days and
/// overdue lines stand out.
class TFrm_ProductionTracking : public QDialog
{
    Q_OBJECT

public:
    explicit TFrm_ProductionTracking(QWidget *parent = nullptr);

    ui::ActionManager &actions() { return mActions; }
    ui::DataGrid *grid() const { return mGrid; }
    QComboBox *stateFilter() const { return mState; }
    QComboBox *seriesFilter() const { return mSeries; }
    QLineEdit *clientFilter() const { return mClient; }
    ui::DateEdit *dueFromEdit() const { return mDueFrom; }
    ui::DateEdit *dueToEdit() const { return mDueTo; }
    QComboBox *newStateBox() const { return mNewState; }
    const RowSet &rows() const { return mRows; }

    /// Reads the lines the filter keeps.
    void requery();
    /// Selects the lines whose ID is in `ids`.
    void selectIds(const QList<qint64> &ids);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setState();
    ProductionTracking::Filter filter() const;

    ui::ActionManager mActions{this};
    RowSet mRows;
    ui::HeaderBand *mBand;
    ui::DataGrid *mGrid;
    QComboBox *mState;
    QComboBox *mSeries;
    QLineEdit *mClient;
    ui::DateEdit *mDueFrom;
    ui::DateEdit *mDueTo;
    QComboBox *mNewState;
    bool mShown = false;
};

} // namespace qm
