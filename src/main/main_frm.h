#pragma once

#include <functional>

#include "ui/actionmanager.h"

#include <QWidget>
#include <array>

class QLabel;
class QMenu;
class QStackedWidget;
class QToolButton;

namespace qm {

class NavButton;
class PageItem;
class PictureButton;
class TDataModule1;
class TLoginFrm;

/// The main window: frameless, drawn from pictures, with five navigation
/// buttons that switch between six pages of picture items, the settings and
/// help menus, and the login state. Every command is an action of
/// ActionManager1 and passes the rights check under the form name main_frm.
class Tmain_frm : public QWidget
{
    Q_OBJECT

public:
    explicit Tmain_frm(TDataModule1 &dataModule, QWidget *parent = nullptr);
    ~Tmain_frm() override;

    static QSize minimumWindowSize() { return QSize(820, 600); }
    static QSize maximumWindowSize() { return QSize(1032, 776); }

    ui::ActionManager ActionManager1{this};

    /// Brings the window and the connections up to date after a login:
    /// user and login time, page 5 with button 1 active, both connections
    /// reopened, the version label. Throws qm::Error when a picture is missing.
    void ApplyLogin();

    /// Shows the login dialog; on OK runs ApplyLogin. Returns whether the user logged in.
    bool login();
    /// Runs a main-window entry's opener; when the window it opened closed
    /// the book (a restore), asks for a new login or ends the program.
    void openEntry(const std::function<void()> &open);
    /// After the first login of a new installation, offer the firm's data once.
    void setOfferFirmData(bool offer) { mOfferFirmData = offer; }

    int currentPage() const;
    void showPage(int index);
    NavButton *navButton(int number) const { return mButtons[number - 1]; }
    TLoginFrm *loginDialog() const { return mLogin; }
    QMenu *settingsMenu() const { return PopupMenu_Setting; }
    QMenu *helpMenu() const { return PopupMenu_Help; }
    /// The page items of page `index`.
    QList<PageItem *> pageItems(int index) const;

    /// A mouse move over navigation button `number` at (x, y) in its pixels.
    void navMouseMove(int number, int x, int y);
    /// A click on navigation button `number`: runs its action; on success the
    /// button becomes active and the others normal.
    void navClick(int number);

    // Every widget pointer starts null: the event filter already runs while
    // the window is being built, before the later widgets exist.
    QLabel *cxLabel_Username = nullptr;
    QLabel *cxLabel_LoginTime = nullptr;
    QLabel *Label_version = nullptr;
    QLabel *Label_backupWarning = nullptr; ///< the newest backup is too old (said once a day)
    QToolButton *SpeedButton_Setting = nullptr;
    QToolButton *SpeedButton_help = nullptr;
    PictureButton *Image8 = nullptr;   ///< maximise / restore
    PictureButton *Image12 = nullptr;  ///< help
    PictureButton *Image13 = nullptr;  ///< minimise
    PictureButton *Image14 = nullptr;  ///< exit
    QLabel *Image15 = nullptr;         ///< resize grip

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildActions();
    QWidget *buildTopBand();
    QWidget *buildMiddle();
    QWidget *buildBottomBand();
    void buildMenus();
    void addPageItems();
    /// Opens the manual at its first page (the help picture, 帮助 → 帮助文档).
    void openManual();
    /// Pops `menu` up with its top-left corner below `button`.
    void popupBelow(QToolButton *button, QMenu *menu);
    void toggleMaximised();

    TDataModule1 &mDataModule;
    TLoginFrm *mLogin = nullptr;
    std::array<NavButton *, 5> mButtons{};
    QStackedWidget *PageControl1 = nullptr;
    QMenu *PopupMenu_Setting = nullptr;
    QMenu *PopupMenu_Help = nullptr;
    QWidget *mLogo = nullptr;
    QWidget *mBanner = nullptr;
    QPoint mPressPos;
    QSize mPressSize;
    bool mFirstShowDone = false;
    bool mOfferFirmData = false;
};

/// Opens the data module's connections; on failure shows the error's text
/// and tells the application to end as soon as control returns to its
/// message loop. Returns whether the connections are open.
bool openConnectionsOrTerminate(TDataModule1 &module);

} // namespace qm
