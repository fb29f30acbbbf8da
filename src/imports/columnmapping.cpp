/*
 * Maps spreadsheet columns to an ImportKind's fields. Header texts are normalised before
 * comparison: whitespace, asterisks and colons (ASCII and full-width) are removed, full-width
 * parentheses become ASCII, and the text is lower-cased. So "单价(元)：" and "*单价（元）" both name the
 * same field. guess tries the first ten rows as header rows, and assign keeps each field on at
 * most one column.
 */
#include "imports/columnmapping.h"

#include <QRegularExpression>

namespace qm::imports {

namespace {

/// Rows looked at for the headers: titles and notes above them are short.
constexpr int kHeaderSearchRows = 10;

QString normalised(const QString &header)
{
    static const QRegularExpression marks(QStringLiteral("[\\s*＊:：]"));
    QString text = header;
    text.remove(marks);
    text.replace(QStringLiteral("（"), QStringLiteral("(")).replace(QStringLiteral("）"), QStringLiteral(")"));
    return text.toLower();
}

} // namespace

int ColumnMapping::fieldForHeader(const ImportKind &kind, const QString &header)
{
    const QString text = normalised(header);
    // A blank header, or one of marks only such as "*", names no field.
    if (text.isEmpty())
        return -1;
    // The first field with a matching header wins, so the order of kind.fields settles headers
    // shared by several fields.
    for (int i = 0; i < kind.fields.size(); ++i) {
        for (const QString &name : kind.fields[i].headers) {
            if (normalised(name) == text)
                return i;
        }
    }
    return -1;
}

void ColumnMapping::assign(int column, int field)
{
    if (column < 0)
        return;
    // New columns start as -1, meaning not imported.
    if (column >= mFields.size())
        mFields.resize(column + 1, -1);
    // Clearing other columns keeps a field on one column, while -1 may sit on any number: fields
    // [2,-1,5] after assign(3, 2) become [-1,-1,5,2].
    if (field >= 0) {
        for (int &f : mFields) {
            if (f == field)
                f = -1;
        }
    }
    mFields[column] = field;
}

ColumnMapping ColumnMapping::guess(const ImportKind &kind, const SheetRows &rows)
{
    ColumnMapping best;
    int bestCount = 0;
    for (int r = 0; r < qMin<int>(kHeaderSearchRows, int(rows.size())); ++r) {
        ColumnMapping mapping;
        mapping.mHeaderRow = r;
        mapping.mFields.fill(-1, rows[r].size());
        int count = 0;
        for (int c = 0; c < rows[r].size(); ++c) {
            const int field = fieldForHeader(kind, rows[r][c]);
            // A later column naming a field already taken in this row is left unmapped.
            if (field >= 0 && mapping.columnOf(field) < 0) {
                mapping.mFields[c] = field;
                ++count;
            }
        }
        // Only a strictly higher count replaces the best, so on a tie the earlier row wins. When
        // no row names a field, the default mapping is returned, with header row -1 and data
        // starting at row 0.
        if (count > bestCount) {
            best = mapping;
            bestCount = count;
        }
    }
    return best;
}

} // namespace qm::imports
