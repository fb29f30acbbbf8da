/*
 * Lays out a fixed-height band as one horizontal row: the title label in the title font, a
 * 24-pixel gap, then each control in the order it is added.
 */
#include "ui/headerband.h"

#include "ui/stylecontrol.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace qm::ui {

HeaderBand::HeaderBand(const QString &title, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("HeaderBand"));
    // The band keeps its hinted height while the window grows.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    mLayout = new QHBoxLayout(this);
    mLayout->setContentsMargins(12, 6, 8, 6);
    mLayout->setSpacing(4);
    mTitle = new QLabel(title, this);
    mTitle->setObjectName(QStringLiteral("HeaderBandTitle"));
    mTitle->setFont(Public_StyleControl().titleFont());
    mLayout->addWidget(mTitle);
    mLayout->addSpacing(24);
}

void HeaderBand::setTitle(const QString &title) { mTitle->setText(title); }

QToolButton *HeaderBand::addAction(QAction *action)
{
    auto *button = new QToolButton(this);
    // The button takes its text, icon and enabled state from the action and triggers it when
    // clicked.
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    mLayout->addWidget(button);
    return button;
}

QToolButton *HeaderBand::addButton(const QString &text)
{
    auto *button = new QToolButton(this);
    // With no action behind it, the caller has to connect the button's clicked signal.
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    mLayout->addWidget(button);
    return button;
}

void HeaderBand::addWidget(QWidget *widget) { mLayout->addWidget(widget); }

void HeaderBand::addSeparator()
{
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    mLayout->addWidget(line);
}

// Items added after the stretch sit at the right end.
void HeaderBand::addStretch() { mLayout->addStretch(1); }

} // namespace qm::ui
