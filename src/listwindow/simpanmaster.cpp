#include "listwindow/simpanmaster.h"

#include "core/database.h"
#include "listwindow/jendelamaster.h"
#include "platform/services.h"

#include <QPointer>
#include <QWidget>

namespace kliniva::listwindow {

QString pesanGagalSimpan(const core::DatabaseError* e)
{
    if (e && e->isDuplicateKey())
        return QStringLiteral("Data dengan kode yang sama sudah ada dalam daftar!");
    return QStringLiteral("Data gagal disimpan: ") + (e ? e->loggedMessage("simpan") : QStringLiteral("kesalahan tidak dikenal"));
}

void tampilkanGagalSimpan(const QString& pesan)
{
    platform::messages().show(pesan, platform::StyleExclamation, QStringLiteral("Gagal"));
}

void tampilkanBerhasilSimpan(QWidget* dialog, JendelaMaster* daftar)
{
    QPointer<QWidget> diri(dialog);
    QPointer<JendelaMaster> list(daftar);
    platform::messages().show(QStringLiteral(" Data berhasil disimpan    "), platform::StyleInformation, QString(),
                              [diri, list](int) {
                                  if (diri)
                                      diri->close();
                                  if (list)
                                      list->IsiLV1();
                              });
}

} // namespace kliniva::listwindow
