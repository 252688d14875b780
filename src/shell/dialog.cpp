/*
 * Holds the steps that dialogs share. Loading a dialog may open a connection, logged under a step
 * name and never shown to the user, then sets its colour and centres it. Esc can be bound to a
 * button. A save can be refused with a message and the focus put back on a field, and a check of
 * fee fields against their columns refuses the first fee that does not fit.
 */
#include "shell/dialog.h"

#include "controls/penata.h"
#include "controls/tombolkilau.h"
#include "core/angka.h"
#include "core/connection.h"
#include "platform/jalankandiam.h"
#include "platform/services.h"

#include <QLineEdit>
#include <QPointer>
#include <QShortcut>
#include <QWidget>

namespace kliniva::shell {

namespace {

void bukaKoneksiDialog(const char* tempatKoneksi)
{
    // A connection that does not open is told by the dialog's first read or by its save,
    // which then fail; the dialog itself shows nothing it has not read.
    if (tempatKoneksi)
        platform::jalankanDiam(tempatKoneksi, [] { core::BukaKoneksi(); });
}

} // namespace

void muatDialog(QWidget* dialog, const char* tempatKoneksi, JenisTema jenis)
{
    bukaKoneksiDialog(tempatKoneksi);
    TerapkanTemaForm(dialog, jenis);
    controls::keTengahLayar(dialog);
}

void muatDialog(QWidget* dialog, const char* tempatKoneksi, const QColor& warna)
{
    bukaKoneksiDialog(tempatKoneksi);
    aturWarnaLatar(dialog, warna);
    controls::keTengahLayar(dialog);
}

void aturTombolEsc(QWidget* dialog, controls::TombolKilau* tombol)
{
    if (!dialog || !tombol)
        return;
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), dialog);
    // WindowShortcut makes Esc work from any control in the dialog's window. The QPointer keeps a
    // deleted button from being clicked, and a disabled button is left alone.
    esc->setContext(Qt::WindowShortcut);
    QPointer<controls::TombolKilau> t(tombol);
    QObject::connect(esc, &QShortcut::activated, dialog, [t] {
        if (t && t->Enabled())
            emit t->Click();
    });
}

bool tolakIsian(const QString& pesan, QWidget* fokus)
{
    QPointer<QWidget> f(fokus);
    platform::messages().show(pesan, platform::StyleOkOnly, QString(), [f](int) {
        if (f)
            f->setFocus();
    });
    // The focus is set now and again once the message is answered. The QPointer skips both steps
    // if the field is gone by then.
    if (f)
        f->setFocus();
    return false;
}

bool tolakJumlah(const QString& isian, QWidget* fokus)
{
    return tolakIsian(QStringLiteral("     ") + core::pesanAngkaTakMuat(isian) + QStringLiteral("    "), fokus);
}

bool periksaBiaya(std::initializer_list<IsianBiaya> biaya, const core::NamaIsian& nama,
                  const std::function<bool(const QWidget*)>& ditulis)
{
    for (const IsianBiaya& b : biaya) {
        // A field is skipped when ditulis is given and returns false for it, or when its text fits
        // its column. The loop stops at the first field that fails.
        if ((ditulis && !ditulis(b.isian)) || core::biayaMuat(b.isian->text()))
            continue;
        // The message names the field by the caption judulIsian gives its column, or by the bare
        // column name when there is no caption.
        return tolakJumlah(core::judulIsian(nama, QString::fromLatin1(b.kolom)).value_or(QString::fromLatin1(b.kolom)), b.isian);
    }
    return true;
}

} // namespace kliniva::shell
