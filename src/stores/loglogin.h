#pragma once
// The store of the sign-in log (LOGLOGIN): date, name, time and status of a sign-in; this
// program writes none. Only the export reads it.

#include "stores/daftar.h"

namespace kliniva::stores::loglogin {

// Every row with every column as stored, a part at a time (the export; see
// daftar::semuaKolomSebagian).
bool semua(QVariantList& posisi, int batas, const daftar::PerBaris& perBaris);
// Which of those columns hold dates (daftar::kolomTanggal).
QList<bool> kolomTanggal();

} // namespace kliniva::stores::loglogin
