#pragma once
// A list window of the patient table built on the pattern alone, with no entry dialog of its
// own: the pattern's behaviour without a module's.

#include "listwindow/jendelamaster.h"
#include "stores/pasien.h"

namespace kliniva::testing {

inline listwindow::KonfigurasiMaster konfigurasiUji()
{
    listwindow::KonfigurasiMaster k;
    k.namaJendela = QStringLiteral("DaftarUji");
    k.judul = QStringLiteral("DAFTAR");
    k.tabel = stores::pasien::namaTabel();
    k.kolom = {{QStringLiteral("KODE"), 1500, QStringLiteral("Kode"), {}},
               {QStringLiteral("NAMA"), 3000, QStringLiteral("Nama"), {}}};
    k.urutanAwal = stores::pasien::urutanKodeNaik();
    k.urutanCari = k.urutanAwal;
    k.kolomCari = {QStringLiteral("Kode"), QStringLiteral("Nama")};
    k.hak = QStringLiteral("Pasien");
    k.namaDialogHapus = QStringLiteral("DaftarUjiHapus");
    return k;
}

class DaftarUji final : public listwindow::JendelaMaster {
public:
    DaftarUji()
        : JendelaMaster(konfigurasiUji())
    {
    }

protected:
    void bukaTambah() override {}
    void bukaEdit(const QString&) override {}
};

} // namespace kliniva::testing
