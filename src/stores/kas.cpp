#include "stores/kas.h"

#include "core/connection.h"
#include "core/database.h"
#include "core/globals.h"
#include "core/mysql_backend.h"

#include <QDateTime>
#include <QUuid>

namespace kliniva::stores::kas {

namespace {

const char* const kKolomKas[] = {"Faktur", "Tanggal", "Pemasukan", "Pengeluaran", "Keterangan", "Operator",
                                 "PEMASUKANPENGELUARAN"};

// The condition that finds the rows equal to a listed row in every column.
QString syaratBarisSama(const QVariantList& asli, QVariantList& params)
{
    QStringList bagian;
    for (int i = 0; i < KJumlahKolom; ++i) {
        const QString kolom = QLatin1String(kKolomKas[i]);
        const QVariant v = asli.value(i);
        if (!v.isValid() || v.isNull()) {
            bagian << kolom + QStringLiteral(" IS NULL");
        } else {
            bagian << kolom + QStringLiteral(" = ?");
            params << v;
        }
    }
    return bagian.join(QStringLiteral(" AND "));
}

} // namespace

bool samaKata(const QString& teks, const char* kata)
{
    return teks.trimmed().compare(QLatin1String(kata), Qt::CaseInsensitive) == 0;
}

namespace {

// The stored position that gives the order of the cash book: the row id of the file, the
// key on the server.
QString penentu()
{
    return core::identitas.isMySql() ? QStringLiteral("kode") : QStringLiteral("rowid");
}

// The condition of a period's rows (without ORDER BY), its values in `params`. `tanggal`:
// the date column as the condition names it.
QString syaratPeriode(const Periode& p, const QString& tanggal, QVariantList& params)
{
    QString sql = QStringLiteral("%1 >= ? AND %1 < ?").arg(tanggal);
    // The last day counts whole: up to the start of the day after it.
    params << core::toDbDateTime(QDateTime(p.mulai, QTime(0, 0)))
           << core::toDbDateTime(QDateTime(p.sampai.addDays(1), QTime(0, 0)));
    const QString a = p.arah.trimmed();
    const QString o = p.operatorKas.trimmed();
    const bool arahSemua = samaKata(a, "semua");
    const bool operatorSemua = samaKata(o, "semua");
    if (arahSemua && operatorSemua) {
        // every row of the period
    } else if (arahSemua) {
        sql += QStringLiteral(" AND LOWER(Operator) = LOWER(?)");
        params << o;
    } else if (samaKata(a, "PEMASUKAN") && operatorSemua) {
        sql += QStringLiteral(" AND LOWER(PEMASUKANPENGELUARAN) = LOWER(?)");
        params << QStringLiteral("PEMASUKAN");
    } else if (samaKata(a, "PENGELUARAN") && operatorSemua) {
        if (p.laporan) {
            sql += QStringLiteral(" AND LOWER(PEMASUKANPENGELUARAN) = LOWER(?)");
            params << QStringLiteral("PENGELUARAN");
        } else {
            sql += QStringLiteral(" AND LOWER(PEMASUKANPENGELUARAN) <> LOWER(?)");
            params << QStringLiteral("PEMASUKAN");
        }
    } else {
        sql += QStringLiteral(" AND LOWER(PEMASUKANPENGELUARAN) = LOWER(?) AND LOWER(Operator) = LOWER(?)");
        params << a << o;
    }
    return sql;
}

} // namespace

Perintah perintahPeriode(const Periode& p)
{
    Perintah q;
    q.sql = QStringLiteral("SELECT Faktur, Tanggal, Pemasukan, Pengeluaran, Keterangan, Operator, "
                           "PEMASUKANPENGELUARAN FROM KAS WHERE ")
            + syaratPeriode(p, QStringLiteral("Tanggal"), q.params);
    // The rows in the order they are stored, as a scan of the table gives them: the date
    // index alone would return them by date.
    q.sql += QStringLiteral(" ORDER BY ") + penentu();
    return q;
}

bool bacaPeriodeSebagian(const Periode& p, QVariantList& posisi, int batas, const daftar::PerBaris& perBaris,
                         int entriCari)
{
    const daftar::Tabel t{QStringLiteral("KAS"),
                          {QStringLiteral("Faktur"), QStringLiteral("Tanggal"), QStringLiteral("Pemasukan"),
                           QStringLiteral("Pengeluaran"), QStringLiteral("Keterangan"), QStringLiteral("Operator"),
                           QStringLiteral("PEMASUKANPENGELUARAN")},
                          QStringLiteral("kode"),
                          {},
                          {}};
    return daftar::bacaRentangSebagian(
        t, QStringLiteral("Tanggal"), core::toDbDateTime(QDateTime(p.mulai, QTime(0, 0))),
        core::toDbDateTime(QDateTime(p.sampai.addDays(1), QTime(0, 0))),
        [&p](const QString& tanggal, QVariantList& params) { return syaratPeriode(p, tanggal, params); }, posisi,
        batas, perBaris, entriCari);
}

std::optional<Baris> cariSama(const QVariantList& asli)
{
    QVariantList params;
    const QString syarat = syaratBarisSama(asli, params);
    const core::Rows r = core::Koneksi().query(
        QStringLiteral("SELECT Faktur, Tanggal, Pemasukan, Pengeluaran, Keterangan, Operator, PEMASUKANPENGELUARAN "
                       "FROM KAS WHERE ")
            + syarat,
        params);
    if (r.empty())
        return std::nullopt;
    return Baris{r.value(0, 0), r.value(0, 1), r.value(0, 2), r.value(0, 3), r.value(0, 4), r.value(0, 5),
                 r.value(0, 6)};
}

qint64 hapusSatu(const QVariantList& asli)
{
    QVariantList params;
    const QString syarat = syaratBarisSama(asli, params);
    core::Database& db = core::Koneksi();
    const QString sql = db.backend() == core::Backend::MariaDB
                            ? QStringLiteral("DELETE FROM KAS WHERE ") + syarat + QStringLiteral(" LIMIT 1")
                            : QStringLiteral("DELETE FROM KAS WHERE rowid IN (SELECT rowid FROM KAS WHERE ") + syarat
                                  + QStringLiteral(" LIMIT 1)");
    return db.execute(sql, params);
}

bool fakturTerpakai(const QString& faktur)
{
    return core::Koneksi().scalar(QStringLiteral("SELECT COUNT(*) FROM KAS WHERE Faktur = ?"), {faktur}).toLongLong()
           > 0;
}

void tambah(const Baris& b)
{
    tambahPada(core::Koneksi(), b);
}

void tambahPada(core::Database& db, const Baris& b)
{
    const QVariantList nilai{b.faktur, b.tanggal, b.pemasukan, b.pengeluaran, b.keterangan, b.operatorKas, b.arah};
    if (db.backend() != core::Backend::MariaDB) {
        // The file keeps its rows in the order they were written (their row ids).
        db.execute(QStringLiteral("INSERT INTO KAS (Faktur, Tanggal, Pemasukan, Pengeluaran, Keterangan, "
                                  "Operator, PEMASUKANPENGELUARAN) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   nilai);
        return;
    }
    // On the server the key gives the order: the moment of the insert by the server's clock
    // (one clock for every desk; UTC, to the microsecond), then a random part, in the form
    // earlier rows were keyed in, so old and new rows keep one order. Every insert gives its
    // row that key itself: a column default built on the server's time was evaluated once
    // and reused by some servers, which gave many rows one moment.
    db.execute(QStringLiteral("INSERT INTO KAS (kode, Faktur, Tanggal, Pemasukan, Pengeluaran, Keterangan, "
                              "Operator, PEMASUKANPENGELUARAN) VALUES (CONCAT(%1, '-', ?), ?, ?, ?, ?, ?, ?, ?)")
                   .arg(core::saatKunciKas()),
               QVariantList{QUuid::createUuid().toString(QUuid::WithoutBraces)} + nilai);
}

} // namespace kliniva::stores::kas
