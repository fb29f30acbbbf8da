/*
 * Builds a dialog that turns an operator and one or two typed values into a FilterCondition for
 * one grid column. The constructor offers text operators for plain columns and bound and range
 * operators for number and date columns. updateSecondValue() shows the second box only for the
 * range operator. condition() parses the boxes by column kind and maps the operator's text to a
 * FilterCondition factory. accept() keeps the dialog open with an error message while condition()
 * yields nothing.
 */
#include "ui/customfilterdialog.h"

#include "ui/dialogs.h"
#include "ui/okcancelbuttons.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm::ui {

namespace {
// The captions also identify the operators: condition() and updateSecondValue() compare the
// combo's current text with them, so changing a caption here changes the matching too.
const QString kContains = QStringLiteral("包含");
const QString kEquals = QStringLiteral("等于");
const QString kAtLeast = QStringLiteral("大于等于");
const QString kAtMost = QStringLiteral("小于等于");
const QString kBetween = QStringLiteral("介于");
} // namespace

CustomFilterDialog::CustomFilterDialog(const GridColumn &column, GridColumn::Kind kind, QWidget *parent)
    : QDialog(parent), mColumn(column), mKind(kind)
{
    setObjectName(QStringLiteral("CustomFilterDialog"));
    setWindowTitle(QStringLiteral("自定义过滤"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("显示满足以下条件的行：[%1]").arg(column.caption()), this));

    auto *grid = new QGridLayout;
    mOp = new QComboBox(this);
    mOp->setObjectName(QStringLiteral("Op"));
    // Only numbers and dates are ordered, so only they get bounds and ranges; every other kind
    // offers contains and equals.
    const bool ordered = kind == GridColumn::Kind::Number || kind == GridColumn::Kind::Date;
    if (!ordered)
        mOp->addItems({kContains, kEquals});
    else
        mOp->addItems({kBetween, kAtLeast, kAtMost});
    mFirst = new QLineEdit(this);
    mFirst->setObjectName(QStringLiteral("First"));
    mSecond = new QLineEdit(this);
    mSecond->setObjectName(QStringLiteral("Second"));
    mAnd = new QLabel(QStringLiteral("至"), this);
    if (kind == GridColumn::Kind::Date) {
        mFirst->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
        mSecond->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
    }
    grid->addWidget(mOp, 0, 0);
    grid->addWidget(mFirst, 0, 1);
    grid->addWidget(mAnd, 0, 2);
    grid->addWidget(mSecond, 0, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);

    layout->addWidget(okCancelButtons(this));
    connect(mOp, &QComboBox::currentTextChanged, this, &CustomFilterDialog::updateSecondValue);
    // Called once by hand because the first item was already current before the connection
    // existed, so no signal will report it.
    updateSecondValue();
    setMinimumWidth(460);
}

void CustomFilterDialog::updateSecondValue()
{
    // For ordered kinds the default 介于 shows both boxes. Picking 大于等于 hides the second box and the
    // 至 label, and condition() then never reads the second box.
    const bool range = mOp->currentText() == kBetween;
    mSecond->setVisible(range);
    mAnd->setVisible(range);
}

void CustomFilterDialog::setInput(const QString &opText, const QString &first, const QString &second)
{
    // On a non-editable combo this selects only an item with that exact text; unknown text leaves
    // the operator unchanged.
    mOp->setCurrentText(opText);
    mFirst->setText(first);
    mSecond->setText(second);
}

std::optional<QVariant> CustomFilterDialog::parse(const QString &text) const
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (mKind == GridColumn::Kind::Date) {
        const QDate date = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
        return date.isValid() ? std::optional<QVariant>(date) : std::nullopt;
    }
    if (mKind == GridColumn::Kind::Number) {
        bool ok = false;
        const double d = t.toDouble(&ok);
        return ok ? std::optional<QVariant>(d) : std::nullopt;
    }
    // Any other kind keeps the trimmed text as it is.
    return QVariant(t);
}

std::optional<FilterCondition> CustomFilterDialog::condition() const
{
    const QString field = mColumn.field();
    const QString op = mOp->currentText();
    const auto first = parse(mFirst->text());
    // Without a usable first value, no operator yields a condition.
    if (!first)
        return std::nullopt;
    if (op == kContains)
        return FilterCondition::contains(field, first->toString());
    if (op == kEquals)
        return FilterCondition::equals(field, first->toString());
    // Bounds on date columns go to the date factories, which take a QDate; number columns pass the
    // parsed double through as a QVariant.
    const bool dates = mKind == GridColumn::Kind::Date;
    if (op == kAtLeast)
        return dates ? FilterCondition::onOrAfter(field, first->toDate()) : FilterCondition::atLeast(field, *first);
    if (op == kAtMost)
        return dates ? FilterCondition::onOrBefore(field, first->toDate()) : FilterCondition::atMost(field, *first);
    // Only 介于 gets this far, and it is the one operator that reads the second box; an empty or bad
    // second value rejects the whole input.
    const auto second = parse(mSecond->text());
    if (!second)
        return std::nullopt;
    return dates ? FilterCondition::betweenDates(field, first->toDate(), second->toDate())
                 : FilterCondition::between(field, *first, *second);
}

void CustomFilterDialog::accept()
{
    // The message names what the column's kind expects; for a text column the only failure is a
    // blank first box.
    if (!condition()) {
        Dialogs::current().error(mKind == GridColumn::Kind::Date ? QStringLiteral("请输入有效的日期（YYYY-MM-DD）")
                                 : mKind == GridColumn::Kind::Number ? QStringLiteral("请输入有效的数值")
                                                                     : QStringLiteral("请输入过滤条件"));
        return;
    }
    QDialog::accept();
}

} // namespace qm::ui
