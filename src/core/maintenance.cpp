#include "core/maintenance.h"

#include "core/connection.h"
#include "core/dbfiles.h"
#include "core/gagalbaca.h"
#include "core/globals.h"
#include "core/sqlcipherdatabase.h"
#include "platform/services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <cstring>

namespace kliniva::core {

namespace {

bool sameFile(const QString& a, const QString& b)
{
    const quint64 ia = SqlCipherDatabase::identityOf(a);
    if (ia != 0 && ia == SqlCipherDatabase::identityOf(b))
        return true;
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// The open connection to the database file, opened again when it was closed; nullptr when
// the file does not open.
SqlCipherDatabase* openDatabaseFile()
{
    auto* db = dynamic_cast<SqlCipherDatabase*>(&Koneksi());
    if (!db || !db->isOpen()) {
        try {
            BukaKoneksi();
        } catch (...) {
            return nullptr;
        }
        db = dynamic_cast<SqlCipherDatabase*>(&Koneksi());
    }
    return db && db->isOpen() ? db : nullptr;
}

// The name of the file that keeps the content a restore replaced.
bool namaSimpananRestore(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^.+\\.sebelum-restore-\\d{8}-\\d{6}(-\\d+)?$"));
    return re.match(name).hasMatch();
}

// Gives the kept content of a restore the name it was made for, or that name with a number
// after it when the name is taken; never replaces a file. The name given goes to `given`.
bool beriNamaSimpanan(const QString& temp, const QString& finalPath, QString* given)
{
    for (int n = 1; n < 1000; ++n) {
        const QString name = n == 1 ? finalPath : finalPath + QStringLiteral("-%1").arg(n);
        if (renameNoReplace(temp, name)) {
            if (given)
                *given = name;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

enum class IsiSimpanan { Utuh, Sisa, TakDiketahui };

// What the temporary file of a restore holds. Opening it lets the engine undo what a restore
// that did not commit wrote into it (its journal), which leaves it without tables; a restore
// that committed left the whole former content. A file that does not open as a database is
// left alone: what it holds cannot be told.
IsiSimpanan isiSimpanan(const QString& path, const QString& password)
{
    if (QFileInfo(path).size() == 0)
        return IsiSimpanan::Sisa;
    try {
        SqlCipherDatabase db;
        db.open(path, password);
        const qlonglong tables =
            db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'")).toLongLong();
        return tables > 0 ? IsiSimpanan::Utuh : IsiSimpanan::Sisa;
    } catch (...) {
        return IsiSimpanan::TakDiketahui;
    }
}

// A transaction over several files (a restore writes the database and the kept content
// together) keeps a list of the files' journals of its own, named after the database with
// "-mj" and nine hexadecimal characters, from just before its commit until the commit. A
// program killed in between leaves it, and the engine removes it only when it undoes a
// journal that names it. Once none of the journals it lists is left, nothing can need it
// (as long as its transaction runs, the database's own journal is there): it goes. A list
// that is not written whole (empty, or no end mark after its last name) was cut off while it
// was written: no journal names it before it is whole, so it goes too, unless the database's
// own journal is there (a transaction of another desk may be writing it just now).
int hapusDaftarJurnalYatim(const QString& folder)
{
    static const QRegularExpression re(QStringLiteral("^(.+)-mj[0-9A-F]{6}9[0-9A-F]{2}$"));
    const QDir dir(folder);
    int removed = 0;
    for (const QFileInfo& fi : dir.entryInfoList({QStringLiteral("*-mj*")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        const auto m = re.match(fi.fileName());
        if (!m.hasMatch() || !QFileInfo(dir.filePath(m.captured(1))).isFile() || fi.size() > 64 * 1024)
            continue;
        QFile f(fi.absoluteFilePath());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray content = f.readAll();
        f.close();
        const bool whole = !content.isEmpty() && content.endsWith('\0');
        bool needed = !whole && QFileInfo::exists(dir.filePath(m.captured(1)) + QStringLiteral("-journal"));
        for (const QByteArray& journal : content.split('\0'))
            needed = needed || (!journal.isEmpty() && QFileInfo::exists(QFile::decodeName(journal)));
        if (!needed && QFile::remove(fi.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

} // namespace

int bereskanSisa(const QString& folder, const QString& password)
{
    if (folder.isEmpty())
        return 0;
    int settled = 0;
    const QStringList stale = staleTempFiles(folder);
    QSet<QString> kept; // partial content that could not be told: it stays, with its journal
    for (const QString& temp : stale) {
        const QString name = finalNameOfTemp(temp);
        if (!namaSimpananRestore(name) || !QFileInfo::exists(temp))
            continue;
        switch (isiSimpanan(temp, password)) {
        case IsiSimpanan::Utuh:
            if (beriNamaSimpanan(temp, QDir(folder).absoluteFilePath(name), nullptr))
                ++settled;
            else
                kept.insert(temp);
            break;
        case IsiSimpanan::Sisa:
            break; // removed below, with its journal
        case IsiSimpanan::TakDiketahui:
            kept.insert(temp);
            break;
        }
    }
    // Hidden files of copies, journals, and partial content of restores.
    const QString journal = QStringLiteral("-journal");
    for (const QString& path : stale) {
        const QString owner = path.endsWith(journal) ? path.chopped(journal.size()) : path;
        if (!kept.contains(owner) && QFileInfo::exists(path) && QFile::remove(path))
            ++settled;
    }
    // Only now: the partial content above was undone while its list of journals was there.
    return settled + hapusDaftarJurnalYatim(folder);
}

const TeksPembersihan& teksPembersihan(Pembersihan p)
{
    static const TeksPembersihan texts[] = {
        {QStringLiteral("MASTERPASIEN"), QStringLiteral("Hapus seluruh Data PASIEN ?   "),
         QStringLiteral("Proses hapus Data PASIEN berhasil dilaksanakan    "), QStringLiteral("Berhasil")},
        {QStringLiteral("TRANSAKSILAYANAN"), QStringLiteral("Hapus seluruh Data TRANSAKSI LAYANAN ?   "),
         QStringLiteral("Proses hapus Data TRANSAKSI LAYANAN berhasil dilaksanakan    "), QStringLiteral("Berhasil")},
        {QStringLiteral("MasterDiagnosis"), QStringLiteral("Hapus seluruh Data Diagnosis ?   "),
         QStringLiteral("Proses hapus Data berhasil dilaksanakan    "), QStringLiteral("Berhasil")},
        {QStringLiteral("PENDAPATANDENDA"), QStringLiteral("Hapus seluruh Data PENDAPATAN DENDA ?   "),
         QStringLiteral("Proses hapus Data PENDAPATAN DENDA berhasil dilaksanakan    "), QStringLiteral("Berhasil")},
        {QStringLiteral("KAS"), QStringLiteral("Hapus seluruh Data KAS ?   "),
         QStringLiteral("Proses hapus Data KAS berhasil dilaksanakan    "), QStringLiteral("Berhasil")},
        {QStringLiteral("LOGLOGIN"), QStringLiteral("Hapus seluruh Data LOG LOGIN ?   "),
         QStringLiteral("Proses hapus Data LOG LOGIN berhasil dilaksanakan    "), QStringLiteral("Berhasil")},
        {QStringLiteral("PenjualanDetail"), QStringLiteral("Hapus seluruh Data DETAIL PENJUALAN ?   "),
         QStringLiteral("Proses hapus seluruh Detail PENJUALAN berhasil dilaksanakan    "), QStringLiteral("BERHASIL")},
        {QStringLiteral("Kas"), QStringLiteral("Hapus seluruh Data KAS (Cash Flow) ?   "),
         QStringLiteral("Proses hapus seluruh Data KAS (Cash Flow) berhasil dilaksanakan    "),
         QStringLiteral("Berhasil")},
    };
    return texts[int(p)];
}

void kosongkanTabel(Pembersihan p)
{
    Database& db = Koneksi();
    Transaction t(db);
    // The table name is one of the fixed names above, never typed by the operator.
    db.execute(QStringLiteral("DELETE FROM ") + teksPembersihan(p).table);
    t.commit();
}

bool cadangkanDatabase(const QString& target, QString* galat, DatabaseError::Kind* jenis)
{
    if (jenis)
        *jenis = DatabaseError::Other;
    auto gagal = [galat](const QString& why) {
        if (galat)
            *galat = why;
        return false;
    };
    if (target.trimmed().isEmpty())
        return gagal(QStringLiteral("tidak ada nama file tujuan"));
    SqlCipherDatabase* db = openDatabaseFile();
    if (!db)
        return gagal(QStringLiteral("file database tidak bisa dibuka"));
    const QFileInfo fi(QDir::current().absoluteFilePath(target));
    // A copy over the database file itself would destroy it.
    if (sameFile(fi.absoluteFilePath(), db->target()))
        return gagal(QStringLiteral("file tujuan adalah file database itu sendiri"));
    if (fi.isDir())
        return gagal(QStringLiteral("tujuan adalah sebuah folder"));
    if (!QFileInfo(fi.absolutePath()).isDir())
        return gagal(QStringLiteral("folder tujuan tidak ada"));
    // Copies and restores that were cut off earlier (the program ended during them) leave their
    // hidden files here: the former content of a restore that committed takes its name, the rest goes.
    bereskanSisa(fi.absolutePath(), db->password());
    const QString temp = claimTempName(fi.absolutePath(), fi.fileName());
    bool ok = false;
    QString why;
    try {
        db->exportTo(temp, db->password());
        ok = renameDurably(temp, fi.absoluteFilePath());
        if (!ok)
            why = QStringLiteral("salinan tidak bisa diberi nama tujuan: ") + QString::fromLocal8Bit(std::strerror(errno));
    } catch (const DatabaseError& e) {
        why = QStringLiteral("salinan gagal dibuat: ") + e.loggedMessage("backupDatabase");
        if (jenis)
            *jenis = e.kind();
    } catch (...) {
        why = QStringLiteral("salinan gagal dibuat");
    }
    if (!ok)
        QFile::remove(temp);
    releaseTempName(temp);
    return ok ? true : gagal(why);
}

void cadangkanDanBeritahu(const QString& target, std::function<void()> selesai)
{
    const auto lalu = [selesai = std::move(selesai)](int) {
        if (selesai)
            selesai();
    };
    QString galat;
    DatabaseError::Kind jenis;
    if (cadangkanDatabase(target, &galat, &jenis)) {
        platform::messages().show(QStringLiteral("Database berhasil dibackup"), platform::StyleInformation, QString(), lalu);
        return;
    }
    tampilkanGagal(jenis, [galat, lalu] {
        platform::messages().show(QStringLiteral("Backup belum berhasil dikerjakan\r\n") + galat,
                                  platform::StyleExclamation, QString(), lalu);
    });
}

HasilRestore pulihkanDatabase(const QString& source, QString* kept, QString* galat)
{
    auto gagal = [galat](HasilRestore hasil, const QString& why) {
        if (galat)
            *galat = why;
        return hasil;
    };
    if (LokasiDatabase.trimmed().isEmpty() || source.trimmed().isEmpty())
        return gagal(HasilRestore::Gagal, QStringLiteral("tidak ada file"));
    const QString live = QFileInfo(LokasiDatabase).absoluteFilePath();
    const QString chosen = QFileInfo(source).absoluteFilePath();
    // The database file itself is opened first in every case: a restore of the file onto
    // itself, which replaces nothing, is told as done only when the file opens.
    SqlCipherDatabase* db = nullptr;
    try {
        BukaKoneksi();
        db = dynamic_cast<SqlCipherDatabase*>(&Koneksi());
    } catch (const DatabaseError& e) {
        return gagal(e.kind() == DatabaseError::Busy ? HasilRestore::Sibuk : HasilRestore::Gagal,
                     QStringLiteral("file database tidak bisa dibuka: ") + e.loggedMessage("pulihkanDatabase"));
    }
    if (!db || !db->isOpen() || !sameFile(db->target(), live))
        return gagal(HasilRestore::Gagal, QStringLiteral("file database tidak bisa dibuka"));
    if (sameFile(chosen, live))
        return HasilRestore::Berhasil; // the database file itself: nothing to replace

    const QString folder = QFileInfo(live).absolutePath();
    bereskanSisa(folder, db->password());

    // The former content goes into a file of its own beside the database: under a temporary
    // name while the restore runs, under its own once the restore has committed.
    const QString stamp = platform::clock().now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString keep = live + QStringLiteral(".sebelum-restore-") + stamp;
    const QString temp = claimTempName(folder, QFileInfo(keep).fileName());
    try {
        db->replaceContentFrom(chosen, temp);
    } catch (const DatabaseError& e) {
        releaseTempName(temp);
        switch (e.kind()) {
        case DatabaseError::OpenFailed: return gagal(HasilRestore::BukanDatabase, e.loggedMessage("pulihkanDatabase"));
        case DatabaseError::Busy: return gagal(HasilRestore::Sibuk, e.loggedMessage("pulihkanDatabase"));
        default:
            return gagal(HasilRestore::Gagal,
                         QStringLiteral("isi database tidak bisa diganti: ") + e.loggedMessage("pulihkanDatabase"));
        }
    }
    // Should the name not be given now, the next start or restore gives it (bereskanSisa).
    QString given = temp;
    beriNamaSimpanan(temp, keep, &given);
    releaseTempName(temp);
    if (kept)
        *kept = given;
    return HasilRestore::Berhasil;
}

} // namespace kliniva::core
