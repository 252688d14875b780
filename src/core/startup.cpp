#include "core/startup.h"

#include "core/connection.h"
#include "core/globals.h"
#include "core/maintenance.h"
#include "core/mysql_backend.h"
#include "core/regional.h"
#include "core/sqlcipherdatabase.h"
#include "core/teskon.h"
#include "platform/jalankandiam.h"
#include "platform/services.h"

#include <QDir>
#include <QFileInfo>

namespace kliniva::core {

namespace {

ShellHooks g_hooks;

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
    platform::jalankanDiam("AturIdentitas", [] {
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
        if (g_hooks.prepareSignIn)
            g_hooks.prepareSignIn();
        BukaKoneksi();
        // What restores and copies that an earlier run left unfinished left beside the file.
        bereskanSisa(QFileInfo(LokasiDatabase).absolutePath(), PasswordDatabase);
        if (pesanJikaHanyaBaca([] {
                if (g_hooks.showSignIn)
                    g_hooks.showSignIn();
            }))
            return;
        if (g_hooks.showSignIn)
            g_hooks.showSignIn();
    } catch (const DatabaseError& e) {
        if (e.kind() == DatabaseError::Busy) {
            // The file is there but another desk holds it (a restore, a long save): that is
            // no reason to choose another file.
            pesanDatabaseSibuk();
            return;
        }
        // Without a usable password no file opens: choosing another file would not help.
        const SettingPassword setting = bacaSettingPassword(passwordSettingPath());
        if (!setting.dapatDipakai()) {
            platform::messages().show(pesanSettingPassword(setting, passwordSettingPath()), platform::StyleExclamation,
                                      QStringLiteral("Password Database"),
                                      [](int) { platform::process().endNow(0); });
            return;
        }
        // A path that names something that does not open (a folder that may not be entered, a
        // file that may not be read, a folder, an empty file, no database) is named with why
        // before the location dialog, so the operator knows what to change. For no path or no
        // file the location dialog itself is the notice.
        platform::catatGagal("MulaiAccess", QString::fromUtf8(e.what()));
        const QString pesan = pesanGagalBuka(e, LokasiDatabase);
        if (!pesan.isEmpty()) {
            platform::messages().show(pesan, platform::StyleExclamation, QStringLiteral("Koneksi Gagal"), [](int) {
                if (g_hooks.showLocationDialog)
                    g_hooks.showLocationDialog();
            });
            return;
        }
        if (g_hooks.showLocationDialog)
            g_hooks.showLocationDialog();
    } catch (...) {
        // No message: the location dialog itself is the notice.
        if (g_hooks.showLocationDialog)
            g_hooks.showLocationDialog();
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

bool pesanJikaHanyaBaca(std::function<void()> lanjut)
{
    const auto* file = dynamic_cast<const SqlCipherDatabase*>(&Koneksi());
    if (!file || file->canWrite())
        return false;
    platform::messages().show(
        QStringLiteral("File database hanya dapat dibaca:\r\n%1\r\n\r\nData dapat dilihat, dicari dan dicetak, "
                       "tetapi tidak ada yang dapat disimpan, diubah atau dihapus. Minta pengelola komputer "
                       "mengizinkan penulisan ke file itu (dan foldernya), lalu buka program ini lagi.")
            .arg(QDir::toNativeSeparators(Koneksi().target())),
        platform::StyleExclamation, QStringLiteral("Database Hanya Dapat Dibaca"),
        [lanjut = std::move(lanjut)](int) {
            if (lanjut)
                lanjut();
        });
    return true;
}

void Main(const Identitas& values)
{
    // The program's own date and number formats are English (United States) in any desktop locale.
    platform::jalankanDiam("Main", [] { aturFormatProses(); });
    platform::jalankanDiam("Main", [&] { AturIdentitas(values); });
    if (identitas.isMySql()) {
        platform::jalankanDiam("Main", [] { MulaiMySQL(); });
        return;
    }
    MulaiAccess();
}

} // namespace kliniva::core
