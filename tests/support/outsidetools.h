#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>

namespace qm::test {

/// A program from outside the project that a test runs, and the Debian
/// package that provides it.
struct OutsideProgram
{
    QString program;
    QString package;
};

/// A Python module that a test's reader script imports, and its Debian package.
struct PythonModule
{
    QString module;
    QString package;
};

/// Checks that every program is on PATH and that Debian's python3 imports
/// every module. Each missing one fails the running test with one line that
/// names the package to install; returns false then. Called from a suite's
/// initTestCase, so a missing reader fails the suite instead of skipping checks.
bool haveOutsideTools(std::initializer_list<OutsideProgram> programs,
                      std::initializer_list<PythonModule> modules = {});

/// Ends the running test function when haveOutsideTools() fails.
#define QM_REQUIRE_OUTSIDE_TOOLS(...) \
    do { \
        if (!qm::test::haveOutsideTools(__VA_ARGS__)) \
            return; \
    } while (false)

/// The text of a PDF file as pdftotext reads it (empty when it cannot).
QString pdfText(const QString &pdf);

/// Text lines of a PDF that stand over one another, as pdftotext's
/// -bbox-layout places them: one description per pair ("page 1: «a» over «b»"),
/// empty when no two lines of a page share more than a sliver. A PDF that
/// cannot be read gives one line saying so.
QStringList pdfOverlappingLines(const QString &pdf);

/// The Python interpreter the reader scripts run under: Debian's, which the
/// python3-* packages install into.
QString debianPython();

} // namespace qm::test
