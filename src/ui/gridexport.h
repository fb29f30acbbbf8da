#pragma once

#include "ui/gridcolumn.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

namespace qm::ui {

class ActionManager;
class DataGrid;
class HeaderBand;

/// A data grid as the user sees it, ready to leave the program: the visible
/// columns in their shown order with their captions, the rows the filter
/// and search let through in the order shown, and the footer texts.
struct GridSheet
{
    struct Column
    {
        QString field;
        QString caption;
        GridColumn::Kind kind = GridColumn::Kind::Text; ///< Number and Date cells keep their values
        QString pattern; ///< the column's display format ("0.00", "YYYY-MM-DD"), empty for none
    };
    QVector<Column> columns;
    QVector<QVector<QVariant>> values; ///< stored values, row by row
    QVector<QStringList> texts;        ///< shown texts, row by row
    QStringList footer;                ///< the footer text under each column; empty without a footer

    /// The sheet of `grid` as it is shown now.
    static GridSheet of(const DataGrid &grid);
};

/// How a CSV file is encoded: UTF-8 with a byte-order mark (what current
/// spreadsheet programs recognise) or GBK (older Chinese ones).
enum class CsvEncoding { Utf8Bom, Gbk };

/// Writes the sheet as .xlsx: a bold caption row, numbers as numbers in the
/// column's number format, dates as dates, other cells as their shown text,
/// the footer as the last row. Throws qm::Error.
void exportSheetXlsx(const GridSheet &sheet, const QString &path);

/// Writes the shown texts as CSV (commas, fields quoted where needed, CRLF),
/// captions first and the footer last. Throws qm::Error, also when a text has
/// no GBK form and GBK was asked for.
void exportSheetCsv(const GridSheet &sheet, const QString &path, CsvEncoding encoding);

/// The 导出 command of a list: asks for a file (.xlsx or .csv, and for CSV
/// the encoding) through Dialogs and writes the grid as shown. Returns the
/// file written, empty when the user cancelled. Throws qm::Error.
QString exportGridInteractively(const DataGrid &grid, const QString &title);

/// Gives a list window its 导出 command: the action "Action_Export" (rights
/// checked like every action) and its button on `band`, exporting the grid
/// `grid` gives (it may be made after the band) with `title` as the proposed
/// file name.
void addExportCommand(ActionManager &actions, HeaderBand *band, std::function<const DataGrid *()> grid, const QString &title);

} // namespace qm::ui
