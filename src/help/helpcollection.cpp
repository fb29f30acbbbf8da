/*
 * Finds the manual's help file and the user's collection file, and wraps a QHelpEngine opened on
 * that collection. Both paths can be overridden process-wide through function-local statics. The
 * constructor checks the help file, makes sure its namespace is registered with exactly this file,
 * and throws qm::Error on any failure, so a built object holds a set-up engine. Lookups, raw data,
 * page lists and titles go straight through the engine. search reduces each html page to plain
 * text once, caches it in mTexts, and ranks the pages by how often the text occurs.
 */
#include "help/helpcollection.h"

#include "app/error.h"
#include "app/programfolderlocator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHelpEngine>
#include <QHelpLink>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextDocumentFragment>
#include <algorithm>

namespace qm::help {

namespace {

// A function-local static, shared by every HelpCollection; an empty string means no override is
// set.
QString &helpFileOverride()
{
    static QString path;
    return path;
}

QString &collectionFileOverride()
{
    static QString path;
    return path;
}

} // namespace

QString HelpCollection::helpFile()
{
    if (!helpFileOverride().isEmpty())
        return helpFileOverride();
    // With no shared data folder the program folder is used, for example applicationDirPath() +
    // "/help/quillmoor.qch".
    const QString shared = ProgramFolderLocator::sharedDataDir(QCoreApplication::applicationDirPath());
    return (shared.isEmpty() ? QCoreApplication::applicationDirPath() : shared) + QStringLiteral("/help/quillmoor.qch");
}

void HelpCollection::setHelpFile(const QString &path)
{
    helpFileOverride() = path;
}

QString HelpCollection::collectionFile()
{
    if (!collectionFileOverride().isEmpty())
        return collectionFileOverride();
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
        + QStringLiteral("/quillmoor/help/quillmoor.qhc");
}

void HelpCollection::setCollectionFile(const QString &path)
{
    collectionFileOverride() = path;
}

HelpCollection::HelpCollection(const QString &helpFile, const QString &collectionFile)
{
    // Made absolute so that the comparison with the registered file name below compares like with
    // like.
    const QString file = QFileInfo(helpFile).absoluteFilePath();
    if (!QFileInfo(file).isFile())
        throw Error(QStringLiteral("找不到帮助文档 %1：请重新安装本程序").arg(QDir::toNativeSeparators(file)));
    // The namespace is read from the .qch itself; an empty one means the file could not be read as
    // help.
    mNamespace = QHelpEngineCore::namespaceName(file);
    if (mNamespace.isEmpty())
        throw Error(QStringLiteral("帮助文档 %1 已损坏：请重新安装本程序").arg(QDir::toNativeSeparators(file)));
    // The collection's folder is made first so that setupData can create the .qhc file inside it.
    QDir().mkpath(QFileInfo(collectionFile).absolutePath());
    mEngine = std::make_unique<QHelpEngine>(collectionFile);
    // A read-only engine could not register or unregister documentation below.
    mEngine->setReadOnly(false);
    if (!mEngine->setupData())
        throw Error(QStringLiteral("无法打开帮助文档的目录 %1：%2").arg(QDir::toNativeSeparators(collectionFile), mEngine->error()));
    // One registration per namespace: a build elsewhere or an installation
    // moved to another folder replaces the file registered before.
    if (mEngine->registeredDocumentations().contains(mNamespace)
        && QFileInfo(mEngine->documentationFileName(mNamespace)).absoluteFilePath() != file)
        mEngine->unregisterDocumentation(mNamespace);
    // After an unregistration contains() is false again, so the file is registered anew; when the
    // same file is already registered, nothing is written.
    if (!mEngine->registeredDocumentations().contains(mNamespace) && !mEngine->registerDocumentation(file))
        throw Error(QStringLiteral("无法登记帮助文档 %1：%2").arg(QDir::toNativeSeparators(file), mEngine->error()));
}

HelpCollection::~HelpCollection() = default;

QUrl HelpCollection::homePage() const
{
    return QUrl(QStringLiteral("qthelp://%1/manual/index.html").arg(mNamespace));
}

QUrl HelpCollection::pageFor(const QString &keyword) const
{
    // Keyword ids are the keywords in lower case: form names keep their
    // letters in code but are stored in lower case in the rights tables.
    QList<QHelpLink> links = mEngine->documentsForIdentifier(keyword.toLower());
    // When no identifier matches, the index keywords are tried with the keyword's original letter
    // case.
    if (links.isEmpty())
        links = mEngine->documentsForKeyword(keyword);
    // When several pages match, the first one the engine returns is used.
    return links.isEmpty() ? QUrl() : links.first().url;
}

QByteArray HelpCollection::data(const QUrl &url) const
{
    return mEngine->fileData(url);
}

QVector<QUrl> HelpCollection::pages() const
{
    const QList<QUrl> files = mEngine->files(mNamespace, QString(), QStringLiteral("html"));
    return QVector<QUrl>(files.cbegin(), files.cend());
}

QString HelpCollection::title(const QUrl &page) const
{
    // Compiled once; the greedy pattern with DotMatchesEverything spans line breaks inside the
    // title, and a page without a title falls back to its file name.
    static const QRegularExpression titleTag(QStringLiteral("<title>(.*)</title>"),
                                             QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = titleTag.match(QString::fromUtf8(data(page)));
    return match.hasMatch() ? match.captured(1).trimmed() : page.fileName();
}

QString HelpCollection::plainText(const QUrl &page) const
{
    // mTexts is mutable so that the const search can cache; entries are never dropped while the
    // object lives.
    auto found = mTexts.constFind(page);
    if (found != mTexts.cend())
        return found.value();
    const QString text = QTextDocumentFragment::fromHtml(QString::fromUtf8(data(page))).toPlainText();
    mTexts.insert(page, text);
    return text;
}

QVector<HelpCollection::Hit> HelpCollection::search(const QString &text) const
{
    QVector<Hit> hits;
    // simplified() trims the text and collapses runs of whitespace, so "  灯具   导入 " is searched as
    // "灯具 导入".
    const QString wanted = text.simplified();
    if (wanted.isEmpty())
        return hits;
    for (const QUrl &page : pages()) {
        const int count = plainText(page).count(wanted, Qt::CaseInsensitive);
        if (count > 0)
            hits.append({page, title(page), count});
    }
    // stable_sort keeps pages with equal counts in the order the engine listed them.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit &a, const Hit &b) { return a.count > b.count; });
    return hits;
}

} // namespace qm::help
