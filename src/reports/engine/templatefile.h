#pragma once

#include "reports/engine/reporttemplate.h"

#include <QString>

namespace qm::reports {

/// Reads and writes report templates in the program's XML format (see
/// docs/report-templates.md). Files keep the names the windows use (.zrm, .rmf).
class TemplateFile
{
public:
    /// Parses a template. Throws qm::Error naming the line of a malformed file.
    static ReportTemplate parse(const QByteArray &xml);
    /// Loads a template file. Throws qm::Error when it cannot be read or parsed.
    static ReportTemplate load(const QString &path);
    /// Serialises a template.
    static QByteArray serialize(const ReportTemplate &report);
    /// Writes a template file. Throws qm::Error when it cannot be written.
    static void save(const ReportTemplate &report, const QString &path);

    /// The template file for `name` under `folder`: the name as given, or,
    /// when that does not exist and the name has no extension, name + ".rmf".
    /// File names are matched without regard to letter case. Empty when none exists.
    static QString locate(const QString &folder, const QString &name);
};

} // namespace qm::reports
