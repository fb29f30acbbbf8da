/*
 * Builds the statistics window on top of ReportForm: two date editors, a form layout for the
 * windows' own criteria and a start button on the left, and a StatisticsChart with a save button
 * on the right. Filling goes through ReportForm's hooks: statement() returns the subclass's
 * buildStatement(), rowsLoaded() keeps the rows as pending and writes the printed chart to a
 * temporary folder, and reportShown() hands the pending rows to the chart on the screen only after
 * the new pages appear. Both buttons run their work through Application::runShowingErrors.
 */
#include "reports/statisticsreportform.h"

#include "ui/application.h"
#include "app/error.h"
#include "db/rowset.h"
#include "db/datamodule.h"
#include "ui/dateedit.h"
#include "ui/dialogs.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm::reports {

StatisticsReportForm::StatisticsReportForm(const QString &formName, const QString &caption, const QString &templateName,
                                           StatisticsChart::Kind chartKind, QWidget *parent)
    : ReportForm(formName, caption, templateName, parent)
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("CriteriaPanel"));
    auto *column = new QVBoxLayout(panel);
    auto *period = new QGroupBox(QStringLiteral("统计时间段:"), panel);
    auto *dates = new QFormLayout(period);
    mFrom = new ui::DateEdit(period);
    mFrom->setObjectName(QStringLiteral("DateEdit_From"));
    // Both dates start empty, and an empty date puts no bound on that side.
    mFrom->clear();
    mTo = new ui::DateEdit(period);
    mTo->setObjectName(QStringLiteral("DateEdit_To"));
    mTo->clear();
    dates->addRow(QStringLiteral("从"), mFrom);
    dates->addRow(QStringLiteral("到"), mTo);
    column->addWidget(period);
    auto *more = new QWidget(panel);
    // Subclasses add their criteria rows here through criteriaLayout(); zero margins line them up
    // under the dates.
    mCriteria = new QFormLayout(more);
    mCriteria->setContentsMargins(0, 0, 0, 0);
    column->addWidget(more);
    mStart = new QPushButton(QStringLiteral("开始统计"), panel);
    mStart->setObjectName(QStringLiteral("Button_Start"));
    column->addWidget(mStart);
    auto *hint = new QLabel(QStringLiteral("日期留空表示不限；“到”的当天整天都算在内。"), panel);
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("color: #666666;"));
    column->addWidget(hint);
    column->addStretch();
    // Once a criteria panel is set, the report is filled only from the button, not when the window
    // is shown.
    setCriteriaPanel(panel);

    auto *side = new QWidget(this);
    auto *sideColumn = new QVBoxLayout(side);
    sideColumn->setContentsMargins(4, 4, 4, 4);
    mChart = new StatisticsChart(chartKind, side);
    sideColumn->addWidget(mChart, 1);
    auto *save = new QPushButton(QStringLiteral("保存图表"), side);
    save->setObjectName(QStringLiteral("Button_SaveChart"));
    sideColumn->addWidget(save);
    setSidePanel(side);

    connect(mStart, &QPushButton::clicked, this, [this] { startStatistics(); });
    connect(save, &QPushButton::clicked, this, [this] { Application::runShowingErrors([this] { saveChart(); }); });
}

StatisticsCriteria StatisticsReportForm::criteria() const
{
    StatisticsCriteria c;
    c.from = mFrom->date();
    c.to = mTo->date();
    // When the temporary folder could not be made, chartFile stays empty and no chart picture is
    // written; otherwise every fill writes the same chart.png, which lives as long as the form.
    if (mChartFolder.isValid())
        c.chartFile = mChartFolder.filePath(QStringLiteral("chart.png"));
    return c;
}

QString StatisticsReportForm::statement(QVariantMap *values) const
{
    const StatisticsStatement s = buildStatement();
    *values = s.values;
    return s.sql;
}

void StatisticsReportForm::rowsLoaded(const RowSet &rows)
{
    // The printed chart is drawn apart from the one on the screen, which
    // changes only when the new pages are shown.
    mPendingRows = rows;
    const QString file = criteria().chartFile;
    if (!file.isEmpty()) {
        // A separate widget that is never shown draws the printed chart at 1200 by 420, so the
        // chart on the screen keeps the last shown rows; the file is the one the statements print
        // as ChartFile.
        StatisticsChart printed(mChart->kind());
        printed.showRows(rows);
        printed.savePng(file, QSize(1200, 420));
    }
}

RowSet StatisticsReportForm::headingWithoutRows() const
{
    const StatisticsChart::Kind kind = mChart->kind();
    // Undated receipts are counted unless the window is an Expense one and undated expenses unless
    // it is an Income one, so Profit counts both.
    const StatisticsStatement s = StatisticsStatements::heading(criteria(), kind != StatisticsChart::Kind::Expense,
                                                                kind != StatisticsChart::Kind::Income);
    // One row holding the period, the firm's name and the undated note for an empty report's
    // title.
    return readStatement(mainConnection(), s.sql, s.values);
}

void StatisticsReportForm::reportShown()
{
    // The rows become the last rows only here, so a failed fill leaves the earlier rows and chart
    // in place.
    mRows = mPendingRows;
    mChart->showRows(mRows);
}

bool StatisticsReportForm::startStatistics()
{
    return Application::runShowingErrors([this] {
        // Compared only when both dates are set; equal dates are allowed and cover that single
        // day.
        if (mFrom->date().isValid() && mTo->date().isValid() && mFrom->date() > mTo->date())
            throw Error(QStringLiteral("统计时间段有误：“从”%1 晚于“到”%2。")
                            .arg(mFrom->date().toString(QStringLiteral("yyyy-MM-dd")), mTo->date().toString(QStringLiteral("yyyy-MM-dd"))));
        // Anything thrown here, the date check included, ends the step and becomes
        // startStatistics()'s false result.
        fillReport();
    });
}

void StatisticsReportForm::saveChart()
{
    QString path = ui::Dialogs::current().saveFileName(QStringLiteral("保存图表"), QStringLiteral("PNG 图片 (*.png)"),
                                                       windowTitle() + QStringLiteral(".png"));
    if (path.isEmpty())
        return;
    // A name chosen without the extension gets it, e.g. "收入" becomes "收入.png".
    if (!path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        path += QStringLiteral(".png");
    // Saved at savePng's default size of 1200 by 800.
    if (!mChart->savePng(path))
        throw Error(QStringLiteral("无法写入文件：%1").arg(path));
}

} // namespace qm::reports
