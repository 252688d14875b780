#pragma once
// The new-patient dialog of the two desks (the visit form's CcTransaksiRegistrasiPasien
// and the registration desk's CcRegistrasiRegistrasiPasien). The operator types a
// patient number or draws the next automatic one ("PSN" and seven digits), fills in the
// patient and saves: the patient row and the registration fee's cash-book income row are
// written together, then the number goes to the desk that opened the dialog.
//
// A desk opens its copy with PasienBaru::buka(salinan, penerima), after putting the
// focus into its number box; the dialog is shown over the disabled main window.

#include <QDate>
#include <QPointer>
#include <QWidget>
#include <functional>

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

namespace kliniva::controls {
class TombolKilau;
}

namespace kliniva::visits {

// The two copies differ in layout and in where the focus goes when they close.
enum class SalinanPasienBaru { Transaksi, Registrasi };

// What a successful save hands to the desk that opened the dialog.
struct PenerimaPasienBaru {
    QPointer<QWidget> meja; // the desk; nothing is called once it is gone
    // Puts the new number into the desk (its TxtKodePasien2 and then its number box,
    // whose change handling runs) and shows the patient (MenampilkanDataPenyewa).
    std::function<void(const QString& nomor)> terimaNomor;
    // Unloads the desk's confirmation dialog when the number box opened one.
    std::function<void()> tutupKonfirmasi;
    // The dialog closed; `tersimpan` after a save ("Finish").
    std::function<void(bool tersimpan)> sesudahTutup;
};

// The next automatic patient number. Reads the automatic code "NRM", counts on from the
// seven digits behind "PSN", passes over numbers that a patient already holds, and stores
// the number drawn as the new counter, all in one transaction. On a server it waits for a
// counter another desk holds, and draws anew when it met other desks' draws of the same
// moment, kTungguNomor in all (visits/nomor.h, ulangiBilaBentrok); then it fails as Busy.
// Shows nothing; a counter that cannot be read or written throws core::DatabaseError,
// and nothing is drawn.
QString buatNomorRekamMedis();

// The number text of count n: "PSN" and n in seven digits; "PSN" alone from 10,000,000 on.
QString formatNomorRekamMedis(qint64 n);

class PasienBaru final : public QWidget {
    Q_OBJECT
public:
    PasienBaru(SalinanPasienBaru salinan, PenerimaPasienBaru penerima);
    ~PasienBaru() override;

    static PasienBaru* buka(SalinanPasienBaru salinan, PenerimaPasienBaru penerima);

    static QDate tanggalLahirAwal() { return QDate(2000, 12, 31); }

    // "Auto": the next automatic number into the number box.
    void BuatNomorRekamMedis();
    // "&Simpan", Ctrl+S, Alt+S.
    void simpan();
    // "Cetak Kartu".
    void cetakKartu();

    QLineEdit* TxtKode;
    QLineEdit* TxtNama;
    QPlainTextEdit* TxtAlamat;
    QLineEdit* TxtLahirTempat;
    QDateEdit* TxtLahirTanggal;
    QDateEdit* TxtLahirTanggal2;
    QPlainTextEdit* TxtAlergi;
    QPlainTextEdit* TxtKeterangan;
    QDateEdit* TxtTanggalRegistrasi;
    QLineEdit* TxtBiayaRegistrasi;
    QLineEdit* TxtUmur;
    controls::TombolKilau* CmdKodeAuto;
    controls::TombolKilau* CmdKartu;
    controls::TombolKilau* CmdSimpan;
    controls::TombolKilau* CmdKeluar;

private:
    void DisableIsian();
    bool tekanKunci(int huruf);

    SalinanPasienBaru salinan_;
    PenerimaPasienBaru penerima_;
    bool tersimpan_ = false;
};

} // namespace kliniva::visits
