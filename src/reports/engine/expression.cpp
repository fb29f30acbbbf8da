/*
 * Turns report texts with [expression] or [expression|format] parts into filled-in strings against
 * an EvalContext. compileText splits a text once into fixed pieces and Expression entries, and
 * compiled() keeps the result in a per-thread cache keyed by default format and text. expandText
 * then evaluates each expression (page, date, line number, aggregate over the context's row scope,
 * or a field of the current row) and formats the value with formatValue. A field's column is
 * remembered inside the cached Expression and re-checked against the row set's names before reuse.
 */
#include "reports/engine/expression.h"

#include "db/decimal.h"

#include "app/error.h"
#include "db/rowset.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace qm::reports {

QString pageCountToken() { return QStringLiteral("\x01PAGES\x01"); }

namespace {

bool isDateFormat(const QString &format)
{
    // Any of these letters or pairs marks a date pattern; number formats such as "0.00" or
    // "#,##0.00" contain none of them.
    return format.contains(QLatin1Char('y')) || format.contains(QLatin1Char('M')) || format.contains(QLatin1Char('d'))
        || format.contains(QLatin1Char('H')) || format.contains(QLatin1String("mm")) || format.contains(QLatin1String("ss"));
}

// An empty field means COUNT(): every row in the scope is counted, nulls included. With a field,
// nulls are skipped; SUM of no values is 0, AVG of none is null, MIN/MAX of none is an invalid
// QVariant.
QVariant aggregate(const QString &function, const QString &field, const EvalContext &c)
{
    if (!c.rows)
        return QVariant();
    const int column = field.isEmpty() ? -1 : c.rows->fieldIndex(field);
    if (!field.isEmpty() && column < 0)
        throw Error(QStringLiteral("报表引用了不存在的字段[%1]").arg(field));
    double sum = 0;
    int count = 0;
    QVariant best;
    const bool isMin = function == QLatin1String("MIN");
    const bool isMax = function == QLatin1String("MAX");
    for (int r = c.scopeFirst; r < c.scopeEnd; ++r) {
        if (column < 0) {
            ++count;
            continue;
        }
        const QVariant v = c.rows->value(r, column);
        if (v.isNull())
            continue;
        ++count;
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (ok)
            sum += d;
        if (isMin || isMax) {
            if (!best.isValid()) {
                best = v;
            } else {
                // Numeric values compare as numbers, others by their text; the first non-null
                // value seeds `best`.
                const int cmp = ok ? (d < best.toDouble() ? -1 : d > best.toDouble() ? 1 : 0)
                                   : v.toString().compare(best.toString());
                if ((isMin && cmp < 0) || (isMax && cmp > 0))
                    best = v;
            }
        }
    }
    if (function == QLatin1String("COUNT"))
        return count;
    if (function == QLatin1String("SUM"))
        return sum;
    if (function == QLatin1String("AVG"))
        return count ? QVariant(sum / count) : QVariant();
    return best;
}

/// One [expression] of a text, read once: what it asks for and its format.
struct Expression
{
    enum class Kind { Page, Pages, Date, Time, Line, Aggregate, Field };
    Kind kind = Kind::Field;
    QString function;   ///< SUM, AVG, MIN, MAX, COUNT
    QString field;      ///< the field, or the aggregate's argument (empty: COUNT())
    QString format;
    /// The field's position in the last rows it was looked up in (checked
    /// against the name before use: rows come and go).
    mutable const QString *lookedUpIn = nullptr;
    mutable int column = -1;
};

// Reuses the cached column only when the same names array still holds this field at that position
// (case-insensitive); otherwise looks it up again and remembers it, -1 included.
int fieldColumn(const Expression &x, const RowSet &rows)
{
    const QStringList &names = rows.fieldNames();
    if (x.lookedUpIn == names.constData() && x.column >= 0 && x.column < names.size()
        && names.at(x.column).compare(x.field, Qt::CaseInsensitive) == 0)
        return x.column;
    x.column = rows.fieldIndex(x.field);
    x.lookedUpIn = names.constData();
    return x.column;
}

// A bare COUNT is COUNT() with no field. "sum( amount )" gives function SUM and field "amount";
// anything unmatched is a field name, kept in its own case.
Expression compileExpression(const QString &expression, const QString &format)
{
    static const QRegularExpression call(QStringLiteral("^(SUM|AVG|MIN|MAX|COUNT)\\s*\\(\\s*([^)]*?)\\s*\\)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    Expression x;
    x.format = format;
    const QString e = expression.trimmed();
    const QString upper = e.toUpper();
    if (upper == QLatin1String("PAGE")) {
        x.kind = Expression::Kind::Page;
    } else if (upper == QLatin1String("PAGES")) {
        x.kind = Expression::Kind::Pages;
    } else if (upper == QLatin1String("DATE")) {
        x.kind = Expression::Kind::Date;
    } else if (upper == QLatin1String("TIME")) {
        x.kind = Expression::Kind::Time;
    } else if (upper == QLatin1String("LINE")) {
        x.kind = Expression::Kind::Line;
    } else if (upper == QLatin1String("COUNT")) {
        x.kind = Expression::Kind::Aggregate;
        x.function = QStringLiteral("COUNT");
    } else if (const QRegularExpressionMatch m = call.match(e); m.hasMatch()) {
        x.kind = Expression::Kind::Aggregate;
        x.function = m.captured(1).toUpper();
        x.field = m.captured(2);
    } else {
        x.field = e;
    }
    return x;
}

QVariant evaluate(const Expression &x, const EvalContext &c)
{
    switch (x.kind) {
    case Expression::Kind::Page: return c.page;
    // The token stays in the text until the engine knows the page count and replaces it.
    case Expression::Kind::Pages: return pageCountToken();
    // A QDate, so an empty format prints it as yyyy-MM-dd.
    case Expression::Kind::Date: return QDate::currentDate();
    case Expression::Kind::Time: return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    case Expression::Kind::Line: return c.lineNumber;
    case Expression::Kind::Aggregate: return aggregate(x.function, x.field, c);
    case Expression::Kind::Field: break;
    }
    if (!c.rows)
        return QVariant();
    const int column = fieldColumn(x, *c.rows);
    if (column < 0)
        throw Error(QStringLiteral("报表引用了不存在的字段[%1]").arg(x.field));
    // Outside the rows: an empty row set falls back to the heading's first row when that has the
    // field, so a title can still show its values.
    if (c.row < 0 || c.row >= c.rows->recordCount()) {
        if (c.rows->recordCount() == 0 && c.heading && c.heading->recordCount() > 0) {
            const int headingColumn = c.heading->fieldIndex(x.field);
            if (headingColumn >= 0)
                return c.heading->value(0, headingColumn);
        }
        return QVariant();
    }
    return c.rows->value(c.row, column);
}

/// A text split into its fixed pieces and its expressions, in order.
struct CompiledText
{
    struct Piece
    {
        QString text;           ///< fixed text, when `isExpression` is false
        bool isExpression = false;
        Expression expression;
    };
    QVector<Piece> pieces;
    int expressions = 0;
    // True for any fixed character, an escaped "[" included.
    bool otherText = false;
};

CompiledText compileText(const QString &text, const QString &defaultFormat)
{
    CompiledText compiled;
    QString fixed;
    auto flush = [&] {
        if (!fixed.isEmpty())
            compiled.pieces.append({fixed, false, {}});
        fixed.clear();
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch != QLatin1Char('[')) {
            fixed += ch;
            compiled.otherText = true;
            continue;
        }
        // "[[" is an escaped "["; a lone "]" needs no escape and stays fixed text.
        if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('[')) {
            fixed += QLatin1Char('[');
            compiled.otherText = true;
            ++i;
            continue;
        }
        const int close = text.indexOf(QLatin1Char(']'), i + 1);
        if (close < 0)
            throw Error(QStringLiteral("报表文本缺少“]”：%1").arg(text));
        // For "Total: [SUM(x)|0.00]" the pieces are "Total: " and SUM(x) with format "0.00"; only
        // the first "|" splits, and an expression without one takes defaultFormat.
        QString expression = text.mid(i + 1, close - i - 1);
        QString format = defaultFormat;
        const int bar = expression.indexOf(QLatin1Char('|'));
        if (bar >= 0) {
            format = expression.mid(bar + 1).trimmed();
            expression = expression.left(bar);
        }
        flush();
        compiled.pieces.append({QString(), true, compileExpression(expression, format)});
        ++compiled.expressions;
        i = close;
    }
    flush();
    return compiled;
}

/// Texts are filled row after row from the same few template texts: each is
/// read once. The cache is per thread and bounded.
const CompiledText &compiled(const QString &text, const QString &defaultFormat)
{
    // Keyed by default format, then by text. Callers use the returned reference at once: a later
    // insert can move entries and a clear drops them.
    thread_local QHash<QString, QHash<QString, CompiledText>> cache;
    thread_local int entries = 0;
    QHash<QString, CompiledText> &byFormat = cache[defaultFormat];
    auto it = byFormat.constFind(text);
    if (it != byFormat.constEnd())
        return *it;
    CompiledText c = compileText(text, defaultFormat);
    // Past 4096 entries the whole cache is dropped and counting restarts at this entry; byFormat
    // would dangle after clear(), so the insert goes through cache again.
    if (++entries > 4096) {
        cache.clear();
        entries = 1;
        return cache[defaultFormat].insert(text, std::move(c)).value();
    }
    return byFormat.insert(text, std::move(c)).value();
}

} // namespace

QString formatValue(const QVariant &value, const QString &format)
{
    if (value.isNull() || !value.isValid())
        return QString();
    // Without a format, doubles print up to 15 significant digits, so 0.1+0.2 shows as 0.3 rather
    // than its binary tail.
    if (format.isEmpty()) {
        if (value.typeId() == QMetaType::QDate)
            return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (value.typeId() == QMetaType::Double) {
            const double d = value.toDouble();
            return QString::number(d, 'g', 15);
        }
        return value.toString();
    }
    if (isDateFormat(format)) {
        // Stored dates are text "YYYY-MM-DD HH:MM:SS": read the fields directly
        // and format them as UTC, so that no time-zone lookup runs per cell.
        if (value.typeId() == QMetaType::QString) {
            const QString text = value.toString();
            // Only exact "YYYY-MM-DD" (10 characters) or "YYYY-MM-DD HH:MM:SS" (19) take this
            // path; other texts and types go through RowSet::toDateTime.
            if (text.size() >= 10 && text.at(4) == QLatin1Char('-') && text.at(7) == QLatin1Char('-')) {
                const QDate date(QStringView(text).mid(0, 4).toInt(), QStringView(text).mid(5, 2).toInt(),
                                 QStringView(text).mid(8, 2).toInt());
                QTime time(0, 0);
                if (text.size() >= 19 && text.at(10) == QLatin1Char(' ') && text.at(13) == QLatin1Char(':'))
                    time = QTime(QStringView(text).mid(11, 2).toInt(), QStringView(text).mid(14, 2).toInt(),
                                 QStringView(text).mid(17, 2).toInt());
                if (date.isValid() && time.isValid() && (text.size() == 10 || text.size() == 19))
                    return QDateTime(date, time, Qt::UTC).toString(format);
            }
        }
        QDateTime dt;
        try {
            dt = RowSet::toDateTime(value);
        } catch (const Error &) {
            // A value that is no date prints as its own text.
            return value.toString();
        }
        return dt.toString(format);
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return value.toString();
    // This special format writes the amount as chineseCapitalAmount produces it.
    if (format == QStringLiteral("大写"))
        return chineseCapitalAmount(number);
    // Decimals are the 0 and # signs right after the first dot: "#,##0.00" gives 2, "0" gives 0. A
    // # still prints a digit.
    const int dot = format.indexOf(QLatin1Char('.'));
    int decimals = 0;
    if (dot >= 0) {
        for (int i = dot + 1; i < format.size() && (format[i] == QLatin1Char('0') || format[i] == QLatin1Char('#')); ++i)
            ++decimals;
    }
    // Half away from zero, as money is rounded everywhere.
    const double scale = std::pow(10.0, decimals);
    // 2.345 at 2 decimals: 234.4999…+1e-9 rounds to 235, giving 2.35; -2.345 gives -2.35. The 1e-9
    // absorbs binary representation error.
    const double rounded = std::round(std::abs(number) * scale + 1e-9) / scale * (number < 0 ? -1 : 1);
    QString text = QString::number(rounded, 'f', decimals);
    if (format.contains(QLatin1Char(','))) {
        // The C locale leaves group separators out by default; resetting the options puts them in,
        // so 1234567.891 with "#,##0.00" gives 1,234,567.89.
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::DefaultNumberOptions);
        text = c.toString(rounded, 'f', decimals);
    }
    return text;
}

QString expandText(const QString &text, const EvalContext &context, const QString &defaultFormat, QVariant *single)
{
    const CompiledText &c = compiled(text, defaultFormat);
    if (c.pieces.size() == 1 && c.pieces.first().isExpression) {
        // One expression alone, the usual cell: its formatted value is the text.
        const CompiledText::Piece &piece = c.pieces.first();
        const QVariant value = evaluate(piece.expression, context);
        if (single)
            *single = value;
        return formatValue(value, piece.expression.format);
    }
    QString out;
    QVariant lastValue;
    for (const CompiledText::Piece &piece : c.pieces) {
        if (!piece.isExpression) {
            out += piece.text;
            continue;
        }
        lastValue = evaluate(piece.expression, context);
        out += formatValue(lastValue, piece.expression.format);
    }
    // Here the text is empty or mixes pieces, so `*single` becomes an invalid QVariant.
    if (single)
        *single = (c.expressions == 1 && !c.otherText) ? lastValue : QVariant();
    return out;
}

} // namespace qm::reports
