/*
 * Applies the program's look and shows exceptions that escape event handlers as error messages.
 */
#include "app/application.h"

#include "app/error.h"
#include "ui/dialogs.h"
#include "ui/stylecontrol.h"

namespace qm {

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    ui::Public_StyleControl().applyApplicationLook(*this);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showCurrentException();
    }
    return false;
}

// Rethrows the exception in flight to sort it by type, so it works only inside a catch block;
// Error comes first because it derives from std::runtime_error.
void Application::showCurrentException()
{
    try {
        throw;
    } catch (const Error &error) {
        ui::Dialogs::current().error(error.message());
    } catch (const std::exception &error) {
        ui::Dialogs::current().error(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ui::Dialogs::current().error(QStringLiteral("发生未知错误"));
    }
}

} // namespace qm
