/*
 * Builds and runs the frameless main window: a top band with logo, user, login time and window
 * buttons; a middle with five navigation picture buttons, a six-page stack and a side strip; and a
 * bottom band with backup warning, version and a resize grip. The constructor builds the bands,
 * then the login dialog, the named actions in ActionManager1, the menus and the page items from
 * mainEntries. Buttons, menu entries and page items reach their work through action names or entry
 * open functions. On first show a queued login runs; the login dialog calls ApplyLogin, which
 * resets the view and opens the connections or ends the program.
 */
#include "main/main_frm.h"

#include "admin/firmdataoffer.h"

#include "ui/application.h"
#include "app/error.h"
#include "app/loginstate.h"
#include "db/backupreminder.h"
#include "db/datamodule.h"
#include "login/loginfrm.h"
#include "main/about_frm.h"
#include "main/mainentries.h"
#include "main/skin.h"
#include "main/skinwidgets.h"
#include "ui/dialogs.h"
#include "ui/helpkey.h"
#include "ui/windowopeners.h"
#include "ui/waitdialog.h"
#include "ui/stylecontrol.h"

#include <QApplication>
#include <QMetaObject>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace qm {

namespace {

// Matches the six titles in buildMiddle: pages 0 to 4 are shown by page actions, page 5 by
// Action22 and at start and after each login.
const int kPageCount = 6;

/// The action each navigation button runs, buttons 1 to 5.
const char *const kNavActions[] = {"Action22", "Action15", "Action_stat_report", "Action_query_bill", "Action_base_info"};

// Makes the white bold borderless buttons used on the coloured bands for settings, help and input
// bill.
QToolButton *flatButton(const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { color: white; font-weight: bold; padding: 2px 8px; border: none; }"
                                         // Under the pointer: dark blue on a near-white plate, readable on
                                         // the pale foot of the bar (the kit's own hover colours are not).
                                         "QToolButton:hover { color: rgb(21,66,139); background: rgba(255,255,255,210);"
                                         " border: 1px solid rgb(101,147,207); border-radius: 2px; }"));
    return button;
}

// White text for labels drawn over the skin bands.
QLabel *bandLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: white;"));
    return label;
}

} // namespace

Tmain_frm::Tmain_frm(TDataModule1 &dataModule, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), mDataModule(dataModule)
{
    setObjectName(QStringLiteral("main_frm"));
    registerWindowOpeners();
    QApplication::setApplicationDisplayName(SoftwareInfo().Title);
    setWindowTitle(SoftwareInfo().Title);
    // Starts at the smallest allowed size; the corner grip in eventFilter keeps later resizes
    // between these two limits.
    setMinimumSize(minimumWindowSize());
    setMaximumSize(maximumWindowSize());
    resize(minimumWindowSize());
    // The wait dialog appears over the main window, whichever window is active.
    ui::TceDialog_RuntimeInfo_Frm::instance().setAnchorWindow(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTopBand());
    layout->addWidget(buildMiddle(), 1);
    layout->addWidget(buildBottomBand());

    // One login dialog is kept for the window's lifetime and reused for every login, first and
    // repeated.
    mLogin = new TLoginFrm(mDataModule, [this] { ApplyLogin(); }, this);
    mLogin->setWindowFlag(Qt::Dialog);
    // Order matters: buildActions binds SpeedButton_Setting, SpeedButton_help and Image12 from the
    // top band, and addPageItems needs the pages from buildMiddle; the popup menus are only read
    // when their actions run, so buildMenus may follow buildActions.
    buildActions();
    buildMenus();
    addPageItems();
    // Page 5 is the start page; ApplyLogin shows it again after each login.
    showPage(5);
    // Every navigation button starts with its state-1 picture; a failing load leaves that button
    // without one.
    for (NavButton *button : mButtons) {
        try {
            button->loadStatePicture(1);
        } catch (const Error &) {
            // A missing picture shows as an empty button; using it reports the file.
        }
    }
}

Tmain_frm::~Tmain_frm() = default;

QWidget *Tmain_frm::buildTopBand()
{
    auto *band = new QWidget(this);
    band->setFixedHeight(64);
    auto *row = new QHBoxLayout(band);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // Logo and banner get this window as event filter, so pressing and moving on them drags the
    // frameless window.
    mLogo = new QLabel(band);
    static_cast<QLabel *>(mLogo)->setPixmap(QPixmap::fromImage(skin::logo()));
    mLogo->setFixedSize(200, 64);
    mLogo->installEventFilter(this);
    row->addWidget(mLogo);

    mBanner = new SkinBand(&skin::banner, band);
    mBanner->installEventFilter(this);
    auto *bannerRow = new QHBoxLayout(mBanner);
    bannerRow->setContentsMargins(10, 0, 10, 0);
    auto *status = new QVBoxLayout;
    status->setSpacing(2);
    auto *userRow = new QHBoxLayout;
    userRow->addWidget(bandLabel(QStringLiteral("当前用户:"), mBanner));
    cxLabel_Username = bandLabel(QStringLiteral("未登录"), mBanner);
    cxLabel_Username->setObjectName(QStringLiteral("cxLabel_Username"));
    userRow->addWidget(cxLabel_Username);
    userRow->addStretch();
    auto *timeRow = new QHBoxLayout;
    timeRow->addWidget(bandLabel(QStringLiteral("登陆时间:"), mBanner));
    cxLabel_LoginTime = bandLabel(QString(), mBanner);
    cxLabel_LoginTime->setObjectName(QStringLiteral("cxLabel_LoginTime"));
    timeRow->addWidget(cxLabel_LoginTime);
    timeRow->addStretch();
    status->addStretch();
    status->addLayout(userRow);
    status->addLayout(timeRow);
    status->addStretch();
    bannerRow->addLayout(status);
    bannerRow->addStretch();
    SpeedButton_Setting = flatButton(QStringLiteral("系统选项"), mBanner);
    SpeedButton_Setting->setObjectName(QStringLiteral("SpeedButton_Setting"));
    bannerRow->addWidget(SpeedButton_Setting);
    // Each picture button takes two file names from skin::systemButtonFile, one per flag value;
    // the normal picture is loaded further down.
    Image12 = new PictureButton(skin::systemButtonFile(1, true), skin::systemButtonFile(1, false), QStringLiteral("打开帮助文档"), mBanner);
    bannerRow->addWidget(Image12);
    row->addWidget(mBanner, 1);

    auto *right = new SkinBand(&skin::topRight, band);
    right->setFixedWidth(150);
    auto *rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(6, 4, 6, 4);
    auto *system = new QHBoxLayout;
    system->setSpacing(2);
    system->addStretch();
    Image13 = new PictureButton(skin::systemButtonFile(3, true), skin::systemButtonFile(3, false), QStringLiteral("最小化窗口"), right);
    Image8 = new PictureButton(skin::systemButtonFile(2, true), skin::systemButtonFile(2, false), QStringLiteral("缩小或放大窗口"), right);
    Image14 = new PictureButton(skin::systemButtonFile(4, true), skin::systemButtonFile(4, false), QStringLiteral("退出系统"), right);
    for (PictureButton *b : {Image13, Image8, Image14})
        system->addWidget(b);
    // Pictures load one by one under runShowingErrors, so a missing file is reported and the
    // remaining buttons still load.
    for (PictureButton *b : {Image12, Image13, Image8, Image14})
        Application::runShowingErrors([b] { b->loadNormalPicture(); });
    rightColumn->addLayout(system);
    auto *help = new QHBoxLayout;
    help->addStretch();
    SpeedButton_help = flatButton(QStringLiteral("帮助"), right);
    SpeedButton_help->setObjectName(QStringLiteral("SpeedButton_help"));
    help->addWidget(SpeedButton_help);
    rightColumn->addLayout(help);
    row->addWidget(right);

    // Image8 switches between maximised and normal, Image13 minimises, and Image14 closes the
    // window like 退出系统 in the settings menu.
    connect(Image8, &PictureButton::clicked, this, &Tmain_frm::toggleMaximised);
    connect(Image13, &PictureButton::clicked, this, [this] { showMinimized(); });
    connect(Image14, &PictureButton::clicked, this, &QWidget::close);
    return band;
}

QWidget *Tmain_frm::buildMiddle()
{
    auto *middle = new QWidget(this);
    auto *row = new QHBoxLayout(middle);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto *bar = new SkinBand(&skin::navBackground, middle);
    // The bar is 16 pixels wider than a button, matching the 8-pixel left and right margins set
    // next.
    bar->setFixedWidth(skin::navButtonSize().width() + 16);
    auto *buttons = new QVBoxLayout(bar);
    buttons->setContentsMargins(8, 14, 8, 8);
    buttons->setSpacing(8);
    // Buttons are numbered 1 to 5 and stored at index n-1 in mButtons; n is captured so
    // navMouseMove and navClick know which button sent the signal.
    for (int n = 1; n <= 5; ++n) {
        auto *button = new NavButton(n, bar);
        mButtons[n - 1] = button;
        buttons->addWidget(button);
        connect(button, &NavButton::mouseMoved, this, [this, n](int x, int y) { navMouseMove(n, x, y); });
        connect(button, &NavButton::clicked, this, [this, n] { navClick(n); });
    }
    buttons->addStretch();
    // The input page has no picture button of its own: a plain button under them.
    auto *inputBill = flatButton(QStringLiteral("填制单据"), bar);
    inputBill->setObjectName(QStringLiteral("SpeedButton_InputBill"));
    buttons->addWidget(inputBill, 0, Qt::AlignHCenter);
    // Runs Action_input_bill, which shows page 0.
    connect(inputBill, &QToolButton::clicked, this, [this] { ActionManager1.runAction(QStringLiteral("Action_input_bill")); });
    row->addWidget(bar);

    // The page area: pages over a background picture, whose thin visible
    // margin closes the window when clicked.
    auto *pageArea = new SkinBand(&skin::pageBackground, middle);
    pageArea->setObjectName(QStringLiteral("Image3"));
    // The window filters the page area's events; eventFilter recognises it by the object name
    // Image3.
    pageArea->installEventFilter(this);
    auto *pageLayout = new QVBoxLayout(pageArea);
    pageLayout->setContentsMargins(4, 4, 4, 4);
    PageControl1 = new QStackedWidget(pageArea);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Titles are in page order and match the captions in buildActions, so the page numbers there
    // index this stack directly.
    static const char *const titles[kPageCount] = {"填制单据", "单据查询", "统计报表", "基本资料", "支出管理", "订货单"};
    for (int i = 0; i < kPageCount; ++i) {
        auto *page = new QWidget(PageControl1);
        page->setAutoFillBackground(false);
        auto *column = new QVBoxLayout(page);
        // Five items and the title fit the page of the smallest window
        // whole (the last picture was cut at the bottom with wider gaps).
        column->setContentsMargins(24, 18, 24, 12);
        column->setSpacing(14);
        auto *title = new QLabel(QString::fromUtf8(titles[i]), page);
        QFont font = ui::Public_StyleControl().titleFont();
        font.setPixelSize(20);
        title->setFont(font);
        title->setStyleSheet(QStringLiteral("color: rgb(22,58,112); border-bottom: 2px solid rgb(255,128,0); padding-bottom: 4px;"));
        column->addWidget(title);
        column->addStretch(1);
        // The items stand in one column whose pictures line up, centred on the page.
        auto *items = new QWidget(page);
        // addPageItems finds this container on each page by the name PageItems and adds the items
        // to its layout.
        items->setObjectName(QStringLiteral("PageItems"));
        auto *itemColumn = new QVBoxLayout(items);
        itemColumn->setContentsMargins(0, 0, 0, 0);
        itemColumn->setSpacing(16);
        auto *centred = new QHBoxLayout;
        // Spare width is shared 2 to 3 between the sides: of 500 spare pixels, 200 go left of the
        // items and 300 right.
        centred->addStretch(2);
        centred->addWidget(items);
        centred->addStretch(3);
        column->addLayout(centred);
        // With stretch 1 above and 2 below, a third of the free height goes above the items and
        // two thirds below.
        column->addStretch(2);
        PageControl1->addWidget(page);
    }
    pageLayout->addWidget(PageControl1);
    row->addWidget(pageArea, 1);

    auto *strip = new SkinBand(&skin::rightStrip, middle);
    strip->setFixedWidth(12);
    row->addWidget(strip);
    return middle;
}

QWidget *Tmain_frm::buildBottomBand()
{
    auto *band = new SkinBand(&skin::bottomBand, this);
    band->setFixedHeight(26);
    auto *row = new QHBoxLayout(band);
    row->setContentsMargins(12, 0, 0, 0);
    // Filled by ApplyLogin with the backup reminder when the main book is an open Access file.
    Label_backupWarning = bandLabel(QString(), band);
    Label_backupWarning->setObjectName(QStringLiteral("Label_backupWarning"));
    row->addWidget(Label_backupWarning);
    row->addStretch();
    Label_version = bandLabel(QString(), band);
    Label_version->setObjectName(QStringLiteral("Label_version"));
    row->addWidget(Label_version);
    row->addSpacing(10);
    Image15 = new QLabel(band);
    Image15->setObjectName(QStringLiteral("Image15"));
    Image15->setFixedSize(18, 18);
    Image15->setCursor(Qt::SizeFDiagCursor);
    // A text triangle serves as the resize grip; eventFilter handles its presses and moves.
    Image15->setText(QStringLiteral("◢"));
    Image15->setStyleSheet(QStringLiteral("color: rgb(200,220,250);"));
    Image15->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    Image15->installEventFilter(this);
    row->addWidget(Image15, 0, Qt::AlignBottom);
    return band;
}

void Tmain_frm::buildActions()
{
    // Each entry's action shows its page; page 5 is reached through Action22 below.
    const struct { const char *name; const char *caption; int page; } pageActions[] = {
        {"Action_input_bill", "填制单据", 0}, {"Action_query_bill", "单据查询", 1}, {"Action_stat_report", "统计报表", 2},
        {"Action_base_info", "基本资料", 3}, {"Action15", "支出管理", 4}};
    for (const auto &a : pageActions) {
        const int page = a.page;
        // page is copied into the lambda because the array is local and gone by the time the
        // action runs.
        ActionManager1.addAction(QString::fromLatin1(a.name), QString::fromUtf8(a.caption), [this, page] { showPage(page); });
    }
    ActionManager1.addAction(QStringLiteral("Action22"), QStringLiteral("订货单"), [this] {
        showPage(5);
        // The quotation page stays shown when the list is refused or fails:
        // its message is shown here, and button 1 becomes active.
        if (mainEntryForAction(QStringLiteral("Action21"))) {
            try {
                ActionManager1.runAction(QStringLiteral("Action21"));
            } catch (...) {
                // Any exception from Action21 is shown with that action's caption instead of
                // leaving this action.
                Application::showCurrentException(ActionManager1.action(QStringLiteral("Action21"))->text());
            }
        }
    });
    // Entries without an action name get no action; buildMenus and addPageItems connect those
    // straight to their open function.
    for (const MainEntry &entry : mainEntries()) {
        if (!entry.actionName.isEmpty())
            ActionManager1.addAction(entry.actionName, entry.actionCaption, [this, open = entry.open] { openEntry(open); });
    }
    // Each menu action pops its menu under its button; the menu pointers are read when the action
    // runs, after buildMenus has set them.
    ActionManager1.addAction(QStringLiteral("Action_ManuSystemSetting"), QStringLiteral("系统选项菜单"),
                             [this] { popupBelow(SpeedButton_Setting, PopupMenu_Setting); });
    ActionManager1.addAction(QStringLiteral("Action_ManuHelp"), QStringLiteral("帮助菜单"),
                             [this] { popupBelow(SpeedButton_help, PopupMenu_Help); });
    ActionManager1.addAction(QStringLiteral("Action_LoginAgain"), QStringLiteral("系统设置菜单-重新登陆"), [this] { login(); });

    // Clicks on the settings and help buttons reach their menus only through these named actions.
    ActionManager1.bind(SpeedButton_Setting, &QToolButton::clicked, QStringLiteral("Action_ManuSystemSetting"));
    ActionManager1.bind(SpeedButton_help, &QToolButton::clicked, QStringLiteral("Action_ManuHelp"));
    // The help picture promises the manual: it opens it at its first page.
    connect(Image12, &PictureButton::clicked, this, [this] { openManual(); });
}

void Tmain_frm::buildMenus()
{
    PopupMenu_Setting = new QMenu(this);
    PopupMenu_Setting->setObjectName(QStringLiteral("PopupMenu_Setting"));
    // Only SettingsMenu entries are added, in mainEntries order, each with a separator before it
    // when asked.
    for (const MainEntry &entry : mainEntries()) {
        if (entry.place != MainEntry::Place::SettingsMenu)
            continue;
        if (entry.separatorBefore)
            PopupMenu_Setting->addSeparator();
        QAction *item = PopupMenu_Setting->addAction(entry.caption);
        // An entry without an action name runs its open function through openEntry; one with a
        // name runs that action, as a page item with the same name would.
        if (entry.actionName.isEmpty()) {
            auto open = entry.open;
            connect(item, &QAction::triggered, this, [this, open] { openEntry(open); });
        } else {
            const QString name = entry.actionName;
            connect(item, &QAction::triggered, this, [this, name] { ActionManager1.runAction(name); });
        }
    }
    PopupMenu_Setting->addSeparator();
    // Re-login goes through Action_LoginAgain, which calls login.
    connect(PopupMenu_Setting->addAction(QStringLiteral("重新登陆")), &QAction::triggered, this,
            [this] { ActionManager1.runAction(QStringLiteral("Action_LoginAgain")); });
    PopupMenu_Setting->addSeparator();
    connect(PopupMenu_Setting->addAction(QStringLiteral("退出系统")), &QAction::triggered, this, &QWidget::close);

    PopupMenu_Help = new QMenu(this);
    PopupMenu_Help->setObjectName(QStringLiteral("PopupMenu_Help"));
    connect(PopupMenu_Help->addAction(QStringLiteral("帮助文档")), &QAction::triggered, this, [this] { openManual(); });
    connect(PopupMenu_Help->addAction(QStringLiteral("关于...")), &QAction::triggered, this, [this] {
        // The about dialog is made anew on the stack each time and destroyed when execModal
        // returns.
        TAbout_Frm about(this);
        ui::Dialogs::current().execModal(&about);
    });
}

void Tmain_frm::openManual()
{
    // Errors while opening the manual are shown and the window carries on.
    Application::runShowingErrors([this] { ui::WindowOpeners::open(ui::HelpKey::openerName(), this, QString()); });
}

void Tmain_frm::addPageItems()
{
    for (const MainEntry &entry : mainEntries()) {
        if (entry.place != MainEntry::Place::PageItem)
            continue;
        // entry.page must be 0 to 5, since it indexes the stack and the PageItems container found
        // there is used without a check.
        auto *items = PageControl1->widget(entry.page)->findChild<QWidget *>(QStringLiteral("PageItems"));
        auto *item = new PageItem(entry.caption, skin::pageItem(entry.caption), items);
        items->layout()->addWidget(item);
        if (entry.actionName.isEmpty()) {
            auto open = entry.open;
            connect(item, &PageItem::clicked, this, [this, open] { openEntry(open); });
        } else {
            const QString name = entry.actionName;
            connect(item, &PageItem::clicked, this, [this, name] { ActionManager1.runAction(name); });
        }
    }
}

// Returns every PageItem below the given page, in the order findChildren finds them.
QList<PageItem *> Tmain_frm::pageItems(int index) const
{
    return PageControl1->widget(index)->findChildren<PageItem *>();
}

int Tmain_frm::currentPage() const { return PageControl1->currentIndex(); }

// QStackedWidget ignores an index outside 0 to 5 and keeps the current page.
void Tmain_frm::showPage(int index) { PageControl1->setCurrentIndex(index); }

void Tmain_frm::popupBelow(QToolButton *button, QMenu *menu)
{
    // The button's bottom-left corner mapped to screen coordinates puts the menu just under the
    // button wherever the window is.
    const QPoint below = button->mapToGlobal(QPoint(0, button->height()));
    ui::Dialogs::current().popupMenu(menu, below);
}

void Tmain_frm::ApplyLogin()
{
    // An empty user name means nobody is logged in: the label shows 未登录 and the login time keeps
    // its previous text.
    const QString user = CurrentUser().UserName;
    cxLabel_Username->setText(user.isEmpty() ? QStringLiteral("未登录") : user);
    if (!user.isEmpty())
        cxLabel_LoginTime->setText(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd HH:mm:ss")));
    showPage(5);
    // Button 1 runs Action22, which shows page 5, so after login it gets state 3 and every other
    // button returns to state 1, reloading its picture only if its state differs.
    for (NavButton *button : mButtons) {
        if (button != mButtons[0] && button->state() != 1) {
            button->loadStatePicture(1);
            button->setState(1);
        }
    }
    mButtons[0]->setState(3);
    mButtons[0]->loadStatePicture(3);
    // When the connections fail, the error is shown, the program's exit is queued, and the version
    // and backup labels are left unchanged.
    if (!openConnectionsOrTerminate(mDataModule))
        return;
    Label_version->setText(QStringLiteral("软件版本:") + SoftwareInfo().Title);
    // The reminder is only computed for Access installations with an open main connection, passing
    // the main book's file path and the current time.
    if (SoftwareInfo().IsAccess && mDataModule.ADOConnection_Main.isOpen())
        Label_backupWarning->setText(BackupReminder::warningOncePerDay(mDataModule.ADOConnection_Main.filePath(), QDateTime::currentDateTime()));
}

void Tmain_frm::openEntry(const std::function<void()> &open)
{
    // Errors from the entry are shown and do not skip the check below.
    Application::runShowingErrors(open);
    // A window may have closed the book: a restore replaced the book in use.
    // The user logs in again, which opens the restored book; without a login
    // the program ends rather than go on without a book.
    if (mDataModule.ADOConnection_Main.isOpen() || CurrentUser().UserName.isEmpty())
        return;
    bool loggedIn = false;
    // login runs under runShowingErrors, so a login that throws leaves loggedIn false and ends the
    // program like a cancel.
    Application::runShowingErrors([this, &loggedIn] { loggedIn = login(); });
    if (!loggedIn)
        QCoreApplication::exit(0);
}

bool Tmain_frm::login()
{
    // The dialog itself switches the book and runs ApplyLogin on success.
    return ui::Dialogs::current().execModal(mLogin) == QDialog::Accepted;
}

void Tmain_frm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Runs only on the first show while nobody is logged in; shows after a restore or a re-login
    // return here.
    if (mFirstShowDone || !CurrentUser().UserName.isEmpty())
        return;
    mFirstShowDone = true;
    // Centres the window on the available area of its screen; with no screen it keeps its
    // position.
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // Once the window is on screen: the first login; cancelling it ends the program.
    QTimer::singleShot(0, this, [this] {
        // loggedIn stays false if login throws, which ends the program as a cancel would.
        bool loggedIn = false;
        Application::runShowingErrors([this, &loggedIn] { loggedIn = login(); });
        if (!loggedIn) {
            QCoreApplication::exit(0);
            return;
        }
        // When mOfferFirmData is true, the firm data offer runs once, after the first successful
        // login, on the main connection.
        if (mOfferFirmData)
            Application::runShowingErrors([this] { FirmDataOffer::offer(mDataModule.ADOConnection_Main); });
    });
}

void Tmain_frm::navMouseMove(int number, int x, int y)
{
    // Picture load errors are shown instead of leaving the signal handler.
    Application::runShowingErrors([&] {
        NavButton *button = mButtons[number - 1];
        // Hovering a state-1 button gives it state 2 and returns any other state-2 button to 1; a
        // state-3 button is left as it is.
        if (button->state() == 1) {
            button->loadStatePicture(2);
            button->setState(2);
            for (NavButton *other : mButtons) {
                if (other != button && other->state() == 2) {
                    other->loadStatePicture(1);
                    other->setState(1);
                }
            }
        }
        // Positions outside 10 to 140 across or 10 to 40 down count as leaving: a move at x=5,
        // y=20 returns a state-2 button to state 1, even one set just above.
        if ((x < 10 || y < 10 || x > 140 || y > 40) && button->state() == 2) {
            button->loadStatePicture(1);
            button->setState(1);
        }
    });
}

void Tmain_frm::navClick(int number)
{
    // The action runs outside runShowingErrors and its result decides the pictures; number 1 to 5
    // indexes kNavActions, so 3 runs Action_stat_report.
    const bool ran = ActionManager1.runAction(QString::fromLatin1(kNavActions[number - 1]));
    Application::runShowingErrors([&] {
        // On success the clicked button gets state 3 and every other button not in state 1 returns
        // to 1; on failure only state-2 buttons return to 1, so the previous state-3 button keeps
        // its state.
        if (ran) {
            NavButton *button = mButtons[number - 1];
            button->loadStatePicture(3);
            button->setState(3);
            for (NavButton *other : mButtons) {
                if (other != button && other->state() != 1) {
                    other->loadStatePicture(1);
                    other->setState(1);
                }
            }
        } else {
            for (NavButton *other : mButtons) {
                if (other->state() == 2) {
                    other->loadStatePicture(1);
                    other->setState(1);
                }
            }
        }
    });
}

void Tmain_frm::toggleMaximised()
{
    // Any state other than normal, whether maximised or minimised, goes back to normal.
    if (windowState() == Qt::WindowNoState)
        showMaximized();
    else
        showNormal();
}

void Tmain_frm::mousePressEvent(QMouseEvent *event)
{
    // Stores the press point relative to the window's top-left, so mouseMoveEvent keeps that
    // offset while dragging.
    if (event->button() == Qt::LeftButton)
        mPressPos = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void Tmain_frm::mouseMoveEvent(QMouseEvent *event)
{
    // Example: pressed at 30,10 inside the window and now at 530,310 on screen, the window moves
    // to 500,300.
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPosition().toPoint() - mPressPos);
}

bool Tmain_frm::eventFilter(QObject *watched, QEvent *event)
{
    const bool dragSource = watched == mLogo || watched == mBanner;
    if (dragSource && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove)) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (event->type() == QEvent::MouseButtonPress)
            mousePressEvent(mouse);
        else
            mouseMoveEvent(mouse);
        // Returns false, so the logo and banner still receive the event after the drag is handled.
        return false;
    }
    if (watched == Image15 && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove)) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            // For the grip, mPressPos holds the global press point rather than an offset; each
            // press on the logo, banner or grip overwrites it.
            mPressPos = mouse->globalPosition().toPoint();
            mPressSize = size();
            return true;
        }
        if (event->type() == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton) && !isMaximized()) {
            const QPoint delta = mouse->globalPosition().toPoint() - mPressPos;
            // Example: pressed at 800,600 with size 1000x700 and now at 850,580 gives 1050x680,
            // then clamped to the window limits.
            resize((mPressSize + QSize(delta.x(), delta.y())).expandedTo(minimumWindowSize()).boundedTo(maximumWindowSize()));
            return true;
        }
    }
    if (watched->objectName() == QLatin1String("Image3") && event->type() == QEvent::MouseButtonRelease) {
        // Clicks on a page that nothing took reach the page area too; only the
        // margin around the pages counts.
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && !PageControl1->geometry().contains(mouse->position().toPoint()))
            close();
        // Returns true, so releases on the page area go no further whether or not they closed the
        // window.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool openConnectionsOrTerminate(TDataModule1 &module)
{
    // Only Error is caught and shown; any other exception from OpenConnections passes to the
    // caller.
    try {
        module.OpenConnections();
        return true;
    } catch (const Error &error) {
        ui::Dialogs::current().error(error.message());
    }
    // Ends the program once control is back in the message loop, also when
    // this runs before the loop has started.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    // Callers must stop on false: the exit is queued, not immediate, and their code would
    // otherwise keep running.
    return false;
}

} // namespace qm
