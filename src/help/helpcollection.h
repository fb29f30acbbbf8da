#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>
#include <QVector>
#include <memory>

class QHelpEngine;

namespace qm::help {

/// The program's manual: the Qt help file built from docs/manual, opened
/// through a help collection of the user's own (the installed files are not
/// the user's to write, and Qt keeps its contents and index caches in the
/// collection). Pages are found by the help keywords of the index: each
/// window's page carries the window's form name, each message's section a
/// keyword of its own ("消息-权限").
class HelpCollection
{
public:
    /// Opens `collectionFile` (made when missing, its folder too) with
    /// `helpFile` registered in it, replacing a registration of another file
    /// of the same namespace. Throws qm::Error when the help file is missing
    /// or cannot be registered.
    HelpCollection(const QString &helpFile, const QString &collectionFile);
    ~HelpCollection();

    /// The help file the program uses: help/quillmoor.qch of the shared data
    /// (share/quillmoor/ of an installation, the build's program folder), or
    /// the one set by setHelpFile().
    static QString helpFile();
    /// Uses `path` as the help file (empty: the shared data's again).
    static void setHelpFile(const QString &path);
    /// The user's collection: quillmoor/help/quillmoor.qhc in the user's
    /// cache folder, or the one set by setCollectionFile().
    static QString collectionFile();
    /// Uses `path` as the user's collection (empty: the cache folder's again).
    static void setCollectionFile(const QString &path);

    /// The Qt help engine (contents, index).
    QHelpEngine &engine() { return *mEngine; }
    /// The manual's namespace.
    QString namespaceName() const { return mNamespace; }
    /// The first page of the manual.
    QUrl homePage() const;
    /// The page of the help keyword `keyword` (a form name in any letter
    /// case, or a message's keyword); an empty URL when the index has none.
    QUrl pageFor(const QString &keyword) const;
    /// The stored bytes of `url` (a page or a picture); empty when missing.
    QByteArray data(const QUrl &url) const;
    /// Every page (.html) of the manual.
    QVector<QUrl> pages() const;
    /// The title of a page (its <title>).
    QString title(const QUrl &page) const;

    struct Hit
    {
        QUrl page;
        QString title;
        int count = 0; ///< how often the text occurs on the page
    };
    /// The pages whose text holds `text` (letter case ignored), most
    /// occurrences first; none for blank text. Chinese has no spaces between
    /// words, so the search is for the text itself, not for words.
    QVector<Hit> search(const QString &text) const;

private:
    QString plainText(const QUrl &page) const;

    std::unique_ptr<QHelpEngine> mEngine;
    QString mNamespace;
    mutable QHash<QUrl, QString> mTexts;
};

} // namespace qm::help
