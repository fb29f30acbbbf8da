// A program folder on a file system that fills up while the program writes:
// every write fails with a message, nothing saved before is lost, and no
// truncated file is left under a real name.
#include "app/error.h"
#include "app/inifile.h"
#include "app/loginstate.h"
#include "app/programfolder.h"
#include "db/bookbackup.h"
#include "db/connection.h"
#include "db/dberror.h"
#include "db/installation.h"
#include "db/installationcheck.h"
#include "db/query.h"
#include "masterdata/goodspictures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace qm;

class TestFullDisk : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;
    QString mMount;
    bool mMounted = false;

    /// Fills the file system with one file until nothing more fits.
    void fill()
    {
        QFile filler(mMount + QStringLiteral("/filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Append));
        for (int size : {65536, 4096, 512, 1}) {
            const QByteArray block(size, 'x');
            while (filler.write(block) == block.size() && filler.flush()) {
            }
            filler.close();
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Append));
        }
    }

    QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        // A small tmpfs of our own needs the right to mount (root in CI).
        mMount = mDir.filePath(QStringLiteral("small"));
        QDir().mkpath(mMount);
        QProcess mount;
        mount.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"), QStringLiteral("size=6m"),
                                             QStringLiteral("tmpfs"), mMount});
        mMounted = mount.waitForFinished(10000) && mount.exitStatus() == QProcess::NormalExit && mount.exitCode() == 0;
        if (!mMounted)
            QSKIP(qPrintable(QStringLiteral("cannot mount a small tmpfs here (needs root): %1")
                                 .arg(QString::fromLocal8Bit(mount.readAllStandardError()).trimmed())));
    }

    void cleanupTestCase()
    {
        if (mMounted)
            QProcess::execute(QStringLiteral("umount"), {mMount});
    }

    void everyWriteFailsCleanly()
    {
        initialiseLoginState(mMount);
        Installation::create(QStringLiteral("pw"));
        const QString bookPath = ProgramFolder::resolve(Installation::firstBookPath());
        {
            Connection book(QStringLiteral("full_before"));
            book.openFile(bookPath);
            book.execute(QStringLiteral("INSERT INTO unit (unit_code, Unit_name) VALUES ('UN001', '个')"));
        }
        const QString config = mMount + QStringLiteral("/config.ini");
        const QByteArray configBefore = read(config);
        QImage picture(800, 600, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        const QString source = mDir.filePath(QStringLiteral("picture.png"));
        QVERIFY(picture.save(source));
        fill();

        // config.ini: refused with a message, the file as it was.
        QVERIFY_THROWS_EXCEPTION(Error, ConfigFile().writeString(QStringLiteral("DB"), QStringLiteral("Path"), QString(400, QLatin1Char('x'))));
        QCOMPARE(read(config), configBefore);

        // A backup: refused, nothing under the target name or a temporary one.
        const QString target = mMount + QStringLiteral("/backup.db");
        QVERIFY_THROWS_EXCEPTION(Error, BookBackup::run(QStringLiteral("默认账本"), target));
        QVERIFY(!QFile::exists(target));
        QCOMPARE(QDir(mMount).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden), QStringList());

        // A goods picture: refused, no file.
        QVERIFY_THROWS_EXCEPTION(Error, GoodsPictures(mMount + QStringLiteral("/Pic/Goods/")).store(source, QStringLiteral("SP1.jpg")));
        QVERIFY(!QFile::exists(mMount + QStringLiteral("/Pic/Goods/SP1.jpg")));

        // A document of many rows: refused as a whole, the book intact.
        {
            Connection book(QStringLiteral("full_during"));
            book.openFile(bookPath);
            bool failed = false;
            try {
                Transaction transaction(book, true);
                Query insert(book, QStringLiteral("INSERT INTO unit (unit_code, Unit_name, remark) VALUES (:c, '箱', :r)"));
                for (int i = 0; i < 20000; ++i)
                    insert.bind(QStringLiteral("c"), QStringLiteral("U%1").arg(i)).bind(QStringLiteral("r"), QString(200, QLatin1Char('r'))).execute();
                transaction.commit();
            } catch (const DbError &e) {
                failed = true;
                QVERIFY2(e.message().contains(QStringLiteral("full"), Qt::CaseInsensitive), qPrintable(e.message()));
            }
            QVERIFY(failed);
            Query count(book, QStringLiteral("SELECT COUNT(*) FROM unit"));
            QCOMPARE(count.open().value(0, 0).toInt(), 1);
        }

        // Room again: everything works and the book checks out.
        QVERIFY(QFile::remove(mMount + QStringLiteral("/filler")));
        ConfigFile().writeString(QStringLiteral("DB"), QStringLiteral("Path"), Installation::firstBookPath());
        BookBackup::run(QStringLiteral("默认账本"), target);
        Connection backup(QStringLiteral("full_after"));
        backup.openFile(target);
        QCOMPARE(InstallationCheck::checkAccountBook(backup), QStringList());
        releaseLoginState();
    }
};

QTEST_MAIN(TestFullDisk)
#include "tst_fulldisk.moc"
