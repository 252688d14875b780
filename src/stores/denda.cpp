/*
 * Hands the export the fine-income table PENDAPATANDENDA: every stored column, a part at a time,
 * keyed on Kode, and which columns hold dates.
 */
#include "stores/denda.h"

#include "stores/daftar.h"

namespace kliniva::stores::denda {

bool semua(QVariantList& posisi, int batas, const daftar::PerBaris& perBaris)
{
    return daftar::semuaKolomSebagian(QStringLiteral("PENDAPATANDENDA"), QStringLiteral("Kode"), {}, {}, posisi, batas, perBaris);
}

QList<bool> kolomTanggal()
{
    return daftar::kolomTanggal(QStringLiteral("PENDAPATANDENDA"));
}

} // namespace kliniva::stores::denda
