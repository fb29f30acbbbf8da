/*
 * The login dialog. It fills the user list from the main connection and the book list from the
 * system connection. On login it opens the chosen book on a separate probe connection, checks the
 * password there and passes the book through BookUpgradeGate. Only then does it write config.ini
 * and the login state and call the applyLogin callback, restoring all three if that callback
 * throws. Button commands run through Application::runShowingErrors, and an event filter on the
 * children makes Enter log in.
 */
#include "login/loginfrm.h"

#include "login/bookupgradegate.h"

#include "ui/application.h"
#include "app/error.h"
#include "app/loginstate.h"
#include "app/programfolder.h"
#include "db/datamodule.h"
#include "db/passwordhash.h"
#include "db/query.h"
#include "login/sys_builtaccoutbook_frm.h"
#include "ui/dialogs.h"
#include "ui/stylecontrol.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUuid>
#include <QVBoxLayout>

namespace qm {

namespace {
// The config.ini section that keeps the remembered user and book.
const QString kSettings = QStringLiteral("DefaultSetting");
}

TLoginFrm::TLoginFrm(TDataModule1 &dataModule, std::function<void()> applyLogin, QWidget *parent)
    : QDialog(parent), mDataModule(dataModule), mApplyLogin(std::move(applyLogin))
{
    setObjectName(QStringLiteral("LoginFrm"));
    setWindowTitle(QStringLiteral("登陆"));
    // A fixed-size dialog whose title bar shows only a close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    auto *title = new QLabel(SoftwareInfo().Title, this);
    title->setFont(ui::Public_StyleControl().titleFont());
    title->setAlignment(Qt::AlignCenter);
    title->setObjectName(QStringLiteral("LoginTitle"));
    title->setStyleSheet(QStringLiteral("QLabel#LoginTitle { background: #1e4f8f; color: white; padding: 14px; }"));

    cxComboBox_Username = new QComboBox(this);
    cxComboBox_Username->setEditable(true);
    // With NoInsert, typed text is never added to the list; login looks the typed name up in
    // mBooks.
    cxComboBox_Username->setInsertPolicy(QComboBox::NoInsert);
    cxTextEdit_Password = new QLineEdit(this);
    cxTextEdit_Password->setEchoMode(QLineEdit::Password);
    cxComboBox_AccountBook = new QComboBox(this);
    cxComboBox_AccountBook->setEditable(true);
    cxComboBox_AccountBook->setInsertPolicy(QComboBox::NoInsert);
    for (QWidget *w : {static_cast<QWidget *>(cxComboBox_Username), static_cast<QWidget *>(cxTextEdit_Password), static_cast<QWidget *>(cxComboBox_AccountBook)})
        w->setMinimumWidth(220);

    auto *form = new QFormLayout;
    form->setContentsMargins(28, 18, 28, 8);
    form->setVerticalSpacing(10);
    form->addRow(QStringLiteral("用户名"), cxComboBox_Username);
    form->addRow(QStringLiteral("密 码"), cxTextEdit_Password);
    form->addRow(QStringLiteral("账 本"), cxComboBox_AccountBook);

    cxButton1 = new QPushButton(QStringLiteral("新建账本"), this);
    cxButton_Login = new QPushButton(QStringLiteral("确定"), this);
    cxButton2 = new QPushButton(QStringLiteral("取消"), this);
    cxButton_Login->setDefault(true);
    // No button becomes default by focus, so Enter is handled by the event filter and
    // keyPressEvent rather than by whichever button has focus.
    for (QPushButton *b : {cxButton1, cxButton_Login, cxButton2})
        b->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(28, 8, 28, 18);
    buttons->addWidget(cxButton1);
    buttons->addStretch();
    buttons->addWidget(cxButton_Login);
    buttons->addWidget(cxButton2);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(title);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Wraps a member command so that any error it throws is shown to the user instead of leaving
    // the slot.
    auto guarded = [this](void (TLoginFrm::*command)()) {
        return [this, command] { Application::runShowingErrors([this, command] { (this->*command)(); }); };
    };
    connect(cxButton_Login, &QPushButton::clicked, this, guarded(&TLoginFrm::login));
    connect(cxButton1, &QPushButton::clicked, this, guarded(&TLoginFrm::createAccountBook));
    connect(cxButton2, &QPushButton::clicked, this, &QDialog::reject);

    // Key preview: Enter anywhere in the dialog logs in.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

void TLoginFrm::loadUsers()
{
    cxComboBox_Username->clear();
    // Without an open main connection the user list stays empty.
    if (!mDataModule.ADOConnection_Main.isOpen())
        return;
    // Only rows of type 1 are listed, ordered by id.
    Query users(mDataModule.ADOConnection_Main, QStringLiteral("SELECT User_name FROM Sys_user WHERE type = 1 ORDER BY id"));
    RowSet &rows = users.open();
    for (rows.first(); !rows.eof(); rows.next())
        cxComboBox_Username->addItem(rows.asString(QStringLiteral("User_name")));
}

void TLoginFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Errors while loading are shown, and the dialog still opens; the password is cleared and
    // focused on every show.
    Application::runShowingErrors([this] {
        loadUsers();
        cxComboBox_Username->setEditText(ConfigFile().readString(kSettings, QStringLiteral("Username")));
        LoadAccountBooks();
    });
    cxTextEdit_Password->clear();
    cxTextEdit_Password->setFocus();
}

void TLoginFrm::LoadAccountBooks()
{
    Query books(mDataModule.ADOConnection_system, QStringLiteral("SELECT * FROM AccountBook WHERE Type = 0 ORDER BY ID"));
    mBooks = books.open();
    // clear() would wipe the text the user typed, so it is saved here and put back after the list
    // is refilled.
    const QString typed = cxComboBox_AccountBook->currentText();
    cxComboBox_AccountBook->clear();
    for (mBooks.first(); !mBooks.eof(); mBooks.next())
        cxComboBox_AccountBook->addItem(mBooks.asString(QStringLiteral("AccountBookName")));
    cxComboBox_AccountBook->setEditText(typed);
    const QString remembered = ConfigFile().readString(kSettings, QStringLiteral("AccountBook"));
    // The book is remembered by ID. When no ID is remembered, or the ID isn't listed, the message
    // below is shown.
    if (!remembered.isEmpty() && mBooks.locate(QStringLiteral("ID"), remembered))
        cxComboBox_AccountBook->setEditText(mBooks.asString(QStringLiteral("AccountBookName")));
    else
        ui::Dialogs::current().information(QStringLiteral("找不到该账本所在的位置！"));
}

void TLoginFrm::login()
{
    const QString bookName = cxComboBox_AccountBook->currentText().trimmed();
    // An empty box and a name that isn't listed get different messages.
    if (!mBooks.locate(QStringLiteral("AccountBookName"), bookName, true)) {
        ui::Dialogs::current().information(bookName.isEmpty() ? QStringLiteral("请选择账本")
                                                              : QStringLiteral("没有名为“%1”的账本，请从列表中选择账本").arg(bookName));
        return;
    }
    const QString filePath = mBooks.asString(QStringLiteral("FilePath"));

    // The chosen book is opened on a connection of its own and the password
    // checked there. Nothing changes (the open book, config.ini, the login
    // state) until both succeeded, so a missing file or a wrong password
    // leaves the program as it was.
    Connection probe(QStringLiteral("login_probe_") + QUuid::createUuid().toString(QUuid::Id128));
    try {
        // File books resolve the stored path against the program folder; server books use the
        // server settings from config.
        if (SoftwareInfo().IsAccess)
            probe.openFile(ProgramFolder::resolve(filePath));
        else
            probe.openServer(TDataModule1::serverParamsFromConfig());
    } catch (const Error &error) {
        ui::Dialogs::current().information(QStringLiteral("无法打开账本“%1”：%2").arg(bookName, error.message()));
        return;
    }

    // Only users log in: a group's row has no password that means anything.
    const QString userName = cxComboBox_Username->currentText();
    // The rows are copied out, so they outlive the query in the block below.
    RowSet rows;
    {
        Query user(probe, QStringLiteral("SELECT User_name, password, User_Group FROM Sys_user WHERE User_name = :name AND type = 1"));
        user.bind(QStringLiteral("name"), userName);
        rows = user.open();
    }
    const QString typed = cxTextEdit_Password->text();
    rows.first();
    // Several rows may share the user name; the first whose stored hash matches the typed password
    // wins.
    while (!rows.eof() && !PasswordHash::verify(rows.asString(QStringLiteral("password")), typed))
        rows.next();
    // An unknown user and a wrong password get the same message, and the password box is cleared.
    if (rows.eof()) {
        cxTextEdit_Password->clear();
        ui::Dialogs::current().information(QStringLiteral("密码错误,请重新输入密码"));
        return;
    }

    // A book of another version is upgraded (when the user agrees) or refused
    // before anything opens it for work.
    if (!BookUpgradeGate::admit(probe, bookName))
        return;

    // ApplyLogin reopens the connections from config.ini and shows the user:
    // both are set first and restored when it fails.
    const QString keys[][2] = {{kSettings, QStringLiteral("AccountBook")}, {QStringLiteral("DB"), QStringLiteral("Path")},
                               {kSettings, QStringLiteral("Username")}};
    // savedConfig[i] holds the old value of keys[i], which the restore loop below relies on.
    QStringList savedConfig;
    for (const auto &key : keys)
        savedConfig << ConfigFile().readString(key[0], key[1]);
    const TAccountBook savedBook = CurrentAccountBook();
    const TUser savedUser = CurrentUser();

    // The book is remembered by its ID, which LoadAccountBooks looks up on the next show.
    ConfigFile().writeString(kSettings, QStringLiteral("AccountBook"), mBooks.asString(QStringLiteral("ID")));
    ConfigFile().writeString(QStringLiteral("DB"), QStringLiteral("Path"), filePath);
    ConfigFile().writeString(kSettings, QStringLiteral("Username"), rows.asString(QStringLiteral("User_name")));
    TAccountBook &book = CurrentAccountBook();
    book.ID = mBooks.asInt(QStringLiteral("ID"));
    book.AccountBookName = mBooks.asString(QStringLiteral("AccountBookName"));
    book.FilePath = filePath;
    book.Type = mBooks.asInt(QStringLiteral("Type"));
    CurrentUser().set(rows.asString(QStringLiteral("User_name")), rows.asString(QStringLiteral("password")),
                      rows.asString(QStringLiteral("User_Group")));
    try {
        mApplyLogin();
    } catch (...) {
        for (int i = 0; i < savedConfig.size(); ++i)
            ConfigFile().writeString(keys[i][0], keys[i][1], savedConfig[i]);
        CurrentAccountBook() = savedBook;
        CurrentUser() = savedUser;
        throw;
    }
    if (!mDataModule.ADOConnection_Main.isOpen())
        return; // the connection failed: the program is ending
    cxTextEdit_Password->clear();
    accept();
}

void TLoginFrm::createAccountBook()
{
    // The creation dialog lives only for this call.
    Tsys_BuiltAccoutBook_frm dialog(mDataModule, this);
    if (ui::Dialogs::current().execModal(&dialog) != QDialog::Accepted)
        return;
    LoadAccountBooks();
    // After the list is reloaded, the box shows the name held by CurrentAccountBook().
    cxComboBox_AccountBook->setEditText(CurrentAccountBook().AccountBookName);
}

// Filters the keys of every child present at construction: Return or Enter clicks the login button
// and is consumed, except in a combo box whose list is open.
bool TLoginFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            auto *combo = qobject_cast<QComboBox *>(watched);
            if (!(combo && combo->view()->isVisible())) { // Enter in an open list picks the entry
                cxButton_Login->click();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TLoginFrm::keyPressEvent(QKeyEvent *event)
{
    // Handles Enter when the dialog itself has focus, outside the children the filter watches.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        cxButton_Login->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace qm
