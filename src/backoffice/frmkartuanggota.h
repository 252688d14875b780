#pragma once
// FrmKartuAnggota: a member card with a stored header text, the member's code, name and
// class looked up by the typed code, and a Code 39 symbol of the code; printed as an image.

#include "core/ketikansibuk.h"
#include "stores/barisdibaca.h"

#include <QImage>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTimer;

namespace kliniva::controls {
class TombolKilau;
}

namespace kliniva::backoffice {

class KotakGambar;

class FrmKartuAnggota final : public QWidget {
    Q_OBJECT
public:
    explicit FrmKartuAnggota(QWidget* parent = nullptr);

    // Looks the typed code's member up; a failed lookup is told (core/gagalbaca.h), a file
    // that another program holds once for the keys typed meanwhile (core/ketikansibuk.h).
    // Without a members table that the card can read, the label under the card says so
    // instead.
    void MenampilkanDataAnggota();
    // Shows the stored header text, whole also when it is longer than the box's limit (the
    // column's, each line break counted as stored: listwindow::batasiMultibaris). A failed
    // read is told, and the header box then takes no typing: no text is saved over a header
    // that was not read.
    void MenampilkanHeader();
    // Stores the header text over the one read (or stored last) by this window, once the
    // operator has changed it: the stored text with the operator's change, whole, its line
    // breaks as stored where the operator typed none (listwindow::teksMultibaris). A header stored
    // elsewhere meanwhile is kept, told with the words of stores::pesanBerubah, and the box
    // then takes no typing. A save that fails is told once (a text longer than the server's
    // column holds as too long), and the box's text is marked as not stored (keteranganHeader)
    // until it is. On a file that another program holds the first save waits once and the
    // file is told busy once; then neither the keystrokes nor a try every second wait for it,
    // and the text is stored once the file is free (core/ketikansibuk.h).
    void MenyimpanHeader();
    // "Keluar": a header text not stored yet is stored first (waiting once for a file that
    // another program holds); when it still cannot be, the operator is asked whether to close
    // without it, and the window stays open unless the answer is Yes.
    void keluar();

    // The print surface as it goes to the printer.
    QImage permukaanCetak() const;
    void cetak();

    QLineEdit* text1() const { return text1_; }
    QPlainTextEdit* txtHeader() const { return txtHeader_; }
    QLineEdit* txtKode() const { return txtKode_; }
    QLineEdit* txtNama() const { return txtNama_; }
    QLineEdit* txtAlamat() const { return txtAlamat_; }
    KotakGambar* picture1() const { return picture1_; }
    QLabel* keteranganTabel() const { return ketTabel_; }
    // "Belum tersimpan" under the header's caption, shown while the box's text is not stored.
    QLabel* keteranganHeader() const { return ketHeader_; }
    // Tries the header's save again every second while the file is busy.
    QTimer* cobaLagi() const { return cobaLagi_; }
    controls::TombolKilau* cmdPrint() const { return cmdPrint_; }
    controls::TombolKilau* cmdKeluar() const { return keluar_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QLineEdit* text1_ = nullptr;
    QPlainTextEdit* txtHeader_ = nullptr;
    QLineEdit* txtKode_ = nullptr;
    QLineEdit* txtNama_ = nullptr;
    QLineEdit* txtAlamat_ = nullptr;
    KotakGambar* picture1_ = nullptr;
    QLabel* ketTabel_ = nullptr;
    QLabel* ketHeader_ = nullptr;
    QTimer* cobaLagi_ = nullptr;
    controls::TombolKilau* cmdPrint_ = nullptr;
    controls::TombolKilau* keluar_ = nullptr;
    // The box's text as the row is to keep it: the stored one with the operator's change.
    QString headerDiketik() const;
    // What a header save that went through gave: `teks` is stored now (true), or another
    // desk stored a header meanwhile, which is kept and the box then takes no typing.
    bool headerDisimpan(stores::HasilUbah hasil, const QString& teks);

    // The stored header text as read or stored last; none when it may not be written over.
    std::optional<QString> headerDibaca_;
    // The members table has what the card reads (else the label ketTabel_ says what it lacks).
    bool tabelAnggota_ = false;
    bool gagalSimpanDiberitahu_ = false;
    // The header's saves on a file that another program holds.
    core::KetikanSibuk sibuk_;
    // The code's lookups on a file that another program holds.
    core::KetikanSibuk sibukKode_;
};

} // namespace kliniva::backoffice
