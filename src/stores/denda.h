#pragma once
// The store of the lending layout's fine income (PENDAPATANDENDA), one row per fine paid;
// the table exists where the lending layout made it. Only the export reads it.

#include "stores/daftar.h"

namespace kliniva::stores::denda {

// Every row with every column as stored, a part at a time (the export; see
// daftar::semuaKolomSebagian).
bool semua(QVariantList& posisi, int batas, const daftar::PerBaris& perBaris);
// Which of those columns hold dates (daftar::kolomTanggal).
QList<bool> kolomTanggal();

} // namespace kliniva::stores::denda
