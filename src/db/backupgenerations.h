#pragma once

#include <QDateTime>
#include <QVector>

namespace qm {

/// Which backups of one book to keep: the newest backup of each of the
/// `daily` most recent days that have one, the first backup of each of the
/// `weekly` most recent calendar weeks (Monday to Sunday, the week of "now"
/// counted), the first backup of each of the `monthly` most recent calendar
/// months (the month of "now" counted). A backup dated after "now" (a clock
/// set back) is always kept. The rule knows no clock of its own: "now" is
/// given, so that a year of backups is played through in a test.
class BackupGenerations
{
public:
    BackupGenerations(int daily = 7, int weekly = 4, int monthly = 12);

    int daily() const { return mDaily; }
    int weekly() const { return mWeekly; }
    int monthly() const { return mMonthly; }

    /// The times among `backups` to keep at `now` (in the order given).
    QVector<QDateTime> keep(const QVector<QDateTime> &backups, const QDateTime &now) const;
    /// The times among `backups` to remove at `now` (in the order given).
    QVector<QDateTime> remove(const QVector<QDateTime> &backups, const QDateTime &now) const;

private:
    int mDaily;
    int mWeekly;
    int mMonthly;
};

} // namespace qm
