/*
 * A line edit for amounts: its validator asks the edit's current AmountFormat on each keystroke,
 * so setFormat takes effect at once. Leaving the field, by focus loss or Return/Enter, calls
 * settle, which parses through the format. It then rewrites the text to the held value and emits
 * valueSettled, or shows the refusal naming the caption.
 */
#include "ui/amountedit.h"

#include "app/error.h"
#include "ui/dialogs.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QValidator>

namespace qm::ui {

namespace {

/// Lets through, while typing, only what may still become an amount.
class AmountValidator : public QValidator
{
public:
    AmountValidator(const AmountEdit *edit, QObject *parent) : QValidator(parent), mEdit(edit) {}

    // QLineEdit drops a keystroke that makes the text Invalid. Intermediate text such as "12." can
    // be typed but is not yet acceptable.
    State validate(QString &input, int &) const override
    {
        switch (mEdit->format().check(input)) {
        case AmountFormat::State::Acceptable:
            return Acceptable;
        case AmountFormat::State::Intermediate:
            return Intermediate;
        default:
            return Invalid;
        }
    }

private:
    const AmountEdit *mEdit;
};

} // namespace

AmountEdit::AmountEdit(const QString &caption, QWidget *parent)
    : QLineEdit(parent), mCaption(caption)
{
    // The validator keeps a pointer to this edit and is its child, so it always reads the current
    // format.
    setValidator(new AmountValidator(this, this));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void AmountEdit::setFormat(const AmountFormat &format)
{
    mFormat = format;
}

QVariant AmountEdit::value() const
{
    return mFormat.parse(text(), mCaption);
}

void AmountEdit::setValue(const QVariant &value)
{
    setText(mFormat.text(value));
}

bool AmountEdit::isAmount() const
{
    try {
        value();
        return true;
    } catch (const Error &) {
        return false;
    }
}

bool AmountEdit::settle()
{
    // A settle started while one is running, for instance from an event during the refusal box,
    // returns true at once. The rollback clears the flag on every return.
    if (mSettling)
        return true;
    const QScopedValueRollback<bool> settling(mSettling, true);
    QVariant held;
    try {
        held = value();
    } catch (const Error &error) {
        if (mReportsRefusal)
            Dialogs::current().information(error.message());
        return false;
    }
    const QString shown = mFormat.text(held);
    // Shows the held form only when it differs. For example, "1234.5" at scale 2 in an English
    // locale becomes "1,234.50", because text() always adds group separators.
    if (shown != text())
        setText(shown);
    // Emitted for an empty field too, with a null value.
    emit valueSettled(held);
    return true;
}

void AmountEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A message box or a menu taking the focus is no leaving of the field.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        settle();
}

void AmountEdit::keyPressEvent(QKeyEvent *event)
{
    // Settles before QLineEdit handles the key, so its own Return handling sees the held text.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        settle();
    QLineEdit::keyPressEvent(event);
}

} // namespace qm::ui
