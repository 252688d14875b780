#include "cashbook/cetakkas.h"

#include "cashbook/kasumum.h"
#include "core/angka.h"
#include "core/connection.h"
#include "core/gagalbaca.h"
#include "core/globals.h"
#include "platform/karakter.h"
#include "platform/services.h"
#include "stores/pengaturan.h"

#include <memory>

namespace kliniva::cashbook {

namespace {

// The bottom of the text on a sheet (A4 is 842 points high): a line that would reach
// past it continues on a new sheet.
constexpr double kBatasBawah = 800.0;

platform::PrintFont hurufCetak(double ukuran)
{
    platform::PrintFont f;
    f.name = QStringLiteral("Verdana");
    f.size = ukuran;
    f.bold = false;
    f.italic = false;
    f.color = Qt::black;
    return f;
}

// Writes lines of items at print columns into a document, sheet after sheet.
class Penulis {
public:
    Penulis(platform::PrintDocument& doc, const platform::PrintFont& huruf)
        : doc_(doc)
        , huruf_(huruf)
    {
        mulai();
    }
    ~Penulis() { selesai(); }

    void item(int kolom, const QString& teks)
    {
        w_->tab(kolom);
        w_->print(teks);
    }
    void akhirBaris()
    {
        w_->newLine();
        if (w_->position().y() + platform::lineHeight(huruf_) > kBatasBawah)
            halamanBaru();
    }
    void barisKosong()
    {
        w_->print(QStringLiteral(" "));
        akhirBaris();
    }
    void halamanBaru()
    {
        selesai();
        mulai();
    }

private:
    void mulai()
    {
        halaman_ = platform::PrintPage{};
        w_ = std::make_unique<platform::PageWriter>(halaman_);
        w_->setFont(huruf_);
    }
    void selesai()
    {
        // A new page directly before the end of the document adds no empty sheet.
        if (!halaman_.items.isEmpty())
            doc_.pages.append(halaman_);
        halaman_ = platform::PrintPage{};
    }

    platform::PrintDocument& doc_;
    platform::PrintFont huruf_;
    platform::PrintPage halaman_;
    std::unique_ptr<platform::PageWriter> w_;
};

bool kirim(const platform::PrintDocument& doc)
{
    const platform::PrintResult hasil = platform::printer().print(doc);
    if (hasil.ok)
        return true;
    platform::messages().show(QStringLiteral("Dokumen tidak dapat dicetak.\r\n") + hasil.error,
                              platform::StyleExclamation, QStringLiteral("Cetak"));
    return false;
}

struct KolomCetak {
    const char* judul;
    int kolom;
    int sel;        // 0: the row's position
    int potong = 0; // cut to at most this many characters, between two as seen (0: whole)
};

enum class Total { T1, T2Masuk, T2Keluar, T3 };

struct Anggota {
    int kiri;         // left column M
    double huruf;     // font size
    int garis;        // underscores of the rule
    int perHalaman;   // rows per page
    bool judul;       // prints the report title
    QVector<KolomCetak> kolom;
    Total total;
};

Anggota anggota(JenisCetak jenis)
{
    switch (jenis) {
    case JenisCetak::KasSemua:
        return {3, 7, 110, 100, false,
                {{"No.", 3, 0}, {"Faktur", 10, 1}, {"Tanggal", 35, 2}, {"Pemasukan", 50, 3},
                 {"Pengeluaran", 65, 4}, {"Keterangan", 80, 5, 40}, {"Operator", 128, 6}},
                Total::T1};
    case JenisCetak::KasPemasukan:
        return {3, 7, 130, 60, false,
                {{"No.", 3, 0}, {"Faktur", 15, 1}, {"Tanggal", 55, 2}, {"Pemasukan", 75, 3}, {"Keterangan", 95, 5}},
                Total::T2Masuk};
    case JenisCetak::KasPengeluaran:
        return {3, 7, 130, 60, false,
                {{"No.", 3, 0}, {"Faktur", 15, 1}, {"Tanggal", 55, 2}, {"Pengeluaran", 75, 4}, {"Keterangan", 95, 5}},
                Total::T2Keluar};
    case JenisCetak::LaporanSemua:
        return {5, 5, 180, 100, true,
                {{"No.", 5, 0}, {"Faktur", 15, 1}, {"Tanggal", 55, 2}, {"Arah", 75, 3}, {"Pemasukan", 95, 4},
                 {"Pengeluaran", 115, 5}, {"Operator", 130, 6}, {"Keterangan", 150, 7}},
                Total::T3};
    case JenisCetak::LaporanPemasukan:
        return {5, 7, 130, 60, true,
                {{"No.", 5, 0}, {"Faktur", 15, 1}, {"Tanggal", 55, 2}, {"Pemasukan", 75, 4}, {"Keterangan", 95, 7}},
                Total::T2Masuk};
    case JenisCetak::LaporanPengeluaran:
        return {5, 7, 130, 60, true,
                {{"No.", 5, 0}, {"Faktur", 15, 1}, {"Tanggal", 55, 2}, {"Pengeluaran", 75, 5}, {"Keterangan", 95, 7}},
                Total::T2Keluar};
    }
    return {};
}

} // namespace

std::optional<BarisHeader> bacaHeader()
{
    const stores::pengaturan::Header r = stores::pengaturan::bacaHeader();
    if (!r.ada)
        return std::nullopt;
    return BarisHeader{{r.nilai[0], r.nilai[1], r.nilai[2]}, {r.kaki[0], r.kaki[1], r.kaki[2]}};
}

namespace {

// The header row for a printout. One that cannot be read is told (at every print, a busy
// file once per action), and the printout is not sent: it goes out with the practice's
// lines or not at all.
bool headerCetak(std::optional<BarisHeader>& header)
{
    return core::bacaAtauBeritahu(nullptr, "bacaHeader", [&] { header = bacaHeader(); });
}

} // namespace

// ---- receipt -------------------------------------------------------------------------

platform::PrintDocument dokumenNota(const DataNota& nota, const std::optional<BarisHeader>& header,
                                    const QString& namaUser)
{
    platform::PrintDocument doc;
    doc.title = nota.judul;
    {
        Penulis p(doc, hurufCetak(7));
        const QString garis(35, QLatin1Char('_'));
        p.barisKosong();
        p.barisKosong();
        if (header) {
            for (const QString& t : header->kepala) {
                p.item(3, t);
                p.akhirBaris();
            }
        }
        p.barisKosong();
        p.item(3, nota.judul + QLatin1Char(' '));
        p.akhirBaris();
        p.item(3, garis);
        p.akhirBaris();
        const auto baris = [&p](const char* label, const QString& nilai) {
            p.item(3, QLatin1String(label));
            p.item(13, QStringLiteral(":"));
            p.item(15, nilai);
            p.akhirBaris();
        };
        baris("Faktur", nota.faktur);
        baris("Tanggal", tanggalNota(nota.tanggal));
        baris("Tunai", ribuan(core::angkaKas(nota.jumlah)));
        baris("Ket.", nota.keterangan);
        p.item(3, garis);
        p.akhirBaris();
        p.item(3, QStringLiteral("Opr: ") + namaUser);
        p.akhirBaris();
        p.item(3, QStringLiteral("  "));
        p.akhirBaris();
        if (header) {
            for (const QString& t : header->kaki) {
                p.item(3, t);
                p.akhirBaris();
            }
        }
        p.barisKosong();
        p.barisKosong();
    }
    return doc;
}

bool cetakNota(const DataNota& nota)
{
    std::optional<BarisHeader> header;
    if (!headerCetak(header))
        return false;
    return kirim(dokumenNota(nota, header, core::NamaUser));
}

// ---- list printouts ------------------------------------------------------------------

platform::PrintDocument dokumenLaporan(JenisCetak jenis, const SumberCetak& s, const std::optional<BarisHeader>& header,
                                       const QDateTime& sekarang, const QString& namaUser)
{
    platform::PrintDocument doc;
    const int jumlah = int(s.baris.size());
    if (jumlah == 0)
        return doc;
    const Anggota a = anggota(jenis);
    const int m = a.kiri;
    const QString garis(a.garis, QLatin1Char('_'));
    const QString cacah = QString::number(jumlah);
    const QString waktu = sekarang.toString(QStringLiteral("dd-MM-yyyy HH:mm"));

    Penulis p(doc, hurufCetak(a.huruf));
    int i = 1;
    while (i <= jumlah) {
        // head
        p.barisKosong();
        p.barisKosong();
        p.barisKosong();
        if (header) {
            for (const QString& t : header->kepala) {
                p.item(m, t.trimmed());
                p.akhirBaris();
            }
        }
        p.barisKosong();
        if (a.judul)
            p.item(m, s.judul.toUpper()); // the period line goes below a title, beside an empty one
        p.item(m, QStringLiteral("Periode"));
        p.item(24, QStringLiteral(":"));
        p.item(26, s.tgl1 + QStringLiteral(" - ") + s.tgl2);
        p.akhirBaris();
        p.item(m, QStringLiteral("Operator"));
        p.item(24, QStringLiteral(":"));
        p.item(26, s.operatorKas);
        p.akhirBaris();
        p.item(m, garis);
        p.akhirBaris();
        for (const KolomCetak& k : a.kolom)
            p.item(k.kolom, QLatin1String(k.judul));
        p.akhirBaris();
        p.item(m, garis);
        p.akhirBaris();

        // rows
        int diHalaman = 0;
        while (diHalaman < a.perHalaman && i <= jumlah) {
            const QStringList& sel = s.baris.at(i - 1);
            for (const KolomCetak& k : a.kolom) {
                QString t = k.sel == 0 ? QLatin1Char(' ') + QString::number(i) : sel.value(k.sel - 1);
                if (k.potong > 0)
                    t = platform::awalKarakter(t, k.potong);
                p.item(k.kolom, t);
            }
            p.akhirBaris();
            ++i;
            ++diHalaman;
        }

        // tail: the totals and the count of the whole list
        p.item(m, garis);
        p.akhirBaris();
        switch (a.total) {
        case Total::T1:
            p.item(3, QStringLiteral("Pemasukan"));
            p.item(23, QStringLiteral(":"));
            p.item(25, s.pemasukan);
            p.akhirBaris();
            p.item(3, QStringLiteral("Pengeluaran"));
            p.item(23, QStringLiteral(":"));
            p.item(25, s.pengeluaran);
            p.akhirBaris();
            p.item(3, QStringLiteral("Saldo"));
            p.item(23, QStringLiteral(":"));
            p.item(25, s.saldo);
            p.akhirBaris();
            break;
        case Total::T2Masuk:
        case Total::T2Keluar: {
            const bool masuk = a.total == Total::T2Masuk;
            p.item(m, (masuk ? QStringLiteral("Total Pemasukan") : QStringLiteral("Total Pengeluaran"))
                          + QString(22, QLatin1Char('-')) + cacah + QStringLiteral(" record")
                          + QString(18, QLatin1Char('-')));
            p.item(75, masuk ? s.pemasukan : s.pengeluaran);
            p.akhirBaris();
            break;
        }
        case Total::T3:
            p.item(5, QStringLiteral("Total Pemasukan") + QString(31, QLatin1Char('-')) + cacah
                          + QStringLiteral(" record") + QString(29, QLatin1Char('-')));
            p.item(95, s.pemasukan);
            p.akhirBaris();
            p.item(5, QStringLiteral("Total Pengeluaran") + QString(71, QLatin1Char('-')));
            p.item(95, s.pengeluaran);
            p.akhirBaris();
            break;
        }
        p.item(m, garis);
        p.akhirBaris();
        p.item(m, QStringLiteral("Cetak: ") + waktu + QStringLiteral("  Oleh: ") + namaUser);
        p.akhirBaris();
        p.barisKosong();
        if (diHalaman >= 50)
            p.halamanBaru();
    }
    return doc;
}

bool cetakLaporan(JenisCetak jenis, const SumberCetak& sumber)
{
    if (sumber.baris.isEmpty())
        return true;
    std::optional<BarisHeader> header;
    if (!headerCetak(header))
        return false;
    const platform::PrintDocument doc =
        dokumenLaporan(jenis, sumber, header, platform::clock().now(), core::NamaUser);
    return kirim(doc);
}

} // namespace kliniva::cashbook
