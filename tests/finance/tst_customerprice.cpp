// Price tables: the copy from the default table, 获取默认值, 清空, 保存,
// 打印 and the close question, the editing area, the printout statement,
// and the ways in from the client list and editor. Both engines.

#include "app/error.h"
#include "db/datamodule.h"
#include "db/query.h"
#include "finance/customerpricetable.h"
#include "finance/tbase_customerprice_frm.h"
#include "main/mainentries.h"
#include "masterdata/masterfixture.h"
#include "masterdata/partnerrecords.h"
#include "masterdata/tform_client_edit.h"
#include "masterdata/tform_client_list.h"
#include "masterdata/categorytreepane.h"
#include "reports/report_previwe_frame.h"
#include "reports/treport_orvane_customerprice_frm.h"
#include "support/guardedactions.h"
#include "support/installedbook.h"
#include "support/scripteddialogs.h"
#include "ui/amountedit.h"
#include "ui/datagrid.h"
#include "ui/gridmodel.h"
#include "ui/memoedit.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

using namespace qm;

namespace {

// Reads one column for one client from the client price table. The client code is bound as a
// parameter, but the field name is spliced into the SQL text, so it must be a real column name. A
// null QVariant comes back both when the client has no row and when the cell is NULL. Tests use
// clientRows to tell those two cases apart.
QVariant clientCell(Connection &c, const QString &code, const QString &field)
{
    Query q(c, QStringLiteral("SELECT %1 AS v FROM base_Orvane_Customer_price_Table WHERE Corp_code = :c").arg(field));
    const RowSet &rows = q.bind(QStringLiteral("c"), code).open();
    return rows.isEmpty() ? QVariant() : rows.value(0, QStringLiteral("v"));
}

// Counts the client rows for one code. Tests assert exactly 1 to show that opening, saving or
// emptying a table never adds a second row for the same client.
int clientRows(Connection &c, const QString &code)
{
    Query q(c, QStringLiteral("SELECT COUNT(*) AS n FROM base_Orvane_Customer_price_Table WHERE Corp_code = :c"));
    return q.bind(QStringLiteral("c"), code).open().asInt(QStringLiteral("n"));
}

/// Default prices: A101 12.50, D204 99.99, the group A remark and the whole remark.
void setDefaults(Connection &c)
{
    // The UPDATE has no WHERE, so it changes every row of the default table. If that table has no
    // row, nothing changes and nothing is inserted.
    Query(c, QStringLiteral("UPDATE base_Orvane_Price_Table SET A101 = 12.5, D204 = 99.99, A_Remark = '含税', All_Remark = '默认'")).execute();
}

// QLineEdit::setText does not emit textEdited, so the signal is raised by hand to look like a user
// edit to anything that listens for it. QVERIFY inside this void helper only returns from the
// helper; the calling test keeps running.
void type(QWidget *editor, const QString &text)
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    QVERIFY(line);
    line->setText(text);
    emit line->textEdited(text);
}

// Walks every page and keeps only text primitives, in page order. The printing test checks
// membership only, except for the first entry, which it prepends itself.
QStringList pageTexts(const reports::PreparedReport &report)
{
    QStringList texts;
    for (const reports::PreparedPage &page : report.pages()) {
        for (const reports::Primitive &p : page.items) {
            if (p.kind == reports::Primitive::Kind::Text)
                texts << p.text();
        }
    }
    return texts;
}

/// Installs the shipped price-sheet template into the program folder.
void installTemplate(const test::TempProgramFolder &folder)
{
    // Takes the template from the source tree named by QM_SOURCE_DIR and writes its bytes
    // unchanged under Report/ in the temporary program folder. This must happen before a report
    // window is filled.
    QFile source(QString::fromLocal8Bit(qgetenv("QM_SOURCE_DIR")) + QStringLiteral("/resources/Report/Orvane_CustomerPrice.rmf"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    folder.writeFile(QStringLiteral("Report/Orvane_CustomerPrice.rmf"), source.readAll());
}

} // namespace

// Each private slot runs as one test. A slot paired with a *_data slot that calls addEngineRows
// runs once per database engine row. mDir is one temporary directory for the whole object, passed
// to every QM_OPEN_INSTALLED.
class TestCustomerPrice : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

private slots:
    // Not data-driven: it builds a single book file directly instead of using the per-engine
    // opening macro, because it only inspects the form and the entry table.
    void actionsAndEntries()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        module.ADOConnection_Main.createFile(folder.path() + QStringLiteral("book.db"));
        test::installAccountBook(module.ADOConnection_Main);
        TBase_CustomerPrice_Frm window;
        // The form's action list must match, row for row, the guarded rows registered under the
        // form name Base_CustomerPrice_Frm.
        QCOMPARE(test::actionRows(window.actions()), test::guardedRows(QStringLiteral("Base_CustomerPrice_Frm")));
        QCOMPARE(window.windowTitle(), QStringLiteral("客户报价单"));
        // The window is built without a minimize button.
        QVERIFY(!(window.windowFlags() & Qt::WindowMinimizeButtonHint));
        // The main entry reached through Action14 sits on page 3 with the default-table caption.
        const MainEntry *entry = mainEntryForAction(QStringLiteral("Action14"));
        QVERIFY(entry);
        QCOMPARE(entry->page, 3);
        QCOMPARE(entry->caption, QStringLiteral("单价表默认值"));
        // Every cell and remark has its editor.
        for (const QString &field : CustomerPriceTable::valueFields())
            QVERIFY2(window.fieldEditor(field), qPrintable(field));

        // Client mode without a code is refused.
        window.Mode = CustomerPriceTable::Mode::ClientTable;
        // In client mode with an empty ClientCode, load must throw Error with this exact message.
        // QFAIL is reached only if nothing is thrown.
        try {
            window.load();
            QFAIL("a client table without a client code opened");
        } catch (const Error &e) {
            QCOMPARE(e.message(), QStringLiteral("请指定一个客户!"));
        }
    }

    void firstOpeningCopiesTheDefaultOnce_data() { test::addEngineRows(); }
    // Covers the copy-on-first-open rule: a client table is copied from the default row exactly
    // once and later default changes do not reach it.
    void firstOpeningCopiesTheDefaultOnce()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        setDefaults(c);
        // The code contains a quote and a percent sign, which would break SQL built by splicing or
        // by pattern matching. Passing shows the code is used as a plain value.
        const QString code = QStringLiteral("O'1%");

        // Client mode with a new code creates the client's row. wasCreated reports that, and the
        // cells hold the default values set above.
        CustomerPriceTable first(c, CustomerPriceTable::Mode::ClientTable, code);
        QVERIFY(first.wasCreated());
        QCOMPARE(first.table().rowCount(), 1);
        QCOMPARE(clientCell(c, code, QStringLiteral("A101")).toDouble(), 12.5);
        QCOMPARE(clientCell(c, code, QStringLiteral("D204")).toDouble(), 99.99);
        QCOMPARE(clientCell(c, code, QStringLiteral("A_Remark")).toString(), QStringLiteral("含税"));
        // The default table keeps its own key.
        QCOMPARE(test::cell(c, QStringLiteral("SELECT COUNT(*) FROM base_Orvane_Price_Table WHERE Corp_code = ''")).toInt(), 1);

        // Changing the default later does not reach a table that exists.
        Query(c, QStringLiteral("UPDATE base_Orvane_Price_Table SET A101 = 1")).execute();
        CustomerPriceTable second(c, CustomerPriceTable::Mode::ClientTable, code);
        QVERIFY(!second.wasCreated());
        QCOMPARE(clientRows(c, code), 1);
        QCOMPARE(clientCell(c, code, QStringLiteral("A101")).toDouble(), 12.5);

        // Without a default row a client starts empty, and the default mode brings the row back.
        Query(c, QStringLiteral("DELETE FROM base_Orvane_Price_Table")).execute();
        // With the default table empty, a new client still gets a row, but every cell is NULL.
        CustomerPriceTable bare(c, CustomerPriceTable::Mode::ClientTable, QStringLiteral("00002"));
        QVERIFY(bare.wasCreated());
        QVERIFY(clientCell(c, QStringLiteral("00002"), QStringLiteral("A101")).isNull());
        // Opening in default mode when the default table has no row leaves exactly one row again.
        CustomerPriceTable defaults(c, CustomerPriceTable::Mode::DefaultTable, QString());
        QCOMPARE(defaults.table().rowCount(), 1);
    }

    void setAsDefaultAsks_data() { test::addEngineRows(); }
    // Overwriting a client table from the default needs a Yes to the question. No leaves the
    // stored values alone.
    void setAsDefaultAsks()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        setDefaults(c);
        const QString code = QStringLiteral("00001");
        CustomerPriceTable::ensureClientTable(c, code);
        // There is only one client row, so this UPDATE without WHERE touches only client 00001.
        // B203 gets a value the default lacks, so the test can see that it is cleared.
        Query(c, QStringLiteral("UPDATE base_Orvane_Customer_price_Table SET A101 = 50, B203 = 7, A_Remark = NULL")).execute();

        test::ScriptedDialogsScope dialogs;
        TBase_CustomerPrice_Frm window;
        window.ClientCode = code;
        window.load();
        QVERIFY(window.setAsDefaultButton()->isVisibleTo(&window));
        // The editor shows stored prices with two decimals: 50 appears as "50.00".
        QCOMPARE(qobject_cast<QLineEdit *>(window.fieldEditor(QStringLiteral("A101")))->text(), QStringLiteral("50.00"));
        // The scripted answer is queued before the action runs, because the question is asked
        // inside runAction.
        dialogs->answerQuestion(false);
        window.actions().runAction(QStringLiteral("Action_SetAsDefault"));
        QCOMPARE(clientCell(c, code, QStringLiteral("A101")).toDouble(), 50.0);
        dialogs->answerQuestion(true);
        window.actions().runAction(QStringLiteral("Action_SetAsDefault"));
        QCOMPARE(dialogs->texts(QStringLiteral("question")).size(), 2);
        QCOMPARE(dialogs->texts(QStringLiteral("question")).constFirst(),
                 QStringLiteral("该操作会获取单价表默认值，客户当前的单价表会覆盖，是否要继续操作？"));
        QCOMPARE(clientRows(c, code), 1);
        // After Yes, the client row is rebuilt from the default: A101 becomes 12.5, B203 becomes
        // NULL because the default has no value there, and the remark comes back. The editors are
        // refreshed, and the table no longer counts as changed.
        QCOMPARE(clientCell(c, code, QStringLiteral("A101")).toDouble(), 12.5);
        QVERIFY(clientCell(c, code, QStringLiteral("B203")).isNull());
        QCOMPARE(clientCell(c, code, QStringLiteral("A_Remark")).toString(), QStringLiteral("含税"));
        QCOMPARE(qobject_cast<QLineEdit *>(window.fieldEditor(QStringLiteral("A101")))->text(), QStringLiteral("12.50"));
        QVERIFY(qobject_cast<QLineEdit *>(window.fieldEditor(QStringLiteral("B203")))->text().isEmpty());
        QVERIFY(!window.priceTable()->isChanged());
    }

    void emptyThenCloseWithNoKeepsValues_data() { test::addEngineRows(); }
    // Empty only clears the editors. Answering No to the close question throws the change away, so
    // the stored values remain.
    void emptyThenCloseWithNoKeepsValues()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        setDefaults(c);

        test::ScriptedDialogsScope dialogs;
        {
            // The window lives in its own block, so it is closed and destroyed before the database
            // is checked.
            TBase_CustomerPrice_Frm window;
            window.ClientCode = QStringLiteral("00001");
            window.load();
            window.actions().runAction(QStringLiteral("Action_Empty"));
            QVERIFY(qobject_cast<QLineEdit *>(window.fieldEditor(QStringLiteral("A101")))->text().isEmpty());
            QVERIFY(window.priceTable()->isChanged());
            dialogs->answerQuestion(false);
            window.closeWindow();
            QCOMPARE(dialogs->texts(QStringLiteral("question")), QStringList{QStringLiteral("该单价表已修改，是否要保存？")});
        }
        QCOMPARE(clientCell(c, QStringLiteral("00001"), QStringLiteral("A101")).toDouble(), 12.5);
        QCOMPARE(clientCell(c, QStringLiteral("00001"), QStringLiteral("All_Remark")).toString(), QStringLiteral("默认"));

        // 清空 and 保存 empty every value; the client code stays.
        dialogs->clear();
        TBase_CustomerPrice_Frm window;
        window.ClientCode = QStringLiteral("00001");
        window.load();
        window.actions().runAction(QStringLiteral("Action_Empty"));
        window.actions().runAction(QStringLiteral("Action_save"));
        QCOMPARE(dialogs->texts(QStringLiteral("information")), QStringList{QStringLiteral("保存成功")});
        for (const QString &field : CustomerPriceTable::valueFields())
            QVERIFY2(clientCell(c, QStringLiteral("00001"), field).isNull(), qPrintable(field));
        QCOMPARE(clientRows(c, QStringLiteral("00001")), 1);
        // The save just above cleared the changed state, so closing asks nothing.
        window.closeWindow(); // nothing changed: no question
        QVERIFY(dialogs->texts(QStringLiteral("question")).isEmpty());
    }

    void editedCellsSurviveSaving_data() { test::addEngineRows(); }
    // Runs the same edit-close-reopen cycle in both modes. ClientCode is also set in default mode,
    // to show that it does not leak into the default row.
    void editedCellsSurviveSaving()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;

        test::ScriptedDialogsScope dialogs;
        for (CustomerPriceTable::Mode mode : {CustomerPriceTable::Mode::ClientTable, CustomerPriceTable::Mode::DefaultTable}) {
            {
                TBase_CustomerPrice_Frm window;
                window.Mode = mode;
                window.ClientCode = QStringLiteral("00007");
                window.load();
                // The set-as-default button is visible only in client mode.
                QCOMPARE(window.setAsDefaultButton()->isVisibleTo(&window), mode == CustomerPriceTable::Mode::ClientTable);
                type(window.fieldEditor(QStringLiteral("C203")), QStringLiteral("18.75"));
                type(window.fieldEditor(QStringLiteral("D104")), QStringLiteral("1234.5"));
                type(window.fieldEditor(QStringLiteral("E101")), QStringLiteral("0.125"));
                // The remark holds quotes to show that text with quote characters is stored and
                // read back unchanged.
                qobject_cast<ui::MemoEdit *>(window.fieldEditor(QStringLiteral("D_Remark")))->setText(QStringLiteral("另加运费 'O'Neil'"));
                qobject_cast<ui::MemoEdit *>(window.fieldEditor(QStringLiteral("All_Remark")))->setText(QStringLiteral("有效期一年"));
                dialogs->answerQuestion(true);
                // Yes to the close question saves. That produces one "保存成功" per mode, two in all.
                window.closeWindow(); // Yes saves
            }
            TBase_CustomerPrice_Frm again;
            again.Mode = mode;
            again.ClientCode = QStringLiteral("00007");
            again.load();
            QCOMPARE(qobject_cast<QLineEdit *>(again.fieldEditor(QStringLiteral("C203")))->text(), QStringLiteral("18.75"));
            // Values are shown rounded to two places with a group separator. 1234.5 comes back as
            // "1,234.50" and 0.125 as "0.13".
            QCOMPARE(qobject_cast<QLineEdit *>(again.fieldEditor(QStringLiteral("D104")))->text(), QStringLiteral("1,234.50"));
            QCOMPARE(qobject_cast<QLineEdit *>(again.fieldEditor(QStringLiteral("E101")))->text(), QStringLiteral("0.13"));
            QCOMPARE(qobject_cast<ui::MemoEdit *>(again.fieldEditor(QStringLiteral("D_Remark")))->text(), QStringLiteral("另加运费 'O'Neil'"));
            QCOMPARE(qobject_cast<ui::MemoEdit *>(again.fieldEditor(QStringLiteral("All_Remark")))->text(), QStringLiteral("有效期一年"));
            QVERIFY(!again.priceTable()->isChanged());
        }
        QCOMPARE(dialogs->texts(QStringLiteral("information")), (QStringList{QStringLiteral("保存成功"), QStringLiteral("保存成功")}));
        // The default row keeps its empty code; the client's row its own.
        QCOMPARE(test::cell(c, QStringLiteral("SELECT Corp_code FROM base_Orvane_Price_Table")).toString(), QString());
        QCOMPARE(clientCell(c, QStringLiteral("00007"), QStringLiteral("C203")).toDouble(), 18.75);
    }

    void priceCellsTypedByKeys_data() { test::addEngineRows(); }
    void priceCellsTypedByKeys()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;

        test::ScriptedDialogsScope dialogs;
        TBase_CustomerPrice_Frm window;
        window.ClientCode = QStringLiteral("00007");
        window.load();
        // Gets a cell's AmountEdit by field name. The cast gives null if the editor is of another
        // type.
        const auto cell = [&window](const char *field) { return qobject_cast<ui::AmountEdit *>(window.fieldEditor(QLatin1String(field))); };
        // Typed key by key and left with Return: a third place is rounded half
        // away from zero (not cut), a group separator is dropped, a minus never gets in.
        const struct { const char *field; const char *keys; const char *shown; double stored; } cases[] = {
            {"A101", "26.456", "26.46", 26.46},
            {"A102", "26.455", "26.46", 26.46},
            {"B101", "1,000", "1,000.00", 1000.0},
            {"B102", "-5", "5.00", 5.0},
        };
        // Each case is typed one key at a time and confirmed with Return, so the editor's own key
        // handling applies. For example, "-5" drops the minus and shows "5.00", and "1,000" shows
        // "1,000.00" and is stored as 1000. Both 26.456 and 26.455 become 26.46.
        for (const auto &k : cases) {
            QTest::keyClicks(cell(k.field), QLatin1String(k.keys));
            QTest::keyClick(cell(k.field), Qt::Key_Return);
            QCOMPARE(cell(k.field)->text(), QLatin1String(k.shown));
        }
        // Typing valid keys never raises a dialog.
        QVERIFY(dialogs->texts().isEmpty());
        // A cell holding no price (put in around the keys) stops the save, naming the cell.
        cell("C101")->setText(QStringLiteral("12a"));
        // The save fails and names the cell by its caption. A101 is still NULL in the database,
        // which shows the whole save was stopped, not only the bad cell.
        QVERIFY(!window.actions().runAction(QStringLiteral("Action_save")));
        QCOMPARE(dialogs->texts(), QStringList{QStringLiteral("[床上布草-零售单价-经济型]必须是数字（可带一个小数点）")});
        QVERIFY(clientCell(c, QStringLiteral("00007"), QStringLiteral("A101")).isNull());
        // An emptied cell passes the check and is stored as NULL.
        cell("C101")->clear();
        QVERIFY(window.actions().runAction(QStringLiteral("Action_save")));
        for (const auto &k : cases)
            QCOMPARE(clientCell(c, QStringLiteral("00007"), QLatin1String(k.field)).toDouble(), k.stored);
        QVERIFY(clientCell(c, QStringLiteral("00007"), QStringLiteral("C101")).isNull());
    }

    void printing_data() { test::addEngineRows(); }
    // The template must be in place before the report window fills. The client gets A101 = 33 so
    // its table differs from the default's 12.50.
    void printing()
    {
        test::TempProgramFolder folder;
        installTemplate(folder);
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        setDefaults(c);
        test::addClient(c, QStringLiteral("00001"), QStringLiteral("李四"), 1, QStringLiteral("海景大酒店"));
        CustomerPriceTable::ensureClientTable(c, QStringLiteral("00001"));
        Query(c, QStringLiteral("UPDATE base_Orvane_Customer_price_Table SET A101 = 33")).execute();

        test::ScriptedDialogsScope dialogs;
        QStringList printed;
        // Runs in place of the modal report dialog: it fills the report, collects its texts, and
        // puts the joined codes first so constFirst can be checked. Returning Accepted stands as
        // the dialog's result.
        auto capture = [&printed](QDialog *d) {
            auto *report = qobject_cast<reports::TReport_Orvane_CustomerPrice_Frm *>(d);
            report->fillReport();
            printed = pageTexts(report->previewFrame()->report());
            // The client's code goes as a list item, whatever it holds.
            printed.prepend(QStringLiteral("codes=") + report->codes().join(QLatin1Char('|')));
            return int(QDialog::Accepted);
        };
        // Default mode prints the default table.
        TBase_CustomerPrice_Frm defaults;
        defaults.Mode = CustomerPriceTable::Mode::DefaultTable;
        defaults.load();
        dialogs->onModal(capture);
        defaults.actions().runAction(QStringLiteral("Action_Print"));
        // Default mode passes no client codes and prints the default values only.
        QCOMPARE(printed.constFirst(), QStringLiteral("codes="));
        QVERIFY(printed.contains(QStringLiteral("12.50")));
        QVERIFY(!printed.contains(QStringLiteral("33.00")));

        // A changed client table asks first; No prints nothing, Yes saves and prints.
        TBase_CustomerPrice_Frm client;
        client.ClientCode = QStringLiteral("00001");
        client.load();
        type(client.fieldEditor(QStringLiteral("B101")), QStringLiteral("8"));
        // With unsaved edits, No to the question stops the print and saves nothing, so B101 stays
        // NULL.
        dialogs->answerQuestion(false);
        client.actions().runAction(QStringLiteral("Action_Print"));
        QVERIFY(clientCell(c, QStringLiteral("00001"), QStringLiteral("B101")).isNull());
        dialogs->answerQuestion(true);
        // The capture handler is registered again right before the print that is meant to reach
        // the report.
        dialogs->onModal(capture);
        client.actions().runAction(QStringLiteral("Action_Print"));
        QCOMPARE(dialogs->texts(QStringLiteral("question")),
                 (QStringList{QStringLiteral("该单价表已修改，保存前要先保存。是否要保存？"), QStringLiteral("该单价表已修改，保存前要先保存。是否要保存？")}));
        QCOMPARE(clientCell(c, QStringLiteral("00001"), QStringLiteral("B101")).toDouble(), 8.0);
        // Both questions used the same text. Yes saved B101 = 8 and then printed client 00001's
        // own values along with its header line.
        QCOMPARE(printed.constFirst(), QStringLiteral("codes=00001"));
        QVERIFY(printed.contains(QStringLiteral("33.00")));
        QVERIFY(printed.contains(QStringLiteral("8.00")));
        QVERIFY(printed.contains(QStringLiteral("客户：海景大酒店  李四")));
    }

    // Splitting rules: blanks and commas both separate items, double quotes keep blanks and commas
    // inside one item, and a single quote is an ordinary character.
    void commaTextAndStatement_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("one") << QStringLiteral("00001") << QStringList{QStringLiteral("00001")};
        QTest::newRow("commas and blanks") << QStringLiteral("00001, 00002 00003")
                                           << QStringList{QStringLiteral("00001"), QStringLiteral("00002"), QStringLiteral("00003")};
        QTest::newRow("quoted") << QStringLiteral("\"A B,C\",O'Neil") << QStringList{QStringLiteral("A B,C"), QStringLiteral("O'Neil")};
    }
    // statementFor must put each item in the values map rather than in the SQL text, one value per
    // item. The SQL names the default table only when there are no items.
    void commaTextAndStatement()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, items);
        QCOMPARE(reports::TReport_Orvane_CustomerPrice_Frm::splitCommaText(text), items);
        QVariantMap values;
        const QString sql = reports::TReport_Orvane_CustomerPrice_Frm::statementFor(items, &values);
        QCOMPARE(values.size(), items.size());
        for (const QString &item : items)
            QVERIFY(!sql.contains(item));
        QCOMPARE(sql.contains(QStringLiteral("base_Orvane_Price_Table")), items.isEmpty());
    }

    void clientListAndEditorOpenTheTable_data() { test::addEngineRows(); }
    // Opening the table from the client list and from the client editor. Both routes create the
    // client row from the default on first use.
    void clientListAndEditorOpenTheTable()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        setDefaults(c);
        test::addClient(c, QStringLiteral("00005"), QStringLiteral("王五"), 1, QStringLiteral("半岛酒店"));

        test::ScriptedDialogsScope dialogs;
        TForm_Client_List list;
        // Category 1 is the one passed to addClient, so row 0 of the grid is client 00005.
        QVERIFY(list.categories()->focusCategory(1));
        list.grid()->setCurrentRow(0);
        QString opened;
        // Records the code, the name and the first price cell of the price window the list opens,
        // then accepts it.
        dialogs->onModal([&opened](QDialog *d) {
            auto *window = qobject_cast<TBase_CustomerPrice_Frm *>(d);
            opened = window->ClientCode + QLatin1Char('/') + window->ClientName + QLatin1Char('/')
                + qobject_cast<QLineEdit *>(window->fieldEditor(QStringLiteral("A101")))->text();
            return int(QDialog::Accepted);
        });
        // The list's button 单价表 runs the action.
        QToolButton *button = nullptr;
        // Looks up the button through its default action, so the check covers the button the user
        // actually clicks, not just the action.
        for (QToolButton *b : list.findChildren<QToolButton *>()) {
            if (b->defaultAction() == list.actions().action(QStringLiteral("Action_CustomerPrice")))
                button = b;
        }
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("单价表"));
        button->click();
        // The window gets the client's code and the name given to addClient, and A101 already
        // shows the copied 12.50.
        QCOMPARE(opened, QStringLiteral("00005/半岛酒店/12.50"));
        QCOMPARE(clientRows(c, QStringLiteral("00005")), 1);

        // The client editor saves the client and opens its table.
        opened.clear();
        // Handles the client editor. It renames the client, queues a handler for the price window
        // the editor opens, runs the editor's action, then closes the editor and returns its
        // result.
        dialogs->onModal([&opened, &dialogs](QDialog *d) {
            auto *editor = qobject_cast<TForm_Client_Edit *>(d);
            type(editor->fieldEditor(QStringLiteral("Corp_name")), QStringLiteral("半岛大酒店"));
            dialogs->onModal([&opened](QDialog *w) {
                opened = qobject_cast<TBase_CustomerPrice_Frm *>(w)->ClientName;
                return int(QDialog::Accepted);
            });
            editor->actions().runAction(QStringLiteral("Action_CustomerPrice"));
            editor->closeEditor();
            return d->result();
        });
        list.actions().runAction(QStringLiteral("Action_EditCustomer"));
        // The price window already shows the new name, which shows the editor saved the client
        // before opening the table. The Client table holds the new name too.
        QCOMPARE(opened, QStringLiteral("半岛大酒店"));
        QCOMPARE(test::cell(c, QStringLiteral("SELECT Corp_name FROM Client WHERE Corp_code = '00005'")).toString(), QStringLiteral("半岛大酒店"));
    }
};

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestCustomerPrice)
#include "tst_customerprice.moc"
