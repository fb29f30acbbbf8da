#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QTimer;

namespace qm::ui {

/// The wait dialog (form name ceDialog_RuntimeInfo_Frm): a small frameless
/// window that stays on top, centred over the main window, showing a message
/// and a cycle of one to five dots while slow work runs. Use it through
/// ShowWait() and HideWait().
class TceDialog_RuntimeInfo_Frm : public QWidget
{
    Q_OBJECT

public:
    /// Longest message in GBK bytes; longer ones are cut and end in "...".
    static constexpr int kMaxMessageBytes = 60;

    /// The one instance, created on first use and freed when the application ends.
    static TceDialog_RuntimeInfo_Frm &instance();

    /// The window it centres over (the main window); without one, the active window or the screen.
    void setAnchorWindow(QWidget *window) { mAnchor = window; }

    /// Starts the dots, shows `text` (cut to 60 GBK bytes) and paints at once.
    void showMessage(const QString &text);
    /// The message as shown, without the dots.
    const QString &message() const { return mMessage; }
    /// The current dots ("." to ".....").
    const QString &dots() const { return mDots; }
    /// The label's text: message and dots.
    QString labelText() const;
    QTimer *timer() const { return mTimer; }

public slots:
    /// The timer's tick: the next number of dots (five wrap round to one).
    void advanceDots();

private:
    explicit TceDialog_RuntimeInfo_Frm(QWidget *parent = nullptr);
    void placeOverAnchor();

    QFrame *mPanel;
    QFrame *mFrame;
    QLabel *mLabel;
    QTimer *mTimer;
    QString mMessage;
    QString mDots = QStringLiteral(".....");
    QPointer<QWidget> mAnchor;
};

/// Shows the wait dialog with `text`.
void ShowWait(const QString &text);
/// Hides the wait dialog.
void HideWait();

/// Shows the wait dialog for the lifetime of this object (hidden also when
/// the work throws).
class WaitScope
{
public:
    explicit WaitScope(const QString &text) { ShowWait(text); }
    ~WaitScope() { HideWait(); }
    WaitScope(const WaitScope &) = delete;
    WaitScope &operator=(const WaitScope &) = delete;
};

} // namespace qm::ui
