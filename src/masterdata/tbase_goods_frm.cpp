/*
 * Builds the goods management dialog: a category tree with a picture preview on the left, and on
 * the right a read-only, multi-select grid bound to the buffered table of mRecords. The category
 * pane drives the grid by calling showRecords with a category id, which reloads the records, the
 * grid and the preview. Adding and editing open the goods editor modally on the same records, then
 * cancel whatever it left unsaved, reload the unit and provider lookups and refresh the grid. In
 * select mode a pane under the grid keeps SelectedGoods as "code=name" entries sorted by code, and
 * done() turns every close except 选择完毕 into a rejection.
 */
#include "masterdata/tbase_goods_frm.h"

#include "db/datamodule.h"
#include "db/query.h"
#include "imports/tfrm_import.h"
#include "masterdata/categorytreepane.h"
#include "masterdata/goodspicturebox.h"
#include "masterdata/goodspictures.h"
#include "masterdata/tform_goods_class_edit.h"
#include "masterdata/tfrm_goods_edit.h"
#include "ui/datagrid.h"
#include "ui/dialogs.h"
#include "ui/gridexport.h"
#include "ui/gridmodel.h"
#include "ui/headerband.h"
#include "ui/windowfit.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qm {

// mRecords is built on the main connection in the initializer, before any widget, because the grid
// is bound to its table further down.
Tbase_goods_frm::Tbase_goods_frm(QWidget *parent) : QDialog(parent), mRecords(mainConnection())
{
    setObjectName(QStringLiteral("base_goods_frm"));
    setWindowTitle(QStringLiteral("基础商品管理"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

    // Toolbar entries, pane buttons and double-clicks reach these handlers through the names given
    // here, so every later action() and runAction() call must use the same strings.
    mActions.addAction(QStringLiteral("Action_AddGoods"), QStringLiteral("新建商品"), [this] { addGoods(); });
    mActions.addAction(QStringLiteral("Action_EditGoods"), QStringLiteral("修改商品"), [this] { editGoods(); });
    mActions.addAction(QStringLiteral("Action_DeleteGoods"), QStringLiteral("删除商品"), [this] { deleteGoods(); });
    mActions.addAction(QStringLiteral("Action_AddGroup"), QStringLiteral("增加分类"), [this] { mCategories->addCategory(); });
    mActions.addAction(QStringLiteral("Action_EditGroup"), QStringLiteral("编辑分类"), [this] { mCategories->editCategory(); });
    mActions.addAction(QStringLiteral("Action_DeleteGroup"), QStringLiteral("删除分类"), [this] { mCategories->deleteCategory(); });
    // mFinished is set before done() so the done() override lets Accepted through in select mode;
    // no other path sets it.
    mActions.addAction(QStringLiteral("Action_SelectGoodsFinish"), QStringLiteral("商品选择完毕"), [this] {
        mFinished = true;
        done(QDialog::Accepted);
    });
    mActions.addAction(QStringLiteral("Action_SelectGoodsInToList"), QStringLiteral("添加商品到选择列表"), [this] { selectionIn(); });
    mActions.addAction(QStringLiteral("Action_SelectGoodsOutToList"), QStringLiteral("从选择列表中移除商品"), [this] { selectionOut(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *band = new ui::HeaderBand(QStringLiteral("商品管理"), this);
    mSearch = new QLineEdit(band);
    mSearch->setObjectName(QStringLiteral("SearchBox"));
    mSearch->setPlaceholderText(QStringLiteral("商品名称、编码"));
    mSearch->setMinimumWidth(160);
    band->addWidget(mSearch);
    QToolButton *find = band->addButton(QStringLiteral("查找"));
    QToolButton *all = band->addButton(QStringLiteral("显示全部"));
    band->addSeparator();
    band->addAction(mActions.action(QStringLiteral("Action_AddGoods")));
    band->addAction(mActions.action(QStringLiteral("Action_EditGoods")));
    band->addAction(mActions.action(QStringLiteral("Action_DeleteGoods")));
    mActions.addAction(QStringLiteral("Action_Import"), QStringLiteral("导入"), [this] {
        mActions.checkRights(QStringLiteral("Action_AddGoods")); // guarded like adding one goods row
        // A successful import reopens the category tree with open(false), as at construction, so
        // the new rows show up.
        if (openImportWindow(imports::ImportKind::goods(), this))
            mCategories->open(false);
    });
    band->addAction(mActions.action(QStringLiteral("Action_Import")));
    mShowRemarks = new QCheckBox(QStringLiteral("显示商品备注"), band);
    band->addWidget(mShowRemarks);
    // The grid is handed over as a lambda because mGrid is only created further down; the lambda
    // reads it when the export runs.
    ui::addExportCommand(mActions, band, [this] { return mGrid; }, windowTitle());
    band->addStretch();
    // Closing goes through the overridden done(), so in select mode it always ends as Rejected.
    connect(band->addButton(QStringLiteral("关闭窗口")), &QToolButton::clicked, this, [this] { done(QDialog::Rejected); });
    layout->addWidget(band);

    auto *split = new QSplitter(this);
    auto *left = new QWidget(split);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    mCategories = new CategoryTreePane(CategoryKind::goods(), mainConnection(), left);
    mPreview = new GoodsPictureBox(QStringLiteral("商品图片"), left);
    mPreview->setToolTip(QStringLiteral("点击查看大图"));
    // With no current row the click does nothing; otherwise the five fields of that row are copied
    // into a map for the enlarged view, along with whether the preview's last load failed.
    connect(mPreview, &GoodsPictureBox::clicked, this, [this] {
        const int row = mGrid->currentRow();
        if (row < 0)
            return;
        QVariantMap goods;
        for (const char *field : {"code", "Goods_name", "Goods_size", "Goods_model", "PicturePath"})
            goods.insert(QString::fromLatin1(field), mGrid->model()->value(row, QString::fromLatin1(field)));
        enlargeGoodsPicture(goods, mPreview->lastLoadFailed());
    });
    mPreview->setMinimumHeight(180);
    // The fixed vertical policy keeps the preview at its height, while the tree, added with
    // stretch 1, takes the remaining space.
    mPreview->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    leftLayout->addWidget(mCategories, 1);
    leftLayout->addWidget(mPreview);

    auto *right = new QWidget(split);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    mGrid = new ui::DataGrid(right);
    mGrid->setObjectName(QStringLiteral("RecordGrid"));
    mGrid->addColumn(QStringLiteral("code"), QStringLiteral("商品编码")).setStyleName(QStringLiteral("Highlight"));
    mGrid->addColumn(QStringLiteral("Goods_name"), QStringLiteral("商品名称"));
    mGrid->addColumn(QStringLiteral("Corp_Goods_Code"), QStringLiteral("厂家商品编码"));
    mGrid->addColumn(QStringLiteral("Goods_size"), QStringLiteral("商品规格"));
    mGrid->addColumn(QStringLiteral("Goods_unit"), QStringLiteral("商品单位"));
    mGrid->addColumn(QStringLiteral("purchase_price"), QStringLiteral("入货价")).setDisplayFormat(QStringLiteral("0.00"));
    mGrid->addColumn(QStringLiteral("Default_price"), QStringLiteral("默认售价")).setDisplayFormat(QStringLiteral("0.00"));
    mGrid->addColumn(QStringLiteral("Default_Qty"), QStringLiteral("默认数量")).setDisplayFormat(QStringLiteral("0"));
    mGrid->addColumn(QStringLiteral("Default_TotalPrice"), QStringLiteral("默认总值")).setDisplayFormat(QStringLiteral("0.00"));
    mGrid->addColumn(QStringLiteral("Provide_corp"), QStringLiteral("供货商"));
    mGrid->addColumn(QStringLiteral("Keyin_person"), QStringLiteral("录入员"));
    mGrid->addColumn(QStringLiteral("Keyin_time"), QStringLiteral("录入日期")).setDisplayFormat(QStringLiteral("YYYY-MM-DD"));
    mGrid->addColumn(QStringLiteral("remark"), QStringLiteral("备注"));
    mGrid->addColumn(QStringLiteral("id"), QStringLiteral("id")).setVisible(false);
    // Goods are never edited in the grid; changes go through the editor dialog, and the grid only
    // shows and selects rows.
    mGrid->setReadOnly(true);
    mGrid->setMultiSelect(true);
    mGrid->setRowIndicatorVisible(true);
    mGrid->setSortingEnabled(true);
    // Shows a row count under the code column; the text given is what appears while there are no
    // rows.
    mGrid->addFooterCount(QStringLiteral("code"), QStringLiteral("共0个商品"));
    mGrid->setPreviewField(QStringLiteral("remark"));
    // Sorting is set before the model is bound to the records' table, so rows appear in code order
    // from the first load.
    mGrid->model()->sortBy(QStringLiteral("code"), Qt::AscendingOrder);
    mGrid->model()->setBufferedTable(mRecords.table());
    rightLayout->addWidget(mGrid, 1);

    // The pane is hidden at the end of the constructor, and showEvent makes it visible only in
    // select mode.
    mSelectionPane = new QWidget(right);
    auto *pane = new QVBoxLayout(mSelectionPane);
    pane->setContentsMargins(4, 4, 4, 4);
    pane->addWidget(new QLabel(QStringLiteral("已选择商品列表："), mSelectionPane));
    mSelection = new QTreeWidget(mSelectionPane);
    mSelection->setHeaderLabels({QStringLiteral("商品编码"), QStringLiteral("商品名称")});
    mSelection->setRootIsDecorated(false);
    mSelection->setSelectionMode(QAbstractItemView::ExtendedSelection);
    mSelection->setMaximumHeight(150);
    pane->addWidget(mSelection);
    auto *paneButtons = new QHBoxLayout;
    mAddButton = new QPushButton(QStringLiteral("添加"), mSelectionPane);
    mRemoveButton = new QPushButton(QStringLiteral("移除"), mSelectionPane);
    auto *finish = new QPushButton(QStringLiteral("选择完毕"), mSelectionPane);
    paneButtons->addWidget(mAddButton);
    paneButtons->addWidget(mRemoveButton);
    paneButtons->addStretch();
    paneButtons->addWidget(finish);
    pane->addLayout(paneButtons);
    rightLayout->addWidget(mSelectionPane);
    // The three pane buttons run named actions, so they share the handlers and rights checks used
    // everywhere else.
    mActions.bind(mAddButton, &QPushButton::clicked, QStringLiteral("Action_SelectGoodsInToList"));
    mActions.bind(mRemoveButton, &QPushButton::clicked, QStringLiteral("Action_SelectGoodsOutToList"));
    mActions.bind(finish, &QPushButton::clicked, QStringLiteral("Action_SelectGoodsFinish"));
    // 移除 is enabled only while at least one entry in the picked list is selected.
    connect(mSelection, &QTreeWidget::itemSelectionChanged, this, [this] { mRemoveButton->setEnabled(!mSelection->selectedItems().isEmpty()); });

    split->addWidget(left);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    // Starts the tree at 230 and the goods at 900 pixels; stretch factor 1 gives any extra width
    // to the goods side.
    split->setSizes({230, 900});
    layout->addWidget(split, 1);

    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    mLocation = new QLabel(QStringLiteral("基础资料 >>> 库存商品管理"), status);
    status->addWidget(mLocation, 1);
    layout->addWidget(status);

    // The pane gets the grid, the callback that loads the goods of a category id, and the label it
    // updates with the category path.
    mCategories->attach(mGrid, [this](const QVariant &id) { showRecords(id); }, mLocation);
    // Category add and edit ask this editor for field values; std::nullopt means the user
    // cancelled.
    mCategories->setFieldEditor([this](const QVariantMap &current) { return editCategoryFields(current); });
    // The tree pane's own buttons go through runAction so they use the same actions as the menu
    // entries.
    connect(mCategories->addButton(), &QToolButton::clicked, this, [this] { mActions.runAction(QStringLiteral("Action_AddGroup")); });
    connect(mCategories->editButton(), &QToolButton::clicked, this, [this] { mActions.runAction(QStringLiteral("Action_EditGroup")); });
    connect(mCategories->deleteButton(), &QToolButton::clicked, this, [this] { mActions.runAction(QStringLiteral("Action_DeleteGroup")); });
    // The 查找 button and Enter in the search box both search the tree with the current text.
    connect(find, &QToolButton::clicked, this, [this] { mCategories->search(mSearch->text()); });
    connect(mSearch, &QLineEdit::returnPressed, this, [this] { mCategories->search(mSearch->text()); });
    connect(all, &QToolButton::clicked, mCategories, &CategoryTreePane::showAll);
    connect(mShowRemarks, &QCheckBox::toggled, mGrid, &ui::DataGrid::setPreviewVisible);
    // A row value below zero means no current row: the preview is cleared and 添加 disabled.
    connect(mGrid, &ui::DataGrid::currentRowChanged, this, [this](int row) {
        refreshPreview(row);
        mAddButton->setEnabled(row >= 0);
    });
    // In select mode a double-click adds the selected rows to the picked list; otherwise it opens
    // the editor on the current goods.
    connect(mGrid, &ui::DataGrid::rowDoubleClicked, this, [this] {
        mActions.runAction(SelectMode ? QStringLiteral("Action_SelectGoodsInToList") : QStringLiteral("Action_EditGoods"));
    });

    // Lookups are installed before the first category opens, so the unit and provider columns show
    // names when the grid first fills.
    reloadLookups();
    mCategories->open(false);
    // The pane and both buttons start hidden or disabled until showEvent or a current row turns
    // them on.
    mSelectionPane->setVisible(false);
    mAddButton->setEnabled(false);
    mRemoveButton->setEnabled(false);
    // Asks for 1180 by 700 pixels, fitted to the screen.
    ui::fitToScreen(this, QSize(1180, 700));
}

Tbase_goods_frm::~Tbase_goods_frm() = default;

// SelectMode is read here rather than in the constructor, which is why callers may set it any time
// before showing.
void Tbase_goods_frm::showEvent(QShowEvent *event)
{
    mSelectionPane->setVisible(SelectMode);
    // The row shown current is the selected one, ready for 添加 from the
    // first showing.
    const int row = mGrid->currentRow();
    if (row >= 0 && mGrid->selectedRows().isEmpty())
        mGrid->setCurrentRow(row);
    // 添加 depends only on whether a current row exists at the moment the window is shown.
    mAddButton->setEnabled(row >= 0);
    QDialog::showEvent(event);
}

// Reads all units and providers and installs them as code-to-name lookups on the Goods_unit and
// Provide_corp columns. COALESCE keeps one NULL part from making the whole name NULL: a corp name
// A with no contact name gives "A()". Add and edit run it again after the editor closes.
void Tbase_goods_frm::reloadLookups()
{
    Query units(mainConnection(), QStringLiteral("SELECT unit_code, Unit_name FROM unit ORDER BY id"));
    Query providers(mainConnection(), QStringLiteral(
        "SELECT Corp_code, COALESCE(provider_Corp_Name, '') || '(' || COALESCE(provider_name, '') || ')' AS ProviderName"
        " FROM Provider ORDER BY ID"));
    const RowSet unitRows = units.open();
    const RowSet providerRows = providers.open();
    mGrid->model()->updateColumn(mGrid->model()->columnOf(QStringLiteral("Goods_unit")), [&](ui::GridColumn &c) {
        c.setLookup(unitRows, QStringLiteral("unit_code"), QStringLiteral("Unit_name"));
    });
    mGrid->model()->updateColumn(mGrid->model()->columnOf(QStringLiteral("Provide_corp")), [&](ui::GridColumn &c) {
        c.setLookup(providerRows, QStringLiteral("Corp_code"), QStringLiteral("ProviderName"));
    });
}

// Called by the category pane; the preview follows whatever row is current once the grid is
// refreshed.
void Tbase_goods_frm::showRecords(const QVariant &categoryId)
{
    mRecords.showCategory(categoryId);
    mGrid->model()->refresh();
    refreshPreview(mGrid->currentRow());
}

// A negative row clears the preview. An empty PicturePath is passed on as an empty path; any other
// value is resolved to a full path through GoodsPictures first.
void Tbase_goods_frm::refreshPreview(int row)
{
    if (row < 0) {
        mPreview->showEmpty();
        return;
    }
    const QString picture = mGrid->model()->value(row, QStringLiteral("PicturePath")).toString();
    mPreview->showFile(picture.isEmpty() ? QString() : GoodsPictures().fullPath(picture));
}

// Returns the dialog's fields only when it was accepted, so a cancelled edit changes nothing.
std::optional<QVariantMap> Tbase_goods_frm::editCategoryFields(const QVariantMap &current)
{
    TForm_Goods_class_Edit dialog(current, this);
    if (ui::Dialogs::current().execModal(&dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.fields();
}

// New goods are allowed only under a focused category that has no children; either failure shows a
// message and stops before any record is started.
void Tbase_goods_frm::addGoods()
{
    const QVariant category = mCategories->focusedId();
    if (category.isNull()) {
        ui::Dialogs::current().information(QStringLiteral("请选择一个类别"));
        return;
    }
    if (mCategories->hasChildren(category)) {
        ui::Dialogs::current().information(QStringLiteral("只能在没有子类的商品类别里增加商品！"));
        return;
    }
    // The new record is started before the editor opens, so the editor works on a buffered row of
    // mRecords.
    mRecords.startNew(category);
    {
        // The editor lives in its own block so it is destroyed before the leftovers are cancelled
        // and the grid refreshes.
        Tfrm_Goods_edit editor(mRecords, Tfrm_Goods_edit::Mode::Add, category, this);
        ui::Dialogs::current().execModal(&editor);
    }
    mRecords.cancel(); // anything the editor left unsaved
    // Lookups are reloaded before the refresh so the unit and provider columns are up to date when
    // the rows are shown again.
    reloadLookups();
    mGrid->model()->refresh();
    refreshPreview(mGrid->currentRow());
}

// Needs a current grid row; the table's current row is moved to it so the editor works on that
// goods.
void Tbase_goods_frm::editGoods()
{
    const int row = mGrid->currentRow();
    if (row < 0) {
        ui::Dialogs::current().information(QStringLiteral("请选择一条记录"));
        return;
    }
    mRecords.table().setCurrent(row);
    // 增加下个商品 files the next goods under a leaf category only: the
    // focused one when it is a leaf, else the edited goods' own category.
    QVariant nextCategory = mCategories->focusedId();
    if (nextCategory.isNull() || mCategories->hasChildren(nextCategory))
        nextCategory = mRecords.table().field(QStringLiteral("Goods_class"));
    {
        Tfrm_Goods_edit editor(mRecords, Tfrm_Goods_edit::Mode::Edit, nextCategory, this);
        ui::Dialogs::current().execModal(&editor);
    }
    mRecords.cancel();
    reloadLookups();
    mGrid->model()->refresh();
    // The refresh may move the current row, so the edited row index is restored before its preview
    // is shown.
    mGrid->setCurrentRow(row);
    refreshPreview(row);
}

// Works on every selected row, not just the current one. If any of their codes is used by a
// quotation, the message lists those quotations and nothing is deleted; otherwise the user must
// confirm before the rows are removed.
void Tbase_goods_frm::deleteGoods()
{
    const QList<int> rows = mGrid->selectedRows();
    auto &dialogs = ui::Dialogs::current();
    if (rows.isEmpty()) {
        dialogs.information(QStringLiteral("请选择商品进行删除"));
        return;
    }
    QStringList codes;
    for (int row : rows)
        codes << mGrid->model()->value(row, QStringLiteral("code")).toString();
    const QStringList used = mRecords.usageOf(codes);
    if (!used.isEmpty()) {
        dialogs.information(QStringLiteral("该商品已经被报价单使用，不能删除。如果要删除该商品请先删除以下报价单：\n") + used.join(QLatin1Char('\n')));
        return;
    }
    if (!dialogs.confirmDestructive(QStringLiteral("确定要删除选中的商品吗？")))
        return;
    mRecords.deleteRows(rows);
    mGrid->model()->refresh();
    refreshPreview(mGrid->currentRow());
}

// Puts the existing entries and the selected rows into a QMap keyed by code, so each code appears
// once, the grid's name replaces an older one, and the rebuilt list comes out in code order.
// Example: ["B2=Bolt"] plus a selected row A1/Nut gives ["A1=Nut", "B2=Bolt"].
void Tbase_goods_frm::selectionIn()
{
    QMap<QString, QString> entries;
    for (const QString &entry : qAsConst(SelectedGoods)) {
        const int eq = entry.indexOf(QLatin1Char('='));
        // The split is at the first '=', so a name that itself contains '=' stays whole.
        entries.insert(entry.left(eq), entry.mid(eq + 1));
    }
    for (int row : mGrid->selectedRows())
        entries.insert(mGrid->model()->value(row, QStringLiteral("code")).toString(),
                       mGrid->model()->value(row, QStringLiteral("Goods_name")).toString());
    SelectedGoods.clear();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        SelectedGoods << it.key() + QLatin1Char('=') + it.value();
    showSelection();
}

// Removes every entry whose code matches column 0 of a selected list item; the other entries keep
// their order.
void Tbase_goods_frm::selectionOut()
{
    QStringList marked;
    for (QTreeWidgetItem *item : mSelection->selectedItems())
        marked << item->text(0);
    QStringList kept;
    for (const QString &entry : qAsConst(SelectedGoods)) {
        if (!marked.contains(entry.left(entry.indexOf(QLatin1Char('=')))))
            kept << entry;
    }
    SelectedGoods = kept;
    showSelection();
    // Rebuilding the list clears its selection, so 移除 is disabled to match.
    mRemoveButton->setEnabled(false);
}

// Rebuilds the list from SelectedGoods, with the code before the first '=' and the name after it.
void Tbase_goods_frm::showSelection()
{
    mSelection->clear();
    for (const QString &entry : qAsConst(SelectedGoods)) {
        const int eq = entry.indexOf(QLatin1Char('='));
        mSelection->addTopLevelItem(new QTreeWidgetItem({entry.left(eq), entry.mid(eq + 1)}));
    }
}

void Tbase_goods_frm::done(int result)
{
    // Only 选择完毕 hands the picked goods to the caller.
    if (SelectMode && !mFinished)
        result = QDialog::Rejected;
    // Outside select mode the result passes through unchanged.
    QDialog::done(result);
}

} // namespace qm
