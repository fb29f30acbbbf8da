#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace qm::ui {

/// Windows that open windows of folders above them (the client list opening
/// a client's documents) ask here by name; the main window registers the
/// openers it knows at start. So a folder needs to know only the name.
class WindowOpeners
{
public:
    using Opener = std::function<void(QWidget *parent, const QString &key)>;

    /// Registers (or replaces) the opener of `name`.
    static void set(const QString &name, Opener opener);
    /// Whether an opener of `name` is registered.
    static bool has(const QString &name);
    /// Opens the window `name` for `key`; false when none is registered.
    static bool open(const QString &name, QWidget *parent, const QString &key);
};

} // namespace qm::ui
