/*
 * Builds and shows the messages that follow a save attempt in an entry dialog: the refusal text,
 * the failure box, and the success box that closes the dialog and refills its list.
 */
#include "listwindow/simpanmaster.h"

#include "listwindow/jendelamaster.h"
#include "platform/services.h"

#include <QPointer>
#include <QWidget>

namespace kliniva::listwindow {

QString pesanGagalSimpan(const core::GagalTulis* gagal, const core::NamaIsian& isian)
{
    if (gagal && gagal->duplikat())
        return QStringLiteral("Data dengan kode yang sama sudah ada dalam daftar!");
    const QString kata = QStringLiteral("Data gagal disimpan!");
    return gagal ? core::pesanGagalTulis(kata, *gagal, isian) : kata;
}

void tampilkanGagalSimpan(const QString& pesan)
{
    platform::messages().show(pesan, platform::StyleExclamation, QStringLiteral("Gagal"));
}

void tampilkanBerhasilSimpan(QWidget* dialog, JendelaMaster* daftar)
{
    QPointer<QWidget> diri(dialog);
    QPointer<JendelaMaster> list(daftar);
    // The QPointers let the answer arrive after the dialog or list is gone; the dialog closes
    // before the list refills.
    platform::messages().show(QStringLiteral(" Data berhasil disimpan    "), platform::StyleInformation, QString(),
                              [diri, list](int) {
                                  if (diri)
                                      diri->close();
                                  if (list)
                                      list->IsiLV1();
                              });
}

} // namespace kliniva::listwindow
