#pragma once

namespace qm {

class Connection;

/// Copies every page of the SQLite database of `from` into the main
/// database of `to`, in one write transaction of `to` (SQLite's backup
/// interface). The pages are read through `from`'s own connection, under
/// the locks it holds: a book held exclusively is read without opening its
/// file a second time, which would drop the process's locks on it when
/// closed (POSIX locks belong to the process, not to the descriptor).
/// Pages are copied as they are, damaged ones too. Throws qm::Error.
void copySqlitePages(Connection &from, Connection &to);

/// Holds the SQLite database of a connection for it alone from construction
/// to destruction, across its transactions (exclusive locking mode: the lock
/// that BEGIN EXCLUSIVE takes stays after COMMIT). Other connections wait for
/// their busy time and are told the database is locked. The constructor
/// throws qm::Error when another one holds it.
class SqliteHold
{
public:
    explicit SqliteHold(Connection &connection);
    ~SqliteHold();
    SqliteHold(const SqliteHold &) = delete;
    SqliteHold &operator=(const SqliteHold &) = delete;

private:
    Connection &mConnection;
};

} // namespace qm
