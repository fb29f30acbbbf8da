/*
 * Keeps one wait window, created on first use, and drives it from ShowWait and HideWait.
 * showMessage cuts the text to a byte limit, sizes the window around the label and centres it over
 * an anchor. It then pumps non-input events so the window paints before the caller's slow work
 * goes on. A 500 ms timer then calls advanceDots, which cycles the trailing dots. The instance
 * sits in a function-local static pointer, and a post routine deletes it when the application
 * object goes away.
 */
#include "ui/waitdialog.h"

#include "ui/gbktext.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace qm::ui {

namespace {

constexpr int kLabelMargin = 18; // label to window edge
constexpr int kFrameGap = 8;     // frame rectangle to label
// Fixed window height; the label and its frame box are centred vertically inside it.
constexpr int kHeight = 56;

// Returns a reference to the static pointer, so instance(), freeInstance() and HideWait all read
// and reset the same slot.
TceDialog_RuntimeInfo_Frm *&theInstance()
{
    static TceDialog_RuntimeInfo_Frm *dialog = nullptr;
    return dialog;
}

void freeInstance()
{
    delete theInstance();
    // Cleared after deletion, so a later instance() call builds a new window instead of using a
    // freed one.
    theInstance() = nullptr;
}

} // namespace

TceDialog_RuntimeInfo_Frm &TceDialog_RuntimeInfo_Frm::instance()
{
    if (!theInstance()) {
        theInstance() = new TceDialog_RuntimeInfo_Frm;
        // Registered only with the first creation, so the post routine runs once at application
        // shutdown.
        qAddPostRoutine(freeInstance);
    }
    return *theInstance();
}

TceDialog_RuntimeInfo_Frm::TceDialog_RuntimeInfo_Frm(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("ceDialog_RuntimeInfo_Frm"));
    // Showing the window does not take focus from the window the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);

    mPanel = new QFrame(this);
    mPanel->setObjectName(QStringLiteral("Panel1"));
    mPanel->setAutoFillBackground(true);
    QPalette palette = mPanel->palette();
    palette.setColor(QPalette::Window, QColor(196, 196, 255));
    palette.setColor(QPalette::WindowText, Qt::black);
    mPanel->setPalette(palette);

    mFrame = new QFrame(mPanel);
    mFrame->setObjectName(QStringLiteral("Shape1"));
    mFrame->setFrameShape(QFrame::Box);
    mFrame->setLineWidth(1);

    mLabel = new QLabel(mPanel);
    mLabel->setObjectName(QStringLiteral("Label_RunInfo"));

    mTimer = new QTimer(this);
    mTimer->setObjectName(QStringLiteral("Timer1"));
    mTimer->setInterval(500);
    connect(mTimer, &QTimer::timeout, this, &TceDialog_RuntimeInfo_Frm::advanceDots);
}

QString TceDialog_RuntimeInfo_Frm::labelText() const { return mMessage + mDots; }

void TceDialog_RuntimeInfo_Frm::showMessage(const QString &text)
{
    mTimer->start();
    // The byte limit applies to the message alone; the dots are appended afterwards, outside it.
    mMessage = GbkText::elided(text, kMaxMessageBytes);
    mLabel->setText(labelText());

    // Sized for five dots, the widest the cycle gets, so no dot is ever cut off.
    const int labelWidth = mLabel->fontMetrics().horizontalAdvance(mMessage + QStringLiteral(".....")) + 2;
    const int labelHeight = mLabel->sizeHint().height();
    // Example: a label 200 px wide gives a window 236 × 56, and the frame box starts 8 px outside
    // the label, at x 10.
    setFixedSize(labelWidth + 2 * kLabelMargin, kHeight);
    mPanel->setGeometry(0, 0, width(), height());
    mLabel->setGeometry(kLabelMargin, (kHeight - labelHeight) / 2, labelWidth, labelHeight);
    mFrame->setGeometry(kLabelMargin - kFrameGap, (kHeight - labelHeight) / 2 - kFrameGap,
                        labelWidth + 2 * kFrameGap, labelHeight + 2 * kFrameGap);
    placeOverAnchor();
    show();
    raise();
    // Pumps events but not user input, so the window appears before the caller's blocking work
    // starts.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TceDialog_RuntimeInfo_Frm::placeOverAnchor()
{
    // A cleared QPointer (anchor deleted) falls back to the active window; the wait window itself
    // is never used as its own anchor.
    QWidget *anchor = mAnchor ? mAnchor.data() : QApplication::activeWindow();
    if (anchor == this)
        anchor = nullptr;
    const QRect area = anchor ? anchor->frameGeometry()
                              : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect());
    // An invalid area (no anchor and no primary screen) leaves the window where it was.
    if (area.isValid())
        move(area.center() - QPoint(width() / 2, height() / 2));
}

void TceDialog_RuntimeInfo_Frm::advanceDots()
{
    // Five dots wrap to one, so the cycle is 1 to 5; mDots starts at five, so the first tick after
    // construction gives a single dot.
    if (mDots.size() >= 5)
        mDots = QStringLiteral(".");
    else
        mDots += QLatin1Char('.');
    mLabel->setText(labelText());
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // repaint() paints the panel at once instead of waiting for a later paint event.
    mPanel->repaint();
}

void ShowWait(const QString &text) { TceDialog_RuntimeInfo_Frm::instance().showMessage(text); }

void HideWait()
{
    // Uses theInstance() rather than instance(), so hiding never creates the window.
    if (TceDialog_RuntimeInfo_Frm *dialog = theInstance()) {
        dialog->timer()->stop();
        dialog->hide();
    }
}

} // namespace qm::ui
