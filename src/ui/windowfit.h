#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace qm::ui {

/// The part of the screen a top-level window of `window` may cover: the
/// available area of its screen (without task bars) less room for the
/// window manager's title bar and borders.
QRect roomForWindow(const QWidget *window);

/// Gives the top-level `window` the size `wanted`, shrunk to the room on its
/// screen, and centres it there. A window whose content needs more than the
/// room must scroll inside; see scrollWhenTight().
void fitToScreen(QWidget *window, const QSize &wanted);

/// Sizes `window` from its own size hint (its content), shrunk to the room.
void fitToContent(QWidget *window);

} // namespace qm::ui
