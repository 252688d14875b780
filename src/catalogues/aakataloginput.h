#pragma once
// AaKatalogInput: the entry and edit dialog of every catalogue. The three fee catalogues
// have code, description and fee; the diagnosis dialog adds the note and the category,
// whose box offers the categories already stored.

#include "catalogues/katalog.h"
#include "core/database.h"
#include "listwindow/dialogentrimaster.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace kliniva::controls {
class TombolKilau;
}

namespace kliniva::catalogues {

class AaKatalogInput final : public listwindow::DialogEntriMaster {
    Q_OBJECT
public:
    // Loading: a new connection, the categories (diagnoses), the dialog colour.
    AaKatalogInput(const Katalog& k, listwindow::JendelaMaster* daftar);

    // Puts the entry's values into the fields; a column without value leaves its field as it
    // is. The entry is kept as read: the edit save writes only over that entry (modeEdit's
    // fill).
    void isiDariRecord(const stores::katalog::Baris& entri);
    // The words for an entry no longer stored under the code being edited.
    static QString pesanTidakDitemukan();

    // Fills the category box with the stored categories (diagnoses only); a failed read is
    // told (core/gagalbaca.h) and leaves the box without entries.
    void TampilkanKategori();

    void simpanTambah() override;
    void simpanEdit() override;


    QLineEdit* TxtKode;
    QPlainTextEdit* TxtNama;
    QPlainTextEdit* TxtKeterangan = nullptr; // diagnoses only
    QComboBox* TxtKategori = nullptr;        // diagnoses only
    QLineEdit* TxtBiaya;
    controls::TombolKilau* CmdKeluar;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool periksaIsian();
    // What the fields hold; for an edit only what the operator changed (the rest QVariant()).
    stores::katalog::Baris isian() const;
    void laporGagal(const core::GagalTulis* gagal, Gagal jenis) override;

    const Katalog& k_;
    // The edited entry as it was read, to find a change made meanwhile elsewhere.
    std::optional<stores::katalog::Baris> asli_;
    int garis_[2] = {0, 0}; // heights of the two red lines, twips
    int garisKanan_ = 0;
};

} // namespace kliniva::catalogues
