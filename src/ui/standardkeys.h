#pragma once

#include <QString>

class QAction;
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

} // namespace qm::ui
