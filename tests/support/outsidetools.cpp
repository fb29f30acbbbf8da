/*
 * Helpers that let tests check for and drive programs from outside the project. pdftotext reads a
 * PDF's plain text, or its line boxes for the overlap check; Debian's python3 is probed for
 * modules. pdfOverlappingLines parses the -bbox-layout XML page by page, keeping each line's box
 * and the words under it, then compares every pair of lines on a page. haveOutsideTools gathers
 * every missing program and module into one message and fails the running test with it, so one run
 * names every package to install.
 */
#include "support/outsidetools.h"

#include <QProcess>
#include <QRectF>
#include <QStandardPaths>
#include <QTest>
#include <QXmlStreamReader>

namespace qm::test {

// A fixed path rather than a PATH lookup, so modules are probed under the interpreter that
// Debian's python3-* packages install into.
QString debianPython() { return QStringLiteral("/usr/bin/python3"); }

QString pdfText(const QString &pdf)
{
    QProcess pdftotext;
    // The argument "-" sends the text to standard output.
    pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // Waits at most 60 s; a timeout or a nonzero exit gives an empty string, the same result as a
    // PDF without text.
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return QString();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

QStringList pdfOverlappingLines(const QString &pdf)
{
    QProcess pdftotext;
    // With -bbox-layout pdftotext writes XHTML whose page, line and word elements carry xMin,
    // yMin, xMax and yMax attributes.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), pdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return {QStringLiteral("pdftotext could not read ") + pdf};
    struct Line { QRectF box; QString text; };
    QVector<QVector<Line>> pages;
    QXmlStreamReader xml(pdftotext.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Reads one coordinate of the current element; a missing attribute gives 0.
        const auto number = [&](const char *name) { return xml.attributes().value(QLatin1String(name)).toDouble(); };
        if (xml.name() == QLatin1String("page")) {
            // Words join the last line of the last page, so the document order page, then line,
            // then word keeps text with its box; the isEmpty guards drop elements that come before
            // any page or line.
            pages.append(QVector<Line>());
        } else if (xml.name() == QLatin1String("line") && !pages.isEmpty()) {
            pages.last().append({QRectF(QPointF(number("xMin"), number("yMin")), QPointF(number("xMax"), number("yMax"))), QString()});
        } else if (xml.name() == QLatin1String("word") && !pages.isEmpty() && !pages.last().isEmpty()) {
            // readElementText moves past the word's end tag; words are joined without spaces, so
            // the words "a" and "b" give "ab".
            pages.last().last().text += xml.readElementText();
        }
    }
    if (xml.hasError())
        return {QStringLiteral("pdftotext's layout of %1 is not XML: %2").arg(pdf, xml.errorString())};
    // Glyph boxes of neighbouring lines touch; text over text covers more
    // than 1.5 pt each way.
    const double sliver = 1.5;
    QStringList overlaps;
    // Pairs are compared only within a page, each unordered pair once (j > i).
    for (int page = 0; page < pages.size(); ++page) {
        const QVector<Line> &lines = pages.at(page);
        for (int i = 0; i < lines.size(); ++i) {
            for (int j = i + 1; j < lines.size(); ++j) {
                const QRectF common = lines.at(i).box.intersected(lines.at(j).box);
                // Both sides must exceed the sliver: boxes (0,0)-(100,12) and (0,11)-(100,23)
                // share a 100×1 strip and pass, while a shared 100×5 area is reported.
                if (common.width() > sliver && common.height() > sliver)
                    overlaps << QStringLiteral("page %1: «%2» over «%3»").arg(page + 1).arg(lines.at(i).text, lines.at(j).text);
            }
        }
    }
    return overlaps;
}

bool haveOutsideTools(std::initializer_list<OutsideProgram> programs, std::initializer_list<PythonModule> modules)
{
    QStringList missing;
    for (const OutsideProgram &p : programs) {
        if (QStandardPaths::findExecutable(p.program).isEmpty())
            missing << QStringLiteral("%1 is not installed: install the Debian package %2").arg(p.program, p.package);
    }
    // Modules without the interpreter give one line naming python3 and no import is tried; with no
    // modules the interpreter is not needed.
    if (modules.size() > 0 && QStandardPaths::findExecutable(debianPython()).isEmpty())
        missing << QStringLiteral("%1 is not installed: install the Debian package python3").arg(debianPython());
    else {
        for (const PythonModule &m : modules) {
            QProcess python;
            python.start(debianPython(), {QStringLiteral("-c"), QStringLiteral("import ") + m.module});
            // A module counts as present only when "python3 -c 'import m'" exits normally with
            // status 0 within 60 s.
            if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0)
                missing << QStringLiteral("python module %1 is not installed: install the Debian package %2").arg(m.module, m.package);
        }
    }
    if (missing.isEmpty())
        return true;
    // All missing items go into one failure, joined by "; ".
    QTest::qFail(qPrintable(missing.join(QStringLiteral("; "))), __FILE__, __LINE__);
    return false;
}

} // namespace qm::test
