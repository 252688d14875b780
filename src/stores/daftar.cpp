#include "stores/daftar.h"

#include "core/connection.h"

namespace kliniva::stores {

QString teks(const QVariant& nilai)
{
    if (nilai.isNull())
        return {};
    return nilai.toString();
}

void sisipkan(const QString& tabel, const QStringList& kolom, const QVariantList& nilai)
{
    QStringList tanda;
    for (qsizetype i = 0; i < kolom.size(); ++i)
        tanda << QStringLiteral("?");
    core::Koneksi().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(tabel, kolom.join(QStringLiteral(", ")), tanda.join(QStringLiteral(", "))),
                            nilai);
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

} // namespace

void baca(const Tabel& t, const QString& syaratTambahan, const QVariantList& params, const QString& urutan,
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
    if (!urutan.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + urutan;
    jalankan(sql, params, perBaris);
}

void cari(const Tabel& t, const QString& kata, const QString& urutan, const PerBaris& perBaris)
{
    // The search columns joined without separator; a column without value counts as empty.
    QStringList bagian;
    for (const QString& c : t.kolomCari)
        bagian.append(QStringLiteral("IFNULL(%1, '')").arg(c));
    QString gabung;
    if (core::Koneksi().backend() == core::Backend::MariaDB)
        gabung = QStringLiteral("CONCAT(%1)").arg(bagian.join(QStringLiteral(", ")));
    else
        gabung = bagian.join(QStringLiteral(" || "));
    QString sql = pilih(t) + QStringLiteral(" WHERE ");
    if (!t.syarat.isEmpty())
        sql += QStringLiteral("(%1) AND ").arg(t.syarat);
    sql += QStringLiteral("(%1) LIKE ? ESCAPE '!'").arg(gabung);
    if (!urutan.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + urutan;
    jalankan(sql, {polaMemuat(kata)}, perBaris);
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
