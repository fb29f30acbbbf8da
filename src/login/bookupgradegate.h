#pragma once

#include <QString>

namespace qm {

class Connection;

/// What login does with a book of another version: a book of the
/// program's version is let in; a newer one is refused with a message and
/// not written; an older one is upgraded when the user agrees (with a
/// progress window of steps and rows), and refused untouched when not.
class BookUpgradeGate
{
public:
    /// The question asked for the book `bookName`.
    static QString question(const QString &bookName);

    /// Decides for `book` (open, nothing written yet) through ui::Dialogs.
    /// Returns true when login may go on.
    static bool admit(Connection &book, const QString &bookName);
};

} // namespace qm
