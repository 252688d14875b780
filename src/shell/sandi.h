#pragma once
// Operator passwords. A password is stored as a salted Argon2id hash string and is only
// ever checked against that hash; nothing turns a stored value back into a password.

#include <QString>
#include <optional>

namespace kliniva::shell {

// The stored form of a password: a salted Argon2id hash (fits the 250-character column).
// After a failure (no memory) the failure is shown and the result holds no value.
std::optional<QString> Encrypt(const QString& password);

// True when `stored` is an Argon2id hash string.
bool adalahHashSandi(const QString& stored);

// True when `password` matches the stored form. A stored value that is not an Argon2id
// hash (empty, missing, or written in any other form) never matches. When the password
// library cannot be made ready, that is shown and nothing matches.
bool CocokSandi(const QString& password, const QString& stored);

} // namespace kliniva::shell
