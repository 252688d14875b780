#include "core/startup.h"

#include "core/connection.h"
#include "core/gagalbaca.h"
#include "core/globals.h"
#include "core/maintenance.h"
#include "core/mysql_backend.h"
#include "core/regional.h"
#include "core/schema.h"
#include "core/sqlcipherdatabase.h"
#include "core/teskon.h"
#include "platform/jalankandiam.h"
#include "platform/services.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>

#include <memory>

namespace kliniva::core {

namespace {

ShellHooks g_hooks;

// A box of the start. Before the first window it stands alone, and while the operator's
// answer runs (a wait for a held file, the next box asked for, shown a moment later) no
// window of the program is on screen: the program would count that as its last window
// closed and end by itself, without a word. The box holds the program open from the moment
// it is asked for until it is gone, so only an answer that ends the program ends it.
void kotakMulai(const QString& text, int style, const QString& title, std::function<void(int)> answered)
{
    std::shared_ptr<QEventLoopLocker> tahan;
    if (QCoreApplication::instance())
        tahan = std::make_shared<QEventLoopLocker>();
    platform::messages().show(text, style, title, [tahan, answered = std::move(answered)](int answer) {
        if (answered)
            answered(answer);
    });
}

// The sign-in comes up (or, with nobody to sign in, the main window). Should it not come up at
// all, the program never goes on without a window and without a word: a file another desk
// holds meanwhile is asked about as at the open (Retry starts again), any other failure is told
// with why, and the program ends once the operator has read it.
void tampilkanMasuk()
{
    if (!g_hooks.showSignIn)
        return;
    try {
        g_hooks.showSignIn();
    } catch (...) {
        const GagalBaca gagal = alasanGagalBaca("Main.tampilkanMasuk");
        if (gagal.jenis == DatabaseError::Busy) {
            pesanDatabaseSibuk();
            return;
        }
        kotakMulai(pesanMasukGagal(LokasiDatabase, gagal.alasan), platform::StyleExclamation,
                   QStringLiteral("Koneksi Gagal"), [](int) { platform::process().endNow(0); });
    }
}

// The file opened: its tables and columns are made before anything reads them, and only a
// database that has them goes on to the sign-in (after the notice of a file that can only be
// read). A file that another desk holds meanwhile is told as at the open; any other failure
// is told, and the program ends once the operator has read why.
void lanjutSesudahBuka()
{
    try {
        buatSkema();
    } catch (const DatabaseError& e) {
        platform::catatGagal("MulaiAccess", QString::fromUtf8(e.what()));
        if (e.kind() == DatabaseError::Busy) {
            pesanDatabaseSibuk();
            return;
        }
        kotakMulai(pesanSkemaGagal(e, Koneksi().target()), platform::StyleExclamation, judulSkemaGagal(),
                   [](int) { platform::process().endNow(0); });
        return;
    }
    if (pesanJikaHanyaBaca(tampilkanMasuk))
        return;
    tampilkanMasuk();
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
    // The palette form reads the theme while it loads, so the theme comes first. Its loading
    // only fills the theme's colours (the palette loads again when first asked for them):
    // nothing is read from or written to the database, and a failure costs the look alone.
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
            kotakMulai(pesanSettingPassword(setting, passwordSettingPath()), platform::StyleExclamation,
                       QStringLiteral("Password Database"), [](int) { platform::process().endNow(0); });
            return;
        }
        // A path that names something that does not open (a folder that may not be entered, a
        // file that may not be read, a folder, an empty file, no database) is named with why
        // before the location dialog, so the operator knows what to change. For no path or no
        // file the location dialog itself is the notice.
        platform::catatGagal("MulaiAccess", QString::fromUtf8(e.what()));
        const QString pesan = pesanGagalBuka(e, LokasiDatabase);
        if (!pesan.isEmpty()) {
            kotakMulai(pesan, platform::StyleExclamation, QStringLiteral("Koneksi Gagal"), [](int) {
                if (g_hooks.showLocationDialog)
                    g_hooks.showLocationDialog();
            });
            return;
        }
        if (g_hooks.showLocationDialog)
            g_hooks.showLocationDialog();
        return;
    } catch (...) {
        // No message: the location dialog itself is the notice.
        if (g_hooks.showLocationDialog)
            g_hooks.showLocationDialog();
        return;
    }
    lanjutSesudahBuka();
}

QString judulSkemaGagal()
{
    return QStringLiteral("Database Tidak Dapat Disiapkan");
}

namespace {

// The program's database or tables that a server which tells the letter case of names apart
// holds in another spelling: each as stored and as the program names it, with the rows of
// each where a table stands in several places; why the program cannot use them; and the
// cure: every other desk closed first, the rows moved or merged by hand where several places
// hold them, and the statements that give the rest the program's names (EjaanLain::perintah),
// with what to do afterwards with the tables they set aside.
QString pesanEjaanLain(const EjaanLain& e, const QString& target)
{
    // A place of a table: in the program's database by its name, in another with it; its rows
    // where they were counted. Kept on one line (no-break spaces).
    const auto tempat = [&](const TempatTabel& t) {
        const QString n = t.database == e.namaDatabase() ? t.tabel : t.database + QLatin1Char('.') + t.tabel;
        return t.baris < 0 ? n : QStringLiteral("%1\u00a0(%2\u00a0baris)").arg(n).arg(t.baris);
    };
    const bool database = !e.databaseLain().isEmpty();
    QStringList nama;
    for (const QString& d : e.databaseLain())
        nama << QStringLiteral("%1\u00a0\u2192\u00a0%2").arg(d, e.namaDatabase());
    bool adaSendiri = false;
    for (const TabelEjaanLain& t : e.tabel()) {
        // The database's tables are moved with it; one that stands there in several places
        // is named as well.
        if (database && t.tempat.size() < 2)
            continue;
        QString kanan = t.nama;
        for (const TempatTabel& p : t.tempat)
            if (e.milikProgram(t, p)) {
                kanan = tempat(p);
                adaSendiri = true;
            }
        for (const TempatTabel& p : t.tempat)
            if (!e.milikProgram(t, p))
                nama << QStringLiteral("%1\u00a0\u2192\u00a0%2").arg(tempat(p), kanan);
    }
    QString alasan = QStringLiteral("Server database ini membedakan huruf besar dan kecil pada nama database dan tabel "
                                    "(lower_case_table_names=0), jadi program tidak dapat memakai %1. Program tidak "
                                    "dibuka pada %2 ini, dan tidak membuat %3 baru di sebelahnya.")
                         .arg(database ? QStringLiteral("database itu") : QStringLiteral("tabel-tabel itu"),
                              database ? QStringLiteral("server") : QStringLiteral("database"),
                              database ? QStringLiteral("database") : QStringLiteral("tabel"));
    if (adaSendiri)
        alasan += QStringLiteral(" Tabel di kanan tanda panah yang sudah ada pun tidak dipakai selama tabel di kirinya "
                                 "masih ada, agar data tidak terpecah di dua tabel.");
    // The cure: what holds rows in several places is moved or merged by hand, never dropped;
    // the rest by the statements, which drop nothing: the tables they set aside are looked
    // at, and emptied and dropped by hand. Every other desk is closed first, so that none
    // writes in a table while it is moved.
    if (!e.disisihkan().isEmpty())
        alasan += QStringLiteral(" Perintah berikut tidak menghapus tabel apa pun: tabel yang kosong saat diperiksa diberi "
                                 "nama lain yang memuat %1, dan data yang sempat disimpan komputer lain ke tabel itu "
                                 "sesudah pemeriksaan ini ikut ke sana. Sesudahnya periksa isi tabel-tabel itu, "
                                 "pindahkan barisnya ke tabel program bila ada, lalu hapus sendiri tabel-tabel itu.")
                      .arg(e.disisihkan());
    QStringList cara;
    if (!e.gabung().empty()) {
        QStringList berisi;
        for (const TabelEjaanLain& t : e.gabung())
            for (const TempatTabel& p : t.tempat)
                if (!e.milikProgram(t, p) && p.baris != 0)
                    berisi << (p.database == e.namaDatabase() ? p.tabel : p.database + QLatin1Char('.') + p.tabel);
        cara << QStringLiteral("memindahkan atau menggabungkan baris-baris %1 ke tabel di kanan tanda panah (tabel yang "
                               "masih berisi data jangan dihapus)")
                    .arg(berisi.join(QStringLiteral(", ")));
    }
    if (!e.perintah().isEmpty())
        cara << QStringLiteral("menjalankan perintah berikut");
    QString teks = QStringLiteral("%1 tersimpan dengan ejaan huruf besar-kecil yang lain:\r\n%2\r\n\r\n%3\r\n\r\n%4 "
                                  "Tutup dahulu program ini di setiap komputer lain yang memakai database ini, lalu "
                                  "minta pengelola server database %5, lalu buka program ini lagi")
                       .arg(database ? QStringLiteral("Database program") : QStringLiteral("Tabel program"),
                            QDir::toNativeSeparators(target), nama.join(QStringLiteral(", ")), alasan,
                            cara.join(QStringLiteral(" dan ")));
    if (e.perintah().isEmpty())
        return teks + QLatin1Char('.');
    return teks + QStringLiteral(":\r\n\r\n") + e.perintah().join(QStringLiteral("\r\n"));
}

// The program's database or tables stored with capitals on a server that turns every name
// into lower case on a disk that tells case apart (EjaanLain::diLuarJangkauan): each as
// stored; why no statement reaches them, and that one in lower case beside them is not used
// either; and the one cure that reaches them: the server's setting back as it was when they
// were made.
QString pesanDiLuarJangkauan(const EjaanLain& e, const QString& target)
{
    const bool database = !e.databaseLain().isEmpty();
    const bool tabel = !e.tabel().empty();
    QStringList nama = e.databaseLain();
    bool adaKecil = false;
    for (const TabelEjaanLain& t : e.tabel())
        for (const TempatTabel& p : t.tempat) {
            if (p.tabel != p.tabel.toLower())
                nama << p.tabel;
            else
                adaKecil = true;
        }
    const QString itu = database && tabel ? QStringLiteral("database dan tabel-tabel itu")
                        : database        ? QStringLiteral("database itu")
                                          : QStringLiteral("tabel-tabel itu");
    QString alasan = QStringLiteral("Server database ini mengubah setiap nama database dan tabel menjadi huruf kecil "
                                    "sebelum mencarinya (lower_case_table_names=1), padahal %1 dibuat dengan huruf besar "
                                    "selagi server masih membedakan huruf besar dan kecil (lower_case_table_names=0), "
                                    "jadi tidak ada perintah yang dapat mencapainya, juga untuk membaca atau memindahkan "
                                    "datanya. Program tidak dibuka pada %2 ini, dan tidak membuat %3 baru di sebelahnya.")
                         .arg(itu, database ? QStringLiteral("server") : QStringLiteral("database"),
                              database && tabel ? QStringLiteral("database atau tabel")
                              : database        ? QStringLiteral("database")
                                                : QStringLiteral("tabel"));
    if (database && !e.databaseDicapai().isEmpty())
        alasan += QStringLiteral(" Database %1 yang ditemukan server pun tidak dipakai selama database itu masih ada, "
                                 "agar data tidak terpecah di dua database.")
                      .arg(e.databaseDicapai());
    if (adaKecil)
        alasan += QStringLiteral(" Tabel berhuruf kecil dengan nama yang sama yang ditemukan server pun tidak dipakai "
                                 "selama tabel-tabel itu masih ada, agar data tidak terpecah di dua tabel.");
    return QStringLiteral("%1 tersimpan dengan nama berhuruf besar yang tidak dapat ditemukan server ini:\r\n%2\r\n\r\n"
                          "%3\r\n\r\n%4 Minta pengelola server database menghapus baris lower_case_table_names=1 "
                          "dari file konfigurasi server database (atau mengubahnya menjadi lower_case_table_names=0) "
                          "dan menjalankan ulang server database itu, lalu buka program ini lagi.")
        .arg(database && tabel ? QStringLiteral("Database dan tabel program")
             : database        ? QStringLiteral("Database program")
                               : QStringLiteral("Tabel program"),
             QDir::toNativeSeparators(target), nama.join(QStringLiteral(", ")), alasan);
}

} // namespace

QString pesanSkemaGagal(const DatabaseError& e, const QString& target)
{
    // Tables or a database held in another spelling are not missing: they are named,
    // with the cure, rather than told as what cannot be made.
    if (const auto* ejaan = dynamic_cast<const EjaanLain*>(&e))
        return ejaan->takTerjangkau() ? pesanDiLuarJangkauan(*ejaan, target) : pesanEjaanLain(*ejaan, target);
    // What could not be made, when the failure names it (SkemaTakDibuat), and why.
    QString sebab = e.message();
    if (const auto* skema = dynamic_cast<const SkemaTakDibuat*>(&e); skema && !skema->database().isEmpty()) {
        sebab = QStringLiteral("Database %1 tidak dapat dibuat: %2").arg(skema->database(), e.message());
    } else if (skema) {
        const bool kolom = !skema->kolom().isEmpty();
        if (e.kind() == DatabaseError::PermissionDenied)
            sebab = kolom ? QStringLiteral("User database ini tidak berhak menambah kolom %1 pada tabel %2.")
                                .arg(skema->kolom(), skema->tabel())
                          : QStringLiteral("User database ini tidak berhak membuat tabel %1.").arg(skema->tabel());
        else
            sebab = (kolom ? QStringLiteral("Kolom %1 pada tabel %2 tidak dapat ditambahkan: %3")
                                 .arg(skema->kolom(), skema->tabel(), e.message())
                           : QStringLiteral("Tabel %1 tidak dapat dibuat: %2").arg(skema->tabel(), e.message()));
    }
    // What to do about it, by the cause.
    QString saran;
    switch (e.kind()) {
    case DatabaseError::DiskFull:
        saran = QStringLiteral("Beri ruang kosong pada disk yang penuh, lalu buka program ini lagi.");
        break;
    case DatabaseError::PermissionDenied:
        saran = QStringLiteral("Minta pengelola database membuatnya, atau memberi user ini hak membuat tabel, kolom "
                               "dan indeks (CREATE, ALTER dan INDEX) pada database ini, lalu buka program ini lagi.");
        break;
    case DatabaseError::ReadOnly:
        saran = QStringLiteral("Minta pengelola komputer atau server database mengizinkan perubahan pada database "
                               "ini, lalu buka program ini lagi.");
        break;
    case DatabaseError::Busy:
        saran = QStringLiteral("Tunggu sampai komputer lain selesai memakai database ini, lalu buka program ini lagi.");
        break;
    default:
        saran = QStringLiteral("Atasi dahulu penyebabnya, lalu buka program ini lagi.");
        break;
    }
    return QStringLiteral("Tabel dan kolom yang diperlukan program tidak dapat dibuat di database ini:\r\n%1\r\n\r\n"
                          "%2\r\n\r\n"
                          "Program tidak dibuka pada database yang belum lengkap. %3")
        .arg(QDir::toNativeSeparators(target), sebab, saran);
}

void pesanDatabaseSibuk()
{
    constexpr int retryCancelExclamation = 5 + 48;
    kotakMulai(QStringLiteral("Database sedang dipakai komputer lain (misalnya sedang di-backup atau di-restore) dan "
                              "belum bisa dibuka.\r\n\r\nTekan Retry untuk mencoba lagi, atau Cancel untuk keluar."),
               retryCancelExclamation, QStringLiteral("Database Sedang Dipakai"), [](int answer) {
                   if (answer == 4)
                       MulaiAccess();
                   else
                       platform::process().endNow(0);
               });
}

QString pesanMasukGagal(const QString& lokasi, const QString& alasan)
{
    return QStringLiteral("Login tidak dapat dibuka pada database ini:\r\n%1\r\n\r\n%2")
        .arg(QDir::toNativeSeparators(lokasi), alasan);
}

bool pesanJikaHanyaBaca(std::function<void()> lanjut)
{
    const auto* file = dynamic_cast<const SqlCipherDatabase*>(&Koneksi());
    if (!file || file->canWrite())
        return false;
    kotakMulai(QStringLiteral("File database hanya dapat dibaca:\r\n%1\r\n\r\nData dapat dilihat, dicari dan dicetak, "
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
    // The program's own date and number formats are English (United States) in any desktop
    // locale. Neither step can fail: they set values of this process (the palette's own
    // failure is decided in AturIdentitas).
    aturFormatProses();
    AturIdentitas(values);
    if (identitas.isMySql()) {
        try {
            MulaiMySQL();
        } catch (...) {
            // The server's start tells its own failures over the server dialog; whatever else
            // stops it must not leave the program running without a window: the dialog
            // then, as for a server that cannot be reached.
            platform::catatGagal("Main", platform::alasanGagal());
            if (g_hooks.showServerDialog)
                g_hooks.showServerDialog();
        }
        return;
    }
    MulaiAccess();
}

} // namespace kliniva::core
