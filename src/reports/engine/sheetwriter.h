#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

#include <xlsxwriter.h>

namespace qm::reports {

/// One .xlsx workbook with one sheet, written through libxlsxwriter: numbers
/// as numbers with a number format, dates as dates with a date format, texts
/// (wrapped when they hold line breaks). Each format is made once. Every
/// failure throws qm::Error; a writer destroyed without close() leaves an
/// unfinished file behind.
class SheetWriter
{
public:
    /// Starts the workbook at `path`. Throws qm::Error when it cannot.
    explicit SheetWriter(const QString &path);
    ~SheetWriter();
    SheetWriter(const SheetWriter &) = delete;
    SheetWriter &operator=(const SheetWriter &) = delete;

    lxw_worksheet *sheet() const { return mSheet; }
    /// Throws qm::Error for a libxlsxwriter failure.
    void check(lxw_error error);
    /// The cell format of a number or date pattern in the sheet's notation
    /// ("#,##0.00", "yyyy-mm-dd"), bold and wrapped or not; nullptr for none.
    lxw_format *format(const QString &pattern, bool bold = false, bool wrap = false);

    void writeNumber(int row, int column, double value, const QString &pattern, bool bold = false);
    void writeDate(int row, int column, const QDateTime &at, const QString &pattern, bool bold = false);
    void writeText(int row, int column, const QString &text, bool bold = false);

    /// Finishes the file. Throws qm::Error when it cannot be written.
    void close();

private:
    QString mPath;
    lxw_workbook *mWorkbook = nullptr;
    lxw_worksheet *mSheet = nullptr;
    QHash<QString, lxw_format *> mFormats;
};

} // namespace qm::reports
