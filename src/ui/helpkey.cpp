#include "ui/helpkey.h"

#include "ui/windowopeners.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace qm::ui {

void HelpKey::watchApplication(QCoreApplication *app)
{
    if (app->findChild<HelpKey *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new HelpKey(app));
}

namespace {

/// The window the user works in when `widget` got a key: its window, or,
/// when a tooltip or pop-up menu under the pointer got it, the active window.
QWidget *workingWindow(QWidget *widget)
{
    QWidget *window = widget ? widget->window() : nullptr;
    if (window && (window->windowType() == Qt::ToolTip || window->windowType() == Qt::Popup))
        window = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    return window;
}

} // namespace

QString HelpKey::formNameOf(QWidget *widget)
{
    for (const QWidget *window = workingWindow(widget); window;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr) {
        if (window->objectName() == QLatin1String("Help_Frm"))
            return QString();
        if (!window->objectName().isEmpty())
            return window->objectName();
    }
    return QString();
}

bool HelpKey::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
        return false;
    QWidget *window = workingWindow(static_cast<QWidget *>(watched));
    if (!window)
        return false;
    if (window->objectName() == QLatin1String("Help_Frm"))
        return true; // F1 in the help window: it is open already
    return WindowOpeners::open(openerName(), window, formNameOf(window));
}

} // namespace qm::ui
