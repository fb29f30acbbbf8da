#include "reports/engine/textbreaker.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QTextLayout>

namespace qm::reports {

namespace {

// The measuring device: 254 dots per inch. Fine enough for exact line breaks,
// and small enough for the font engine to cache its glyphs.
const double kUnitsPerMm = 10.0;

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

/// Font metrics are costly to make; reports use a handful of fonts. The
/// fonts themselves are the keys (QFont::key() builds a string per call).
const QFontMetricsF &metrics(const QFont &font)
{
    static QHash<QFont, QFontMetricsF> cache;
    auto it = cache.find(font);
    if (it == cache.end())
        it = cache.insert(font, QFontMetricsF(font, measuringDevice()));
    return *it;
}

} // namespace

double TextBreaker::lineHeightMm(const QFont &font)
{
    return metrics(font).lineSpacing() / kUnitsPerMm;
}

double TextBreaker::widthMm(const QString &text, const QFont &font)
{
    return metrics(font).horizontalAdvance(text) / kUnitsPerMm;
}

QStringList TextBreaker::lines(const QString &text, const QFont &font, double availableMm, bool wrap)
{
    QString normalized = text;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragraphs = normalized.split(QLatin1Char('\n'));
    if (!wrap || availableMm <= 0)
        return paragraphs;

    QStringList result;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString &paragraph : paragraphs) {
        if (paragraph.isEmpty() || TextBreaker::widthMm(paragraph, font) <= availableMm) {
            result << paragraph;
            continue;
        }
        QTextLayout layout(paragraph, font, measuringDevice());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(availableMm * kUnitsPerMm);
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
