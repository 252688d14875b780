#include "stores/daftar.h"

#include "core/connection.h"

#include <algorithm>

namespace kliniva::stores {

QString teks(const QVariant& nilai)
{
    if (nilai.isNull())
        return {};
    return nilai.toString();
}

QString perintahSisip(const QString& tabel, const QStringList& kolom)
{
    QStringList tanda;
    for (qsizetype i = 0; i < kolom.size(); ++i)
        tanda << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(tabel, kolom.join(QStringLiteral(", ")), tanda.join(QStringLiteral(", ")));
}

void sisipkan(const QString& tabel, const QStringList& kolom, const QVariantList& nilai)
{
    core::Koneksi().execute(perintahSisip(tabel, kolom), nilai);
}

qint64 perbarui(const QString& tabel, const QString& kolomKunci, const QVariant& kunci, const QStringList& kolom,
                const QVariantList& nilai)
{
    QStringList set;
    for (const QString& k : kolom)
        set << k + QStringLiteral(" = ?");
    QVariantList params = nilai;
    params << kunci;
    return core::Koneksi().execute(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(tabel, set.join(QStringLiteral(", ")), kolomKunci), params);
}

QString polaMemuat(const QString& teks)
{
    QString t;
    t.reserve(teks.size() + 8);
    for (QChar ch : teks) {
        if (ch == QLatin1Char('!') || ch == QLatin1Char('%') || ch == QLatin1Char('_'))
            t.append(QLatin1Char('!'));
        t.append(ch);
    }
    return QLatin1Char('%') + t + QLatin1Char('%');
}

QString polaKataKunci(const QString& kata)
{
    // The escape character is named in every statement, so the server's own escape (the
    // backslash) has no meaning in the pattern.
    QString t = kata;
    t.replace(QLatin1Char('!'), QLatin1String("!!"));
    return QLatin1Char('%') + t + QLatin1Char('%');
}

namespace daftar {

namespace {

QString pilih(const Tabel& t)
{
    return QStringLiteral("SELECT %1 FROM %2").arg(t.kolom.join(QStringLiteral(", ")), t.tabel);
}

void jalankan(const QString& sql, const QVariantList& params, const PerBaris& perBaris)
{
    core::Koneksi().forEach(sql, params, perBaris);
}

// One column of an order and its direction.
struct Suku {
    QString kolom;
    bool turun = false;
};

// The terms of an order, then the row's stored position to settle ties (the row id of the
// file, the key on the server) unless the order ends in it already. A "+" before a column (the
// file's sign to sort rather than walk the column's index) is dropped: a part walks the index.
QList<Suku> sukuUrutan(const Tabel& t, const Urutan& urutan)
{
    QList<Suku> suku;
    for (QString bagian : urutan.teks().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bagian = bagian.trimmed();
        while (bagian.startsWith(QLatin1Char('+')))
            bagian = bagian.mid(1).trimmed();
        Suku s;
        const qsizetype spasi = bagian.lastIndexOf(QLatin1Char(' '));
        const QString arah = spasi < 0 ? QString() : bagian.mid(spasi + 1);
        if (arah.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0 ||
            arah.compare(QLatin1String("ASC"), Qt::CaseInsensitive) == 0) {
            s.turun = arah.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
            bagian = bagian.left(spasi).trimmed();
        }
        s.kolom = bagian;
        if (!s.kolom.isEmpty())
            suku.append(s);
    }
    const QString penentu =
        core::Koneksi().backend() == core::Backend::MariaDB ? t.kunci : QStringLiteral("rowid");
    if (suku.isEmpty() || suku.constLast().kolom.compare(penentu, Qt::CaseInsensitive) != 0)
        suku.append({penentu, false});
    return suku;
}

// The rows after `nilai` in the terms from `dari` on, NULL counted below every value.
QString sesudah(const QList<Suku>& suku, int dari, const QVariantList& nilai, QVariantList& params)
{
    if (dari >= suku.size())
        return {};
    const Suku& s = suku.at(dari);
    const QVariant& v = nilai.at(dari);
    QVariantList p2;
    const QString sisa = sesudah(suku, dari + 1, nilai, p2);
    if (v.isNull()) {
        if (s.turun) {
            if (sisa.isEmpty())
                return QStringLiteral("1 = 0");
            params += p2;
            return QStringLiteral("(%1 IS NULL AND %2)").arg(s.kolom, sisa);
        }
        if (sisa.isEmpty())
            return QStringLiteral("%1 IS NOT NULL").arg(s.kolom);
        params += p2;
        return QStringLiteral("(%1 IS NOT NULL OR (%1 IS NULL AND %2))").arg(s.kolom, sisa);
    }
    const QString lewat = s.turun ? QStringLiteral("%1 < ?").arg(s.kolom) : QStringLiteral("%1 > ?").arg(s.kolom);
    QString hasil = lewat;
    params.append(v);
    if (s.turun)
        hasil += QStringLiteral(" OR %1 IS NULL").arg(s.kolom);
    if (!sisa.isEmpty()) {
        hasil += QStringLiteral(" OR (%1 = ? AND %2)").arg(s.kolom, sisa);
        params.append(v);
        params += p2;
    }
    return QLatin1Char('(') + hasil + QLatin1Char(')');
}

// The conditions that together give the rows after `posisi`, read one after another. The
// first term gets a plain range its index can serve; NULLs of the first term (first when
// rising, last when falling) are a part of their own.
QList<Perintah> bagianSesudah(const QList<Suku>& suku, const QVariantList& posisi)
{
    const Suku& awal = suku.constFirst();
    if (posisi.isEmpty()) {
        const Perintah kosong{QStringLiteral("%1 IS NULL").arg(awal.kolom), {}};
        const Perintah isi{QStringLiteral("%1 IS NOT NULL").arg(awal.kolom), {}};
        return awal.turun ? QList<Perintah>{isi, kosong} : QList<Perintah>{kosong, isi};
    }
    const QVariant& v = posisi.constFirst();
    QVariantList pSisa;
    const QString sisa = sesudah(suku, 1, posisi, pSisa);
    QList<Perintah> bagian;
    if (v.isNull()) {
        if (!sisa.isEmpty())
            bagian.append({QStringLiteral("%1 IS NULL AND %2").arg(awal.kolom, sisa), pSisa});
        if (!awal.turun)
            bagian.append({QStringLiteral("%1 IS NOT NULL").arg(awal.kolom), {}});
        return bagian;
    }
    const QChar batas = awal.turun ? QLatin1Char('<') : QLatin1Char('>');
    Perintah p;
    p.sql = QStringLiteral("%1 %2= ? AND ").arg(awal.kolom).arg(batas);
    p.params = {v};
    if (sisa.isEmpty()) {
        p.sql += QStringLiteral("%1 %2 ?").arg(awal.kolom).arg(batas);
        p.params.append(v);
    } else {
        p.sql += QStringLiteral("(%1 %2 ? OR (%1 = ? AND %3))").arg(awal.kolom).arg(batas).arg(sisa);
        p.params += QVariantList{v, v};
        p.params += pSisa;
    }
    bagian.append(p);
    if (awal.turun)
        bagian.append({QStringLiteral("%1 IS NULL").arg(awal.kolom), {}});
    return bagian;
}

// The statement of the rows under `syarat` (its values in `params`) in the order of `suku`.
Perintah pilihUrut(const Tabel& t, const QStringList& kolom, const QStringList& syarat, const QVariantList& params,
                   const QList<Suku>& suku, bool terbalik)
{
    QStringList urut;
    for (const Suku& s : suku)
        urut.append(s.kolom + (s.turun != terbalik ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
    Perintah p{QStringLiteral("SELECT %1 FROM %2").arg(kolom.join(QStringLiteral(", ")), t.tabel), params};
    if (!syarat.isEmpty())
        p.sql += QStringLiteral(" WHERE ") + syarat.join(QStringLiteral(" AND "));
    p.sql += QStringLiteral(" ORDER BY ") + urut.join(QStringLiteral(", "));
    return p;
}

// Reads a part after `posisi` under `syarat` (its values in `params`). Without `saring`:
// up to `batas` rows. With it (a condition few rows may meet, its values in `paramsSaring`):
// the rows meeting it among the next `batas` rows, so a part never scans the whole table.
// True while rows may follow.
bool sebagian(const Tabel& t, const QStringList& syarat, const QVariantList& params, const QString& saring,
              const QVariantList& paramsSaring, const Urutan& urutan, QVariantList& posisi, int batas,
              const PerBaris& perBaris)
{
    const QList<Suku> suku = sukuUrutan(t, urutan);
    QStringList kolomUrut;
    for (const Suku& s : suku)
        kolomUrut.append(s.kolom);
    const QStringList kolom = t.kolom + kolomUrut;
    const qsizetype n = t.kolom.size();
    int dibaca = 0;
    for (const Perintah& b : bagianSesudah(suku, posisi)) {
        if (dibaca >= batas)
            break;
        QStringList semua = syarat;
        QVariantList nilai = params;
        semua.append(QStringLiteral("(%1)").arg(b.sql));
        nilai += b.params;
        if (saring.isEmpty()) {
            const Perintah p = pilihUrut(t, kolom, semua, nilai, suku, false);
            jalankan(p.sql + QStringLiteral(" LIMIT %1").arg(batas - dibaca), p.params, [&](const QVariantList& baris) {
                ++dibaca;
                // The position's values are written over in place: no new list per row.
                if (posisi.size() != baris.size() - n)
                    posisi = baris.mid(n);
                else
                    std::copy(baris.cbegin() + n, baris.cend(), posisi.begin());
                return perBaris(baris);
            });
            continue;
        }
        // The last row this part looks at: `batas` rows on, or the last of this stretch.
        QVariantList akhir;
        const auto ambil = [&](const QVariantList& baris) {
            akhir = baris;
            return false;
        };
        const Perintah maju = pilihUrut(t, kolomUrut, semua, nilai, suku, false);
        jalankan(maju.sql + QStringLiteral(" LIMIT 1 OFFSET %1").arg(batas - 1), maju.params, ambil);
        if (akhir.isEmpty()) {
            const Perintah mundur = pilihUrut(t, kolomUrut, semua, nilai, suku, true);
            jalankan(mundur.sql + QStringLiteral(" LIMIT 1"), mundur.params, ambil);
        }
        if (akhir.isEmpty())
            continue;
        // Up to that row: not after it, and on its first column a range its index can serve.
        QVariantList pLewat;
        const QString lewat = sesudah(suku, 0, akhir, pLewat);
        semua.append(QStringLiteral("COALESCE(%1, 0) = 0").arg(lewat));
        nilai += pLewat;
        if (!akhir.constFirst().isNull()) {
            semua.append(QStringLiteral("%1 %2 ?").arg(suku.constFirst().kolom,
                                                       suku.constFirst().turun ? QStringLiteral(">=") : QStringLiteral("<=")));
            nilai.append(akhir.constFirst());
        }
        semua.append(QStringLiteral("(%1)").arg(saring));
        nilai += paramsSaring;
        const Perintah p = pilihUrut(t, kolom, semua, nilai, suku, false);
        bool terus = true;
        jalankan(p.sql, p.params, [&](const QVariantList& baris) {
            terus = perBaris(baris);
            return terus;
        });
        posisi = akhir;
        return terus;
    }
    return saring.isEmpty() && dibaca >= batas;
}

QString pola(const QString& kata, Kata cara)
{
    return cara == Kata::Pola ? polaKataKunci(kata) : polaMemuat(kata);
}

QString gabunganCari(const Tabel& t)
{
    // The search columns joined without separator; a column without value counts as empty.
    QStringList bagian;
    for (const QString& c : t.kolomCari)
        bagian.append(QStringLiteral("IFNULL(%1, '')").arg(c));
    if (core::Koneksi().backend() == core::Backend::MariaDB)
        return QStringLiteral("CONCAT(%1)").arg(bagian.join(QStringLiteral(", ")));
    return bagian.join(QStringLiteral(" || "));
}

} // namespace

bool bacaSebagian(const Tabel& t, const QString& syaratTambahan, const QVariantList& params, const Urutan& urutan,
                  QVariantList& posisi, int batas, const PerBaris& perBaris)
{
    QStringList syarat;
    if (!t.syarat.isEmpty())
        syarat.append(QStringLiteral("(%1)").arg(t.syarat));
    if (!syaratTambahan.isEmpty())
        syarat.append(QStringLiteral("(%1)").arg(syaratTambahan));
    return sebagian(t, syarat, params, {}, {}, urutan, posisi, batas, perBaris);
}

bool saringSebagian(const Tabel& t, const QString& saring, const QVariantList& paramsSaring, const Urutan& urutan,
                    QVariantList& posisi, int batas, const PerBaris& perBaris)
{
    QStringList syarat;
    if (!t.syarat.isEmpty())
        syarat.append(QStringLiteral("(%1)").arg(t.syarat));
    return sebagian(t, syarat, {}, saring, paramsSaring, urutan, posisi, batas, perBaris);
}

bool cariSebagian(const Tabel& t, const QString& kata, const Urutan& urutan, QVariantList& posisi, int batas,
                  const PerBaris& perBaris, Kata cara)
{
    return saringSebagian(t, QStringLiteral("(%1) LIKE ? ESCAPE '!'").arg(gabunganCari(t)), {pola(kata, cara)}, urutan,
                          posisi, batas, perBaris);
}

namespace {

// One step of the search on the file for the first and the last row id of the dates up to
// before `sebelum`: looks at the next `entri` entries of the date index from where `cari`
// ({null, first so far, last so far, date, that date included}) left off. Returns true with
// `posisi` the stretch {first, last, first - 1} when the search is over; false with `posisi`
// where the search goes on, or empty when the dates hold no row.
bool cariRentang(const Tabel& t, const QString& kolomTanggal, const QVariant& sebelum, const QVariantList cari,
                 int entri, QVariantList& posisi)
{
    core::Database& db = core::Koneksi();
    QVariant pertama = cari.value(1), terakhir = cari.value(2);
    const QVariant dari = cari.value(3);
    const bool termasuk = cari.value(4).toBool();
    const auto gabung = [&](const QVariant& a, const QVariant& b) {
        if (a.isNull())
            return;
        if (pertama.isNull() || a.toLongLong() < pertama.toLongLong())
            pertama = a;
        if (terakhir.isNull() || b.toLongLong() > terakhir.toLongLong())
            terakhir = b;
    };
    const core::Rows r = db.query(
        QStringLiteral("SELECT MIN(k), MAX(k), MAX(d), COUNT(*) FROM (SELECT rowid AS k, %1 AS d FROM %2 WHERE %1 %3 ? "
                       "AND %1 < ? ORDER BY %1 LIMIT %4)")
            .arg(kolomTanggal, t.tabel, termasuk ? QStringLiteral(">=") : QStringLiteral(">"))
            .arg(entri),
        {dari, sebelum});
    gabung(r.value(0, 0), r.value(0, 1));
    const QVariant sampai = r.value(0, 2);
    bool selesai = r.value(0, 3).toLongLong() < entri;
    QVariantList lanjut{{}, {}, {}, sampai, true};
    if (!selesai && termasuk && sampai == dari) {
        // Every entry looked at holds the date it started from: that date's rows at once,
        // then on after it.
        const core::Rows s = db.query(QStringLiteral("SELECT MIN(rowid), MAX(rowid) FROM %1 WHERE %2 = ?")
                                          .arg(t.tabel, kolomTanggal),
                                      {sampai});
        gabung(s.value(0, 0), s.value(0, 1));
        lanjut[4] = false;
    }
    if (!selesai) {
        lanjut[1] = pertama;
        lanjut[2] = terakhir;
        posisi = lanjut;
        return false;
    }
    if (pertama.isNull()) {
        posisi.clear();
        return false;
    }
    // The walk starts just before the first row, so no part looks for rows without a row
    // id (which the file would look for along the whole stretch).
    posisi = {pertama, terakhir, pertama.toLongLong() - 1};
    return true;
}

} // namespace

bool bacaRentangSebagian(const Tabel& t, const QString& kolomTanggal, const QVariant& dari, const QVariant& sebelum,
                         const SyaratRentang& syarat, QVariantList& posisi, int batas, const PerBaris& perBaris,
                         int entriCari)
{
    const bool server = core::Koneksi().backend() == core::Backend::MariaDB;
    const QString penentu = server ? t.kunci : QStringLiteral("rowid");
    if (server && posisi.isEmpty()) {
        // Found on the date index alone.
        const core::Rows r = core::Koneksi().query(QStringLiteral("SELECT MIN(%1), MAX(%1) FROM %2 WHERE %3 >= ? AND %3 < ?")
                                                       .arg(penentu, t.tabel, kolomTanggal),
                                                   {dari, sebelum});
        if (r.empty() || r.value(0, 0).isNull())
            return false;
        posisi = {r.value(0, 0), r.value(0, 1)};
    } else if (!server && (posisi.isEmpty() || posisi.constFirst().isNull())) {
        if (!cariRentang(t, kolomTanggal, sebelum, posisi.isEmpty() ? QVariantList{{}, {}, {}, dari, true} : posisi,
                         entriCari, posisi))
            return !posisi.isEmpty();
    }
    const QVariant awal = posisi.value(0);
    const QVariant akhir = posisi.value(1);
    QVariantList tempat = posisi.mid(2);
    // Within the stretch the rows are walked in stored order; the date index would give
    // each part the whole period again. Once a part has ended, the rows after it bound the
    // walk from below: a second lower bound would let the file start each part at the
    // stretch's beginning again.
    QVariantList params;
    QString s;
    if (tempat.isEmpty()) {
        s = QStringLiteral("%1 >= ? AND ").arg(penentu);
        params.append(awal);
    }
    s += QStringLiteral("%1 <= ? AND ").arg(penentu);
    params.append(akhir);
    s += syarat(server ? kolomTanggal : QLatin1Char('+') + kolomTanggal, params);
    const bool lagi = bacaSebagian(t, s, params, Urutan(penentu), tempat, batas, perBaris);
    posisi = QVariantList{awal, akhir} + tempat;
    return lagi;
}

bool semuaKolomSebagian(const QString& tabel, const QString& kunci, const QString& saring,
                        const QVariantList& paramsSaring, QVariantList& posisi, int batas, const PerBaris& perBaris)
{
    Tabel t;
    t.tabel = tabel;
    t.kunci = kunci;
    // The names as the table has them, quoted: a table made outside the program may name a
    // column with a blank or a reserved word.
    const bool server = core::Koneksi().backend() == core::Backend::MariaDB;
    for (const core::ColumnInfo& c : core::Koneksi().columns(tabel)) {
        QString nama = c.name;
        t.kolom.append(server ? QLatin1Char('`') + nama.replace(QLatin1Char('`'), QLatin1String("``")) + QLatin1Char('`')
                              : QLatin1Char('"') + nama.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"'));
    }
    if (t.kolom.isEmpty()) {
        // A table the database does not have holds no rows; any other table whose columns
        // cannot be named fails as a statement on it does.
        if (core::Koneksi().findTable(tabel).isEmpty())
            return false;
        core::Koneksi().query(QStringLiteral("SELECT * FROM %1").arg(tabel));
        return false;
    }
    const qsizetype n = t.kolom.size();
    const PerBaris kolomSaja = [&perBaris, n](const QVariantList& baris) { return perBaris(baris.mid(0, n)); };
    if (saring.isEmpty())
        return bacaSebagian(t, {}, {}, {}, posisi, batas, kolomSaja);
    return saringSebagian(t, saring, paramsSaring, {}, posisi, batas, kolomSaja);
}

QList<bool> kolomTanggal(const QString& tabel)
{
    QList<bool> out;
    for (const core::ColumnInfo& c : core::Koneksi().columns(tabel)) {
        const QString jenis = c.declaredType.trimmed().toUpper();
        out << (jenis.startsWith(QLatin1String("DATE")) || jenis.startsWith(QLatin1String("TIMESTAMP")));
    }
    return out;
}

void baca(const Tabel& t, const QString& syaratTambahan, const QVariantList& params, const Urutan& urutan,
          const PerBaris& perBaris)
{
    QString sql = pilih(t);
    QStringList syarat;
    if (!t.syarat.isEmpty())
        syarat.append(QStringLiteral("(%1)").arg(t.syarat));
    if (!syaratTambahan.isEmpty())
        syarat.append(QStringLiteral("(%1)").arg(syaratTambahan));
    if (!syarat.isEmpty())
        sql += QStringLiteral(" WHERE ") + syarat.join(QStringLiteral(" AND "));
    if (!urutan.teks().isEmpty())
        sql += QStringLiteral(" ORDER BY ") + urutan.teks();
    jalankan(sql, params, perBaris);
}

void cari(const Tabel& t, const QString& kata, const Urutan& urutan, const PerBaris& perBaris, Kata cara)
{
    const QString gabung = gabunganCari(t);
    QString sql = pilih(t) + QStringLiteral(" WHERE ");
    if (!t.syarat.isEmpty())
        sql += QStringLiteral("(%1) AND ").arg(t.syarat);
    sql += QStringLiteral("(%1) LIKE ? ESCAPE '!'").arg(gabung);
    if (!urutan.teks().isEmpty())
        sql += QStringLiteral(" ORDER BY ") + urutan.teks();
    jalankan(sql, {pola(kata, cara)}, perBaris);
}

std::optional<std::pair<QString, QString>> kunciDanJudul(const Tabel& t, const QString& kolomJudul,
                                                         const QString& kunci)
{
    const core::Rows r = core::Koneksi().query(
        QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 = ?").arg(t.kunci, kolomJudul, t.tabel), {kunci});
    if (r.empty())
        return std::nullopt;
    return std::make_pair(r.value(0, 0).toString(), r.value(0, 1).toString());
}

qint64 hapus(const Tabel& t, const QString& kunci)
{
    return core::Koneksi().execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t.tabel, t.kunci), {kunci});
}

} // namespace daftar

} // namespace kliniva::stores
