#include "visits/struk.h"

#include "core/angka.h"
#include "core/connection.h"
#include "core/gagalbaca.h"
#include "core/globals.h"
#include "platform/karakter.h"
#include "stores/pengaturan.h"

#include <QLocale>
#include <QRegularExpression>

namespace kliniva::visits {

namespace {

const QString kGaris = QString(45, QLatin1Char('_'));

class Penulis {
public:
    explicit Penulis(platform::PrintPage& page)
        : w_(page)
    {
        platform::PrintFont f;
        f.name = QStringLiteral("Verdana");
        f.size = 8;
        w_.setFont(f);
    }
    // A line whose first item is `teks` at column 3; an empty text takes no room.
    bool baris(const QString& teks)
    {
        if (teks.isEmpty())
            return false;
        if (mulai_)
            w_.newLine();
        mulai_ = true;
        w_.tab(3);
        w_.print(teks);
        return true;
    }
    void kolom(int n, const QString& teks)
    {
        w_.tab(n);
        w_.print(teks);
    }
    // A long text in pieces of 50 characters; a line break inside a piece starts a new
    // line at column 3.
    void panjang(const QString& teks)
    {
        static const QRegularExpression pemisah(QStringLiteral("\r\n|\r|\n"));
        for (const QString& p : potongan50(teks))
            for (const QString& b : p.split(pemisah))
                baris(b);
    }

private:
    platform::PageWriter w_;
    bool mulai_ = false;
};

} // namespace

std::optional<KepalaStruk> bacaKepalaStruk()
{
    KepalaStruk k;
    // Without the row the receipt has no header and footer lines; a row that cannot be read
    // is told, and no receipt goes out without the practice's lines.
    const bool terbaca = core::bacaAtauBeritahu(nullptr, "bacaKepalaStruk", [&] {
        const stores::pengaturan::Header h = stores::pengaturan::bacaHeader();
        for (int i = 0; i < 3; ++i) {
            k.kepala[i] = h.nilai[i];
            k.kaki[i] = h.kaki[i];
        }
    });
    if (!terbaca)
        return std::nullopt;
    return k;
}

QString teksRupiah(const QString& teks)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(core::angkaBiaya(teks), 'f', 0);
}

QStringList potongan50(const QString& teks)
{
    QStringList out;
    QStringView sisa(teks);
    for (int i = 0; i < 3 && !sisa.isEmpty(); ++i) {
        const qsizetype n = platform::panjangAwal(sisa, 50);
        out << sisa.left(n).toString();
        sisa = sisa.mid(n);
    }
    return out;
}

platform::PrintDocument susunStruk(const DataStruk& d, const KepalaStruk& k, const QDate& hari)
{
    platform::PrintDocument doc;
    doc.title = QStringLiteral("KWITANSI KUNJUNGAN PASIEN");
    doc.pages.append(platform::PrintPage{});
    Penulis p(doc.pages.last());
    const QString blank = QStringLiteral(" ");
    auto biaya = [](const QString& t) { return QStringLiteral("|biaya = Rp.") + teksRupiah(t); };
    auto pasien = [&](const QString& judul, const QString& nilai) {
        p.baris(judul);
        p.kolom(22, QStringLiteral(":"));
        p.kolom(25, nilai);
    };
    auto bagian = [&](const QString& judul, const QString* fee, const QString& isi) {
        p.baris(judul);
        if (fee)
            p.kolom(30, biaya(*fee));
        p.panjang(isi);
        p.baris(kGaris);
    };

    p.baris(blank);
    p.baris(blank);
    for (const QString& h : k.kepala)
        p.baris(h);
    p.baris(blank);
    p.baris(blank);
    p.baris(QStringLiteral("KWITANSI KUNJUNGAN PASIEN"));
    p.baris(kGaris);
    pasien(QStringLiteral("Tanggal"), hari.toString(QStringLiteral("dd-MM-yyyy")));
    pasien(QStringLiteral("No Transaksi"), d.faktur);
    pasien(QStringLiteral("No Rekam Medis"), d.pasienKode);
    pasien(QStringLiteral("Nama Pasien"), d.pasienNama);
    pasien(QStringLiteral("Alamat"), d.pasienAlamat);
    p.baris(kGaris);
    bagian(QStringLiteral("ANAMNESA/KELUHAN"), nullptr, d.anamnesa);
    bagian(QStringLiteral("PEMERIKSAAN FISIK"), &d.fisikBiaya, d.fisikNama);
    bagian(QStringLiteral("DIAGNOSIS/MASALAH"), &d.diagnosisBiaya, d.diagnosisNama);
    bagian(QStringLiteral("TINDAKAN/PENGOBATAN"), &d.tindakanBiaya, d.tindakanNama);
    bagian(QStringLiteral("LAYANAN TAMBAHAN"), &d.layananBiaya, d.layananNama);
    bagian(QStringLiteral("CATATAN TAMBAHAN"), nullptr, d.catatan);
    p.baris(blank);
    p.baris(QStringLiteral("TOTAL BIAYA Rp.") + teksRupiah(d.totalBiaya));
    p.baris(blank);
    p.baris(blank);
    for (const QString& f : k.kaki)
        p.baris(f);
    return doc;
}

std::optional<platform::PrintResult> CetakStrukNotaTransaksi(const DataStruk& d, const QDate& hari)
{
    const std::optional<KepalaStruk> k = bacaKepalaStruk();
    if (!k)
        return std::nullopt;
    return platform::printer().print(susunStruk(d, *k, hari));
}

} // namespace kliniva::visits
