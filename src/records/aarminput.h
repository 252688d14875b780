#pragma once
// AaRMInput: the entry and edit dialog of a medical record (a row of TRANSAKSILAYANAN),
// with its four photo slots.

#include "core/database.h"
#include "listwindow/dialogentrimaster.h"
#include "stores/kunjungan.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

namespace kliniva::controls {
class TombolKilau;
}

namespace kliniva::visits {
class GambarMini;
class SlotFoto;
}

namespace kliniva::listwindow {
class JendelaMaster;
}

namespace kliniva::records {

class AaRMInput final : public listwindow::DialogEntriMaster {
    Q_OBJECT
public:
    // Loading: a new connection and the dialog colour; every box and slot empty.
    explicit AaRMInput(listwindow::JendelaMaster* daftar);

    // Puts the record's values into the boxes and its stored pictures into the
    // thumbnails; a column without value leaves its control as loaded. The record is kept
    // as read: the edit save writes only over that record (modeEdit's fill).
    void isiDariRecord(const stores::kunjungan::Baris& rekam);
    // The words for a record no longer stored under the number being edited.
    static QString pesanTidakDitemukan();

    void simpanTambah() override;
    void simpanEdit() override;

    visits::SlotFoto* slot(int nomor) const { return slot_[nomor - 1]; }
    visits::GambarMini* ImgFoto(int nomor) const { return img_[nomor - 1]; }
    controls::TombolKilau* CmdFoto(int nomor) const { return cmdFoto_[nomor - 1]; }

    QDateEdit* TxtTanggal;
    QLineEdit* TxtFaktur;
    QLineEdit* TxtPasienKode;
    QLineEdit* TxtPasienNama;
    QPlainTextEdit* TxtAnamnesaNama;
    QPlainTextEdit* TxtPemeriksaanFisikNama;
    QLineEdit* TxtPemeriksaanFisikBiaya;
    QPlainTextEdit* TxtDiagnosisNama;
    QLineEdit* TxtDiagnosisBiaya;
    QPlainTextEdit* TxtTindakanNama;
    QLineEdit* TxtTindakanBiaya;
    QPlainTextEdit* TxtLayananTambahanNama;
    QLineEdit* TxtLayananTambahanBiaya;
    QPlainTextEdit* TxtCatatan;
    QLineEdit* TxtTotalBiaya;
    QPlainTextEdit* TxtKeterangan;
    controls::TombolKilau* CmdKeluar;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    // What both saves write: the boxes, and the pictures chosen in this opening; for an edit
    // only what the operator changed (the rest QVariant()).
    stores::kunjungan::Baris isian() const;
    // The fees the save writes each fit their column (shell::periksaBiaya); else one refused.
    bool periksaBiaya() const;
    void laporGagal(const core::GagalTulis* gagal, Gagal jenis) override;

    // The edited record as it was read, to find a change made meanwhile elsewhere.
    std::optional<stores::kunjungan::Terbaca> asli_;
    visits::SlotFoto* slot_[4] = {};
    visits::GambarMini* img_[4] = {};
    controls::TombolKilau* cmdFoto_[4] = {};
};

// The message of a save the database refused: the duplicate-number message only for a
// duplicate key, otherwise that the data was not saved and why, a value too long for its
// column naming the field the operator typed it in.
QString pesanGagalSimpanRM(const core::GagalTulis* gagal);

} // namespace kliniva::records
