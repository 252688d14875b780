#include "core/gagalbaca.h"

#include "core/gagaltulis.h"
#include "platform/jalankandiam.h"
#include "platform/services.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariant>

#include <memory>

namespace kliniva::core {

namespace {
// The mark a window carries once the operator has been told of a failure other than busy:
// the places (GagalBaca::tempat) whose reads failed in it since, or kTakTerjangkau for a
// database that could not be reached. No mark: the next failure is told.
constexpr const char* kSudahDiberitahu = "klinivaGagalBacaDiberitahu";
// In a window's mark: the database could not be reached; any read that goes through ends it.
const QString kTakTerjangkau = QStringLiteral("*");
// The action of the operator in which a busy database was told last; 0: none yet.
quint64 sibukDiberitahu = 0;

// The window of `pemilik`: itself, or the nearest widget above it (a list model's window).
QObject* jendelaDari(QObject* pemilik)
{
    for (QObject* o = pemilik; o; o = o->parent()) {
        if (o->isWidgetType())
            return o;
    }
    return pemilik;
}

// Whether the window `jendela` is on screen. This layer knows widgets only as objects: the
// widget's own property.
bool tampil(const QObject* jendela)
{
    return jendela && jendela->property("visible").toBool();
}

} // namespace

QString pesanGagalBaca(const GagalBaca& gagal)
{
    switch (gagal.jenis) {
    case DatabaseError::Busy:
        return DatabaseError::summaryOf(DatabaseError::Busy);
    case DatabaseError::Damaged:
        return QStringLiteral("Data tidak dapat dibaca; berkas database mungkin rusak.\r\n\r\n%1\r\n\r\n"
                              "Yang tampil di jendela ini bukan seluruh isi database. Hubungi pengelola komputer "
                              "untuk memeriksa berkas database.")
            .arg(gagal.alasan);
    default:
        return QStringLiteral("Data tidak dapat dibaca.\r\n\r\n%1\r\n\r\n"
                              "Yang tampil di jendela ini bukan seluruh isi database.")
            .arg(gagal.alasan);
    }
}

GagalBaca alasanGagalBaca(const char* tempat)
{
    try {
        throw;
    } catch (const DatabaseError& e) {
        return {e.kind(), e.loggedMessage(tempat), QString::fromUtf8(tempat)};
    } catch (...) {
        platform::catatGagal(tempat, platform::alasanGagal());
        return {DatabaseError::Other, DatabaseError(DatabaseError::Other, {}).message(), QString::fromUtf8(tempat)};
    }
}

namespace {

// Whether a failure of `jenis` is one of reaching the database, not of what it holds: a
// server halted or restarted, a network gone, a connection killed or not open. It passes as
// a whole, and any read that goes through shows it over.
bool tidakTerjangkau(DatabaseError::Kind jenis)
{
    switch (jenis) {
    case DatabaseError::NotOpen:
    case DatabaseError::OpenFailed:
    case DatabaseError::ConnectionLost:
        return true;
    default:
        return false;
    }
}

// True when the failure is to be told now, which notes it as told.
bool akanDiberitahu(QObject* pemilik, const GagalBaca& gagal)
{
    if (gagal.jenis == DatabaseError::Busy) {
        // Told again at the operator's next action, which may find the file free.
        const quint64 aksi = platform::currentAction();
        if (sibukDiberitahu == aksi)
            return false;
        sibukDiberitahu = aksi;
        return true;
    }
    // A list model's window is its owner: a window of two lists tells once as well. The
    // failure's place is noted, also when it is not told: a read there that goes through
    // shows the failure over.
    pemilik = jendelaDari(pemilik);
    if (!pemilik)
        return true;
    QStringList tanda = pemilik->property(kSudahDiberitahu).toStringList();
    const bool sudah = !tanda.isEmpty();
    const QString tempat = tidakTerjangkau(gagal.jenis) ? kTakTerjangkau : gagal.tempat;
    if (!tanda.contains(tempat)) {
        tanda << tempat;
        pemilik->setProperty(kSudahDiberitahu, tanda);
    }
    return !sudah;
}

void tampilkanGagalBaca(const GagalBaca& gagal)
{
    platform::messages().show(pesanGagalBaca(gagal), platform::StyleExclamation,
                              QStringLiteral("Data Tidak Dapat Dibaca"));
}

} // namespace

void bacaTerlaksana(QObject* pemilik, const char* tempat)
{
    QObject* jendela = jendelaDari(pemilik);
    if (!jendela)
        return;
    const QVariant tanda = jendela->property(kSudahDiberitahu);
    if (!tanda.isValid())
        return;
    const QStringList tempatGagal = tanda.toStringList();
    if (tempatGagal.contains(kTakTerjangkau) || tempatGagal.contains(QString::fromUtf8(tempat)))
        jendela->setProperty(kSudahDiberitahu, QVariant());
}

void tampilkanSesudahKetikan(QObject* konteks, std::function<void()> tampilkan)
{
    // The keys typed during the wait lie in the window system's queue, and the event loop
    // hands them to the windows in its next round, after the events posted before that round.
    // The message is asked for from that round's posted events, so its box (shown at once or
    // a round later still) comes after the keys; asked for now, it would come before them and
    // hold them back.
    QObject* pada = konteks ? konteks : QCoreApplication::instance();
    if (!pada) {
        tampilkan();
        return;
    }
    // Among those keys may be the press that waited, typed again (Enter on its button, its
    // letter, a click): it is dropped until the message comes, so that it neither waits again
    // nor tells anything of its own (a second "not stored", a second backup's file dialog)
    // before the one message of the press.
    auto tahan = std::make_shared<platform::HeldPress>();
    QTimer::singleShot(0, pada, [pada, tahan, tampilkan = std::move(tampilkan)]() mutable {
        QTimer::singleShot(0, pada, [tahan = std::move(tahan), tampilkan = std::move(tampilkan)] {
            tampilkan();
        });
    });
}

void tampilkanGagal(DatabaseError::Kind jenis, std::function<void()> tampilkan)
{
    if (jenis == DatabaseError::Busy)
        tampilkanSesudahKetikan(nullptr, std::move(tampilkan));
    else
        tampilkan();
}

void beritahuSibuk(QObject* pemilik, const GagalBaca& gagal, bool untukTulisan, std::function<void()> datang)
{
    const bool diberitahu = akanDiberitahu(pemilik, gagal);
    if (!diberitahu && !datang)
        return;
    // A read's message goes with its window (for a press's read, which has no owner, the
    // control the operator was in): not shown when the window, on screen at the failure, has
    // been closed by a key typed during the wait (one still loading, not yet on screen, has
    // not been closed; a minimised one is still open). A write's outlives it, shown over the
    // window the closed one served: what the operator saved is not stored.
    QObject* jendela = nullptr;
    if (!untukTulisan)
        jendela = pemilik ? jendelaDari(pemilik) : QGuiApplication::focusObject();
    const bool tampilSaatGagal = tampil(jendela);
    tampilkanSesudahKetikan(
        jendela, [jendela, tampilSaatGagal, diberitahu, gagal, untukTulisan, datang = std::move(datang)] {
            if (datang)
                datang();
            if (!diberitahu || (tampilSaatGagal && !tampil(jendela)))
                return;
            // A write's box says that nothing was stored: it may be all that is left of a dialog
            // closed meanwhile.
            if (untukTulisan)
                platform::messages().show(pesanTulisSibuk(), platform::StyleExclamation, judulTidakTersimpan());
            else
                tampilkanGagalBaca(gagal);
        });
}

void beritahuGagalBaca(QObject* pemilik, const GagalBaca& gagal)
{
    if (gagal.jenis == DatabaseError::Busy) {
        beritahuSibuk(pemilik, gagal, false);
        return;
    }
    if (akanDiberitahu(pemilik, gagal))
        tampilkanGagalBaca(gagal);
}

} // namespace kliniva::core
