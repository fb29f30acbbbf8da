#pragma once

#include <QString>

namespace qm {

class Connection;

/// Makes a new account book: a consistent copy of a model book's database
/// under the next running file name (db\UserAccountBookNNN.db), listed in
/// the system database's AccountBook table. The row is written only after the
/// copy succeeded; a failed listing removes the copy again, so nothing is
/// left half done.
class AccountBookCreator
{
public:
    /// `system` is the system database; `book` the open account book whose
    /// running number AccountBook.DatabaseName is advanced.
    AccountBookCreator(Connection &system, Connection &book);

    /// Creates the book `name` (stored trimmed) with `description` (stored as
    /// typed) from the model book listed with ID `modelId`. Returns the new
    /// row's ID. Throws qm::Error with the message the user sees:
    /// "请输入新帐册名称" for an empty name, "新帐册的名称不能和现有帐册重名"
    /// for a name already listed (ignoring letter case), and a message of its
    /// own when the model is missing or the target file exists.
    int create(const QString &name, const QString &description, int modelId);

private:
    Connection &mSystem;
    Connection &mBook;
};

} // namespace qm
