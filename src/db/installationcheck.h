#pragma once

#include <QString>
#include <QStringList>

namespace qm {

class Connection;

/// Checks an installation for the person who looks after it: the system
/// database and every account book it lists must hold every table, column
/// and view of the schema, every running-number counter and the built-in
/// users, and SQLite files must pass SQLite's integrity check.
class InstallationCheck
{
public:
    /// What the check found: lines of progress and the problems.
    struct Report
    {
        QStringList notes;
        QStringList problems;
        bool passed() const { return problems.isEmpty(); }
    };

    /// Checks the installation in the program folder (and the database
    /// server, when config.ini selects one).
    static Report run();

    /// The problems of one account book (empty when there are none).
    static QStringList checkAccountBook(Connection &book);
    /// Quotations whose kept totals (Goods_Sum, Gain_Sum, Paid_Sum) differ
    /// from those recomputed from their lines and receipts, one line each.
    static QStringList quotationTotalsProblems(Connection &book);
    /// Damage to the database file that the engine reports (SQLite), one line each.
    static QStringList integrityProblems(Connection &database);
    /// The problems of the system database (empty when there are none).
    static QStringList checkSystemDatabase(Connection &system);
};

} // namespace qm
