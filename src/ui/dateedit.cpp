#include "ui/dateedit.h"

#include "app/error.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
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

    mEdit->installEventFilter(this);
    connect(mClear, &QToolButton::clicked, this, &DateEdit::clear);
    connect(mToday, &QToolButton::clicked, this, &DateEdit::setToday);
    connect(mEdit, &QDateEdit::dateChanged, this, [this] { emit dateChanged(date()); });
}

QDate DateEdit::date() const
{
    const QDate d = mEdit->date();
    return d == kEmpty ? QDate() : d;
}

bool DateEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != mEdit || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const QString typed = static_cast<QKeyEvent *>(event)->text();
    const auto *line = mEdit->findChild<QLineEdit *>();
    if (typed == QLatin1String("-")) {
        // A full section moves on to the next by itself; the "-" typed after
        // it must not skip that one as well.
        if (line && line->cursorPosition() > 0 && line->text().at(line->cursorPosition() - 1) == QLatin1Char('-'))
            return true;
    } else if (typed.size() == 1 && typed.at(0).isDigit()) {
        if (mEdit->date() == kEmpty) {
            // The blank shown for "empty" is no date the editor can change
            // section by section: start from today with the year selected,
            // and let the key replace it.
            mEdit->setDate(QDate::currentDate());
            mEdit->setCurrentSection(QDateTimeEdit::YearSection);
            mEdit->setSelectedSection(QDateTimeEdit::YearSection);
        } else if (line && !line->hasSelectedText()
                   && (line->cursorPosition() == 0 || line->text().at(line->cursorPosition() - 1) == QLatin1Char('-'))) {
            // A digit typed at the start of a section replaces it, as after a click into it.
            mEdit->setSelectedSection(mEdit->currentSection());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DateEdit::setDate(const QDate &date) { mEdit->setDate(date.isValid() ? date : kEmpty); }

void DateEdit::clear() { setDate(QDate()); }

void DateEdit::setToday() { setDate(QDate::currentDate()); }

} // namespace qm::ui
