#pragma once
// AaPasienInput: the patient entry and edit dialog, with its window printout and the
// patient data sheet.

#include "core/database.h"
#include "core/gagaltulis.h"
#include "listwindow/dialogentrimaster.h"
#include "platform/print.h"
#include "stores/pasien.h"
#include "stores/pengaturan.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

#include <optional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

namespace kliniva::controls {
class TombolKilau;
}

namespace kliniva::listwindow {
class JendelaMaster;
class PengamatKunci;
}

namespace kliniva::patients {

class AaPasienInput final : public listwindow::DialogEntriMaster {
    Q_OBJECT
public:
    // Loading: a new connection, the dialog colour, every field at its starting value.
    explicit AaPasienInput(listwindow::JendelaMaster* daftar);

    // The starting dates of the pickers.
    static QDate tanggalLahirAwal() { return QDate(2000, 12, 31); }
    static QDate tanggalRegistrasiAwal() { return QDate(2011, 5, 1); }

    // Puts the record's values into the fields, each on its own, and keeps the record as
    // read: the edit save writes only over that record (modeEdit's fill).
    void isiDariRecord(const stores::pasien::Baris& pasien);
    // The words for a patient no longer stored under the number being edited.
    static QString pesanTidakDitemukan();

    void simpanTambah() override;
    void simpanEdit() override;
    void cetakJendela();
    void cetakLembarData();
    // The data sheet of what the fields hold now.
    platform::PrintDocument lembarData();

    QLineEdit* TxtKode;
    QLineEdit* TxtNama;
    QPlainTextEdit* TxtAlamat;
    QPlainTextEdit* TxtAlergi;
    QLineEdit* TxtLahirTempat;
    QDateEdit* TxtLahirTanggal;
    QDateEdit* TxtLahirTanggal2;
    QPlainTextEdit* TxtKeterangan;
    QDateEdit* TxtTanggalRegistrasi;
    QLineEdit* TxtBiayaRegistrasi;
    QLineEdit* TxtUmur;
    QComboBox* TxtKelamin;
    QComboBox* TxtStatusNikah;
    QComboBox* TxtGolonganDarah;
    QLineEdit* TxtTelpon;
    QLineEdit* TxtPekerjaan;
    controls::TombolKilau* CmdCetak;
    controls::TombolKilau* CmdKeluar;
    controls::TombolKilau* CmdPrint;

private:
    bool periksaIsian(bool edit);
    // What the fields hold; for an edit only what the operator changed (the rest QVariant()).
    stores::pasien::Baris isian(bool edit) const;
    void laporGagal(const core::GagalTulis* gagal, Gagal jenis) override;

    // The edited record as it was read, to find a change made meanwhile elsewhere.
    std::optional<stores::pasien::Baris> asli_;
};

// The 'Header' row of the settings, printed on the card and the data sheet; empty when the
// row is missing or cannot be read. A failed read is told (core/gagalbaca.h) for the window
// of `pemilik`: a printout without the practice's lines is not what the practice printed.
stores::pengaturan::Header bacaHeader(QObject* pemilik);

} // namespace kliniva::patients
