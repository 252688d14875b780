#include "stores/pengaturan.h"

#include "core/connection.h"
#include "core/database.h"

#include <functional>
#include <utility>
#include <vector>

namespace kliniva::stores::pengaturan {

namespace {

const QString kHeader = QStringLiteral("Header");
const QString kAutoKode = QStringLiteral("AutoKode");
const QString kKartu = QStringLiteral("Kartu");

// The row of kind `jenis`. The server back-end spells every table name of the program
// one way before a statement is sent, and the file back-end compares them without
// regard to case, so the one spelling here reaches the table on both.
core::Rows baca(const QString& jenis)
{
    return core::Koneksi().query(QStringLiteral("SELECT * FROM PENGATURAN WHERE Jenis = ?"), {jenis});
}

// The "Header" row of `r` (read with every column), or none.
Header headerDari(const core::Rows& r)
{
    Header h;
    if (r.empty())
        return h;
    h.ada = true;
    for (int i = 0; i < 3; ++i) {
        h.nilai[i] = r.text(0, QStringLiteral("Nilai%1").arg(i + 1));
        h.kaki[i] = r.text(0, QStringLiteral("Nilai%1").arg(i + 11));
    }
    return h;
}

// Writes the values (Nilai number, value; a value left as QVariant() is not written) into the
// row of kind `jenis`, making the row when it is missing, in one transaction, when
// `masihSama` finds the row as it is now (read with every column; no row: none) still the one
// the window read.
HasilUbah simpan(const QString& jenis, const std::vector<std::pair<int, QVariant>>& nilai,
                 const std::function<bool(const core::Rows&)>& masihSama)
{
    UbahBaris u;
    u.baca = QStringLiteral("SELECT * FROM PENGATURAN WHERE Jenis = ?");
    u.params = {jenis};
    u.bolehTiada = true;
    u.masihSama = masihSama;
    u.tulis = [&](core::Database& db, const core::Rows& kini) {
        if (kini.empty())
            db.execute(QStringLiteral("INSERT INTO PENGATURAN (Jenis) VALUES (?)"), {jenis});
        QStringList kolom;
        QVariantList isi;
        for (const auto& [nomor, v] : nilai) {
            kolom << QStringLiteral("Nilai%1").arg(nomor);
            isi << v;
        }
        tulisYangDiubah(QStringLiteral("PENGATURAN"), QStringLiteral("Jenis"), jenis, kolom, isi);
    };
    return ubahBaris(u);
}

} // namespace

Header bacaHeader()
{
    return headerDari(baca(kHeader));
}

HasilUbah simpanHeader(const Header& asli, const QVariantList& nilai, const QVariantList& kaki)
{
    return simpan(kHeader,
                  {{1, nilai.value(0)},
                   {2, nilai.value(1)},
                   {3, nilai.value(2)},
                   {11, kaki.value(0)},
                   {12, kaki.value(1)},
                   {13, kaki.value(2)}},
                  [&asli](const core::Rows& kini) { return headerDari(kini) == asli; });
}

std::optional<QString> bacaAutoKode()
{
    const core::Rows r = baca(kAutoKode);
    if (r.empty())
        return std::nullopt;
    const QVariant v = r.value(0, QStringLiteral("Nilai1"));
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toString();
}

QString bacaKartu()
{
    const core::Rows r = baca(kKartu);
    return r.empty() ? QString() : r.text(0, QStringLiteral("Nilai1"));
}

HasilUbah simpanKartu(const QString& asli, const QString& teks)
{
    return simpan(kKartu, {{1, teks}}, [&asli](const core::Rows& kini) {
        return (kini.empty() ? QString() : kini.text(0, QStringLiteral("Nilai1"))) == asli;
    });
}

} // namespace kliniva::stores::pengaturan
