#include "ui/dateedit.h"

#include "app/error.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QToolButton>

namespace qm::ui {

namespace {
/// The editor's lowest date stands for "empty" and shows as a blank.
const QDate kEmpty(1900, 1, 1);
} // namespace

QDate parseDateText(const QString &text, const QString &caption)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QDate();
    const QDate date = QDate::fromString(trimmed, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        throw Error(QStringLiteral("[%1]不是有效的日期，请按 YYYY-MM-DD 填写").arg(caption));
    return date;
}

DateEdit::DateEdit(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    mEdit = new QDateEdit(this);
    mEdit->setCalendarPopup(true);
    mEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    mEdit->setMinimumDate(kEmpty);
    mEdit->setSpecialValueText(QStringLiteral(" "));
    mEdit->setDate(kEmpty);
    mEdit->setMinimumWidth(mEdit->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 40);
    mClear = new QToolButton(this);
    mClear->setObjectName(QStringLiteral("ClearButton"));
    mClear->setText(QStringLiteral("清除"));
    mToday = new QToolButton(this);
    mToday->setObjectName(QStringLiteral("TodayButton"));
    mToday->setText(QStringLiteral("今天"));
    layout->addWidget(mEdit, 1);
    layout->addWidget(mClear);
    layout->addWidget(mToday);
    setFocusProxy(mEdit);

    connect(mClear, &QToolButton::clicked, this, &DateEdit::clear);
    connect(mToday, &QToolButton::clicked, this, &DateEdit::setToday);
    connect(mEdit, &QDateEdit::dateChanged, this, [this] { emit dateChanged(date()); });
}

QDate DateEdit::date() const
{
    const QDate d = mEdit->date();
    return d == kEmpty ? QDate() : d;
}

void DateEdit::setDate(const QDate &date) { mEdit->setDate(date.isValid() ? date : kEmpty); }

void DateEdit::clear() { setDate(QDate()); }

void DateEdit::setToday() { setDate(QDate::currentDate()); }

} // namespace qm::ui
