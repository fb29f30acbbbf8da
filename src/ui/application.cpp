/*
 * Sets up the application object and turns exceptions thrown during event delivery into message
 * boxes. The constructor applies the look, installs Qt's Chinese texts and starts the
 * application-wide length and help-key watchers. notify() wraps each dispatch in a try block and
 * hands any exception to showCurrentException(), which rethrows it so that its type picks the text
 * shown.
 */
#include "ui/application.h"

#include "app/error.h"
#include "db/dberror.h"
#include "ui/dialogs.h"
#include "ui/helpkey.h"
#include "ui/lengthlimit.h"
#include "ui/stylecontrol.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace qm {

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    ui::Public_StyleControl().applyApplicationLook(*this);
    installQtTranslations(*this);
    ui::LengthLimit::watchApplication(this);
    ui::HelpKey::watchApplication(this);
}

bool Application::installQtTranslations(QCoreApplication &app)
{
    // Qt's own dialogs (file and print dialogs, editors' context menus)
    // speak the program's language.
    auto *translator = new QTranslator(&app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Looks in Qt's translations folder for a file named from "qtbase", the "_" prefix and the
    // zh_CN locale; on failure the translator is deleted at once rather than left to its parent.
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        delete translator;
        return false;
    }
    app.installTranslator(translator);
    return true;
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showCurrentException();
    }
    // Reached only after an exception: the event counts as unhandled and the loop goes on.
    return false;
}

void Application::showCurrentException(const QString &doing)
{
    try {
        // A bare rethrow needs an exception in flight, so this must run inside a catch block. The
        // clauses are tried in order, and only DbError gets the failing command's name through
        // userText(doing).
        throw;
    } catch (const DbError &error) {
        ui::Dialogs::current().error(error.userText(doing));
    } catch (const Error &error) {
        ui::Dialogs::current().error(error.message());
    } catch (const std::exception &error) {
        ui::Dialogs::current().error(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ui::Dialogs::current().error(QStringLiteral("发生未知错误"));
    }
}

} // namespace qm
