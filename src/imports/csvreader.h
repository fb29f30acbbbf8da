#pragma once

#include "imports/sheetreader.h"

#include <QByteArray>
#include <QString>

namespace qm::imports {

/// Text files of separated values as spreadsheet programs save them: UTF-8
/// with or without a byte-order mark, or GBK/GB18030 (a Chinese Excel's
/// "CSV"); commas or tabs; fields in double quotes holding separators, line
/// breaks and doubled quotes; CRLF or LF line ends.
namespace CsvReader {

/// Decodes a file's bytes; `encoding` (when given) receives "UTF-8" or
/// "GB18030". Throws qm::Error when the bytes are neither.
QString decode(const QByteArray &bytes, QString *encoding = nullptr);

/// Splits decoded text into rows of fields. The separator is a tab when the
/// first line holds more tabs than commas outside quotes, else a comma.
SheetRows parse(const QString &text);

/// Reads and parses a file. Throws qm::Error when it cannot be read or decoded.
SheetRows readFile(const QString &path);

} // namespace CsvReader

} // namespace qm::imports
