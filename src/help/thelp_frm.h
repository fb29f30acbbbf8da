#pragma once

#include <QDialog>
#include <QTextBrowser>
#include <QUrl>

class QHelpContentWidget;
class QHelpIndexWidget;
class QLineEdit;
class QListWidget;
class QTabWidget;

namespace qm::help {

class HelpCollection;

/// The page view of the help window: pages and pictures are read from the
/// help file; links to outside addresses are not followed.
class HelpBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    HelpBrowser(const HelpCollection &collection, QWidget *parent);
    QVariant loadResource(int type, const QUrl &name) override;

private:
    const HelpCollection &mCollection;
};

/// The help window "帮助文档": the manual's contents, its index (the help
/// keywords, form names among them) and a search over its text beside the
/// page view. The window shows what HelpCollection finds.
class THelp_Frm : public QDialog
{
    Q_OBJECT

public:
    THelp_Frm(HelpCollection &collection, QWidget *parent = nullptr);
    ~THelp_Frm() override;

    /// Shows the page of `keyword` (a form name or a message's keyword); the
    /// first page when the index has none. Returns whether it had one.
    bool showTopic(const QString &keyword);
    /// Shows `page`.
    void showPage(const QUrl &page);
    /// The page shown.
    QUrl currentPage() const;
    /// Searches the manual for `text` and lists the pages found; returns their number.
    int search(const QString &text);

    QTabWidget *tabs() const { return mTabs; }
    QListWidget *searchResults() const { return mResults; }
    HelpBrowser *browser() const { return mBrowser; }

private:
    HelpCollection &mCollection;
    QTabWidget *mTabs;
    QHelpContentWidget *mContents;
    QHelpIndexWidget *mIndex;
    QLineEdit *mSearchText;
    QListWidget *mResults;
    HelpBrowser *mBrowser;
};

/// Opens the help window for `keyword` (empty: the first page) over
/// `parent`, modally through ui::Dialogs. Throws qm::Error when the help
/// file is missing.
void openHelp(QWidget *parent, const QString &keyword);

} // namespace qm::help
