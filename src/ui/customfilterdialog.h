#pragma once

#include "ui/filtercondition.h"
#include "ui/gridcolumn.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLineEdit;
class QLabel;

namespace qm::ui {

/// The custom-filter dialog of a grid column: an operator (包含, 等于, 大于等于,
/// 小于等于, 介于) and one or two values. Dates are typed as YYYY-MM-DD; a date
/// range reaches to the end of its last day.
class CustomFilterDialog : public QDialog
{
    Q_OBJECT

public:
    CustomFilterDialog(const GridColumn &column, GridColumn::Kind kind, QWidget *parent = nullptr);

    /// Chooses the operator by its text, and the values (for tests and callers).
    void setInput(const QString &opText, const QString &first, const QString &second = QString());
    /// The condition the input describes; no value when the input is incomplete or invalid.
    std::optional<FilterCondition> condition() const;

    void accept() override;

private:
    std::optional<QVariant> parse(const QString &text) const;
    void updateSecondValue();

    GridColumn mColumn;
    GridColumn::Kind mKind;
    QComboBox *mOp;
    QLineEdit *mFirst;
    QLineEdit *mSecond;
    QLabel *mAnd;
};

} // namespace qm::ui
