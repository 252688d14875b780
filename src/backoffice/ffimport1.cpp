/*
 * Holds the book import settings in one DefinisiImport built on first use: window name, title,
 * target table with key column Kode, template workbook, and completion message and caption. Each
 * row of the local column table becomes one KolomImport. Its template header fills the first and
 * third fields, and the name read from the sheet fills the second and fourth.
 */
#include "backoffice/ffimport1.h"

#include "stores/barang.h"

namespace kliniva::backoffice {

const import_::DefinisiImport& definisiBuku()
{
    // A function-local static is initialised once, on the first call; every later call returns the
    // same object.
    static const import_::DefinisiImport d = [] {
        import_::DefinisiImport d;
        d.namaJendela = QStringLiteral("FfImport1");
        d.judul = QStringLiteral("IMPORT DATA BUKU");
        d.tabel = stores::barang::namaTabel();
        d.kunci = QStringLiteral("Kode");
        d.berkasTemplat = QStringLiteral("TemplateBuku.xlsx");
        // Together with selaluTambah this gives no mode choice, with each row added as new.
        d.denganMode = false;
        d.selaluTambah = true;
        d.pesanSelesai = QStringLiteral("Imported");
        d.judulSelesai = QStringLiteral("Status");
        // Template header, name read from the sheet, preview caption, target column.
        const struct {
            const char* templat;
            const char* bacaan;
            import_::JenisKolom jenis;
        } kolom[] = {
            {"Kode", "Kode", import_::JenisKolom::Teks},
            {"Judul", "Judul", import_::JenisKolom::Memo},
            {"Pengarang", "Pengarang", import_::JenisKolom::Teks},
            {"Penerbit", "PENERBIT", import_::JenisKolom::Teks},
            {"TahunTerbit", "TahunTerbit", import_::JenisKolom::Teks},
            {"TempatTerbit", "TempatTerbit", import_::JenisKolom::Teks},
            {"Halaman", "Halaman", import_::JenisKolom::Teks},
            {"Tinggi", "Tinggi", import_::JenisKolom::Teks},
            {"ddc", "ddc", import_::JenisKolom::Teks},
            {"isbn", "isbn", import_::JenisKolom::Teks},
            {"Jumlah", "Jumlah", import_::JenisKolom::Teks},
            {"Sumber", "Sumber", import_::JenisKolom::Teks},
            {"Tanggal", "Tanggal", import_::JenisKolom::Teks},
            {"NoInventaris", "NoInventaris", import_::JenisKolom::Teks},
            {"Rak", "Rak", import_::JenisKolom::Teks},
            {"keterangan", "keterangan", import_::JenisKolom::Memo},
        };
        // Penerbit is the only column whose two names differ. {"Penerbit", "PENERBIT", Teks}
        // becomes {"Penerbit", "PENERBIT", "Penerbit", "PENERBIT", Teks}.
        for (const auto& k : kolom)
            d.kolom << import_::KolomImport{QString::fromLatin1(k.templat), QString::fromLatin1(k.bacaan),
                                            QString::fromLatin1(k.templat), QString::fromLatin1(k.bacaan), k.jenis};
        return d;
    }();
    return d;
}

} // namespace kliniva::backoffice
