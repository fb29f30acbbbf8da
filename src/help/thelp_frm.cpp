/*
 * Builds the help window around a HelpCollection: a tab widget holding the engine's contents tree,
 * its filterable index and a text search list, beside a HelpBrowser page view. Every way of
 * choosing a page (contents links, index activations, search results, showTopic) ends in showPage,
 * which sets the browser's source. The browser then reads pages and pictures back through
 * HelpCollection::data in loadResource. The window and its browser hold references to the
 * collection, so the collection must outlive them; openHelp makes both on the stack, collection
 * first, and runs the window modally.
 */
#include "help/thelp_frm.h"

#include "help/helpcollection.h"
#include "ui/dialogs.h"

#include <QHBoxLayout>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qm::help {

namespace {

/// The widest a picture is shown in the page view, in pixels.
constexpr int kPictureWidth = 640;

} // namespace

HelpBrowser::HelpBrowser(const HelpCollection &collection, QWidget *parent)
    : QTextBrowser(parent)
    , mCollection(collection)
{
    // The browser follows links itself, loading their targets through loadResource; links are not
    // handed to the system's browser.
    setOpenLinks(true);
    setOpenExternalLinks(false);
}

QVariant HelpBrowser::loadResource(int type, const QUrl &name)
{
    // Only qthelp addresses are read from the help collection; any other scheme goes to
    // QTextBrowser's own loading.
    if (name.scheme() != QLatin1String("qthelp"))
        return QTextBrowser::loadResource(type, name);
    const QByteArray data = mCollection.data(name);
    // Pages and other non-image resources are returned as raw bytes for QTextBrowser to decode.
    if (type != QTextDocument::ImageResource)
        return data;
    // Window pictures are as wide as the windows: shown no wider than the
    // page view leaves room for, so a page reads without scrolling sideways.
    QImage image = QImage::fromData(data);
    // The aspect ratio is kept, so a 1280×800 picture is shown at 640×400; pictures at or below
    // 640 pixels stay as they are.
    if (image.width() > kPictureWidth)
        image = image.scaledToWidth(kPictureWidth, Qt::SmoothTransformation);
    return image;
}

THelp_Frm::THelp_Frm(HelpCollection &collection, QWidget *parent)
    : QDialog(parent)
    , mCollection(collection)
{
    setObjectName(QStringLiteral("Help_Frm"));
    setWindowTitle(QStringLiteral("帮助文档"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    resize(1000, 700);

    QHelpEngine &engine = collection.engine();
    auto *splitter = new QSplitter(this);
    mTabs = new QTabWidget(splitter);

    // The contents and index views come from the engine; adding them to the tabs and layout only
    // reparents them (see the destructor).
    mContents = engine.contentWidget();
    mContents->setHeaderHidden(true);
    mTabs->addTab(mContents, QStringLiteral("目录"));
    // The contents tree is expanded each time the model reports contentsCreated, so it opens fully
    // expanded once filled.
    connect(engine.contentModel(), &QHelpContentModel::contentsCreated, mContents, &QTreeView::expandAll);
    connect(mContents, &QHelpContentWidget::linkActivated, this, &THelp_Frm::showPage);

    auto *indexPage = new QWidget(mTabs);
    auto *indexLayout = new QVBoxLayout(indexPage);
    auto *indexFilter = new QLineEdit(indexPage);
    indexFilter->setObjectName(QStringLiteral("IndexFilter"));
    indexFilter->setPlaceholderText(QStringLiteral("输入要找的词"));
    mIndex = engine.indexWidget();
    indexLayout->addWidget(indexFilter);
    indexLayout->addWidget(mIndex);
    mTabs->addTab(indexPage, QStringLiteral("索引"));
    // Typing narrows the index; Enter activates the current entry, which reports documentActivated
    // for one page or documentsActivated for several.
    connect(indexFilter, &QLineEdit::textChanged, mIndex, [this](const QString &text) { mIndex->filterIndices(text); });
    connect(indexFilter, &QLineEdit::returnPressed, mIndex, &QHelpIndexWidget::activateCurrentItem);
    connect(mIndex, &QHelpIndexWidget::documentActivated, this, [this](const QHelpLink &link) { showPage(link.url); });
    connect(mIndex, &QHelpIndexWidget::documentsActivated, this, [this](const QList<QHelpLink> &links) {
        // When a keyword has several pages, the first is shown without asking.
        if (!links.isEmpty())
            showPage(links.first().url);
    });

    auto *searchPage = new QWidget(mTabs);
    auto *searchLayout = new QVBoxLayout(searchPage);
    auto *searchRow = new QHBoxLayout;
    mSearchText = new QLineEdit(searchPage);
    mSearchText->setObjectName(QStringLiteral("SearchText"));
    mSearchText->setPlaceholderText(QStringLiteral("输入要搜索的文字"));
    auto *searchButton = new QPushButton(QStringLiteral("搜索"), searchPage);
    searchRow->addWidget(mSearchText);
    searchRow->addWidget(searchButton);
    mResults = new QListWidget(searchPage);
    mResults->setObjectName(QStringLiteral("SearchResults"));
    searchLayout->addLayout(searchRow);
    searchLayout->addWidget(mResults);
    mTabs->addTab(searchPage, QStringLiteral("搜索"));
    connect(searchButton, &QPushButton::clicked, this, [this] { search(mSearchText->text()); });
    connect(mSearchText, &QLineEdit::returnPressed, this, [this] { search(mSearchText->text()); });
    // A double-click, Enter or a single click all open the page; the "没有找到" line carries no
    // UserRole data, so it holds no URL.
    connect(mResults, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        showPage(item->data(Qt::UserRole).toUrl());
    });
    connect(mResults, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        showPage(item->data(Qt::UserRole).toUrl());
    });

    mBrowser = new HelpBrowser(collection, splitter);
    mBrowser->setObjectName(QStringLiteral("HelpPage"));
    splitter->addWidget(mTabs);
    splitter->addWidget(mBrowser);
    // The page view takes three parts of any extra width on resize; setSizes gives the starting
    // 260/740 split of the 1000-pixel window.
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({260, 740});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
}

THelp_Frm::~THelp_Frm()
{
    // The engine made the contents and index views and outlives this window's
    // children only until the caller drops it: let them go first.
    delete mContents;
    delete mIndex;
}

bool THelp_Frm::showTopic(const QString &keyword)
{
    // An empty keyword skips the lookup. On any miss the home page is shown but false is returned:
    // for a form name with no index entry, the first page appears and showTopic returns false.
    const QUrl page = keyword.isEmpty() ? QUrl() : mCollection.pageFor(keyword);
    showPage(page.isEmpty() ? mCollection.homePage() : page);
    return !page.isEmpty();
}

void THelp_Frm::showPage(const QUrl &page)
{
    mBrowser->setSource(page);
}

QUrl THelp_Frm::currentPage() const
{
    return mBrowser->source();
}

int THelp_Frm::search(const QString &text)
{
    // The text is written into the box so that a search started from code shows what was searched
    // for.
    mSearchText->setText(text);
    mResults->clear();
    const QVector<HelpCollection::Hit> hits = mCollection.search(text);
    for (const HelpCollection::Hit &hit : hits) {
        auto *item = new QListWidgetItem(QStringLiteral("%1（%2 处）").arg(hit.title).arg(hit.count), mResults);
        item->setData(Qt::UserRole, hit.page);
    }
    if (hits.isEmpty())
        new QListWidgetItem(QStringLiteral("没有找到“%1”").arg(text.simplified()), mResults);
    // Index 2 is the search tab, the third tab added in the constructor.
    mTabs->setCurrentIndex(2);
    return hits.size();
}

void openHelp(QWidget *parent, const QString &keyword)
{
    // Throws qm::Error before any window exists when the help file is missing. The window is
    // declared after the collection, so it is destroyed first, while the engine that made its
    // views still exists.
    HelpCollection collection(HelpCollection::helpFile(), HelpCollection::collectionFile());
    THelp_Frm window(collection, parent);
    window.showTopic(keyword);
    // Blocks until the window closes; both objects go out of scope on return.
    ui::Dialogs::current().execModal(&window);
}

} // namespace qm::help
