#pragma once
// The store of the lending layout's fine income (PENDAPATANDENDA), one row per fine paid;
// the table exists where the lending layout made it. Only the export reads it.

#include "core/database.h"

namespace kliniva::stores::denda {

// Every row with every column as stored (the export).
core::Rows semua();

} // namespace kliniva::stores::denda
