/*
 * Cuts the memo's text back to its limit after every change, with one LengthLimit notice per
 * editor, and Tab moves focus instead of inserting a tab.
 */
#include "ui/memoedit.h"

#include "ui/lengthlimit.h"

#include <QTextCursor>

namespace qm::ui {

MemoEdit::MemoEdit(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &MemoEdit::enforceMaxLength);
}

void MemoEdit::setText(const QString &text) { setPlainText(text); }

void MemoEdit::setMaxLength(int maxLength)
{
    mMaxLength = maxLength;
    if (maxLength > 0 && toolTip().isEmpty())
        setToolTip(LengthLimit::limitTip(maxLength));
    enforceMaxLength();
}

void MemoEdit::enforceMaxLength()
{
    if (mMaxLength <= 0)
        return;
    const QString text = toPlainText();
    if (text.size() <= mMaxLength)
        return;
    // Without the blocker, setPlainText would fire textChanged and re-enter this method.
    const QSignalBlocker blocker(this);
    setPlainText(text.left(mMaxLength));
    moveCursor(QTextCursor::End);
    LengthLimit::tell(this, mMaxLength);
}

// Four lines of text plus 12 pixels tall, at the width QPlainTextEdit suggests.
QSize MemoEdit::sizeHint() const { return {QPlainTextEdit::sizeHint().width(), fontMetrics().lineSpacing() * 4 + 12}; }

} // namespace qm::ui
