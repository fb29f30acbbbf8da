#pragma once

#include <QApplication>

namespace qm {

/// The application object. Errors never escape into Qt's event loop (Qt is
/// not exception-safe there): an error thrown by any event handler is caught
/// here, its text shown in a message box, and the loop goes on.
class Application : public QApplication
{
public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    /// Loads Qt's own Simplified Chinese texts (package qt6-translations-l10n)
    /// into `app`; returns false when they are not installed.
    static bool installQtTranslations(QCoreApplication &app);

    /// Shows the text of the exception in flight (call from a catch block);
    /// `doing` names the command that failed (an action's caption).
    static void showCurrentException(const QString &doing = QString());

    /// Runs `work`; an error it throws is shown as the message loop shows one.
    /// Returns whether the work ran to its end.
    template <typename Work>
    static bool runShowingErrors(Work &&work)
    {
        try {
            work();
            return true;
        } catch (...) {
            showCurrentException();
            return false;
        }
    }
};

} // namespace qm
