#include "ui/dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace qm::ui {

namespace {

std::unique_ptr<Dialogs> &installed()
{
    static std::unique_ptr<Dialogs> dialogs;
    return dialogs;
}

QString captionOr(const QString &caption)
{
    return caption.isEmpty() ? QApplication::applicationDisplayName() : caption;
}

QWidget *dialogParent() { return QApplication::activeWindow(); }

} // namespace

Dialogs::~Dialogs() = default;

Dialogs &Dialogs::current()
{
    if (!installed())
        installed() = std::make_unique<QtDialogs>();
    return *installed();
}

std::unique_ptr<Dialogs> Dialogs::install(std::unique_ptr<Dialogs> dialogs)
{
    std::unique_ptr<Dialogs> previous = std::move(installed());
    installed() = std::move(dialogs);
    return previous;
}

void QtDialogs::information(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::Information, captionOr(caption), text, QMessageBox::Ok, dialogParent());
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.exec();
}

void QtDialogs::error(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::Critical, captionOr(caption), text, QMessageBox::Ok, dialogParent());
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.exec();
}

bool QtDialogs::question(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::Question, captionOr(caption), text, QMessageBox::Yes | QMessageBox::No, dialogParent());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("是"));
    box.button(QMessageBox::No)->setText(QStringLiteral("否"));
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> QtDialogs::inputText(const QString &caption, const QString &prompt, const QString &initial)
{
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(captionOr(caption));
    dialog.setLabelText(prompt);
    dialog.setTextValue(initial);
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
    return QFileDialog::getOpenFileName(dialogParent(), caption, initial, filter);
}

QString QtDialogs::saveFileName(const QString &caption, const QString &filter, const QString &initial)
{
    return QFileDialog::getSaveFileName(dialogParent(), caption, initial, filter);
}

QString QtDialogs::folder(const QString &caption, const QString &initial)
{
    return QFileDialog::getExistingDirectory(dialogParent(), caption, initial);
}

int QtDialogs::execModal(QDialog *dialog) { return dialog->exec(); }

bool QtDialogs::openWithDesktop(const QString &filePath)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(filePath));
}

void ShowInfo(const QString &text) { Dialogs::current().information(text, QStringLiteral("系统提示")); }

} // namespace qm::ui
