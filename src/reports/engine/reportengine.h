#pragma once

#include "db/rowset.h"
#include "reports/engine/preparedreport.h"
#include "reports/engine/reporttemplate.h"

namespace qm {
class RowSet;
}

namespace qm::reports {

/// Fills a banded template from one row set and lays the result out into
/// prepared pages: title, page headers and footers, column headers repeated
/// on each page, nested groups with headers, footers and group aggregates,
/// detail bands (side by side for label sheets), summary; bands that grow to
/// fit word-wrapped text, and that move to the next page whole or split.
class ReportEngine
{
public:
    /// `templateFolder` is where picture files named by the template are looked for.
    /// `heading` (its first row) gives the fields' values when `rows` is empty.
    static PreparedReport prepare(const ReportTemplate &report, const RowSet &rows,
                                  const QString &templateFolder = QString(), const RowSet &heading = RowSet());

    /// The font family used when a template names none: a CJK font that is
    /// installed, the TrueType one (textLayerFontFamily) when there is one.
    static QString defaultFontFamily();

    /// The installed TrueType CJK family whose glyphs PDF text layers map
    /// back exactly (WenQuanYi Micro Hei), or empty.
    static QString textLayerFontFamily();

    /// The families a text object of `family` is painted with, in order of
    /// preference (see the notes in docs/report-templates.md on PDF text).
    static QStringList printFamilies(const QString &family);
};

} // namespace qm::reports
