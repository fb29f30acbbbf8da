#include "reports/statisticschart.h"

#include "db/rowset.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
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
    QMap<QString, QPair<double, double>> sums;
    const int month = rows.fieldIndex(QStringLiteral("PayMonth"));
    const int income = incomeField.isEmpty() ? -1 : rows.fieldIndex(incomeField);
    const int expense = expenseField.isEmpty() ? -1 : rows.fieldIndex(expenseField);
    if (month >= 0) {
        for (int r = 0; r < rows.recordCount(); ++r) {
            QPair<double, double> &sum = sums[rows.value(r, month).toString()];
            if (income >= 0)
                sum.first += rows.value(r, income).toDouble();
            if (expense >= 0)
                sum.second += rows.value(r, expense).toDouble();
        }
    }
    MonthlyFigures figures;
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
    if (name < 0 || value < 0)
        return totals;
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
    const int count = kind == Kind::Expense ? 2 : 1;
    for (int i = 0; i < count; ++i) {
        auto *view = new QChartView(new QChart, this);
        view->setRenderHint(QPainter::Antialiasing);
        view->setMinimumSize(320, 240);
        layout->addWidget(view, 1);
        mViews << view;
    }
    showRows(RowSet());
}

QChart *StatisticsChart::chart(int index) const
{
    return mViews.value(index) ? mViews.at(index)->chart() : nullptr;
}

void StatisticsChart::showRows(const RowSet &rows)
{
    switch (mKind) {
    case Kind::Income:
        mFigures = MonthlyFigures::of(rows, QStringLiteral("PayPrice"), QString());
        break;
    case Kind::Expense:
        mFigures = MonthlyFigures::of(rows, QString(), QStringLiteral("totalprice"));
        break;
    case Kind::Profit:
        mFigures = MonthlyFigures::of(rows, QStringLiteral("Income_price"), QStringLiteral("PayoutPrice"));
        break;
    }
    buildMonthly();
    if (mKind == Kind::Expense)
        buildSubjects(totalsBy(rows, QStringLiteral("statusname"), QStringLiteral("totalprice")));
}

void StatisticsChart::buildMonthly()
{
    QChart *chart = mViews.at(0)->chart();
    chart->removeAllSeries();
    for (QAbstractAxis *axis : chart->axes())
        chart->removeAxis(axis);
    static const char *titles[] = {"每月收入", "每月支出", "每月收入、支出与利润"};
    chart->setTitle(QString::fromUtf8(titles[int(mKind)]));
    chart->legend()->setVisible(mKind == Kind::Profit);
    chart->legend()->setAlignment(Qt::AlignBottom);

    auto *bars = new QBarSeries;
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
    months->append(mFigures.months.isEmpty() ? QStringList{QStringLiteral("无数据")} : mFigures.months);
    months->setLabelsAngle(mFigures.months.size() > 6 ? -60 : 0);
    chart->addAxis(months, Qt::AlignBottom);
    bars->attachAxis(months);
    auto *amounts = new QValueAxis;
    amounts->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(amounts, Qt::AlignLeft);
    bars->attachAxis(amounts);

    if (mKind == Kind::Profit) {
        auto *line = new QLineSeries;
        line->setName(QStringLiteral("利润"));
        line->setColor(QColor(0x20, 0x90, 0x40));
        QPen pen = line->pen();
        pen.setWidth(3);
        line->setPen(pen);
        line->setPointsVisible(true);
        for (int i = 0; i < mFigures.months.size(); ++i) {
            const double profit = mFigures.income.at(i) - mFigures.expense.at(i);
            line->append(i, profit);
            low = qMin(low, profit);
            high = qMax(high, profit);
        }
        chart->addSeries(line);
        // The line shares the bars' axes: one category per month.
        auto *positions = new QValueAxis;
        positions->setRange(-0.5, qMax(0.5, mFigures.months.size() - 0.5));
        positions->setVisible(false);
        chart->addAxis(positions, Qt::AlignBottom);
        line->attachAxis(positions);
        line->attachAxis(amounts);
    }
    amounts->setRange(low, high > low ? high * 1.1 - (low < 0 ? low * 0.1 : 0) : low + 1.0);
    if (low < 0)
        amounts->setMin(low * 1.1);
    amounts->applyNiceNumbers();
}

void StatisticsChart::buildSubjects(const QVector<QPair<QString, double>> &subjects)
{
    QChart *chart = mViews.at(1)->chart();
    chart->removeAllSeries();
    chart->setTitle(QStringLiteral("各类支出"));
    chart->legend()->setAlignment(Qt::AlignRight);
    auto *pie = new QPieSeries;
    double total = 0.0;
    for (const auto &s : subjects)
        total += s.second;
    for (const auto &s : subjects) {
        if (s.second <= 0.0)
            continue;
        QPieSlice *slice = pie->append(s.first, s.second);
        slice->setLabel(QStringLiteral("%1 %2%").arg(s.first).arg(total > 0 ? 100.0 * s.second / total : 0.0, 0, 'f', 1));
        slice->setLabelVisible(true);
    }
    chart->addSeries(pie);
}

QImage StatisticsChart::render(const QSize &size) const
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const int count = int(mViews.size());
    for (int i = 0; i < count; ++i) {
        // Side by side for two charts, so each keeps a wide shape on the page.
        const QRect target(i * size.width() / count, 0, size.width() / count, size.height());
        QChartView *view = mViews.at(i);
        const QSize before = view->size();
        view->resize(target.size());
        view->QWidget::render(&painter, target.topLeft(), QRegion(QRect(QPoint(0, 0), target.size())));
        view->resize(before);
    }
    painter.end();
    return image;
}

bool StatisticsChart::savePng(const QString &path, const QSize &size) const
{
    return render(size).save(path, "PNG");
}

} // namespace qm::reports
