#include "visits/panelpasien.h"

#include "controls/labelnilai.h"
#include "controls/penata.h"

#include <QLabel>

namespace kliniva::visits {

namespace {

// The panel's columns: where the captions and the values begin, in twips; a value's room
// ends a blank before the next column's caption, the last one's before the panel's edge.
constexpr int kJudul[] = {240, 3240, 6360};
constexpr int kNilai[] = {1080, 4320, 7920};
constexpr int kLebarPanel = 11175;
constexpr int kTinggiPanel = 975;
// The lines, and the line under them where only the address stands (up to the button under
// the right-hand pairs, to the panel's bottom).
constexpr int kBaris[] = {120, 360, 600};
constexpr int kAkhirAlamat = 6360;
// The blank a value leaves before what follows it on its line.
constexpr int kJarak = 60;

} // namespace

void buatPanelPasien(const controls::Penata& p, const QColor& biru, const QColor& warnaNilai, const char* judulTengah,
                     const char* namaTengah, const PanelPasien& panel)
{
    // A caption, and its value in the room up to the next column (`akhir`: up to there) and
    // down to the next line.
    const auto pasang = [&](const char* judul, const char* nama, int kolom, int baris, int akhir = 0) -> QLabel* {
        p.label(QString::fromLatin1(judul), kJudul[kolom], kBaris[baris], biru);
        if (!akhir)
            akhir = kolom + 1 < 3 ? kJudul[kolom + 1] : kLebarPanel;
        const int bawah = baris + 1 < 3 ? kBaris[baris + 1] : kTinggiPanel;
        return p.labelNilai(QString::fromLatin1(nama), kNilai[kolom], kBaris[baris], akhir - kJarak - kNilai[kolom],
                            bawah - kBaris[baris], warnaNilai);
    };
    *panel.kode = pasang("NRM", "TxtKodePasien2", 0, 0);
    *panel.nama = pasang("Nama", "TxtNama", 0, 1);
    *panel.alamat = pasang("Alamat", "TxtAlamat", 0, 2, kAkhirAlamat);
    *panel.tengah = pasang(judulTengah, namaTengah, 1, 0);
    *panel.umur = pasang("Umur", "TxtUmur", 1, 1);
    *panel.tanggalRegistrasi = pasang("Tgl. Registrasi", "TxtTanggalRegistrasi", 2, 0);
    *panel.kunjunganKe = pasang("Kunjungan Ke", "TxtKunjunganKe", 2, 1);
}

} // namespace kliniva::visits
