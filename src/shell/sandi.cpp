#include "shell/sandi.h"

#include "platform/services.h"

#include <sodium.h>

namespace kliniva::shell {

namespace {

// Argon2id cost: two passes over 19 MiB, the commonly recommended floor for interactive
// sign-in. The cost is kept inside each hash, so stored hashes stay valid if it changes.
constexpr unsigned long long kOpsLimit = 2;
constexpr size_t kMemLimit = 19u * 1024u * 1024u;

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
    if (crypto_pwhash_str(out, pw.constData(), quint64(pw.size()), kOpsLimit, kMemLimit)
        != 0) {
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
    if (!adalahHashSandi(stored) || !siapSodium())
        return false;
    const QByteArray hash = stored.toLatin1();
    const QByteArray pw = password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), pw.constData(), quint64(pw.size())) == 0;
}

} // namespace kliniva::shell
