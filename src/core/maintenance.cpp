#include "core/maintenance.h"

#include "core/connection.h"
#include "core/globals.h"
#include "core/dbfiles.h"
#include "core/sqlcipherdatabase.h"
#include "platform/jalankandiam.h"
#include "platform/services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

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

void reopenQuietly()
{
    // The next window that loads opens a new connection.
    platform::jalankanDiam("reopenQuietly", [&] { BukaKoneksi(); });
}

} // namespace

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

bool kosongkanTabel(Pembersihan p)
{
    try {
        Database& db = Koneksi();
        Transaction t(db);
        // The table name is one of the fixed names above, never typed by the operator.
        db.execute(QStringLiteral("DELETE FROM ") + teksPembersihan(p).table);
        t.commit();
        return true;
    } catch (...) {
        return false;
    }
}

bool cadangkanDatabase(const QString& target, QString* galat)
{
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
    // Copies that were cut off earlier (the program ended during them) leave their hidden file here.
    removeStaleTempFiles(fi.absolutePath());
    const QString temp = claimTempName(fi.absolutePath(), fi.fileName());
    bool ok = false;
    QString why;
    try {
        db->exportTo(temp, db->password());
        ok = renameDurably(temp, fi.absoluteFilePath());
        if (!ok)
            why = QStringLiteral("salinan tidak bisa diberi nama tujuan: ") + QString::fromLocal8Bit(std::strerror(errno));
    } catch (const DatabaseError& e) {
        why = QStringLiteral("salinan gagal dibuat: ") + e.message();
    } catch (...) {
        why = QStringLiteral("salinan gagal dibuat");
    }
    if (!ok)
        QFile::remove(temp);
    releaseTempName(temp);
    return ok ? true : gagal(why);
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
    if (sameFile(chosen, live)) {
        // The database file itself: nothing to replace.
        reopenQuietly();
        return HasilRestore::Berhasil;
    }
    SqlCipherDatabase* db = nullptr;
    try {
        BukaKoneksi();
        db = dynamic_cast<SqlCipherDatabase*>(&Koneksi());
    } catch (const DatabaseError& e) {
        return gagal(e.kind() == DatabaseError::Busy ? HasilRestore::Sibuk : HasilRestore::Gagal,
                     QStringLiteral("file database tidak bisa dibuka: ") + e.message());
    }
    if (!db || !db->isOpen() || !sameFile(db->target(), live))
        return gagal(HasilRestore::Gagal, QStringLiteral("file database tidak bisa dibuka"));

    // The former content goes into a file of its own beside the database.
    const QString stamp = platform::clock().now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString keep = live + QStringLiteral(".sebelum-restore-") + stamp;
    for (int n = 2; QFileInfo::exists(keep); ++n)
        keep = live + QStringLiteral(".sebelum-restore-") + stamp + QStringLiteral("-%1").arg(n);
    try {
        db->replaceContentFrom(chosen, keep);
    } catch (const DatabaseError& e) {
        switch (e.kind()) {
        case DatabaseError::OpenFailed: return gagal(HasilRestore::BukanDatabase, e.message());
        case DatabaseError::Busy: return gagal(HasilRestore::Sibuk, e.message());
        default: return gagal(HasilRestore::Gagal, QStringLiteral("isi database tidak bisa diganti: ") + e.message());
        }
    }
    if (kept)
        *kept = keep;
    return HasilRestore::Berhasil;
}

} // namespace kliniva::core
