#include "ui/standardkeys.h"

#include "ui/actionmanager.h"
#include "ui/datagrid.h"

#include <QAction>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QShortcut>
#include <QWidget>

namespace qm::ui {

namespace {

/// A magnifying glass in the field's text colour, for desktops without an
/// icon theme: a line edit shows its actions only as icons.
QIcon drawnFindIcon(const QWidget *field)
{
    const qreal ratio = field->devicePixelRatioF();
    QPixmap picture(QSize(16, 16) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(field->palette().color(QPalette::Text), 1.8, Qt::SolidLine, Qt::RoundCap));
    painter.drawEllipse(QRectF(2, 2, 8.5, 8.5));
    painter.drawLine(QPointF(9.6, 9.6), QPointF(14, 14));
    return QIcon(picture);
}

} // namespace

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
    QIcon icon = QIcon::fromTheme(QStringLiteral("edit-find"));
    if (icon.isNull())
        icon = drawnFindIcon(field);
    QAction *button = field->addAction(icon, QLineEdit::TrailingPosition);
    button->setObjectName(QStringLiteral("pick"));
    button->setToolTip(toolTip);
    QObject::connect(button, &QAction::triggered, field, pick);
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_F4), window), &QShortcut::activated, field, pick);
}

} // namespace qm::ui
