#pragma once

#include "reports/engine/preparedreport.h"

#include <QWidget>

class QAction;
class QActionGroup;
class QBoxLayout;
class QLabel;
class QScrollArea;
class QToolBar;

namespace qm::ui {
class StatusLine;
}

namespace qm::reports {

class PageView;

/// The preview of prepared pages with its toolbar: zoom (100%, whole page,
/// page width), paging, opening and saving prepared-report files (.rmp),
/// printing, and exports to Excel, HTML, pictures and PDF. Every file dialog
/// goes through ui::Dialogs; the dialogs remember the last file name within
/// this frame. Cancelling a dialog changes nothing.
class TReport_Previwe_Frame : public QWidget
{
    Q_OBJECT

public:
    enum class Zoom { Actual, WholePage, PageWidth };

    explicit TReport_Previwe_Frame(QWidget *parent = nullptr);

    /// Shows `report` from its first page.
    void setReport(const PreparedReport &report);
    const PreparedReport &report() const { return mReport; }

    int currentPage() const { return mPage; }
    void setCurrentPage(int page);
    Zoom zoom() const { return mZoom; }
    void setZoom(Zoom zoom);
    /// Device pixels per millimetre the page is drawn at now.
    double scale() const;

    /// The toolbar action with this tool tip (for tests and key bindings).
    QAction *action(const QString &toolTip) const;

    // The toolbar commands.
    void firstPage() { setCurrentPage(0); }
    void previousPage() { setCurrentPage(mPage - 1); }
    void nextPage() { setCurrentPage(mPage + 1); }
    void lastPage() { setCurrentPage(mReport.pageCount() - 1); }
    void openReportFile();
    void saveReportFile();
    void print();
    void exportExcel();
    void exportHtml();
    void exportPictures();
    void exportPdf();

    /// The file name (without folder and extension) the export dialogs suggest.
    void setSuggestedName(const QString &name) { mSuggestedName = name; }
    /// The line that says where the last export went.
    ui::StatusLine *statusLine() const { return mStatus; }

    /// The name a prepared report is saved under: `chosen` with its extension
    /// replaced by ".rmp".
    static QString rmpFileName(const QString &chosen);

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QAction *addCommand(QToolBar *bar, const QString &toolTip, const QString &text, void (TReport_Previwe_Frame::*slot)());
    void updateState();
    /// Asks for a file to export to, starting in the folder used last with the
    /// suggested name; empty when cancelled. The file gets `extension`.
    QString askExportFile(const QString &filter, const QString &extension);

    PreparedReport mReport;
    int mPage = 0;
    Zoom mZoom = Zoom::Actual;
    QString mLastFileName;
    QString mSuggestedName;
    ui::StatusLine *mStatus;

    QToolBar *mToolBar;
    QToolBar *mFileBar;
    QBoxLayout *mBars;
    QActionGroup *mZoomGroup;
    QScrollArea *mScroll;
    PageView *mView;
    QLabel *mPageLabel;
};

} // namespace qm::reports
