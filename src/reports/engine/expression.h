#pragma once

#include <QString>
#include <QVariant>

namespace qm {
class RowSet;
}

namespace qm::reports {

/// What a text's [expressions] are evaluated against: the row set, the
/// current row, and the range of rows that aggregates cover.
struct EvalContext
{
    const RowSet *rows = nullptr;
    int row = -1;               ///< current row, -1 for none
    int scopeFirst = 0;         ///< aggregates run over rows [scopeFirst, scopeEnd)
    int scopeEnd = 0;
    int lineNumber = 0;         ///< [LINE]: the record's number within its group
    int page = 1;               ///< [PAGE]
    /// Values of fields while the report has no row at all (first row used):
    /// the title of an empty report still names its period.
    const RowSet *heading = nullptr;
};

/// Token left in texts for [PAGES]; the engine replaces it once the page count is known.
QString pageCountToken();

/// Replaces each [expression] or [expression|format] in `text` by its value.
/// Expressions: a field name, SUM(f), AVG(f), MIN(f), MAX(f), COUNT() or
/// COUNT(f), PAGE, PAGES, DATE, TIME, LINE. "[[" writes a "[".
/// `defaultFormat` applies to expressions without a format of their own.
/// When the text is one single expression, `*single` receives its raw value.
QString expandText(const QString &text, const EvalContext &context, const QString &defaultFormat, QVariant *single = nullptr);

/// Formats a value: "0", "0.00", "#,##0.00" for numbers; date patterns such
/// as "yyyy-MM-dd" for dates. An empty format uses the value's plain text.
QString formatValue(const QVariant &value, const QString &format);

} // namespace qm::reports
