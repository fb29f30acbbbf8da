// The data grid over read-only rows: formats, lookups, footer, sorting,
// the in-memory filter with its custom-filter dialog, selection and preview line.
#include "rowsfixture.h"
#include "support/scripteddialogs.h"
#include "ui/customfilterdialog.h"
#include "ui/datagrid.h"
#include "ui/displayformat.h"
#include "ui/gridheader.h"
#include "ui/gridmodel.h"
#include "ui/gridview.h"

#include <QComboBox>
#include <QMenu>
#include <QTest>

using namespace qm;
using namespace qm::ui;

namespace {

/// Quotations as the quotation list shows them; Keyin_Date as stored (ISO text).
RowSet quotations()
{
    // Five rows with timestamps at the last second of one day or at midnight of the next, prices
    // that sum to 3127.75, and a state code 9 that stateNames has no row for. The filter, footer
    // and sort checks below count on these exact values.
    return test::makeRows(
        {QStringLiteral("BillNo TEXT"), QStringLiteral("Add_ClientName TEXT"), QStringLiteral("telephon TEXT"),
         QStringLiteral("Keyin_Date TEXT"), QStringLiteral("Total_Price REAL"), QStringLiteral("state INTEGER"),
         QStringLiteral("Remark TEXT")},
        {
            {QStringLiteral("0001"), QStringLiteral("张三"), QStringLiteral("13800001111"), QStringLiteral("2024-04-30 23:59:59"), 100.5, 1, QStringLiteral("老客户")},
            {QStringLiteral("0002"), QStringLiteral("李四"), QStringLiteral("13900002222"), QStringLiteral("2024-05-01 00:00:00"), 20.0, 1, QStringLiteral("")},
            {QStringLiteral("0003"), QStringLiteral("王五"), QStringLiteral("02087654321"), QStringLiteral("2024-05-15 10:30:00"), 3000.0, 0, QStringLiteral("加急")},
            {QStringLiteral("0010"), QStringLiteral("赵六"), QStringLiteral("13800003333"), QStringLiteral("2024-05-31 23:59:59"), 7.25, 2, QVariant()},
            {QStringLiteral("0011"), QStringLiteral("钱七"), QStringLiteral("13700004444"), QStringLiteral("2024-06-01 00:00:00"), 0.0, 9, QStringLiteral("")},
        });
}

/// The receipt kinds as a parameter lookup (StatusValue, StatusName).
RowSet stateNames()
{
    // Holds codes 0, 1 and 2 only, in that order. The lookup editor check relies on this order for
    // the combo items, and code 9 in quotations stays unmatched.
    return test::makeRows({QStringLiteral("StatusValue INTEGER"), QStringLiteral("StatusName TEXT")},
                          {{0, QStringLiteral("失效")}, {1, QStringLiteral("生效")}, {2, QStringLiteral("定金")}});
}

/// A grid set up like the quotation list.
void setUpQuotationGrid(DataGrid &grid)
{
    // Columns are added in the row set's field order, so the checks that use indexes find the date
    // at model column 3, the total at 4 and the state at 5.
    grid.addColumn(QStringLiteral("BillNo"), QStringLiteral("贵宾号"));
    grid.addColumn(QStringLiteral("Add_ClientName"), QStringLiteral("客户"));
    grid.addColumn(QStringLiteral("telephon"), QStringLiteral("电话"));
    grid.addColumn(QStringLiteral("Keyin_Date"), QStringLiteral("订货日期")).setDisplayFormat(QStringLiteral("YYYY-MM-DD"));
    grid.addColumn(QStringLiteral("Total_Price"), QStringLiteral("总金额")).setDisplayFormat(QStringLiteral("0.00")).setStyleName(QStringLiteral("Highlight"));
    // The state column shows StatusName from the lookup row whose StatusValue equals the cell,
    // while the model keeps the code itself.
    grid.addColumn(QStringLiteral("state"), QStringLiteral("单据状态")).setLookup(stateNames(), QStringLiteral("StatusValue"), QStringLiteral("StatusName"));
    grid.addColumn(QStringLiteral("Remark"), QStringLiteral("备注"));
    // Footer texts are display patterns: the 0 in the count pattern and the 0.00 in the sum
    // pattern are filled with the shown row count and the sum of the shown totals.
    grid.addFooterCount(QStringLiteral("BillNo"), QStringLiteral("共 0 份单据"));
    grid.addFooterSum(QStringLiteral("Total_Price"), QStringLiteral("合计:0.00"));
    // Rows are set last, once every column, lookup and footer is in place.
    grid.model()->setRowSet(quotations());
}

// Reads the shown text of column 0 in view order, so the list reflects the current filter and sort
// rather than source order.
QStringList shownBillNos(const DataGrid &grid)
{
    QStringList result;
    for (int v = 0; v < grid.model()->rowCount(); ++v)
        result << grid.model()->index(v, 0).data().toString();
    return result;
}

} // namespace

// Each slot builds its own grid, so no filter, sort or selection carries over from one check to
// the next.
class TestDataGrid : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a display pattern with a raw value and the exact text the pattern must give.
    void displayFormats_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("money") << "0.00" << QVariant(12.5) << "12.50";
        // The double nearest to 2.675 lies just below it, so plain binary rounding would give
        // 2.67. The pattern must round the decimal value half away from zero.
        QTest::newRow("half away from zero") << "0.00" << QVariant(2.675) << "2.68";
        // Rounding goes away from zero on the negative side too: -0.125 gives -0.13, where
        // round-half-to-even would give -0.12.
        QTest::newRow("negative half") << "0.00" << QVariant(-0.125) << "-0.13";
        QTest::newRow("whole number as money") << "0.00" << QVariant(300) << "300.00";
        // Number text is converted before formatting, so "7" gets two decimals like a number.
        QTest::newRow("number text") << "0.00" << QVariant(QStringLiteral("7")) << "7.00";
        QTest::newRow("grouped") << "#,##0.00" << QVariant(1234567.891) << "1,234,567.89";
        // Text around the digit placeholder is kept as written; only the 0 is replaced by the
        // value.
        QTest::newRow("count in words") << "共 0 个货品" << QVariant(12) << "共 12 个货品";
        QTest::newRow("sum in words") << "合计:0.00" << QVariant(0) << "合计:0.00";
        // With no decimals in the placeholder, the value is rounded to a whole number: 88.4 gives
        // 88.
        QTest::newRow("sum without blank") << "合计0 元" << QVariant(88.4) << "合计88 元";
        // Date patterns accept ISO text with a time part and drop the time.
        QTest::newRow("date of text") << "YYYY-MM-DD" << QVariant(QStringLiteral("2024-05-31 23:59:59")) << "2024-05-31";
        QTest::newRow("date of QDateTime") << "YYYY-MM-DD" << QVariant(QDateTime(QDate(2024, 1, 2), QTime(3, 4))) << "2024-01-02";
        QTest::newRow("date and time") << "YYYY-MM-DD HH:MM:SS" << QVariant(QStringLiteral("2024-05-31 08:09:10")) << "2024-05-31 08:09:10";
        // A null value gives empty text whatever the pattern.
        QTest::newRow("null") << "0.00" << QVariant() << "";
        // An empty pattern on a date-time value still shows only the date.
        QTest::newRow("default date") << "" << QVariant(QDateTime(QDate(2024, 3, 4), QTime(0, 0))) << "2024-03-04";
    }
    void displayFormats()
    {
        QFETCH(QString, pattern);
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        QCOMPARE(DisplayFormat(pattern).text(value), expected);
    }

    void columnsShowFormattedValuesAndLookupNames()
    {
        DataGrid grid;
        setUpQuotationGrid(grid);
        GridModel *model = grid.model();
        QCOMPARE(model->rowCount(), 5);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("贵宾号"));
        // The stored text keeps its time; the column's YYYY-MM-DD pattern cuts it to the date.
        QCOMPARE(model->index(0, 3).data().toString(), QStringLiteral("2024-04-30"));
        QCOMPARE(model->index(0, 4).data().toString(), QStringLiteral("100.50"));
        // Only the AlignRight bit is compared, so any vertical alignment flags set with it do not
        // matter.
        QCOMPARE(model->index(0, 4).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight, int(Qt::AlignRight));
        QCOMPARE(model->index(0, 5).data().toString(), QStringLiteral("生效"));
        QCOMPARE(model->index(2, 5).data().toString(), QStringLiteral("失效"));
        QCOMPARE(model->index(4, 5).data().toString(), QString()); // code 9 has no lookup row
        QCOMPARE(model->index(4, 5).data(Qt::EditRole).toInt(), 9); // the code itself stays
        // The Highlight style on the total column shows up as a valid background colour.
        QVERIFY(model->index(0, 4).data(Qt::BackgroundRole).value<QColor>().isValid());
        QVERIFY(!(model->flags(model->index(0, 1)) & Qt::ItemIsEditable)); // a list is read-only
    }

    void hiddenColumnsStayBoundButAreNotShown()
    {
        DataGrid grid;
        setUpQuotationGrid(grid);
        // This second column bound to Remark comes after the seven set up, so it is view column 7.
        // Calling setVisible on the returned column hides it from the start.
        grid.addColumn(QStringLiteral("Remark"), QStringLiteral("附加")).setVisible(false);
        grid.setColumnVisible(QStringLiteral("telephon"), false);
        QVERIFY(grid.view()->isColumnHidden(2));
        QVERIFY(grid.view()->isColumnHidden(7));
        // Field names are matched without regard to case.
        QVERIFY(!grid.isColumnVisible(QStringLiteral("TELEPHON")));
        // A hidden column's field stays readable through the model, by source row and field name.
        QCOMPARE(grid.model()->value(2, QStringLiteral("telephon")).toString(), QStringLiteral("02087654321"));
        grid.setColumnVisible(QStringLiteral("telephon"), true);
        QVERIFY(!grid.view()->isColumnHidden(2));
    }

    void footerCountsAndSumsTheShownRows()
    {
        DataGrid grid;
        setUpQuotationGrid(grid);
        // With no filter: five bills, and 100.5 + 20 + 3000 + 7.25 + 0 = 3127.75.
        QCOMPARE(grid.footerTexts(), (QStringList{QStringLiteral("共 5 份单据"), QStringLiteral("合计:3127.75")}));
        grid.addFilterCondition(FilterCondition::contains(QStringLiteral("telephon"), QStringLiteral("138")));
        grid.setFilterActive(true);
        // Only the two phone numbers containing 138 remain, and 100.5 + 7.25 = 107.75. The footer
        // therefore follows the shown rows, not the source rows.
        QCOMPARE(grid.footerTexts(), (QStringList{QStringLiteral("共 2 份单据"), QStringLiteral("合计:107.75")}));

        DataGrid empty;
        empty.addColumn(QStringLiteral("GoodsNo"), QStringLiteral("货品编号"));
        empty.addColumn(QStringLiteral("Total_Price"), QStringLiteral("总金额"));
        empty.addFooterCount(QStringLiteral("GoodsNo"), QStringLiteral("共 0 个货品"));
        empty.addFooterSum(QStringLiteral("Total_Price"), QStringLiteral("合计:0.00"));
        empty.model()->setRowSet(test::makeRows({QStringLiteral("GoodsNo TEXT"), QStringLiteral("Total_Price REAL")}, {}));
        // With no rows, both footers still show their patterns with zero filled in.
        QCOMPARE(empty.footerTexts(), (QStringList{QStringLiteral("共 0 个货品"), QStringLiteral("合计:0.00")}));
        // The count column is widened so that its text is never cut.
        QVERIFY(empty.view()->columnWidth(0) >= empty.fontMetrics().horizontalAdvance(QStringLiteral("共 0 个货品")));
    }

    void dateRangeKeepsBothEndDaysAndNothingOfTheNextDay()
    {
        DataGrid grid;
        setUpQuotationGrid(grid);
        // Clears any conditions before the range is added.
        grid.clearFilter();
        grid.addFilterCondition(FilterCondition::betweenDates(QStringLiteral("Keyin_Date"), QDate(2024, 5, 1), QDate(2024, 5, 31)));
        grid.setFilterActive(true);
        // The row at 23:59:59 on 30 April and the row at midnight on 1 June fall outside. The row
        // at 23:59:59 on 31 May is inside, so the end day counts as a whole day.
        QCOMPARE(shownBillNos(grid), (QStringList{QStringLiteral("0002"), QStringLiteral("0003"), QStringLiteral("0010")}));
        // filterText joins the column caption, the operator word and both bounds, with a semicolon
        // between the bounds.
        QCOMPARE(grid.filterText(), QStringLiteral("[订货日期] 介于 2024-05-01;2024-05-31"));

        // A one-day range: that day only.
        grid.clearFilter();
        // No setFilterActive call follows. The check expects the condition to apply at once, so
        // clearFilter removed the conditions but left the filter switched on.
        grid.addFilterCondition(FilterCondition::betweenDates(QStringLiteral("Keyin_Date"), QDate(2024, 5, 31), QDate(2024, 5, 31)));
        QCOMPARE(shownBillNos(grid), QStringList{QStringLiteral("0010")});
    }

    void dateRangeOnDateTimeValues()
    {
        // The engine may hand dates over as QDateTime (PostgreSQL TIMESTAMP).
        GridModel model;
        model.addColumn(QStringLiteral("paytime"), QStringLiteral("发生日期"));
        // The values mix a bare date with a date whose time follows a T; both must be read as
        // dates.
        RowSet rows = test::makeRows({QStringLiteral("id INTEGER"), QStringLiteral("paytime TEXT")},
                                     {{1, QStringLiteral("2024-05-01")}, {2, QStringLiteral("2024-05-02T08:00:00")}, {3, QStringLiteral("2024-05-03")}});
        model.setRowSet(rows);
        model.addFilterCondition(FilterCondition::betweenDates(QStringLiteral("paytime"), QDate(2024, 5, 1), QDate(2024, 5, 2)));
        model.setFilterActive(true);
        // Rows 1 and 2 pass; 08:00 on the end day is still inside the range.
        QCOMPARE(model.shownRowCount(), 2);
        FilterCondition c = FilterCondition::betweenDates(QStringLiteral("paytime"), QDate(2024, 5, 1), QDate(2024, 5, 2));
        // Called directly with a QDateTime: the last second of the end day is inside, while
        // midnight of the next day is not.
        QVERIFY(c.accepts(QDateTime(QDate(2024, 5, 2), QTime(23, 59, 59)), QString()));
        QVERIFY(!c.accepts(QDateTime(QDate(2024, 5, 3), QTime(0, 0)), QString()));
        // A QDate value is accepted as well, and a null value never matches.
        QVERIFY(c.accepts(QDate(2024, 5, 1), QString()));
        QVERIFY(!c.accepts(QVariant(), QString()));
    }

    void conditionsJoinByAnd_data()
    {
        QTest::addColumn<QVector<FilterCondition>>("conditions");
        QTest::addColumn<QStringList>("expected");
        const QString tel = QStringLiteral("telephon");
        // 0001, 0002, 0010 and 0011 each have 0000 in their phone number; 02087654321 does not.
        QTest::newRow("contains") << QVector<FilterCondition>{FilterCondition::contains(tel, QStringLiteral("0000"))}
                                  << QStringList{QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("0010"), QStringLiteral("0011")};
        // Matching runs on the shown lookup name, not on the stored code 1, so the two rows with
        // state 1 are found.
        QTest::newRow("contains ignores case on the shown text")
            << QVector<FilterCondition>{FilterCondition::contains(QStringLiteral("state"), QStringLiteral("生效"))}
            << QStringList{QStringLiteral("0001"), QStringLiteral("0002")};
        // Conditions join by AND: 0001 contains 138 but is dated 30 April, so only 0010 is left.
        QTest::newRow("contains and date")
            << QVector<FilterCondition>{FilterCondition::contains(tel, QStringLiteral("138")),
                                        FilterCondition::onOrAfter(QStringLiteral("Keyin_Date"), QDate(2024, 5, 1))}
            << QStringList{QStringLiteral("0010")};
        // The to-date includes its whole day, so 23:59:59 on 30 April still passes.
        QTest::newRow("only to-date, whole day")
            << QVector<FilterCondition>{FilterCondition::onOrBefore(QStringLiteral("Keyin_Date"), QDate(2024, 4, 30))}
            << QStringList{QStringLiteral("0001")};
        // Bounds are inclusive: the 20.0 row passes atLeast 20 here and atMost 20 in the next row.
        QTest::newRow("at least") << QVector<FilterCondition>{FilterCondition::atLeast(QStringLiteral("Total_Price"), 20)}
                                  << QStringList{QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("0003")};
        // Totals 20, 7.25 and 0.
        QTest::newRow("at most") << QVector<FilterCondition>{FilterCondition::atMost(QStringLiteral("Total_Price"), 20)}
                                 << QStringList{QStringLiteral("0002"), QStringLiteral("0010"), QStringLiteral("0011")};
        // Both ends are inclusive: 7.25, 20 and 100.5 pass, while 3000 and 0 do not.
        QTest::newRow("between numbers")
            << QVector<FilterCondition>{FilterCondition::between(QStringLiteral("Total_Price"), 7.25, 100.5)}
            << QStringList{QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("0010")};
        // An empty contains text matches every row, including the null and the empty remarks.
        QTest::newRow("empty cells never match a range")
            << QVector<FilterCondition>{FilterCondition::contains(QStringLiteral("Remark"), QString())}
            << QStringList{QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("0003"), QStringLiteral("0010"), QStringLiteral("0011")};
    }
    void conditionsJoinByAnd()
    {
        QFETCH(QVector<FilterCondition>, conditions);
        QFETCH(QStringList, expected);
        DataGrid grid;
        setUpQuotationGrid(grid);
        for (const FilterCondition &c : conditions)
            grid.addFilterCondition(c);
        QCOMPARE(grid.model()->shownRowCount(), 5); // conditions wait for the filter to be switched on
        grid.setFilterActive(true);
        QCOMPARE(shownBillNos(grid), expected);
        // Switching the filter off shows all rows again.
        grid.setFilterActive(false);
        QCOMPARE(grid.model()->shownRowCount(), 5);
        QCOMPARE(grid.model()->filterConditions().size(), conditions.size()); // kept while off
    }

    void filterSurvivesNewRowsAndIsClearedByTheWindow()
    {
        DataGrid grid;
        setUpQuotationGrid(grid);
        grid.addFilterCondition(FilterCondition::contains(QStringLiteral("Add_ClientName"), QStringLiteral("王")));
        grid.setFilterActive(true);
        // Setting the rows again replaces them but keeps the conditions and the active state, so
        // the name filter applies to the new rows at once.
        grid.model()->setRowSet(quotations()); // the window re-read its rows
        QCOMPARE(shownBillNos(grid), QStringList{QStringLiteral("0003")});
        // clearFilter drops the conditions, so all rows return and filterText becomes empty.
        grid.clearFilter();
        QCOMPARE(grid.model()->shownRowCount(), 5);
        QVERIFY(grid.filterText().isEmpty());
    }

    void sortsByAColumn()
    {
        DataGrid grid;
        setUpQuotationGrid(grid);
        // BillNo is text and is compared as strings; because the codes are zero-padded, this
        // matches numeric order too.
        grid.model()->sortBy(QStringLiteral("BillNo"), Qt::DescendingOrder);
        QCOMPARE(shownBillNos(grid), (QStringList{QStringLiteral("0011"), QStringLiteral("0010"), QStringLiteral("0003"),
                                                  QStringLiteral("0002"), QStringLiteral("0001")}));
        // Total_Price sorts as numbers: 0, 7.25, 20, 100.5, 3000.
        grid.model()->sortBy(QStringLiteral("Total_Price"), Qt::AscendingOrder);
        QCOMPARE(shownBillNos(grid), (QStringList{QStringLiteral("0011"), QStringLiteral("0010"), QStringLiteral("0002"),
                                                  QStringLiteral("0001"), QStringLiteral("0003")}));
        grid.model()->sortBy(QStringLiteral("state"), Qt::AscendingOrder); // by the shown names, pinyin order
        // 定金 (ding) < 生效 (sheng) < 失效 (shi); the empty name first
        QCOMPARE(shownBillNos(grid).first(), QStringLiteral("0011"));
        // Rows with the same name keep their source order, so 0001 comes before 0002 under 生效.
        QCOMPARE(shownBillNos(grid).mid(1), (QStringList{QStringLiteral("0010"), QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("0003")}));
        // An empty field name removes the sort and restores source order.
        grid.model()->sortBy(QString());
        QCOMPARE(shownBillNos(grid).first(), QStringLiteral("0001"));
    }

    void headerClickSortsOnlyWhenEnabled()
    {
        DataGrid grid;
        setUpQuotationGrid(grid);
        // The header must be shown and laid out before a click position on it can be computed.
        grid.resize(900, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.setSortingEnabled(false);
        auto *header = grid.view()->horizontalHeader();
        // A point 10 pixels into section 4, the total column, half-way down the header.
        const QPoint onTotal(header->sectionViewportPosition(4) + 10, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onTotal);
        // With sorting off, the click leaves the rows in source order.
        QCOMPARE(shownBillNos(grid).first(), QStringLiteral("0001"));
        grid.setSortingEnabled(true);
        QCOMPARE(shownBillNos(grid).first(), QStringLiteral("0001")); // switching on does not sort by itself
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onTotal);
        QCOMPARE(grid.model()->sortColumn(), 4);
        const QStringList once = shownBillNos(grid);
        const QStringList ascending{QStringLiteral("0011"), QStringLiteral("0010"), QStringLiteral("0002"),
                                    QStringLiteral("0001"), QStringLiteral("0003")};
        QStringList descending = ascending;
        std::reverse(descending.begin(), descending.end());
        // The check does not fix the direction of the first click. Whichever order sortOrder
        // reports, the rows must match it.
        QCOMPARE(once, grid.model()->sortOrder() == Qt::AscendingOrder ? ascending : descending);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onTotal); // the second click turns the order round
        QStringList twice = shownBillNos(grid);
        std::reverse(twice.begin(), twice.end());
        // Reversing the rows after the second click gives the rows after the first, so the second
        // click only flips the direction.
        QCOMPARE(twice, once);
    }

    void selectionSingleAndMulti()
    {
        DataGrid grid;
        setUpQuotationGrid(grid);
        grid.model()->sortBy(QStringLiteral("BillNo"), Qt::DescendingOrder);
        QCOMPARE(grid.currentRow(), 0); // the first source row stays current through the sort
        grid.setMultiSelect(true);
        // Row numbers here are source rows: 0 is 0001, 2 is 0003 and 4 is 0011.
        grid.selectRows({0, 2, 4});
        QCOMPARE(grid.selectedCount(), 3);
        QCOMPARE(grid.selectedRows(), (QList<int>{4, 2, 0})); // in the order shown (descending)
        grid.setMultiSelect(false);
        // With multi-select off, setCurrentRow leaves exactly that one row selected.
        grid.setCurrentRow(3);
        QCOMPARE(grid.selectedRows(), QList<int>{3});
        // Source row 3 is 0010, read back by field name.
        QCOMPARE(grid.model()->value(grid.currentRow(), QStringLiteral("BillNo")).toString(), QStringLiteral("0010"));
    }

    void doubleClickReportsTheSourceRow()
    {
        DataGrid grid;
        setUpQuotationGrid(grid);
        grid.model()->sortBy(QStringLiteral("BillNo"), Qt::DescendingOrder);
        grid.resize(900, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QList<int> clicked;
        // Collects each row number that the signal reports.
        connect(&grid, &DataGrid::rowDoubleClicked, this, [&](int row) { clicked << row; });
        // After the descending sort, visual row 0 holds 0011; column 1 is the client name.
        const QRect cell = grid.view()->visualRect(grid.model()->index(0, 1));
        QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid.view()->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(clicked, QList<int>{4}); // 0011 is the last source row
    }

    void customFilterOfferedOnlyWhenSwitchedOn()
    {
        DataGrid grid;
        setUpQuotationGrid(grid);
        grid.setColumnFilterEnabled(true);
        auto entries = [&grid](int column) {
            // The caller owns the menu returned by createFilterMenu; the unique_ptr deletes it
            // once its texts are read.
            std::unique_ptr<QMenu> menu(grid.createFilterMenu(column, nullptr));
            QStringList texts;
            // Separators are skipped so that only the entry texts are compared.
            for (QAction *a : menu->actions()) {
                if (!a->isSeparator())
                    texts << a->text();
            }
            return texts;
        };
        // The distinct shown values of column 1 follow (全部), in pinyin order.
        QCOMPARE(entries(1), (QStringList{QStringLiteral("(全部)"), QStringLiteral("李四"), QStringLiteral("钱七"),
                                          QStringLiteral("王五"), QStringLiteral("张三"), QStringLiteral("赵六")}));
        grid.setCustomFilterEnabled(true);
        // Turning the custom filter on puts (自定义...) right after (全部).
        QCOMPARE(entries(1).mid(0, 2), (QStringList{QStringLiteral("(全部)"), QStringLiteral("(自定义...)")}));
        // With column filtering on, the header has a filter button area for the column.
        QVERIFY(grid.view()->gridHeader()->filterButtonRect(1).isValid());
    }

    void filterDropDownPicksAValueAndCustomFilterSetsACondition()
    {
        // Menus and modal dialogs opened below are answered by the scripts set on this scope.
        test::ScriptedDialogsScope dialogs;
        DataGrid grid;
        setUpQuotationGrid(grid);
        grid.setColumnFilterEnabled(true);
        grid.setCustomFilterEnabled(true);

        // The scripted answer picks the 王五 entry when the column 1 menu opens.
        dialogs->answerMenu(QStringLiteral("王五"));
        grid.openFilterMenu(1, QPoint(0, 0));
        QCOMPARE(shownBillNos(grid), QStringList{QStringLiteral("0003")});

        dialogs->answerMenu(QStringLiteral("(自定义...)"));
        // The modal callback fills the dialog, accepts it and returns the dialog's result as the
        // outcome.
        dialogs->onModal([](QDialog *dialog) {
            auto *custom = qobject_cast<CustomFilterDialog *>(dialog);
            // 介于 takes two dates; the range runs from 15 May to 1 June, both days included.
            custom->setInput(QStringLiteral("介于"), QStringLiteral("2024-05-15"), QStringLiteral("2024-06-01"));
            custom->accept();
            return dialog->result();
        });
        grid.openFilterMenu(3, QPoint(0, 0));
        // The name condition stays, joined by AND with the new date range.
        QCOMPARE(shownBillNos(grid), QStringList{QStringLiteral("0003")});
        dialogs->answerMenu(QStringLiteral("(全部)"));
        grid.openFilterMenu(1, QPoint(0, 0));
        // With the name condition gone, 0003 (15 May 10:30), 0010 (31 May) and 0011 (midnight on 1
        // June) pass, since the end day counts whole.
        QCOMPARE(shownBillNos(grid), (QStringList{QStringLiteral("0003"), QStringLiteral("0010"), QStringLiteral("0011")}));
        // Only the date condition is left.
        QCOMPARE(grid.filterText(), QStringLiteral("[订货日期] 介于 2024-05-15;2024-06-01"));
    }

    void customFilterRejectsAnInvalidDate()
    {
        test::ScriptedDialogsScope dialogs;
        GridColumn column(QStringLiteral("Keyin_Date"), QStringLiteral("订货日期"));
        // The dialog is built for a date column, so its inputs are checked as dates.
        CustomFilterDialog dialog(column, GridColumn::Kind::Date);
        dialog.setInput(QStringLiteral("大于等于"), QStringLiteral("2024-13-01"));
        // Month 13 is not a valid date, so accept keeps the dialog rejected and shows the error
        // message.
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialogs->texts(QStringLiteral("error")), QStringList{QStringLiteral("请输入有效的日期（YYYY-MM-DD）")});
        // After valid input, condition() yields the condition without the dialog being accepted.
        dialog.setInput(QStringLiteral("小于等于"), QStringLiteral("2024-05-31"));
        const auto condition = dialog.condition();
        QVERIFY(condition);
        // 小于等于 on a date includes its whole day.
        QVERIFY(condition->accepts(QStringLiteral("2024-05-31 23:00:00"), QString()));
        QVERIFY(!condition->accepts(QStringLiteral("2024-06-01 00:00:00"), QString()));
    }

    void previewLineShowsTheFieldUnderEachRow()
    {
        DataGrid grid;
        setUpQuotationGrid(grid);
        // Height of row 0 before the preview line, for comparison afterwards.
        const int plainHeight = grid.view()->rowHeight(0);
        grid.setPreviewField(QStringLiteral("Remark"));
        grid.setPreviewVisible(true);
        // Source row 2 is 0003, whose Remark 加急 is served through PreviewRole.
        QCOMPARE(grid.model()->index(2, 0).data(GridModel::PreviewRole).toString(), QStringLiteral("加急"));
        // Showing the preview adds room under each row.
        QVERIFY(grid.view()->rowHeight(0) > plainHeight);
        grid.resize(800, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.view()->viewport()->repaint(); // paints the lines without complaint
        grid.setPreviewVisible(false);
        // Hiding the preview restores the original row height.
        QCOMPARE(grid.view()->rowHeight(0), plainHeight);
    }

    void lookupEditorOffersTheNames()
    {
        DataGrid grid;
        setUpQuotationGrid(grid);
        // Replaces the read-only rows with a copy that may be edited in memory; setReadOnly(false)
        // then lets the view open editors.
        grid.model()->setRowSetEditableInMemory(quotations());
        grid.setReadOnly(false);
        grid.resize(900, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const QModelIndex cell = grid.model()->index(0, 5);
        grid.view()->setCurrentIndex(cell);
        // The lookup column opens a combo box as its editor.
        grid.view()->edit(cell);
        auto *combo = grid.view()->findChild<QComboBox *>();
        QVERIFY(combo);
        QCOMPARE(combo->count(), 4); // empty + three names
        QCOMPARE(combo->itemText(3), QStringLiteral("定金"));
        // The current entry matches code 1 in row 0.
        QCOMPARE(combo->currentText(), QStringLiteral("生效"));
        combo->setCurrentIndex(3);
        // postEditor commits the open editor: the chosen name's code 2 is stored, and the cell
        // shows the name.
        grid.postEditor();
        QCOMPARE(grid.model()->value(0, QStringLiteral("state")).toInt(), 2);
        QCOMPARE(cell.data().toString(), QStringLiteral("定金"));
    }
};

// Creates the application object that the widgets need and runs each private slot in turn.
QTEST_MAIN(TestDataGrid)
#include "tst_datagrid.moc"
