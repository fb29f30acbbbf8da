#pragma once

#include "app/error.h"
#include "reports/engine/preparedreport.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace qm {

/// One printout of the program, as the command line names it.
struct PrintoutKind
{
    QString name;    ///< "quotation", "receipt", "income", ...
    QString keys;    ///< what follows the kind: "BILLNO", "CODE...|all", "FROM TO"
    QString chinese; ///< one line for the help
    QString english;
    int minKeys = 1;
    int maxKeys = 1; ///< -1: any number
};

/// What to print: a kind, its keys and, for the expense statistics, the filters.
struct PrintoutRequest
{
    QString kind;
    QStringList keys;
    QString subject; ///< expenses: a subject's name (运输费) or code (0-3); empty for all
    QString remark;  ///< expenses: the text looked for in the remarks; empty for all
};

/// A request the command line got wrong (an unknown kind, a missing key, a
/// date that is no date): the usage is shown, not just the message.
class PrintoutUsageError : public Error
{
public:
    using Error::Error;
};

/// Makes every printout of the program without showing a window, through the
/// very report window class that shows it in the program (its statement,
/// bound values, template and preparation: goods pictures, the firm's
/// heading, the statistics' charts), on the open account book.
class Printouts
{
public:
    static const QVector<PrintoutKind> &kinds();
    static const PrintoutKind *find(const QString &name);

    /// Throws PrintoutUsageError when `request` names no kind, has too few
    /// or too many keys, or filters a kind that has no filters.
    static void check(const PrintoutRequest &request);

    /// The prepared pages of `request`. Throws PrintoutUsageError for a bad
    /// request and qm::Error naming a key that the book does not hold.
    static reports::PreparedReport prepare(const PrintoutRequest &request);
};

} // namespace qm
