#pragma once

// freexl's functions, loaded when the first .xls workbook is read.

#include "platform/pustaka.h"

#include <freexl.h>

#define KLINIVA_FUNGSI_FREEXL(X) \
    X(freexl_open) \
    X(freexl_close) \
    X(freexl_get_info) \
    X(freexl_get_worksheet_name) \
    X(freexl_select_active_worksheet) \
    X(freexl_worksheet_dimensions) \
    X(freexl_get_cell_value)

namespace kliniva::platform {

struct FreeXlFungsi {
    KLINIVA_TABEL_PUSTAKA(KLINIVA_FUNGSI_FREEXL, "libfreexl.so.1")
};

// The table once loaded; its pointers are null when pustaka<FreeXlFungsi>().ada is false.
inline const FreeXlFungsi& freexl()
{
    return pustaka<FreeXlFungsi>().fungsi;
}

} // namespace kliniva::platform
