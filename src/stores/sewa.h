#pragma once
// The store of the lending layout's loans (DATASEWA), one row per loan; the table exists
// where the lending layout made it. Only the export reads it.

#include "core/database.h"

namespace kliniva::stores::sewa {

// Every row with every column as stored (the export).
core::Rows semua();

} // namespace kliniva::stores::sewa
