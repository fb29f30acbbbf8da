/*
 * Answers layout questions about a parsed template: the detail column width of label sheets, the
 * bands of one kind, and the distinct group fields. It also holds the one table that maps band
 * kinds to their names in the template file, used in both directions.
 */
#include "reports/engine/reporttemplate.h"

#include <QStringList>

namespace qm::reports {

double PageSetup::columnWidth() const
{
    // An explicit column width wins over the even share.
    if (columnWidthMm > 0)
        return columnWidthMm;
    // A columns value of zero or less counts as one column. For example, A4 with 10 mm margins has
    // 190 mm printable; 3 columns with a 5 mm gap give (190 - 10) / 3 = 60 mm.
    const int n = qMax(1, columns);
    return (printableWidth() - columnGapMm * (n - 1)) / n;
}

QVector<const Band *> ReportTemplate::bandsOf(Band::Kind kind) const
{
    // The pointers point into `bands` and stay valid only while that vector is not changed.
    QVector<const Band *> result;
    for (const Band &band : bands) {
        if (band.kind == kind)
            result.append(&band);
    }
    return result;
}

QStringList ReportTemplate::groupFields() const
{
    QStringList fields;
    // Header and footer bands both count, so a group with only a footer still has a field. The
    // order is that of first appearance. Names equal apart from case are listed once, in their
    // first spelling.
    for (const Band &band : bands) {
        if ((band.kind == Band::Kind::GroupHeader || band.kind == Band::Kind::GroupFooter)
            && !band.groupField.isEmpty() && !fields.contains(band.groupField, Qt::CaseInsensitive))
            fields << band.groupField;
    }
    return fields;
}

namespace {
// One table for both directions, so the writer and the reader of template files use the same
// names.
const struct { Band::Kind kind; const char *name; } kBandNames[] = {
    {Band::Kind::ReportTitle, "reportTitle"}, {Band::Kind::PageHeader, "pageHeader"},
    {Band::Kind::ColumnHeader, "columnHeader"}, {Band::Kind::GroupHeader, "groupHeader"},
    {Band::Kind::Detail, "detail"}, {Band::Kind::GroupFooter, "groupFooter"},
    {Band::Kind::Summary, "summary"}, {Band::Kind::PageFooter, "pageFooter"},
};
} // namespace

QString bandKindName(Band::Kind kind)
{
    for (const auto &entry : kBandNames) {
        if (entry.kind == kind)
            return QString::fromLatin1(entry.name);
    }
    return QString();
}

bool bandKindFromName(const QString &name, Band::Kind *kind)
{
    for (const auto &entry : kBandNames) {
        // The match ignores case, so "Detail" reads as detail. On no match *kind is left
        // unchanged.
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0) {
            *kind = entry.kind;
            return true;
        }
    }
    return false;
}

} // namespace qm::reports
