#pragma once

// libxlsxwriter's functions, loaded when the first workbook is written.

#include "platform/pustaka.h"

#include <xlsxwriter.h>

// clang-format off
#define KLINIVA_FUNGSI_XLSXWRITER(X) \
    X(workbook_new_opt) X(workbook_add_worksheet) X(workbook_add_format) X(workbook_close) \
    X(lxw_strerror) X(format_set_bold) X(format_set_font_color) X(format_set_bg_color) \
    X(format_set_pattern) X(format_set_num_format_index) X(worksheet_write_string) \
    X(worksheet_write_number) X(worksheet_write_datetime) X(worksheet_write_blank) \
    X(worksheet_set_column)
// clang-format on

namespace kliniva::platform {

KLINIVA_PUSTAKA(XlsxWriterFungsi, xlsxwriter, KLINIVA_FUNGSI_XLSXWRITER, "libxlsxwriter.so.4")

} // namespace kliniva::platform
