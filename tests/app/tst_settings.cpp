// config.ini, the login state it sets up, and program-folder paths.
#include "app/inifile.h"
#include "app/loginstate.h"
#include "app/programfolder.h"
#include "app/textcodec.h"
#include "app/error.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace qm;

namespace {
// The result of open is not checked, so a missing file reads as an empty string.
QString readAll(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}
} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void iniReadsCaseInsensitivelyAndMissingAsEmpty()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("config.ini"));
        IniFile missing(path);
        // A config.ini that does not exist reads every key as empty and does not throw.
        QCOMPARE(missing.readString(QStringLiteral("DB"), QStringLiteral("Path")), QString());

        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The section and key are in a different case here, the lines end in CRLF, a ";" comment
        // comes first, and there are blanks around "=".
        f.write("; comment\r\n[sys_setting]\r\nDBTYPE = sqlserver\r\n[DB]\r\npath=db\\Book.db\r\n");
        f.close();
        IniFile ini(path);
        // Section and key names match regardless of case, and the blanks around "=" are not part
        // of the value.
        QCOMPARE(ini.readString(QStringLiteral("SYS_Setting"), QStringLiteral("DBType")), QStringLiteral("sqlserver"));
        QCOMPARE(ini.readString(QStringLiteral("db"), QStringLiteral("PATH")), QStringLiteral("db\\Book.db"));
        // An unknown key in a known section and a section that does not exist both read as empty.
        QCOMPARE(ini.readString(QStringLiteral("DB"), QStringLiteral("other")), QString());
        QCOMPARE(ini.readString(QStringLiteral("nosection"), QStringLiteral("path")), QString());
    }

    void iniWritesAtOnceKeepingOtherLines()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("config.ini"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("; installer notes\n[SYS_Setting]\nDBType=\npicPath=default\n\n[DB]\n# the book\nPath=db\\A.db\n");
        f.close();

        IniFile ini(path);
        // The three writes cover three cases: a key that exists but is named in a different case,
        // a new key in an existing section, and a new section.
        ini.writeString(QStringLiteral("db"), QStringLiteral("path"), QStringLiteral("db\\账本二.db"));
        ini.writeString(QStringLiteral("SYS_Setting"), QStringLiteral("ShowCustomFilter"), QStringLiteral("true"));
        ini.writeString(QStringLiteral("DefaultSetting"), QStringLiteral("Username"), QStringLiteral("张三"));

        // A second object sees every write at once.
        IniFile other(path);
        QCOMPARE(other.readString(QStringLiteral("DB"), QStringLiteral("Path")), QStringLiteral("db\\账本二.db"));
        QCOMPARE(other.readString(QStringLiteral("defaultsetting"), QStringLiteral("username")), QStringLiteral("张三"));
        // In the expected text, the existing key stays where it was but takes the case it was
        // written with ("path"). The new key follows the last key of its section, before the blank
        // line. The new section goes at the end, after a blank line. Comments are left untouched.
        QCOMPARE(readAll(path),
                 QStringLiteral("; installer notes\n[SYS_Setting]\nDBType=\npicPath=default\nShowCustomFilter=true\n\n"
                                "[DB]\n# the book\npath=db\\账本二.db\n\n[DefaultSetting]\nUsername=张三\n"));
        // After a write the file must not be readable by the group or by others.
        QCOMPARE(QFile(path).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
        // Only config.ini is left in the folder, with no working or backup file beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("config.ini")});
    }

    void iniInGbkReadsAndWritesKeepingOtherBytes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("config.ini"));
        // What a Chinese Windows installation writes: GBK, CRLF, a comment in Chinese.
        QByteArray original;
        // The GBK bytes are checked not to be valid UTF-8, so IniFile has to recognise the file as
        // GBK to read the name.
        QVERIFY(TextCodec::toGbk(QStringLiteral("; 设置文件\r\n[DefaultSetting]\r\nUsername=张三\r\n[DB]\r\nPath=db\\账本.db\r\n"), &original));
        QVERIFY(!TextCodec::isUtf8(original));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(original);
        f.close();

        IniFile ini(path);
        QCOMPARE(ini.readString(QStringLiteral("DefaultSetting"), QStringLiteral("Username")), QStringLiteral("张三"));
        ini.writeString(QStringLiteral("DB"), QStringLiteral("Path"), QStringLiteral("db\\新账本.db"));
        QCOMPARE(ini.readString(QStringLiteral("DB"), QStringLiteral("Path")), QStringLiteral("db\\新账本.db"));
        QByteArray expected;
        QVERIFY(TextCodec::toGbk(QStringLiteral("; 设置文件\r\n[DefaultSetting]\r\nUsername=张三\r\n[DB]\r\nPath=db\\新账本.db\r\n"), &expected));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The whole file, with its Chinese comment and CRLF line ends, must equal the GBK encoding
        // of the edited text byte for byte.
        QCOMPARE(f.readAll(), expected);
        f.close();

        // Neither UTF-8 nor GBK: read as well as possible, never written.
        QVERIFY(f.open(QIODevice::WriteOnly));
        // These 0xFF bytes are neither UTF-8 nor GBK. The same ini object is used again, and the
        // write is expected to throw Error and leave the bytes unchanged.
        f.write("[DB]\nPath=\xff\xff\n");
        f.close();
        QVERIFY_THROWS_EXCEPTION(Error, ini.writeString(QStringLiteral("DB"), QStringLiteral("Path"), QStringLiteral("x")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("[DB]\nPath=\xff\xff\n"));
        f.close();

        // A GBK file whose only bytes that are not UTF-8 are in the line
        // written: the file must not turn into one read as UTF-8.
        auto writeGbk = [&](const QString &text) {
            QByteArray bytes;
            QVERIFY(TextCodec::toGbk(text, &bytes));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
            f.close();
        };
        // Only ASCII besides: the new line is written in escapes and reads back.
        writeGbk(QStringLiteral("[DB]\r\nPath=账本.db\r\nType=1\r\n"));
        // The file is GBK only because of the line being replaced, and everything else is ASCII.
        // The new value must still read back, and the neighbouring key Type must too.
        ini.writeString(QStringLiteral("DB"), QStringLiteral("Path"), QStringLiteral("贸.db"));
        QCOMPARE(ini.readString(QStringLiteral("DB"), QStringLiteral("Path")), QStringLiteral("贸.db"));
        QCOMPARE(ini.readString(QStringLiteral("DB"), QStringLiteral("Type")), QStringLiteral("1"));
        // Another line whose GBK bytes happen to be valid UTF-8 (贸 is C3 B3):
        // writing would change how that line reads, so nothing is written.
        writeGbk(QStringLiteral("[DefaultSetting]\r\nUsername=贸\r\n[DB]\r\nPath=账本.db\r\n"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        // Here the Username line stays GBK, and its bytes would read as valid UTF-8 text. The
        // write is expected to throw, and the file is compared with its bytes from before.
        QVERIFY_THROWS_EXCEPTION(Error, ini.writeString(QStringLiteral("DB"), QStringLiteral("Path"), QStringLiteral("a.db")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        f.close();
        QCOMPARE(ini.readString(QStringLiteral("DefaultSetting"), QStringLiteral("Username")), QStringLiteral("贸"));

        // A GBK byte that grows to three UTF-8 bytes (0x80, the euro sign), many times over.
        QString euros;
        // Each 0x80 byte decodes to U+20AC, three bytes in UTF-8, so 300 input bytes give 900
        // UTF-8 bytes. The round trip must give back exactly 300 bytes of 0x80.
        QVERIFY(TextCodec::fromGbk(QByteArray(300, '\x80'), &euros));
        QCOMPARE(euros, QString(300, QChar(0x20AC)));
        QByteArray back;
        QVERIFY(TextCodec::toGbk(euros, &back));
        QCOMPARE(back, QByteArray(300, '\x80'));
    }

    void iniKeepsBomAndLineEnds()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("config.ini"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file starts with a UTF-8 byte order mark, uses CRLF line ends, and has a comment
        // with blanks at both ends.
        f.write("\xEF\xBB\xBF[SYS_Setting]\r\nDBType=\r\n;  note  \r\n");
        f.close();
        IniFile ini(path);
        ini.writeString(QStringLiteral("SYS_Setting"), QStringLiteral("picPath"), QStringLiteral("default"));
        ini.writeString(QStringLiteral("DB"), QStringLiteral("Path"), QStringLiteral("db\\A.db"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The mark, the CRLF ends and the comment's blanks are all kept. The new key goes after
        // the comment, the last line of its section, and the new section follows a blank CRLF
        // line.
        QCOMPARE(f.readAll(), QByteArray("\xEF\xBB\xBF[SYS_Setting]\r\nDBType=\r\n;  note  \r\npicPath=default\r\n\r\n[DB]\r\nPath=db\\A.db\r\n"));
    }

    // Each value is tried in a plain file and in a GBK file that starts with a Chinese comment.
    void iniStoresEveryValueExactly_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("gbk");
        for (const bool gbk : {false, true}) {
            const char *file = gbk ? " (GBK file)" : "";
            QTest::newRow(qPrintable(QStringLiteral("plain") + file)) << QStringLiteral("db\\A.db") << gbk;
            QTest::newRow(qPrintable(QStringLiteral("line breaks") + file)) << QStringLiteral("a\nb\r\nc") << gbk;
            QTest::newRow(qPrintable(QStringLiteral("blanks at the ends") + file)) << QStringLiteral("  x  ") << gbk;
            QTest::newRow(qPrintable(QStringLiteral("quotes and backslashes") + file)) << QStringLiteral("\"C:\\x\\\"") << gbk;
            // Includes U+0000, so the stored form must carry a NUL character that a plain INI line
            // cannot hold as it is.
            QTest::newRow(qPrintable(QStringLiteral("control characters") + file)) << QString::fromUtf16(u"\u0001\u0000\u007f\u00ff") << gbk;
            QTest::newRow(qPrintable(QStringLiteral("outside GBK") + file)) << QStringLiteral("한국어 €") << gbk;
            // A scrambled password is stored through the same quoted form as any other value.
            QTest::newRow(qPrintable(QStringLiteral("scrambled password") + file)) << ScrambleSetting(QStringLiteral("\t密码 with\x09 tab")) << gbk;
        }
    }

    void iniStoresEveryValueExactly()
    {
        QFETCH(QString, value);
        QFETCH(bool, gbk);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("config.ini"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QByteArray head;
        QVERIFY(TextCodec::toGbk(QStringLiteral("; 中文\n[SQL_SERVER]\n"), &head));
        f.write(gbk ? head : QByteArray("[SQL_SERVER]\n"));
        f.close();
        IniFile ini(path);
        ini.writeString(QStringLiteral("SQL_SERVER"), QStringLiteral("password"), value);
        QCOMPARE(ini.readString(QStringLiteral("SQL_SERVER"), QStringLiteral("password")), value);
        // A fresh object reads another key of the section as empty, so the stored value has not
        // leaked into a second key.
        QCOMPARE(IniFile(path).readString(QStringLiteral("SQL_SERVER"), QStringLiteral("Database")), QString());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Values with line breaks still take one line. The plain file has the section and key (two
        // newlines), and the GBK file also has its comment (three).
        QCOMPARE(f.readAll().count('\n'), gbk ? 3 : 2);
    }

    void iniReadsStoredScrambledValuesLiterally()
    {
        // Values written before the quoted form existed read as they stand;
        // a scrambled value always ends in its filler, never in a quote.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("config.ini"));
        // The scrambled value starts with a quote, like a value in the quoted form, but it is
        // written raw and must read back unchanged.
        const QString scrambled = ScrambleSetting(QStringLiteral("!sa"));
        QVERIFY(scrambled.startsWith(QLatin1Char('"')));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write((QStringLiteral("[SQL_SERVER]\nUsername=") + scrambled + QStringLiteral("\npicPath=\"C:\\pics\"\n")).toUtf8());
        f.close();
        IniFile ini(path);
        QCOMPARE(DescrambleSetting(ini.readString(QStringLiteral("SQL_SERVER"), QStringLiteral("Username"))), QStringLiteral("!sa"));
        // A quoted value written by hand also keeps its quotes, since it reads as it stands.
        QCOMPARE(ini.readString(QStringLiteral("SQL_SERVER"), QStringLiteral("picPath")), QStringLiteral("\"C:\\pics\""));
    }

    void descramble_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("plain");
        QTest::newRow("empty") << QString() << QString();
        // Characters at the second, fourth and later positions are dropped. Each character kept is
        // lowered by its count among those kept: b−1, c−2, d−3 gives "aaa", and "b" alone gives
        // "a".
        QTest::newRow("one character") << QStringLiteral("b") << QStringLiteral("a");
        QTest::newRow("drops even positions") << QStringLiteral("bXcYdZ") << QStringLiteral("aaa");
        QTest::newRow("round trip") << ScrambleSetting(QStringLiteral("p@ss;word=1")) << QStringLiteral("p@ss;word=1");
    }

    void descramble()
    {
        QFETCH(QString, stored);
        QFETCH(QString, plain);
        QCOMPARE(DescrambleSetting(stored), plain);
    }

    void dbTypeSelectsEngine_data()
    {
        QTest::addColumn<QString>("dbType");
        QTest::addColumn<bool>("isAccess");
        QTest::newRow("upper") << QStringLiteral("SQLSERVER") << false;
        QTest::newRow("lower") << QStringLiteral("sqlserver") << false;
        QTest::newRow("postgresql") << QStringLiteral("PostgreSQL") << false;
        // Only the engine names themselves select an engine, in any case. "SQL SERVER" with a
        // blank, an empty value and "ACCESS" all give Access.
        QTest::newRow("with blank") << QStringLiteral("SQL SERVER") << true;
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("access") << QStringLiteral("ACCESS") << true;
    }

    void dbTypeSelectsEngine()
    {
        QFETCH(QString, dbType);
        QFETCH(bool, isAccess);
        // The temporary program folder holds this config.ini, and SoftwareInfo reads its DBType
        // from it.
        test::TempProgramFolder folder(QStringLiteral("[SYS_Setting]\nDBType=%1\n").arg(dbType));
        QCOMPARE(SoftwareInfo().IsAccess, isAccess);
    }

    void startupState()
    {
        test::TempProgramFolder folder(QStringLiteral("[SYS_Setting]\npicPath=default\n"));
        QCOMPARE(SoftwareInfo().ProductName, QStringLiteral("Quillmoor"));
        QCOMPARE(SoftwareInfo().Version, QStringLiteral("3.0"));
        QCOMPARE(SoftwareInfo().Title, QStringLiteral("Quillmoor3.0"));
        QVERIFY(CurrentUser().UserName.isEmpty());
        QCOMPARE(CurrentAccountBook().ID, 0);
        // folder.path() ends in a slash, so "default" gives the folder's Pic/Goods/ folder.
        QCOMPARE(GoodsPicPath(), folder.path() + QStringLiteral("Pic/Goods/"));
    }

    void picPath_data()
    {
        QTest::addColumn<QString>("picPath");
        QTest::addColumn<QString>("expected");
        QTest::newRow("default") << QStringLiteral("default") << QStringLiteral("<folder>Pic/Goods/");
        // Only the lower-case "default" means the program folder. "Default" is returned as
        // written, like any other folder name.
        QTest::newRow("capital Default is a folder name") << QStringLiteral("Default") << QStringLiteral("Default");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("other folder") << QStringLiteral("/srv/pictures/") << QStringLiteral("/srv/pictures/");
    }

    void picPath()
    {
        QFETCH(QString, picPath);
        QFETCH(QString, expected);
        test::TempProgramFolder folder(QStringLiteral("[SYS_Setting]\npicPath=%1\n").arg(picPath));
        QCOMPARE(GoodsPicPath(), QString(expected).replace(QStringLiteral("<folder>"), folder.path()));
    }

    void missingConfigReadsEmpty()
    {
        // With no config.ini, DBType reads as empty, which selects Access, and picPath reads as
        // empty.
        test::TempProgramFolder folder; // no config.ini at all
        QVERIFY(SoftwareInfo().IsAccess);
        QCOMPARE(GoodsPicPath(), QString());
        QCOMPARE(ConfigFile().readString(QStringLiteral("DB"), QStringLiteral("Path")), QString());
    }

    void resolveMatchesComponentsIgnoringCase()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("DB"));
        QFile(dir.filePath(QStringLiteral("DB/UserAccountBook001.db"))).open(QIODevice::WriteOnly);
        const QString base = dir.path() + QLatin1Char('/');
        // Backslashes become slashes, and each part of the path is matched to an existing entry
        // regardless of case: "db" finds "DB" and the file its stored name.
        QCOMPARE(ProgramFolder::resolveUnder(base, QStringLiteral("db\\useraccountbook001.DB")),
                 base + QStringLiteral("DB/UserAccountBook001.db"));
        // A file that does not exist keeps its own name, but the existing "DB" folder is still
        // matched.
        QCOMPARE(ProgramFolder::resolveUnder(base, QStringLiteral("db\\New.db")), base + QStringLiteral("DB/New.db"));
        // Parts with no match at all are kept as written.
        QCOMPARE(ProgramFolder::resolveUnder(base, QStringLiteral("Missing\\Sub\\x.db")), base + QStringLiteral("Missing/Sub/x.db"));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
