/*
 * Looks up, adds and changes the rows an import writes, in the table and key column a Tabel names.
 * Each lookup returns key values alone, with the fixed names spliced into the statement and the
 * searched text or day bound; writes go to the shared insert and update helpers.
 */
#include "stores/impor.h"

#include "core/connection.h"
#include "core/database.h"
#include "core/schema.h"
#include "stores/daftar.h"

#include <QDateTime>

namespace kliniva::stores::impor {

namespace {

QVariantList kunci(const QString& sql, const QVariantList& params)
{
    QVariantList out;
    // Keeps the first column of every row; the callback never stops the read early.
    core::Koneksi().forEach(sql, params, [&out](const QVariantList& baris) {
        out.append(baris.value(0));
        return true;
    });
    return out;
}

// A LIKE pattern that matches exactly `teks`, with '!' as the escape character.
QString polaSama(const QString& teks)
{
    // Strips the first and last character of the anywhere-match pattern, its outer wildcards, so
    // the escaped text must match whole.
    const QString memuat = polaMemuat(teks);
    return memuat.mid(1, memuat.size() - 2);
}

} // namespace

QString kekurangan(const Tabel& t, const QStringList& kolom)
{
    return core::pesanKekuranganTabel(core::Koneksi(), t.tabel, kolom);
}

QVariantList kunciSama(const Tabel& t, const QString& nilai)
{
    return kunci(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(t.kunci, t.tabel), {nilai});
}

QVariantList kunciDenganTeks(const Tabel& t, const QString& kolom, const QString& teks)
{
    // Compares with LIKE on the escaped whole pattern rather than '=', so the match is made as
    // LIKE makes it.
    return kunci(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 LIKE ? ESCAPE '!' ORDER BY %1").arg(t.kunci, t.tabel, kolom),
        {polaSama(teks)});
}

QVariantList kunciPadaHari(const Tabel& t, const QString& kolom, const QDate& hari)
{
    // Half-open day: for 5 March the range is 5 March 00:00 up to but not including 6 March 00:00,
    // so 23:59 counts and the next midnight does not.
    return kunci(QStringLiteral("SELECT %1 FROM %2 WHERE %3 >= ? AND %3 < ?").arg(t.kunci, t.tabel, kolom),
                 {core::toDbDateTime(QDateTime(hari, QTime(0, 0))),
                  core::toDbDateTime(QDateTime(hari.addDays(1), QTime(0, 0)))});
}

void tambah(const Tabel& t, const QStringList& kolom, const QVariantList& nilai)
{
    sisipkan(t.tabel, kolom, nilai);
}

qint64 ubah(const Tabel& t, const QVariant& nilaiKunci, const QStringList& kolom, const QVariantList& nilai)
{
    return perbarui(t.tabel, t.kunci, nilaiKunci, kolom, nilai);
}

} // namespace kliniva::stores::impor
