#include "shell/sandi.h"

#include "platform/services.h"

#include <sodium.h>

namespace kliniva::shell {

namespace {

// Argon2id cost of new hashes: five passes over 7 MiB. OWASP lists it among the equal
// minimum settings for interactive sign-in (with 19 MiB x 2, 12 MiB x 3, 9 MiB x 4); the
// smaller memory checks a password in about half the time here, most of which went on
// fresh memory for the 19 MiB. The cost is kept inside each hash: hashes stored with
// another cost (19 MiB x 2 before) are checked with their own.
constexpr unsigned long long kOpsLimit = 5;
constexpr size_t kMemLimit = 7u * 1024u * 1024u;

// The library is made ready once, with the first password hashed or checked.
bool siapSodium()
{
    static const bool ok = sodium_init() >= 0;
    return ok;
}

void laporGagal(const QString& uraian)
{
    // Critical icon with an OK button.
    platform::messages().show(QStringLiteral("Error# = %1\r\nDescription = %2\r\nSource = %3")
                                  .arg(QStringLiteral("7"), uraian, QStringLiteral("modEncrypt")),
                              16, QStringLiteral("Program Error!"));
}

} // namespace

std::optional<QString> Encrypt(const QString& password)
{
    if (!siapSodium()) {
        laporGagal(QStringLiteral("Pustaka sandi tidak dapat disiapkan"));
        return std::nullopt;
    }
    const QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), quint64(pw.size()), kOpsLimit, kMemLimit) != 0) {
        laporGagal(QStringLiteral("Out of memory"));
        return std::nullopt;
    }
    return QString::fromLatin1(out);
}

bool adalahHashSandi(const QString& stored)
{
    return stored.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX))
        && stored.size() < int(crypto_pwhash_STRBYTES);
}

bool CocokSandi(const QString& password, const QString& stored)
{
    if (!adalahHashSandi(stored))
        return false;
    if (!siapSodium()) {
        laporGagal(QStringLiteral("Pustaka sandi tidak dapat disiapkan"));
        return false;
    }
    const QByteArray hash = stored.toLatin1();
    const QByteArray pw = password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), pw.constData(), quint64(pw.size())) == 0;
}

} // namespace kliniva::shell
