// Where the program folder is, and what a new one is filled with.
#include "app/programfolderlocator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace qm;

namespace {
// Makes the parent folders first, so a file several levels below the temporary folder can be
// written in one call.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened reads as an empty array, so any check that expects content fails
// instead of erroring.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestProgramFolder : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

private slots:
    // The rows run from the strongest rule to the weakest: option, environment, portable folder,
    // XDG_DATA_HOME, then the home folder. The files are written into mDir, which lives as long as
    // the test object, so the portable folder still holds config.ini when rulesInOrder runs.
    void rulesInOrder_data()
    {
        // A portable folder (config.ini beside the executable) and an installed one (without).
        writeFile(mDir.filePath(QStringLiteral("portable/config.ini")), "[DB]\n");
        QDir().mkpath(mDir.filePath(QStringLiteral("usr/bin")));
        const QString portable = mDir.filePath(QStringLiteral("portable"));
        const QString installed = mDir.filePath(QStringLiteral("usr/bin"));
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("executableDir");
        QTest::addColumn<QString>("xdg");
        QTest::addColumn<QString>("expected");
        // The trailing slash of the option is dropped: "/srv/firm/" is expected as "/srv/firm".
        QTest::newRow("--folder wins") << QStringLiteral("/srv/firm/") << QStringLiteral("/env") << portable << QStringLiteral("/xdg") << QStringLiteral("/srv/firm");
        QTest::newRow("then QUILLMOOR_FOLDER") << QString() << QStringLiteral("/env/q") << portable << QStringLiteral("/xdg") << QStringLiteral("/env/q");
        // An option of blanks only counts as no option, so the environment value is used.
        QTest::newRow("blank option ignored") << QStringLiteral("  ") << QStringLiteral("/env/q") << portable << QString() << QStringLiteral("/env/q");
        QTest::newRow("then the portable folder") << QString() << QString() << portable << QStringLiteral("/xdg") << portable;
        // The installed folder has no config.ini, so the XDG value is used with "/quillmoor"
        // appended: "/xdg" gives "/xdg/quillmoor".
        QTest::newRow("then XDG_DATA_HOME") << QString() << QString() << installed << QStringLiteral("/xdg") << QStringLiteral("/xdg/quillmoor");
        QTest::newRow("then ~/.local/share") << QString() << QString() << installed << QString() << QStringLiteral("/home/u/.local/share/quillmoor");
        // A relative XDG value is treated like an empty one, so the home folder "/home/u" gives
        // "/home/u/.local/share/quillmoor".
        QTest::newRow("relative XDG ignored") << QString() << QString() << installed << QStringLiteral("rel") << QStringLiteral("/home/u/.local/share/quillmoor");
    }

    void rulesInOrder()
    {
        QFETCH(QString, option);
        QFETCH(QString, environment);
        QFETCH(QString, executableDir);
        QFETCH(QString, xdg);
        QFETCH(QString, expected);
        // The last argument is the home folder, which the expected values of the last two rows are
        // built from.
        QCOMPARE(ProgramFolderLocator::locate(option, environment, executableDir, xdg, QStringLiteral("/home/u")), expected);
    }

    void newFolderIsFilledAndAFirmsOwnFilesStay()
    {
        // The installation's shared data, as cmake --install lays it out.
        const QString prefix = mDir.filePath(QStringLiteral("prefix"));
        writeFile(prefix + QStringLiteral("/bin/quillmoor"), "");
        writeFile(prefix + QStringLiteral("/share/quillmoor/config.ini"), "[SYS_Setting]\nDBType=\n");
        writeFile(prefix + QStringLiteral("/share/quillmoor/Report/Tessaly_Quotation.zrm"), "installed template");
        writeFile(prefix + QStringLiteral("/share/quillmoor/Report/Tessaly_ShouJu.zrm"), "installed receipt");
        writeFile(prefix + QStringLiteral("/share/quillmoor/Resource/normal1.jpg"), "picture");
        // The shared data is found from the executable's folder: prefix/bin gives
        // prefix/share/quillmoor.
        const QString shared = ProgramFolderLocator::sharedDataDir(prefix + QStringLiteral("/bin"));
        QCOMPARE(shared, prefix + QStringLiteral("/share/quillmoor"));

        const QString folder = mDir.filePath(QStringLiteral("home/.local/share/quillmoor"));
        // The firm edited its quotation template before.
        writeFile(folder + QStringLiteral("/Report/Tessaly_Quotation.zrm"), "the firm's own");
        // Four files are installed, and three copies are expected, because the firm's quotation
        // template is already in the folder. The checks below show that it keeps its own content.
        const QStringList copied = ProgramFolderLocator::fill(folder, shared);
        QCOMPARE(copied.size(), 3);
        for (const char *sub : {"DB", "Pic/Goods"})
            QVERIFY(QDir(folder + QLatin1Char('/') + QString::fromLatin1(sub)).exists());
        // Only "DB" is made, so on a case-sensitive file system no second "db" folder exists
        // beside it.
        QVERIFY(!QDir(folder + QStringLiteral("/db")).exists()); // one folder for DB and db
        QCOMPARE(readFile(folder + QStringLiteral("/Report/Tessaly_Quotation.zrm")), QByteArray("the firm's own"));
        QCOMPARE(readFile(folder + QStringLiteral("/Report/Tessaly_ShouJu.zrm")), QByteArray("installed receipt"));
        QCOMPARE(readFile(folder + QStringLiteral("/Resource/normal1.jpg")), QByteArray("picture"));
        // The copied config.ini must not be readable by the group or by others.
        QCOMPARE(QFile(folder + QStringLiteral("/config.ini")).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());

        // A second start copies nothing and changes nothing.
        writeFile(folder + QStringLiteral("/config.ini"), "[DB]\nPath=db\\\\Mine.db\n");
        // Once every file is present, fill returns an empty list and leaves the edited config.ini
        // as it is.
        QCOMPARE(ProgramFolderLocator::fill(folder, shared), QStringList());
        QCOMPARE(readFile(folder + QStringLiteral("/config.ini")), QByteArray("[DB]\nPath=db\\\\Mine.db\n"));
    }
};

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "tst_programfolder.moc"
