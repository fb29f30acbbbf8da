// quillmoor-admin: installs and looks after a Quillmoor program folder.
//
//   quillmoor-admin init DIR               a new installation in DIR
//   quillmoor-admin check DIR              integrity check of every database
//   quillmoor-admin upgrade DIR [BOOK]     the system database and one or every
//                                          book brought to this program's version
//   quillmoor-admin backup DIR BOOK FILE   a consistent copy of an account book
//   quillmoor-admin restore DIR BOOK FILE  a backup (plain or .gz) put in the book's place
//   quillmoor-admin server DIR HOST[:PORT] DATABASE USER
//                                          the account book on a PostgreSQL server
//                                          (password from standard input)
//   quillmoor-admin copy-book DIR FILE     a SQLite book into the server database
//   quillmoor-admin render DIR BOOK TEMPLATE SQL OUT [NAME=VALUE ...]
//                                          a report written without a window
//   quillmoor-admin print DIR BOOK KIND KEY... OUT|--printer NAME
//                                          a printout of the program without a window
//   quillmoor-admin generate DIR BOOK work-forms|ware-out|shipment CODE
//                                          the derived forms of an order form
//   quillmoor-admin import DIR BOOK KIND FILE [--dry-run] [--only-good] [--create-categories] [--pictures FOLDER]
//                                          clients, suppliers, goods, units or price tables from xlsx, ods or csv
//   quillmoor-admin export DIR BOOK KIND FILE [--gbk] [--subject S]
//                                          a list as its window shows it, to xlsx or csv
//   quillmoor-admin --help | help [COMMAND] | COMMAND --help | --version
//
// Exit status 0 on success, 1 on a failure, 2 on a usage error.
#include "app/error.h"
#include "app/loginstate.h"
#include "db/bookbackup.h"
#include "db/bookrestore.h"
#include "db/bookcopy.h"
#include "db/installation.h"
#include "db/installationcheck.h"
#include "db/installationupgrade.h"
#include "app/programfolder.h"
#include "db/connection.h"
#include "db/datamodule.h"
#include "db/listedbook.h"
#include "app/programfolderlocator.h"
#include "db/query.h"
#include "db/serverbookbackup.h"
#include "imports/importcheck.h"
#include "imports/importwriter.h"
#include "main/skin.h"
#include "reports/engine/exporters.h"
#include "reports/engine/templatefile.h"
#include "reports/reportform.h"
#include "start/exportcommand.h"
#include "start/generatecommand.h"
#include "start/printcommand.h"

#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QDir>
#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

// Standard output as one stream shared by every command, made at its first use; what is written
// stays buffered until a flush, which is why results are flushed before errors follow and again at
// the end of main.
QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Standard error as one shared, buffered stream: error messages, usage text shown after a wrong
// command line and the password prompts go here, so standard output carries only results.
QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// One command's help: the name that `help COMMAND` matches, the synopsis line, then the Chinese
// and the English description printed one after the other.
struct CommandHelp
{
    const char *name;
    const char *synopsis;
    const char *chinese;
    const char *english;
};

// Help prints these entries in this order; `help NAME` finds an entry only by an exact match of
// its name, so each command that main dispatches needs an entry here to have its own help.
const CommandHelp kCommands[] = {
    {"init", "init DIR",
     "在程序文件夹 DIR 中新建安装：系统数据库、一个账本和一个空账本模板，并放入报表模板和界面图片。\n"
     "超级用户的密码从终端（输入两次）或标准输入的第一行读取。上次中断的安装会先被完成或清理。",
     "Creates a new installation in the program folder DIR: the system database, one account book and an empty\n"
     "model book, with the report templates and skin pictures. The super user's password is read from the terminal\n"
     "(twice) or from the first line of standard input. An interrupted installation is finished or cleared first."},
    {"check", "check DIR",
     "检查系统数据库和其中列出的每个账本（服务器上的账本也检查），报告缺少的表、字段、计数器和损坏。",
     "Checks the system database and every account book it lists (also a book on the server): missing tables,\n"
     "columns, counters, damage."},
    {"upgrade", "upgrade DIR [BOOK]",
     "把系统数据库和账本 BOOK（不写时为列出的每个账本）升级到本程序的版本，逐步显示；每个数据库在一个事务中升级，\n"
     "失败时保持原样；SQLite 账本升级前先在旁边写一份带旧版本号和日期的备份。比本程序新的数据库不会被改动。",
     "Brings the system database and the account book BOOK (every listed book when omitted) to this program's\n"
     "version, printing each step. Each database is upgraded in one transaction and left as it was on a failure; a\n"
     "SQLite book is first copied beside itself under a name with its old version and the date. A database newer\n"
     "than this program is left alone."},
    {"backup", "backup DIR BOOK FILE",
     "把账本 BOOK（名称、数据库名或编号）一致地备份到新文件 FILE；先写到临时文件，检查无误后再改名。",
     "Writes a consistent copy of the account book BOOK (name, database name or number) to the new file FILE,\n"
     "through a temporary file that is checked before it is renamed."},
    {"restore", "restore DIR BOOK FILE",
     "用备份文件 FILE（普通或 gzip 压缩的账本文件；服务器上的账本：pg_dump 的 .dump 文件）恢复账本 BOOK：先检查备份（完整性、账本检查、版本：旧版先升级，\n"
     "新版拒绝），再把现在的账本备份到备份文件夹，然后替换；恢复期间其他工作站不能使用该账本。拒绝时说明原因，账本不变。",
     "Restores the account book BOOK from the backup FILE (a plain or gzip-compressed book file; a book on a server:\n"
     "a .dump file of pg_dump): the backup is\n"
     "checked first (integrity, the book check, its version: an older one is upgraded, a newer one refused), the\n"
     "current book is backed up into the backup folder, then replaced; other workstations are kept out meanwhile.\n"
     "When it refuses it says why and the book is unchanged."},
    {"server", "server DIR HOST[:PORT] DATABASE USER",
     "让 DIR 的账本使用 PostgreSQL 服务器 HOST 上的数据库 DATABASE，以用户 USER 连接；\n"
     "密码从终端或标准输入读取，决不写在命令行上，保存时加扰。写入后试连一次。",
     "Points the program folder DIR at the database DATABASE on the PostgreSQL server HOST as user USER. The\n"
     "password is read from the terminal or standard input, never from the command line, and stored scrambled.\n"
     "The connection is tried once after writing."},
    {"copy-book", "copy-book DIR FILE",
     "把 SQLite 账本文件 FILE 的全部表复制到 DIR 所设的服务器数据库（先运行 server 和 init）；\n"
     "在一个事务中完成；目标里已有业务数据时拒绝。",
     "Copies every table of the SQLite account-book file FILE into the server database of DIR (run server and\n"
     "init first), in one transaction; refused when the target already holds business data."},
    {"render", "render DIR BOOK TEMPLATE SQL OUT [NAME=VALUE ...]",
     "用账本 BOOK 上语句 SQL 的结果填充报表模板 TEMPLATE（Report 中的文件名或路径），写成 OUT：\n"
     ".pdf .xlsx .htm .jpg 或 .rmp；语句中的 :名称 参数取 名称=值 给出的值。",
     "Fills the report template TEMPLATE (a name in Report/ or a path) with the rows of SQL on the book BOOK and\n"
     "writes OUT: .pdf .xlsx .htm .jpg or .rmp; each :NAME in the statement takes the value of NAME=VALUE."},
    {"print", "print DIR BOOK KIND KEY... OUT [--dpi 96|150|300] | print DIR BOOK KIND KEY... --printer NAME|default [--copies N]",
     "用程序窗口打印时的同一份代码（语句、模板、图片、公司抬头、统计图表）打印账本 BOOK 中的单据或统计，\n"
     "写成 OUT（按扩展名：.pdf .xlsx .htm .jpg .rmp）或送到打印机（default 为默认打印机）。只读，不写账本。\n"
     "KEY 不存在时报告其名称并以 1 退出。KIND 和 KEY：",
     "Prints a document or a statistic of the book BOOK through exactly the code the program's windows print with\n"
     "(statement, template, pictures, the firm's heading, charts), to OUT (by its extension: .pdf .xlsx .htm .jpg .rmp)\n"
     "or to a printer (default: the default printer). Only reads the book. A KEY that does not exist is named, exit 1.\n"
     "KIND and KEY:"},
    {"generate", "generate DIR BOOK work-forms|ware-out|shipment CODE",
     "用订货单列表的同一个生成器，从账本 BOOK 的订货单 CODE 生成工作单（每个货品系列一份）、出仓单或出货单，\n"
     "覆盖先前生成的同类单据，并报告生成了什么；缺少货品系列或锁具型号的货品行会先列出。订货单不存在时以 1 退出。",
     "Generates from the order form CODE of the book BOOK its work forms (one per goods series), its ware-out form\n"
     "or its shipment form with the same generator as the order-form list, replacing the form generated before, and\n"
     "tells what it wrote; lines without a series or lock model are named first. A missing order form exits 1."},
    {"import", "import DIR BOOK KIND FILE [--dry-run] [--only-good] [--create-categories] [--pictures FOLDER]",
     "把文件 FILE（xlsx、ods 或 csv；csv 可为 UTF-8 或 GBK）中的 KIND（clients 客户、suppliers 供应商、goods 商品、units 计量单位、\n"
     "price-tables 单价表）导入账本 BOOK。按表头识别各列；写入前检查每一行，列出每个有问题的行（行号、列、值、原因）。\n"
     "有问题的行时什么也不写，退出码 1；--only-good 只导入没有问题的行（退出码 0）；--dry-run 只检查不写入。\n"
     "没有编号的行取流水号；--create-categories 新建文件中写的分类路径（如 酒店/五星）；--pictures 是商品图片所在的文件夹。\n"
     "全部写入在一个事务中完成。",
     "Imports KIND (clients, suppliers, goods, units, price-tables) from FILE (xlsx, ods or csv; csv in UTF-8 or GBK)\n"
     "into the book BOOK. Columns are recognised by their headers; every row is checked before anything is written and\n"
     "each refused value is listed (row, column, value, reason). With refused rows nothing is written and the exit\n"
     "status is 1; --only-good writes the good rows (exit 0); --dry-run only checks. Rows without a code draw running\n"
     "codes; --create-categories creates category paths such as 酒店/五星; --pictures names the folder of goods pictures.\n"
     "Everything is written in one transaction."},
    {"export", "export DIR BOOK KIND FILE [--gbk] [--subject S]",
     "把账本 BOOK 的列表 KIND（clients、suppliers、goods、units、price-tables、quotations 订货单、order-forms 收据、\n"
     "expenses 支出，--subject 0-3 为支出类型）按列表窗口打开时的样子（不含合计行）写成 FILE：.xlsx（数字为数字、日期为日期）\n"
     "或 .csv（UTF-8 带 BOM；--gbk 时为 GBK）。单价表写成客户编号和各价格格，导入时可直接读回。只读账本。",
     "Writes the list KIND of the book BOOK (clients, suppliers, goods, units, price-tables, quotations, order-forms,\n"
     "expenses of --subject 0-3) as its list window first shows it (without the footer) to FILE: .xlsx (numbers as numbers, dates as\n"
     "dates) or .csv (UTF-8 with a byte-order mark; GBK with --gbk). Price tables are written as the client code and\n"
     "the price cells, as the import reads them. Only reads the book."},
};

// Printed at the end of every help output, whether the help was asked for or shown after a usage
// error.
const char *kExitCodes =
    "退出码 / exit status: 0 成功 success; 1 失败 failure (message on standard error); 2 用法错误 usage error.\n";

/// The help of every command (`command` empty) or of one; returns the exit status.
int help(const QString &command, bool asked)
{
    // Help the user asked for goes to standard output; help shown because a command line was wrong
    // goes to standard error.
    QTextStream &stream = asked ? out() : err();
    // The full list counts as found at once; with a command named, found stays false until an
    // entry's name matches it.
    bool found = command.isEmpty();
    // The heading with the version is printed only for the full list.
    if (command.isEmpty())
        stream << "quillmoor-admin " << QM_VERSION << QStringLiteral("：安装和维护 Quillmoor 的程序文件夹 / installs and looks after a Quillmoor program folder\n\n");
    for (const CommandHelp &c : kCommands) {
        // The match is exact and case-sensitive, so `help Init` finds no entry.
        if (!command.isEmpty() && command != QLatin1String(c.name))
            continue;
        found = true;
        stream << "  quillmoor-admin " << c.synopsis << "\n" << QString::fromUtf8(c.chinese) << "\n" << c.english << "\n";
        // The print entry is followed by the printout kinds, read at run time from
        // Printouts::kinds(), so the help lists the kinds that table holds rather than a copy
        // written here.
        if (QLatin1String(c.name) == QLatin1String("print")) {
            for (const qm::PrintoutKind &k : qm::Printouts::kinds())
                stream << "    " << k.name << " " << k.keys << "\n        " << k.chinese << " / " << k.english << "\n";
        }
        stream << "\n";
    }
    // An unknown name still gets the general footer below.
    if (!found)
        stream << QStringLiteral("没有命令 / no command: ") << command << "\n";
    stream << "  quillmoor-admin --help | help [COMMAND] | COMMAND --help\n  quillmoor-admin --version\n\n" << QString::fromUtf8(kExitCodes);
    stream.flush();
    // 0 only when help was asked for and the command exists; help after a usage error, or for an
    // unknown command, gives 2. For example `help nothing` prints the no-command line and the
    // footer and returns 2.
    return asked && found ? 0 : 2;
}

// The full help on standard error with status 2, for a command line that matches no command.
int usage() { return help(QString(), false); }

/// One line of standard input, without echo when it is a terminal.
bool readSecretLine(const QString &prompt, QString &line)
{
    // Prompt and echo control apply only to a terminal; from a pipe or file the line is read with
    // no prompt, which lets a script supply the password.
    const bool terminal = isatty(STDIN_FILENO);
    termios saved{};
    if (terminal) {
        // The prompt goes to standard error so that redirected standard output never holds it.
        err() << prompt;
        err().flush();
        // The terminal's settings are saved so that exactly these are put back after reading,
        // whether or not a line came.
        tcgetattr(STDIN_FILENO, &saved);
        termios silent = saved;
        // Only ECHO is cleared: line editing and Enter still work, the typed characters are just
        // not shown.
        silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &silent);
    }
    std::string text;
    // False at end of input or on a read error; whatever text was read is still handed back in
    // `line`.
    const bool ok = static_cast<bool>(std::getline(std::cin, text));
    // Echo comes back before anything else is written, and a newline is added because the user's
    // Enter was not echoed.
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        err() << "\n";
        err().flush();
    }
    line = QString::fromStdString(text);
    // A line written with CRLF endings keeps its carriage return after getline; chopping it keeps
    // a password from ending in '\r'.
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    return ok;
}

/// The super user's password: asked twice on a terminal, one line otherwise.
QString readNewPassword()
{
    QString password;
    // No line at all, such as empty standard input, is told apart from an empty line, which is
    // refused next.
    if (!readSecretLine(QStringLiteral("超级用户密码："), password))
        throw qm::Error(QStringLiteral("没有读到超级用户的密码"));
    if (password.isEmpty())
        throw qm::Error(QStringLiteral("超级用户的密码不能为空"));
    // Confirmation is asked only on a terminal; piped input gives its first line once.
    if (isatty(STDIN_FILENO)) {
        QString again;
        readSecretLine(QStringLiteral("再输入一次："), again);
        // A mismatch throws, so init stops with exit 1 before anything is created.
        if (again != password)
            throw qm::Error(QStringLiteral("两次输入的密码不一致"));
    }
    return password;
}

/// Report templates and skin pictures that a program folder needs, where it
/// lacks them: templates from the Report folder beside this tool (a built
/// program folder) or of the installed shared data; skin pictures drawn
/// anew. A firm's own files are left alone. Returns the files written.
QStringList fillProgramFolder(const QString &dir)
{
    // fill reports the files it wrote; the pictures' paths are appended so the caller counts both
    // together.
    QStringList written = qm::ProgramFolderLocator::fill(
        dir, qm::ProgramFolderLocator::sharedDataDir(QCoreApplication::applicationDirPath()));
    // Skin pictures go into the folder's Resource subfolder.
    written << qm::skin::writeRuntimePictures(QDir(dir).absoluteFilePath(QStringLiteral("Resource")));
    return written;
}

int init(const QString &dir)
{
    // mkpath succeeds also for a folder that already exists, so init on an existing folder goes on
    // to the checks below.
    if (!QDir().mkpath(dir))
        throw qm::Error(QStringLiteral("无法创建文件夹：%1").arg(dir));
    // The Installation calls below take no folder argument, so DIR is established as the program
    // folder here, before any of them.
    qm::initialiseLoginState(dir);
    // An interrupted installation is dealt with first; when it is finished nothing new is created
    // and no password is asked.
    const qm::Installation::Resume resumed = qm::Installation::resumeInterrupted();
    if (resumed == qm::Installation::Resume::CleanedUp)
        out() << QStringLiteral("已清理上次中断的安装留下的文件。\n");
    if (resumed == qm::Installation::Resume::Finished) {
        out() << QStringLiteral("已完成上次中断的安装。\n");
    } else {
        // An existing system database is never overwritten: init on an installed folder ends with
        // exit 1.
        if (!qm::Installation::isMissing())
            throw qm::Error(QStringLiteral("%1 中已有系统数据库，不会覆盖").arg(dir));
        // The password is read only after the checks above, so a refused init never prompts.
        qm::Installation::create(readNewPassword());
    }
    // Templates and pictures are filled also after a resumed installation was finished.
    const QStringList copied = fillProgramFolder(dir);
    // The count is added only when files were written, e.g. "（放入了 12 个…）" for twelve files.
    out() << QStringLiteral("已在 %1 中新建安装").arg(QDir(dir).absolutePath())
          << (copied.isEmpty() ? QString() : QStringLiteral("（放入了 %1 个报表模板和界面图片）").arg(copied.size()))
          << QStringLiteral("。\n");
    return 0;
}

int check(const QString &dir)
{
    // Unlike init and server, check never creates the folder.
    if (!QDir(dir).exists())
        throw qm::Error(QStringLiteral("文件夹不存在：%1").arg(dir));
    qm::initialiseLoginState(dir);
    // Notes go to standard output, problems to standard error with the error prefix.
    const qm::InstallationCheck::Report report = qm::InstallationCheck::run();
    for (const QString &note : report.notes)
        out() << note << "\n";
    // The notes are flushed before any problem is written, so on a terminal the two streams appear
    // in order.
    out().flush();
    for (const QString &problem : report.problems)
        err() << QStringLiteral("错误：") << problem << "\n";
    if (!report.passed())
        err() << QStringLiteral("检查未通过：发现 %1 个问题。\n").arg(report.problems.size());
    else
        out() << QStringLiteral("检查通过。\n");
    // Any problem makes the exit status 1, even though every database was checked.
    return report.passed() ? 0 : 1;
}

int upgrade(const QString &dir, const QString &book)
{
    if (!QDir(dir).exists())
        throw qm::Error(QStringLiteral("文件夹不存在：%1").arg(dir));
    qm::initialiseLoginState(dir);
    // An empty book means every listed book, as the help says. Each progress line goes out and is
    // flushed as it comes: lines starting with the error prefix to standard error, the others to
    // standard output.
    const int failed = qm::InstallationUpgrade::run(book, [](const QString &line) {
        QTextStream &stream = line.startsWith(QStringLiteral("错误：")) ? err() : out();
        stream << line << "\n";
        stream.flush();
    });
    if (failed > 0)
        err() << QStringLiteral("有 %1 个数据库没有升级。\n").arg(failed);
    // run returns how many databases were not upgraded; one or more gives exit 1.
    return failed > 0 ? 1 : 0;
}

int server(const QStringList &args)
{
    // main calls this only with exactly five arguments, so args[1] to args[4] exist; args[0] is
    // the command name.
    const QString dir = args[1];
    // The folder is created when missing, since server may be run before init.
    if (!QDir().mkpath(dir))
        throw qm::Error(QStringLiteral("无法创建文件夹：%1").arg(dir));
    qm::initialiseLoginState(dir);
    // Host and an optional port come from HOST[:PORT]; database and user are then set from their
    // own arguments.
    qm::ServerParams params = qm::ServerParams::fromServerSetting(args[2]);
    params.database = args[3];
    params.user = args[4];
    if (params.host.isEmpty() || params.database.isEmpty() || params.user.isEmpty())
        throw qm::Error(QStringLiteral("服务器、数据库和用户名都不能为空"));
    // The password never comes from the command line; an empty line is accepted as it stands.
    if (!readSecretLine(QStringLiteral("数据库用户 %1 的密码：").arg(params.user), params.password))
        throw qm::Error(QStringLiteral("没有读到数据库用户的密码"));

    qm::IniFile &config = qm::ConfigFile();
    const QString section = QStringLiteral("SQL_SERVER");
    // The folder is switched to PostgreSQL in SYS_Setting; the server setting is stored trimmed
    // and unscrambled, database, user and password scrambled.
    config.writeString(QStringLiteral("SYS_Setting"), QStringLiteral("DBType"), QStringLiteral("POSTGRESQL"));
    config.writeString(section, QStringLiteral("server"), args[2].trimmed());
    config.writeString(section, QStringLiteral("Database"), qm::ScrambleSetting(params.database));
    config.writeString(section, QStringLiteral("Username"), qm::ScrambleSetting(params.user));
    config.writeString(section, QStringLiteral("password"), qm::ScrambleSetting(params.password));
    out() << QStringLiteral("已写入服务器设置：%1，数据库 %2，用户 %3。\n").arg(args[2].trimmed(), params.database, params.user);

    // What the program will read back is what is tried.
    qm::Connection probe(QStringLiteral("qm_admin_server_probe"));
    // The connection uses the parameters read back from the config file, not the ones in memory. A
    // failure leaves the settings written and gives exit 1 with both facts in the message.
    try {
        probe.openServer(qm::TDataModule1::serverParamsFromConfig());
    } catch (const qm::Error &error) {
        throw qm::Error(QStringLiteral("设置已写入，但无法连接数据库服务器：%1").arg(error.message()));
    }
    out() << QStringLiteral("已连接到数据库服务器。\n");
    return 0;
}

int copyBook(const QString &dir, const QString &file)
{
    if (!QDir(dir).exists())
        throw qm::Error(QStringLiteral("文件夹不存在：%1").arg(dir));
    qm::initialiseLoginState(dir);
    // IsAccess true means the folder still uses a book file, so there is no server target yet.
    if (qm::SoftwareInfo().IsAccess)
        throw qm::Error(QStringLiteral("%1 没有设为使用数据库服务器：请先运行 quillmoor-admin server").arg(dir));
    qm::Connection source(QStringLiteral("qm_copy_source"));
    // The source file is opened by its absolute path.
    source.openFile(QFileInfo(file).absoluteFilePath());
    qm::Connection target(QStringLiteral("qm_copy_target"));
    target.openServer(qm::TDataModule1::serverParamsFromConfig());
    // The copy reports rows per table; the rows are summed for the message, e.g. two tables of 10
    // and 5 rows print 2 tables, 15 rows.
    const QMap<QString, int> copied = qm::BookCopy::copy(source, target);
    int rows = 0;
    for (int n : copied)
        rows += n;
    out() << QStringLiteral("已把 %1 的 %2 个表、%3 行复制到服务器数据库。\n").arg(file).arg(copied.size()).arg(rows);
    return 0;
}

int backup(const QString &dir, const QString &book, const QString &file)
{
    if (!QDir(dir).exists())
        throw qm::Error(QStringLiteral("文件夹不存在：%1").arg(dir));
    qm::initialiseLoginState(dir);
    // BOOK may be a name, a database name or a number, as the help says; a failure throws and main
    // reports it with exit 1.
    qm::BookBackup::run(book, file);
    out() << QStringLiteral("账本[%1]已备份到 %2\n").arg(book, file);
    return 0;
}

int restore(const QString &dir, const QString &book, const QString &file)
{
    if (!QDir(dir).exists())
        throw qm::Error(QStringLiteral("文件夹不存在：%1").arg(dir));
    qm::initialiseLoginState(dir);
    // The listed book's path is resolved against the program folder; only the file branch below
    // uses it.
    const QString bookFile = qm::ProgramFolder::resolve(qm::listedBookPath(book));
    const QString backup = QFileInfo(file).absoluteFilePath();
    // A file book is restored from the file; otherwise the server book from the dump. Both get the
    // backup settings and the current time.
    const qm::RestoreResult result =
        qm::SoftwareInfo().IsAccess
            ? qm::BookRestore::run(bookFile, backup, qm::BackupSettings::read(), QDateTime::currentDateTime())
            : qm::ServerBookBackup::restore(qm::TDataModule1::serverParamsFromConfig(), backup, qm::BackupSettings::read(),
                                            QDateTime::currentDateTime());
    // The copy of the replaced book is named only when the restore reports one.
    if (!result.replacedBackup.isEmpty())
        out() << QStringLiteral("恢复前的账本已备份到 %1\n").arg(result.replacedBackup);
    // An older backup is upgraded during the restore, and its version is reported here.
    if (result.upgraded)
        out() << QStringLiteral("备份中的账本是第%1版，已升级。\n").arg(result.version);
    out() << QStringLiteral("账本[%1]已从 %2 恢复。\n").arg(book, file);
    return 0;
}

int render(const QStringList &args)
{
    // main calls this only with at least six arguments, so DIR, BOOK, TEMPLATE, SQL and OUT are
    // args[1] to args[5].
    const QString dir = args[1];
    if (!QDir(dir).exists())
        throw qm::Error(QStringLiteral("文件夹不存在：%1").arg(dir));
    qm::initialiseLoginState(dir);
    QVariantMap values;
    // Each argument after OUT is split at its first '=', so "a=b=c" gives name a, value "b=c". eq
    // <= 0 rejects a missing '=' and an empty name; a repeated name keeps its last value.
    for (const QString &pair : args.mid(6)) {
        const int eq = pair.indexOf(QLatin1Char('='));
        if (eq <= 0)
            throw qm::Error(QStringLiteral("参数应写成 名称=值：%1").arg(pair));
        values.insert(pair.left(eq), pair.mid(eq + 1));
    }
    // TEMPLATE is used as a path when it names an existing file; otherwise it is looked up in the
    // Report folder of the program folder.
    QString templatePath = args[3];
    if (!QFileInfo(templatePath).isFile())
        templatePath = qm::reports::TemplateFile::locate(qm::ProgramFolder::path() + QStringLiteral("Report/"), args[3]);
    if (templatePath.isEmpty())
        throw qm::Error(QStringLiteral("找不到报表模板：%1").arg(args[3]));

    // A placeholder without a value would silently select nothing.
    QStringList unbound;
    // Every placeholder of the statement must have a value, and this is checked before the book is
    // opened; values for names the statement lacks are kept without complaint.
    for (const QString &name : qm::Query::placeholderNames(args[4])) {
        if (!values.contains(name))
            unbound << QLatin1Char(':') + name;
    }
    if (!unbound.isEmpty())
        throw qm::Error(QStringLiteral("语句中的参数 %1 没有给出值：请在命令最后写上 名称=值").arg(unbound.join(QStringLiteral("、"))));

    // BOOK is opened as the system database lists it.
    qm::Connection book(QStringLiteral("qm_render_book"));
    qm::openListedBook(book, args[2]);
    // The statement only reads: whatever it might change is rolled back.
    qm::Transaction readOnly(book);
    const qm::reports::PreparedReport report = qm::reports::prepareFromStatement(book, templatePath, args[4], values);

    // The format follows OUT's extension; the file names written are listed in the message.
    const QStringList written = qm::reports::exportByExtension(report, args[5]);
    out() << QStringLiteral("已写出 %1 页：%2\n").arg(report.pageCount()).arg(written.join(QStringLiteral("，")));
    return 0;
}

int generate(const QStringList &args)
{
    // parse gets the arguments without the command name. Its errors are usage errors, answered
    // with the generate help and exit 2; errors from run reach main and give exit 1.
    qm::GenerateCommand command;
    try {
        command = qm::GenerateCommand::parse(args.mid(1));
    } catch (const qm::Error &error) {
        err() << QStringLiteral("错误：") << error.message() << "\n\n";
        help(QStringLiteral("generate"), false);
        return 2;
    }
    // One output line for each line run reports.
    for (const QString &line : command.run())
        out() << line << "\n";
    return 0;
}

/// quillmoor-admin import: checks the file, lists every refused value and
/// writes the good rows when there are no others or --only-good says so.
int importList(const QStringList &args)
{
    QStringList positional;
    bool dryRun = false;
    bool onlyGood = false;
    qm::imports::ImportOptions options;
    // Options may stand anywhere. --pictures takes the next argument only when one follows; a
    // trailing --pictures becomes a fifth positional argument and so a usage error.
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--dry-run"))
            dryRun = true;
        else if (args[i] == QLatin1String("--only-good"))
            onlyGood = true;
        else if (args[i] == QLatin1String("--create-categories"))
            options.createCategories = true;
        else if (args[i] == QLatin1String("--pictures") && i + 1 < args.size())
            options.pictureFolder = args[++i];
        else
            positional << args[i];
    }
    // value() gives an empty string for a short list, so byName is asked with "" instead of
    // reading past the end.
    const qm::imports::ImportKind *kind = qm::imports::ImportKind::byName(positional.value(2));
    // A wrong number of positionals or an unknown kind is a usage error, exit 2; the kind is named
    // only when the count was right.
    if (positional.size() != 4 || !kind) {
        if (positional.size() == 4)
            err() << QStringLiteral("错误：没有这种导入：%1\n\n").arg(positional.value(2));
        help(QStringLiteral("import"), false);
        return 2;
    }
    if (!QDir(positional[0]).exists())
        throw qm::Error(QStringLiteral("文件夹不存在：%1").arg(positional[0]));
    qm::initialiseLoginState(positional[0]);
    // A folder set by --pictures wins over this default.
    if (options.pictureFolder.isEmpty()) // pictures named in the file sit beside it
        options.pictureFolder = QFileInfo(positional[3]).absolutePath();
    const qm::imports::SheetRows rows = qm::imports::readSheet(positional[3]);
    const qm::imports::ColumnMapping mapping = qm::imports::ColumnMapping::guess(*kind, rows);
    // A negative header row means no header was recognised; the message offers the kind's first
    // field caption as an example.
    if (mapping.headerRow() < 0)
        throw qm::Error(QStringLiteral("文件中找不到%1的表头（如 %2）").arg(kind->caption, kind->fields.constFirst().caption));
    QStringList mapped;
    // Only the columns mapped to a field are listed; others in the file are ignored.
    for (int c = 0; c < mapping.columnCount(); ++c) {
        if (mapping.fieldOf(c) >= 0)
            mapped << kind->fields[mapping.fieldOf(c)].caption;
    }
    qm::Connection book(QStringLiteral("qm_import_book"));
    qm::openListedBook(book, positional[1]);
    // Every row is checked against the open book before anything is written.
    const qm::imports::ImportPlan plan = qm::imports::ImportCheck(book, *kind, options).run(rows, mapping);
    // The header row is zero-based, so 1 is added: a header in the first row prints as 第1行.
    out() << QStringLiteral("表头在第%1行，导入的列：%2\n").arg(mapping.headerRow() + 1).arg(mapped.join(QStringLiteral("、")));
    out() << QStringLiteral("共%1行：可导入%2行，有问题%3行。\n").arg(plan.dataRows).arg(plan.good.size()).arg(plan.badRowCount());
    // plan.bad holds one entry per refused value, so a row may be listed more than once; the
    // counts above use badRowCount.
    for (const qm::imports::BadRow &bad : plan.bad)
        out() << QStringLiteral("第%1行 [%2] %3：%4\n").arg(bad.row).arg(bad.column, bad.value, bad.reason);
    out().flush();
    const bool refused = plan.badRowCount() > 0;
    // A dry run never writes; its exit status still tells whether any row was refused.
    if (dryRun) {
        out() << QStringLiteral("只检查，没有写入。\n");
        return refused ? 1 : 0;
    }
    // Without --only-good a single refused row blocks the whole import.
    if (refused && !onlyGood) {
        err() << QStringLiteral("有%1行有问题，什么也没有写入（改正文件，或用 --only-good 只导入没有问题的行）。\n").arg(plan.badRowCount());
        return 1;
    }
    // Only plan.good is written, so with --only-good refused rows are left out and the exit status
    // is 0.
    qm::imports::ImportWriter(book, *kind).write(plan);
    out() << QStringLiteral("已导入%1行%2。\n").arg(plan.good.size()).arg(kind->caption);
    return 0;
}

int exportList(const QStringList &args)
{
    // Same split as generate: parse errors give the export help and exit 2, errors from run reach
    // main with exit 1.
    qm::ExportCommand command;
    try {
        command = qm::ExportCommand::parse(args.mid(1));
    } catch (const qm::Error &error) {
        err() << QStringLiteral("错误：") << error.message() << "\n\n";
        help(QStringLiteral("export"), false);
        return 2;
    }
    // run reports its result as one message.
    out() << command.run() << "\n";
    return 0;
}

int print(const QStringList &args)
{
    try {
        // The command name is dropped before parsing; run's message is printed only after the
        // printout succeeded.
        out() << qm::PrintCommand::parse(args.mid(1)).run() << "\n";
        return 0;
    } catch (const qm::PrintoutUsageError &error) {
        err() << QStringLiteral("错误：") << error.message() << "\n\n";
        help(QStringLiteral("print"), false);
        return 2;
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Reports need fonts, and the printouts are made by their windows (never
    // shown), so the tool runs a widget application without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform variable must be set before QApplication is made; a value the caller already
    // set is kept.
    QApplication app(argc, argv);
    // The program's own path is dropped, so args[0] is the command.
    const QStringList args = app.arguments().mid(1);
    // --version counts only as the first argument.
    if (args.value(0) == QLatin1String("--version")) {
        out() << "quillmoor-admin " << QM_VERSION << "\n";
        return 0;
    }
    if (args.value(0) == QLatin1String("--help") || args.value(0) == QLatin1String("-h") || args.value(0) == QLatin1String("help"))
        return help(args.value(1), true);
    // --help or -h anywhere after a command gives that command's help, e.g. "import --help" or
    // "import DIR --help".
    if (args.size() >= 2 && (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))))
        return help(args.value(0), true);
    // Commands with a fixed form need their exact argument count, e.g. "backup DIR BOOK" falls to
    // usage and exits 2; print, export and import parse their own arguments.
    int status = 2;
    try {
        if (args.size() == 2 && args[0] == QLatin1String("init"))
            status = init(args[1]);
        else if (args.size() == 2 && args[0] == QLatin1String("check"))
            status = check(args[1]);
        else if ((args.size() == 2 || args.size() == 3) && args[0] == QLatin1String("upgrade"))
            status = upgrade(args[1], args.value(2));
        else if (args.size() == 4 && args[0] == QLatin1String("backup"))
            status = backup(args[1], args[2], args[3]);
        else if (args.size() == 4 && args[0] == QLatin1String("restore"))
            status = restore(args[1], args[2], args[3]);
        else if (args.size() == 3 && args[0] == QLatin1String("copy-book"))
            status = copyBook(args[1], args[2]);
        else if (args.size() == 5 && args[0] == QLatin1String("server"))
            status = server(args);
        else if (args.size() >= 6 && args[0] == QLatin1String("render"))
            status = render(args);
        else if (args.size() >= 2 && args[0] == QLatin1String("print"))
            status = print(args);
        else if (args.size() >= 2 && args[0] == QLatin1String("export"))
            status = exportList(args);
        else if (args.size() >= 2 && args[0] == QLatin1String("import"))
            status = importList(args);
        else if (args.size() == 5 && args[0] == QLatin1String("generate"))
            status = generate(args);
        else
            status = usage();
    } catch (const qm::Error &error) {
        // Any qm::Error thrown by a command ends here with exit status 1.
        err() << QStringLiteral("错误：") << error.message() << "\n";
        status = 1;
    }
    // Both streams are static and buffered, so they are flushed before the process returns.
    out().flush();
    err().flush();
    // The login state is released on every path that reaches here, including after an error.
    qm::releaseLoginState();
    return status;
}
