/*
 * Scripted dialogs for tests. Each dialog call takes the next planned answer from its own queue
 * (questions, inputs, files, modal callbacks, menu entries), and every call is appended to mShown.
 * When a queue is empty the call is logged in mUnplanned and gets the negative answer: false, no
 * value, an empty path, Rejected or no action. ScriptedDialogsScope installs one as the current
 * Dialogs for its lifetime; when it ends it puts the previous one back and fails the test if
 * anything was unplanned or left unused.
 */
#include "support/scripteddialogs.h"

#include <QAction>
#include <QMenu>
#include <QTest>

namespace qm::test {

QStringList ScriptedDialogs::texts() const
{
    QStringList result;
    for (const Shown &s : mShown)
        result << s.text;
    return result;
}

QStringList ScriptedDialogs::texts(const QString &kind) const
{
    QStringList result;
    for (const Shown &s : mShown) {
        if (s.kind == kind)
            result << s.text;
    }
    return result;
}

// Counts the answers left in each queue; an empty list means every planned answer was taken. For
// example, one answerMenu that nothing asked for gives "1 menu answer(s)".
QStringList ScriptedDialogs::unused() const
{
    QStringList result;
    if (!mQuestions.isEmpty())
        result << QStringLiteral("%1 question answer(s)").arg(mQuestions.size());
    if (!mInputs.isEmpty())
        result << QStringLiteral("%1 input answer(s)").arg(mInputs.size());
    if (!mFiles.isEmpty())
        result << QStringLiteral("%1 file answer(s)").arg(mFiles.size());
    if (!mModals.isEmpty())
        result << QStringLiteral("%1 modal callback(s)").arg(mModals.size());
    if (!mMenus.isEmpty())
        result << QStringLiteral("%1 menu answer(s)").arg(mMenus.size());
    return result;
}

void ScriptedDialogs::information(const QString &text, const QString &caption)
{
    mShown.append({QStringLiteral("information"), text, caption});
}

void ScriptedDialogs::error(const QString &text, const QString &caption)
{
    mShown.append({QStringLiteral("error"), text, caption});
}

std::optional<ScriptedDialogs::Answer> ScriptedDialogs::nextAnswer(const QString &kind, const QString &text,
                                                                  const QString &caption)
{
    // The three question kinds share one queue, so answers are taken in the order the questions
    // come, whatever their kind; the kind is kept in mQuestionKinds for tests to check.
    mShown.append({QStringLiteral("question"), text, caption});
    mQuestionKinds << kind;
    if (mQuestions.isEmpty()) {
        mUnplanned << QStringLiteral("question: ") + text;
        return std::nullopt;
    }
    return mQuestions.takeFirst();
}

bool ScriptedDialogs::question(const QString &text, const QString &caption)
{
    const std::optional<Answer> answer = nextAnswer(QStringLiteral("yesno"), text, caption);
    // Cancel is meant for askSave; given to a yes/no question it is logged as unplanned, and the
    // question returns false.
    if (answer == Answer::Cancel)
        mUnplanned << QStringLiteral("取消 offered to a question without it: ") + text;
    return answer == Answer::Yes;
}

bool ScriptedDialogs::confirmDestructive(const QString &text, const QString &caption)
{
    const std::optional<Answer> answer = nextAnswer(QStringLiteral("destructive"), text, caption);
    // The same rule as question(): only Yes confirms.
    if (answer == Answer::Cancel)
        mUnplanned << QStringLiteral("取消 offered to a question without it: ") + text;
    return answer == Answer::Yes;
}

ui::Dialogs::SaveChoice ScriptedDialogs::askSave(const QString &text, const QString &caption)
{
    const std::optional<Answer> answer = nextAnswer(QStringLiteral("save"), text, caption);
    // Yes maps to Save and No to Discard; a planned Cancel and an unplanned question both give
    // Cancel.
    if (answer == Answer::Yes)
        return SaveChoice::Save;
    if (answer == Answer::No)
        return SaveChoice::Discard;
    return SaveChoice::Cancel;
}

std::optional<QString> ScriptedDialogs::inputText(const QString &caption, const QString &prompt, const QString &initial)
{
    // The prompt is stored as the text. chooseItem and inputPassword come through here too, so
    // they show as "input" and take from the same queue.
    mShown.append({QStringLiteral("input"), prompt, caption});
    if (mInputs.isEmpty()) {
        mUnplanned << QStringLiteral("input: ") + prompt;
        return std::nullopt;
    }
    return mInputs.takeFirst();
}

std::optional<QString> ScriptedDialogs::chooseItem(const QString &caption, const QString &prompt, const QStringList &items, int)
{
    const std::optional<QString> answer = inputText(caption, prompt, QString());
    // A planned text that is not among the items is logged and answered with no value, as if
    // cancelled; a planned cancel (no value) passes through unchecked.
    if (answer && !items.contains(*answer)) {
        mUnplanned << QStringLiteral("choice not offered: ") + *answer;
        return std::nullopt;
    }
    return answer;
}

std::optional<QString> ScriptedDialogs::inputPassword(const QString &caption, const QString &prompt)
{
    return inputText(caption, prompt, QString());
}

QString ScriptedDialogs::nextFile(const QString &kind, const QString &caption, const QString &initial)
{
    // The caption is stored as both text and caption, and kind ("open", "save", "folder") becomes
    // the Shown kind; the initial path is recorded even when no answer was planned.
    mShown.append({kind, caption, caption});
    mFileInitials << initial;
    if (mFiles.isEmpty()) {
        mUnplanned << kind + QStringLiteral(": ") + caption;
        // An empty path is how a cancelled file dialog answers.
        return QString();
    }
    return mFiles.takeFirst();
}

QString ScriptedDialogs::openFileName(const QString &caption, const QString &, const QString &initial)
{
    return nextFile(QStringLiteral("open"), caption, initial);
}

QString ScriptedDialogs::saveFileName(const QString &caption, const QString &, const QString &initial)
{
    return nextFile(QStringLiteral("save"), caption, initial);
}

QString ScriptedDialogs::folder(const QString &caption, const QString &initial)
{
    return nextFile(QStringLiteral("folder"), caption, initial);
}

int ScriptedDialogs::execModal(QDialog *dialog)
{
    mShown.append({QStringLiteral("modal"), dialog->objectName(), dialog->windowTitle()});
    if (mModals.isEmpty()) {
        mUnplanned << QStringLiteral("modal: ") + dialog->objectName();
        // With no callback planned, the dialog's event loop is never entered and the call reports
        // Rejected.
        return QDialog::Rejected;
    }
    auto callback = mModals.takeFirst();
    // The callback's return value becomes the result, so the callback must report the window's
    // result itself, for example dialog->result().
    return callback(dialog);
}

bool ScriptedDialogs::openWithDesktop(const QString &filePath)
{
    // Nothing is opened; it reports success as if the desktop had opened the file.
    mShown.append({QStringLiteral("desktop"), filePath, QString()});
    return true;
}

QAction *ScriptedDialogs::popupMenu(QMenu *menu, const QPoint &)
{
    QStringList entries;
    // Separators are left out both of the recorded entry list and of the match below.
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator())
            entries << action->text();
    }
    mShown.append({QStringLiteral("menu"), entries.join(QLatin1Char('|')), menu->title()});
    if (mMenus.isEmpty()) {
        mUnplanned << QStringLiteral("menu: ") + entries.join(QLatin1Char('|'));
        return nullptr;
    }
    const QString wanted = mMenus.takeFirst();
    // A planned empty entry is used up and picks nothing.
    if (wanted.isEmpty())
        return nullptr;
    for (QAction *action : menu->actions()) {
        // The first non-separator action whose text matches exactly is picked.
        if (!action->isSeparator() && action->text() == wanted) {
            // Triggering it runs whatever is connected to the action, as a real pick would, before
            // the action is returned.
            action->trigger();
            return action;
        }
    }
    mUnplanned << QStringLiteral("menu entry not offered: ") + wanted;
    return nullptr;
}

ScriptedDialogsScope::ScriptedDialogsScope()
{
    auto dialogs = std::make_unique<ScriptedDialogs>();
    // The raw pointer is kept before ownership moves into Dialogs::install, which hands back the
    // implementation it replaces.
    mDialogs = dialogs.get();
    mPrevious = ui::Dialogs::install(std::move(dialogs));
}

ScriptedDialogsScope::~ScriptedDialogsScope()
{
    // The lists are read first, because install hands back the scripted object it replaces and
    // that return value is thrown away here.
    const QStringList unplanned = mDialogs->unplanned() + mDialogs->unused();
    ui::Dialogs::install(std::move(mPrevious));
    // Nothing more is reported when the test has already failed, so the first failure is the one
    // shown.
    if (!unplanned.isEmpty() && !QTest::currentTestFailed())
        QTest::qFail(qPrintable(QStringLiteral("dialog script not followed: ") + unplanned.join(QStringLiteral("; "))), __FILE__, __LINE__);
}

} // namespace qm::test
