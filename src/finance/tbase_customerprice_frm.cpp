/*
 * Builds the price table dialog. The left side is an editing area with one group box per entry of
 * kGroups, each holding an amount editor per price cell and a remark memo. The right side is a
 * picture rendered from the print template, in which every field prints its own name. The editors
 * write into the CustomerPriceTable's buffered row as they change, and showRow() copies the row
 * back into them. load() must run before setAsDefault, save, empty or print, because these use
 * mTable without a null check. Every close goes through closeWindow(), which asks about unsaved
 * changes.
 */
#include "finance/tbase_customerprice_frm.h"

#include "app/error.h"
#include "app/programfolder.h"
#include "db/datamodule.h"
#include "db/rowset.h"
#include "imports/tfrm_import.h"
#include "reports/engine/reportengine.h"
#include "reports/engine/templatefile.h"
#include "reports/treport_orvane_customerprice_frm.h"
#include "ui/amountedit.h"
#include "ui/dialogs.h"
#include "ui/headerband.h"
#include "ui/memoedit.h"
#include "ui/windowfit.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollArea>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace qm {

namespace {

/// A group of the price sheet: its letter, title and the rows and columns of its cells.
struct PriceGroup
{
    char letter;
    const char *title;
    int rows;
    int columns;
};

// The order here is the order of the boxes on screen. rows indexes kRowCaptions (two entries) and
// columns indexes kColumnCaptions (four entries) directly, so a group may have at most 2 rows and
// 4 columns.
const PriceGroup kGroups[] = {
    {'A', "客房一次性用品", 1, 3}, {'B', "毛巾浴巾", 2, 3}, {'C', "床上布草", 2, 3}, {'D', "餐具器皿", 2, 4}, {'E', "清洁用品", 2, 3}};
const char *const kRowCaptions[] = {"零售单价", "批量单价(100件起)"};
const char *const kColumnCaptions[] = {"经济型", "标准型", "豪华型", "定制款"};

} // namespace

TBase_CustomerPrice_Frm::TBase_CustomerPrice_Frm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Base_CustomerPrice_Frm"));
    setWindowTitle(QStringLiteral("客户报价单"));
    // Adds the maximize button and removes the minimize button.
    setWindowFlags((windowFlags() | Qt::WindowMaximizeButtonHint) & ~Qt::WindowMinimizeButtonHint);

    mActions.addAction(QStringLiteral("Action_SetAsDefault"), QStringLiteral("设为默认值"), [this] { setAsDefault(); });
    mActions.addAction(QStringLiteral("Action_save"), QStringLiteral("保存"), [this] { save(); });
    mActions.addAction(QStringLiteral("Action_Empty"), QStringLiteral("清空"), [this] { empty(); });
    mActions.addAction(QStringLiteral("Action_Print"), QStringLiteral("打印"), [this] { print(); });
    // The price tables of many clients from one file, guarded like saving one.
    mActions.addAction(QStringLiteral("Action_Import"), QStringLiteral("导入"), [this] {
        // Importing needs the same right as saving. Unsaved edits block it, because the load()
        // that follows a successful import replaces mTable and would drop them.
        mActions.checkRights(QStringLiteral("Action_save"));
        if (mTable && mTable->isChanged())
            throw Error(QStringLiteral("请先保存或放弃对单价表的修改"));
        // The table is read again only when the import window reports that it imported something.
        if (openImportWindow(imports::ImportKind::priceTables(), this))
            load();
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *band = new ui::HeaderBand(QStringLiteral("客户报价表"), this);
    mClientLabel = new QLabel(band);
    band->addWidget(mClientLabel);
    band->addSeparator();
    // The shared action's button reads 获取默认值 here. The pointer is kept so that load() can hide the
    // button outside the client mode.
    mSetAsDefault = band->addAction(mActions.action(QStringLiteral("Action_SetAsDefault")));
    mSetAsDefault->setText(QStringLiteral("获取默认值"));
    band->addAction(mActions.action(QStringLiteral("Action_save")));
    band->addAction(mActions.action(QStringLiteral("Action_Empty")));
    band->addAction(mActions.action(QStringLiteral("Action_Print")));
    band->addAction(mActions.action(QStringLiteral("Action_Import")));
    band->addStretch();
    // The close button goes through closeWindow(), so it asks about unsaved changes just as Escape
    // does.
    connect(band->addButton(QStringLiteral("关闭")), &QToolButton::clicked, this, [this] { closeWindow(); });
    layout->addWidget(band);

    auto *split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(buildEditingArea());
    split->addWidget(buildGuide());
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);
    ui::fitToScreen(this, QSize(1180, 760));
}

TBase_CustomerPrice_Frm::~TBase_CustomerPrice_Frm() = default;

QWidget *TBase_CustomerPrice_Frm::buildEditingArea()
{
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto *area = new QWidget(scroll);
    auto *column = new QVBoxLayout(area);
    for (const PriceGroup &g : kGroups) {
        // The group letter begins every field name in the box, both the cells and the remark.
        const QString letter = QString(QLatin1Char(g.letter));
        auto *box = new QGroupBox(letter + QStringLiteral("  ") + QString::fromUtf8(g.title), area);
        auto *grid = new QGridLayout(box);
        grid->addWidget(new QLabel(QStringLiteral("单位：元"), box), 0, 0);
        for (int c = 0; c < g.columns; ++c)
            grid->addWidget(new QLabel(QString::fromUtf8(kColumnCaptions[c]), box), 0, c + 1, Qt::AlignCenter);
        for (int r = 0; r < g.rows; ++r) {
            grid->addWidget(new QLabel(QString::fromUtf8(kRowCaptions[r]), box), r + 1, 0);
            for (int c = 0; c < g.columns; ++c) {
                // A cell's name is its letter, its row, a literal 0 and its column: group D, row
                // 2, column 4 gives D204. Its mCells key is the lower-case form, d204, which
                // showRow() reads from the table as a field name.
                const QString field = letter + QString::number(r + 1) + QLatin1Char('0') + QString::number(c + 1);
                // A price is typed in the kit's amount editor: cents, no negatives.
                const QString caption = QString::fromUtf8(g.title) + QLatin1Char('-') + QString::fromUtf8(kRowCaptions[r])
                                        + QLatin1Char('-') + QString::fromUtf8(kColumnCaptions[c]);
                auto *edit = new ui::AmountEdit(caption, box);
                edit->setFormat(ui::AmountFormat(CustomerPriceTable::PriceScale, true));
                edit->setObjectName(QStringLiteral("edit_") + field);
                edit->setPlaceholderText(field);
                edit->setToolTip(field);
                // Each keystroke that leaves a valid amount is written at once, so the table
                // counts as changed while the user types. Text that is not yet an amount waits for
                // valueSettled or for save().
                connect(edit, &QLineEdit::textEdited, this, [this, edit, field] {
                    if (edit->isAmount())
                        setCell(field, edit->value());
                });
                // setCell() compares with the stored value, so a settled value that equals what
                // typing already wrote is not written a second time.
                connect(edit, &ui::AmountEdit::valueSettled, this, [this, field](const QVariant &value) { setCell(field, value); });
                grid->addWidget(edit, r + 1, c + 1);
                mCells.insert(field.toLower(), edit);
            }
        }
        auto *remark = new ui::MemoEdit(box);
        // With the letter A this editor is named edit_A_Remark, and its mRemarks key (a_remark) is
        // the table field it edits.
        remark->setObjectName(QStringLiteral("edit_%1_Remark").arg(letter));
        remark->setFixedHeight(46);
        grid->addWidget(new QLabel(QStringLiteral("备注"), box), g.rows + 1, 0, Qt::AlignTop);
        // The memo spans columns 1 to 4, the full width of the widest group.
        grid->addWidget(remark, g.rows + 1, 1, 1, 4);
        mRemarks.insert(QStringLiteral("%1_remark").arg(letter.toLower()), remark);
        // The same columns in every group, whether it has one row of cells or two.
        grid->setColumnMinimumWidth(0, 130);
        for (int c = 1; c <= 4; ++c)
            grid->setColumnStretch(c, 1);
        column->addWidget(box);
    }
    auto *all = new QGroupBox(QStringLiteral("整张单价表的备注"), area);
    auto *allLayout = new QVBoxLayout(all);
    auto *allRemark = new ui::MemoEdit(all);
    allRemark->setObjectName(QStringLiteral("edit_All_Remark"));
    allRemark->setFixedHeight(64);
    allLayout->addWidget(allRemark);
    mRemarks.insert(QStringLiteral("all_remark"), allRemark);
    column->addWidget(all);
    column->addStretch();
    // Runs after all_remark is inserted, so every group remark and the sheet remark get the same
    // handler.
    for (auto it = mRemarks.begin(); it != mRemarks.end(); ++it) {
        const QString field = it.key();
        ui::MemoEdit *memo = it.value();
        connect(memo, &QPlainTextEdit::textChanged, this, [this, field, memo] {
            // Nothing is written before load(), or while showRow() sets the text with the loading
            // property raised, so showing a row does not count as an edit.
            if (!mTable || memo->property("loading").toBool())
                return;
            const QString text = memo->text();
            // An empty memo stores null, not an empty string.
            mTable->table().setField(field, text.isEmpty() ? QVariant() : QVariant(text));
        });
    }
    scroll->setWidget(area);
    return scroll;
}

QWidget *TBase_CustomerPrice_Frm::buildGuide()
{
    auto *pane = new QWidget(this);
    auto *column = new QVBoxLayout(pane);
    column->setContentsMargins(4, 4, 4, 4);
    auto *hint = new QLabel(QStringLiteral("说明：下面是打印出来的单价表，每一格写着它的编号（如 A101），"
                                           "即左边同一编号的输入框；价格保留两位小数，空格不打印。"), pane);
    hint->setWordWrap(true);
    column->addWidget(hint);
    auto *scroll = new QScrollArea(pane);
    scroll->setWidgetResizable(true);
    mGuide = new QLabel(scroll);
    mGuide->setObjectName(QStringLiteral("Image_Guide"));
    mGuide->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll->setWidget(mGuide);
    column->addWidget(scroll, 1);

    // The printed sheet itself, with each cell's name in place of its price.
    const QString path = reports::TemplateFile::locate(ProgramFolder::path() + QStringLiteral("Report/"),
                                                       QStringLiteral("Orvane_CustomerPrice.rmf"));
    if (!path.isEmpty()) {
        // One data row whose values are the field names themselves. The header fields show
        // captions, and each price field prints its own name, such as A101, where its price would
        // print.
        QStringList columns = {QStringLiteral("Corp_code"), QStringLiteral("Client_corp_name"), QStringLiteral("Client_linkman"),
                               QStringLiteral("Sys_Corp_name"), QStringLiteral("Sys_Corp_address"), QStringLiteral("Sys_Corp_telephone")};
        QVariantList row = {QStringLiteral("客户编号"), QStringLiteral("客户名称"), QStringLiteral("联系人"),
                            QStringLiteral("本公司名称"), QStringLiteral("本公司地址"), QStringLiteral("本公司电话")};
        for (const QString &field : CustomerPriceTable::valueFields()) {
            columns << field;
            row << field;
        }
        try {
            const RowSet rows = RowSet::fromData(columns, {row});
            const reports::PreparedReport sheet = reports::ReportEngine::prepare(reports::TemplateFile::load(path), rows,
                                                                                 QFileInfo(path).path());
            // Only the first page of the prepared report becomes the picture. A report with no
            // pages leaves the label empty.
            if (sheet.pageCount() > 0)
                mGuide->setPixmap(QPixmap::fromImage(reports::renderPage(sheet.page(0), 2.3)));
        } catch (const Error &) {
            // A firm's own template may print other fields: the window then shows no picture.
        }
    }
    return pane;
}

void TBase_CustomerPrice_Frm::load()
{
    // If the constructor throws, for example in client mode without a code, mTable keeps its
    // previous object. Otherwise the old table and any unsaved changes in it are replaced.
    mTable = std::make_unique<CustomerPriceTable>(mainConnection(), Mode, ClientCode);
    // Taking the defaults only makes sense for a client's own table.
    mSetAsDefault->setVisible(Mode == CustomerPriceTable::Mode::ClientTable);
    mClientLabel->setText(Mode == CustomerPriceTable::Mode::ClientTable
                              ? QStringLiteral("客户：%1 %2").arg(ClientCode, ClientName)
                              : QStringLiteral("单价表默认值"));
    // Fills every editor from the newly read row.
    showRow();
}

void TBase_CustomerPrice_Frm::openWindow(CustomerPriceTable::Mode mode, const QString &code, const QString &name)
{
    // The window lives on the stack for the modal run. If load() throws, the window is never
    // shown.
    TBase_CustomerPrice_Frm window;
    window.Mode = mode;
    window.ClientCode = code;
    window.ClientName = name;
    window.load();
    ui::Dialogs::current().execModal(&window);
}

QWidget *TBase_CustomerPrice_Frm::fieldEditor(const QString &field) const
{
    // Both lookups lower-case the name, so A101 and a101 find the same cell, and A_Remark finds
    // the memo stored under a_remark.
    if (ui::AmountEdit *cell = mCells.value(field.toLower()))
        return cell;
    return mRemarks.value(field.toLower());
}

void TBase_CustomerPrice_Frm::showRow()
{
    const BufferedTable &t = mTable->table();
    // Each amount editor receives the row's value for its lower-case field name.
    for (auto it = mCells.cbegin(); it != mCells.cend(); ++it)
        it.value()->setValue(t.field(it.key()));
    for (auto it = mRemarks.cbegin(); it != mRemarks.cend(); ++it) {
        // The loading property makes the memo's textChanged handler skip the write-back while the
        // row's own text is set.
        it.value()->setProperty("loading", true);
        it.value()->setText(t.field(it.key()).toString());
        it.value()->setProperty("loading", false);
    }
}

void TBase_CustomerPrice_Frm::setCell(const QString &field, const QVariant &value)
{
    // Writes only when the value differs, and does nothing before load().
    if (mTable && mTable->table().field(field) != value)
        mTable->table().setField(field, value);
}

void TBase_CustomerPrice_Frm::setAsDefault()
{
    // In the default-table mode this does nothing; the button is hidden there anyway.
    if (mTable->mode() != CustomerPriceTable::Mode::ClientTable)
        return;
    if (!ui::Dialogs::current().confirmDestructive(
            QStringLiteral("该操作会获取单价表默认值，客户当前的单价表会覆盖，是否要继续操作？")))
        return;
    // The editors still show the old values, so showRow() refreshes them after the reset.
    mTable->resetToDefault();
    showRow();
}

void TBase_CustomerPrice_Frm::save()
{
    // A cell whose text is no price stops the save, naming the cell.
    for (auto it = mCells.cbegin(); it != mCells.cend(); ++it)
        setCell(it.key(), it.value()->value());
    // Runs only after every cell has been pushed into the row, so text typed but not yet settled
    // is saved too.
    mTable->save();
    // Reached only when nothing above threw.
    ui::Dialogs::current().information(QStringLiteral("保存成功"));
}

void TBase_CustomerPrice_Frm::empty()
{
    // The editors are refreshed after the clear, as after a reset.
    mTable->clearValues();
    showRow();
}

void TBase_CustomerPrice_Frm::print()
{
    // The report reads saved data, so unsaved changes must be saved first. Declining, or a save
    // action that returns false, cancels the print.
    if (mTable->isChanged()) {
        if (!ui::Dialogs::current().question(QStringLiteral("该单价表已修改，保存前要先保存。是否要保存？")))
            return;
        if (!mActions.runAction(QStringLiteral("Action_save")))
            return;
    }
    reports::TReport_Orvane_CustomerPrice_Frm report(this);
    // A client's table limits the report to that client. The default table passes no codes.
    if (mTable->mode() == CustomerPriceTable::Mode::ClientTable)
        report.setCodes({mTable->clientCode()});
    ui::Dialogs::current().execModal(&report);
}

void TBase_CustomerPrice_Frm::closeWindow()
{
    // Once closing has begun, further close requests return at once.
    if (mClosing)
        return;
    if (mTable && mTable->isChanged()) {
        const auto choice = ui::Dialogs::current().askSave(QStringLiteral("该单价表已修改，是否要保存？"));
        if (choice == ui::Dialogs::SaveChoice::Cancel)
            return;
        if (choice == ui::Dialogs::SaveChoice::Save) {
            // A failed save keeps the window open with what was typed.
            if (!mActions.runAction(QStringLiteral("Action_save")))
                return;
        } else {
            // 否 throws away the unsaved changes by reading the table again, and the window then
            // closes.
            mTable->reload();
        }
    }
    mClosing = true;
    // Closes through done() directly, because reject() itself is routed back here.
    QDialog::done(QDialog::Accepted);
}

// Escape and closing the window both come here, so they ask about unsaved changes too.
void TBase_CustomerPrice_Frm::reject() { closeWindow(); }

} // namespace qm
