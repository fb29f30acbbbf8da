#pragma once

#include "ui/dialogs.h"

#include <QDialog>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

namespace qm::test {

/// A Dialogs implementation for tests: records every text shown and answers
/// questions, inputs and file dialogs from a script the test writes. An
/// unplanned question or dialog is recorded in unplanned() and answered
/// negatively; the test checks that list (installScripted() does so at the end).
class ScriptedDialogs : public ui::Dialogs
{
public:
    struct Shown
    {
        QString kind;      ///< "information", "error", "question" (also the destructive and save questions), "input", "open", "save", "folder", "modal", "desktop", "menu"
        QString text;
        QString caption;
    };

    /// Answers the next question with `answer` (是 or 否); a question about
    /// unsaved changes takes 是 as 保存 and 否 as 不保存.
    ScriptedDialogs &answerQuestion(bool answer) { mQuestions << (answer ? Answer::Yes : Answer::No); return *this; }
    /// Answers the next question about unsaved changes with 取消 (as Esc does).
    ScriptedDialogs &answerCancel() { mQuestions << Answer::Cancel; return *this; }
    /// Answers the next input or password box (no value: cancelled).
    ScriptedDialogs &answerInput(std::optional<QString> value) { mInputs << value; return *this; }
    /// Answers the next open, save or folder dialog ("" cancels).
    ScriptedDialogs &answerFile(const QString &path) { mFiles << path; return *this; }
    /// Runs `callback` on the next modal window instead of its event loop; the
    /// callback returns the window's result.
    ScriptedDialogs &onModal(std::function<int(QDialog *)> callback) { mModals << std::move(callback); return *this; }
    /// Picks the entry with the text `entry` from the next pop-up menu ("" picks none).
    ScriptedDialogs &answerMenu(const QString &entry) { mMenus << entry; return *this; }

    const QVector<Shown> &shown() const { return mShown; }
    /// Texts of everything shown, in order.
    QStringList texts() const;
    /// Texts of the message boxes of one kind.
    QStringList texts(const QString &kind) const;
    const QStringList &unplanned() const { return mUnplanned; }
    /// The initial paths the open, save and folder dialogs were given, in order.
    const QStringList &fileInitials() const { return mFileInitials; }
    /// Planned answers that nothing asked for.
    QStringList unused() const;
    void clear() { mShown.clear(); }

    void information(const QString &text, const QString &caption) override;
    void error(const QString &text, const QString &caption) override;
    bool question(const QString &text, const QString &caption) override;
    bool confirmDestructive(const QString &text, const QString &caption) override;
    SaveChoice askSave(const QString &text, const QString &caption) override;
    /// Kinds of question asked, in order: "yesno", "destructive", "save".
    const QStringList &questionKinds() const { return mQuestionKinds; }
    std::optional<QString> inputText(const QString &caption, const QString &prompt, const QString &initial) override;
    /// Answered from the planned inputs (answerInput); a planned text not among the items is unplanned.
    std::optional<QString> chooseItem(const QString &caption, const QString &prompt, const QStringList &items, int current) override;
    std::optional<QString> inputPassword(const QString &caption, const QString &prompt) override;
    QString openFileName(const QString &caption, const QString &filter, const QString &initial) override;
    QString saveFileName(const QString &caption, const QString &filter, const QString &initial) override;
    QString folder(const QString &caption, const QString &initial) override;
    int execModal(QDialog *dialog) override;
    bool openWithDesktop(const QString &filePath) override;
    /// Records the menu's entries (joined by "|") and triggers the planned one.
    QAction *popupMenu(QMenu *menu, const QPoint &globalPos) override;

private:
    enum class Answer { Yes, No, Cancel };
    /// The next planned answer for a question of `kind`; no value when none was planned.
    std::optional<Answer> nextAnswer(const QString &kind, const QString &text, const QString &caption);
    QString nextFile(const QString &kind, const QString &caption, const QString &initial);

    QVector<Shown> mShown;
    QVector<Answer> mQuestions;
    QStringList mQuestionKinds;
    QVector<std::optional<QString>> mInputs;
    QStringList mFiles;
    QStringList mFileInitials;
    QVector<std::function<int(QDialog *)>> mModals;
    QStringList mMenus;
    QStringList mUnplanned;
};

/// Installs a ScriptedDialogs for the lifetime of this object and restores the
/// previous implementation afterwards. On destruction it fails the running
/// test when something unplanned was asked or a planned answer was not used.
class ScriptedDialogsScope
{
public:
    ScriptedDialogsScope();
    ~ScriptedDialogsScope();
    ScriptedDialogs *operator->() { return mDialogs; }
    ScriptedDialogs &operator*() { return *mDialogs; }

private:
    ScriptedDialogs *mDialogs;
    std::unique_ptr<ui::Dialogs> mPrevious;
};

} // namespace qm::test
