/*
 * Applies the generations rule to plain times. keep sorts a copy, groups the times by day, by
 * Monday-based week and by month, and collects the chosen ones as epoch milliseconds; it then
 * returns the given times found in that set, in their given order. remove returns the rest. The
 * constructor clamps the counts so that daily is at least 1 and the other two are never negative.
 */
#include "db/backupgenerations.h"

#include <QMap>
#include <QSet>
#include <algorithm>

namespace qm {

namespace {

/// The first day of the calendar week (Monday) of `day`.
QDate weekOf(const QDate &day)
{
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday): a Wednesday (3) moves back 2 days.
    return day.addDays(1 - day.dayOfWeek());
}

QDate monthOf(const QDate &day)
{
    return QDate(day.year(), day.month(), 1);
}

} // namespace

BackupGenerations::BackupGenerations(int daily, int weekly, int monthly)
    : mDaily(std::max(1, daily))
    , mWeekly(std::max(0, weekly))
    , mMonthly(std::max(0, monthly))
{
}

QVector<QDateTime> BackupGenerations::keep(const QVector<QDateTime> &backups, const QDateTime &now) const
{
    QVector<QDateTime> sorted = backups;
    std::sort(sorted.begin(), sorted.end());
    QSet<qint64> kept;

    // Newest of each day: the last one of a day in ascending order wins.
    QMap<QDate, QDateTime> newestOfDay;
    QMap<QDate, QDateTime> firstOfWeek;
    QMap<QDate, QDateTime> firstOfMonth;
    for (const QDateTime &taken : sorted) {
        // Times after now are kept outright and stay out of the groups, so they take no daily
        // slot.
        if (taken > now) {
            kept.insert(taken.toMSecsSinceEpoch());
            continue;
        }
        newestOfDay.insert(taken.date(), taken);
        if (!firstOfWeek.contains(weekOf(taken.date())))
            firstOfWeek.insert(weekOf(taken.date()), taken);
        if (!firstOfMonth.contains(monthOf(taken.date())))
            firstOfMonth.insert(monthOf(taken.date()), taken);
    }
    int days = 0;
    // Walks back from the latest day: with daily 7 and backups on ten days, the newest backup of
    // each of the last seven of those days is kept.
    for (auto it = newestOfDay.cend(); it != newestOfDay.cbegin() && days < mDaily; ++days)
        kept.insert((--it).value().toMSecsSinceEpoch());

    const QDate today = now.date();
    // With weekly 4 this is the Monday three weeks before this week's Monday, so this week and the
    // three before it count.
    const QDate oldestWeek = weekOf(today).addDays(-7 * (mWeekly - 1));
    for (auto it = firstOfWeek.cbegin(); it != firstOfWeek.cend(); ++it) {
        if (mWeekly > 0 && it.key() >= oldestWeek)
            kept.insert(it.value().toMSecsSinceEpoch());
    }
    // With monthly 12 this is the first of the month eleven months back.
    const QDate oldestMonth = monthOf(today).addMonths(-(mMonthly - 1));
    for (auto it = firstOfMonth.cbegin(); it != firstOfMonth.cend(); ++it) {
        if (mMonthly > 0 && it.key() >= oldestMonth)
            kept.insert(it.value().toMSecsSinceEpoch());
    }

    QVector<QDateTime> result;
    for (const QDateTime &taken : backups) {
        if (kept.contains(taken.toMSecsSinceEpoch()))
            result << taken;
    }
    return result;
}

QVector<QDateTime> BackupGenerations::remove(const QVector<QDateTime> &backups, const QDateTime &now) const
{
    const QVector<QDateTime> kept = keep(backups, now);
    QVector<QDateTime> result;
    for (const QDateTime &taken : backups) {
        // This matches by QDateTime equality, whereas keep matched by milliseconds.
        if (!kept.contains(taken))
            result << taken;
    }
    return result;
}

} // namespace qm
