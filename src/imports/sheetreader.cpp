/*
 * Turns a spreadsheet file into rows of cell texts. readSheet checks that the path is a readable
 * file and sends .csv and .txt to CsvReader and .xlsx and .ods to readWithOrcus. readWithOrcus
 * loads the workbook into an orcus document and walks the first sheet's data range cell by cell,
 * turning each cell into text through numberText and formulaText. Any std::exception raised while
 * reading becomes a qm::Error naming the file.
 */
#include "imports/sheetreader.h"

#include "app/error.h"
#include "imports/csvreader.h"

#include <QFileInfo>

#include <cmath>
#include <exception>
#include <ixion/cell.hpp>
#include <ixion/formula_result.hpp>
#include <ixion/model_context.hpp>
#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/document.hpp>
#include <orcus/spreadsheet/factory.hpp>

namespace qm::imports {

namespace {

// A string_view need not end in a zero byte, so the length is passed explicitly.
QString fromView(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

/// A number as a person writes it: whole numbers without ".0", others with
/// up to 15 significant digits.
QString numberText(double value)
{
    // The 1e15 bound keeps the cast to qint64 exact: 1001.0 gives "1001", while 12.5 fails the
    // floor test and gives "12.5"; NaN and infinity also take the 'g' path.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    // With 15 significant digits, 0.1 + 0.2 prints as "0.3" instead of "0.30000000000000004"; very
    // large values print in exponent form, such as "1e+20".
    return QString::number(value, 'g', 15);
}

QString formulaText(const ixion::formula_cell *cell)
{
    if (!cell)
        return QString();
    try {
        // The throw_exception policy reads the cached result without waiting for a calculation;
        // when no result is cached the call throws, and the catch below yields an empty text.
        const ixion::formula_result result = cell->get_result_cache(ixion::formula_result_wait_policy_t::throw_exception);
        switch (result.get_type()) {
        case ixion::formula_result::result_type::value:
            return numberText(result.get_value());
        case ixion::formula_result::result_type::string:
            return QString::fromStdString(result.get_string());
        // Results of other types, such as errors, give an empty cell.
        default:
            return QString();
        }
    } catch (const std::exception &) {
        return QString(); // a formula without a stored result
    }
}

SheetRows readWithOrcus(const QString &path, bool ods)
{
    // Limits of the sheets the two formats allow.
    orcus::spreadsheet::document document(orcus::spreadsheet::range_size_t{1048576, 16384});
    // The factory fills the document while read_file parses, so the document holds the whole
    // workbook afterwards.
    orcus::spreadsheet::import_factory factory(document);
    if (ods)
        orcus::orcus_ods(&factory).read_file(path.toStdString());
    else
        orcus::orcus_xlsx(&factory).read_file(path.toStdString());
    SheetRows rows;
    if (document.get_sheet_count() == 0)
        return rows;
    const ixion::model_context &model = document.get_model_context();
    // Only sheet index 0 is read; the other sheets are ignored.
    const ixion::abs_range_t range = model.get_data_range(0);
    if (!range.valid())
        return rows;
    // Rows and columns start at 0 rather than at range.first, so leading empty rows and columns
    // stay as empty texts and index r of the result is always sheet row r.
    for (ixion::row_t r = 0; r <= range.last.row; ++r) {
        QStringList row;
        for (ixion::col_t c = 0; c <= range.last.column; ++c) {
            const ixion::abs_address_t address(0, r, c);
            QString text;
            switch (model.get_celltype(address)) {
            case ixion::celltype_t::string:
                text = fromView(model.get_string_value(address));
                break;
            case ixion::celltype_t::numeric:
                text = numberText(model.get_numeric_value(address));
                break;
            case ixion::celltype_t::boolean:
                text = model.get_boolean_value(address) ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
                break;
            case ixion::celltype_t::formula:
                text = formulaText(model.get_formula_cell(address));
                break;
            default:
                break;
            }
            row << text;
        }
        // Trailing empty cells are dropped, so ["a", "", "b", "", ""] becomes ["a", "", "b"]; an
        // all-empty row stays as an empty list and keeps its place.
        while (!row.isEmpty() && row.constLast().isEmpty())
            row.removeLast();
        rows << row;
    }
    return rows;
}

} // namespace

const QStringList &sheetExtensions()
{
    // The list is built once, on the first call.
    static const QStringList extensions{QStringLiteral("xlsx"), QStringLiteral("ods"), QStringLiteral("csv"), QStringLiteral("txt")};
    return extensions;
}

SheetRows readSheet(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        throw Error(QStringLiteral("无法读取文件：%1").arg(path));
    // The suffix is taken after the last dot and lowered, so "data.XLSX" counts as xlsx.
    const QString extension = info.suffix().toLower();
    if (extension == QLatin1String("csv") || extension == QLatin1String("txt"))
        return CsvReader::readFile(path);
    if (extension != QLatin1String("xlsx") && extension != QLatin1String("ods"))
        throw Error(QStringLiteral("不能导入这种文件：%1（可导入 xlsx、ods、csv 文件）").arg(path));
    try {
        return readWithOrcus(path, extension == QLatin1String("ods"));
    } catch (const std::exception &error) {
        // The library message is converted from the local 8-bit encoding and appended after the
        // file path.
        throw Error(QStringLiteral("无法读取电子表格 %1：%2").arg(path, QString::fromLocal8Bit(error.what())));
    }
}

} // namespace qm::imports
