/*
 * Carries out the export command: parse() checks the arguments, then run() opens the book through
 * a data module, gathers a grid sheet and writes it as CSV or XLSX. Price tables are read straight
 * from their table into a sheet built here. Every other kind is read from the grid of its list
 * window, which is made only for the export and deleted afterwards. The sheet's footer is dropped
 * before writing, so the file holds the rows alone.
 */
#include "start/exportcommand.h"

#include "app/error.h"
#include "db/datamodule.h"
#include "db/listedbook.h"
#include "db/query.h"
#include "documents/tform_quotation_list.h"
#include "documents/tfrm_gainbill_list.h"
#include "finance/customerpricetable.h"
#include "finance/tfrm_payout.h"
#include "masterdata/tbase_goods_frm.h"
#include "masterdata/tbase_unit_frm.h"
#include "masterdata/tform_client_list.h"
#include "masterdata/tform_provider_list.h"
#include "ui/datagrid.h"
#include "ui/gridexport.h"

#include <QFileInfo>

#include <memory>

namespace qm {

namespace {

/// The price tables as rows of the client code and every cell and remark.
ui::GridSheet priceTablesSheet(Connection &connection)
{
    // The columns are laid out first, and the query selects their fields in the same order, so
    // column c of the sheet is column c of each row.
    ui::GridSheet sheet;
    sheet.columns.push_back({QStringLiteral("Corp_code"), QStringLiteral("客户编号"), ui::GridColumn::Kind::Text, QString()});
    for (const QString &cell : CustomerPriceTable::priceCells())
        sheet.columns.push_back({cell, cell, ui::GridColumn::Kind::Number, QStringLiteral("0.00")});
    for (const QString &remark : CustomerPriceTable::remarkFields())
        sheet.columns.push_back({remark, remark, ui::GridColumn::Kind::Text, QString()});
    QStringList names;
    for (const ui::GridSheet::Column &c : sheet.columns)
        names << c.field;
    Query query(connection, QStringLiteral("SELECT %1 FROM base_Orvane_Customer_price_Table ORDER BY Corp_code").arg(names.join(QStringLiteral(", "))));
    const RowSet &rows = query.open();
    for (int r = 0; r < rows.recordCount(); ++r) {
        QVector<QVariant> values;
        QStringList texts;
        for (int c = 0; c < names.size(); ++c) {
            const QVariant value = rows.value(r, c);
            values << value;
            // The text follows the column's kind: NULL becomes empty, a number is written with two
            // decimals (12.5 gives "12.50"), and anything else is written as its string.
            texts << (value.isNull() ? QString()
                      : sheet.columns[c].kind == ui::GridColumn::Kind::Number ? QString::number(value.toDouble(), 'f', 2)
                                                                               : value.toString());
        }
        sheet.values << values;
        sheet.texts << texts;
    }
    return sheet;
}

/// The sheet of the list window of `kind`, made and read without being shown.
ui::GridSheet windowSheet(const QString &kind, const QString &subject)
{
    // The window is owned here and deleted on return. grid points into it, so the sheet is read
    // from the grid before the function returns.
    std::unique_ptr<QWidget> window;
    const ui::DataGrid *grid = nullptr;
    // A generic lambda, so it takes each window type that offers grid().
    auto make = [&](auto *w) {
        window.reset(w);
        grid = w->grid();
    };
    if (kind == QLatin1String("clients"))
        make(new TForm_Client_List);
    else if (kind == QLatin1String("suppliers"))
        make(new TForm_Provider_List);
    else if (kind == QLatin1String("goods"))
        make(new Tbase_goods_frm);
    else if (kind == QLatin1String("units"))
        make(new Tbase_unit_frm);
    else if (kind == QLatin1String("quotations"))
        make(new TForm_Quotation_List);
    else if (kind == QLatin1String("order-forms"))
        make(new Tfrm_GainBill_list);
    else if (kind == QLatin1String("expenses"))
        make(new Tfrm_payout(subject));
    else
        throw Error(QStringLiteral("没有这种列表：%1（可导出 %2）").arg(kind, ExportCommand::kinds().join(QStringLiteral("、"))));
    return ui::GridSheet::of(*grid);
}

} // namespace

QStringList ExportCommand::kinds()
{
    return {QStringLiteral("clients"), QStringLiteral("suppliers"), QStringLiteral("goods"), QStringLiteral("units"),
            QStringLiteral("price-tables"), QStringLiteral("quotations"), QStringLiteral("order-forms"), QStringLiteral("expenses")};
}

ExportCommand ExportCommand::parse(const QStringList &args)
{
    ExportCommand command;
    QStringList positional;
    // A --subject with nothing after it is kept as a positional argument, like every other word
    // that is not an option.
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--gbk"))
            command.gbk = true;
        else if (args[i] == QLatin1String("--subject") && i + 1 < args.size())
            command.subject = args[++i];
        else
            positional << args[i];
    }
    // There must be exactly four positionals, in the order DIR BOOK KIND FILE.
    if (positional.size() != 4)
        throw Error(QStringLiteral("export 后面应写：DIR BOOK KIND FILE"));
    command.folder = positional[0];
    command.book = positional[1];
    command.kind = positional[2];
    command.output = positional[3];
    if (!kinds().contains(command.kind))
        throw Error(QStringLiteral("没有这种列表：%1（可导出 %2）").arg(command.kind, kinds().join(QStringLiteral("、"))));
    // The extension is compared in lower case, so OUT.XLSX is accepted.
    const QString extension = QFileInfo(command.output).suffix().toLower();
    if (extension != QLatin1String("xlsx") && extension != QLatin1String("csv"))
        throw Error(QStringLiteral("导出文件应是 .xlsx 或 .csv：%1").arg(command.output));
    return command;
}

QString ExportCommand::run() const
{
    // The list windows read the open book through the data module, as in the program.
    TDataModule1 module;
    openFolderBook(folder, module.ADOConnection_Main, book);
    // price-tables is the one kind not served by a window; windowSheet throws for any kind it does
    // not know.
    ui::GridSheet sheet = kind == QLatin1String("price-tables") ? priceTablesSheet(module.ADOConnection_Main)
                                                                : windowSheet(kind, subject);
    // Files of the command line are for exchange: rows only, so that they import back.
    sheet.footer.clear();
    // parse() has already limited the extension to csv or xlsx, so anything that is not csv is
    // written as xlsx.
    if (QFileInfo(output).suffix().toLower() == QLatin1String("csv"))
        ui::exportSheetCsv(sheet, output, gbk ? ui::CsvEncoding::Gbk : ui::CsvEncoding::Utf8Bom);
    else
        ui::exportSheetXlsx(sheet, output);
    // The count is the number of data rows; the footer has already been cleared.
    return QStringLiteral("已导出%1行：%2").arg(sheet.texts.size()).arg(output);
}

} // namespace qm
