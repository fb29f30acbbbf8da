/*
 * Lets the user create a new account book modelled on an existing one. Each time the dialog is
 * shown, loadBooks refills the grid from the AccountBook table on the system connection and
 * selects the first row. create checks that a name is typed and a row is selected, then passes
 * name, description and the selected row's ID to AccountBookCreator with the system and main
 * connections. It reads the new row back by its ID into CurrentAccountBook and accepts the dialog.
 */
#include "login/sys_builtaccoutbook_frm.h"

#include "ui/application.h"
#include "app/error.h"
#include "app/loginstate.h"
#include "db/datamodule.h"
#include "db/query.h"
#include "login/accountbookcreator.h"
#include "ui/datagrid.h"
#include "ui/dialogs.h"
#include "ui/gridmodel.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

Tsys_BuiltAccoutBook_frm::Tsys_BuiltAccoutBook_frm(TDataModule1 &dataModule, QWidget *parent)
    : QDialog(parent), mDataModule(dataModule)
{
    setObjectName(QStringLiteral("sys_BuiltAccoutBook_frm"));
    setWindowTitle(QStringLiteral("创建新帐册"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    cxTextEdit1 = new QLineEdit(this);
    cxTextEdit1->setMaxLength(50);
    cxTextEdit2 = new QLineEdit(QStringLiteral("用户账本"), this);
    cxTextEdit2->setMaxLength(200);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("新帐册名称："), cxTextEdit1);
    form->addRow(QStringLiteral("新帐册描述："), cxTextEdit2);

    auto *hint = new QLabel(QStringLiteral("请从下面选择一本帐册，选中的帐册将作为新帐册的创建依据"), this);
    cxGrid1DBTableView1 = new ui::DataGrid(this);
    // The hidden columns keep the row's other fields in the model, so create can read ID from the
    // selected row though only name and description are shown.
    for (const char *hidden : {"ID", "DatabaseName", "FilePath", "version", "Builtdate", "Type"})
        cxGrid1DBTableView1->addColumn(QString::fromLatin1(hidden), QString::fromLatin1(hidden)).setVisible(false);
    cxGrid1DBTableView1->addColumn(QStringLiteral("AccountBookName"), QStringLiteral("帐册名称")).setWidth(160);
    cxGrid1DBTableView1->addColumn(QStringLiteral("description"), QStringLiteral("帐册描述")).setWidth(220);
    cxGrid1DBTableView1->setReadOnly(true);
    cxGrid1DBTableView1->setMultiSelect(false);
    cxGrid1DBTableView1->setMinimumSize(420, 180);

    cxButton1 = new QPushButton(QStringLiteral("创建"), this);
    cxButton2 = new QPushButton(QStringLiteral("取消"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cxButton1);
    buttons->addWidget(cxButton2);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(hint);
    layout->addWidget(cxGrid1DBTableView1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Errors escaping create, such as from the read-back query, are shown by runShowingErrors and
    // leave the dialog open.
    connect(cxButton1, &QPushButton::clicked, this, [this] { Application::runShowingErrors([this] { create(); }); });
    connect(cxButton2, &QPushButton::clicked, this, &QDialog::reject);
}

void Tsys_BuiltAccoutBook_frm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Loading on every show lists books created since the last show; an empty table leaves no row
    // current, so create then asks for a book.
    Application::runShowingErrors([this] { loadBooks(); });
}

void Tsys_BuiltAccoutBook_frm::loadBooks()
{
    Query books(mDataModule.ADOConnection_system, QStringLiteral("SELECT * FROM AccountBook ORDER BY ID"));
    cxGrid1DBTableView1->model()->setRowSet(books.open());
    if (cxGrid1DBTableView1->model()->rowCount() > 0)
        cxGrid1DBTableView1->setCurrentRow(0);
}

void Tsys_BuiltAccoutBook_frm::create()
{
    if (cxTextEdit1->text().trimmed().isEmpty()) {
        ui::Dialogs::current().information(QStringLiteral("请输入新帐册名称"));
        return;
    }
    const int row = cxGrid1DBTableView1->currentRow();
    // Creation needs a current row that is also selected; otherwise the user is asked to choose a
    // book and nothing is created.
    if (row < 0 || cxGrid1DBTableView1->selectedCount() == 0) {
        ui::Dialogs::current().information(QStringLiteral("请选择一本帐册"));
        return;
    }
    const int modelId = cxGrid1DBTableView1->model()->value(row, QStringLiteral("ID")).toInt();
    int id = 0;
    try {
        id = AccountBookCreator(mDataModule.ADOConnection_system, mDataModule.ADOConnection_Main)
                 .create(cxTextEdit1->text(), cxTextEdit2->text(), modelId);
    } catch (const Error &error) {
        ui::Dialogs::current().information(error.message());
        return;
    }
    Query created(mDataModule.ADOConnection_system, QStringLiteral("SELECT * FROM AccountBook WHERE ID = :id"));
    created.bind(QStringLiteral("id"), id);
    const RowSet &rows = created.open();
    // Only ID, name, file path and type of the current book are replaced; callers see the new book
    // through CurrentAccountBook once the dialog is accepted.
    TAccountBook &book = CurrentAccountBook();
    book.ID = id;
    book.AccountBookName = rows.asString(QStringLiteral("AccountBookName"));
    book.FilePath = rows.asString(QStringLiteral("FilePath"));
    book.Type = rows.asInt(QStringLiteral("Type"));
    accept();
}

} // namespace qm
