#include "core/startup.h"

#include "core/connection.h"
#include "core/dbfiles.h"
#include "core/globals.h"
#include "core/locationdialog.h"
#include "core/mysql_backend.h"
#include "core/regional.h"
#include "platform/services.h"

#include <QFileInfo>

namespace kliniva::core {

namespace {

ShellHooks g_hooks;

template <typename F>
void quietly(F&& f)
{
    try {
        f();
    } catch (...) {
    }
}

} // namespace

void setShellHooks(ShellHooks hooks)
{
    g_hooks = std::move(hooks);
}

const ShellHooks& shellHooks()
{
    return g_hooks;
}

QColor paletteColorOf(int tema, Palet holder)
{
    const int i = int(holder);
    if (tema == 0) {
        static const QColor c[] = {{130, 130, 130}, {130, 130, 130}, {170, 170, 170}, {180, 180, 180}, {180, 180, 180}};
        return c[i];
    }
    if (tema == 2) {
        static const QColor c[] = {{200, 200, 200}, {180, 180, 180}, {220, 220, 220}, {230, 230, 230}, {220, 220, 220}};
        return c[i];
    }
    static const QColor c[] = {{200, 226, 255}, {140, 170, 210}, {216, 229, 248}, {200, 226, 255}, {160, 200, 240}};
    return c[i];
}

QColor paletteColor(Palet holder)
{
    if (g_hooks.paletteColor)
        return g_hooks.paletteColor(holder);
    return paletteColorOf(identitas.Tema, holder);
}

void AturIdentitas(const Identitas& values)
{
    identitas.Tema = values.Tema;
    // The palette form reads the theme while it loads, so the theme comes first.
    quietly([] {
        if (g_hooks.loadPalette)
            g_hooks.loadPalette();
    });
    identitas.NamaAplikasi = values.NamaAplikasi;
    identitas.JudulProgram = values.JudulProgram;
    identitas.JenisEdisi = values.JenisEdisi;
    identitas.JenisDatabase = values.JenisDatabase;
    identitas.JenisTampilan = values.JenisTampilan;
}

void MulaiAccess()
{
    try {
        BacaLokasiDatabase();
        BukaKoneksi();
        // Hidden files of copies that an earlier run left unfinished.
        removeStaleTempFiles(QFileInfo(LokasiDatabase).absolutePath());
        if (g_hooks.showSignIn)
            g_hooks.showSignIn();
    } catch (const DatabaseError& e) {
        if (e.kind() == DatabaseError::Busy) {
            // The file is there but another desk holds it (a restore, a long save): that is
            // no reason to choose another file.
            pesanDatabaseSibuk();
            return;
        }
        FrmLokasiDatabase::tampilkan();
    } catch (...) {
        // No message: the location dialog itself is the notice.
        FrmLokasiDatabase::tampilkan();
    }
}

void pesanDatabaseSibuk()
{
    constexpr int retryCancelExclamation = 5 + 48;
    platform::messages().show(
        QStringLiteral("Database sedang dipakai komputer lain (misalnya sedang di-backup atau di-restore) dan "
                       "belum bisa dibuka.\r\n\r\nTekan Retry untuk mencoba lagi, atau Cancel untuk keluar."),
        retryCancelExclamation, QStringLiteral("Database Sedang Dipakai"), [](int answer) {
            if (answer == 4)
                MulaiAccess();
            else
                platform::process().endNow(0);
        });
}

void Main(const Identitas& values)
{
    // The program's own date and number formats are English (United States) in any desktop locale.
    quietly([] { aturFormatProses(); });
    quietly([&] { AturIdentitas(values); });
    if (identitas.isMySql()) {
        quietly([] { MulaiMySQL(); });
        return;
    }
    MulaiAccess();
}

} // namespace kliniva::core
