#pragma once

#include "reports/engine/preparedreport.h"

#include <QString>
#include <QStringList>

namespace qm::reports {

/// Writes prepared pages as a PDF (fonts embedded, text selectable). Throws qm::Error.
void exportPdf(const PreparedReport &report, const QString &path);

/// Writes one HTML file per page: the first at `path`, page n beside it as
/// name_n.htm, each with the links "第一页", "上一页", "下一页", "最后一页";
/// pictures go into a folder name_files. Returns the files written.
QStringList exportHtml(const PreparedReport &report, const QString &path);

/// Writes one .xlsx sheet as a table: the report's texts and pictures in
/// cells laid out from their positions, without page headers and footers or
/// headers repeated on later pages; numbers keep their unrounded values with
/// the shown format as the cell format; page breaks become print breaks.
/// Throws qm::Error.
void exportXlsx(const PreparedReport &report, const QString &path);

/// Writes each page as a JPEG picture at `dpi` dots per inch (96 is the
/// screen's scale 1.0; 150 and 300 print and fax well): the first at `path`,
/// page n as name_n.JPG. Returns the files written.
QStringList exportJpeg(const PreparedReport &report, const QString &path, int dpi = 96);

/// Writes the report in the format its file name's extension names: .pdf,
/// .xlsx, .htm/.html, .jpg/.jpeg (at `dpi`) or .rmp (the prepared pages).
/// Returns the files written. Throws qm::Error for any other extension.
QStringList exportByExtension(const PreparedReport &report, const QString &path, int dpi = 96);
/// Throws qm::Error when exportByExtension() cannot write a file of `path`'s extension.
void checkExportExtension(const QString &path);
/// The extensions exportByExtension() writes, in lower case.
const QStringList &exportExtensions();

/// The file of page `page` (0-based) for multi-file exports: `path` itself
/// for the first page, name_<n>.<ext> for the others.
QString pageFileName(const QString &path, int page);

} // namespace qm::reports
