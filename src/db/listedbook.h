#pragma once

#include <QString>

namespace qm {

class Connection;

/// The stored file path of the account book that the system database lists
/// under `book` (its name, its database name or its ID), without opening it.
/// Throws qm::Error when no such book is listed.
QString listedBookPath(const QString &book);

/// Opens on `connection` the account book that the system database lists
/// under `book` (its name, its database name or its ID): its file, or the
/// configured database server when the books live there. Returns the book's
/// stored file path. Throws qm::Error when no such book is listed.
QString openListedBook(Connection &connection, const QString &book);

/// For the command-line tools: takes the program folder `folder` as the
/// login state's folder (refused when it does not exist) and opens its
/// listed `book` on `connection`. Throws qm::Error.
void openFolderBook(const QString &folder, Connection &connection, const QString &book);

} // namespace qm
