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

struct FontMeasure
{
    QFontMetricsF metrics;
    double widestCharUnits; ///< no character of a line is wider (fallback fonts included)
};

/// Font metrics are costly to make; reports use a handful of fonts. The
/// fonts themselves are the keys (QFont::key() builds a string per call).
const FontMeasure &measure(const QFont &font)
{
    static QHash<QFont, FontMeasure> cache;
    auto it = cache.find(font);
    if (it == cache.end()) {
        const QFontMetricsF metrics(font, measuringDevice());
        // A line's height exceeds the em, the advance of the widest CJK
        // ideograph or Latin letter, also of a glyph taken from a fallback font.
        it = cache.insert(font, {metrics, qMax(metrics.maxWidth(), metrics.height())});
    }
    return *it;
}

const QFontMetricsF &metrics(const QFont &font) { return measure(font).metrics; }

bool isLineBreak(QChar c) { return c == QLatin1Char('\n') || c == QLatin1Char('\r'); }

} // namespace

double TextBreaker::lineHeightMm(const QFont &font)
{
    return metrics(font).lineSpacing() / kUnitsPerMm;
}

double TextBreaker::widthMm(const QString &text, const QFont &font)
{
    return metrics(font).horizontalAdvance(text) / kUnitsPerMm;
}

double TextBreaker::widestCharMm(const QFont &font)
{
    return measure(font).widestCharUnits / kUnitsPerMm;
}

int TextBreaker::quickLineCount(const QString &text, const QFont &font, double availableMm, bool wrap)
{
    return quickLineCount(text, wrap && availableMm > 0 ? widestCharMm(font) : 0, availableMm, wrap);
}

int TextBreaker::quickLineCount(const QString &text, double widestCharMm, double availableMm, bool wrap)
{
    const bool measureWidth = wrap && availableMm > 0;
    const double widest = widestCharMm;
    const double available = availableMm;
    int count = 1;
    int paragraphLength = 0;
    for (int i = 0; i <= text.size(); ++i) {
        if (i == text.size() || isLineBreak(text.at(i))) {
            if (measureWidth && paragraphLength * widest > available)
                return -1;
            if (i == text.size())
                break;
            if (text.at(i) == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            ++count;
            paragraphLength = 0;
        } else if (text.at(i) == QLatin1Char('\t') && measureWidth) {
            return -1; // tab stops: measured
        } else {
            ++paragraphLength;
        }
    }
    return count;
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
        if (paragraph.isEmpty() || TextBreaker::quickLineCount(paragraph, font, availableMm, true) == 1
            || TextBreaker::widthMm(paragraph, font) <= availableMm) {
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
