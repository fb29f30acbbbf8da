#pragma once

#include <QString>
#include <stdexcept>

namespace qm {

/// An error that carries a message text for the user. Every failure the
/// program reports (engine errors, refused rights, validation) is one of these
/// or derives from it; the action runner and the application-wide handler show
/// its text.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString &message)
        : std::runtime_error(message.toStdString()), mMessage(message) {}

    /// The text shown to the user.
    const QString &message() const noexcept { return mMessage; }

private:
    QString mMessage;
};

} // namespace qm
