#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QAction;
class QDialog;
class QMenu;
class QPoint;
class QWidget;

namespace qm::ui {

/// The one seam through which the program talks to the user: message boxes,
/// questions, input boxes, file and folder dialogs, and the opening of modal
/// windows. The real implementation shows Qt dialogs with Chinese buttons;
/// tests install a scripted one that records what is shown and answers as
/// the test planned.
class Dialogs
{
public:
    /// The answer to a question about unsaved changes.
    enum class SaveChoice { Save, Discard, Cancel };

    virtual ~Dialogs();

    /// The installed implementation (the Qt one unless a test installed another).
    static Dialogs &current();
    /// Installs `dialogs`; returns the previous implementation.
    static std::unique_ptr<Dialogs> install(std::unique_ptr<Dialogs> dialogs);

    /// An information box with one 确定 button. An empty caption uses the
    /// application's title.
    virtual void information(const QString &text, const QString &caption = QString()) = 0;
    /// An error box with one 确定 button.
    virtual void error(const QString &text, const QString &caption = QString()) = 0;
    /// A question with 是 and 否; returns true for 是.
    virtual bool question(const QString &text, const QString &caption = QString()) = 0;
    /// A question before something that cannot be undone (delete, discard):
    /// 是 and 否 with 否 preselected, Esc answers 否; returns true for 是.
    virtual bool confirmDestructive(const QString &text, const QString &caption = QString()) = 0;
    /// Asks whether to save changes before a window goes on: 是 saves, 否
    /// drops them, 取消 (also Esc and the title bar's close) keeps the window
    /// as it is.
    virtual SaveChoice askSave(const QString &text, const QString &caption = QString()) = 0;
    /// A one-line input box; no value when cancelled.
    virtual std::optional<QString> inputText(const QString &caption, const QString &prompt,
                                             const QString &initial = QString()) = 0;
    /// One of `items` chosen from a drop-down (`current` preselected); no value when cancelled.
    virtual std::optional<QString> chooseItem(const QString &caption, const QString &prompt, const QStringList &items,
                                              int current = 0) = 0;
    /// A one-line input box whose text is hidden; no value when cancelled.
    virtual std::optional<QString> inputPassword(const QString &caption, const QString &prompt) = 0;
    /// A file to open; empty when cancelled. `filter` in Qt's form ("图片 (*.jpg *.bmp)").
    virtual QString openFileName(const QString &caption, const QString &filter,
                                 const QString &initial = QString()) = 0;
    /// A file to save to; empty when cancelled.
    virtual QString saveFileName(const QString &caption, const QString &filter,
                                 const QString &initial = QString()) = 0;
    /// A folder; empty when cancelled.
    virtual QString folder(const QString &caption, const QString &initial = QString()) = 0;
    /// Shows a modal window and returns its result (QDialog::Accepted or Rejected).
    virtual int execModal(QDialog *dialog) = 0;
    /// Opens a file with the desktop's program for its kind; returns whether it started.
    virtual bool openWithDesktop(const QString &filePath) = 0;
    /// Pops up `menu` at the screen position `globalPos` and triggers the
    /// entry the user picks; returns that entry, or nullptr when none was picked.
    virtual QAction *popupMenu(QMenu *menu, const QPoint &globalPos) = 0;
};

/// The Qt implementation.
class QtDialogs : public Dialogs
{
public:
    void information(const QString &text, const QString &caption) override;
    void error(const QString &text, const QString &caption) override;
    bool question(const QString &text, const QString &caption) override;
    bool confirmDestructive(const QString &text, const QString &caption) override;
    SaveChoice askSave(const QString &text, const QString &caption) override;
    std::optional<QString> inputText(const QString &caption, const QString &prompt, const QString &initial) override;
    std::optional<QString> chooseItem(const QString &caption, const QString &prompt, const QStringList &items, int current) override;
    std::optional<QString> inputPassword(const QString &caption, const QString &prompt) override;
    QString openFileName(const QString &caption, const QString &filter, const QString &initial) override;
    QString saveFileName(const QString &caption, const QString &filter, const QString &initial) override;
    QString folder(const QString &caption, const QString &initial) override;
    int execModal(QDialog *dialog) override;
    bool openWithDesktop(const QString &filePath) override;
    QAction *popupMenu(QMenu *menu, const QPoint &globalPos) override;
};

/// Shows `text` in an information box captioned "系统提示".
void ShowInfo(const QString &text);

} // namespace qm::ui
