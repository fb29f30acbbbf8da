#pragma once

#include <QString>

namespace qm::ui {

/// Measures text in bytes of the GBK code page, in which a Chinese character
/// takes two bytes and an ASCII character one. A character that GBK cannot
/// encode counts as one byte, as the code page's replacement character does.
class GbkText
{
public:
    /// Bytes of `text` in GBK.
    static int byteLength(const QString &text);
    /// The longest leading part of `text` that fits in `maxBytes` bytes without
    /// cutting a double-byte character in half.
    static QString leftBytes(const QString &text, int maxBytes);
    /// `text` when it fits in `maxBytes`, else its leading `maxBytes` bytes
    /// (one less where a character would be cut) followed by "...".
    static QString elided(const QString &text, int maxBytes);
};

} // namespace qm::ui
