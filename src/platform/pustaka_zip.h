#pragma once

// libzip's functions, loaded when the first .xlsx workbook is read.

#include "platform/pustaka.h"

#include <zip.h>

// clang-format off
#define KLINIVA_FUNGSI_ZIP(X) \
    X(zip_open) X(zip_discard) X(zip_stat_init) X(zip_stat) X(zip_fopen) X(zip_fread) X(zip_fclose)
// clang-format on

namespace kliniva::platform {

KLINIVA_PUSTAKA(ZipFungsi, libzip, KLINIVA_FUNGSI_ZIP, "libzip.so.4")

} // namespace kliniva::platform
