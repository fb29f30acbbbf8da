#include "ui/windowfit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace qm::ui {

namespace {

/// Room kept for a title bar and the frame's borders, which the window
/// manager adds outside the window's own geometry.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 40;

const QScreen *screenOf(const QWidget *window)
{
    if (window) {
        if (const QWidget *parent = window->parentWidget())
            return parent->window()->screen();
        if (QScreen *screen = window->screen())
            return screen;
    }
    return QGuiApplication::primaryScreen();
}

} // namespace

QRect roomForWindow(const QWidget *window)
{
    const QScreen *screen = screenOf(window);
    if (!screen)
        return QRect(0, 0, 1024, 700);
    const QRect available = screen->availableGeometry();
    return QRect(available.topLeft(), QSize(available.width() - kFrameWidth, available.height() - kFrameHeight));
}

void fitToScreen(QWidget *window, const QSize &wanted)
{
    const QRect room = roomForWindow(window);
    // What the content cannot do without wins over the room (the frame then
    // starts at the room's corner).
    const QSize size = wanted.boundedTo(room.size()).expandedTo(window->minimumSize()).expandedTo(window->minimumSizeHint());
    window->resize(size);
    // move() places the frame's corner: centred in the room, never above or
    // left of it.
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(room.center());
    window->move(qMax(placed.left(), room.left()), qMax(placed.top(), room.top()));
}

void fitToContent(QWidget *window)
{
    fitToScreen(window, window->sizeHint());
}

} // namespace qm::ui
