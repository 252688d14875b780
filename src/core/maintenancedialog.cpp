#include "core/maintenancedialog.h"

#include "core/connection.h"
#include "core/globals.h"
#include "core/sqlcipher_database.h"
#include "platform/jalankandiam.h"
#include "platform/services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cstdio>
#include <unistd.h>

namespace kliniva::core {

namespace {

// A name for a new file beside `nearPath`, not in use yet.
QString freshTempName(const QString& folder, const QString& base)
{
    for (;;) {
        const QString name = QDir(folder).filePath(
            QStringLiteral(".%1.%2.tmp").arg(base).arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')));
        if (!QFileInfo::exists(name))
            return name;
    }
}

bool sameFile(const QString& a, const QString& b)
{
    const quint64 ia = SqlCipherDatabase::identityOf(a);
    if (ia != 0 && ia == SqlCipherDatabase::identityOf(b))
        return true;
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

bool renameOver(const QString& from, const QString& to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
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

bool cadangkanDatabase(const QString& target)
{
    try {
        if (target.trimmed().isEmpty())
            return false;
        auto* db = dynamic_cast<SqlCipherDatabase*>(&Koneksi());
        if (!db || !db->isOpen()) {
            reopenQuietly();
            db = dynamic_cast<SqlCipherDatabase*>(&Koneksi());
        }
        if (!db || !db->isOpen())
            return false;
        const QFileInfo fi(target);
        // A copy over the database file itself would destroy it.
        if (sameFile(fi.absoluteFilePath(), db->target()))
            return false;
        if (fi.isDir() || !QFileInfo(fi.absolutePath()).isDir())
            return false;
        const QString temp = freshTempName(fi.absolutePath(), fi.fileName());
        try {
            db->exportTo(temp, db->password());
        } catch (...) {
            QFile::remove(temp);
            return false;
        }
        if (!renameOver(temp, fi.absoluteFilePath())) {
            QFile::remove(temp);
            return false;
        }
        return true;
    } catch (...) {
        return false;
    }
}

HasilRestore pulihkanDatabase(const QString& source, QString* kept)
{
    if (LokasiDatabase.trimmed().isEmpty() || source.trimmed().isEmpty())
        return HasilRestore::Gagal;
    const QString live = QFileInfo(LokasiDatabase).absoluteFilePath();
    const QString chosen = QFileInfo(source).absoluteFilePath();
    if (sameFile(chosen, live)) {
        // The database file itself: nothing to replace.
        reopenQuietly();
        return HasilRestore::Berhasil;
    }
    {
        SqlCipherDatabase probe;
        try {
            probe.open(chosen, configuredPassword());
        } catch (...) {
            return HasilRestore::BukanDatabase;
        }
    }
    const QString folder = QFileInfo(live).absolutePath();
    const QString temp = freshTempName(folder, QFileInfo(live).fileName());
    if (!QFile::copy(chosen, temp)) {
        QFile::remove(temp);
        return HasilRestore::Gagal;
    }
    {
        SqlCipherDatabase probe;
        try {
            probe.open(temp, configuredPassword());
        } catch (...) {
            QFile::remove(temp);
            return HasilRestore::Gagal;
        }
    }

    TutupKoneksi();
    // The old file stays under a name of its own; the new one takes its place in one rename.
    const QString stamp = platform::clock().now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString keep = live + QStringLiteral(".sebelum-restore-") + stamp;
    for (int n = 2; QFileInfo::exists(keep); ++n)
        keep = live + QStringLiteral(".sebelum-restore-") + stamp + QStringLiteral("-%1").arg(n);
    const QByteArray liveName = QFile::encodeName(live);
    const QByteArray keepName = QFile::encodeName(keep);
    if (QFileInfo::exists(live) && ::link(liveName.constData(), keepName.constData()) != 0
        && !QFile::copy(live, keep)) {
        QFile::remove(temp);
        reopenQuietly();
        return HasilRestore::Gagal;
    }
    if (!renameOver(temp, live)) {
        QFile::remove(temp);
        reopenQuietly();
        return HasilRestore::Gagal;
    }
    try {
        BukaKoneksi();
    } catch (...) {
        // The new file does not open after all: the old one goes back.
        if (QFileInfo::exists(keep))
            renameOver(keep, live);
        reopenQuietly();
        return HasilRestore::Gagal;
    }
    if (kept)
        *kept = keep;
    return HasilRestore::Berhasil;
}

} // namespace kliniva::core
