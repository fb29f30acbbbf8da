#include "ui/helpkey.h"

#include "ui/windowopeners.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace qm::ui {

void HelpKey::watchApplication(QCoreApplication *app)
{
    if (app->findChild<HelpKey *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new HelpKey(app));
}

QString HelpKey::formNameOf(const QWidget *widget)
{
    for (const QWidget *window = widget ? widget->window() : nullptr; window;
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
    auto *widget = static_cast<QWidget *>(watched);
    const QString form = formNameOf(widget);
    if (form.isEmpty() && widget->window()->objectName() == QLatin1String("Help_Frm"))
        return true; // F1 in the help window: it is open already
    return WindowOpeners::open(openerName(), widget->window(), form);
}

} // namespace qm::ui
