#include "stores/kunjungan.h"

#include "core/connection.h"
#include "core/globals.h"
#include "stores/daftar.h"

#include <QCryptographicHash>

#include <vector>

namespace kliniva::stores::kunjungan {

namespace {

// The columns of the visit history, in order.
const char* const kKolomRiwayat[] = {
    "Faktur",        "Tanggal",        "PasienKode",   "PasienNama",    "PemeriksaanFisikNama", "PemeriksaanFisikBiaya",
    "DiagnosisNama", "DiagNosisBiaya", "TindakanNama", "TindakanBiaya", "LayananTambahanNama",  "LayananTambahanBiaya",
    "TotalBiaya"};

const char* const kKolomCari[] = {"Faktur", "PasienKode", "PasienNama", "PemeriksaanFisikNama",
                                  "DiagnosisNama", "TindakanNama", "LayananTambahanNama", "Keterangan"};

// The operator of a visit: the operator of its cash-book income row (same number; the
// first by name when there are several), looked up per visit through the cash book's
// index on the number.
const QString kOperatorKunjungan =
    QStringLiteral("(SELECT MIN(k.Operator) FROM Kas k WHERE k.Faktur = t.Faktur)");

// The columns of a visit but its photographs, as the statements spell them.
struct Kolom {
    const char* nama;
    QVariant Baris::*isi;
};

const std::vector<Kolom>& kolom()
{
    static const std::vector<Kolom> k{
        {"Faktur", &Baris::faktur},
        {"Tanggal", &Baris::tanggal},
        {"PasienKode", &Baris::pasienKode},
        {"PasienNama", &Baris::pasienNama},
        {"RegistrasiBiaya", &Baris::registrasiBiaya},
        {"AnamnesaKode", &Baris::anamnesaKode},
        {"AnamnesaNama", &Baris::anamnesaNama},
        {"AnamnesaBiaya", &Baris::anamnesaBiaya},
        {"PemeriksaanFisikNama", &Baris::pemeriksaanFisikNama},
        {"PemeriksaanFisikKode", &Baris::pemeriksaanFisikKode},
        {"PemeriksaanFisikBiaya", &Baris::pemeriksaanFisikBiaya},
        {"DiagNosisKode", &Baris::diagnosisKode},
        {"DiagnosisNama", &Baris::diagnosisNama},
        {"DiagNosisBiaya", &Baris::diagnosisBiaya},
        {"TindakanKode", &Baris::tindakanKode},
        {"TindakanNama", &Baris::tindakanNama},
        {"TindakanBiaya", &Baris::tindakanBiaya},
        {"LayananTambahanKode", &Baris::layananTambahanKode},
        {"LayananTambahanNama", &Baris::layananTambahanNama},
        {"LayananTambahanBiaya", &Baris::layananTambahanBiaya},
        {"Catatan", &Baris::catatan},
        {"TotalBiaya", &Baris::totalBiaya},
        {"Keterangan", &Baris::keterangan},
    };
    return k;
}

Baris dariBaris(const core::Rows& r, int i)
{
    Baris b;
    for (const Kolom& k : kolom())
        b.*(k.isi) = r.value(i, QLatin1String(k.nama));
    for (int f = 0; f < 4; ++f)
        b.foto[size_t(f)] = r.value(i, QStringLiteral("Foto%1").arg(f + 1));
    return b;
}

// The digest of a stored photograph: SHA-256 of its bytes; null for no photograph.
QVariant sidik(const QVariant& foto)
{
    if (!foto.isValid() || foto.isNull())
        return {};
    return QCryptographicHash::hash(foto.toByteArray(), QCryptographicHash::Sha256);
}

// The columns of the fields that hold a value (or a null of a type), photographs last.
void bernilai(const Baris& b, QStringList& nama, QVariantList& nilai)
{
    for (const Kolom& k : kolom()) {
        const QVariant& v = b.*(k.isi);
        if (v.isValid()) {
            nama << QLatin1String(k.nama);
            nilai << v;
        }
    }
    for (int i = 0; i < 4; ++i) {
        if (b.foto[size_t(i)].isValid()) {
            nama << QStringLiteral("Foto%1").arg(i + 1);
            nilai << b.foto[size_t(i)];
        }
    }
}

// The values of a visit for the comparison of an edit: each column in the order of kolom(),
// then the four photographs (from a Terbaca: their digests).
QVariantList nilaiBanding(const Baris& b, const std::array<QVariant, 4>& foto)
{
    QVariantList out;
    for (const Kolom& k : kolom())
        out << b.*(k.isi);
    for (const QVariant& f : foto)
        out << f;
    return out;
}

QVariantList nilaiBanding(const Terbaca& t)
{
    return nilaiBanding(t.kolom, t.sidikFoto);
}

} // namespace

QString namaTabel()
{
    return QStringLiteral("TRANSAKSILAYANAN");
}

daftar::Urutan urutanTanggalTurun()
{
    return daftar::Urutan(QStringLiteral("Tanggal DESC"));
}

namespace {

// The history as a list read in parts: its columns, the search's columns.
daftar::Tabel tabelRiwayat()
{
    daftar::Tabel t;
    t.tabel = QStringLiteral("TRANSAKSILAYANAN");
    for (const char* k : kKolomRiwayat)
        t.kolom.append(QLatin1String(k));
    t.kunci = QStringLiteral("Faktur");
    for (const char* c : kKolomCari)
        t.kolomCari.append(QLatin1String(c));
    return t;
}

} // namespace

bool riwayatSebagian(QVariantList& posisi, int batas, const PerBaris& perBaris)
{
    return daftar::bacaSebagian(tabelRiwayat(), {}, {}, urutanTanggalTurun(), posisi, batas, perBaris);
}

bool cariRiwayatSebagian(const QString& kata, QVariantList& posisi, int batas, const PerBaris& perBaris)
{
    return daftar::cariSebagian(tabelRiwayat(), kata, urutanTanggalTurun(), posisi, batas, perBaris);
}

namespace {

// The condition of the report's visits, naming the date column as `tanggal`.
QString syaratLaporan(const QDate& mulai, const QDate& sampai, const QString& operatorKas, const QString& tanggal,
                      QVariantList& params)
{
    // The whole end day belongs to the range: visits before the next day's midnight.
    QString sql = QStringLiteral("%1 >= ? AND %1 < ?").arg(tanggal);
    params << mulai << sampai.addDays(1);
    const QString op = operatorKas.trimmed();
    if (op.compare(QStringLiteral("semua"), Qt::CaseInsensitive) != 0) {
        sql += QStringLiteral(" AND LOWER(%1) = LOWER(?)").arg(kOperatorKunjungan);
        params.append(op);
    }
    return sql;
}

daftar::Tabel tabelLaporan()
{
    return {QStringLiteral("TRANSAKSILAYANAN t"),
            {QStringLiteral("t.Faktur"), QStringLiteral("t.Tanggal"), QStringLiteral("t.PasienKode"),
             QStringLiteral("t.PasienNama"), QStringLiteral("t.PemeriksaanFisikBiaya"), QStringLiteral("t.DiagNosisBiaya"),
             QStringLiteral("t.TindakanBiaya"), QStringLiteral("t.LayananTambahanBiaya"), QStringLiteral("t.TotalBiaya"),
             kOperatorKunjungan},
            QStringLiteral("t.Faktur"),
            {},
            {}};
}

} // namespace

bool laporanSebagian(const QDate& mulai, const QDate& sampai, const QString& operatorKas, QVariantList& posisi,
                     int batas, const PerBaris& perBaris)
{
    return daftar::bacaRentangSebagian(
        tabelLaporan(), QStringLiteral("t.Tanggal"), mulai, sampai.addDays(1),
        [&](const QString& tanggal, QVariantList& params) {
            return syaratLaporan(mulai, sampai, operatorKas, tanggal, params);
        },
        posisi, batas, perBaris);
}

Perintah perintahLaporan(const QDate& mulai, const QDate& sampai, const QString& operatorKas)
{
    QVariantList params;
    QString sql = QStringLiteral(
                      "SELECT t.Faktur, t.Tanggal, t.PasienKode, t.PasienNama, t.PemeriksaanFisikBiaya, "
                      "t.DiagNosisBiaya, t.TindakanBiaya, t.LayananTambahanBiaya, t.TotalBiaya, %1 "
                      "FROM TRANSAKSILAYANAN t WHERE ")
                      .arg(kOperatorKunjungan)
                  + syaratLaporan(mulai, sampai, operatorKas, QStringLiteral("t.Tanggal"), params);
    // The visits in the order a scan of the table gives them (storage order on the file,
    // key order on a server); the date index alone would return them by date.
    sql += core::identitas.isMySql() ? QStringLiteral(" ORDER BY t.Faktur") : QStringLiteral(" ORDER BY t.rowid");
    return {sql, params};
}

std::optional<std::array<QVariant, 4>> foto(const QVariant& faktur)
{
    const core::Rows r = core::Koneksi().query(
        QStringLiteral("SELECT Foto1, Foto2, Foto3, Foto4 FROM TRANSAKSILAYANAN WHERE Faktur = ?"), {faktur});
    if (r.empty())
        return std::nullopt;
    return std::array<QVariant, 4>{r.value(0, 0), r.value(0, 1), r.value(0, 2), r.value(0, 3)};
}

qint64 hitungUntukPasien(const QString& pasienKode)
{
    return core::Koneksi()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM TRANSAKSILAYANAN WHERE PasienKode = ?"), {pasienKode})
        .toLongLong();
}

QVector<Baris> untukPasien(const QString& pasienKode)
{
    const core::Rows r = core::Koneksi().query(
        QStringLiteral("SELECT * FROM TRANSAKSILAYANAN WHERE PasienKode = ? ORDER BY Tanggal ASC"), {pasienKode});
    QVector<Baris> out;
    out.reserve(r.size());
    for (int i = 0; i < r.size(); ++i)
        out.append(dariBaris(r, i));
    return out;
}

std::optional<Baris> cari(const QString& faktur)
{
    const core::Rows r =
        core::Koneksi().query(QStringLiteral("SELECT * FROM TRANSAKSILAYANAN WHERE Faktur = ?"), {faktur});
    if (r.empty())
        return std::nullopt;
    return dariBaris(r, 0);
}

bool semuaSebagian(QVariantList& posisi, int batas, const PerBaris& perBaris)
{
    daftar::Tabel t;
    t.tabel = namaTabel();
    for (const Kolom& k : kolom())
        t.kolom << QLatin1String(k.nama);
    t.kunci = QStringLiteral("Faktur");
    t.syarat = QStringLiteral("Faktur <> ''");
    return daftar::bacaSebagian(t, {}, {}, daftar::Urutan(QStringLiteral("Faktur")), posisi, batas, perBaris);
}

qint64 batasFoto()
{
    try {
        return core::Koneksi().maxValueBytes();
    } catch (const core::DatabaseError&) {
        return 0;
    }
}

void tambah(const Baris& b)
{
    QStringList nama;
    QVariantList nilai;
    bernilai(b, nama, nilai);
    sisipkan(QStringLiteral("TRANSAKSILAYANAN"), nama, nilai);
}

std::unique_ptr<core::PreparedWrite> siapkanTambah(const Baris& b)
{
    Baris tanpaNomor = b;
    tanpaNomor.faktur = QVariant();
    QStringList nama;
    QVariantList nilai;
    bernilai(tanpaNomor, nama, nilai);
    nama << QStringLiteral("Faktur");
    return core::Koneksi().prepareWrite(perintahSisip(QStringLiteral("TRANSAKSILAYANAN"), nama), nilai);
}

Terbaca terbaca(const Baris& dibaca)
{
    Terbaca t;
    t.kolom = dibaca;
    for (size_t f = 0; f < 4; ++f) {
        t.sidikFoto[f] = sidik(dibaca.foto[f]);
        t.kolom.foto[f] = QVariant();
    }
    return t;
}

HasilUbah ubah(const QString& kunci, const Terbaca& asli, const Baris& baru)
{
    // The server gives each photograph's digest (hexadecimal text) in place of its bytes;
    // the file's photographs are on this computer and are hashed here.
    const bool server = core::Koneksi().backend() == core::Backend::MariaDB;
    QStringList pilih;
    for (const Kolom& k : kolom())
        pilih << QLatin1String(k.nama);
    for (int f = 1; f <= 4; ++f)
        pilih << (server ? QStringLiteral("SHA2(Foto%1, 256) AS SidikFoto%1") : QStringLiteral("Foto%1 AS SidikFoto%1"))
                     .arg(f);
    UbahBaris u;
    u.baca = QStringLiteral("SELECT %1 FROM TRANSAKSILAYANAN WHERE Faktur = ?").arg(pilih.join(QStringLiteral(", ")));
    u.params = {kunci};
    u.kunciBaru = baru.faktur;
    u.tabel = namaTabel();
    for (const Kolom& k : kolom())
        u.kolom << QLatin1String(k.nama);
    for (int f = 1; f <= 4; ++f)
        u.kolom << QStringLiteral("Foto%1").arg(f);
    u.nilai = [server](const core::Rows& r) {
        Terbaca kini;
        for (const Kolom& k : kolom())
            kini.kolom.*(k.isi) = r.value(0, QLatin1String(k.nama));
        for (int f = 0; f < 4; ++f) {
            const QVariant v = r.value(0, QStringLiteral("SidikFoto%1").arg(f + 1));
            if (!server)
                kini.sidikFoto[size_t(f)] = sidik(v);
            else if (v.isValid() && !v.isNull())
                kini.sidikFoto[size_t(f)] = QByteArray::fromHex(v.toString().toLatin1());
        }
        return nilaiBanding(kini);
    };
    // Only what the save writes: the columns of the fields changed, the date of the save,
    // a photograph chosen; another desk's change elsewhere in the row stays.
    u.asli = nilaiBanding(asli);
    u.baru = nilaiBanding(baru, baru.foto);
    u.tulis = [&](core::Database&, const core::Rows&) {
        QStringList nama;
        QVariantList nilai;
        bernilai(baru, nama, nilai);
        tulisYangDiubah(QStringLiteral("TRANSAKSILAYANAN"), QStringLiteral("Faktur"), kunci, nama, nilai);
    };
    return ubahBaris(u);
}

} // namespace kliniva::stores::kunjungan
