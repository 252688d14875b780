#pragma once
// CcTransaksi: the visit form. One visit of one patient at a time: the patient found by
// number, the complaint, an examination, a diagnosis, a procedure and at most one
// additional service from the catalogues with their fees, a note, four photographs and
// the running total; "1. Simpan" stores it with its cash-book income, "2. Cetak" prints
// the receipt, "3. Baru" starts the next visit.

#include "core/ketikansibuk.h"
#include "visits/cctransaksi_simpan.h"
#include "visits/struk.h"

#include <QWidget>
#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTimer;

namespace kliniva::controls {
class TombolKilau;
}

namespace kliniva::visits {

class GambarMini;
class SlotFoto;

class CcTransaksi final : public QWidget {
    Q_OBJECT
public:
    explicit CcTransaksi(QWidget* parent = nullptr);

    // The procedures of the form.
    void AturBaru();
    void BERSIHkanisian();
    void ENABLEisian();
    void DisableIsian();
    void MenampilkanKonfirmasiPasien();
    void MenampilkanDataPenyewa();
    void HitungTotalBiaya();

    // The buttons' steps, callable from tests.
    void simpan();
    void cetak();
    void baru();
    void keluar();
    void bukaDetailKunjungan();
    void bukaPemilihPasien();
    void bukaPasienBaru();
    void bukaKatalog(int baris); // 0 examination, 1 diagnosis, 2 procedure, 3 additional service

    // The visit as the controls hold it.
    DataKunjungan dataKunjungan() const;
    DataStruk dataStruk() const;
    SlotFoto* slotFoto(int i) const { return slot_[size_t(i)]; }

    QLineEdit* TxtKodePasien;
    controls::TombolKilau* CmdPasien;
    controls::TombolKilau* CmdRegistrasiPasienBaru;
    QLabel* TxtKodePasien2;
    QLabel* TxtNama;
    QLabel* TxtAlamat;
    QLabel* TxtAlergi;
    QLabel* TxtUmur;
    QLabel* TxtTanggalRegistrasi;
    QLabel* TxtKunjunganKe;
    controls::TombolKilau* CmdDetailKunjungan;
    QPlainTextEdit* TxtAnamnesaNama;
    std::array<QLabel*, 4> TxtKode;          // examination, diagnosis, procedure, additional service
    std::array<QPlainTextEdit*, 4> TxtNamaBaris;
    std::array<controls::TombolKilau*, 4> CmdPilih;
    std::array<QLineEdit*, 4> TxtBiaya;
    QPlainTextEdit* TxtCatatan;
    std::array<controls::TombolKilau*, 4> CmdFoto;
    std::array<GambarMini*, 4> ImgFoto;
    QLabel* TxtFaktur;
    controls::TombolKilau* CmdSimpan;
    controls::TombolKilau* CmdCetak;
    controls::TombolKilau* CmdBaru;
    QLineEdit* TxtTotalBiaya;
    controls::TombolKilau* CmdKeluar;
    QTimer* Timer1;

    // Convenience names of the rows.
    QPlainTextEdit* TxtPemeriksaanFisikNama() const { return TxtNamaBaris[0]; }
    QPlainTextEdit* TxtDiagnosisNama() const { return TxtNamaBaris[1]; }
    QPlainTextEdit* TxtTindakanNama() const { return TxtNamaBaris[2]; }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    bool periksaIsian();
    // The fees and their total each fit the column they are stored in; otherwise the first
    // that does not is refused (shell::periksaBiaya), and false.
    bool periksaBiaya();
    void kunciPilihanPasien();
    void kosongkanLabelPasien();

    // The lookups as the operator types, on a file that another program holds.
    core::KetikanSibuk ketikanSibuk_;
    QFrame* frame1_;
    QWidget* picture1_;
    QFrame* frameTengah_;
    std::array<SlotFoto*, 4> slot_{};
};

// The age label's text: this year minus the birth year (year 0 without a birth date)
// and " tahun"; empty when that number exceeds 1000.
QString teksUmur(const QDate& lahir, const QDate& hariIni);

// Registers the visit form under the ribbon key "transaksilayanan".
void pasangTransaksi();

} // namespace kliniva::visits
