#include "ui/standardkeys.h"

#include "ui/actionmanager.h"
#include "ui/datagrid.h"

#include <QAction>
#include <QIcon>
#include <QLineEdit>
#include <QShortcut>
#include <QWidget>

namespace qm::ui {

void bindRowOpening(ActionManager &actions, QWidget *window, DataGrid *grid, const QString &name)
{
    QAction *open = actions.action(name);
    open->setShortcut(QKeySequence(Qt::Key_F2));
    open->setShortcutContext(Qt::WindowShortcut);
    window->addAction(open);
    actions.bind(grid, &DataGrid::rowDoubleClicked, name);
    // Enter belongs to the grid only, so that it still confirms a field
    // elsewhere in the window.
    auto *enter = new QAction(grid);
    enter->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    enter->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    grid->addAction(enter);
    actions.bind(enter, &QAction::triggered, name);
}

void bindSaveKey(QWidget *window, QAction *save)
{
    save->setShortcut(QKeySequence(QKeySequence::Save));
    save->setShortcutContext(Qt::WindowShortcut);
    window->addAction(save);
}

void addPickButton(QLineEdit *field, QWidget *window, const QString &toolTip, std::function<void()> pick)
{
    QAction *button = field->addAction(QIcon::fromTheme(QStringLiteral("edit-find")), QLineEdit::TrailingPosition);
    button->setObjectName(QStringLiteral("pick"));
    button->setToolTip(toolTip);
    if (button->icon().isNull())
        button->setText(QStringLiteral("…"));
    QObject::connect(button, &QAction::triggered, field, pick);
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_F4), window), &QShortcut::activated, field, pick);
}

} // namespace qm::ui
