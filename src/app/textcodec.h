#pragma once

#include <QByteArray>
#include <QString>

namespace qm {

/// Conversions between Unicode text and the GBK code page (what a Chinese
/// Windows installation writes), by iconv (glibc).
namespace TextCodec {

/// Whether `bytes` is well-formed UTF-8.
bool isUtf8(const QByteArray &bytes);

/// Decodes GBK `bytes` into `text`; false when they are not valid GBK.
bool fromGbk(const QByteArray &bytes, QString *text);

/// Decodes GB18030 `bytes` (GBK's superset, what newer Chinese programs
/// write) into `text`; false when they are not valid GB18030.
bool fromGb18030(const QByteArray &bytes, QString *text);

/// Encodes `text` as GBK into `bytes`; false when a character has no GBK form.
bool toGbk(const QString &text, QByteArray *bytes);

} // namespace TextCodec

} // namespace qm
