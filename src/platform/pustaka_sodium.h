#pragma once

// libsodium's functions, loaded when the first password is hashed or checked. Whoever loads it
// calls sodium_init() once before anything else.

#include "platform/pustaka.h"

#include <sodium.h>

// clang-format off
#define KLINIVA_FUNGSI_SODIUM(X) \
    X(sodium_init) X(crypto_pwhash_str) X(crypto_pwhash_str_verify)
// clang-format on

namespace kliniva::platform {

KLINIVA_PUSTAKA(SodiumFungsi, sodium, KLINIVA_FUNGSI_SODIUM, "libsodium.so.23")

} // namespace kliniva::platform
