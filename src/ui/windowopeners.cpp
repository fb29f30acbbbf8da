/*
 * Keeps a process-wide table of named window openers in a function-local static hash. set adds or
 * replaces an entry, while has and open treat a missing name and an empty std::function the same
 * way.
 */
#include "ui/windowopeners.h"

#include <QHash>

namespace qm::ui {

namespace {

QHash<QString, WindowOpeners::Opener> &openers()
{
    static QHash<QString, WindowOpeners::Opener> registered;
    return registered;
}

} // namespace

void WindowOpeners::set(const QString &name, Opener opener)
{
    openers().insert(name, std::move(opener));
}

bool WindowOpeners::has(const QString &name)
{
    const auto it = openers().constFind(name);
    return it != openers().constEnd() && *it;
}

bool WindowOpeners::open(const QString &name, QWidget *parent, const QString &key)
{
    const auto it = openers().constFind(name);
    if (it == openers().constEnd() || !*it)
        return false;
    (*it)(parent, key);
    return true;
}

} // namespace qm::ui
