#pragma once

#include <QFrame>

class QAction;
class QHBoxLayout;
class QLabel;
class QToolButton;

namespace qm::ui {

/// The band at the top of a window: a large title label at the left, then the
/// window's buttons and other controls in one row.
class HeaderBand : public QFrame
{
    Q_OBJECT

public:
    explicit HeaderBand(const QString &title, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return mTitle; }
    void setTitle(const QString &title);

    /// Adds a flat button that shows and runs `action` (an action manager's).
    QToolButton *addAction(QAction *action);
    /// Adds a flat button with a text of its own (not an action: no rights check).
    QToolButton *addButton(const QString &text);
    void addWidget(QWidget *widget);
    void addSeparator();
    void addStretch();

private:
    QLabel *mTitle;
    QHBoxLayout *mLayout;
};

} // namespace qm::ui
