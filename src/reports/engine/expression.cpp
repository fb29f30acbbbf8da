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
    return format.contains(QLatin1Char('y')) || format.contains(QLatin1Char('M')) || format.contains(QLatin1Char('d'))
        || format.contains(QLatin1Char('H')) || format.contains(QLatin1String("mm")) || format.contains(QLatin1String("ss"));
}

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
        if (function == QLatin1String("MIN") || function == QLatin1String("MAX")) {
            if (!best.isValid()) {
                best = v;
            } else {
                const int cmp = ok ? (d < best.toDouble() ? -1 : d > best.toDouble() ? 1 : 0)
                                   : v.toString().compare(best.toString());
                if ((function == QLatin1String("MIN") && cmp < 0) || (function == QLatin1String("MAX") && cmp > 0))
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

QVariant evaluate(const QString &expression, const EvalContext &c)
{
    static const QRegularExpression call(QStringLiteral("^(SUM|AVG|MIN|MAX|COUNT)\\s*\\(\\s*([^)]*?)\\s*\\)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString e = expression.trimmed();
    const QString upper = e.toUpper();
    if (upper == QLatin1String("PAGE"))
        return c.page;
    if (upper == QLatin1String("PAGES"))
        return pageCountToken();
    if (upper == QLatin1String("DATE"))
        return QDate::currentDate();
    if (upper == QLatin1String("TIME"))
        return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    if (upper == QLatin1String("LINE"))
        return c.lineNumber;
    if (upper == QLatin1String("COUNT"))
        return aggregate(QStringLiteral("COUNT"), QString(), c);
    const QRegularExpressionMatch m = call.match(e);
    if (m.hasMatch())
        return aggregate(m.captured(1).toUpper(), m.captured(2), c);
    if (!c.rows)
        return QVariant();
    const int column = c.rows->fieldIndex(e);
    if (column < 0)
        throw Error(QStringLiteral("报表引用了不存在的字段[%1]").arg(e));
    if (c.row < 0 || c.row >= c.rows->recordCount())
        return QVariant();
    return c.rows->value(c.row, column);
}

} // namespace

QString formatValue(const QVariant &value, const QString &format)
{
    if (value.isNull() || !value.isValid())
        return QString();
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
            return value.toString();
        }
        return dt.toString(format);
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return value.toString();
    if (format == QStringLiteral("大写"))
        return chineseCapitalAmount(number);
    const int dot = format.indexOf(QLatin1Char('.'));
    int decimals = 0;
    if (dot >= 0) {
        for (int i = dot + 1; i < format.size() && (format[i] == QLatin1Char('0') || format[i] == QLatin1Char('#')); ++i)
            ++decimals;
    }
    // Half away from zero, as money is rounded everywhere.
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(std::abs(number) * scale + 1e-9) / scale * (number < 0 ? -1 : 1);
    QString text = QString::number(rounded, 'f', decimals);
    if (format.contains(QLatin1Char(','))) {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::DefaultNumberOptions);
        text = c.toString(rounded, 'f', decimals);
    }
    return text;
}

QString expandText(const QString &text, const EvalContext &context, const QString &defaultFormat, QVariant *single)
{
    QString out;
    out.reserve(text.size());
    int expressions = 0;
    bool otherText = false;
    QVariant lastValue;
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch == QLatin1Char('[')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('[')) {
                out += QLatin1Char('[');
                otherText = true;
                ++i;
                continue;
            }
            const int close = text.indexOf(QLatin1Char(']'), i + 1);
            if (close < 0)
                throw Error(QStringLiteral("报表文本缺少“]”：%1").arg(text));
            QString expression = text.mid(i + 1, close - i - 1);
            QString format = defaultFormat;
            const int bar = expression.indexOf(QLatin1Char('|'));
            if (bar >= 0) {
                format = expression.mid(bar + 1).trimmed();
                expression = expression.left(bar);
            }
            lastValue = evaluate(expression, context);
            out += formatValue(lastValue, format);
            ++expressions;
            i = close;
        } else {
            out += ch;
            otherText = true;
        }
    }
    if (single)
        *single = (expressions == 1 && !otherText) ? lastValue : QVariant();
    return out;
}

} // namespace qm::reports
