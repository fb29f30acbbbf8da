#pragma once

#include "app/inifile.h"

#include <QString>
#include <memory>

namespace qm {

/// The logged-in user; an empty UserName means nobody is logged in.
class TUser
{
public:
    QString UserName;
    QString Password;   ///< the stored password hash of the user's row
    QString UserGroup;

    /// Sets all three fields at once (the login dialog's only way to fill them).
    void set(const QString &userName, const QString &password, const QString &userGroup)
    {
        UserName = userName;
        Password = password;
        UserGroup = userGroup;
    }
};

/// The open account book, as listed in the system database.
class TAccountBook
{
public:
    int ID = 0;
    QString AccountBookName;
    QString FilePath;   ///< relative to the program folder, e.g. db\UserAccountBook001.db
    int Type = 0;
};

/// Product name, version and the engine of the account book.
class TSoftwareInfo
{
public:
    QString ProductName;
    bool IsAccess = true;   ///< true: the account book is an embedded file; false: the server
    QString Version;
    QString Title;
};

/// The process-wide login state. Created once at start-up (initialiseLoginState)
/// before any window, released after the message loop ends.
TUser &CurrentUser();
TAccountBook &CurrentAccountBook();
TSoftwareInfo &SoftwareInfo();
IniFile &ConfigFile();
QString &GoodsPicPath();

/// Creates the login-state objects over `programFolder` (which becomes the
/// program folder) and reads config.ini: the engine from SYS_Setting/DBType,
/// the picture folder from SYS_Setting/picPath.
void initialiseLoginState(const QString &programFolder);

/// Frees the login-state objects; the accessors above must not be used after it.
void releaseLoginState();

/// True between initialiseLoginState() and releaseLoginState().
bool hasLoginState();

/// True when `dbType` (SYS_Setting/DBType) selects the database server:
/// "SQLSERVER" or "POSTGRESQL" in any letter case.
bool selectsServer(const QString &dbType);

/// The goods picture folder for a picPath setting: "default" (exact case) is
/// the program folder's Pic/Goods/; any other value is used as it stands.
QString goodsPicPathFor(const QString &picPath);

/// Undoes the scrambling of SQL_SERVER/Database, Username and password:
/// keeps the characters at odd positions (1st, 3rd, ...) and lowers the n-th
/// kept character's code by n, on single bytes modulo 256.
QString DescrambleSetting(const QString &scrambled);

/// The inverse of DescrambleSetting, for tools that write those keys.
QString ScrambleSetting(const QString &plain);

} // namespace qm
