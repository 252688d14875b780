#include "core/kunciberkas.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <thread>

// The plain SHA-1 calls: their contexts are structures that copy for next to nothing, where
// the EVP digest interface copies a context through the provider layer at every step (about
// 1.4 times as slow for this loop).
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/sha.h>

namespace kliniva::core {

namespace {

constexpr std::size_t kBlok = SHA_DIGEST_LENGTH;   // 20 bytes of output per block
constexpr std::size_t kBlokHash = SHA_CBLOCK;      // 64 bytes: HMAC's key block

// HMAC-SHA1's inner and outer hashes with the key block already fed in: each round starts
// from copies of them instead of hashing the padded key twice again.
struct Hmac {
    SHA_CTX dalam;
    SHA_CTX luar;

    explicit Hmac(QByteArrayView password)
    {
        unsigned char kunci[kBlokHash] = {};
        if (std::size_t(password.size()) > kBlokHash)
            SHA1(reinterpret_cast<const unsigned char*>(password.data()), std::size_t(password.size()), kunci);
        else if (!password.isEmpty())
            std::memcpy(kunci, password.data(), std::size_t(password.size()));
        unsigned char pad[kBlokHash];
        for (std::size_t i = 0; i < kBlokHash; ++i)
            pad[i] = kunci[i] ^ 0x36;
        SHA1_Init(&dalam);
        SHA1_Update(&dalam, pad, kBlokHash);
        for (std::size_t i = 0; i < kBlokHash; ++i)
            pad[i] = kunci[i] ^ 0x5c;
        SHA1_Init(&luar);
        SHA1_Update(&luar, pad, kBlokHash);
        OPENSSL_cleanse(pad, sizeof pad);
        OPENSSL_cleanse(kunci, sizeof kunci);
    }
    ~Hmac()
    {
        OPENSSL_cleanse(&dalam, sizeof dalam);
        OPENSSL_cleanse(&luar, sizeof luar);
    }
    Hmac(const Hmac&) = delete;
    Hmac& operator=(const Hmac&) = delete;
};

// Output block `nomor` (from 1): U1 = HMAC(salt || nomor), Ui = HMAC(Ui-1), T = U1 ^ ... ^ Un.
// Writes its first `panjang` bytes.
void blok(const Hmac& hmac, QByteArrayView salt, int iterations, quint32 nomor, unsigned char* out,
          std::size_t panjang)
{
    SHA_CTX c = hmac.dalam;
    unsigned char u[kBlok];
    unsigned char t[kBlok];
    const unsigned char urutan[4] = {static_cast<unsigned char>(nomor >> 24), static_cast<unsigned char>(nomor >> 16),
                                     static_cast<unsigned char>(nomor >> 8), static_cast<unsigned char>(nomor)};
    SHA1_Update(&c, salt.data(), std::size_t(salt.size()));
    SHA1_Update(&c, urutan, sizeof urutan);
    SHA1_Final(u, &c);
    c = hmac.luar;
    SHA1_Update(&c, u, kBlok);
    SHA1_Final(u, &c);
    std::memcpy(t, u, kBlok);
    for (int i = 1; i < iterations; ++i) {
        c = hmac.dalam;
        SHA1_Update(&c, u, kBlok);
        SHA1_Final(u, &c);
        c = hmac.luar;
        SHA1_Update(&c, u, kBlok);
        SHA1_Final(u, &c);
        for (std::size_t j = 0; j < kBlok; ++j)
            t[j] ^= u[j];
    }
    std::memcpy(out, t, panjang);
    OPENSSL_cleanse(&c, sizeof c);
    OPENSSL_cleanse(u, sizeof u);
    OPENSSL_cleanse(t, sizeof t);
}

// Blocks `dari` and after, up to the end of `out`.
void blokSejak(const Hmac& hmac, QByteArrayView salt, int iterations, quint32 dari, std::span<unsigned char> out)
{
    for (std::size_t awal = std::size_t(dari - 1) * kBlok; awal < out.size(); awal += kBlok, ++dari)
        blok(hmac, salt, iterations, dari, out.data() + awal, std::min(kBlok, out.size() - awal));
}

constexpr char kHeksa[] = "0123456789ABCDEF";

} // namespace

void pbkdf2HmacSha1(QByteArrayView password, QByteArrayView salt, int iterations, std::span<unsigned char> out)
{
    if (out.empty())
        return;
    iterations = std::max(1, iterations);
    const Hmac hmac(password);
    if (out.size() <= kBlok) {
        blokSejak(hmac, salt, iterations, 1, out);
        return;
    }
    std::thread lain;
    try {
        lain = std::thread([&] { blokSejak(hmac, salt, iterations, 2, out); });
    } catch (const std::system_error&) {
        // No thread to be had: the other blocks follow on this one.
        blokSejak(hmac, salt, iterations, 1, out);
        return;
    }
    blok(hmac, salt, iterations, 1, out.data(), kBlok);
    lain.join();
}

KunciMentah::KunciMentah(QByteArrayView password, QByteArrayView salt)
{
    unsigned char kunci[kPanjangKunci];
    pbkdf2HmacSha1(password, salt, kPutaranKunci, kunci);
    std::size_t n = 0;
    text_[n++] = 'x';
    text_[n++] = '\'';
    for (unsigned char b : kunci) {
        text_[n++] = kHeksa[b >> 4];
        text_[n++] = kHeksa[b & 0x0F];
    }
    text_[n++] = '\'';
    OPENSSL_cleanse(kunci, sizeof kunci);
}

KunciMentah::~KunciMentah()
{
    OPENSSL_cleanse(text_.data(), text_.size());
}

} // namespace kliniva::core
