/*
 * Shows a PreparedReport one page at a time inside a scroll area and runs the toolbar commands on
 * it. The frame holds the report, the page index and the zoom. Every change to them ends in
 * updateState, which rewrites the page counter, enables commands by position and page count, and
 * has PageView resize and repaint at scale(). Toolbar actions are made by addCommand, which routes
 * each through Application::runShowingErrors, and are found later by tool tip. Exports go through
 * askExportFile, which takes its default path from ExportNaming and records the folder chosen.
 */
#include "reports/report_previwe_frame.h"

#include "reports/exportnaming.h"
#include "ui/statusline.h"

#include "ui/application.h"
#include "reports/engine/exporters.h"
#include "reports/engine/reportprinter.h"
#include "ui/dialogs.h"

#include <QAction>
#include <QBoxLayout>
#include <QActionGroup>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace qm::reports {

/// Draws the current page of the frame on a grey desk.
class PageView : public QWidget
{
public:
    // Only draws: the frame supplies the report, page and scale on every call, and
    // QScrollArea::setWidget takes the view over as its child.
    explicit PageView(TReport_Previwe_Frame *frame) : QWidget(nullptr), mFrame(frame) {}

    // Sizes the widget to the page at the current scale plus a desk margin on each side: a 210 mm
    // page at 4 px/mm is 840 + 2 × 12 = 864 pixels wide. With no pages it shrinks to 1×1, which
    // leaves the scroll area nothing to scroll.
    void refresh()
    {
        const PreparedReport &r = mFrame->report();
        if (r.pageCount() == 0) {
            resize(1, 1);
        } else {
            const PreparedPage &page = r.page(mFrame->currentPage());
            const double s = mFrame->scale();
            resize(qRound(page.widthMm * s) + 2 * kDesk, qRound(page.heightMm * s) + 2 * kDesk);
        }
        update();
    }

    // Grey margin in pixels around the sheet; scale() subtracts it twice from the viewport, so the
    // fit zooms leave it visible.
    static const int kDesk = 12;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(128, 128, 128));
        const PreparedReport &r = mFrame->report();
        if (r.pageCount() == 0)
            return;
        const PreparedPage &page = r.page(mFrame->currentPage());
        const double s = mFrame->scale();
        const QRect sheet(kDesk, kDesk, qRound(page.widthMm * s), qRound(page.heightMm * s));
        // A dark copy offset by 3 pixels shows as a shadow at the right and bottom of the white
        // sheet drawn over it.
        painter.fillRect(sheet.translated(3, 3), QColor(60, 60, 60));
        painter.fillRect(sheet, Qt::white);
        // paintPage then draws in page coordinates from the sheet's top-left corner, at s pixels
        // per millimetre.
        painter.translate(sheet.topLeft());
        paintPage(painter, page, s);
    }

private:
    TReport_Previwe_Frame *mFrame;
};

TReport_Previwe_Frame::TReport_Previwe_Frame(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Report_Previwe_Frame"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Two bars: viewing (zoom, pages, the page counter) and files (open,
    // save, print, exports). Side by side where the preview is wide enough,
    // one above the other where it is not, so no command hides behind "»".
    auto makeBar = [this] {
        auto *bar = new QToolBar(this);
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bar->setStyleSheet(QStringLiteral("QToolButton { padding: 3px 5px; }"));
        return bar;
    };
    mToolBar = makeBar();
    mFileBar = makeBar();
    mZoomGroup = new QActionGroup(this);
    mZoomGroup->setExclusive(true);
    // The order of these entries must match Zoom's, because setZoom checks the action at index
    // int(zoom); 100% starts checked because mZoom starts at Actual.
    const struct { const char *tip; const char *text; Zoom zoom; } zooms[] = {
        {"100%", "100%", Zoom::Actual}, {"显示整页", "整页", Zoom::WholePage}, {"适应窗口大小", "页宽", Zoom::PageWidth}};
    for (const auto &z : zooms) {
        QAction *a = mToolBar->addAction(QString::fromUtf8(z.text));
        a->setToolTip(QString::fromUtf8(z.tip));
        a->setCheckable(true);
        a->setChecked(z.zoom == Zoom::Actual);
        mZoomGroup->addAction(a);
        const Zoom zoom = z.zoom;
        connect(a, &QAction::triggered, this, [this, zoom] { setZoom(zoom); });
    }
    mToolBar->addSeparator();
    addCommand(mToolBar, QStringLiteral("最前一页"), QStringLiteral("|<"), &TReport_Previwe_Frame::firstPage);
    addCommand(mToolBar, QStringLiteral("前一页"), QStringLiteral("<"), &TReport_Previwe_Frame::previousPage);
    addCommand(mToolBar, QStringLiteral("后一页"), QStringLiteral(">"), &TReport_Previwe_Frame::nextPage);
    addCommand(mToolBar, QStringLiteral("最末一页"), QStringLiteral(">|"), &TReport_Previwe_Frame::lastPage);
    mToolBar->addSeparator();
    mPageLabel = new QLabel(this);
    mPageLabel->setContentsMargins(8, 0, 8, 0);
    mToolBar->addWidget(mPageLabel);
    addCommand(mFileBar, QStringLiteral("打开报表文件"), QStringLiteral("打开"), &TReport_Previwe_Frame::openReportFile);
    addCommand(mFileBar, QStringLiteral("保存报表"), QStringLiteral("保存"), &TReport_Previwe_Frame::saveReportFile);
    addCommand(mFileBar, QStringLiteral("打印"), QStringLiteral("打印"), &TReport_Previwe_Frame::print);
    mFileBar->addSeparator();
    addCommand(mFileBar, QStringLiteral("输出为Excel文档"), QStringLiteral("Excel"), &TReport_Previwe_Frame::exportExcel);
    addCommand(mFileBar, QStringLiteral("输出为HTML文档"), QStringLiteral("HTML"), &TReport_Previwe_Frame::exportHtml);
    addCommand(mFileBar, QStringLiteral("输出为图片"), QStringLiteral("图片"), &TReport_Previwe_Frame::exportPictures);
    addCommand(mFileBar, QStringLiteral("输出为PDF文档"), QStringLiteral("PDF"), &TReport_Previwe_Frame::exportPdf);
    mBars = new QBoxLayout(QBoxLayout::LeftToRight);
    mBars->setSpacing(0);
    mBars->addWidget(mToolBar);
    // The file bar takes stretch 1, so spare width goes after its commands and not between the two
    // bars.
    mBars->addWidget(mFileBar, 1);
    layout->addLayout(mBars);

    mView = new PageView(this);
    mScroll = new QScrollArea(this);
    mScroll->setWidget(mView);
    mScroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    mScroll->setBackgroundRole(QPalette::Dark);
    layout->addWidget(mScroll, 1);
    mStatus = new ui::StatusLine(this);
    layout->addWidget(mStatus);
    // Every action, mPageLabel and mView must exist by now, because updateState looks actions up
    // by tool tip and dereferences what it finds.
    updateState();
}

QAction *TReport_Previwe_Frame::addCommand(QToolBar *bar, const QString &toolTip, const QString &text,
                                           void (TReport_Previwe_Frame::*slot)())
{
    QAction *a = bar->addAction(text);
    a->setToolTip(toolTip);
    connect(a, &QAction::triggered, this, [this, slot] {
        // Errors of a command are shown and the preview goes on.
        Application::runShowingErrors([this, slot] { (this->*slot)(); });
    });
    return a;
}

QAction *TReport_Previwe_Frame::action(const QString &toolTip) const
{
    for (const QToolBar *bar : {mToolBar, mFileBar}) {
        for (QAction *a : bar->actions()) {
            if (a->toolTip() == toolTip)
                return a;
        }
    }
    return nullptr;
}

void TReport_Previwe_Frame::setReport(const PreparedReport &report)
{
    mReport = report;
    mPage = 0;
    updateState();
}

void TReport_Previwe_Frame::setCurrentPage(int page)
{
    // Ignoring an empty report also keeps qBound from getting an upper bound of -1, which would be
    // below its lower bound of 0.
    if (mReport.pageCount() == 0)
        return;
    // Out-of-range requests are clamped: with 5 pages, nextPage on index 4 asks for 5 and stays at
    // 4, and previousPage on 0 stays at 0.
    mPage = qBound(0, page, mReport.pageCount() - 1);
    updateState();
}

void TReport_Previwe_Frame::setZoom(Zoom zoom)
{
    mZoom = zoom;
    const int index = int(zoom);
    mZoomGroup->actions().at(index)->setChecked(true);
    updateState();
}

double TReport_Previwe_Frame::scale() const
{
    // Actual size is logical pixels per inch over 25.4 mm; 96 dpi gives about 3.78 pixels per
    // millimetre.
    const double actual = logicalDpiX() / 25.4;
    if (mReport.pageCount() == 0 || mZoom == Zoom::Actual)
        return actual;
    const PreparedPage &page = mReport.page(mPage);
    // The viewport less the desk margins; the qMax(1, …) calls below keep the fit scales positive
    // when the viewport is smaller than the margins.
    const QSize area = mScroll->viewport()->size() - QSize(2 * PageView::kDesk, 2 * PageView::kDesk);
    double width = qMax(1, area.width()) / page.widthMm;
    if (mZoom == Zoom::PageWidth) {
        // The page will be taller than the view: leave room for the vertical scroll bar.
        width = qMax(1, area.width() - mScroll->verticalScrollBar()->sizeHint().width()) / page.widthMm;
        return width;
    }
    // Whole page takes the smaller of the width and height fits: 800×600 free pixels for a 210×297
    // mm page give min(3.81, 2.02) = 2.02.
    return qMin(width, qMax(1, area.height()) / page.heightMm);
}

QSize TReport_Previwe_Frame::minimumSizeHint() const
{
    // Every command and the page counter stay on view: the preview is never
    // narrower than the wider of its two bars (one above the other).
    const QSize base = QWidget::minimumSizeHint();
    return {qMax(base.width(), qMax(mToolBar->sizeHint().width(), mFileBar->sizeHint().width())), base.height()};
}

void TReport_Previwe_Frame::resizeEvent(QResizeEvent *event)
{
    // The bars sit side by side only when the new width holds both at their preferred widths;
    // otherwise they stack, which minimumSizeHint allows for.
    const bool sideBySide = event->size().width() >= mToolBar->sizeHint().width() + mFileBar->sizeHint().width();
    mBars->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    QWidget::resizeEvent(event);
    mView->refresh();
}

void TReport_Previwe_Frame::updateState()
{
    const int pages = mReport.pageCount();
    // The counter is one-based: index 0 of 3 pages shows 1 / 3.
    mPageLabel->setText(pages ? QStringLiteral("第 %1 / %2 页").arg(mPage + 1).arg(pages) : QStringLiteral("没有页面"));
    // Going back needs a page before the current one; going forward, in the next two lines, needs
    // a page after it.
    action(QStringLiteral("最前一页"))->setEnabled(pages && mPage > 0);
    action(QStringLiteral("前一页"))->setEnabled(pages && mPage > 0);
    action(QStringLiteral("后一页"))->setEnabled(pages && mPage < pages - 1);
    action(QStringLiteral("最末一页"))->setEnabled(pages && mPage < pages - 1);
    action(QStringLiteral("打开报表文件"))->setEnabled(pages > 0);
    for (const QString &tip : {QStringLiteral("保存报表"), QStringLiteral("打印"), QStringLiteral("输出为Excel文档"),
                               QStringLiteral("输出为HTML文档"), QStringLiteral("输出为图片"), QStringLiteral("输出为PDF文档")})
        action(tip)->setEnabled(pages > 0);
    mView->refresh();
}

QString TReport_Previwe_Frame::rmpFileName(const QString &chosen)
{
    const QFileInfo info(chosen);
    // A bare name has the path "."; it stays without a folder unless chosen starts with "./".
    // "out/a.b.pdf" becomes "out/a.b.rmp", keeping every dot but the last, and "a" becomes
    // "a.rmp".
    const QString dir = info.path() == QLatin1String(".") && !chosen.startsWith(QLatin1String("./")) ? QString() : info.path() + QLatin1Char('/');
    return dir + info.completeBaseName() + QStringLiteral(".rmp");
}

void TReport_Previwe_Frame::openReportFile()
{
    if (mReport.pageCount() == 0)
        return;
    const QString file = ui::Dialogs::current().openFileName(QStringLiteral("打开报表文件"), QStringLiteral("Report 文件 (*.rmp)"), mLastFileName);
    if (file.isEmpty())
        return;
    mLastFileName = file;
    setReport(PreparedReport::load(file)); // a damaged file throws before anything changes
}

void TReport_Previwe_Frame::saveReportFile()
{
    const QString file = ui::Dialogs::current().saveFileName(QStringLiteral("保存报表"), QStringLiteral("Report 文件 (*.rmp)"), mLastFileName);
    if (file.isEmpty())
        return;
    const QString target = rmpFileName(file);
    mLastFileName = target;
    mReport.save(target);
}

QString TReport_Previwe_Frame::askExportFile(const QString &filter, const QString &extension)
{
    mLastFileName.clear();
    // When the owner has set no name, the title alone is the suggestion, with no client or date.
    const QString name = mSuggestedName.isEmpty() ? ExportNaming::suggestedName(mReport.title, QString(), QString(), QDate())
                                                  : mSuggestedName;
    const QString initial = ExportNaming::lastFolder() + QLatin1Char('/') + name + QLatin1Char('.') + extension;
    QString file = ui::Dialogs::current().saveFileName(QStringLiteral("输出"), filter, initial);
    if (file.isEmpty())
        return QString();
    // The file carries the extension of what is written into it.
    file = ExportNaming::withExtension(file, extension);
    // The folder is stored as an absolute path, so the next export from any frame starts there.
    ExportNaming::setLastFolder(QFileInfo(file).absolutePath());
    mLastFileName = file;
    return file;
}

void TReport_Previwe_Frame::exportExcel()
{
    const QString file = askExportFile(QStringLiteral("Excel 文档 (*.xlsx)"), QStringLiteral("xlsx"));
    if (file.isEmpty())
        return;
    reports::exportXlsx(mReport, file);
    mStatus->showWritten(file);
    ui::Dialogs::current().openWithDesktop(file);
}

void TReport_Previwe_Frame::exportHtml()
{
    const QString file = askExportFile(QStringLiteral("HTML 文档 (*.HTM)"), QStringLiteral("HTM"));
    if (file.isEmpty())
        return;
    reports::exportHtml(mReport, file);
    mStatus->showWritten(file);
}

void TReport_Previwe_Frame::exportPictures()
{
    const QString file = askExportFile(QStringLiteral("JPEG 图片 (*.JPG)"), QStringLiteral("JPG"));
    if (file.isEmpty())
        return;
    const QStringList resolutions = {QStringLiteral("96 dpi（屏幕）"), QStringLiteral("150 dpi（传真）"), QStringLiteral("300 dpi（打印）")};
    const std::optional<QString> chosen = ui::Dialogs::current().chooseItem(QStringLiteral("输出"), QStringLiteral("图片分辨率："), resolutions, 0);
    if (!chosen)
        return;
    // The resolution is the first blank-separated word of the chosen item, e.g. 150 from the
    // second entry. The status line names the first file written, or the chosen name when the list
    // comes back empty.
    const QStringList written = reports::exportJpeg(mReport, file, chosen->section(QLatin1Char(' '), 0, 0).toInt());
    mStatus->showWritten(written.value(0, file));
}

void TReport_Previwe_Frame::exportPdf()
{
    const QString file = askExportFile(QStringLiteral("PDF 文档 (*.pdf)"), QStringLiteral("pdf"));
    if (file.isEmpty())
        return;
    reports::exportPdf(mReport, file);
    mStatus->showWritten(file);
}

void TReport_Previwe_Frame::print()
{
    if (mReport.pageCount() == 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(mReport.title);
    // Full-page mode puts the drawing origin at the paper corner, in line with page coordinates
    // measured in millimetres.
    printer.setFullPage(true);
    // The range starts as the whole report, and setMinMax keeps the dialog's page numbers within 1
    // to pageCount.
    printer.setFromTo(1, mReport.pageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("打印"));
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCurrentPage
                      | QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
    dialog.setMinMax(1, mReport.pageCount());
    if (ui::Dialogs::current().execModal(&dialog) != QDialog::Accepted)
        return;
    // mPage is passed along with the printer, which carries the settings chosen in the dialog.
    printPages(printer, mReport, mPage);
}

} // namespace qm::reports
