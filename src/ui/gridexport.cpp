/*
 * Turns a data grid into a GridSheet snapshot of what is shown, then writes that snapshot either
 * as .xlsx through the sheet writer or as CSV in UTF-8 or GBK. GridSheet::of fixes the column
 * order, rows and footer once, so both writers see the same layout; its columns, values and texts
 * line up index by index. exportGridInteractively asks for the path and, for CSV, the encoding
 * before choosing a writer. addExportCommand binds that to an action whose grid is looked up only
 * when the action is triggered.
 */
#include "ui/gridexport.h"

#include "app/error.h"
#include "app/textcodec.h"
#include "reports/engine/sheetwriter.h"
#include "ui/actionmanager.h"
#include "ui/datagrid.h"
#include "ui/dialogs.h"
#include "ui/gridmodel.h"
#include "ui/gridview.h"
#include "ui/headerband.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>

namespace qm::ui {

namespace {

/// The sheet's notation of a date pattern ("YYYY-MM-DD" → "yyyy-mm-dd").
QString sheetDatePattern(const QString &pattern, const QDateTime &at)
{
    // Without a pattern the value decides: midnight gives a date-only format and any other time a
    // full timestamp. Otherwise the pattern is lowercased and "nn" becomes "mm", e.g. "YYYY-MM-DD
    // HH:NN" becomes "yyyy-mm-dd hh:mm".
    if (pattern.isEmpty())
        return at.time() == QTime(0, 0) ? QStringLiteral("yyyy-mm-dd") : QStringLiteral("yyyy-mm-dd hh:mm:ss");
    QString p = pattern.toLower();
    p.replace(QStringLiteral("nn"), QStringLiteral("mm"));
    return p;
}

QDateTime dateOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    // Text is read as "yyyy-MM-dd HH:mm:ss" from its first 19 characters, then as a bare date from
    // its first 10. If neither parses, the result is invalid and the caller writes the cell as
    // text.
    const QString text = value.toString();
    QDateTime at = QDateTime::fromString(text.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!at.isValid())
        at = QDateTime(QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return at;
}

QString csvField(const QString &text)
{
    // A field with a comma, quote, CR or LF is quoted, with inner quotes doubled: a"b,c becomes
    // "a""b,c". Other fields pass through unchanged.
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

GridSheet GridSheet::of(const DataGrid &grid)
{
    GridSheet sheet;
    const GridModel &model = *grid.model();
    const QHeaderView *header = grid.view()->horizontalHeader();
    QVector<int> shown;
    // Walks visual positions so the sheet follows the user's column order. shown records each kept
    // column's logical index, so row cells line up with sheet.columns.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (logical < 0 || logical >= model.columnCountOfGrid() || grid.view()->isColumnHidden(logical))
            continue;
        const GridColumn &c = model.column(logical);
        GridColumn::Kind kind = model.effectiveKind(logical);
        // Only Number and Date keep their kind; every other kind is exported as text.
        if (kind != GridColumn::Kind::Number && kind != GridColumn::Kind::Date)
            kind = GridColumn::Kind::Text;
        sheet.columns.push_back({c.field(), c.caption(), kind, c.displayFormat().pattern()});
        shown << logical;
    }
    for (int row = 0; row < model.shownRowCount(); ++row) {
        // The value is read from the source row by field, and the text from the shown row's
        // display role, so both describe the cell the user sees.
        const int source = model.sourceRow(row);
        QVector<QVariant> values;
        QStringList texts;
        for (int logical : shown) {
            const GridColumn &c = model.column(logical);
            const QVariant value = model.value(source, c.field());
            values << value;
            texts << model.data(model.index(row, logical), Qt::DisplayRole).toString();
        }
        sheet.values << values;
        sheet.texts << texts;
    }
    const QVector<GridModel::FooterItem> &items = model.footerItems();
    if (!items.isEmpty()) {
        // One empty string per column. Items whose field matches no exported column are dropped,
        // and several items on one column are joined with a space.
        sheet.footer = QStringList(sheet.columns.size());
        for (int i = 0; i < items.size(); ++i) {
            for (int c = 0; c < sheet.columns.size(); ++c) {
                if (sheet.columns[c].field.compare(items[i].field, Qt::CaseInsensitive) == 0)
                    sheet.footer[c] = sheet.footer[c].isEmpty() ? model.footerText(i)
                                                                : sheet.footer[c] + QLatin1Char(' ') + model.footerText(i);
            }
        }
    }
    return sheet;
}

void exportSheetXlsx(const GridSheet &sheet, const QString &path)
{
    reports::SheetWriter writer(path);
    for (int c = 0; c < sheet.columns.size(); ++c)
        writer.writeText(0, c, sheet.columns[c].caption, true);
    for (int r = 0; r < sheet.values.size(); ++r) {
        for (int c = 0; c < sheet.columns.size(); ++c) {
            const GridSheet::Column &column = sheet.columns[c];
            const QVariant &value = sheet.values[r][c];
            const QString &text = sheet.texts[r][c];
            // A null value or an empty shown text leaves the cell blank.
            if (value.isNull() || text.isEmpty())
                continue;
            bool number = false;
            const double n = value.toDouble(&number);
            // A Number column writes a real number only when the value converts to double. Failing
            // that, and in Text columns, the shown text is written.
            if (column.kind == GridColumn::Kind::Number && number) {
                writer.writeNumber(r + 1, c, n, column.pattern.isEmpty() ? QString() : column.pattern);
                continue;
            }
            const QDateTime at = column.kind == GridColumn::Kind::Date ? dateOf(value) : QDateTime();
            if (at.isValid())
                writer.writeDate(r + 1, c, at, sheetDatePattern(column.pattern, at));
            else
                writer.writeText(r + 1, c, text);
        }
    }
    if (!sheet.footer.isEmpty()) {
        // The footer takes the row after the last data row, since row 0 holds the captions.
        for (int c = 0; c < sheet.footer.size(); ++c) {
            if (!sheet.footer[c].isEmpty())
                writer.writeText(int(sheet.values.size()) + 1, c, sheet.footer[c], true);
        }
    }
    writer.close();
}

void exportSheetCsv(const GridSheet &sheet, const QString &path, CsvEncoding encoding)
{
    QString text;
    auto line = [&text](const QStringList &fields) {
        QStringList quoted;
        for (const QString &f : fields)
            quoted << csvField(f);
        text += quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    };
    QStringList captions;
    for (const GridSheet::Column &c : sheet.columns)
        captions << c.caption;
    line(captions);
    for (const QStringList &row : sheet.texts)
        line(row);
    if (!sheet.footer.isEmpty())
        line(sheet.footer);
    QByteArray bytes;
    // The whole file is built in memory first, so a failed GBK conversion throws before the file
    // is opened and nothing is written.
    if (encoding == CsvEncoding::Gbk) {
        if (!TextCodec::toGbk(text, &bytes))
            throw Error(QStringLiteral("列表中有GBK无法表示的字符，请导出为 UTF-8 的CSV或Excel文件"));
    } else {
        bytes = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    }
    QFile file(path);
    // The file is truncated on open. A short write counts as a failure and throws with the path
    // and the file's error text.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw Error(QStringLiteral("无法写入文件 %1：%2").arg(path, file.errorString()));
}

QString exportGridInteractively(const DataGrid &grid, const QString &title)
{
    Dialogs &dialogs = Dialogs::current();
    QString path = dialogs.saveFileName(QStringLiteral("导出"), QStringLiteral("Excel 文件 (*.xlsx);;CSV 文件 (*.csv)"),
                                        title + QStringLiteral(".xlsx"));
    if (path.isEmpty())
        return QString();
    const QString extension = QFileInfo(path).suffix().toLower();
    const GridSheet sheet = GridSheet::of(grid);
    if (extension == QLatin1String("csv")) {
        const QString utf8 = QStringLiteral("UTF-8（新版电子表格程序）");
        const QString gbk = QStringLiteral("GBK（旧版Excel）");
        const std::optional<QString> choice = dialogs.chooseItem(QStringLiteral("导出"), QStringLiteral("CSV 文件的编码："), {utf8, gbk});
        if (!choice)
            return QString();
        exportSheetCsv(sheet, path, *choice == gbk ? CsvEncoding::Gbk : CsvEncoding::Utf8Bom);
    } else {
        // Any suffix other than csv or xlsx gets .xlsx appended, e.g. "list.txt" is written as
        // "list.txt.xlsx".
        if (extension != QLatin1String("xlsx"))
            path += QStringLiteral(".xlsx");
        exportSheetXlsx(sheet, path);
    }
    return path;
}

void addExportCommand(ActionManager &actions, HeaderBand *band, std::function<const DataGrid *()> grid, const QString &title)
{
    // grid is called only when the action fires, so it may return a grid created after this call.
    QAction *action = actions.addAction(QStringLiteral("Action_Export"), QStringLiteral("导出"),
                                        [grid = std::move(grid), title] { exportGridInteractively(*grid(), title); });
    if (band)
        band->addAction(action);
}

} // namespace qm::ui
