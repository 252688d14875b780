#include "listwindow/pengisibertahap.h"

#include <QElapsedTimer>
#include <QTimer>

namespace kliniva::listwindow {

namespace {
// How long one turn of the event loop may read the rest of a fill.
constexpr qint64 kGiliranMs = 40;
} // namespace

PengisiBertahap::PengisiBertahap(Penerima penerima, QObject* parent)
    : QObject(parent)
    , penerima_(std::move(penerima))
{
}

void PengisiBertahap::hentikan()
{
    ++giliran_;
    baca_ = {};
    posisi_.clear();
}

void PengisiBertahap::jadwalkan()
{
    QTimer::singleShot(0, this, [this, g = giliran_] {
        if (g == giliran_)
            lanjutkan();
    });
}

void PengisiBertahap::mulai(BacaBagian baca, const char* tempat, int bagian)
{
    hentikan();
    baca_ = std::move(baca);
    tempat_ = tempat;
    pemicu_ = core::LingkupKetikan::sekarang();
    bagian_ = bagian;
    if (bacaSatuBagian(kBagianPertama))
        jadwalkan();
}

bool PengisiBertahap::bacaSatuBagian(int batas)
{
    if (!baca_)
        return false;
    // A view told of the new rows may ask for more at once: that waits for the next turn.
    if (membaca_)
        return true;
    bool lagi = false;
    membaca_ = true;
    const std::optional<core::GagalBaca> sebab = ketikan_.baca(pemicu_, tempat_, [&] {
        lagi = baca_(posisi_, batas, [this](const QVariantList& baris) {
            penerima_.simpan(baris);
            return true;
        });
    });
    const bool gagal = sebab.has_value();
    if (gagal) {
        hentikan();
        penerima_.kosongkan();
    } else {
        penerima_.terbitkan();
    }
    membaca_ = false;
    if (gagal) {
        // An emptied list is no empty table: the operator is told.
        if (penerima_.beritahu)
            ketikan_.beritahu(pemicu_, parent() ? parent() : this, *sebab);
        emit gagalBaca(*sebab);
    }
    if (gagal || !lagi) {
        hentikan();
        // The whole list was read: a failure told over this list is over. A fill that fails
        // at a later part (a table damaged beyond its first rows) tells once for the window.
        if (!gagal)
            core::bacaTerlaksana(parent() ? parent() : this, tempat_);
        emit isiSelesai();
        return false;
    }
    return true;
}

void PengisiBertahap::lanjutkan()
{
    QElapsedTimer jam;
    jam.start();
    while (bacaSatuBagian(bagian_)) {
        if (jam.elapsed() >= kGiliranMs) {
            jadwalkan();
            return;
        }
    }
}

void PengisiBertahap::selesaikan()
{
    while (bacaSatuBagian(bagian_)) {
    }
}

} // namespace kliniva::listwindow
