/*
 * Declares MariaDbFungsi, a table of the client functions listed in KLINIVA_FUNGSI_MARIADB. It
 * also declares mariadb(), which loads libmariadb.so.3 on first use and returns the table, its
 * pointers null when loading failed.
 */
#pragma once

// The MariaDB client library's functions, loaded when the server back-end first connects.

#include "platform/pustaka.h"

#include <mysql.h>

// clang-format off
#define KLINIVA_FUNGSI_MARIADB(X) \
    X(mysql_init) X(mysql_options) X(mysql_real_connect) X(mysql_close) X(mysql_errno) \
    X(mysql_error) X(mysql_get_socket) X(mysql_real_query) X(mysql_store_result) \
    X(mysql_free_result) X(mysql_field_count) X(mysql_affected_rows) X(mysql_num_fields) \
    X(mysql_fetch_fields) X(mysql_fetch_row) X(mysql_fetch_lengths) X(mysql_stmt_init) \
    X(mysql_stmt_prepare) X(mysql_stmt_param_count) X(mysql_stmt_bind_param) X(mysql_stmt_execute) \
    X(mysql_stmt_affected_rows) X(mysql_stmt_result_metadata) X(mysql_stmt_store_result) \
    X(mysql_stmt_bind_result) X(mysql_stmt_fetch) X(mysql_stmt_fetch_column) \
    X(mysql_stmt_free_result) X(mysql_stmt_reset) X(mysql_stmt_close) X(mysql_stmt_errno) \
    X(mysql_stmt_error)
// clang-format on

namespace kliniva::platform {

// Each listed name must be a function declared by mysql.h, because each member's type is decltype
// of that function.
KLINIVA_PUSTAKA(MariaDbFungsi, mariadb, KLINIVA_FUNGSI_MARIADB, "libmariadb.so.3")

} // namespace kliniva::platform
