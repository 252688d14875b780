#include "stores/barisdibaca.h"

#include "core/connection.h"
#include "core/schema.h"
#include "stores/daftar.h"
#include "stores/pengguna.h"

namespace kliniva::stores {

namespace {

// One try of ubahBaris inside its transaction; `membuat` says whether it found the row
// missing and made it.
HasilUbah langkah(core::Database& db, const UbahBaris& ubah, bool& membuat)
{
    core::Transaction tx(db);
    const QString baca =
        db.backend() == core::Backend::MariaDB ? ubah.baca + QStringLiteral(" FOR UPDATE") : ubah.baca;
    const core::Rows kini = db.query(baca, ubah.params);
    if (kini.empty() && !ubah.bolehTiada)
        return HasilUbah::TidakDitemukan;
    membuat = kini.empty();
    // The columns the save writes that another desk changed since the form read the row.
    const QVariantList sekarang = ubah.nilai ? ubah.nilai(kini) : QVariantList();
    QList<Bentuk> bentuk;
    for (const QString& k : ubah.kolom)
        bentuk << bentukKolom(ubah.tabel, k, ubah.kolomHak);
    QList<qsizetype> berubah;
    for (qsizetype i = 0; i < ubah.baru.size(); ++i)
        if (ubah.baru.at(i).isValid()
            && !samaTersimpan(sekarang.value(i), ubah.asli.value(i), bentuk.value(i, Bentuk::Tersimpan)))
            berubah << i;
    ubah.tulis(db, kini);
    // The row where the write left it: what the save gives back as stored, and what a column
    // changed meanwhile is compared with.
    const core::Rows ditulis =
        db.query(ubah.baca, ubah.kunciBaru.isValid() ? QVariantList{ubah.kunciBaru} : ubah.params);
    if (!berubah.isEmpty()) {
        // Such a column is no change against this save when it held what the save writes:
        // the write left it as it was. Both values are compared as the database stores them
        // (a date, a number written as text, a photograph's digest).
        const QVariantList sesudah = ditulis.empty() ? QVariantList() : ubah.nilai(ditulis);
        QStringList kolom;
        for (const qsizetype i : berubah) {
            if (!ditulis.empty()
                && samaTersimpan(sesudah.value(i), sekarang.value(i), bentuk.value(i, Bentuk::Tersimpan)))
                continue;
            // Named as the table spells it where the row read gives its name.
            const int c = kini.column(ubah.kolom.value(i));
            kolom << (c >= 0 ? kini.columns.at(c) : ubah.kolom.value(i));
        }
        if (!kolom.isEmpty())
            return {HasilUbah::Berubah, kolom}; // the transaction ends without its commit: nothing is kept
    }
    tx.commit();
    HasilUbah hasil(HasilUbah::Berhasil);
    hasil.tersimpan = ditulis;
    return hasil;
}

} // namespace

HasilUbah ubahBaris(const UbahBaris& ubah)
{
    core::Database& db = core::Koneksi();
    // A refused save takes back what it wrote for the comparison: only a transaction of its
    // own can.
    if (db.inTransaction())
        throw core::DatabaseError(core::DatabaseError::Other,
                                  QStringLiteral("An edit's write inside an open transaction"));
    for (int kali = 1;; ++kali) {
        bool membuat = false;
        try {
            return langkah(db, ubah, membuat);
        } catch (const core::DatabaseError& e) {
            // Two desks that found the row missing make it at once: a server undoes one of
            // them as a deadlock (or its key refuses the second row). That one runs anew and
            // finds the row the other made, compared as a row changed meanwhile.
            if (!membuat || kali >= 3 || !(e.deadlock() || e.isDuplicateKey()))
                throw;
        }
    }
}

void tulisYangDiubah(const QString& tabel, const QString& kolomKunci, const QVariant& kunci, const QStringList& kolom,
                     const QVariantList& nilai)
{
    QStringList nama;
    QVariantList diubah;
    for (int i = 0; i < kolom.size() && i < nilai.size(); ++i) {
        if (nilai.at(i).isValid()) {
            nama << kolom.at(i);
            diubah << nilai.at(i);
        }
    }
    if (!nama.isEmpty())
        perbarui(tabel, kolomKunci, kunci, nama, diubah);
}

Bentuk bentukKolom(const QString& tabel, const QString& kolom, const QStringList& hak)
{
    if (hak.contains(kolom, Qt::CaseInsensitive))
        return Bentuk::Hak;
    for (const core::CatalogueColumn& c : core::catalogueColumns(tabel))
        if (kolom.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return c.type == core::ColumnType::Date || c.type == core::ColumnType::DateTime ? Bentuk::Tanggal
                                                                                              : Bentuk::Tersimpan;
    return Bentuk::Tersimpan;
}

bool samaTersimpan(const QVariant& a, const QVariant& b, Bentuk bentuk)
{
    const auto teksKosong = [](const QVariant& v) {
        return !v.isValid() || v.isNull() || (v.metaType().id() == QMetaType::QString && v.toString().isEmpty());
    };
    // A right is ticked or not: no value is a right not given, like "False".
    if (bentuk == Bentuk::Hak)
        return pengguna::hakBenar(a) == pengguna::hakBenar(b);
    if (teksKosong(a) || teksKosong(b))
        return teksKosong(a) && teksKosong(b);
    if (bentuk == Bentuk::Tanggal) {
        const QDateTime ta = core::fromDbDateTime(a);
        const QDateTime tb = core::fromDbDateTime(b);
        if (ta.isValid() && tb.isValid())
            return ta == tb;
    }
    return a == b;
}

QString pesanBerubah(const QString& apa, const QStringList& kolom, const core::NamaIsian& isian)
{
    const QString pesan =
        apa + QStringLiteral(" sudah diubah di tempat lain sejak dibuka. Tutup lalu buka kembali untuk mengedit.");
    if (kolom.isEmpty())
        return pesan;
    QStringList nama;
    for (const QString& k : kolom) {
        const QString n = QLatin1Char('"') + core::judulIsian(isian, k).value_or(k) + QLatin1Char('"');
        if (!nama.contains(n))
            nama << n;
    }
    return pesan + QStringLiteral("\nIsian yang diubah di tempat lain: ") + nama.join(QStringLiteral(", "))
        + QLatin1Char('.');
}

} // namespace kliniva::stores
