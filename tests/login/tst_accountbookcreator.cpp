// Making a new account book as a copy of a model book.
#include "app/error.h"
#include "app/loginstate.h"
#include "app/programfolder.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/recordnumbering.h"
#include "login/accountbookcreator.h"
#include "support/installedbook.h"

#include <QFile>
#include <QTest>

using namespace qm;

namespace {

// Opens the system database and ordinary book 001 under the program folder; count and modelId read
// the AccountBook table of the system database.
struct Books
{
    Connection system{QStringLiteral("system")};
    Connection book{QStringLiteral("book")};
    Books()
    {
        system.openFile(ProgramFolder::resolve(QStringLiteral("DB\\System.db")));
        book.openFile(ProgramFolder::resolve(QStringLiteral("db\\UserAccountBook001.db")));
    }
    // condition is pasted into the SQL as it stands; the default 1=1 counts every book.
    int count(const QString &condition = QStringLiteral("1=1"))
    {
        Query q(system, QStringLiteral("SELECT count(*) AS rc FROM AccountBook WHERE ") + condition);
        return q.open().asInt(QStringLiteral("rc"));
    }
    int modelId()
    {
        // The model is a row whose Type is not 0; the ID comes from the first row returned.
        Query q(system, QStringLiteral("SELECT ID FROM AccountBook WHERE Type <> 0"));
        return q.open().asInt(QStringLiteral("ID"));
    }
};

// Returns the message of the Error that create throws, or an empty string when the book was made.
QString createError(Books &books, const QString &name, int modelId)
{
    try {
        AccountBookCreator(books.system, books.book).create(name, QStringLiteral("用户账本"), modelId);
    } catch (const Error &e) {
        return e.message();
    }
    return QString();
}

} // namespace

class TestAccountBookCreator : public QObject
{
    Q_OBJECT

private slots:
    void createsTrimmedCopyOfModel()
    {
        test::InstalledProgramFolder folder;
        Books books;
        const int before = books.count();
        // The model (Type 1) holds a marker row that the copy must carry.
        {
            Connection model(QStringLiteral("model"));
            model.openFile(ProgramFolder::resolve(QStringLiteral("db\\UserAccountBook000.db")));
            model.execute(QStringLiteral("INSERT INTO unit (unit_code, unit_name) VALUES ('UN900', '模板单位')"));
        }
        // The name is trimmed before it is stored, while the description is kept with its spaces.
        const int id = AccountBookCreator(books.system, books.book).create(QStringLiteral("  二〇二七年账本 "), QStringLiteral(" 描述 "), books.modelId());

        Query row(books.system, QStringLiteral("SELECT * FROM AccountBook WHERE ID = :id"));
        row.bind(QStringLiteral("id"), id);
        const RowSet &r = row.open();
        QCOMPARE(r.asString(QStringLiteral("AccountBookName")), QStringLiteral("二〇二七年账本"));
        QCOMPARE(r.asString(QStringLiteral("description")), QStringLiteral(" 描述 "));
        QCOMPARE(r.asInt(QStringLiteral("Type")), 0);
        QCOMPARE(r.asInt(QStringLiteral("version")), 1);
        QCOMPARE(r.asDateTime(QStringLiteral("Builtdate")).date(), QDate::currentDate());
        const QString stored = r.asString(QStringLiteral("FilePath"));
        QCOMPARE(stored, QStringLiteral("db\\") + r.asString(QStringLiteral("DatabaseName")) + QStringLiteral(".db"));
        QCOMPARE(books.count(), before + 1);

        Connection copy(QStringLiteral("copy"));
        copy.openFile(ProgramFolder::resolve(stored));
        Query unit(copy, QStringLiteral("SELECT unit_name FROM unit WHERE unit_code = 'UN900'"));
        QCOMPARE(unit.open().asString(QStringLiteral("unit_name")), QStringLiteral("模板单位"));

        // The running number advanced in the connected book, not in the model.
        Query counter(books.book, QStringLiteral("SELECT CurrID FROM Sys_ID_Autoincrement WHERE tablename = 'accountbook'"));
        // The connected book's counter now holds the full new DatabaseName.
        QCOMPARE(counter.open().asString(QStringLiteral("CurrID")), r.asString(QStringLiteral("DatabaseName")));
    }

    void refusals()
    {
        test::InstalledProgramFolder folder;
        Books books;
        const int before = books.count();
        // A name of spaces only counts as empty.
        QCOMPARE(createError(books, QStringLiteral("   "), books.modelId()), QStringLiteral("请输入新帐册名称"));
        Query names(books.system, QStringLiteral("SELECT AccountBookName FROM AccountBook WHERE Type = 0"));
        const QString existing = names.open().asString(QStringLiteral("AccountBookName"));
        // The name check ignores case and surrounding spaces: an existing name in upper case with
        // spaces around it is refused.
        QCOMPARE(createError(books, QStringLiteral(" ") + existing.toUpper() + QStringLiteral(" "), books.modelId()),
                 QStringLiteral("新帐册的名称不能和现有帐册重名"));

        // The file of the next running number exists already: passed over,
        // the other file untouched, the book made under the following number.
        Query counter(books.book, QStringLiteral("SELECT CurrID FROM Sys_ID_Autoincrement WHERE tablename = 'accountbook'"));
        // mid(15) drops the 15-character prefix UserAccountBook and keeps the number, which is
        // stepped once with a width of 3.
        const QString next = RecordNumbering::IncrementPadded(counter.open().asString(QStringLiteral("CurrID")).mid(15), 3);
        folder.writeFile(QStringLiteral("DB/UserAccountBook") + next + QStringLiteral(".db"), "someone else's file");
        // create passes over the number whose file exists and uses the one after it, leaving the
        // foreign file byte for byte.
        const int id = AccountBookCreator(books.system, books.book).create(QStringLiteral("新账本"), QString(), books.modelId());
        Query made(books.system, QStringLiteral("SELECT DatabaseName FROM AccountBook WHERE ID = :id"));
        made.bind(QStringLiteral("id"), id);
        const QString madeName = made.open().asString(QStringLiteral("DatabaseName"));
        QCOMPARE(madeName, QStringLiteral("UserAccountBook") + RecordNumbering::IncrementPadded(next, 3));
        QFile f(folder.path() + QStringLiteral("DB/UserAccountBook") + next + QStringLiteral(".db"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("someone else's file"));
        // The two refused names added no row; only this book did.
        QCOMPARE(books.count(), before + 1);

        // A book made from the model, once connected, makes the next book at
        // the first try: its counter continues after its own number.
        {
            Connection fresh(QStringLiteral("fresh"));
            fresh.openFile(ProgramFolder::resolve(QStringLiteral("db\\") + madeName + QStringLiteral(".db")));
            // The newly made book is the connected book here, so its own counter decides the next
            // number.
            const int second = AccountBookCreator(books.system, fresh).create(QStringLiteral("第三本"), QString(), books.modelId());
            made.bind(QStringLiteral("id"), second);
            QCOMPARE(made.open().asString(QStringLiteral("DatabaseName")),
                     QStringLiteral("UserAccountBook") + RecordNumbering::IncrementPadded(madeName.mid(15), 3));
            Query freshCounter(fresh, QStringLiteral("SELECT CurrID FROM Sys_ID_Autoincrement WHERE tablename = 'accountbook'"));
            // made.rows() reads back the row set from the last open without running the query
            // again.
            QCOMPARE(freshCounter.open().asString(QStringLiteral("CurrID")), made.rows().asString(QStringLiteral("DatabaseName")));
        }

        // A model whose file is gone: refused, no row.
        QVERIFY(QFile::remove(ProgramFolder::resolve(QStringLiteral("db\\UserAccountBook000.db"))));
        QVERIFY(createError(books, QStringLiteral("另一个账本"), books.modelId()).contains(QStringLiteral("不存在")));
        // The refused attempt adds no row; the two books made earlier account for before + 2.
        QCOMPARE(books.count(), before + 2);
    }
};

QTEST_GUILESS_MAIN(TestAccountBookCreator)
#include "tst_accountbookcreator.moc"
