/*
 * Works out which pages of a prepared report a print job covers and sends them to a QPrinter.
 * pagesToPrint turns the printer's range choice into 0-based page indexes. printPages then expands
 * that list by copies and collation into the order pages go out. Each page gets its own size and
 * orientation before it starts, and is painted at the printer's dots per millimetre.
 */
#include "reports/engine/reportprinter.h"

#include "app/error.h"

#include <QPageRanges>
#include <QPainter>
#include <QPrinter>

namespace qm::reports {

QVector<int> pagesToPrint(const QPrinter &printer, int pageCount, int currentPage)
{
    QVector<int> pages;
    // AllPages, Selection and any other range fall to the default branch and print every page.
    switch (printer.printRange()) {
    case QPrinter::CurrentPage:
        // A current page outside 0..pageCount-1 leaves the list empty, so printPages prints
        // nothing.
        if (currentPage >= 0 && currentPage < pageCount)
            pages << currentPage;
        break;
    case QPrinter::PageRange: {
        const QPageRanges ranges = printer.pageRanges();
        // The printer's ranges count from 1. With "1-3,5" and 4 pages this gives 0, 1, 2; page 5
        // does not exist, so it is dropped.
        for (int p = 1; p <= pageCount; ++p) {
            if (ranges.contains(p))
                pages << p - 1;
        }
        break;
    }
    default:
        for (int p = 0; p < pageCount; ++p)
            pages << p;
    }
    return pages;
}

void printPages(QPrinter &printer, const PreparedReport &report, int currentPage)
{
    const QVector<int> pages = pagesToPrint(printer, report.pageCount(), currentPage);
    if (pages.isEmpty())
        return;
    // Copies the printer does not make itself are printed here.
    const int copies = printer.supportsMultipleCopies() ? 1 : qMax(1, printer.copyCount());
    const bool collate = printer.collateCopies();
    QVector<int> order;
    // With pages {0,1} and 2 copies, collated order is 0,1,0,1 and uncollated order is 0,0,1,1.
    if (collate) {
        for (int c = 0; c < copies; ++c)
            order += pages;
    } else {
        for (int page : pages)
            for (int c = 0; c < copies; ++c)
                order << page;
    }
    QPainter painter;
    for (int i = 0; i < order.size(); ++i) {
        const PreparedPage &page = report.page(order[i]);
        // The size in portrait order; the orientation turns it (see exportPdf).
        printer.setPageSize(QPageSize(QSizeF(qMin(page.widthMm, page.heightMm), qMax(page.widthMm, page.heightMm)), QPageSize::Millimeter));
        printer.setPageOrientation(page.widthMm > page.heightMm ? QPageLayout::Landscape : QPageLayout::Portrait);
        if (i == 0) {
            if (!painter.begin(&printer))
                throw Error(QStringLiteral("无法开始打印：请检查打印机"));
        } else if (!printer.newPage()) {
            throw Error(QStringLiteral("打印失败：打印机不接受新的一页"));
        }
        // At 600 dpi the scale is 600 / 25.4, about 23.6 device pixels per millimetre.
        paintPage(painter, page, printer.resolution() / 25.4);
    }
    painter.end();
}

} // namespace qm::reports
