#pragma once

#include <QString>

namespace qm {

/// Passwords are stored as Argon2id hashes (libsodium's encoded form, which
/// carries its own salt and cost), never in the clear.
class PasswordHash
{
public:
    /// A new hash of `password` with a fresh salt. Throws qm::Error when the
    /// hash cannot be made (out of memory).
    static QString hash(const QString &password);

    /// True when `password` matches the stored `hash`. A stored value that is
    /// not a hash (empty, or a password from an older book) never matches.
    static bool verify(const QString &hash, const QString &password);

    /// True when `stored` is a hash this class made.
    static bool isHash(const QString &stored);
};

} // namespace qm
