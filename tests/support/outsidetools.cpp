#include "support/outsidetools.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace qm::test {

QString debianPython() { return QStringLiteral("/usr/bin/python3"); }

QString pdfText(const QString &pdf)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return QString();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

bool haveOutsideTools(std::initializer_list<OutsideProgram> programs, std::initializer_list<PythonModule> modules)
{
    QStringList missing;
    for (const OutsideProgram &p : programs) {
        if (QStandardPaths::findExecutable(p.program).isEmpty())
            missing << QStringLiteral("%1 is not installed: install the Debian package %2").arg(p.program, p.package);
    }
    if (modules.size() > 0 && QStandardPaths::findExecutable(debianPython()).isEmpty())
        missing << QStringLiteral("%1 is not installed: install the Debian package python3").arg(debianPython());
    else {
        for (const PythonModule &m : modules) {
            QProcess python;
            python.start(debianPython(), {QStringLiteral("-c"), QStringLiteral("import ") + m.module});
            if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0)
                missing << QStringLiteral("python module %1 is not installed: install the Debian package %2").arg(m.module, m.package);
        }
    }
    if (missing.isEmpty())
        return true;
    QTest::qFail(qPrintable(missing.join(QStringLiteral("; "))), __FILE__, __LINE__);
    return false;
}

} // namespace qm::test
