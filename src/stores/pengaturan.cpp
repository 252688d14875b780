#include "stores/pengaturan.h"

#include "core/connection.h"
#include "core/database.h"
#include "stores/daftar.h"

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

// Writes the values into the row of kind `jenis`, in one transaction, where each value
// written still holds the text the window read, or already holds what is written (no row:
// empty texts). With `bolehTiada` a row missing now is compared as empty texts and made with
// every value as the window shows it (the text written, else the text read); without it, the
// window having read the row, a row taken away meanwhile is TidakDitemukan. A row another
// desk made meanwhile is compared column by column like a row changed meanwhile, and its
// other values stay.
HasilUbah simpan(const QString& jenis, const std::vector<Nilai>& nilai, bool bolehTiada)
{
    UbahBaris u;
    u.baca = QStringLiteral("SELECT * FROM PENGATURAN WHERE Jenis = ?");
    u.params = {jenis};
    u.bolehTiada = bolehTiada;
    u.tabel = QStringLiteral("PENGATURAN");
    for (const Nilai& n : nilai) {
        u.kolom << QStringLiteral("Nilai%1").arg(n.nomor);
        u.asli << n.asli;
        u.baru << n.baru;
    }
    u.nilai = [&u](const core::Rows& kini) {
        QVariantList sekarang;
        for (const QString& k : u.kolom)
            sekarang << (kini.empty() ? QString() : kini.text(0, k));
        return sekarang;
    };
    u.tulis = [&](core::Database& db, const core::Rows& kini) {
        if (!kini.empty()) {
            tulisYangDiubah(QStringLiteral("PENGATURAN"), QStringLiteral("Jenis"), jenis, u.kolom, u.baru);
            return;
        }
        QStringList kolom{QStringLiteral("Jenis")};
        QVariantList isi{jenis};
        for (qsizetype i = 0; i < u.kolom.size(); ++i) {
            kolom << u.kolom.at(i);
            isi << (u.baru.at(i).isValid() ? u.baru.at(i) : u.asli.at(i));
        }
        sisipkan(QStringLiteral("PENGATURAN"), kolom, isi);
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
                  !asli.ada);
}

Header headerTersimpan(const HasilUbah& hasil)
{
    return headerDari(hasil.tersimpan);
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
    return simpan(kKartu, {{1, asli, teks}}, true);
}

} // namespace kliniva::stores::pengaturan
