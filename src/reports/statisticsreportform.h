#pragma once

#include "db/rowset.h"
#include "reports/reportform.h"
#include "reports/statisticschart.h"
#include "reports/statisticsstatements.h"

#include <QTemporaryDir>

class QFormLayout;
class QPushButton;

namespace qm::ui {
class DateEdit;
}

namespace qm::reports {

/// A statistics window: the report window with a criteria panel on the left
/// ("统计时间段:" 从 / 到, empty at start, and what a window adds), the
/// preview, and the charts of the same rows on the right. Nothing is shown
/// until "开始统计", which runs the statement, prints the charts of its rows
/// into the report, shows page 1 and then redraws the charts beside it. A
/// From date later than the To date is refused with a message; a failing
/// statement or preparation shows its message and keeps the pages and the
/// charts shown before.
class StatisticsReportForm : public ReportForm
{
    Q_OBJECT

public:
    StatisticsReportForm(const QString &formName, const QString &caption, const QString &templateName,
                         StatisticsChart::Kind chartKind, QWidget *parent = nullptr);

    ui::DateEdit *fromEdit() const { return mFrom; }
    ui::DateEdit *toEdit() const { return mTo; }
    QPushButton *startButton() const { return mStart; }
    StatisticsChart *chartPanel() const { return mChart; }
    /// The criteria as the editors hold them now.
    virtual StatisticsCriteria criteria() const;
    /// The statement of the current criteria.
    virtual StatisticsStatement buildStatement() const = 0;

    /// "开始统计": rebuilds the report; false when the statement failed (its message shown).
    bool startStatistics();
    /// "保存图表": asks for a file and saves the charts as PNG.
    void saveChart();
    /// The rows of the last statistics.
    const RowSet &lastRows() const { return mRows; }

protected:
    /// The layout of the criteria panel, for the windows' own criteria.
    QFormLayout *criteriaLayout() const { return mCriteria; }
    QString statement(QVariantMap *values) const override;
    void rowsLoaded(const RowSet &rows) override;
    void reportShown() override;
    RowSet headingWithoutRows() const override;

private:
    QFormLayout *mCriteria;
    ui::DateEdit *mFrom;
    ui::DateEdit *mTo;
    QPushButton *mStart;
    StatisticsChart *mChart;
    QTemporaryDir mChartFolder;
    RowSet mRows;
    RowSet mPendingRows; // read, their pages not yet shown
};

} // namespace qm::reports
