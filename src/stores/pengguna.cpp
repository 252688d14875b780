#include "stores/pengguna.h"

#include "core/connection.h"
#include "core/database.h"
#include "stores/daftar.h"

#include <QRegularExpression>

namespace kliniva::stores::pengguna {

namespace {

struct Kolom {
    const char* nama;
    QVariant Baris::*isi;
};

// The columns of an operator but the rights, in the table's order.
const Kolom kKolom[] = {
    {"Kode", &Baris::kode},
    {"Nama", &Baris::nama},
    {"Alamat", &Baris::alamat},
    {"telpon", &Baris::telpon},
    {"Password", &Baris::password},
};

// The field of its own a column has (its name in any letter case); none for a right.
const Kolom* kolomBernama(const QString& kolom)
{
    for (const Kolom& k : kKolom)
        if (kolom.compare(QLatin1String(k.nama), Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

Baris dariBaris(const core::Rows& r, int i)
{
    Baris b;
    for (const Kolom& k : kKolom)
        b.*(k.isi) = r.value(i, QLatin1String(k.nama));
    for (int c = 0; c < r.columns.size(); ++c) {
        const QString k = r.columns.at(c).toLower();
        if (!kolomBernama(k))
            b.hak.insert(k, r.value(i, c));
    }
    return b;
}

// The columns of the fields that hold a value (or a null of a type), then the rights.
void bernilai(const Baris& b, QStringList& nama, QVariantList& nilai)
{
    for (const Kolom& k : kKolom) {
        const QVariant& v = b.*(k.isi);
        if (v.isValid()) {
            nama << QLatin1String(k.nama);
            nilai << v;
        }
    }
    for (auto it = b.hak.constBegin(); it != b.hak.constEnd(); ++it) {
        nama << it.key();
        nilai << it.value();
    }
}

// The values `b` holds in the columns `nama` (a right by its name in any letter case; a column
// the row does not have: QVariant()), in that order.
QVariantList nilaiKolom(const Baris& b, const QStringList& nama)
{
    QVariantList out;
    for (const QString& n : nama) {
        const Kolom* k = kolomBernama(n);
        out << (k ? b.*(k->isi) : b.hak.value(n.toLower()));
    }
    return out;
}

// Every row: the statement names no column, so the rows come in the table's own order
// (a statement that names only `Nama` may be served from the key's index instead).
core::Rows semuaBaris()
{
    return core::Koneksi().query(QStringLiteral("SELECT * FROM MASTERUSER"));
}

} // namespace

bool hakBenar(const QVariant& nilai)
{
    if (nilai.isNull() || !nilai.isValid())
        return false;
    if (nilai.typeId() == QMetaType::Bool)
        return nilai.toBool();
    const QString t = nilai.toString().trimmed();
    return t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t == QLatin1String("-1");
}

bool adaTabel()
{
    return !core::Koneksi().findTable(QStringLiteral("MASTERUSER")).isEmpty();
}

QStringList daftarNama()
{
    const core::Rows r = semuaBaris();
    QStringList out;
    out.reserve(r.size());
    for (int i = 0; i < r.size(); ++i)
        out << r.text(i, QStringLiteral("Nama"));
    return out;
}

QVector<Baris> semua()
{
    const core::Rows r = semuaBaris();
    QVector<Baris> out;
    out.reserve(r.size());
    for (int i = 0; i < r.size(); ++i)
        out.append(dariBaris(r, i));
    return out;
}

std::optional<Baris> cari(const QString& nama)
{
    const core::Rows r = core::Koneksi().query(QStringLiteral("SELECT * FROM MASTERUSER WHERE Nama = ?"), {nama});
    if (r.empty())
        return std::nullopt;
    return dariBaris(r, 0);
}

std::optional<Masuk> cariMasuk(const QString& diketik)
{
    const core::Rows rows = core::Koneksi().query(QStringLiteral("SELECT Nama, Password FROM MASTERUSER"));
    int pilih = -1;
    for (int r = 0; r < rows.size(); ++r) {
        const QString n = rows.value(r, 0).toString();
        if (n == diketik) {
            pilih = r;
            break;
        }
        if (pilih < 0 && n.toLower() == diketik.toLower())
            pilih = r;
    }
    if (pilih < 0)
        return std::nullopt;
    return Masuk{rows.value(pilih, 0).toString(), rows.value(pilih, 1)};
}

int batasNama()
{
    // The server holds a name to its column's declared length ("varchar(100)": the name is the
    // key there); the file holds any text up to the program's limit.
    core::Database& db = core::Koneksi();
    if (db.backend() != core::Backend::MariaDB)
        return core::kTextLimit;
    try {
        static const QRegularExpression panjang(QStringLiteral("\\((\\d+)\\)"));
        for (const core::ColumnInfo& c : db.columns(QStringLiteral("MASTERUSER"))) {
            if (c.name.compare(QLatin1String("Nama"), Qt::CaseInsensitive) != 0)
                continue;
            const qint64 n = panjang.match(c.declaredType).captured(1).toLongLong();
            return n > 0 && n < core::kTextLimit ? int(n) : core::kTextLimit;
        }
    } catch (const core::DatabaseError&) {
    }
    return core::kTextLimit;
}

void tambah(const Baris& b)
{
    QStringList nama;
    QVariantList nilai;
    bernilai(b, nama, nilai);
    sisipkan(QStringLiteral("MASTERUSER"), nama, nilai);
}

namespace {

HasilUbah tulisUbah(const QString& kunci, const Baris* asli, const Baris& baru)
{
    UbahBaris u;
    u.baca = QStringLiteral("SELECT * FROM MASTERUSER WHERE Nama = ?");
    u.params = {kunci};
    u.kunciBaru = baru.nama;
    QStringList nama;
    QVariantList nilai;
    bernilai(baru, nama, nilai);
    // Without the row as a form read it (the password change) nothing is compared.
    if (asli) {
        u.kolom = nama;
        u.tabel = QStringLiteral("MASTERUSER");
        u.kolomHak = baru.hak.keys();
        u.nilai = [&nama](const core::Rows& kini) { return nilaiKolom(dariBaris(kini, 0), nama); };
        u.asli = nilaiKolom(*asli, nama);
        u.baru = nilai;
    }
    u.tulis = [&](core::Database&, const core::Rows&) {
        tulisYangDiubah(QStringLiteral("MASTERUSER"), QStringLiteral("Nama"), kunci, nama, nilai);
    };
    return ubahBaris(u);
}

} // namespace

HasilUbah ubah(const QString& kunci, const Baris& asli, const Baris& baru)
{
    return tulisUbah(kunci, &asli, baru);
}

HasilUbah ubah(const QString& kunci, const Baris& baru)
{
    return tulisUbah(kunci, nullptr, baru);
}

qint64 hapus(const QString& nama)
{
    return core::Koneksi().execute(QStringLiteral("DELETE FROM MASTERUSER WHERE Nama = ?"), {nama});
}

} // namespace kliniva::stores::pengguna
