/*
 * Reads and edits INI files line by line without disturbing what it does not change. load splits
 * the file into raw byte lines and decoded text lines and records BOM, CRLF, final newline and
 * encoding; lookups use the text lines, while save joins the raw lines, so only a written line
 * gets new bytes. Section and key names match case-insensitively, and values that would not read
 * back as written are stored in a quoted, escaped form that readString unquotes.
 */
#include "app/inifile.h"

#include "app/atomicfile.h"
#include "app/error.h"
#include "app/textcodec.h"

#include <QFile>

namespace qm {

namespace {

// Text after the closing bracket is ignored: "[ SYS_Setting ] ;x" names SYS_Setting.
bool isSectionLine(const QString &trimmed) { return trimmed.startsWith(QLatin1Char('[')) && trimmed.contains(QLatin1Char(']')); }

QString sectionName(const QString &trimmed)
{
    return trimmed.mid(1, trimmed.indexOf(QLatin1Char(']')) - 1).trimmed();
}

bool isComment(const QString &trimmed)
{
    return trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
}

/// Splits a `key=value` line; returns false for lines that hold no key.
bool splitKeyLine(const QString &line, QString *key, QString *value)
{
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || isComment(trimmed) || isSectionLine(trimmed))
        return false;
    // Split at the first "=", so keys cannot hold one and values can: "a=b=c" gives key "a" and
    // value "b=c".
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    *key = line.left(eq).trimmed();
    if (value)
        *value = line.mid(eq + 1).trimmed();
    return true;
}

bool sameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

bool isQuoted(const QString &value)
{
    return value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"'));
}

int hexValue(QChar c)
{
    // -1 for a character that is no hex digit; upper-case digits read as lower case.
    const int v = QStringLiteral("0123456789abcdef").indexOf(c.toLower());
    return v;
}

/// The text of a quoted value, or a null string when `stored` is not a
/// well-formed quoted value (then it is taken literally).
QString unquote(const QString &stored)
{
    if (!isQuoted(stored))
        return QString();
    // Starts non-null so a quoted empty value gives an empty text, told apart from the null
    // failure result.
    QString result(QLatin1String(""));
    const int end = stored.size() - 1;
    for (int i = 1; i < end; ++i) {
        const QChar c = stored.at(i);
        // An unescaped quote inside makes the whole value literal, e.g. "a"b".
        if (c == QLatin1Char('"'))
            return QString();
        if (c != QLatin1Char('\\')) {
            result += c;
            continue;
        }
        if (++i >= end)
            return QString();
        const QChar e = stored.at(i);
        int digits = 0;
        switch (e.unicode()) {
        case '\\': result += QLatin1Char('\\'); break;
        case '"': result += QLatin1Char('"'); break;
        case 'n': result += QLatin1Char('\n'); break;
        case 'r': result += QLatin1Char('\r'); break;
        case 't': result += QLatin1Char('\t'); break;
        case 'x': digits = 2; break;
        case 'u': digits = 4; break;
        default: return QString();
        }
        if (digits == 0)
            continue;
        // Too few digits before the closing quote: in "\x4" the x sits at index 2, and 2 + 2
        // reaches the quote at index 4.
        if (i + digits >= end)
            return QString();
        int code = 0;
        for (int k = 1; k <= digits; ++k) {
            const int v = hexValue(stored.at(i + k));
            if (v < 0)
                return QString();
            code = code * 16 + v;
        }
        result += QChar(char16_t(code));
        i += digits;
    }
    return result;
}

/// Whether `value` must be written in the quoted form to read back exactly.
bool needsQuoting(const QString &value, bool gbk)
{
    // Outer spaces would be trimmed on reading, and a value already in quotes would be unquoted.
    if (value != value.trimmed() || isQuoted(value))
        return true;
    for (const QChar c : value) {
        // Control characters, newline among them, would break the line.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    }
    QByteArray unused;
    // In a GBK file, text GBK cannot encode would make encodeLine write the whole line as UTF-8.
    return gbk && !TextCodec::toGbk(value, &unused);
}

/// The quoted form of `value`. With `asciiOnly` every character outside
/// ASCII is written as an escape, so the line reads the same in any encoding.
QString quote(const QString &value, bool gbk, bool asciiOnly = false)
{
    QString result(QLatin1Char('"'));
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        switch (u) {
        case '\\': result += QLatin1String("\\\\"); continue;
        case '"': result += QLatin1String("\\\""); continue;
        case '\n': result += QLatin1String("\\n"); continue;
        case '\r': result += QLatin1String("\\r"); continue;
        case '\t': result += QLatin1String("\\t"); continue;
        default: break;
        }
        QByteArray unused;
        // Lower-case hex escapes, e.g. 0x7F becomes \x7f and é (0xE9) becomes \xe9; characters
        // above 0xFF stay raw unless asciiOnly is set or GBK cannot encode them.
        if (u < 0x20 || (u >= 0x7F && u <= 0xFF))
            result += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else if (u > 0xFF && (asciiOnly || (gbk && !TextCodec::toGbk(QString(c), &unused))))
            result += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        else
            result += c;
    }
    return result + QLatin1Char('"');
}

bool hasNonAscii(const QByteArray &bytes)
{
    for (const char b : bytes) {
        if (uchar(b) >= 0x80)
            return true;
    }
    return false;
}

} // namespace

IniFile::IniFile(const QString &path)
    : mPath(path)
{
}

IniFile::Content IniFile::load() const
{
    Content content;
    QFile file(mPath);
    // A missing or unreadable file loads as empty content.
    if (!file.open(QIODevice::ReadOnly))
        return content;
    QByteArray bytes = file.readAll();
    if (bytes.startsWith(kUtf8Bom)) {
        content.bom = true;
        bytes.remove(0, kUtf8Bom.size());
    }
    // Splitting "a\nb\n" gives "a", "b" and an empty last piece, which is removed so it is not
    // saved as an extra line; an empty file likewise ends with no lines.
    content.finalNewline = bytes.isEmpty() || bytes.endsWith('\n');
    content.raw = bytes.split('\n');
    if (content.finalNewline)
        content.raw.removeLast();

    // The encoding is judged on the whole file: valid UTF-8 first, then GBK, otherwise Unknown,
    // which writeString refuses.
    if (TextCodec::isUtf8(bytes))
        content.encoding = Encoding::Utf8;
    else if (QString unused; TextCodec::fromGbk(bytes, &unused))
        content.encoding = Encoding::Gbk;
    else
        content.encoding = Encoding::Unknown;

    for (QByteArray line : content.raw) {
        // One line ending in CR marks the whole file as CRLF; raw keeps the CR, the text line
        // drops it.
        if (line.endsWith('\r')) {
            content.crlf = true;
            line.chop(1);
        }
        QString text;
        // A line GBK cannot decode falls back to UTF-8.
        if (content.encoding != Encoding::Gbk || !TextCodec::fromGbk(line, &text))
            text = QString::fromUtf8(line);
        content.lines << text;
    }
    return content;
}

void IniFile::save(const Content &content) const
{
    QByteArray bytes = content.bom ? kUtf8Bom : QByteArray();
    bytes += content.raw.join('\n');
    if (content.finalNewline)
        bytes += '\n';
    try {
        // Readable and writable by the owner only.
        writeFileAtomically(mPath, bytes, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    } catch (const Error &error) {
        throw Error(QStringLiteral("无法写入设置文件：") + error.message());
    }
}

QString IniFile::readString(const QString &section, const QString &key) const
{
    bool inSection = false;
    // Every section line is checked, so a key in a repeated section is found too; the first match
    // wins and a missing key gives an empty text.
    for (const QString &line : load().lines) {
        const QString trimmed = line.trimmed();
        if (isSectionLine(trimmed)) {
            inSection = sameName(sectionName(trimmed), section);
            continue;
        }
        QString k, v;
        if (inSection && splitKeyLine(line, &k, &v) && sameName(k, key)) {
            const QString unquoted = unquote(v);
            // A value that is not well-formed quoting is returned as stored.
            return unquoted.isNull() ? v : unquoted;
        }
    }
    return {};
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    Content content = load();
    if (content.encoding == Encoding::Unknown)
        throw Error(QStringLiteral("设置文件 %1 既不是 UTF-8 也不是 GBK 编码，为免损坏其内容，不能写入").arg(mPath));
    const bool gbk = content.encoding == Encoding::Gbk;

    // Only the written line is encoded; every other line keeps its bytes.
    auto encodeLine = [&](const QString &text) {
        QByteArray bytes;
        if (!gbk || !TextCodec::toGbk(text, &bytes))
            bytes = text.toUtf8();
        if (content.crlf)
            bytes += '\r';
        return bytes;
    };
    // The file with `line` in place of the key's line, or added to its section.
    auto withLine = [&](const QString &line) {
        Content updated = content;
        int sectionStart = -1;   // index of the matching [section] line
        int lastContent = -1;    // last non-blank line inside that section
        bool inSection = false;
        for (int i = 0; i < updated.lines.size(); ++i) {
            const QString trimmed = updated.lines[i].trimmed();
            if (isSectionLine(trimmed)) {
                // Only the first matching section is searched or extended.
                if (inSection)
                    break;
                inSection = sameName(sectionName(trimmed), section);
                if (inSection) {
                    sectionStart = i;
                    lastContent = i;
                }
                continue;
            }
            if (!inSection)
                continue;
            QString k;
            if (splitKeyLine(updated.lines[i], &k, nullptr) && sameName(k, key)) {
                // lines is left stale after this; only raw is saved.
                updated.raw[i] = encodeLine(line);
                return updated;
            }
            if (!trimmed.isEmpty())
                lastContent = i;
        }
        if (sectionStart < 0) {
            // A new section goes at the end, after a blank line unless the file already ends with
            // one.
            if (!updated.lines.isEmpty() && !updated.lines.last().trimmed().isEmpty())
                updated.raw << encodeLine(QString());
            updated.raw << encodeLine(QLatin1Char('[') + section + QLatin1Char(']')) << encodeLine(line);
        } else {
            // Inserted after the section's last non-blank line, so blank lines before the next
            // section stay below it.
            updated.raw.insert(lastContent + 1, encodeLine(line));
        }
        updated.finalNewline = true;
        return updated;
    };
    // A GBK file is recognised by bytes that are not UTF-8. Were those only in
    // the line replaced, the file would read as UTF-8 afterwards and every
    // other Chinese text in it would read wrongly.
    auto readsAsGbk = [&](const Content &updated) {
        if (!gbk)
            return true;
        const QByteArray bytes = updated.raw.join('\n');
        // An all-ASCII file has nothing to misread and passes.
        return !TextCodec::isUtf8(bytes) || !hasNonAscii(bytes);
    };

    // Tries the plain or quoted form first, then one with every non-ASCII character escaped, which
    // makes the written line ASCII and leaves the file's own GBK bytes to decide how it reads.
    Content updated = withLine(key + QLatin1Char('=') + (needsQuoting(value, gbk) ? quote(value, gbk) : value));
    if (!readsAsGbk(updated))
        updated = withLine(key + QLatin1Char('=') + quote(value, gbk, true));
    if (!readsAsGbk(updated))
        throw Error(QStringLiteral("设置文件 %1 是 GBK 编码，写入后会被当作 UTF-8 读错其中的中文，为免损坏其内容，不能写入；"
                                   "请先把它另存为 UTF-8 编码").arg(mPath));
    save(updated);
}

} // namespace qm
