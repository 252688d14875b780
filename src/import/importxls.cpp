#include "import/importxls.h"

#include "core/connection.h"
#include "core/globals.h"
#include "stores/impor.h"
#include "stores/kunjungan.h"
#include "stores/pasien.h"

#include <QLocale>
#include <QTime>
#include <cmath>

namespace kliniva::import_ {

namespace {

KolomImport teks(const QString& nama, JenisKolom jenis = JenisKolom::Teks)
{
    return {nama, nama, nama, nama, jenis};
}

// How many rows the completion message lists before it only counts the rest.
constexpr int kBarisDisebut = 15;

} // namespace

const DefinisiImport& definisiDiagnosis()
{
    static const DefinisiImport d = [] {
        DefinisiImport d;
        d.namaJendela = QStringLiteral("AaDiagnosisImport");
        d.judul = QStringLiteral("IMPORT DATA DIAGNOSIS");
        d.tabel = QStringLiteral("MASTERDIAGNOSIS");
        d.kunci = QStringLiteral("Kode");
        d.kolomMode2 = QStringLiteral("Nama");
        d.berkasTemplat = QStringLiteral("TemplateDiagnosis.xlsx");
        d.kolom = {
            teks(QStringLiteral("Kode")),
            teks(QStringLiteral("Nama"), JenisKolom::Memo),
            {QStringLiteral("Keterangan"), QStringLiteral("keterangan"), QStringLiteral("Keterangan"),
             QStringLiteral("Keterangan"), JenisKolom::Memo},
            {QStringLiteral("Harga"), QStringLiteral("Harga"), QStringLiteral("Harga"), QStringLiteral("Biaya"),
             JenisKolom::Teks},
            teks(QStringLiteral("Kategori")),
        };
        return d;
    }();
    return d;
}

const DefinisiImport& definisiPasien()
{
    static const DefinisiImport d = [] {
        DefinisiImport d;
        d.namaJendela = QStringLiteral("AaPasienImport");
        d.judul = QStringLiteral("IMPORT DATA PASIEN");
        d.tabel = stores::pasien::namaTabel();
        d.kunci = QStringLiteral("Kode");
        d.kolomMode2 = QStringLiteral("Nama");
        d.berkasTemplat = QStringLiteral("TemplatePasien.xlsx");
        auto kolom = [](const QString& nama, const QString& judul, JenisKolom jenis = JenisKolom::Teks) {
            return KolomImport{nama, nama, judul, nama, jenis};
        };
        d.kolom = {
            kolom(QStringLiteral("Kode"), QStringLiteral("Kode ")),
            kolom(QStringLiteral("Nama"), QStringLiteral("Nama ")),
            kolom(QStringLiteral("Alamat"), QStringLiteral("Alamat"), JenisKolom::Memo),
            kolom(QStringLiteral("Alergi"), QStringLiteral("Alergi")),
            kolom(QStringLiteral("Umur"), QStringLiteral("Umur ")),
            kolom(QStringLiteral("Kelamin"), QStringLiteral("Kelamin")),
            kolom(QStringLiteral("LahirTempat"), QStringLiteral("LahirTempat")),
            kolom(QStringLiteral("LahirTanggal"), QStringLiteral("LahirTanggal "), JenisKolom::Tanggal),
            kolom(QStringLiteral("Telpon"), QStringLiteral("Telpon")),
            kolom(QStringLiteral("Pekerjaan"), QStringLiteral("Pekerjaan")),
            kolom(QStringLiteral("StatusNikah"), QStringLiteral("StatusNikah")),
            kolom(QStringLiteral("GolonganDarah"), QStringLiteral("GolonganDarah")),
            {QStringLiteral("keterangan"), QStringLiteral("keterangan"), QStringLiteral("keterangan"),
             QStringLiteral("Keterangan"), JenisKolom::Memo},
            kolom(QStringLiteral("TanggalRegistrasi"), QStringLiteral("TanggalRegistrasi"), JenisKolom::Tanggal),
            kolom(QStringLiteral("BiayaRegistrasi"), QStringLiteral("BiayaRegistrasi")),
        };
        return d;
    }();
    return d;
}

const DefinisiImport& definisiRekamMedik()
{
    static const DefinisiImport d = [] {
        DefinisiImport d;
        d.namaJendela = QStringLiteral("AaRMImport");
        d.judul = QStringLiteral("IMPORT DATA REKAM MEDIK");
        d.tabel = stores::kunjungan::namaTabel();
        d.kunci = QStringLiteral("Faktur");
        d.kolomMode2 = QStringLiteral("Tanggal");
        d.mode2Tanggal = true;
        d.berkasTemplat = QStringLiteral("TemplateRekamMedik.xlsx");
        const JenisKolom T = JenisKolom::Teks, M = JenisKolom::Memo;
        d.kolom = {
            teks(QStringLiteral("Faktur"), T),
            teks(QStringLiteral("Tanggal"), JenisKolom::Tanggal),
            teks(QStringLiteral("PasienKode"), T),
            teks(QStringLiteral("PasienNama"), T),
            teks(QStringLiteral("RegistrasiBiaya"), T),
            teks(QStringLiteral("AnamnesaKode"), T),
            teks(QStringLiteral("AnamnesaNama"), M),
            teks(QStringLiteral("AnamnesaBiaya"), T),
            teks(QStringLiteral("PemeriksaanFisikNama"), M),
            teks(QStringLiteral("PemeriksaanFisikKode"), T),
            teks(QStringLiteral("PemeriksaanFisikBiaya"), T),
            teks(QStringLiteral("DiagNosisKode"), T),
            teks(QStringLiteral("DiagnosisNama"), M),
            {QStringLiteral("DiagNosisBiaya"), QStringLiteral("DiagnosisBiaya"), QStringLiteral("DiagNosisBiaya"),
             QStringLiteral("DiagnosisBiaya"), T},
            teks(QStringLiteral("TindakanKode"), T),
            teks(QStringLiteral("TindakanNama"), M),
            teks(QStringLiteral("TindakanBiaya"), T),
            teks(QStringLiteral("LayananTambahanKode"), T),
            teks(QStringLiteral("LayananTambahanNama"), M),
            teks(QStringLiteral("LayananTambahanBiaya"), T),
            teks(QStringLiteral("Catatan"), M),
            teks(QStringLiteral("TotalBiaya"), T),
            {QStringLiteral("Keterangan"), QStringLiteral("keterangan"), QStringLiteral("Keterangan"),
             QStringLiteral("keterangan"), M},
        };
        return d;
    }();
    return d;
}

// ---- The shared workbook ----

namespace {

platform::WorkbookContent& isiBersama()
{
    static platform::WorkbookContent isi;
    return isi;
}

} // namespace

QString& FileExcel()
{
    static QString path;
    return path;
}

bool bukaBukuKerja(const QString& path, QString* galat)
{
    platform::WorkbookContent isi;
    try {
        isi = platform::readWorkbook(path);
    } catch (...) {
        isi.ok = false;
        isi.error = QStringLiteral("file tidak dapat dibaca");
    }
    if (!isi.ok) {
        if (galat)
            *galat = isi.error.isEmpty() ? QStringLiteral("file tidak dapat dibaca") : isi.error;
        return false;
    }
    isiBersama() = std::move(isi);
    return true;
}

const platform::WorkbookContent& bukuKerja()
{
    return isiBersama();
}

void tutupBukuKerja()
{
    isiBersama() = {};
}

// ---- Preview ----

QString teksSel(const QVariant& sel)
{
    if (!sel.isValid() || sel.isNull())
        return {};
    const QLocale c = QLocale::c();
    switch (sel.metaType().id()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = sel.toDateTime();
        if (!dt.isValid())
            return {};
        if (dt.time() == QTime(0, 0))
            return c.toString(dt.date(), QStringLiteral("M/d/yyyy"));
        return c.toString(dt, QStringLiteral("M/d/yyyy h:mm:ss AP"));
    }
    case QMetaType::QDate:
        return sel.toDate().isValid() ? c.toString(sel.toDate(), QStringLiteral("M/d/yyyy")) : teksTanggalTakPasti();
    case QMetaType::QTime: return c.toString(sel.toTime(), QStringLiteral("h:mm:ss AP"));
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = sel.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    case QMetaType::Bool: return sel.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default: return sel.toString();
    }
}

QString teksTanggalTakPasti()
{
    return QStringLiteral("(tanggal sebelum 1-3-1900)");
}

QList<QStringList> bacaPratinjau(const platform::WorkbookSheet& sheet, const DefinisiImport& def)
{
    QList<QStringList> hasil;
    if (sheet.rows.isEmpty())
        return hasil;
    const QVariantList& judul = sheet.rows.first();
    QList<int> posisi;
    for (const KolomImport& k : def.kolom) {
        int ketemu = -1;
        for (int j = 0; j < judul.size(); ++j) {
            if (teksSel(judul.at(j)).trimmed().compare(k.bacaan, Qt::CaseInsensitive) == 0) {
                ketemu = j;
                break;
            }
        }
        posisi << ketemu;
    }
    // Rows after the last one that holds anything are formatting only.
    int akhir = int(sheet.rows.size());
    while (akhir > 1) {
        bool kosong = true;
        for (const QVariant& v : sheet.rows.at(akhir - 1)) {
            if (!teksSel(v).isEmpty()) {
                kosong = false;
                break;
            }
        }
        if (!kosong)
            break;
        --akhir;
    }
    for (int r = 1; r < akhir; ++r) {
        const QVariantList& baris = sheet.rows.at(r);
        QStringList sel;
        for (int p : posisi)
            sel << (p >= 0 && p < baris.size() ? teksSel(baris.at(p)) : QString());
        hasil << sel;
    }
    return hasil;
}

// ---- Conversions ----

std::optional<QDateTime> keTanggal(const QString& teksAsli)
{
    const QString t = teksAsli.trimmed().simplified();
    if (t.isEmpty())
        return std::nullopt;
    const QLocale c = QLocale::c();
    static const QStringList bentukWaktu{
        QStringLiteral("M/d/yyyy h:mm:ss AP"), QStringLiteral("M/d/yyyy h:mm AP"),
        QStringLiteral("M/d/yyyy H:mm:ss"),    QStringLiteral("M/d/yyyy H:mm"),
        QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-ddTHH:mm:ss"),
        QStringLiteral("yyyy-MM-dd HH:mm"),
    };
    for (const QString& f : bentukWaktu) {
        const QDateTime dt = c.toDateTime(t, f);
        if (dt.isValid())
            return dt;
    }
    static const QStringList bentukTanggal{
        QStringLiteral("M/d/yyyy"),     QStringLiteral("yyyy-MM-dd"),  QStringLiteral("d MMMM yyyy"),
        QStringLiteral("d-MMMM-yyyy"), QStringLiteral("d-MMM-yyyy"), QStringLiteral("d MMM yyyy"),
        QStringLiteral("MMMM d, yyyy"), QStringLiteral("MMM d, yyyy"),
    };
    for (const QString& f : bentukTanggal) {
        const QDate d = c.toDate(t, f);
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    }
    return std::nullopt;
}

// ---- Import ----

ModeImport bacaMode(const QString& teks)
{
    const QString m = teks.trimmed();
    if (m.compare(QLatin1String("NORMAL"), Qt::CaseInsensitive) == 0)
        return ModeImport::Normal;
    if (m.compare(QLatin1String("UPDATE COLOM 1 BASED"), Qt::CaseInsensitive) == 0)
        return ModeImport::Kolom1;
    if (m.compare(QLatin1String("UPDATE COLOM 2 BASED"), Qt::CaseInsensitive) == 0)
        return ModeImport::Kolom2;
    return ModeImport::TidakDikenal;
}

namespace {

QString baris(int nomor)
{
    return QStringLiteral("Baris %1: ").arg(nomor);
}

stores::impor::Tabel tabelImpor(const DefinisiImport& def)
{
    return {def.tabel, def.kunci};
}

QString galatDb(const core::DatabaseError& e, const DefinisiImport& def, const QString& kunci)
{
    if (e.isDuplicateKey())
        return QStringLiteral("%1 \"%2\" sudah dipakai baris lain").arg(def.kunci, kunci);
    return e.message();
}

// One preview row. Returns false with `alasan` when the row is not saved.
bool simpanBaris(const DefinisiImport& def, const QStringList& sel, ModeImport mode, int nomor, HasilImport& hasil,
                 QString& alasan)
{
    // A date the workbook could not tell is no value: it is left out, with a note.
    auto ambil = [&sel](int k) {
        const QString v = k < sel.size() ? sel.at(k).trimmed() : QString();
        return v == teksTanggalTakPasti() ? QString() : v;
    };

    // The values to write: every non-blank cell, converted.
    QStringList kolom;
    QVariantList nilai;
    QStringList terlaluPanjang;
    QStringList catatan;
    for (int k = 0; k < def.kolom.size(); ++k) {
        const KolomImport& ki = def.kolom.at(k);
        const QString v = ambil(k);
        if (v.isEmpty()) {
            if (k < sel.size() && sel.at(k).trimmed() == teksTanggalTakPasti())
                catatan << baris(nomor)
                               + QStringLiteral("%1 berisi tanggal sebelum 1 Maret 1900 yang tidak dapat dibaca dengan "
                                                "pasti; kolom itu tidak diisi")
                                     .arg(ki.templat);
            continue;
        }
        if (ki.jenis == JenisKolom::Tanggal) {
            const auto dt = keTanggal(v);
            if (!dt) {
                catatan << baris(nomor) + QStringLiteral("%1 \"%2\" bukan tanggal; kolom itu tidak diisi")
                                              .arg(ki.templat, v);
                continue;
            }
            kolom << ki.target;
            nilai << (dt->time() == QTime(0, 0) ? QVariant(dt->date()) : QVariant(*dt));
            continue;
        }
        if (ki.jenis == JenisKolom::Teks && v.size() > core::kTextLimit)
            terlaluPanjang << ki.templat;
        kolom << ki.target;
        nilai << v;
    }
    if (!terlaluPanjang.isEmpty()) {
        alasan = QStringLiteral("%1 lebih dari %2 karakter").arg(terlaluPanjang.join(QStringLiteral(", ")))
                     .arg(core::kTextLimit);
        return false;
    }

    // The lookup.
    const stores::impor::Tabel tabel = tabelImpor(def);
    const int posKunci = mode == ModeImport::Kolom2 ? 1 : 0;
    const QString kunci = ambil(posKunci).left(200);
    QVariantList ketemu;
    if (mode == ModeImport::Kolom2 && def.mode2Tanggal) {
        if (const auto dt = keTanggal(kunci)) {
            ketemu = stores::impor::kunciPadaHari(tabel, def.kolomMode2, dt->date());
            if (ketemu.size() > 1) {
                alasan = QStringLiteral("%1 kunjungan bertanggal %2; tidak jelas mana yang diubah")
                             .arg(ketemu.size())
                             .arg(kunci);
                return false;
            }
        }
    } else if (mode == ModeImport::Kolom2) {
        // Names are compared without regard to case, also in long-text columns.
        ketemu = stores::impor::kunciDenganTeks(tabel, def.kolomMode2, kunci);
    } else {
        ketemu = stores::impor::kunciSama(tabel, kunci);
    }

    const QString kunciBaru = ambil(0);
    if (ketemu.isEmpty()) {
        if (kunciBaru.isEmpty()) {
            alasan = QStringLiteral("%1 kosong").arg(def.kolom.first().templat);
            return false;
        }
        try {
            stores::impor::tambah(tabel, kolom, nilai);
        } catch (const core::DatabaseError& e) {
            alasan = galatDb(e, def, kunciBaru);
            return false;
        }
        ++hasil.ditambah;
        hasil.catatan << catatan;
        return true;
    }

    if (!kolom.isEmpty()) {
        try {
            stores::impor::ubah(tabel, ketemu.first(), kolom, nilai);
        } catch (const core::DatabaseError& e) {
            alasan = galatDb(e, def, kunciBaru);
            return false;
        }
    }
    ++hasil.diubah;
    hasil.catatan << catatan;
    return true;
}

// One preview row added as it is (definitions that always add).
bool tambahBaris(const DefinisiImport& def, const QStringList& sel, HasilImport& hasil, QString& alasan)
{
    QStringList kolom, terlaluPanjang;
    QVariantList nilai;
    for (int k = 0; k < def.kolom.size(); ++k) {
        const KolomImport& ki = def.kolom.at(k);
        const QString v = k < sel.size() && !sel.at(k).isNull() ? sel.at(k) : QStringLiteral("");
        if (ki.jenis == JenisKolom::Teks && v.size() > core::kTextLimit)
            terlaluPanjang << ki.templat;
        kolom << ki.target;
        nilai << v;
    }
    if (!terlaluPanjang.isEmpty()) {
        alasan = QStringLiteral("%1 lebih dari %2 karakter").arg(terlaluPanjang.join(QStringLiteral(", ")))
                     .arg(core::kTextLimit);
        return false;
    }
    try {
        stores::impor::tambah(tabelImpor(def), kolom, nilai);
    } catch (const core::DatabaseError& e) {
        alasan = galatDb(e, def, sel.value(0));
        return false;
    }
    ++hasil.ditambah;
    return true;
}

} // namespace

HasilImport jalankanImport(const DefinisiImport& def, const QList<QStringList>& barisPratinjau, ModeImport mode)
{
    HasilImport hasil;
    if (mode == ModeImport::TidakDikenal) {
        hasil.galatTotal = QStringLiteral("mode import tidak dikenal");
        return hasil;
    }
    QStringList target;
    for (const KolomImport& k : def.kolom)
        target << k.target;
    const QString kurang = stores::impor::kekurangan(tabelImpor(def), target);
    if (!kurang.isEmpty()) {
        hasil.galatTotal = kurang;
        return hasil;
    }
    try {
        core::Transaction t(core::Koneksi());
        for (int i = 0; i < barisPratinjau.size(); ++i) {
            QString alasan;
            bool tersimpan = false;
            try {
                tersimpan = def.selaluTambah ? tambahBaris(def, barisPratinjau.at(i), hasil, alasan)
                                             : simpanBaris(def, barisPratinjau.at(i), mode, i + 1, hasil, alasan);
            } catch (const core::DatabaseError& e) {
                alasan = e.message();
            }
            if (!tersimpan)
                hasil.gagal << baris(i + 1) + alasan;
        }
        t.commit();
    } catch (const core::DatabaseError& e) {
        // The transaction could not be started or finished: nothing of it stays.
        hasil = {};
        hasil.galatTotal = e.message();
    }
    return hasil;
}

QString pesanSelesai(const HasilImport& hasil, const QString& awal)
{
    QString pesan = awal;
    if (!hasil.adaMasalah())
        return pesan;
    auto daftar = [&pesan](const QString& judul, const QStringList& baris) {
        if (baris.isEmpty())
            return;
        pesan += QStringLiteral("\r\n\r\n") + judul;
        for (int i = 0; i < baris.size() && i < kBarisDisebut; ++i)
            pesan += QStringLiteral("\r\n") + baris.at(i);
        if (baris.size() > kBarisDisebut)
            pesan += QStringLiteral("\r\n... dan %1 lagi").arg(baris.size() - kBarisDisebut);
    };
    if (!hasil.galatTotal.isEmpty()) {
        pesan += QStringLiteral("\r\n\r\nTidak ada baris yang tersimpan: ") + hasil.galatTotal;
        return pesan;
    }
    pesan += QStringLiteral("\r\n\r\n%1 baris ditambah, %2 baris diubah.").arg(hasil.ditambah).arg(hasil.diubah);
    daftar(QStringLiteral("%1 baris tidak tersimpan:").arg(hasil.gagal.size()), hasil.gagal);
    daftar(QStringLiteral("Nilai yang tidak diisi:"), hasil.catatan);
    return pesan;
}

platform::HasilEkspor buatTemplat(const DefinisiImport& def)
{
    QList<platform::KolomEkspor> kolom;
    for (const KolomImport& k : def.kolom)
        kolom << platform::KolomEkspor{k.templat};
    platform::EksporWorkbook buku(kolom, def.berkasTemplat);
    buku.mulai();
    return buku.selesai();
}

} // namespace kliniva::import_
