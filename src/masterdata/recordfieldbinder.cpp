/*
 * Keeps line and memo editors in step with fields of the buffered table's current row. load and
 * reload copy values into the editors. A user edit writes the value back to the table and copies
 * it to any other editor bound to the same field, with names compared without regard to case.
 * mLoading marks writes made by the binder itself, so they are not taken as user edits.
 */
#include "masterdata/recordfieldbinder.h"

#include "db/bufferedtable.h"
#include "ui/memoedit.h"

#include <QLineEdit>
#include <QScopedValueRollback>

namespace qm {

RecordFieldBinder::RecordFieldBinder(BufferedTable &table, QObject *parent) : QObject(parent), mTable(table) {}

void RecordFieldBinder::bindLine(QLineEdit *edit, const QString &field, int size)
{
    edit->setMaxLength(size);
    mBindings.append({edit, nullptr, field});
    // A copy is captured because a later append may reallocate mBindings, which would leave a
    // reference to it dangling.
    const Binding binding = mBindings.last();
    // textEdited fires only for user typing, not for setText, so this connection needs no mLoading
    // check.
    connect(edit, &QLineEdit::textEdited, this, [this, binding](const QString &text) { changed(binding, text); });
}

void RecordFieldBinder::bindMemo(ui::MemoEdit *edit, const QString &field, int size)
{
    edit->setMaxLength(size);
    mBindings.append({nullptr, edit, field});
    const Binding binding = mBindings.last();
    // textChanged fires on setText as well, so writes made while loading are filtered out here.
    connect(edit, &QPlainTextEdit::textChanged, this, [this, binding, edit] {
        if (!mLoading)
            changed(binding, edit->text());
    });
}

void RecordFieldBinder::show(const Binding &binding, const QString &text)
{
    // The rollback restores the earlier flag on exit, so nested show calls leave it as they found
    // it.
    const QScopedValueRollback<bool> loading(mLoading, true);
    if (binding.line && binding.line->text() != text) {
        binding.line->setText(text);
        // The cursor goes to the start so a long value shows its beginning.
        binding.line->setCursorPosition(0);
    }
    if (binding.memo && binding.memo->text() != text)
        binding.memo->setText(text);
}

void RecordFieldBinder::load()
{
    for (const Binding &b : qAsConst(mBindings))
        show(b, mTable.current() >= 0 ? mTable.field(b.field).toString() : QString());
}

void RecordFieldBinder::reload(const QString &field)
{
    for (const Binding &b : qAsConst(mBindings)) {
        if (b.field.compare(field, Qt::CaseInsensitive) == 0)
            show(b, mTable.field(b.field).toString());
    }
}

void RecordFieldBinder::changed(const Binding &source, const QString &text)
{
    // Edits are ignored while loading, and when there is no current row to write to.
    if (mLoading || mTable.current() < 0)
        return;
    if (mBeforeChange)
        mBeforeChange();
    // Empty text is stored as null, not as an empty string.
    mTable.setField(source.field, text.isEmpty() ? QVariant() : QVariant(text));
    for (const Binding &b : qAsConst(mBindings)) {
        // Only the other editors bound to the same field are updated; the source editor already
        // shows the text.
        if (b.field.compare(source.field, Qt::CaseInsensitive) == 0 && (b.line != source.line || b.memo != source.memo))
            show(b, text);
    }
    if (mAfterChange)
        mAfterChange(source.field);
}

} // namespace qm
