#pragma once

#include <QAction>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace qm::ui {

/// The named commands of one window (its ActionManager1). Every command runs
/// through runAction(): first the process-wide rights check with the action's
/// name and the window's form name (its objectName), then the handler.
///
/// An error thrown by the check or the handler is shown in an error box
/// (Dialogs) and the window goes on. When one action runs another, the inner
/// action passes the rights check too, and its error stops the outer handler
/// as well; the outermost run shows it.
class ActionManager : public QObject
{
    Q_OBJECT

public:
    /// Throws qm::Error with the refusal text when the action may not run.
    using RightsCheck = std::function<void(const QString &actionName, const QString &formName)>;

    /// A manager for `window`, whose objectName is the form name of the rights check.
    explicit ActionManager(QWidget *window);

    /// Installs the rights check of every action manager; returns the previous
    /// one. Without a check every action runs.
    static RightsCheck setRightsCheck(RightsCheck check);

    /// Adds an action; returns its QAction, which buttons, menus and tool
    /// buttons show (its triggering runs the action).
    QAction *addAction(const QString &name, const QString &caption, std::function<void()> handler);
    /// The action called `name` (exact name); throws qm::Error when there is none.
    QAction *action(const QString &name) const;
    /// The actions in the order they were added.
    const QList<QAction *> &actions() const { return mOrder; }
    /// The window's form name.
    QString formName() const;
    /// Runs the rights check of the action `actionName` of this window
    /// (which need not be added here), for a command guarded like another;
    /// throws the refusal.
    void checkRights(const QString &actionName) const;

    /// Runs an action: rights check, then handler. Returns true when the
    /// handler ran to its end; false when the action is disabled, was refused
    /// or failed (the error has then been shown, or, for an action run from
    /// another action's handler, thrown on to that handler).
    bool runAction(const QString &name);

    /// Runs the action `name` whenever `sender` emits `signal` (a button's
    /// clicked, a grid's rowDoubleClicked, ...).
    template <typename Sender, typename Signal>
    void bind(Sender *sender, Signal signal, const QString &name)
    {
        action(name); // fails early for a misspelt name
        QObject::connect(sender, signal, this, [this, name] { runAction(name); });
    }

private:
    QWidget *mWindow;
    QHash<QString, QAction *> mActions;
    QHash<QString, std::function<void()>> mHandlers;
    QList<QAction *> mOrder;
    int mDepth = 0;
};

} // namespace qm::ui
