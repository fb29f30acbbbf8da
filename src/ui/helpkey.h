#pragma once

#include <QObject>
#include <QString>

class QCoreApplication;
class QWidget;

namespace qm::ui {

/// F1 in any window opens the manual on that window's page: the window's
/// form name (its objectName, the name the rights check uses) goes to the
/// window opener "Help" (WindowOpeners), which finds the page by that help
/// keyword. One filter on the application does it for every window.
class HelpKey : public QObject
{
    Q_OBJECT

public:
    /// The name of the opener the key asks for.
    static QString openerName() { return QStringLiteral("Help"); }
    /// Watches every window of `app` for F1 (once per application).
    static void watchApplication(QCoreApplication *app);
    /// The form name whose page F1 opens over `widget`: the objectName of its
    /// window, or of the nearest window under it that has one (for a tooltip or
    /// pop-up menu: of the active window); empty for the help window itself.
    static QString formNameOf(QWidget *widget);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};

} // namespace qm::ui
