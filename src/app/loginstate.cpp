/*
 * Holds the process-wide login state in one heap object that initialiseLoginState creates and
 * releaseLoginState frees, and that every accessor reaches through state(). Initialisation sets
 * the program folder first, because both the config.ini path and the default goods picture folder
 * are built from it, and only then reads SYS_Setting/DBType and picPath, once. The scramble pair
 * shifts each byte's code by its position.
 */
#include "app/loginstate.h"

#include "app/programfolder.h"

namespace qm {

namespace {

struct LoginState
{
    TUser user;
    TAccountBook accountBook;
    TSoftwareInfo softwareInfo;
    // Owned here; ConfigFile() dereferences it, so it exists exactly as long as the state does.
    std::unique_ptr<IniFile> configFile;
    QString goodsPicPath;
};

std::unique_ptr<LoginState> gState;

LoginState &state()
{
    // The assertion is checked only in debug builds.
    Q_ASSERT_X(gState, "qm::state", "initialiseLoginState() has not run");
    return *gState;
}

} // namespace

bool hasLoginState() { return gState != nullptr; }

TUser &CurrentUser() { return state().user; }
TAccountBook &CurrentAccountBook() { return state().accountBook; }
TSoftwareInfo &SoftwareInfo() { return state().softwareInfo; }
IniFile &ConfigFile() { return *state().configFile; }
QString &GoodsPicPath() { return state().goodsPicPath; }

bool selectsServer(const QString &dbType)
{
    // The value is upper-cased before comparing, so "PostgreSql" selects the server, while an
    // empty or missing DBType gives false and so the embedded file.
    const QString upper = dbType.toUpper();
    return upper == QLatin1String("SQLSERVER") || upper == QLatin1String("POSTGRESQL");
}

QString goodsPicPathFor(const QString &picPath)
{
    if (picPath == QLatin1String("default"))
        return ProgramFolder::path() + QStringLiteral("Pic/Goods/");
    return picPath;
}

void initialiseLoginState(const QString &programFolder)
{
    // Must come first: the IniFile path below is built from ProgramFolder::path().
    ProgramFolder::set(programFolder);
    gState = std::make_unique<LoginState>();
    gState->configFile = std::make_unique<IniFile>(ProgramFolder::path() + QStringLiteral("config.ini"));

    TSoftwareInfo &info = gState->softwareInfo;
    info.ProductName = QStringLiteral("Quillmoor");
    info.Version = QStringLiteral("3.0");
    // IsAccess is the negation: any DBType other than the two server names, including none, means
    // the embedded file.
    info.IsAccess = !selectsServer(gState->configFile->readString(QStringLiteral("SYS_Setting"), QStringLiteral("DBType")));
    gState->goodsPicPath = goodsPicPathFor(gState->configFile->readString(QStringLiteral("SYS_Setting"), QStringLiteral("picPath")));
    info.Title = info.ProductName + info.Version;
}

void releaseLoginState() { gState.reset(); }

QString DescrambleSetting(const QString &scrambled)
{
    QByteArray plain;
    int n = 0;
    // Only even indexes are read, skipping the filler. Example: "Bx" gives n=1 and 0x42-1 = 0x41,
    // the byte of "A"; the unsigned char cast wraps below zero modulo 256.
    for (int i = 0; i < scrambled.size(); i += 2) {
        ++n;
        const unsigned char byte = static_cast<unsigned char>(scrambled.at(i).unicode() & 0xFF);
        plain.append(static_cast<char>(static_cast<unsigned char>(byte - n)));
    }
    return QString::fromUtf8(plain);
}

QString ScrambleSetting(const QString &plain)
{
    const QByteArray bytes = plain.toUtf8();
    QString scrambled;
    for (int i = 0; i < bytes.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(bytes.at(i));
        // The i-th byte is raised by i+1 modulo 256, so "A" (0x41) becomes code 0x42 followed by
        // 'x'; every QChar stays at or below 255, which the & 0xFF in DescrambleSetting relies on.
        scrambled += QChar(static_cast<unsigned char>(byte + i + 1));
        scrambled += QChar(u'x');   // filler at the even positions
    }
    return scrambled;
}

} // namespace qm
