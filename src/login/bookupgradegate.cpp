/*
 * Decides at login whether an account book may be opened, by comparing its schema version with the
 * program's through SchemaUpgrade. A newer book is refused, a current one passes, and an older one
 * is upgraded only after the user agrees, behind a progress window. Any qm::Error from the check
 * or the upgrade is reported and refuses the login.
 */
#include "login/bookupgradegate.h"

#include "app/error.h"
#include "db/connection.h"
#include "db/schemaupgrade.h"
#include "ui/dialogs.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace qm {

QString BookUpgradeGate::question(const QString &bookName)
{
    return QStringLiteral("账本 %1 需要升级到新版本，升级前会先备份。现在升级吗？").arg(bookName);
}

bool BookUpgradeGate::admit(Connection &book, const QString &bookName)
{
    ui::Dialogs &dialogs = ui::Dialogs::current();
    try {
        SchemaUpgrade upgrade(book, DatabaseKind::AccountBook);
        const int current = SchemaVersion::current(DatabaseKind::AccountBook);
        // A newer book is refused before anything is written to it.
        if (upgrade.tooNew()) {
            dialogs.information(QStringLiteral("账本“%1”是第%2版，比本程序（第%3版）新，本程序不能打开它。请安装新版程序。")
                                    .arg(bookName).arg(upgrade.version()).arg(current));
            return false;
        }
        if (!upgrade.needed())
            return true;
        QString text = question(bookName);
        const QStringList steps = upgrade.pendingSteps();
        // The pending steps are listed as bullet lines under the question.
        if (!steps.isEmpty())
            text += QStringLiteral("\n\n第%1版升级到第%2版：\n· %3").arg(upgrade.version()).arg(current).arg(steps.join(QStringLiteral("\n· ")));
        if (!dialogs.question(text))
            return false;

        // An empty cancel text gives no cancel button, so the upgrade can't be interrupted. The 0
        // to 1 range is reset by each progress call.
        QProgressDialog progress(QStringLiteral("正在升级账本……"), QString(), 0, 1);
        progress.setWindowTitle(QStringLiteral("升级账本 %1").arg(bookName));
        progress.setWindowModality(Qt::ApplicationModal);
        progress.setMinimumDuration(0);
        progress.setAutoClose(false);
        progress.show();
        const QString backup = upgrade.upgrade([&progress](const UpgradeProgress &state) {
            progress.setMaximum(state.steps);
            // Steps count from 1 and the current one is not finished yet, so step 2 of 3 shows the
            // bar at 1 of 3.
            progress.setValue(state.step - 1);
            progress.setLabelText(state.rows > 0
                                      ? QStringLiteral("第 %1/%2 步：%3\n已处理 %4 行").arg(state.step).arg(state.steps).arg(state.title).arg(state.rows)
                                      : QStringLiteral("第 %1/%2 步：%3").arg(state.step).arg(state.steps).arg(state.title));
            // Excluding user input lets the window repaint without letting clicks reach other
            // windows during the upgrade.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        progress.close();
        // The backup path is named only when the upgrade reports one.
        dialogs.information(backup.isEmpty() ? QStringLiteral("账本 %1 已升级到第%2版。").arg(bookName).arg(current)
                                              : QStringLiteral("账本 %1 已升级到第%2版。升级前的备份：%3").arg(bookName).arg(current).arg(backup));
        return true;
    } catch (const Error &error) {
        dialogs.information(QStringLiteral("账本“%1”没有升级，保持原样：%2").arg(bookName, error.message()));
        return false;
    }
}

} // namespace qm
