#include "core/gagalbaca.h"

#include "platform/jalankandiam.h"
#include "platform/services.h"

#include <QObject>
#include <QVariant>

namespace kliniva::core {

namespace {
// The mark a window (or its list model) carries once the operator has been told.
constexpr const char* kSudahDiberitahu = "klinivaGagalBacaDiberitahu";
// The action of the operator in which a busy database was told last; 0: none yet.
quint64 sibukDiberitahu = 0;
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
        return {e.kind(), e.loggedMessage(tempat)};
    } catch (...) {
        platform::catatGagal(tempat, platform::alasanGagal());
        return {DatabaseError::Other, DatabaseError(DatabaseError::Other, {}).message()};
    }
}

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
    // A list model's window is its owner: a window of two lists tells once as well.
    for (QObject* o = pemilik; o; o = o->parent()) {
        if (o->isWidgetType()) {
            pemilik = o;
            break;
        }
    }
    if (pemilik) {
        if (pemilik->property(kSudahDiberitahu).toBool())
            return false;
        pemilik->setProperty(kSudahDiberitahu, true);
    }
    return true;
}

void tampilkanGagalBaca(const GagalBaca& gagal)
{
    platform::messages().show(pesanGagalBaca(gagal), platform::StyleExclamation,
                              QStringLiteral("Data Tidak Dapat Dibaca"));
}

void beritahuGagalBaca(QObject* pemilik, const GagalBaca& gagal)
{
    if (akanDiberitahu(pemilik, gagal))
        tampilkanGagalBaca(gagal);
}

} // namespace kliniva::core
