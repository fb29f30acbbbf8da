/*
 * Keeps a window's named commands as QActions and handlers side by side, with a list in the order
 * they were added. Every trigger or bound signal goes to runAction, which checks the action is
 * enabled, asks the one process-wide rights check, then calls the handler. mDepth counts runs in
 * progress: only the outermost run catches an error and shows it, while inner runs rethrow it into
 * the handler that started them.
 */
#include "ui/actionmanager.h"

#include "ui/application.h"
#include "app/error.h"

#include <QWidget>

namespace qm::ui {

namespace {

// A function-local static is shared by all managers and built on first use. It starts empty, so
// every action runs until a check is installed.
ActionManager::RightsCheck &rightsCheck()
{
    static ActionManager::RightsCheck check;
    return check;
}

/// Counts a run as nested for as long as it lasts.
class DepthGuard
{
public:
    // The decrement sits in the destructor, so the depth is restored even when the check or the
    // handler throws.
    explicit DepthGuard(int &depth) : mDepth(depth) { ++mDepth; }
    ~DepthGuard() { --mDepth; }
    DepthGuard(const DepthGuard &) = delete;
    DepthGuard &operator=(const DepthGuard &) = delete;

private:
    int &mDepth;
};

} // namespace

ActionManager::ActionManager(QWidget *window)
    : QObject(window), mWindow(window)
{
    setObjectName(QStringLiteral("ActionManager1"));
}

ActionManager::RightsCheck ActionManager::setRightsCheck(RightsCheck check)
{
    RightsCheck previous = std::move(rightsCheck());
    rightsCheck() = std::move(check);
    return previous;
}

QAction *ActionManager::addAction(const QString &name, const QString &caption, std::function<void()> handler)
{
    // The duplicate is refused before anything is stored, so mActions, mHandlers and mOrder stay
    // in step.
    if (mActions.contains(name))
        throw Error(QStringLiteral("操作[%1]已经存在").arg(name));
    auto *action = new QAction(caption, this);
    action->setObjectName(name);
    mActions.insert(name, action);
    mHandlers.insert(name, std::move(handler));
    mOrder.append(action);
    // The name is captured rather than the handler, so each trigger looks up the current handler.
    connect(action, &QAction::triggered, this, [this, name] { runAction(name); });
    return action;
}

QAction *ActionManager::action(const QString &name) const
{
    QAction *action = mActions.value(name);
    if (!action)
        throw Error(QStringLiteral("窗口[%1]没有操作[%2]").arg(formName(), name));
    return action;
}

QString ActionManager::formName() const { return mWindow ? mWindow->objectName() : QString(); }

void ActionManager::checkRights(const QString &actionName) const
{
    if (const RightsCheck &check = rightsCheck())
        check(actionName, formName());
}

bool ActionManager::runAction(const QString &name)
{
    // Read before the guard increments, so the first run on this manager sees 0.
    const bool outermost = mDepth == 0;
    DepthGuard guard(mDepth);
    try {
        // action() throws for an unknown name, and inside the try the outermost run shows that
        // too. A disabled action returns false without asking the rights check.
        if (!action(name)->isEnabled())
            return false;
        if (const RightsCheck &check = rightsCheck())
            check(name, formName());
        const std::function<void()> handler = mHandlers.value(name); // a copy: the handler may remove actions
        if (handler)
            handler();
        return true;
    } catch (...) {
        if (!outermost)
            throw;
        // value() and not action(), because the name may be unknown or the handler may have
        // removed it. A null action gives an empty text, and & mnemonic marks are removed from the
        // caption.
        QAction *failed = mActions.value(name);
        Application::showCurrentException(failed ? failed->text().remove(QLatin1Char('&')) : QString());
        return false;
    }
}

} // namespace qm::ui
