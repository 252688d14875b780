#pragma once
// What the entry dialogs of the list windows share: add or edit mode with the exact key
// of the row being edited, the two save buttons, the keys S and K, and what follows a
// successful save.

#include "stores/barisdibaca.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QPlainTextEdit;

namespace kliniva::controls {
class TombolKilau;
}

namespace kliniva::core {
struct GagalTulis;
}

namespace kliniva::listwindow {

class JendelaMaster;

class DialogEntriMaster : public QWidget {
public:
    void modeTambah();
    // Edit mode for the row whose stored key is exactly `kunci`.
    void modeEdit(const QString& kunci);
    bool modeEditAktif() const;
    QString kunciEdit() const { return kunci_; }

    virtual void simpanTambah() = 0;
    virtual void simpanEdit() = 0;

    controls::TombolKilau* CmdSimpan = nullptr;
    controls::TombolKilau* CmdSimpanEdit = nullptr;

protected:
    // A fixed-size dialog window serving the list `daftar`.
    explicit DialogEntriMaster(JendelaMaster* daftar);

    // " Data berhasil disimpan    ", then the dialog closes and the list refills; the
    // dialog takes no further input meanwhile.
    void berhasil();
    // Ctrl or Alt with S saves by the shown save button, with K closes. True when handled.
    bool tekanKunci(int huruf);

    // Why a save wrote nothing.
    enum class Gagal {
        Database,       // the write failed (a core::DatabaseError, or another failure)
        TidakDitemukan, // the edited row is no longer there
        Berubah,        // the edited row was changed elsewhere meanwhile, or was never read
    };
    // What a store's update of the row the dialog read gave, as the dialog's reason for
    // writing nothing (nothing when it wrote).
    static std::optional<Gagal> gagalDari(stores::HasilUbah hasil);
    // A save once its checks have passed: runs the store's write `tulis`, which returns why it
    // wrote nothing (nothing when it wrote). Written, berhasil() follows; a file that another
    // desk holds is told as busy, once (core/gagaltulis.h); else laporGagal tells the operator
    // why. Unwritten, the dialog stays open with its values.
    void jalankanSimpan(const std::function<std::optional<Gagal>()>& tulis);
    // Tells the operator why a save wrote nothing; `gagal` is the write's failure when there
    // was one.
    virtual void laporGagal(const core::GagalTulis* gagal, Gagal jenis) = 0;

    QPointer<JendelaMaster> daftar_;
    QString kunci_;
    bool selesai_ = false;
};

// A box of several lines keeps its line breaks as LF; the record keeps them as typed on the
// desktop (CR LF). The text of `box` as the record keeps it:
QString teksMultibaris(const QPlainTextEdit* box);
// Puts a record's text into `box`.
void isiMultibaris(QPlainTextEdit* box, const QString& teks);

} // namespace kliniva::listwindow
