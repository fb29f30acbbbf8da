#pragma once

#include "ui/treelist.h"

namespace qm {

/// The rights tree of the users-and-rights window: a tree list with check
/// images that toggles nothing by itself. A click (press and release) on the
/// focused node reports nodeClicked(), unless the press expanded or
/// collapsed a node; the window decides whether the right toggles.
class RightsTree : public ui::TreeList
{
    Q_OBJECT

public:
    explicit RightsTree(QWidget *parent = nullptr);

signals:
    /// The focused node was clicked (not on its expand button).
    void nodeClicked(const QModelIndex &index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool mExpandClick = false;
};

} // namespace qm
