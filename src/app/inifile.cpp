#include "app/inifile.h"

#include "app/error.h"

#include <QFile>
#include <QSaveFile>

namespace qm {

namespace {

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
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    *key = line.left(eq).trimmed();
    if (value)
        *value = line.mid(eq + 1).trimmed();
    return true;
}

bool sameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace

IniFile::IniFile(const QString &path)
    : mPath(path)
{
}

QStringList IniFile::loadLines() const
{
    QFile file(mPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void IniFile::saveLines(const QStringList &lines) const
{
    QSaveFile file(mPath);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("无法写入设置文件 %1：%2").arg(mPath, file.errorString()));
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(lines.join(QLatin1Char('\n')).toUtf8());
    file.write("\n");
    if (!file.commit())
        throw Error(QStringLiteral("无法写入设置文件 %1：%2").arg(mPath, file.errorString()));
}

QString IniFile::readString(const QString &section, const QString &key) const
{
    bool inSection = false;
    for (const QString &line : loadLines()) {
        const QString trimmed = line.trimmed();
        if (isSectionLine(trimmed)) {
            inSection = sameName(sectionName(trimmed), section);
            continue;
        }
        QString k, v;
        if (inSection && splitKeyLine(line, &k, &v) && sameName(k, key))
            return v;
    }
    return {};
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
        throw Error(QStringLiteral("设置值不能包含换行符"));

    QStringList lines = loadLines();
    const QString newLine = key + QLatin1Char('=') + value;

    int sectionStart = -1;   // index of the matching [section] line
    int lastContent = -1;    // last non-blank line inside that section
    bool inSection = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QString trimmed = lines[i].trimmed();
        if (isSectionLine(trimmed)) {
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
        if (splitKeyLine(lines[i], &k, nullptr) && sameName(k, key)) {
            lines[i] = newLine;
            saveLines(lines);
            return;
        }
        if (!trimmed.isEmpty())
            lastContent = i;
    }

    if (sectionStart < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QString();
        lines << QLatin1Char('[') + section + QLatin1Char(']') << newLine;
    } else {
        lines.insert(lastContent + 1, newLine);
    }
    saveLines(lines);
}

} // namespace qm
