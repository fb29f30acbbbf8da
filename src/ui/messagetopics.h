#pragma once

#include <QString>

namespace qm::ui {

/// The manual's section for a message the user has to act on (a refused
/// right, a lost server, a locked book, a full disk, a newer book): the help
/// keyword of its section on the messages page, found by the message's
/// text; empty for other messages.
QString messageTopic(const QString &text);

} // namespace qm::ui
