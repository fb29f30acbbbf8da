/*
 * Turns statistics rows into Qt charts. MonthlyFigures::of sums an income and an expense column
 * per PayMonth key, and totalsBy sums a value per name. StatisticsChart keeps both results as its
 * state and redraws its views from them on each showRows(). An Expense widget holds two views
 * (months as bars, subjects as a pie); Income and Profit hold one. fillChart clears a chart and
 * picks the drawing by index, so the same code fills the views on the screen and the charts
 * render() builds off screen for a picture, which savePng writes.
 */
#include "reports/statisticschart.h"

#include "db/rowset.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QHash>
#include <QLineSeries>
#include <QMap>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <QVBoxLayout>

namespace qm::reports {

MonthlyFigures MonthlyFigures::of(const RowSet &rows, const QString &incomeField, const QString &expenseField)
{
    // QMap keeps its keys sorted, so the months come out in ascending string order, which for
    // "YYYY-MM" keys is calendar order; each pair is (income, expense).
    QMap<QString, QPair<double, double>> sums;
    const int month = rows.fieldIndex(QStringLiteral("PayMonth"));
    // An empty field name, or a column the rows lack, gives -1, so that side is not summed and
    // stays 0 for every month; income and expense thus always have one entry per month.
    const int income = incomeField.isEmpty() ? -1 : rows.fieldIndex(incomeField);
    const int expense = expenseField.isEmpty() ? -1 : rows.fieldIndex(expenseField);
    // Without a PayMonth column nothing is summed and the figures stay empty.
    if (month >= 0) {
        for (int r = 0; r < rows.recordCount(); ++r) {
            // operator[] creates a zero pair on a month's first row; a null month becomes the
            // empty key, which sorts first.
            QPair<double, double> &sum = sums[rows.value(r, month).toString()];
            if (income >= 0)
                sum.first += rows.value(r, income).toDouble();
            if (expense >= 0)
                sum.second += rows.value(r, expense).toDouble();
        }
    }
    MonthlyFigures figures;
    // Example: rows (2024-03, 10), (2024-01, 5), (2024-03, 7) summed as income give months
    // [2024-01, 2024-03] and income [5, 17].
    for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
        figures.months << it.key();
        figures.income << it.value().first;
        figures.expense << it.value().second;
    }
    return figures;
}

QVector<QPair<QString, double>> totalsBy(const RowSet &rows, const QString &nameField, const QString &valueField)
{
    QVector<QPair<QString, double>> totals;
    const int name = rows.fieldIndex(nameField);
    const int value = rows.fieldIndex(valueField);
    // A missing name or value column gives an empty list.
    if (name < 0 || value < 0)
        return totals;
    // Maps each name to its index in totals, so lookups are hashed while the order stays that of
    // first appearance: names A, B, A with values 1, 2, 3 give [(A, 4), (B, 2)].
    QHash<QString, int> positions;
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QString key = rows.value(r, name).toString();
        auto it = positions.constFind(key);
        if (it == positions.cend()) {
            it = positions.insert(key, int(totals.size()));
            totals.append({key, 0.0});
        }
        totals[it.value()].second += rows.value(r, value).toDouble();
    }
    return totals;
}

StatisticsChart::StatisticsChart(Kind kind, QWidget *parent)
    : QWidget(parent), mKind(kind)
{
    setObjectName(QStringLiteral("StatisticsChart"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Only Expense gets a second view; chart index 1 is the subjects pie.
    const int count = kind == Kind::Expense ? 2 : 1;
    for (int i = 0; i < count; ++i) {
        auto *view = new QChartView(new QChart, this);
        view->setRenderHint(QPainter::Antialiasing);
        view->setMinimumSize(320, 240);
        layout->addWidget(view, 1);
        mViews << view;
    }
    // Draws empty rows once, so the views show titled charts with the one "无数据" category before
    // the first statistics.
    showRows(RowSet());
}

QChart *StatisticsChart::chart(int index) const
{
    // QVector::value gives nullptr for an index outside the views, so an unknown index returns
    // nullptr instead of failing.
    return mViews.value(index) ? mViews.at(index)->chart() : nullptr;
}

void StatisticsChart::showRows(const RowSet &rows)
{
    // Income sums only PayPrice, Expense sums totalprice as expense and also per statusname for
    // the pie, Profit sums both of its columns.
    switch (mKind) {
    case Kind::Income:
        mFigures = MonthlyFigures::of(rows, QStringLiteral("PayPrice"), QString());
        break;
    case Kind::Expense:
        mFigures = MonthlyFigures::of(rows, QString(), QStringLiteral("totalprice"));
        mSubjects = totalsBy(rows, QStringLiteral("statusname"), QStringLiteral("totalprice"));
        break;
    case Kind::Profit:
        mFigures = MonthlyFigures::of(rows, QStringLiteral("Income_price"), QStringLiteral("PayoutPrice"));
        break;
    }
    for (int i = 0; i < mViews.size(); ++i)
        fillChart(i, mViews.at(i)->chart());
}

QStringList StatisticsChart::monthLabels(const QStringList &months)
{
    // With no months the axis still gets one category.
    if (months.isEmpty())
        return {QStringLiteral("无数据")};
    // When every month shares the first one's year, the labels become month numbers without
    // leading zeros: ["2024-01", "2024-11"] gives ["1", "11"]; any month of 2023 among them keeps
    // the full strings.
    const QString year = months.constFirst().left(4);
    bool oneYear = true;
    for (const QString &m : months)
        oneYear = oneYear && m.startsWith(year);
    if (!oneYear)
        return months;
    QStringList labels;
    for (const QString &m : months)
        labels << QString::number(m.mid(5, 2).toInt());
    return labels;
}

void StatisticsChart::fillChart(int index, QChart *chart) const
{
    // Removing the old series and axes keeps repeated showRows() from stacking charts on top of
    // each other.
    chart->removeAllSeries();
    for (QAbstractAxis *axis : chart->axes())
        chart->removeAxis(axis);
    if (index == 0)
        fillMonthly(chart);
    else
        fillSubjects(chart);
}

void StatisticsChart::fillMonthly(QChart *chart) const
{
    static const char *titles[] = {"每月收入", "每月支出", "每月收入、支出与利润"};
    // Indexed by the enum's value in its declared order Income, Expense, Profit.
    QString title = QString::fromUtf8(titles[int(mKind)]);
    const QStringList labels = monthLabels(mFigures.months);
    // Shortened labels differ from the month keys, so the year moves into the title, e.g.
    // "每月收入（2024年）".
    if (!mFigures.months.isEmpty() && labels.constFirst() != mFigures.months.constFirst())
        title += QStringLiteral("（%1年）").arg(mFigures.months.constFirst().left(4));
    chart->setTitle(title);
    // Only Profit shows a legend, being the only chart with two bar sets and a line.
    chart->legend()->setVisible(mKind == Kind::Profit);
    chart->legend()->setAlignment(Qt::AlignBottom);

    auto *bars = new QBarSeries;
    // Both bounds start at zero, so the amount axis always includes zero.
    double low = 0.0;
    double high = 0.0;
    auto addSet = [&](const QString &label, const QVector<double> &values, const QColor &color) {
        auto *set = new QBarSet(label);
        set->setColor(color);
        for (double v : values) {
            *set << v;
            low = qMin(low, v);
            high = qMax(high, v);
        }
        bars->append(set);
    };
    if (mKind != Kind::Expense)
        addSet(QStringLiteral("收入"), mFigures.income, QColor(0x1e, 0x5a, 0xa0));
    if (mKind != Kind::Income)
        addSet(QStringLiteral("支出"), mFigures.expense, QColor(0xc0, 0x50, 0x30));
    chart->addSeries(bars);

    auto *months = new QBarCategoryAxis;
    months->append(labels);
    // More than twelve labels are turned upright; up to twelve, the "月份" title appears only when
    // the labels are bare month numbers.
    months->setLabelsAngle(labels.size() > 12 ? -90 : 0);
    if (labels.size() <= 12 && !mFigures.months.isEmpty() && labels.constFirst() != mFigures.months.constFirst())
        months->setTitleText(QStringLiteral("月份"));
    QFont small = months->labelsFont();
    // Shrinks the labels to 80 percent, but not below 6 points.
    small.setPointSizeF(qMax(6.0, small.pointSizeF() * 0.8));
    months->setLabelsFont(small);
    chart->addAxis(months, Qt::AlignBottom);
    bars->attachAxis(months);
    auto *amounts = new QValueAxis;
    amounts->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(amounts, Qt::AlignLeft);
    bars->attachAxis(amounts);

    if (mKind == Kind::Profit) {
        auto *line = new QLineSeries;
        line->setName(QStringLiteral("利润"));
        QPen pen(QColor(0x20, 0x90, 0x40));
        pen.setWidth(3);
        line->setPen(pen);
        line->setPointsVisible(true);
        for (int i = 0; i < mFigures.months.size(); ++i) {
            // Index i is valid in income and expense because of() fills them with one entry per
            // month.
            const double profit = mFigures.income.at(i) - mFigures.expense.at(i);
            line->append(i, profit);
            low = qMin(low, profit);
            high = qMax(high, profit);
        }
        chart->addSeries(line);
        // One point per month, over the middle of the month's bars.
        auto *positions = new QValueAxis;
        // Bar category i is drawn at position i, so a hidden value axis from -0.5 to n-0.5 puts
        // point i over its month: 3 months give -0.5 to 2.5; no months still give -0.5 to 0.5.
        positions->setRange(-0.5, qMax(0.5, mFigures.months.size() - 0.5));
        positions->setVisible(false);
        chart->addAxis(positions, Qt::AlignBottom);
        line->attachAxis(positions);
        line->attachAxis(amounts);
    }
    // Reached when every value is zero or there are none, since low and high both stay 0.
    if (high - low <= 0) {
        // Nothing to draw: a scale whose whole-number labels differ.
        amounts->setRange(0.0, 100.0);
        amounts->setTickCount(5);
        return;
    }
    const double span = high - low;
    // Adds 5 percent of the span beyond the extremes and starts at zero unless a value is
    // negative: low -20, high 180 give span 200 and the range -30 to 190, which applyNiceNumbers
    // then rounds to tidy ticks.
    amounts->setRange(low < 0 ? low - span * 0.05 : 0.0, high + span * 0.05);
    amounts->applyNiceNumbers();
}

void StatisticsChart::fillSubjects(QChart *chart) const
{
    chart->setTitle(QStringLiteral("各类支出"));
    // Below the pie the legend has the chart's whole width, so no name or share is cut.
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto *pie = new QPieSeries;
    // Only subjects with a positive total have a slice; the shares are of
    // what the slices show.
    double total = 0.0;
    // Only positive totals are summed, so the shown shares add up to 100 percent up to rounding: A
    // 30, B 10, C -5 give total 40, labels "A 75.0%" and "B 25.0%", and no slice for C.
    for (const auto &s : mSubjects)
        total += qMax(0.0, s.second);
    for (const auto &s : mSubjects) {
        if (s.second <= 0.0)
            continue;
        QPieSlice *slice = pie->append(s.first, s.second);
        slice->setLabel(QStringLiteral("%1 %2%").arg(s.first).arg(total > 0 ? 100.0 * s.second / total : 0.0, 0, 'f', 1));
        slice->setLabelVisible(false); // the legend names each slice with its share
    }
    chart->addSeries(pie);
}

QImage StatisticsChart::render(const QSize &size) const
{
    // The white fill keeps the PNG from having transparent areas around the charts.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Each chart gets an equal strip of the width: 1200 by 800 with two charts gives two strips of
    // 600 by 800.
    const int count = int(mViews.size());
    for (int i = 0; i < count; ++i) {
        // A chart of its own at the size of the picture, side by side for two;
        // the charts on the screen keep their size.
        const QRectF target(i * size.width() / count, 0, size.width() / count, size.height());
        // The scene on the stack deletes the chart added to it when the iteration ends, so the
        // chart on the screen is never touched.
        QGraphicsScene scene;
        auto *chart = new QChart;
        scene.addItem(chart);
        // The same fillChart as the views, so the picture shows the same figures.
        fillChart(i, chart);
        // Printed small: letters larger than on the screen.
        QFont letters = font();
        letters.setPointSizeF(11);
        for (QAbstractAxis *axis : chart->axes()) {
            axis->setLabelsFont(letters);
            axis->setTitleFont(letters);
        }
        chart->legend()->setFont(letters);
        letters.setPointSizeF(14);
        letters.setBold(true);
        chart->setTitleFont(letters);
        chart->setGeometry(QRectF(QPointF(0, 0), target.size()));
        // The chart lays out its axes, title and legend on posted events;
        // without a view they must be delivered here.
        QCoreApplication::sendPostedEvents(chart);
        QCoreApplication::sendPostedEvents(&scene);
        // Activating the layout places the title, legend and plot area now, before the scene is
        // rendered.
        if (chart->layout())
            chart->layout()->activate();
        // The scene rectangle is the chart's own size, so rendering maps exactly the chart into
        // its strip.
        scene.setSceneRect(QRectF(QPointF(0, 0), target.size()));
        scene.render(&painter, target, scene.sceneRect());
    }
    // The painter must end before the image is returned and saved.
    painter.end();
    return image;
}

bool StatisticsChart::savePng(const QString &path, const QSize &size) const
{
    // QImage::save returns false when the file cannot be written, which savePng passes on.
    return render(size).save(path, "PNG");
}

} // namespace qm::reports
