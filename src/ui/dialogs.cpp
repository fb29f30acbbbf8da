/*
 * Implements the dialog seam: one process-wide Dialogs object, created lazily and replaceable
 * through install(), and the Qt implementation behind it. Each QtDialogs method builds its Qt
 * dialog on the stack, parents it to the active window, replaces Qt's button texts with Chinese
 * ones and runs it modally before returning the answer. Information and error boxes go through
 * execMessage, which can add a help button. The three file and folder choices share runFileDialog
 * and differ only in accept mode and file mode. An empty caption always falls back to the
 * application's display name through captionOr.
 */
#include "ui/dialogs.h"

#include "ui/helpkey.h"
#include "ui/messagetopics.h"
#include "ui/windowopeners.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace qm::ui {

namespace {

// A function-local static, so the slot exists whenever it is first reached; it stays empty until
// current() or install() fills it.
std::unique_ptr<Dialogs> &installed()
{
    static std::unique_ptr<Dialogs> dialogs;
    return dialogs;
}

QString captionOr(const QString &caption)
{
    return caption.isEmpty() ? QApplication::applicationDisplayName() : caption;
}

// May be null when no window of the application is active, in which case the dialogs are shown
// without a parent.
QWidget *dialogParent() { return QApplication::activeWindow(); }

/// Shows a message box; a message the manual explains (messageTopic) gets a
/// 帮助 button that opens its section after the box closes.
void execMessage(QMessageBox &box, const QString &text)
{
    // The help button is added only when the text has a manual topic and a help window opener is
    // registered, so the box never offers a button that could do nothing.
    const QString topic = messageTopic(text);
    QPushButton *help = nullptr;
    if (!topic.isEmpty() && WindowOpeners::has(HelpKey::openerName()))
        help = box.addButton(QStringLiteral("帮助"), QMessageBox::HelpRole);
    // The help window gets the box's parent rather than the box, because it opens only after
    // exec() has returned and the box is closed.
    QWidget *parent = box.parentWidget();
    box.exec();
    // clickedButton() tells whether the help button ended the box; any other button, or none,
    // opens nothing.
    if (help && box.clickedButton() == help)
        WindowOpeners::open(HelpKey::openerName(), parent, topic);
}

/// A Qt file dialog with Chinese button and field texts (Qt brings no Chinese
/// translation of its own dialogs on Debian).
QString runFileDialog(const QString &caption, const QString &filter, const QString &initial,
                      QFileDialog::AcceptMode acceptMode, QFileDialog::FileMode fileMode)
{
    QFileDialog dialog(dialogParent(), captionOr(caption), initial, filter);
    // The label texts set below go onto Qt's own widget dialog; the native dialog is turned off so
    // that it is the one shown.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(acceptMode);
    dialog.setFileMode(fileMode);
    if (fileMode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("查找范围："));
    dialog.setLabelText(QFileDialog::FileName, fileMode == QFileDialog::Directory ? QStringLiteral("文件夹：") : QStringLiteral("文件名："));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("文件类型："));
    // Save mode reads 保存, directory mode 选择 and anything else 打开; folder(), for example, passes
    // AcceptOpen with Directory and gets 选择.
    dialog.setLabelText(QFileDialog::Accept, acceptMode == QFileDialog::AcceptSave ? QStringLiteral("保存")
                                             : fileMode == QFileDialog::Directory ? QStringLiteral("选择")
                                                                                  : QStringLiteral("打开"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("取消"));
    // Cancelling, or accepting with nothing selected, yields an empty string, which is how callers
    // recognise a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

Dialogs::~Dialogs() = default;

// If nothing is installed, including after install(nullptr), a fresh QtDialogs is created here, so
// callers always get an object.
Dialogs &Dialogs::current()
{
    if (!installed())
        installed() = std::make_unique<QtDialogs>();
    return *installed();
}

std::unique_ptr<Dialogs> Dialogs::install(std::unique_ptr<Dialogs> dialogs)
{
    // Swaps the slot and hands back the old object so a test can put it back later; installing
    // nullptr makes the next current() fall back to the Qt dialogs.
    std::unique_ptr<Dialogs> previous = std::move(installed());
    installed() = std::move(dialogs);
    return previous;
}

void QtDialogs::information(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::Information, captionOr(caption), text, QMessageBox::Ok, dialogParent());
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    execMessage(box, text);
}

void QtDialogs::error(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::Critical, captionOr(caption), text, QMessageBox::Ok, dialogParent());
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    execMessage(box, text);
}

bool QtDialogs::question(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::Question, captionOr(caption), text, QMessageBox::Yes | QMessageBox::No, dialogParent());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("是"));
    box.button(QMessageBox::No)->setText(QStringLiteral("否"));
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

bool QtDialogs::confirmDestructive(const QString &text, const QString &caption)
{
    // Unlike question(), both the default button and Esc answer 否, so pressing Enter or Esc never
    // confirms the action.
    QMessageBox box(QMessageBox::Question, captionOr(caption), text, QMessageBox::Yes | QMessageBox::No, dialogParent());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("是"));
    box.button(QMessageBox::No)->setText(QStringLiteral("否"));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

Dialogs::SaveChoice QtDialogs::askSave(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::Question, captionOr(caption), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, dialogParent());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("是"));
    box.button(QMessageBox::No)->setText(QStringLiteral("否"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    // Any result other than Yes or No, Cancel included, counts as Cancel, so the window stays as
    // it is.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return SaveChoice::Save;
    case QMessageBox::No:
        return SaveChoice::Discard;
    default:
        return SaveChoice::Cancel;
    }
}

std::optional<QString> QtDialogs::inputText(const QString &caption, const QString &prompt, const QString &initial)
{
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(captionOr(caption));
    dialog.setLabelText(prompt);
    dialog.setTextValue(initial);
    dialog.setOkButtonText(QStringLiteral("确定"));
    dialog.setCancelButtonText(QStringLiteral("取消"));
    // Only a cancel gives no value; accepting an empty field returns an empty string, which is a
    // different outcome.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> QtDialogs::chooseItem(const QString &caption, const QString &prompt, const QStringList &items, int current)
{
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(captionOr(caption));
    dialog.setLabelText(prompt);
    dialog.setComboBoxItems(items);
    dialog.setComboBoxEditable(false);
    // An out-of-range `current`, such as -1 or items.size(), skips the preselection instead of
    // indexing past the list.
    if (current >= 0 && current < items.size())
        dialog.setTextValue(items[current]);
    dialog.setOkButtonText(QStringLiteral("确定"));
    dialog.setCancelButtonText(QStringLiteral("取消"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> QtDialogs::inputPassword(const QString &caption, const QString &prompt)
{
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(captionOr(caption));
    dialog.setLabelText(prompt);
    dialog.setTextEchoMode(QLineEdit::Password);
    dialog.setOkButtonText(QStringLiteral("确定"));
    dialog.setCancelButtonText(QStringLiteral("取消"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

QString QtDialogs::openFileName(const QString &caption, const QString &filter, const QString &initial)
{
    return runFileDialog(caption, filter, initial, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
}

QString QtDialogs::saveFileName(const QString &caption, const QString &filter, const QString &initial)
{
    return runFileDialog(caption, filter, initial, QFileDialog::AcceptSave, QFileDialog::AnyFile);
}

QString QtDialogs::folder(const QString &caption, const QString &initial)
{
    return runFileDialog(caption, QString(), initial, QFileDialog::AcceptOpen, QFileDialog::Directory);
}

int QtDialogs::execModal(QDialog *dialog) { return dialog->exec(); }

bool QtDialogs::openWithDesktop(const QString &filePath)
{
    // The local path is turned into a file URL so the desktop opens it with the program for its
    // kind.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(filePath));
}

QAction *QtDialogs::popupMenu(QMenu *menu, const QPoint &globalPos) { return menu->exec(globalPos); }

// Goes through current(), so an installed replacement sees these messages as well.
void ShowInfo(const QString &text) { Dialogs::current().information(text, QStringLiteral("系统提示")); }

} // namespace qm::ui
