#pragma once

// freexl's functions, loaded when the first .xls workbook is read.

#include "platform/pustaka.h"

#include <freexl.h>

// clang-format off
#define KLINIVA_FUNGSI_FREEXL(X) \
    X(freexl_open) X(freexl_close) X(freexl_get_info) X(freexl_get_worksheet_name) \
    X(freexl_select_active_worksheet) X(freexl_worksheet_dimensions) X(freexl_get_cell_value)
// clang-format on

namespace kliniva::platform {

KLINIVA_PUSTAKA(FreeXlFungsi, freexl, KLINIVA_FUNGSI_FREEXL, "libfreexl.so.1")

} // namespace kliniva::platform
