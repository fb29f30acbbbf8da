#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace qm::imports {

/// The cells of one sheet as texts, row by row (rows may differ in length).
using SheetRows = QVector<QStringList>;

/// Reads the first sheet of a spreadsheet file into texts: .xlsx and .ods
/// through liborcus, .csv and .txt through CsvReader. Numbers come back as
/// written in the file without a thousands separator (1001, 12.5), a formula
/// cell as its stored result. Throws qm::Error naming the file when it
/// cannot be read or its kind is not one of these.
SheetRows readSheet(const QString &path);

/// The extensions readSheet() reads, in lower case.
const QStringList &sheetExtensions();

} // namespace qm::imports
