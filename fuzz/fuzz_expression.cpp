// The report engine's expression parser on arbitrary texts over a small row set.
#include "app/error.h"
#include "db/rowset.h"
#include "reports/engine/expression.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The two-row set is built once and shared by every run; its second row has no amount and no
    // day, so expressions also meet empty values.
    static const qm::RowSet rows = qm::RowSet::fromData(
        {QStringLiteral("name"), QStringLiteral("amount"), QStringLiteral("day")},
        {{QStringLiteral("华美酒店"), 12.5, QStringLiteral("2026-01-02 00:00:00")}, {QStringLiteral("Lotus"), QVariant(), QVariant()}});
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    qm::reports::EvalContext context;
    context.rows = &rows;
    context.row = 0;
    // scopeEnd is the row count, so the scope spans both rows.
    context.scopeEnd = rows.recordCount();
    try {
        QVariant single;
        qm::reports::expandText(text, context, QStringLiteral("0.00"), &single);
        // Only the first 40 characters are used as the format. A qm::Error from either call is an
        // accepted refusal; any other exception escapes and ends the run.
        qm::reports::formatValue(12345.678, text.left(40));
    } catch (const qm::Error &) {
    }
    return 0;
}
