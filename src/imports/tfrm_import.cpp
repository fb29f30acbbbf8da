/*
 * An import dialog that takes a spreadsheet through mapping, checking and writing. loadFile reads
 * the rows, guesses a ColumnMapping and clears the plan. The combo boxes of the mapping table
 * change the mapping through assignColumn, which redraws both the mapping and the preview. The
 * preview runs ImportCheck over the rows up to the first kPreviewRows data rows. checkRows runs
 * the full check into mPlan behind a progress dialog and enables the import-good and save-bad-rows
 * actions from its result; write hands mPlan to ImportWriter, and mWritten tells openImportWindow
 * whether anything was stored.
 */
#include "imports/tfrm_import.h"

#include "app/error.h"
#include "db/datamodule.h"
#include "imports/importwriter.h"
#include "ui/dialogs.h"
#include "ui/gridexport.h"
#include "ui/headerband.h"
#include "ui/windowfit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qm {

namespace {

/// Rows the preview shows.
constexpr int kPreviewRows = 20;

// Builds a read-only table without row numbers, with one column per caption. The preview passes no
// captions and sets its columns later in showPreview.
QTableWidget *makeTable(const QString &name, const QStringList &captions, QWidget *parent)
{
    auto *table = new QTableWidget(0, int(captions.size()), parent);
    table->setObjectName(name);
    table->setHorizontalHeaderLabels(captions);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// Cells are set only for existing rows, so callers set the row count before calling this.
void setRow(QTableWidget *table, int row, const QStringList &texts)
{
    for (int c = 0; c < texts.size(); ++c)
        table->setItem(row, c, new QTableWidgetItem(texts[c]));
}

/// Runs `work` behind a progress dialog; the work's progress callback
/// returns false once the user pressed 取消.
template <typename Work>
auto withProgress(QWidget *parent, const QString &text, Work work)
{
    // The dialog lives on the stack for the whole run of `work`. The 0 to 100 range is only a
    // start, because each progress call resets the maximum.
    QProgressDialog progress(text, QStringLiteral("取消"), 0, 100, parent);
    progress.setObjectName(QStringLiteral("ImportProgress"));
    progress.setWindowTitle(QStringLiteral("导入"));
    progress.setWindowModality(Qt::WindowModal);
    // A minimum duration of 0 shows the dialog at once rather than after Qt's default delay.
    progress.setMinimumDuration(0);
    // A total of 0 would make the range 0..0, which shows a busy bar, so the maximum is kept at
    // least 1. For example, done 5 with total 0 sets the maximum to 1 and the value to 0. The
    // result of `work` is passed back unchanged.
    return work([&progress](int done, int total) {
        progress.setMaximum(qMax(1, total));
        progress.setValue(qMin(done, total));
        return !progress.wasCanceled();
    });
}

} // namespace

TFrm_Import::TFrm_Import(Connection &connection, const imports::ImportKind &kind, QWidget *parent)
    : QDialog(parent), mConnection(connection), mKind(kind)
{
    setObjectName(QStringLiteral("Frm_Import"));
    setWindowTitle(QStringLiteral("导入%1").arg(kind.caption));
    // The actions are looked up later by these names. Import-good and save-bad-rows stay disabled
    // until a check finds bad rows.
    mActions.addAction(QStringLiteral("Action_ChooseFile"), QStringLiteral("选择文件"), [this] { chooseFile(); });
    mActions.addAction(QStringLiteral("Action_Check"), QStringLiteral("检查并导入"), [this] { checkRows(); });
    mActions.addAction(QStringLiteral("Action_ImportGood"), QStringLiteral("只导入正确的行"), [this] { importGood(); })->setEnabled(false);
    mActions.addAction(QStringLiteral("Action_SaveBadRows"), QStringLiteral("保存问题列表"), [this] { saveBadRows(); })->setEnabled(false);
    mActions.addAction(QStringLiteral("Action_PictureFolder"), QStringLiteral("图片文件夹"), [this] { choosePictureFolder(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    auto *band = new ui::HeaderBand(windowTitle(), this);
    band->addAction(mActions.action(QStringLiteral("Action_ChooseFile")));
    // The picture folder is offered only for the list named "goods".
    if (kind.name == QLatin1String("goods"))
        band->addAction(mActions.action(QStringLiteral("Action_PictureFolder")));
    band->addStretch();
    layout->addWidget(band);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 4, 8, 0);
    mFileLabel = new QLabel(QStringLiteral("请选择要导入的文件（xlsx、ods 或 csv）"), this);
    body->addWidget(mFileLabel);
    mCreateCategories = new QCheckBox(QStringLiteral("自动新建文件中写的分类（如 酒店/五星）"), this);
    mCreateCategories->setObjectName(QStringLiteral("CreateCategories"));
    // The option to create categories appears only when the kind has a category field.
    mCreateCategories->setVisible(kind.category != nullptr);
    body->addWidget(mCreateCategories);

    auto *split = new QSplitter(Qt::Vertical, this);
    auto *top = new QSplitter(Qt::Horizontal, split);
    mMappingTable = makeTable(QStringLiteral("MappingTable"), {QStringLiteral("文件中的列"), QStringLiteral("导入到"), QStringLiteral("第一行的值")}, top);
    mPreview = makeTable(QStringLiteral("PreviewTable"), {}, top);
    top->setStretchFactor(1, 2);
    mBadRows = makeTable(QStringLiteral("BadRowTable"), {QStringLiteral("行号"), QStringLiteral("列"), QStringLiteral("值"), QStringLiteral("原因")}, split);
    body->addWidget(split, 1);
    mSummary = new QLabel(this);
    mSummary->setObjectName(QStringLiteral("Summary"));
    body->addWidget(mSummary);
    layout->addLayout(body, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 0);
    buttons->addStretch();
    // Each bottom button mirrors the action of the same name.
    for (const char *name : {"Action_Check", "Action_ImportGood", "Action_SaveBadRows"}) {
        QAction *action = mActions.action(QLatin1String(name));
        auto *button = new QPushButton(action->text(), this);
        // mid(7) strips the seven characters of "Action_", which gives CheckButton,
        // ImportGoodButton and SaveBadRowsButton.
        button->setObjectName(QLatin1String(name).mid(7) + QStringLiteral("Button"));
        button->setEnabled(action->isEnabled());
        // Enabling or disabling the action also updates its button, so code only ever toggles the
        // actions.
        connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
        mActions.bind(button, &QPushButton::clicked, QLatin1String(name));
        buttons->addWidget(button);
    }
    auto *close = new QPushButton(QStringLiteral("关闭"), this);
    // Closing rejects the dialog, and mWritten stays -1 unless write() ran.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    ui::fitToScreen(this, QSize(1100, 680));
}

// The options are rebuilt on every call, so the preview and the check always see the current
// checkbox and folder.
imports::ImportOptions TFrm_Import::options() const
{
    imports::ImportOptions o;
    o.createCategories = mCreateCategories->isChecked();
    o.pictureFolder = mPictureFolder;
    return o;
}

void TFrm_Import::chooseFile()
{
    const QString path = ui::Dialogs::current().openFileName(windowTitle(), QStringLiteral("电子表格 (*.xlsx *.ods *.csv *.txt)"));
    // An empty path means the file dialog was cancelled, and the loaded file stays.
    if (!path.isEmpty())
        loadFile(path);
}

void TFrm_Import::choosePictureFolder()
{
    const QString folder = ui::Dialogs::current().folder(QStringLiteral("商品图片所在的文件夹"), mPictureFolder);
    if (!folder.isEmpty())
        mPictureFolder = folder;
}

void TFrm_Import::loadFile(const QString &path)
{
    // If readSheet throws, mRows is not assigned and the dialog keeps its previous file.
    mRows = imports::readSheet(path);
    if (mPictureFolder.isEmpty()) // pictures named in the file sit beside it, until another folder is chosen
        mPictureFolder = QFileInfo(path).absolutePath();
    mMapping = imports::ColumnMapping::guess(mKind, mRows);
    // A negative header row means the guess found none. Row 0 is then taken as the header, and the
    // last cell of row 0 is set to be not imported.
    if (mMapping.headerRow() < 0) {
        mMapping.setHeaderRow(0);
        mMapping.assign(int(mRows.value(0).size()) - 1, -1);
    }
    // The header row is shown 1-based: header row 0 reads as 第1行.
    mFileLabel->setText(QStringLiteral("文件：%1（表头在第%2行，共%3行）").arg(QFileInfo(path).fileName()).arg(mMapping.headerRow() + 1).arg(mRows.size()));
    // The old plan is cleared and its actions disabled, so a check made for another file can't be
    // written.
    mPlan = imports::ImportPlan();
    mActions.action(QStringLiteral("Action_ImportGood"))->setEnabled(false);
    mActions.action(QStringLiteral("Action_SaveBadRows"))->setEnabled(false);
    showMapping();
    showPreview();
    showBadRows();
}

void TFrm_Import::showMapping()
{
    // QVector::value returns an empty list for a row that doesn't exist, so missing rows show as
    // blank cells.
    const QStringList headers = mRows.value(mMapping.headerRow());
    const QStringList first = mRows.value(mMapping.firstDataRow());
    // Trailing empty cells are trimmed per row, so the longer of the two rows sets the count: a
    // 3-cell header and a 5-cell first row give 5 mapping rows.
    const int columns = int(qMax(headers.size(), first.size()));
    mMappingTable->setRowCount(columns);
    for (int c = 0; c < columns; ++c) {
        setRow(mMappingTable, c, {headers.value(c), QString(), first.value(c)});
        auto *choice = new QComboBox(mMappingTable);
        choice->setObjectName(QStringLiteral("FieldOfColumn%1").arg(c));
        // The item data is -1 for "not imported" and the field index otherwise, the same values
        // that fieldOf returns, so findData can select the current choice.
        choice->addItem(QStringLiteral("（不导入）"), -1);
        for (int f = 0; f < mKind.fields.size(); ++f)
            choice->addItem(mKind.fields[f].caption, f);
        choice->setCurrentIndex(choice->findData(mMapping.fieldOf(c)));
        // activated fires only on a user's choice and not on setCurrentIndex, so rebuilding the
        // table here doesn't call assignColumn again.
        connect(choice, &QComboBox::activated, this, [this, c, choice] { assignColumn(c, choice->currentData().toInt()); });
        mMappingTable->setCellWidget(c, 1, choice);
    }
    mMappingTable->resizeColumnsToContents();
}

void TFrm_Import::assignColumn(int column, int field)
{
    mMapping.assign(column, field);
    // The whole mapping table is rebuilt so every combo box reflects the new assignment.
    showMapping();
    showPreview();
}

void TFrm_Import::showPreview()
{
    QStringList captions;
    QVector<int> fields;
    // Only fields that have a column become preview columns; `fields` keeps their indexes for
    // picking values below.
    for (int f = 0; f < mKind.fields.size(); ++f) {
        if (mMapping.columnOf(f) >= 0) {
            captions << mKind.fields[f].caption;
            fields << f;
        }
    }
    // The first rows, checked as they will be stored (codes still to be drawn stay empty).
    const imports::SheetRows head = mRows.mid(0, mMapping.firstDataRow() + kPreviewRows);
    // The preview runs without progress and shows only the good rows, each with its row number
    // from the plan.
    const imports::ImportPlan preview = imports::ImportCheck(mConnection, mKind, options()).run(head, mMapping);
    // clear() removes the items and header labels, and the columns are then set again: the row
    // number plus one per mapped field.
    mPreview->clear();
    mPreview->setColumnCount(int(captions.size()) + 1);
    mPreview->setHorizontalHeaderLabels(QStringList{QStringLiteral("行号")} + captions);
    mPreview->setRowCount(int(preview.good.size()));
    for (int r = 0; r < preview.good.size(); ++r) {
        QStringList texts{QString::number(preview.good[r].row)};
        for (int f : fields)
            texts << preview.good[r].values[f].toString();
        setRow(mPreview, r, texts);
    }
    mPreview->resizeColumnsToContents();
}

void TFrm_Import::showBadRows()
{
    // Right after loadFile the plan is empty, so this empties the table.
    mBadRows->setRowCount(int(mPlan.bad.size()));
    for (int i = 0; i < mPlan.bad.size(); ++i) {
        const imports::BadRow &b = mPlan.bad[i];
        setRow(mBadRows, i, {QString::number(b.row), b.column, b.value, b.reason});
    }
    mBadRows->resizeColumnsToContents();
}

void TFrm_Import::checkRows()
{
    if (mRows.isEmpty())
        throw Error(QStringLiteral("请先选择要导入的文件"));
    bool cancelled = false;
    imports::ImportCheck check(mConnection, mKind, options());
    // withProgress hands back the plan that run returns, and run sets `cancelled` when the user
    // stopped it.
    mPlan = withProgress(this, QStringLiteral("正在检查…"), [&](const std::function<bool(int, int)> &progress) {
        return check.run(mRows, mMapping, progress, &cancelled);
    });
    // The bad rows are shown before the cancel test, so the table reflects whatever plan the check
    // returned.
    showBadRows();
    if (cancelled) {
        mSummary->setText(QStringLiteral("检查已取消"));
        return;
    }
    // The summary counts bad rows through badRowCount; mPlan.bad holds entries that each name a
    // column.
    const int bad = mPlan.badRowCount();
    mSummary->setText(QStringLiteral("共%1行：可导入%2行，有问题%3行").arg(mPlan.dataRows).arg(mPlan.good.size()).arg(bad));
    mActions.action(QStringLiteral("Action_SaveBadRows"))->setEnabled(bad > 0);
    // Importing only the good rows is offered just when there are both bad and good rows; a fully
    // good file goes through the question below instead.
    mActions.action(QStringLiteral("Action_ImportGood"))->setEnabled(bad > 0 && !mPlan.good.isEmpty());
    // With any bad row nothing is written automatically; the user fixes the file or uses
    // import-good.
    if (bad > 0) {
        ui::Dialogs::current().information(
            QStringLiteral("有%1行有问题，什么也没有写入。可以改正文件后重新选择，或者只导入正确的行。").arg(bad), windowTitle());
        return;
    }
    // Every row passed, so a single confirmation writes them all.
    if (ui::Dialogs::current().question(QStringLiteral("共%1行，全部正确。要导入吗？").arg(mPlan.good.size()), windowTitle()))
        write();
}

void TFrm_Import::importGood()
{
    // mPlan is passed as it is, and ImportWriter writes only its good rows.
    if (ui::Dialogs::current().question(
            QStringLiteral("只导入正确的%1行，跳过有问题的%2行，要继续吗？").arg(mPlan.good.size()).arg(mPlan.badRowCount()), windowTitle()))
        write();
}

void TFrm_Import::write()
{
    imports::ImportWriter writer(mConnection, mKind);
    // write returns false when the user cancelled in the progress dialog.
    const bool written = withProgress(this, QStringLiteral("正在导入…"), [&](const std::function<bool(int, int)> &progress) {
        return writer.write(mPlan, progress);
    });
    if (!written) {
        ui::Dialogs::current().information(QStringLiteral("导入已取消，什么也没有写入。"), windowTitle());
        return;
    }
    // openImportWindow reads this count after the dialog closes.
    mWritten = int(mPlan.good.size());
    mActions.action(QStringLiteral("Action_ImportGood"))->setEnabled(false);
    ui::Dialogs::current().information(QStringLiteral("已导入%1行%2。").arg(mWritten).arg(mKind.caption), windowTitle());
    // Accepting closes the dialog after a successful write.
    accept();
}

void TFrm_Import::saveBadRows()
{
    QString path = ui::Dialogs::current().saveFileName(QStringLiteral("保存问题列表"), QStringLiteral("Excel 文件 (*.xlsx);;CSV 文件 (*.csv)"),
                                                       QStringLiteral("导入问题.xlsx"));
    if (path.isEmpty())
        return;
    ui::GridSheet sheet;
    for (const QString &caption : {QStringLiteral("行号"), QStringLiteral("列"), QStringLiteral("值"), QStringLiteral("原因")})
        sheet.columns.push_back({caption, caption, ui::GridColumn::Kind::Text, QString()});
    sheet.columns[0].kind = ui::GridColumn::Kind::Number;
    for (const imports::BadRow &b : mPlan.bad) {
        sheet.values << QVector<QVariant>{b.row, b.column, b.value, b.reason};
        sheet.texts << QStringList{QString::number(b.row), b.column, b.value, b.reason};
    }
    // A .csv suffix in any letter case writes CSV with a UTF-8 BOM; any other name is written as
    // xlsx.
    if (QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0)
        ui::exportSheetCsv(sheet, path, ui::CsvEncoding::Utf8Bom);
    else
        ui::exportSheetXlsx(sheet, path);
}

bool openImportWindow(const imports::ImportKind &kind, QWidget *parent)
{
    // The dialog lives on the stack of this call. writtenRows is -1 when it closed without
    // writing, so only a real write returns true.
    TFrm_Import window(mainConnection(), kind, parent);
    ui::Dialogs::current().execModal(&window);
    return window.writtenRows() > 0;
}

} // namespace qm
