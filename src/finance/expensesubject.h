#pragma once

#include <QString>
#include <QVector>

namespace qm {

/// One of the four expense subjects (payout.subject) and the fixed texts the
/// program shows for it.
struct ExpenseSubject
{
    QString code;          ///< stored in payout.subject: "0" ... "3"
    QString listTitle;     ///< title of the expense list (运输费)
    QString editHeader;    ///< header of the expense dialog (运费)
};

/// The four subjects, by code ("0" transport, "1" wages, "2" sundries, "3" remittances).
const QVector<ExpenseSubject> &expenseSubjects();

/// The subject with `code`; throws qm::Error for a code that is none of the four.
const ExpenseSubject &expenseSubject(const QString &code);

} // namespace qm
