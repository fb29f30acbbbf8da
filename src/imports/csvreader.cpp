/*
 * Turns separated-value files into SheetRows in two steps. decode picks the encoding: a UTF-8
 * byte-order mark, then valid UTF-8, then GB18030, otherwise an error. parse chooses the separator
 * once from the first line and splits the text with a small quote-aware state machine. readFile
 * chains the two and puts the file path in front of any error message.
 */
#include "imports/csvreader.h"

#include "app/error.h"
#include "app/textcodec.h"

#include <QFile>

namespace qm::imports::CsvReader {

QString decode(const QByteArray &bytes, QString *encoding)
{
    static const QByteArray utf8Bom("\xEF\xBB\xBF");
    QString text;
    QString name = QStringLiteral("UTF-8");
    // The mark is dropped so that the first header cell does not begin with U+FEFF, which would
    // keep it from matching a field.
    if (bytes.startsWith(utf8Bom)) {
        text = QString::fromUtf8(bytes.mid(utf8Bom.size()));
    } else if (TextCodec::isUtf8(bytes)) {
        text = QString::fromUtf8(bytes);
    } else if (TextCodec::fromGb18030(bytes, &text)) {
        name = QStringLiteral("GB18030");
    } else {
        throw Error(QStringLiteral("文件既不是 UTF-8 也不是 GBK/GB18030 编码的文本"));
    }
    if (encoding)
        *encoding = name;
    return text;
}

namespace {

/// The separator of the first line: a tab when it has more tabs than commas outside quotes.
QChar separatorOf(const QString &text)
{
    int tabs = 0;
    int commas = 0;
    bool quoted = false;
    for (const QChar c : text) {
        // Scanning stops at the first line break outside quotes, so a quoted header cell spanning
        // lines is counted whole. "a\tb,c\td" has 3 tabs and 1 comma and gives a tab; a tie,
        // including none of either, gives a comma.
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('\n') || c == QLatin1Char('\r')))
            break;
        else if (!quoted && c == QLatin1Char('\t'))
            ++tabs;
        else if (!quoted && c == QLatin1Char(','))
            ++commas;
    }
    return tabs > commas ? QLatin1Char('\t') : QLatin1Char(',');
}

} // namespace

SheetRows parse(const QString &text)
{
    const QChar separator = separatorOf(text);
    SheetRows rows;
    QStringList row;
    QString field;
    bool quoted = false;     // inside a quoted field
    bool rowStarted = false; // anything read since the last line end
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        // Inside quotes, separators and line breaks are field text, a doubled quote is one literal
        // quote, and a single quote ends the quoting. Text after it joins the same field: "ab"c
        // gives abc.
        if (quoted) {
            if (c != QLatin1Char('"')) {
                field += c;
            } else if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else {
                quoted = false;
            }
            continue;
        }
        // A quote opens quoting only at the start of a field; inside a field, as in ab"c, it is
        // kept as a character.
        if (c == QLatin1Char('"') && field.isEmpty()) {
            quoted = true;
            rowStarted = true;
        } else if (c == separator) {
            row << field;
            field.clear();
            rowStarted = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CRLF counts as one line end; a lone CR or LF also ends a line.
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            // An empty line still yields a row holding one empty field.
            row << field;
            rows << row;
            row.clear();
            field.clear();
            rowStarted = false;
        } else {
            field += c;
            rowStarted = true;
        }
    }
    // A last line without a line end is kept, and rowStarted keeps one such as "a," whose final
    // field is empty; text that ends with a line end adds no empty row.
    if (rowStarted || !field.isEmpty()) {
        row << field;
        rows << row;
    }
    return rows;
}

SheetRows readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("无法读取文件 %1：%2").arg(path, file.errorString()));
    // Decoding errors are thrown again with the file path in front.
    try {
        return parse(decode(file.readAll()));
    } catch (const Error &error) {
        throw Error(QStringLiteral("%1：%2").arg(path, error.message()));
    }
}

} // namespace qm::imports::CsvReader
