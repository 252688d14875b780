#include "stores/pengaturan.h"

#include "core/connection.h"
#include "core/database.h"

#include <optional>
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

// One value of a settings row a window writes: its Nilai number, the text the window read
// there (a missing row or no value: empty) and what it writes (QVariant(): not written).
struct Nilai {
    int nomor;
    QString asli;
    QVariant baru;
};

// Writes the values into the row of kind `jenis`, making the row when it is missing, in one
// transaction, when each value written still holds the text the window read (no row: empty
// texts), and, with `asliAda` given, the row is still there or still missing as the window
// found it.
HasilUbah simpan(const QString& jenis, const std::vector<Nilai>& nilai, std::optional<bool> asliAda = std::nullopt)
{
    QStringList kolom;
    QVariantList asli, baru;
    for (const Nilai& n : nilai) {
        kolom << QStringLiteral("Nilai%1").arg(n.nomor);
        asli << n.asli;
        baru << n.baru;
    }
    UbahBaris u;
    u.baca = QStringLiteral("SELECT * FROM PENGATURAN WHERE Jenis = ?");
    u.params = {jenis};
    u.bolehTiada = true;
    u.masihSama = [&](const core::Rows& kini) {
        if (asliAda && kini.empty() == *asliAda)
            return false;
        QVariantList sekarang;
        for (const QString& k : kolom)
            sekarang << (kini.empty() ? QString() : kini.text(0, k));
        return samaYangDitulis(sekarang, asli, baru);
    };
    u.tulis = [&](core::Database& db, const core::Rows& kini) {
        if (kini.empty())
            db.execute(QStringLiteral("INSERT INTO PENGATURAN (Jenis) VALUES (?)"), {jenis});
        tulisYangDiubah(QStringLiteral("PENGATURAN"), QStringLiteral("Jenis"), jenis, kolom, baru);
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
                  {{1, asli.nilai[0], nilai.value(0)},
                   {2, asli.nilai[1], nilai.value(1)},
                   {3, asli.nilai[2], nilai.value(2)},
                   {11, asli.kaki[0], kaki.value(0)},
                   {12, asli.kaki[1], kaki.value(1)},
                   {13, asli.kaki[2], kaki.value(2)}},
                  asli.ada);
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
    return simpan(kKartu, {{1, asli, teks}});
}

} // namespace kliniva::stores::pengaturan
