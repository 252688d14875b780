#pragma once
// The store of the sign-in log (LOGLOGIN): date, name, time and status of a sign-in; this
// program writes none. Only the export reads it.

#include "core/database.h"

namespace kliniva::stores::loglogin {

// Every row with every column as stored (the export).
core::Rows semua();

} // namespace kliniva::stores::loglogin
