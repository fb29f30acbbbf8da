#pragma once

#include <QImage>
#include <QPair>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QChart;
class QChartView;

namespace qm {
class RowSet;
}

namespace qm::reports {

/// Figures per month of statistics rows (by their PayMonth column).
struct MonthlyFigures
{
    QStringList months;       ///< "YYYY-MM", ascending
    QVector<double> income;   ///< per month, same order
    QVector<double> expense;

    /// Sums `incomeField` and `expenseField` (either may be empty) per month.
    static MonthlyFigures of(const RowSet &rows, const QString &incomeField, const QString &expenseField);
};

/// Sums of `valueField` per distinct `nameField`, in order of first appearance.
QVector<QPair<QString, double>> totalsBy(const RowSet &rows, const QString &nameField, const QString &valueField);

/// The charts beside a statistics report: income per month as bars
/// (Income), expenses per month as bars and per subject as a pie (Expense),
/// income and expense per month as bars with the profit as a line (Profit).
/// They follow each showRows(); render() draws them for the printout.
class StatisticsChart : public QWidget
{
    Q_OBJECT

public:
    enum class Kind { Income, Expense, Profit };

    explicit StatisticsChart(Kind kind, QWidget *parent = nullptr);

    Kind kind() const { return mKind; }
    /// Rebuilds the charts from the rows of the report.
    void showRows(const RowSet &rows);
    /// The charts drawn one above the other into an image of `size` pixels.
    QImage render(const QSize &size) const;
    /// Writes render() as PNG; false when the file cannot be written.
    bool savePng(const QString &path, const QSize &size = QSize(1200, 800)) const;

    int chartCount() const { return int(mViews.size()); }
    QChart *chart(int index) const;
    const MonthlyFigures &figures() const { return mFigures; }

    /// The axis labels of the months: the month's number when all lie in one year, else "2024-03".
    static QStringList monthLabels(const QStringList &months);

private:
    /// Draws chart `index` (0 months, 1 subjects) from the figures into `chart`.
    void fillChart(int index, QChart *chart) const;
    void fillMonthly(QChart *chart) const;
    void fillSubjects(QChart *chart) const;

    Kind mKind;
    QVector<QChartView *> mViews;
    MonthlyFigures mFigures;
    QVector<QPair<QString, double>> mSubjects;
};

} // namespace qm::reports
