#include "login/accountbookcreator.h"

#include "app/loginstate.h"
#include "app/programfolder.h"
#include "db/bookbackup.h"
#include "db/connection.h"
#include "db/dberror.h"
#include "db/query.h"
#include "db/recordnumbering.h"
#include "db/schemaupgrade.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace qm {

AccountBookCreator::AccountBookCreator(Connection &system, Connection &book)
    : mSystem(system), mBook(book)
{
}

int AccountBookCreator::create(const QString &name, const QString &description, int modelId)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        throw Error(QStringLiteral("请输入新帐册名称"));
    if (!SoftwareInfo().IsAccess)
        throw Error(QStringLiteral("账本在数据库服务器上，不能在此复制创建；请由管理员在服务器上创建数据库后登记账本"));

    Query duplicate(mSystem, QStringLiteral("SELECT count(*) AS rc FROM AccountBook WHERE LOWER(AccountBookName) = LOWER(:name)"));
    duplicate.bind(QStringLiteral("name"), trimmed);
    if (duplicate.open().asInt(QStringLiteral("rc")) > 0)
        throw Error(QStringLiteral("新帐册的名称不能和现有帐册重名"));

    Query model(mSystem, QStringLiteral("SELECT FilePath FROM AccountBook WHERE ID = :id"));
    model.bind(QStringLiteral("id"), modelId);
    if (model.open().isEmpty())
        throw Error(QStringLiteral("请选择一本帐册"));
    const QString modelPath = ProgramFolder::resolve(model.rows().asString(QStringLiteral("FilePath")));
    if (!QFileInfo(modelPath).isFile())
        throw Error(QStringLiteral("作为依据的帐册文件不存在：%1").arg(modelPath));

    // Every book keeps its own counter, and a book copied from the model
    // starts with the model's: numbers that name an existing file (or a
    // listed book) are passed over, and the copy continues from the number
    // it was given, so the next creation from it finds a free name at once.
    QString databaseName, storedPath, target;
    for (int attempt = 0;; ++attempt) {
        if (attempt == 1000)
            throw Error(QStringLiteral("找不到可用的帐册文件名，请检查 db 文件夹"));
        databaseName = RecordNumbering(mBook).next(QStringLiteral("AccountBook"), QStringLiteral("DatabaseName"));
        storedPath = QStringLiteral("db\\") + databaseName + QStringLiteral(".db");
        target = ProgramFolder::resolve(storedPath);
        Query listed(mSystem, QStringLiteral("SELECT count(*) AS rc FROM AccountBook WHERE LOWER(DatabaseName) = LOWER(:db)"));
        listed.bind(QStringLiteral("db"), databaseName);
        if (!QFileInfo::exists(target) && listed.open().asInt(QStringLiteral("rc")) == 0)
            break;
    }

    try {
        Connection source(QStringLiteral("qm_book_model_") + QUuid::createUuid().toString(QUuid::Id128));
        source.openFile(modelPath);
        BookBackup::copy(source, target);
        Connection copy(QStringLiteral("qm_book_copy_") + QUuid::createUuid().toString(QUuid::Id128));
        copy.openFile(target);
        Query counter(copy, QStringLiteral("UPDATE Sys_ID_Autoincrement SET CurrID = :name"
                                           " WHERE tablename = 'accountbook' AND fieldname = 'databasename'"));
        counter.bind(QStringLiteral("name"), databaseName);
        counter.execute();
        // A model book of an earlier version gives a book of this version at once.
        SchemaUpgrade upgrade(copy, DatabaseKind::AccountBook);
        upgrade.upgrade({}, SchemaUpgrade::Backup::Skip);
    } catch (...) {
        QFile::remove(target);
        throw;
    }

    try {
        Query insert(mSystem, QStringLiteral("INSERT INTO AccountBook (AccountBookName, DatabaseName, FilePath, description, version, Builtdate, Type)"
                                             " VALUES (:name, :db, :path, :description, 1, :built, 0) RETURNING ID"));
        insert.bind(QStringLiteral("name"), trimmed)
            .bind(QStringLiteral("db"), databaseName)
            .bind(QStringLiteral("path"), storedPath)
            .bind(QStringLiteral("description"), description)
            .bind(QStringLiteral("built"), QDate::currentDate());
        return insert.open().asInt(QStringLiteral("ID"));
    } catch (...) {
        QFile::remove(target); // an unlisted copy would only be in the way of the next creation
        throw;
    }
}

} // namespace qm
