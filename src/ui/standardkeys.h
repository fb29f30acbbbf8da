#pragma once

#include <QString>
#include <functional>

class QAction;
class QLineEdit;
class QWidget;

namespace qm::ui {

class ActionManager;
class DataGrid;

/// Makes the keys that open a row of a list run the action `name` of
/// `actions`: a double-click and Enter on a row of `grid`, F2 anywhere in
/// `window`.
void bindRowOpening(ActionManager &actions, QWidget *window, DataGrid *grid, const QString &name);

/// Makes Ctrl+S anywhere in `window` run `save` (an editor's save action).
void bindSaveKey(QWidget *window, QAction *save);

/// A button inside `field` and F4 anywhere in `window` that run `pick` (a
/// field whose value can be chosen from a list, such as the client).
void addPickButton(QLineEdit *field, QWidget *window, const QString &toolTip, std::function<void()> pick);

} // namespace qm::ui
