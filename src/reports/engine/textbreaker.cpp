#include "reports/engine/textbreaker.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

namespace qm::reports {

namespace {

const double kUnitsPerMm = 100.0; // the measuring device: 2540 dots per inch

QPaintDevice *measuringDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(int(kUnitsPerMm * 1000));
        image.setDotsPerMeterY(int(kUnitsPerMm * 1000));
        return image;
    }();
    return &device;
}

} // namespace

double TextBreaker::lineHeightMm(const QFont &font)
{
    return QFontMetricsF(font, measuringDevice()).lineSpacing() / kUnitsPerMm;
}

double TextBreaker::widthMm(const QString &text, const QFont &font)
{
    return QFontMetricsF(font, measuringDevice()).horizontalAdvance(text) / kUnitsPerMm;
}

QStringList TextBreaker::lines(const QString &text, const QFont &font, double widthMm, bool wrap)
{
    QString normalized = text;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragraphs = normalized.split(QLatin1Char('\n'));
    if (!wrap || widthMm <= 0)
        return paragraphs;

    QStringList result;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString &paragraph : paragraphs) {
        if (paragraph.isEmpty()) {
            result << QString();
            continue;
        }
        QTextLayout layout(paragraph, font, measuringDevice());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(widthMm * kUnitsPerMm);
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            while (!piece.isEmpty() && piece.back().isSpace())
                piece.chop(1);
            result << piece;
        }
        layout.endLayout();
    }
    return result;
}

} // namespace qm::reports
