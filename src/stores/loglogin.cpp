/*
 * Gives the export the LOGLOGIN table through daftar: every column, read in parts keyed by Kode,
 * and which columns hold dates.
 */
#include "stores/loglogin.h"

#include "stores/daftar.h"

namespace kliniva::stores::loglogin {

bool semua(QVariantList& posisi, int batas, const daftar::PerBaris& perBaris)
{
    return daftar::semuaKolomSebagian(QStringLiteral("LOGLOGIN"), QStringLiteral("Kode"), {}, {}, posisi, batas, perBaris);
}

QList<bool> kolomTanggal()
{
    return daftar::kolomTanggal(QStringLiteral("LOGLOGIN"));
}

} // namespace kliniva::stores::loglogin
