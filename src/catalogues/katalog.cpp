/*
 * Defines the four catalogues as a fixed table of Katalog records and builds the list
 * configuration they share. Also provides the list window that opens AaKatalogInput for adding and
 * editing entries. katalog() returns a reference into a function-local static array, so each
 * record lasts for the whole program and a dialog may keep a reference to it. pasangKatalog
 * registers a window maker under each catalogue's ribbon key; the diagnosis maker builds an
 * AaDiagnosis.
 */
#include "catalogues/katalog.h"

#include "catalogues/aadiagnosis.h"
#include "catalogues/aakataloginput.h"
#include "core/angka.h"
#include "shell/dialog.h"
#include "shell/modul.h"

namespace kliniva::catalogues {

namespace {

Katalog buat(JenisKatalog jenis, const char* pita, const char* nama, const char* judul)
{
    const QString n = QString::fromLatin1(nama);
    // Every window name comes from one stem. For example, "Tindakan" gives AaTindakan,
    // AaTindakanInput and AaTindakanHapus.
    return Katalog{jenis,
                   QString::fromLatin1(pita),
                   QStringLiteral("Aa") + n,
                   QString::fromLatin1(judul),
                   stores::katalog::namaTabel(jenis),
                   n,
                   QStringLiteral("Aa") + n + QStringLiteral("Input"),
                   QStringLiteral("Aa") + n + QStringLiteral("Hapus")};
}

} // namespace

const Katalog& katalog(JenisKatalog jenis)
{
    static const Katalog semua[] = {
        buat(JenisKatalog::PemeriksaanFisik, "pemerikasaanfisik", "PemeriksaanFisik", "PEMERIKSAAN FISIK"),
        buat(JenisKatalog::Tindakan, "tindakan", "Tindakan", "TINDAKAN"),
        buat(JenisKatalog::LayananTambahan, "layanantambahan", "LayananTambahan", "LAYANAN TAMBAHAN"),
        buat(JenisKatalog::Diagnosis, "diagnosis", "Diagnosis", "DIAGNOSIS"),
    };
    // Indexing by int(jenis) needs the array order to match the enum's values.
    return semua[int(jenis)];
}

listwindow::KonfigurasiMaster konfigurasiKatalog(const Katalog& k)
{
    listwindow::KonfigurasiMaster m;
    m.namaJendela = k.namaJendela;
    m.judul = k.judul;
    m.tabel = k.tabel;
    m.lebarNo = 800;
    m.kolom = {
        {QStringLiteral("KODE"), 2000, QStringLiteral("Kode"), {}},
        {QStringLiteral("DESKRIPSI"), 6000, QStringLiteral("Nama"), {}},
        {QStringLiteral("BIAYA"), 2000, QStringLiteral("Biaya"), core::selBiaya},
    };
    m.kunci = QStringLiteral("Kode");
    // The list starts in code order, and a search keeps that same order.
    m.urutanAwal = stores::katalog::urutanKode();
    m.kolomCari = {QStringLiteral("Kode"), QStringLiteral("Nama")};
    m.urutanCari = stores::katalog::urutanKode();
    m.hak = k.hak;
    m.kolomJudulHapus = QStringLiteral("Nama");
    m.namaDialogHapus = k.namaHapus;
    return m;
}

// ---- list windows ----------------------------------------------------------------------

JendelaKatalog::JendelaKatalog(const Katalog& k, const listwindow::KonfigurasiMaster& konfigurasi, QWidget* parent)
    : JendelaMaster(konfigurasi, parent)
    , katalog_(k)
{
}

JendelaKatalog::JendelaKatalog(const Katalog& k, const listwindow::KonfigurasiMaster& konfigurasi, QWidget* parent,
                               TundaMuat t)
    : JendelaMaster(konfigurasi, parent, t)
    , katalog_(k)
{
}

AaKatalogInput* JendelaKatalog::dialogInput() const
{
    return input_;
}

void JendelaKatalog::bukaTambah()
{
    // The dialog is put in add mode before it is shown, and input_ keeps it for dialogInput().
    auto* dlg = new AaKatalogInput(katalog_, this);
    dlg->modeTambah();
    input_ = dlg;
    shell::TampilkanDialog(dlg, nullptr);
}

void JendelaKatalog::bukaEdit(const QString& kunci)
{
    // The entry is read before any dialog is built. A failed or missing read stops here, with the
    // not-found wording passed to bacaUntukEdit.
    const std::optional<stores::katalog::Baris> entri = bacaUntukEdit(
        "JendelaKatalog.bukaEdit", [&] { return stores::katalog::cari(katalog_.jenis, kunci); },
        AaKatalogInput::pesanTidakDitemukan());
    if (!entri)
        return;
    auto* dlg = new AaKatalogInput(katalog_, this);
    // modeEdit receives the key and a fill step that puts the read entry into the fields. The step
    // captures entri and dlg by reference.
    dlg->modeEdit(kunci, [&] { dlg->isiDariRecord(*entri); });
    input_ = dlg;
    shell::TampilkanDialog(dlg, nullptr);
}

AaKatalog::AaKatalog(JenisKatalog jenis, QWidget* parent)
    : JendelaKatalog(katalog(jenis), konfigurasiKatalog(katalog(jenis)), parent)
{
}

void pasangKatalog()
{
    // The three fee catalogues share the AaKatalog window; each maker captures its own kind by
    // value.
    for (JenisKatalog j : {JenisKatalog::PemeriksaanFisik, JenisKatalog::Tindakan, JenisKatalog::LayananTambahan})
        shell::daftarkanModul(katalog(j).kunciPita, [j] { return new AaKatalog(j); });
    shell::daftarkanModul(katalog(JenisKatalog::Diagnosis).kunciPita, [] { return new AaDiagnosis; });
}

} // namespace kliniva::catalogues
