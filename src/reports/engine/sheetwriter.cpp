/*
 * Wraps a libxlsxwriter workbook with a single worksheet for writing numbers, dates and texts into
 * cells. Every library call goes through check(), which closes the workbook and throws on any
 * error code. Cell formats are made on first use and kept in mFormats, keyed by pattern, bold and
 * wrap. mWorkbook is set to null once the workbook is closed, by check(), close() or failure, so
 * the destructor closes it at most once.
 */
#include "reports/engine/sheetwriter.h"

#include "app/error.h"

#include <QFile>

namespace qm::reports {

SheetWriter::SheetWriter(const QString &path) : mPath(path)
{
    // The path is converted to the platform's file-name encoding before it goes to the C library.
    const QByteArray file = QFile::encodeName(path);
    mWorkbook = workbook_new(file.constData());
    if (!mWorkbook)
        throw Error(QStringLiteral("无法写入Excel文件 %1").arg(path));
    // A null name gives the worksheet the library's default name.
    mSheet = workbook_add_worksheet(mWorkbook, nullptr);
}

SheetWriter::~SheetWriter()
{
    // Closes the workbook only when neither close() nor a failed check() has closed it already.
    if (mWorkbook)
        workbook_close(mWorkbook);
}

void SheetWriter::check(lxw_error error)
{
    if (error == LXW_NO_ERROR)
        return;
    // Closing here and nulling the pointer keeps the destructor from closing the workbook a second
    // time.
    workbook_close(mWorkbook);
    mWorkbook = nullptr;
    throw Error(QStringLiteral("写入Excel文件时出错：%1").arg(QString::fromUtf8(lxw_strerror(error))));
}

lxw_format *SheetWriter::format(const QString &pattern, bool bold, bool wrap)
{
    // A null format means the library's default cell format.
    if (pattern.isEmpty() && !bold && !wrap)
        return nullptr;
    // For example, "#,##0.00" in bold without wrap gives the key "#,##0.00|b-". The same request
    // later returns the cached format.
    const QString key = pattern + QLatin1Char('|') + QLatin1Char(bold ? 'b' : '-') + QLatin1Char(wrap ? 'w' : '-');
    if (!mFormats.contains(key)) {
        lxw_format *f = workbook_add_format(mWorkbook);
        if (!pattern.isEmpty())
            format_set_num_format(f, pattern.toUtf8().constData());
        if (bold)
            format_set_bold(f);
        if (wrap)
            format_set_text_wrap(f);
        mFormats.insert(key, f);
    }
    return mFormats.value(key);
}

void SheetWriter::writeNumber(int row, int column, double value, const QString &pattern, bool bold)
{
    check(worksheet_write_number(mSheet, lxw_row_t(row), lxw_col_t(column), value, format(pattern, bold)));
}

void SheetWriter::writeDate(int row, int column, const QDateTime &at, const QString &pattern, bool bold)
{
    // The date and time parts are copied field by field. Seconds go in as a double, and
    // milliseconds are dropped.
    lxw_datetime when{at.date().year(), at.date().month(), at.date().day(), at.time().hour(), at.time().minute(),
                      double(at.time().second())};
    check(worksheet_write_datetime(mSheet, lxw_row_t(row), lxw_col_t(column), &when, format(pattern, bold)));
}

void SheetWriter::writeText(int row, int column, const QString &text, bool bold)
{
    // Wrapping is switched on only for text that holds a line break, so single-line cells stay
    // unwrapped.
    check(worksheet_write_string(mSheet, lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(),
                                 format(QString(), bold, text.contains(QLatin1Char('\n')))));
}

void SheetWriter::close()
{
    // The pointer is cleared before closing, so a throw below still leaves nothing for the
    // destructor to close.
    lxw_workbook *workbook = mWorkbook;
    mWorkbook = nullptr;
    const lxw_error closed = workbook_close(workbook);
    if (closed != LXW_NO_ERROR)
        throw Error(QStringLiteral("无法写入Excel文件 %1：%2").arg(mPath, QString::fromUtf8(lxw_strerror(closed))));
}

} // namespace qm::reports
