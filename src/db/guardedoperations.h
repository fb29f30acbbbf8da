#pragma once

#include <QString>
#include <QVector>

namespace qm {

class Connection;

/// One window action under rights management, as a row of
/// Sys_Operation_Table lists it.
struct GuardedOperation
{
    QString formName;     ///< the window's form name (its objectName), e.g. "main_frm"
    QString actionName;   ///< the action's name in the window's action manager, e.g. "Action12"
    QString caption;      ///< the action's caption, shown in the rights tree
    QString parentForm;   ///< form name of the action that opens this window; empty at the top level
    QString parentAction; ///< name of that action; empty at the top level
    bool guarded = true;  ///< false: open to every user (isControl 0)
};

/// The one list of guarded operations of the program. A new account book's
/// Sys_Operation_Table is written from it; each window adds the rows of its
/// own actions to the list in guardedoperations.cpp (a parent before its
/// children), and its tests compare them with the window's action manager.
class GuardedOperations
{
public:
    /// Every row, parents before their children.
    static const QVector<GuardedOperation> &all();
    /// The rows of one window (form name in any letter case), in list order.
    static QVector<GuardedOperation> ofForm(const QString &formName);

    /// Brings Sys_Operation_Table of `connection` in line with the list:
    /// adds the rows it lacks (names in lower case, each child's Parent_ID
    /// the id of its parent's row) and gives the rows it has the list's
    /// captions; rows of actions the list does not name stay. Returns the
    /// ids of the rows added (every row, for an empty table). Throws
    /// qm::Error on a row whose parent is not listed before it.
    static QVector<int> writeTo(Connection &connection);
};

} // namespace qm
