/*
 * Hands the loans table (DATASEWA) to the shared list helpers, for its rows keyed by Kode and for
 * its date columns.
 */
#include "stores/sewa.h"

#include "stores/daftar.h"

namespace kliniva::stores::sewa {

bool semua(QVariantList& posisi, int batas, const daftar::PerBaris& perBaris)
{
    return daftar::semuaKolomSebagian(QStringLiteral("DATASEWA"), QStringLiteral("Kode"), {}, {}, posisi, batas, perBaris);
}

QList<bool> kolomTanggal()
{
    return daftar::kolomTanggal(QStringLiteral("DATASEWA"));
}

} // namespace kliniva::stores::sewa
