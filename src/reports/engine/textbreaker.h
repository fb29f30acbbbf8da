#pragma once

#include <QFont>
#include <QStringList>

namespace qm::reports {

/// Breaks text into lines the way every device will draw it: measured once
/// at a fine resolution, so preview, print and exports show the same lines.
class TextBreaker
{
public:
    /// Lines of `text` within `widthMm` (word boundaries, or anywhere for
    /// Chinese); explicit line breaks are kept. Without `wrap` only the
    /// explicit breaks count.
    static QStringList lines(const QString &text, const QFont &font, double widthMm, bool wrap);
    /// The number of lines `lines` would give, when it is plain without
    /// measuring: no wrapping, or each paragraph short enough that even its
    /// widest characters fit. -1 when the text must be measured.
    static int quickLineCount(const QString &text, const QFont &font, double widthMm, bool wrap);
    /// The same with the font's widestCharMm() already at hand.
    static int quickLineCount(const QString &text, double widestCharMm, double widthMm, bool wrap);
    /// No character of a line in `font` is wider than this (fallback fonts included).
    static double widestCharMm(const QFont &font);
    /// The height of one line of `font`, in millimetres.
    static double lineHeightMm(const QFont &font);
    /// The width of `text` in `font`, in millimetres.
    static double widthMm(const QString &text, const QFont &font);
};

} // namespace qm::reports
