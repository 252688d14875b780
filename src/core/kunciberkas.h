#pragma once
// The key of an encrypted database file, derived here instead of by the engine.
//
// SQLCipher 3 derives a file's 32-byte AES key from the passphrase and the file's first 16
// bytes (its salt) with PBKDF2-HMAC-SHA1 over 64,000 rounds, the bulk of the time an open
// takes. Done here, with the HMAC's inner and outer states hashed once and the two 20-byte
// output blocks computed at the same time, it costs a fraction of that; the engine is then
// handed the key itself in its raw-key form and derives nothing but its page-check key.

#include <QByteArrayView>

#include <array>
#include <cstddef>
#include <span>

namespace kliniva::core {

// PBKDF2 with HMAC-SHA1: fills `out` from the password and the salt after `iterations`
// rounds (at least 1). The output's 20-byte blocks are independent of each other: the first
// is computed on the calling thread, the others meanwhile on a thread of their own (no Qt
// object is used there). Every intermediate value is wiped before this returns.
void pbkdf2HmacSha1(QByteArrayView password, QByteArrayView salt, int iterations, std::span<unsigned char> out);

// The engine's defaults that the key depends on.
inline constexpr int kSaltBerkas = 16;
inline constexpr int kPutaranKunci = 64000;
inline constexpr int kPanjangKunci = 32;

// The raw-key text `x'<64 hex digits>'` for a file's salt and password, as the engine takes
// it in place of a passphrase. Held for as short a time as possible: wiped when it goes,
// never copied.
class KunciMentah {
public:
    KunciMentah(QByteArrayView password, QByteArrayView salt);
    ~KunciMentah();
    KunciMentah(const KunciMentah&) = delete;
    KunciMentah& operator=(const KunciMentah&) = delete;

    QByteArrayView teks() const { return {text_.data(), qsizetype(text_.size())}; }

private:
    std::array<char, 2 * kPanjangKunci + 3> text_{};
};

} // namespace kliniva::core
