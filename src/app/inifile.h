#pragma once

#include <QString>
#include <QByteArray>
#include <QList>
#include <QStringList>

namespace qm {

/// A Windows-style INI file (`[section]`, `key=value`).
///
/// The file may be UTF-8 (with or without a byte-order mark) or GBK, as a
/// Chinese Windows installation writes it; a file that is not valid UTF-8 is
/// read as GBK. A write changes only the line it writes, in the file's own
/// encoding and line ends; every other line keeps its bytes. A file that is
/// neither UTF-8 nor GBK is never written, since its text cannot be known.
///
/// A value that would not read back as written (line breaks or other control
/// characters, blanks at either end, characters the file's encoding lacks,
/// or a value that itself starts and ends with `"`) is stored quoted:
/// `"..."` with the escapes `\\ \" \n \r \t \xHH \uHHHH`. Any other value is
/// stored as it is, and a stored value is read literally unless it is a
/// well-formed quoted value.
///
/// Sections and keys compare without regard to letter case. A missing file,
/// section or key reads as an empty string. Every write reaches the disk at
/// once and atomically (temporary file, then rename), keeping every other line,
/// its order and its comments. The file is kept readable by its owner only,
/// since it may hold server credentials.
class IniFile
{
public:
    explicit IniFile(const QString &path);

    const QString &path() const { return mPath; }

    /// The value of `key` in `section`, or an empty string when either is missing.
    QString readString(const QString &section, const QString &key) const;

    /// Stores `value` under `section`/`key`, creating the section or key when
    /// absent. Throws qm::Error when the file cannot be written.
    void writeString(const QString &section, const QString &key, const QString &value);

private:
    enum class Encoding { Utf8, Gbk, Unknown };
    /// The file as read: each line's bytes (without '\n') and its text.
    struct Content
    {
        QList<QByteArray> raw;
        QStringList lines;
        Encoding encoding = Encoding::Utf8;
        bool bom = false;
        bool crlf = false;
        bool finalNewline = true;
    };
    Content load() const;
    void save(const Content &content) const;

    QString mPath;
};

} // namespace qm
