/*
 * Keeps the fixed table of expense subjects and finds one by its stored code; a code not in the
 * table throws qm::Error that names the code.
 */
#include "finance/expensesubject.h"

#include "app/error.h"

namespace qm {

const QVector<ExpenseSubject> &expenseSubjects()
{
    // Built once, on the first call, so the references that expenseSubject() hands out stay valid
    // for the rest of the program.
    static const QVector<ExpenseSubject> subjects = {
        {QStringLiteral("0"), QStringLiteral("运输费"), QStringLiteral("运费")},
        {QStringLiteral("1"), QStringLiteral("工资"), QStringLiteral("工资")},
        {QStringLiteral("2"), QStringLiteral("日杂费"), QStringLiteral("日杂项")},
        {QStringLiteral("3"), QStringLiteral("汇款"), QStringLiteral("汇款")},
    };
    return subjects;
}

const ExpenseSubject &expenseSubject(const QString &code)
{
    for (const ExpenseSubject &subject : expenseSubjects()) {
        if (subject.code == code)
            return subject;
    }
    throw Error(QStringLiteral("未知的费用名目：%1").arg(code));
}

} // namespace qm
