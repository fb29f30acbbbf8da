#pragma once

#include <QFrame>

namespace qm::ui {

class GridView;

/// The footer of a data grid: the counts and sums of the shown rows, each in
/// its format text under its column.
class GridFooter : public QFrame
{
    Q_OBJECT

public:
    explicit GridFooter(GridView *view, QWidget *parent = nullptr);

    /// The texts in the order of the model's footer items.
    QStringList texts() const;
    /// Widens columns whose footer text would not fit.
    void fitColumns();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    GridView *mView;
};

} // namespace qm::ui
