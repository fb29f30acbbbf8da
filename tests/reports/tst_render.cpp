// quillmoor-admin render: a template filled from a statement on an account
// book, written without a window.
#include "reports/engine/preparedreport.h"
#include "support/installedbook.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTest>

using namespace qm;

namespace {

// Resolves the tool from the test executable's directory into a sibling bin folder, so the test
// only runs from an installed or built tree with that layout.
QString adminTool() { return QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/quillmoor-admin"); }

// The detail band prints one line per row as user name and remark joined by a pipe, and the
// summary band prints the row count, so one matching row yields exactly two text items.
const char *kTemplate = R"(<report version="1">
  <band kind="detail" height="8"><text x="0" y="0" w="100" h="8">[User_name]|[remark]</text></band>
  <band kind="summary" height="8"><text x="0" y="0" w="100" h="8">共[COUNT()]人</text></band>
</report>)";

} // namespace

class TestRender : public QObject
{
    Q_OBJECT

private slots:
    void rendersEveryFormatAndChangesNothing()
    {
        test::InstalledProgramFolder folder;
        folder.writeFile(QStringLiteral("Report/Users.rmf"), kTemplate);
        const QString sql = QStringLiteral("SELECT User_name, :note AS remark FROM Sys_user WHERE type = 1");
        struct Case { QString out; QString file; };
        // Output and expected file names match, and the uppercase HTM case checks that a format is
        // still accepted when its extension is not lowercase.
        for (const Case &c : {Case{QStringLiteral("users.pdf"), QStringLiteral("users.pdf")},
                              Case{QStringLiteral("users.xlsx"), QStringLiteral("users.xlsx")},
                              Case{QStringLiteral("users.HTM"), QStringLiteral("users.HTM")},
                              Case{QStringLiteral("users.jpg"), QStringLiteral("users.jpg")},
                              Case{QStringLiteral("users.rmp"), QStringLiteral("users.rmp")}}) {
            QProcess tool;
            tool.start(adminTool(), {QStringLiteral("render"), folder.path(), QStringLiteral("1"), QStringLiteral("Users"), sql,
                                     folder.path() + c.out, QStringLiteral("note=O'Brien 备注")});
            QVERIFY(tool.waitForFinished(60000));
            // Standard error is attached as the failure message, so a failed render shows the
            // tool's own complaint.
            QVERIFY2(tool.exitCode() == 0, qPrintable(QString::fromUtf8(tool.readAllStandardError())));
            QVERIFY2(QFile::exists(folder.path() + c.file), qPrintable(c.file));
        }
        // Only the rmp output is read back, because it is the one format whose page items this
        // test can inspect.
        const reports::PreparedReport report = reports::PreparedReport::load(folder.path() + QStringLiteral("users.rmp"));
        // The first item is the detail line for the single type 1 user, and the last is the
        // summary line with a count of 1.
        QCOMPARE(report.page(0).items.first().text(), QStringLiteral("超级用户|O'Brien 备注"));
        QCOMPARE(report.page(0).items.last().text(), QStringLiteral("共1人"));

        // A statement that would change the book is rolled back.
        QProcess tool;
        // The statement returns every user it deletes. With two users in the book, gone.rmp gets
        // two detail items plus one summary, giving 3 items.
        tool.start(adminTool(), {QStringLiteral("render"), folder.path(), QStringLiteral("1"), QStringLiteral("Users"),
                                 QStringLiteral("DELETE FROM Sys_user RETURNING User_name, '' AS remark"), folder.path() + QStringLiteral("gone.rmp")});
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), 0);
        QCOMPARE(reports::PreparedReport::load(folder.path() + QStringLiteral("gone.rmp")).page(0).items.size(), 3);
        // The same type 1 query renders 2 items again, one detail and one summary, which shows the
        // earlier DELETE did not remove the rows.
        QProcess again;
        again.start(adminTool(), {QStringLiteral("render"), folder.path(), QStringLiteral("1"), QStringLiteral("Users"), sql,
                                  folder.path() + QStringLiteral("again.rmp"), QStringLiteral("note=x")});
        QVERIFY(again.waitForFinished(60000));
        QCOMPARE(reports::PreparedReport::load(folder.path() + QStringLiteral("again.rmp")).page(0).items.size(), 2);
    }

    // Each row gives the arguments after the book folder, and text that standard error must
    // contain.
    void refusesBadInput_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown book") << QStringList{QStringLiteral("nosuch"), QStringLiteral("Users"), QStringLiteral("SELECT 1"), QStringLiteral("x.pdf")} << QStringLiteral("没有账本");
        QTest::newRow("missing template") << QStringList{QStringLiteral("1"), QStringLiteral("Nothing"), QStringLiteral("SELECT 1"), QStringLiteral("x.pdf")} << QStringLiteral("找不到报表模板");
        QTest::newRow("bad statement") << QStringList{QStringLiteral("1"), QStringLiteral("Users"), QStringLiteral("SELEC 1"), QStringLiteral("x.pdf")} << QStringLiteral("syntax error");
        QTest::newRow("unknown format") << QStringList{QStringLiteral("1"), QStringLiteral("Users"), QStringLiteral("SELECT User_name, 1 AS remark FROM Sys_user"), QStringLiteral("x.doc")} << QStringLiteral("不支持的输出格式");
        QTest::newRow("two commands") << QStringList{QStringLiteral("1"), QStringLiteral("Users"), QStringLiteral("SELECT 1; SELECT 2"), QStringLiteral("x.pdf")} << QStringLiteral("一次只能执行一条");
        // Only :who should be reported, so the quoted ':text' and the cast '::int' must not be
        // taken as parameter names.
        QTest::newRow("unbound name") << QStringList{QStringLiteral("1"), QStringLiteral("Users"), QStringLiteral("SELECT User_name FROM Sys_user WHERE User_name = :who AND remark <> ':text' AND type = 1::int"), QStringLiteral("x.pdf")} << QStringLiteral("参数 :who 没有给出值");
        // A trailing argument without an equals sign is rejected as a malformed name=value pair.
        QTest::newRow("bad value") << QStringList{QStringLiteral("1"), QStringLiteral("Users"), QStringLiteral("SELECT 1"), QStringLiteral("x.pdf"), QStringLiteral("novalue")} << QStringLiteral("名称=值");
    }

    void refusesBadInput()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        test::InstalledProgramFolder folder;
        folder.writeFile(QStringLiteral("Report/Users.rmf"), kTemplate);
        // Index 3 is always the output file. Prefixing it keeps every output inside the temporary
        // folder.
        args[3] = folder.path() + args[3];
        QProcess tool;
        tool.start(adminTool(), QStringList{QStringLiteral("render"), folder.path()} + args);
        QVERIFY(tool.waitForFinished(60000));
        // Every bad input must end with exit code 1 rather than a crash or success.
        QCOMPARE(tool.exitCode(), 1);
        const QString err = QString::fromUtf8(tool.readAllStandardError());
        QVERIFY2(err.contains(message), qPrintable(err));
    }
};

// Runs without a GUI application object, matching a tool that renders without a window.
QTEST_GUILESS_MAIN(TestRender)
#include "tst_render.moc"
