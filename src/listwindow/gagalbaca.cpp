#include "listwindow/gagalbaca.h"

#include "core/database.h"
#include "platform/jalankandiam.h"
#include "platform/services.h"

#include <QObject>
#include <QVariant>

namespace kliniva::listwindow {

namespace {
// The mark a window (or its list model) carries once the operator has been told.
constexpr const char* kSudahDiberitahu = "klinivaGagalBacaDiberitahu";
} // namespace

QString pesanGagalBaca(const QString& alasan)
{
    return QStringLiteral("Data tidak dapat dibaca; berkas database mungkin rusak.\r\n\r\n%1\r\n\r\n"
                          "Yang tampil di jendela ini bukan seluruh isi database. Hubungi pengelola komputer "
                          "untuk memeriksa berkas database.")
        .arg(alasan);
}

QString alasanGagalBaca(const char* tempat)
{
    try {
        throw;
    } catch (const core::DatabaseError& e) {
        return e.loggedMessage(tempat);
    } catch (...) {
        platform::catatGagal(tempat, platform::alasanGagal());
        return core::DatabaseError(core::DatabaseError::Other, {}).message();
    }
}

void beritahuGagalBaca(QObject* pemilik, const QString& alasan)
{
    // A list model's window is its owner: a window of two lists tells once as well.
    for (QObject* o = pemilik; o; o = o->parent()) {
        if (o->isWidgetType()) {
            pemilik = o;
            break;
        }
    }
    if (pemilik) {
        if (pemilik->property(kSudahDiberitahu).toBool())
            return;
        pemilik->setProperty(kSudahDiberitahu, true);
    }
    platform::messages().show(pesanGagalBaca(alasan), platform::StyleExclamation,
                              QStringLiteral("Data Tidak Dapat Dibaca"));
}

} // namespace kliniva::listwindow
