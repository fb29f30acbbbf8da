#pragma once

#include <QString>
#include <QStringList>

namespace qm {

/// A Windows-style INI file (`[section]`, `key=value`) read and written in UTF-8.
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
    QStringList loadLines() const;
    void saveLines(const QStringList &lines) const;

    QString mPath;
};

} // namespace qm
