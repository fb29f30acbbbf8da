// The kit gallery: every piece of the shared window kit with sample data, to
// look at the kit as a user would (and to take screenshots of it).
//
//   quillmoor-gallery [--page list|tree|editor|wait|filter|question]
#include "ui/application.h"
#include "app/commandline.h"
#include "db/bufferedtable.h"
#include "db/connection.h"
#include "db/query.h"
#include "ui/actionmanager.h"
#include "ui/customfilterdialog.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/dialogs.h"
#include "ui/gridmodel.h"
#include "ui/headerband.h"
#include "ui/memoedit.h"
#include "ui/treelist.h"
#include "ui/treelistmodel.h"
#include "ui/waitdialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QGridLayout>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

using namespace qm;
using namespace qm::ui;

namespace {

/// A sample account book: quotations, their lines, client categories and rights.
void fillSampleBook(Connection &c)
{
    // Keyin_Date is TEXT, filled below in yyyy-MM-dd hh:mm:ss form.
    c.execute(QStringLiteral("CREATE TABLE quotation (BillNo TEXT, state INTEGER, Add_ClientName TEXT, Rummery TEXT, Country TEXT,"
                             " telephon TEXT, Keyin_Date TEXT, sum_Goods_Price REAL, Freight REAL, Total_Price REAL, Remark TEXT)"));
    const QStringList clients{QStringLiteral("张伟"), QStringLiteral("王芳"), QStringLiteral("李娜"), QStringLiteral("刘洋"),
                              QStringLiteral("陈静"), QStringLiteral("杨帆")};
    const QStringList hotels{QStringLiteral("金陵饭店"), QStringLiteral("白天鹅宾馆"), QStringLiteral("香格里拉大酒店"),
                             QStringLiteral("锦江饭店"), QStringLiteral("东方宾馆")};
    const QStringList remarks{QStringLiteral("客户要求月底前交货，包装加固"), QString(), QStringLiteral("老客户，运费减半"),
                              QStringLiteral("样品已寄出，等待确认")};
    // Prepared once and rebound for each of the 40 rows.
    Query insert(c, QStringLiteral("INSERT INTO quotation VALUES (:no,:st,:cl,:ho,:co,:te,:da,:gp,:fr,:tp,:re)"));
    for (int i = 0; i < 40; ++i) {
        // goods = 1200 + (377·i mod 9000) + 0.5·(i mod 3): i = 1 gives 1577.5, and i = 25 gives
        // 1200 + 425 + 0.5 = 1625.5.
        const double goods = 1200 + (i * 377) % 9000 + 0.5 * (i % 3);
        // Bill numbers run from 20240001 to 20240040. State is 0 for i = 3, 10, 17, 24, 31 and 38,
        // and every fourth row, from i = 0, gets the second country. Dates start on 2024-05-01 and
        // step one day, so the last is 2024-06-09. The time text is fixed, as the format's
        // 09:30:00 holds no date letters. Freight is (i mod 5)·50, from 0 to 200, and the total is
        // goods plus freight.
        insert.bind(QStringLiteral("no"), QStringLiteral("2024%1").arg(i + 1, 4, 10, QLatin1Char('0')))
            .bind(QStringLiteral("st"), i % 7 == 3 ? 0 : 1)
            .bind(QStringLiteral("cl"), clients[i % clients.size()])
            .bind(QStringLiteral("ho"), hotels[i % hotels.size()])
            .bind(QStringLiteral("co"), i % 4 ? QStringLiteral("中国") : QStringLiteral("马来西亚"))
            .bind(QStringLiteral("te"), QStringLiteral("1380013%1").arg(i * 37 % 10000, 4, 10, QLatin1Char('0')))
            .bind(QStringLiteral("da"), QDate(2024, 5, 1).addDays(i).toString(QStringLiteral("yyyy-MM-dd 09:30:00")))
            .bind(QStringLiteral("gp"), goods)
            .bind(QStringLiteral("fr"), double(i % 5 * 50))
            .bind(QStringLiteral("tp"), goods + i % 5 * 50)
            .bind(QStringLiteral("re"), remarks[i % remarks.size()]);
        insert.execute();
    }
    // Lookup table for the state column: the list grid shows names instead of 0 and 1.
    c.execute(QStringLiteral("CREATE TABLE state_names (StatusValue INTEGER, StatusName TEXT)"));
    c.execute(QStringLiteral("INSERT INTO state_names VALUES (0, '失效'), (1, '生效')"));

    // Each line's Total_Price equals QTY × Price, e.g. 120 × 12.5 = 1500. The Unit codes G, S and
    // T are among those in units.
    c.execute(QStringLiteral("CREATE TABLE quotation_detail (id INTEGER PRIMARY KEY AUTOINCREMENT, GoodsNo TEXT, Goods_name TEXT,"
                             " QTY INTEGER, Unit TEXT, Price REAL, Total_Price REAL, Remark TEXT)"));
    c.execute(QStringLiteral("INSERT INTO quotation_detail (GoodsNo, Goods_name, QTY, Unit, Price, Total_Price, Remark) VALUES"
                             " ('SP001', '白瓷汤碗（大号）', 120, 'G', 12.5, 1500, '釉面无瑕疵'),"
                             " ('SP002', '不锈钢筷子', 500, 'S', 3.2, 1600, ''),"
                             " ('SP017', '玻璃酒杯 350毫升', 240, 'G', 8.75, 2100, '需防震包装'),"
                             " ('SP023', '餐巾布（酒红色）', 300, 'T', 6, 1800, '')"));
    c.execute(QStringLiteral("CREATE TABLE units (code TEXT, name TEXT)"));
    c.execute(QStringLiteral("INSERT INTO units VALUES ('G', '个'), ('S', '双'), ('T', '条'), ('X', '箱')"));

    // Parent_id -1 marks the root, id 1. Ids 2, 5 and 8 hang under it, 3 and 4 under 2, and 6 and
    // 7 under 5. All rows use icon 0.
    c.execute(QStringLiteral("CREATE TABLE client_group (id INTEGER, Class_name TEXT, Parent_id INTEGER, ico_no INTEGER)"));
    c.execute(QStringLiteral("INSERT INTO client_group VALUES (1, '全部客户', -1, 0), (2, '国内酒店', 1, 0), (3, '五星级酒店', 2, 0),"
                             " (4, '商务酒店', 2, 0), (5, '海外客户', 1, 0), (6, '东南亚', 5, 0), (7, '中东', 5, 0), (8, '餐厅', 1, 0)"));
    // Two roots, 1 and 6. img_no, 1 or 0, becomes each node's check mark on the tree page.
    c.execute(QStringLiteral("CREATE TABLE rights (id INTEGER, Action_Title TEXT, Parent_ID INTEGER, img_no INTEGER)"));
    c.execute(QStringLiteral("INSERT INTO rights VALUES (1, '基本资料', -1, 1), (2, '管理客户档案', 1, 1), (3, '增加客户', 2, 1),"
                             " (4, '删除客户', 2, 0), (5, '供应商管理', 1, 0), (6, '订货单', -1, 1), (7, '报价单管理', 6, 1),"
                             " (8, '单据失效', 7, 0), (9, '打印订货单', 7, 1)"));
}

// Runs a query and returns its open result, for grids, trees and lookups.
RowSet read(Connection &c, const QString &sql)
{
    Query q(c, sql);
    return q.open();
}

// Paints a 16×16 folder on a transparent pixmap: a rounded body with a small tab above its left
// part. Both are outlined in the colour darkened by darker(150).
QIcon folderIcon(const QColor &color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(color);
    p.setPen(color.darker(150));
    p.drawRoundedRect(1, 4, 14, 10, 2, 2);
    p.drawRect(1, 2, 6, 3);
    return QIcon(pixmap);
}

/// The quotation list: header band, date range, grid with lookup, footer, filter and preview.
QWidget *listPage(Connection &c)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Form_Quotation_List"));
    // Holds the page's actions; it is parented to page, so it goes with the page.
    auto *actions = new ActionManager(page);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *band = new HeaderBand(QStringLiteral("订货单"), page);
    // Each action shows an info box with its own caption. The lambda keeps a QString copy, since
    // it runs long after the loop's temporary pairs are gone.
    for (const auto &[name, caption] : {std::pair{"Action_Add", "添加"}, {"Action_Edit", "编辑"}, {"Action1_delete", "删除"},
                                        {"Action5", "单据生效"}, {"Action6", "单据失效"}, {"Action_print", "打印订货单"}})
        band->addAction(actions->addAction(QString::fromLatin1(name), QString::fromUtf8(caption),
                                           [text = QString::fromUtf8(caption)] { ShowInfo(QStringLiteral("执行：") + text); }));
    band->addStretch();
    layout->addWidget(band);

    auto *dates = new QHBoxLayout;
    dates->setContentsMargins(10, 4, 10, 4);
    auto *from = new DateEdit(page);
    auto *to = new DateEdit(page);
    // With 1 to 20 May, the start-up search narrows the 40 rows to those dated within that span.
    from->setDate(QDate(2024, 5, 1));
    to->setDate(QDate(2024, 5, 20));
    dates->addWidget(new QLabel(QStringLiteral("订货日期:  从"), page));
    dates->addWidget(from);
    dates->addWidget(new QLabel(QStringLiteral("到"), page));
    dates->addWidget(to);
    auto *search = new QPushButton(QStringLiteral("查询"), page);
    dates->addWidget(search);
    auto *remarks = new QCheckBox(QStringLiteral("显示备注"), page);
    remarks->setChecked(true);
    dates->addWidget(remarks);
    dates->addStretch();
    layout->addLayout(dates);

    auto *grid = new DataGrid(page);
    grid->addColumn(QStringLiteral("BillNo"), QStringLiteral("贵宾号"));
    // The lookup shows the StatusName of the state_names row whose StatusValue matches, instead of
    // 0 or 1.
    grid->addColumn(QStringLiteral("state"), QStringLiteral("单据状态"))
        .setLookup(read(c, QStringLiteral("SELECT * FROM state_names")), QStringLiteral("StatusValue"), QStringLiteral("StatusName"));
    grid->addColumn(QStringLiteral("Add_ClientName"), QStringLiteral("客户"));
    grid->addColumn(QStringLiteral("Rummery"), QStringLiteral("酒店名称"));
    grid->addColumn(QStringLiteral("Country"), QStringLiteral("国家")).setVisible(false);
    grid->addColumn(QStringLiteral("telephon"), QStringLiteral("电话"));
    grid->addColumn(QStringLiteral("Keyin_Date"), QStringLiteral("订货日期")).setDisplayFormat(QStringLiteral("YYYY-MM-DD"));
    grid->addColumn(QStringLiteral("sum_Goods_Price"), QStringLiteral("商品总值")).setDisplayFormat(QStringLiteral("0.00"));
    grid->addColumn(QStringLiteral("Freight"), QStringLiteral("运费")).setDisplayFormat(QStringLiteral("0.00"));
    grid->addColumn(QStringLiteral("Total_Price"), QStringLiteral("总金额")).setDisplayFormat(QStringLiteral("0.00")).setStyleName(QStringLiteral("Highlight"));
    grid->addColumn(QStringLiteral("Remark"), QStringLiteral("备注")).setWidth(120);
    grid->addFooterCount(QStringLiteral("BillNo"), QStringLiteral("共 0 份单据"));
    grid->addFooterSum(QStringLiteral("Total_Price"), QStringLiteral("合计:0.00"));
    grid->setMultiSelect(true);
    grid->setSortingEnabled(true);
    grid->setColumnFilterEnabled(true);
    grid->setCustomFilterEnabled(true);
    grid->setPreviewField(QStringLiteral("Remark"));
    grid->setPreviewVisible(true);
    grid->model()->sortBy(QStringLiteral("BillNo"), Qt::DescendingOrder);
    grid->model()->setRowSet(read(c, QStringLiteral("SELECT * FROM quotation")));
    layout->addWidget(grid, 1);
    // Double-clicking a row triggers Action_Edit, the same action as the band's edit button.
    actions->bind(grid, &DataGrid::rowDoubleClicked, QStringLiteral("Action_Edit"));

    // Clears the previous condition first, so each search replaces the date range rather than
    // stacking conditions.
    auto runSearch = [grid, from, to] {
        grid->clearFilter();
        grid->addFilterCondition(FilterCondition::betweenDates(QStringLiteral("Keyin_Date"), from->date(), to->date()));
        grid->setFilterActive(true);
    };
    QObject::connect(search, &QPushButton::clicked, page, runSearch);
    QObject::connect(remarks, &QCheckBox::toggled, grid, &DataGrid::setPreviewVisible);
    // Run once so the page opens already filtered to the preset dates.
    runSearch();
    grid->setCurrentRow(grid->model()->sourceRow(1));
    return page;
}

/// A category tree beside its records, and a rights tree with check images.
QWidget *treePage(Connection &c)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Form_Client_List"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *band = new HeaderBand(QStringLiteral("往来单位管理"), page);
    band->addButton(QStringLiteral("增加"))->setToolTip(QStringLiteral("在选中的类别下增加子类"));
    band->addButton(QStringLiteral("编辑"))->setToolTip(QStringLiteral("编辑选中的类别"));
    band->addButton(QStringLiteral("删除"))->setToolTip(QStringLiteral("删除类别"));
    band->addSeparator();
    band->addWidget(new QLineEdit(page));
    band->addButton(QStringLiteral("查找"));
    band->addButton(QStringLiteral("显示全部"));
    band->addStretch();
    layout->addWidget(band);

    auto *split = new QSplitter(page);
    auto *tree = new TreeList(split);
    // Root rows are those whose Parent_id equals the -1 passed here, matching the client_group
    // data.
    tree->treeModel()->setFields(QStringLiteral("id"), QStringLiteral("Parent_id"), -1, QStringLiteral("Class_name"));
    tree->treeModel()->setImageField(QStringLiteral("ico_no"), {folderIcon(QColor(0xF0, 0xC0, 0x40))});
    tree->treeModel()->setRowSetEditableInMemory(read(c, QStringLiteral("SELECT * FROM client_group")));
    tree->setDragDropEnabled(true);
    tree->expandAll();
    // Focuses the category with id 3, a leaf two levels down, which expandAll has already made
    // visible.
    tree->setFocusedKey(3);

    auto *clients = new DataGrid(split);
    clients->addColumn(QStringLiteral("BillNo"), QStringLiteral("客户编号"));
    clients->addColumn(QStringLiteral("Add_ClientName"), QStringLiteral("客户姓名"));
    clients->addColumn(QStringLiteral("Rummery"), QStringLiteral("酒店名称"));
    clients->addColumn(QStringLiteral("telephon"), QStringLiteral("国内电话"));
    clients->addFooterCount(QStringLiteral("BillNo"), QStringLiteral("0 条记录"));
    clients->setMultiSelect(true);
    clients->setDragEnabled(true);
    // Fed from only the first 12 rows of the quotation table, to have records to drag onto the
    // categories.
    clients->model()->setRowSet(read(c, QStringLiteral("SELECT * FROM quotation LIMIT 12")));

    auto *rights = new TreeList(split);
    rights->treeModel()->setFields(QStringLiteral("id"), QStringLiteral("Parent_ID"), -1, QStringLiteral("Action_Title"));
    rights->treeModel()->setCheckField(QStringLiteral("img_no"));
    rights->treeModel()->setRowSetEditableInMemory(read(c, QStringLiteral("SELECT * FROM rights")));
    rights->expandAll();
    // The middle grid takes any extra width; the tree and rights panes start at 200 and 220
    // pixels.
    split->setStretchFactor(1, 1);
    split->setSizes({200, 520, 220});
    layout->addWidget(split, 1);

    auto *status = new QStatusBar(page);
    auto *location = new QLabel(QStringLiteral("您的位置：基础资料 >>> 往来单位管理"), status);
    status->addWidget(location, 1);
    layout->addWidget(status);
    // Dropped records are refused on a category that has children: dropping onto id 2, which holds
    // 3 and 4, fails, while dropping onto 3 succeeds. Other kinds of drop are always allowed.
    // Either way, the status bar says which.
    tree->setDropCheck([tree, location](const TreeDrop &drop) {
        if (drop.kind == TreeDrop::Kind::Records && tree->treeModel()->rowCount(tree->treeModel()->indexOfKey(drop.targetKey)) > 0) {
            location->setText(QStringLiteral("提示：只能把客户拖放到没有子类的客户类别中！"));
            return false;
        }
        location->setText(QStringLiteral("提示：可以拖放"));
        return true;
    });
    return page;
}

/// An editor: head fields with date, memo and check box, and an editable lines grid.
QWidget *editorPage(Connection &c, BufferedTable &lines)
{
    // lines belongs to the caller and must outlive the page, whose grid edits it.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Form_Quotation_Edit"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *band = new HeaderBand(QStringLiteral("订货单编辑"), page);
    for (const char *caption : {"保存", "收据", "打印订货单", "打印采购单", "关闭"})
        band->addButton(QString::fromUtf8(caption));
    band->addStretch();
    layout->addWidget(band);

    auto *head = new QGroupBox(QStringLiteral("订 货 单"), page);
    auto *form = new QGridLayout(head);
    // Each field takes two grid columns, label at 2·col and editor at 2·col + 1, so col 2 uses
    // columns 4 and 5.
    auto addField = [form, head](int row, int col, const QString &caption, QWidget *editor) {
        form->addWidget(new QLabel(caption, head), row, col * 2);
        form->addWidget(editor, row, col * 2 + 1);
    };
    auto *billNo = new QLineEdit(QStringLiteral("20240031"), head);
    billNo->setReadOnly(true);
    addField(0, 0, QStringLiteral("报价单编号"), billNo);
    addField(0, 1, QStringLiteral("客户名称"), new QLineEdit(QStringLiteral("张伟"), head));
    addField(0, 2, QStringLiteral("酒楼名称"), new QLineEdit(QStringLiteral("香格里拉大酒店"), head));
    auto *send = new DateEdit(head);
    send->setDate(QDate(2024, 6, 7));
    addField(1, 0, QStringLiteral("交货日期"), send);
    addField(1, 1, QStringLiteral("订货日期"), new DateEdit(head));
    auto *paid = new QCheckBox(QStringLiteral("已收订金"), head);
    paid->setChecked(true);
    // Sits in column 5 of the second row, the editor cell of the unused third field slot, with no
    // label.
    form->addWidget(paid, 1, 5);
    auto *remark = new MemoEdit(head);
    remark->setMaxLength(255);
    remark->setText(QStringLiteral("请于交货前三天电话确认。\n发票抬头：香格里拉大酒店有限公司"));
    form->addWidget(new QLabel(QStringLiteral("备注"), head), 2, 0, Qt::AlignTop);
    // The memo starts in column 1 and spans five columns, up to column 5; the notice below spans
    // all six.
    form->addWidget(remark, 2, 1, 1, 5);
    auto *notice = new QLabel(QStringLiteral("客户未订购此单，请勿打印，一经打印，计入总帐"), head);
    QFont bold = notice->font();
    bold.setBold(true);
    bold.setUnderline(true);
    notice->setFont(bold);
    form->addWidget(notice, 3, 0, 1, 6);
    // Only the editor columns stretch, so the labels keep their width.
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);
    form->setColumnStretch(5, 1);
    layout->addWidget(head);

    auto *grid = new DataGrid(page);
    // GoodsNo and Total_Price are read-only; the total is kept by the hook below.
    grid->addColumn(QStringLiteral("GoodsNo"), QStringLiteral("货品编号")).setEditable(false);
    grid->addColumn(QStringLiteral("Goods_name"), QStringLiteral("货品名称"));
    grid->addColumn(QStringLiteral("Unit"), QStringLiteral("计量单位"))
        .setLookup(read(c, QStringLiteral("SELECT * FROM units")), QStringLiteral("code"), QStringLiteral("name"));
    grid->addColumn(QStringLiteral("QTY"), QStringLiteral("数量")).setKind(GridColumn::Kind::Number);
    grid->addColumn(QStringLiteral("Price"), QStringLiteral("单价")).setDisplayFormat(QStringLiteral("0.00"));
    grid->addColumn(QStringLiteral("Total_Price"), QStringLiteral("总金额")).setDisplayFormat(QStringLiteral("0.00")).setEditable(false);
    grid->addColumn(QStringLiteral("Remark"), QStringLiteral("备注"));
    grid->addFooterCount(QStringLiteral("GoodsNo"), QStringLiteral("共 0 个货品"));
    grid->addFooterSum(QStringLiteral("Total_Price"), QStringLiteral("合计:0.00"));
    grid->setReadOnly(false);
    grid->setMultiSelect(true);
    grid->model()->setBufferedTable(lines);
    GridModel *model = grid->model();
    // After a QTY or Price edit, matched without regard to case, Total_Price becomes QTY × Price,
    // e.g. 260 × 8.75 = 2275. If setting Total_Price reaches the hook too, that name matches
    // neither test, so no loop follows.
    model->setFieldChangedHook([model](int row, const QString &field) {
        if (field.compare(QLatin1String("QTY"), Qt::CaseInsensitive) == 0 || field.compare(QLatin1String("Price"), Qt::CaseInsensitive) == 0)
            model->setValue(row, QStringLiteral("Total_Price"),
                            model->value(row, QStringLiteral("QTY")).toDouble() * model->value(row, QStringLiteral("Price")).toDouble());
    });
    // Has to follow setFieldChangedHook, or the row's total would not be recomputed.
    model->setValue(2, QStringLiteral("QTY"), 260); // a pending edit, recomputed by the hook
    layout->addWidget(grid, 1);
    // Makes the row just edited current, so its pending change is in view.
    grid->setCurrentRow(2);
    return page;
}

} // namespace

int main(int argc, char **argv)
{
    {
        // Answered before the application object, so without a display too.
        QCommandLineParser parser;
        parser.setApplicationDescription(QStringLiteral("The shared window kit with sample data, one page at a time."));
        parser.addPositionalArgument(QStringLiteral("arguments"), QStringLiteral("[--page list|tree|editor|wait|filter|question]"));
        qm::readCommandLine(argc, argv, parser, false);
    }
    Application app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("订货管理系统"));
    const QStringList args = QCoreApplication::arguments();
    const int at = int(args.indexOf(QStringLiteral("--page")));
    // Without --page the list tab opens. The chosen page only picks the tab and, for wait, filter,
    // question or menu, the dialog that opens.
    const QString page = at >= 0 ? args.value(at + 1) : QStringLiteral("list");

    QTemporaryDir dir;
    // A new book file in the temporary folder, removed with the folder when main returns.
    Connection book(QStringLiteral("gallery"));
    book.createFile(dir.filePath(QStringLiteral("gallery.db")));
    fillSampleBook(book);
    // Opened before editorPage uses it. It is declared before window, so the editor grid that
    // edits it is destroyed first.
    BufferedTable lines(book, QStringLiteral("quotation_detail"));
    lines.open();

    QTabWidget window;
    window.setWindowTitle(QStringLiteral("界面组件一览"));
    window.addTab(listPage(book), QStringLiteral("列表"));
    window.addTab(treePage(book), QStringLiteral("树与拖放"));
    window.addTab(editorPage(book, lines), QStringLiteral("编辑界面"));
    window.resize(1260, 720);
    window.move(10, 40);
    // tree gives tab 1 and editor tab 2; every other name, including the dialog ones, gives the
    // list tab 0.
    window.setCurrentIndex(page == QLatin1String("tree") ? 1 : page == QLatin1String("editor") ? 2 : 0);
    window.show();

    // Each dialog waits 300 ms, so the window is already shown behind it.
    if (page == QLatin1String("wait")) {
        // Sets the window the wait dialog is placed against.
        TceDialog_RuntimeInfo_Frm::instance().setAnchorWindow(&window);
        QTimer::singleShot(300, [] { ShowWait(QStringLiteral("正在读取权限列表，请稍候。这是一段超过六十个字节的提示文字，会在末尾被截断")); });
    } else if (page == QLatin1String("filter")) {
        // With window as the context, the call is dropped if the window is gone. Tab 0 is the list
        // page, and findChild takes its first DataGrid.
        QTimer::singleShot(300, &window, [&window] {
            auto *grid = window.widget(0)->findChild<DataGrid *>();
            grid->openCustomFilter(6);
        });
    } else if (page == QLatin1String("question")) {
        QTimer::singleShot(300, [] { Dialogs::current().question(QStringLiteral("该收据已修改但还未保存，是否要保存？")); });
    } else if (page == QLatin1String("menu")) {
        QTimer::singleShot(300, &window, [&window] {
            auto *grid = window.widget(0)->findChild<DataGrid *>();
            grid->openFilterMenu(2, window.mapToGlobal(QPoint(300, 120)));
        });
    }
    // Static, so it runs the same loop as app.exec(); it returns when the last window closes.
    return QApplication::exec();
}
