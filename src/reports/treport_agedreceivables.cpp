/*
 * Fills the aged receivables printout from client balances, not from its SQL statement. readRows
 * asks ClientAccounts for the balances on the chosen day, and rowsFor turns them into one row per
 * client with the firm's columns. rowsFor also draws the chart once, encodes it as PNG and repeats
 * the same bytes in every row. The chart puts two bar plots side by side: the four age buckets
 * summed over all clients, and the first topClients clients by total.
 */
#include "reports/treport_agedreceivables.h"

#include "app/error.h"
#include "db/datamodule.h"
#include "ui/dateedit.h"
#include "ui/dialogs.h"

#include <QBuffer>
#include <QLabel>
#include <QFontMetricsF>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm::reports {

namespace {

// Labels in the same order as bucketsOf returns the amounts; the chart pairs them by index.
const QStringList kBuckets = {QStringLiteral("0–30天"), QStringLiteral("31–60天"), QStringLiteral("61–90天"), QStringLiteral("90天以上")};

QVector<double> bucketsOf(const AgedBalance &b) { return {b.days0to30, b.days31to60, b.days61to90, b.over90}; }

QString clientText(const AgedBalance &b)
{
    // An unlinked client prints its typed name marked 未关联. A linked one prints its name with the
    // code in brackets, or only the code when the name is empty.
    if (!b.linked)
        return QStringLiteral("%1（未关联）").arg(b.client);
    return b.name.isEmpty() ? b.client : QStringLiteral("%1（%2）").arg(b.name, b.client);
}

/// `text` shortened with "…" until it fits `lines` wrapped lines of `width`.
QString fittedLabel(const QFontMetricsF &metrics, const QString &text, double width, int lines)
{
    // With lines = 2 and a line spacing of 20 the room is 50 high. Two wrapped lines (about 40)
    // fit and three (about 60) do not.
    const QRectF room(0, 0, width, metrics.lineSpacing() * (lines + 0.5)); // not one more line
    const auto fits = [&](const QString &t) {
        const QRectF used = metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::AlignHCenter | Qt::TextWordWrap, t);
        return used.height() <= room.height() && used.width() <= width + 0.5;
    };
    if (fits(text))
        return text;
    QString shorter = text;
    // Characters are dropped from the end one at a time until the text plus the ellipsis fits. If
    // nothing fits, the loop ends on an empty text and only "…" is returned.
    while (!shorter.isEmpty() && !fits(shorter + QStringLiteral("…")))
        shorter.chop(1);
    return shorter + QStringLiteral("…");
}

/// Bars of `values` with their `labels` under them, in `area`.
void drawBars(QPainter &p, const QRectF &area, const QString &title, const QStringList &labels, const QVector<double> &values,
              const QColor &color)
{
    p.setPen(Qt::black);
    QFont font = p.font();
    // The font size follows the area: one sixteenth of its height, at least 10 pixels. The
    // 400-pixel-high areas of a 420-high chart get 25 pixels.
    font.setPixelSize(qMax(10, int(area.height() / 16)));
    p.setFont(font);
    const double line = font.pixelSize() * 1.5;
    p.drawText(QRectF(area.left(), area.top(), area.width(), line), Qt::AlignCenter, title);
    // Room above the bars for the tallest bar's figure, below them for two lines of labels.
    const QRectF plot(area.left(), area.top() + line * 2.4, area.width(), area.height() - line * 4.8);
    // With no values, most and slot stay zero, so the loop draws nothing and only the base line
    // appears.
    const double most = values.isEmpty() ? 0 : *std::max_element(values.cbegin(), values.cend());
    const double slot = values.isEmpty() ? 0 : plot.width() / values.size();
    const QFontMetricsF metrics(font, p.device());
    QLocale figures = QLocale::c();
    figures.setNumberOptions(QLocale::DefaultNumberOptions); // 39,780.00 as in the table
    for (int i = 0; i < values.size(); ++i) {
        // Bars scale to the largest value. When the largest is not positive, every bar has zero
        // height and nothing is divided by zero.
        const double height = most > 0 ? plot.height() * values.at(i) / most : 0;
        const QRectF bar(plot.left() + slot * i + slot * 0.2, plot.bottom() - height, slot * 0.6, height);
        p.fillRect(bar, color);
        p.drawText(QRectF(plot.left() + slot * i, bar.top() - line, slot, line), Qt::AlignHCenter | Qt::AlignBottom,
                   figures.toString(values.at(i), 'f', 2));
        // Two lines of label at most: a long name would run off the chart.
        p.drawText(QRectF(plot.left() + slot * i, plot.bottom() + 2, slot, line * 2),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, fittedLabel(metrics, labels.value(i), slot, 2));
    }
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
}

} // namespace

TReport_AgedReceivables::TReport_AgedReceivables(QWidget *parent)
    : ReportForm(QStringLiteral("Report_AgedReceivables"), QStringLiteral("应收账款账龄"), QStringLiteral("Client_Aging.rmf"), parent)
{
    auto *panel = new QWidget(this);
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(new QLabel(QStringLiteral("截止日期"), panel));
    mAsOf = new ui::DateEdit(panel);
    mAsOf->setDate(QDate::currentDate());
    layout->addWidget(mAsOf);
    auto *fill = new QPushButton(QStringLiteral("开始统计"), panel);
    layout->addWidget(fill);
    layout->addStretch();
    connect(fill, &QPushButton::clicked, this, &ReportForm::fillReportSayingErrors);
    setCriteriaPanel(panel);
}

QDate TReport_AgedReceivables::asOf() const
{
    // An invalid date in the edit falls back to today, for both the balances and the printed date.
    return mAsOf->date().isValid() ? mAsOf->date() : QDate::currentDate();
}

QString TReport_AgedReceivables::statement(QVariantMap *values) const
{
    Q_UNUSED(values)
    return QStringLiteral("SELECT * FROM Query_Firm");
}

RowSet TReport_AgedReceivables::readRows()
{
    return rowsFor(ClientAccounts(mainConnection()).agedReceivables(asOf()), asOf());
}

RowSet TReport_AgedReceivables::headingWithoutRows() const
{
    // With no balances, one balance whose client reads 没有应收账款 gives the heading and the chart a
    // row to print on.
    AgedBalance none;
    none.client = QStringLiteral("没有应收账款");
    return rowsFor({none}, asOf());
}

RowSet TReport_AgedReceivables::rowsFor(const QVector<AgedBalance> &balances, const QDate &asOf)
{
    const QStringList columns = {QStringLiteral("AsOfText"), QStringLiteral("ClientText"), QStringLiteral("Linked"),
                                 QStringLiteral("Days0to30"), QStringLiteral("Days31to60"), QStringLiteral("Days61to90"),
                                 QStringLiteral("Over90"), QStringLiteral("Total"), QStringLiteral("ChartPicture")};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The PNG is written into memory once; the same byte array fills the ChartPicture column of
    // every row.
    chart(balances, QSize(1200, 420)).save(&buffer, "PNG");
    QVector<QVariantList> rows;
    for (const AgedBalance &b : balances) {
        // Values follow the order of columns; Linked is stored as 1 or 0.
        rows << QVariantList{QStringLiteral("截止日期：%1").arg(asOf.toString(QStringLiteral("yyyy-MM-dd"))), clientText(b),
                             b.linked ? 1 : 0, b.days0to30, b.days31to60, b.days61to90, b.over90, b.total(), png};
    }
    return rowsWithFirm(columns, rows);
}

QImage TReport_AgedReceivables::chart(const QVector<AgedBalance> &balances, const QSize &size, int topClients)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QVector<double> buckets(4, 0.0);
    for (const AgedBalance &b : balances) {
        const QVector<double> v = bucketsOf(b);
        for (int i = 0; i < 4; ++i)
            buckets[i] += v.at(i);
    }
    // The image is split into two halves with 10-pixel margins: for a width of 1200, each plot
    // area is 580 wide.
    const double half = size.width() / 2.0;
    drawBars(p, QRectF(10, 10, half - 20, size.height() - 20), QStringLiteral("各账龄段的应收金额"), kBuckets, buckets, QColor(30, 90, 160));
    QStringList names;
    QVector<double> totals;
    // With topClients 8 and twelve balances, only the first eight go into the right-hand plot.
    for (int i = 0; i < balances.size() && i < topClients; ++i) { // balances come largest first
        names << clientText(balances.at(i));
        totals << balances.at(i).total();
    }
    drawBars(p, QRectF(half + 10, 10, half - 20, size.height() - 20), QStringLiteral("欠款最多的客户"), names, totals, QColor(200, 60, 40));
    return image;
}

} // namespace qm::reports
