#pragma once
// What the entry dialogs of the list windows share: add or edit mode with the exact key
// of the row being edited, the two save buttons, the keys S and K, and what follows a
// successful save.

#include "controls/nilaitampil.h"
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

namespace kliniva::listwindow {

class JendelaMaster;

class DialogEntriMaster : public QWidget {
public:
    void modeTambah();
    // Edit mode for the row whose stored key is exactly `kunci`: `isi` puts the row as read
    // into the fields, and then the dialog notes what every field it holds shows, so that the
    // edit save writes only what the operator changes afterwards.
    void modeEdit(const QString& kunci, const std::function<void()>& isi);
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
    // writing nothing (nothing when it wrote); the columns changed meanwhile are kept for
    // pesanBerubah.
    std::optional<Gagal> gagalDari(const stores::HasilUbah& hasil);
    // The words of a save refused because `apa` ("Data pasien ini") was changed elsewhere
    // meanwhile (stores::pesanBerubah), naming the fields changed by the captions `isian`.
    QString pesanBerubah(const QString& apa, const core::NamaIsian& isian) const;
    // A save once its checks have passed: runs the store's write `tulis`, which returns why it
    // wrote nothing (nothing when it wrote). Written, berhasil() follows; a file that another
    // desk holds is told as busy, once (core/gagaltulis.h); else laporGagal tells the operator
    // why. Unwritten, the dialog stays open with its values.
    void jalankanSimpan(const std::function<std::optional<Gagal>()>& tulis);
    // Tells the operator why a save wrote nothing; `gagal` is the write's failure when there
    // was one.
    virtual void laporGagal(const core::GagalTulis* gagal, Gagal jenis) = 0;

    // What a save writes from the field `isian`: `nilai`, except in an edit where the operator
    // left the field as the stored row filled it: QVariant(), and its column keeps what is
    // stored (a value the field could not show as stored included).
    QVariant nilaiSimpan(const QWidget* isian, const QVariant& nilai) const
    {
        return tampil_.bilaBerubah(isian, nilai);
    }
    // Whether a save writes the field `isian` (nilaiSimpan): always in add mode.
    bool ditulis(const QWidget* isian) const { return tampil_.berubah(isian); }

    QPointer<JendelaMaster> daftar_;
    QString kunci_;
    bool selesai_ = false;

private:
    // What every field showed of the stored row (nothing in add mode).
    controls::NilaiTampil tampil_;
    // The columns the last save found changed meanwhile (gagalDari).
    QStringList kolomBerubah_;
};

// A box of several lines shows every line break as one (LF), whatever its form in the record
// (CR LF as typed on the desktop, a bare LF or a lone CR as other programs leave them), and
// shows a few characters otherwise (a no-break space as a blank). Puts a record's text into
// `box` and keeps it with the box:
void isiMultibaris(QPlainTextEdit* box, const QString& teks);
// The text of `box` as the record keeps it: the text put there by isiMultibaris with only the
// operator's changes in it, so every character and line break the operator did not type stays
// as stored; a line break the operator typed takes the form of the stored text's line breaks
// when they all have one form, else the desktop's CR LF (a new record's too).
QString teksMultibaris(const QPlainTextEdit* box);
// Notes that the record now holds `teks`, what teksMultibaris gave for `box` (a box stored as
// it is typed): its text is read against that from now on.
void catatMultibaris(QPlainTextEdit* box, const QString& teks);
// The same on texts: `tersimpan` as the record holds it, `tampil` what a box showed of it,
// `kini` what the box shows now.
QString teksDisunting(const QString& tersimpan, const QString& tampil, const QString& kini);
// Limits `box` to `batas` characters as the record will hold its text (controls/
// bataskarakter.h): each line break counted as stored, one the operator types in the form
// teksMultibaris gives it. A stored text longer than the limit, put there by isiMultibaris,
// shows whole and saves whole while it is only shortened; anything else is held to the limit.
void batasiMultibaris(QPlainTextEdit* box, int batas);

} // namespace kliniva::listwindow
