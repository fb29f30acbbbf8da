/*
 * Hashes and verifies passwords in libsodium's Argon2id string format, initialising the library on
 * first use. The UTF-8 copy of each password is wiped after the library call.
 */
#include "db/passwordhash.h"

#include "app/error.h"

#include <sodium.h>

namespace qm {

namespace {
void initialiseSodium()
{
    // As a function-local static, sodium_init runs once. A failure is remembered, so every later
    // call throws.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw Error(QStringLiteral("无法初始化密码库 libsodium"));
}
} // namespace

QString PasswordHash::hash(const QString &password)
{
    initialiseSodium();
    QByteArray plain = password.toUtf8();
    // The buffer has the library's maximum string size. The result is a NUL-terminated ASCII
    // string, hence fromLatin1.
    char out[crypto_pwhash_STRBYTES];
    const int rc = crypto_pwhash_str(out, plain.constData(), static_cast<unsigned long long>(plain.size()),
                                     crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    sodium_memzero(plain.data(), static_cast<size_t>(plain.size()));
    if (rc != 0)
        throw Error(QStringLiteral("无法计算密码的散列值（内存不足）"));
    return QString::fromLatin1(out);
}

bool PasswordHash::verify(const QString &hash, const QString &password)
{
    // A stored value that is not an Argon2id string, such as an empty one, fails before the
    // library is touched.
    if (!isHash(hash))
        return false;
    initialiseSodium();
    const QByteArray stored = hash.toLatin1();
    QByteArray plain = password.toUtf8();
    const bool ok = crypto_pwhash_str_verify(stored.constData(), plain.constData(),
                                             static_cast<unsigned long long>(plain.size())) == 0;
    sodium_memzero(plain.data(), static_cast<size_t>(plain.size()));
    return ok;
}

bool PasswordHash::isHash(const QString &stored)
{
    // Requiring fewer than STRBYTES characters leaves room for the terminator in the buffer size
    // libsodium works with.
    return stored.startsWith(QLatin1String("$argon2id$")) && stored.size() < crypto_pwhash_STRBYTES;
}

} // namespace qm
