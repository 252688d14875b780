#pragma once
// PengisiBertahap: fills a list a part at a time. The first part is read at once, the rest in
// short turns of the event loop, so a large list shows its first screen at once and input
// never waits long. Each part is a statement of its own; no read stays open between turns.
// The list model that owns it keeps the rows; it is told of each row read, of the end of each
// part (to show what came) and of a failed read (to empty itself). A failed read is also told
// to the operator as core/gagalbaca.h says (a busy database once for each action, any other
// failure once for the owner's window until a read of it shows the failure over: this list's
// fill, once it has read its last row, is such a read), so an emptied list is never taken for
// an empty table.
// A fill begun by the operator's keys in a box (the box's text or date filters the list, or
// Enter searches it: inside a core::LingkupKetikan) keeps the list's spell of a busy file
// (core/ketikansibuk.h): one wait and one message for the keys typed meanwhile, the message
// after them.

#include "core/gagalbaca.h"
#include "core/ketikansibuk.h"
#include "stores/daftar.h"

#include <QObject>
#include <QString>
#include <QVariantList>

#include <functional>

namespace kliniva::listwindow {

class PengisiBertahap final : public QObject {
    Q_OBJECT
public:
    // Reads one part: at most `batas` rows after `posisi` (moving it), each handed on;
    // returns false when the list is complete.
    using BacaBagian =
        std::function<bool(QVariantList& posisi, int batas, const stores::daftar::PerBaris& perBaris)>;

    struct Penerima {
        std::function<void(const QVariantList& baris)> simpan; // a row read
        std::function<void()> terbitkan;                       // a part is over: show its rows
        std::function<void()> kosongkan;                       // a read failed: drop every row
        // A failed read is told to the operator (core::beritahuGagalBaca, the parent as the
        // owner); false for a reader that reports its failure itself.
        bool beritahu = true;
    };

    PengisiBertahap(Penerima penerima, QObject* parent);

    // Starts a fill (ending one still running): the first part before returning, the rest in
    // later turns of the event loop, `bagian` rows a statement. A failed read is noted under
    // `tempat`. What started it is core::LingkupKetikan::sekarang().
    void mulai(BacaBagian baca, const char* tempat, int bagian = kBagian);
    // Ends a running fill; a pending turn of it then does nothing.
    void hentikan();
    // True while the rest of a fill is still to come.
    bool sedangMengisi() const { return bool(baca_); }
    // Reads the next part of a running fill now; false when the fill is over.
    bool bacaSatuBagian(int batas);
    // Reads the rest of a running fill at once.
    void selesaikan();

    // Rows of the first part, and of each later statement.
    static constexpr int kBagianPertama = 1000;
    static constexpr int kBagian = 4000;

signals:
    // A part could not be read from the database (the list is then empty).
    void gagalBaca(const core::GagalBaca& gagal);
    // A fill has read its last row (also at once, when the first part held them all), or
    // ended on a failed read.
    void isiSelesai();

private:
    void lanjutkan();
    void jadwalkan();

    Penerima penerima_;
    BacaBagian baca_;
    const char* tempat_ = "";
    core::Pemicu pemicu_ = core::Pemicu::Aksi; // what started the fill
    core::KetikanSibuk ketikan_;               // the list's spell of a busy file
    int bagian_ = kBagian;
    QVariantList posisi_;
    bool membaca_ = false;
    quint64 giliran_ = 0; // counts fills, so a pending turn of an ended fill does nothing
};

} // namespace kliniva::listwindow
