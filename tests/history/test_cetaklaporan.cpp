// The layout of the visit report's printout: pages of at most 60 rows, the running
// number over the whole document, columns, header lines, summary and footer.

#include "fixture.h"
#include "history/eelaporantransaksi.h"

#include <QTest>

using namespace kliniva;
using history::IsiLaporan;
using platform::PrintItem;
using platform::PrintPage;

namespace {

// Every report item is compared against this font, and each column position in these tests is a
// multiple of its average character width.
platform::PrintFont fontLaporan()
{
    platform::PrintFont f;
    f.name = QStringLiteral("Verdana");
    f.size = 7;
    return f;
}

// Each of the `jumlah` rows is identical except its number, TRS1 to TRSn; the totals stay fixed
// whatever the count, so they show the whole list's sums rather than a page's.
IsiLaporan laporan(int jumlah)
{
    IsiLaporan isi;
    isi.header = QStringList{"KLINIK SEHAT", "Jl. Mawar 1", "Telp 123"};
    isi.judul = QStringLiteral("Laporan Transaksi Layanan");
    for (int i = 1; i <= jumlah; ++i)
        isi.baris.append({QStringLiteral("TRS%1").arg(i), "05-01-2016", "PSN1", "Ani", "10000", "20000", "30000",
                          "5000", "65000", "Budi"});
    isi.tanggal1 = "05 January 2016";
    isi.tanggal2 = "06 January 2016";
    isi.operatorTeks = "SEMUA";
    isi.total = QStringList{"10,000", "20,000", "30,000", "5,000", "65,000"};
    isi.saatCetak = QDateTime(QDate(2016, 1, 16), QTime(14, 5));
    isi.namaUser = "Budi";
    return isi;
}

// Matches the whole text exactly and returns the first hit, or nullptr; the pointer is valid only
// while `p` lives.
const PrintItem* cari(const PrintPage& p, const QString& teks)
{
    for (const PrintItem& i : p.items)
        if (i.text == teks)
            return &i;
    return nullptr;
}

QStringList nomor(const PrintPage& p)
{
    // Running numbers: items of the form " n " at column 5.
    QStringList t;
    // Column n starts (n - 1) widths from the left, so column 5 is 4 widths in; the 0.01 tolerance
    // absorbs floating-point error, and size > 2 leaves out a lone blank.
    const double x = 4 * platform::averageCharWidth(fontLaporan());
    for (const PrintItem& i : p.items)
        if (qAbs(i.pos.x() - x) < 0.01 && i.text.size() > 2 && i.text.startsWith(' ') && i.text.endsWith(' '))
            t.append(i.text.trimmed());
    return t;
}

} // namespace

class TestCetakLaporan : public QObject {
    Q_OBJECT
private slots:
    // The cases sit on the page boundaries: 60 rows still fit one page and 61 spill onto a second;
    // 120 fill two pages and 121 need three; no rows give no pages at all.
    void pagesHoldAtMostSixtyRows_data()
    {
        QTest::addColumn<int>("baris");
        QTest::addColumn<int>("halaman");
        QTest::newRow("empty") << 0 << 0;
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("49") << 49 << 1;
        QTest::newRow("50") << 50 << 1;
        QTest::newRow("60") << 60 << 1;
        QTest::newRow("61") << 61 << 2;
        QTest::newRow("120") << 120 << 2;
        QTest::newRow("121") << 121 << 3;
    }
    void pagesHoldAtMostSixtyRows()
    {
        QFETCH(int, baris);
        QFETCH(int, halaman);
        const platform::PrintDocument doc = history::dokumenLaporan(laporan(baris));
        QCOMPARE(doc.pages.size(), halaman);
        // The sum of numbered rows over all pages must equal the input count, so a page break
        // neither drops nor repeats a row.
        int dicetak = 0;
        for (const PrintPage& p : doc.pages) {
            const QStringList t = testing::teksHalaman(p);
            // Every page repeats the header, title, captions, summary and footer.
            QVERIFY(t.contains("KLINIK SEHAT"));
            QVERIFY(t.contains("LAPORAN TRANSAKSI LAYANAN"));
            QVERIFY(t.contains("NO TRSANSAKSI"));
            QVERIFY(t.contains("TOTAL BIAYA ---->"));
            QVERIFY(t.contains("65,000")); // totals of the whole list, not of the page
            QVERIFY(t.contains("Cetak: 16-01-2016 14:05  Oleh: Budi"));
            dicetak += int(nomor(p).size());
        }
        QCOMPARE(dicetak, baris);
    }

    void runningNumberCountsOverTheDocument()
    {
        // With 61 rows the second page holds only the last one, and its number is 61, not a
        // restart at 1.
        const platform::PrintDocument doc = history::dokumenLaporan(laporan(61));
        QCOMPARE(nomor(doc.pages.at(1)), QStringList{"61"});
        QVERIFY(cari(doc.pages.at(1), "TRS61"));
        const QStringList pertama = nomor(doc.pages.at(0));
        QCOMPARE(pertama.first(), QStringLiteral("1"));
        QCOMPARE(pertama.last(), QStringLiteral("60"));
        // A number is a blank, its digits and a blank, from column 5.
        const PrintItem* tujuh = cari(doc.pages.at(0), " 7 ");
        QVERIFY(tujuh);
        // " 7 " is the first page's seventh number, at 4 × the average width, in the report font.
        QCOMPARE(tujuh->pos.x(), 4 * platform::averageCharWidth(fontLaporan()));
        QCOMPARE(tujuh->font, fontLaporan());
    }

    void cellsStandAtTheirColumns()
    {
        const platform::PrintDocument doc = history::dokumenLaporan(laporan(1));
        const PrintPage& p = doc.pages.at(0);
        const double lebar = platform::averageCharWidth(fontLaporan());
        const PrintItem* no = cari(p, " 1 ");
        // Columns are 1-based: TRS1 at column 15 is expected 14 widths in, and every cell shares
        // the y of the row's number.
        const struct {
            const char* teks;
            int kolom;
        } sel[] = {{"TRS1", 15}, {"05-01-2016", 38}, {"10000", 55}, {"20000", 75}, {"30000", 95},
                   {"5000", 110}, {"65000", 130}, {"Budi", 145}};
        for (const auto& s : sel) {
            const PrintItem* i = cari(p, s.teks);
            QVERIFY2(i, s.teks);
            QCOMPARE(i->pos.x(), (s.kolom - 1) * lebar);
            QCOMPARE(i->pos.y(), no->pos.y());
        }
        // Patient number and name are not printed.
        QVERIFY(!cari(p, "PSN1"));
        QVERIFY(!cari(p, "Ani"));
        const PrintItem* cap = cari(p, "OPERATOR");
        // The OPERATOR caption sits at column 145 like its cells, and the 119-underscore rule
        // starts at column 5 like the numbers.
        QCOMPARE(cap->pos.x(), 144 * lebar);
        QCOMPARE(cari(p, QString(119, '_'))->pos.x(), 4 * lebar);
    }

    void aLongCellPushesTheRestOfTheRowDown()
    {
        IsiLaporan isi = laporan(1);
        // The visit column runs from 15 up to the date at column 38, so 60 characters cannot fit;
        // the date moves to a lower line but keeps its x, and the operator follows it onto that
        // line.
        isi.baris[0][0] = QString(60, 'X');
        const platform::PrintDocument doc = history::dokumenLaporan(isi);
        const PrintPage& p = doc.pages.at(0);
        const PrintItem* no = cari(p, " 1 ");
        const PrintItem* tanggal = cari(p, "05-01-2016");
        const PrintItem* op = cari(p, "Budi");
        QVERIFY(tanggal->pos.y() > no->pos.y());
        QCOMPARE(tanggal->pos.x(), 37 * platform::averageCharWidth(fontLaporan()));
        QCOMPARE(op->pos.y(), tanggal->pos.y());
    }

    void headerLinesFollowTheSettingsRow()
    {
        // The title's height with three non-blank header lines is the reference for both cases
        // below.
        const double tanpaBlank = cari(history::dokumenLaporan(laporan(1)).pages.at(0), "LAPORAN TRANSAKSI LAYANAN")
                                      ->pos.y();
        // A header value of blanks only is an empty line in its place.
        IsiLaporan blank = laporan(1);
        // Values are trimmed, so "  KLINIK SEHAT  " is found as "KLINIK SEHAT"; the all-blank
        // value still takes its line, which keeps the title at the reference height.
        blank.header = QStringList{"  KLINIK SEHAT  ", "   ", "Telp 123"};
        const PrintPage p = history::dokumenLaporan(blank).pages.at(0);
        QVERIFY(cari(p, "KLINIK SEHAT"));
        QCOMPARE(cari(p, "LAPORAN TRANSAKSI LAYANAN")->pos.y(), tanpaBlank);

        // No settings row: the three lines are left out; the blank lines stay.
        IsiLaporan tanpa = laporan(1);
        // Clearing the header leaves out all three lines, so the title moves up.
        tanpa.header.reset();
        const PrintPage q = history::dokumenLaporan(tanpa).pages.at(0);
        QVERIFY(!cari(q, "KLINIK SEHAT"));
        QVERIFY(cari(q, "LAPORAN TRANSAKSI LAYANAN")->pos.y() < tanpaBlank);
        // With no header lines, a blank item stands at the page's top-left corner.
        QCOMPARE(cari(q, " ")->pos, QPointF(0, 0));
    }

    void footerWithoutSignedInOperator()
    {
        IsiLaporan isi = laporan(1);
        isi.namaUser.clear();
        // Index 9 is the operator cell, "Budi" in every row from `laporan`.
        isi.baris[0][9].clear(); // visits without operator print nothing under its caption
        const PrintPage p = history::dokumenLaporan(isi).pages.at(0);
        // With an empty user name the footer text ends right after "Oleh: ".
        const PrintItem* kaki = cari(p, "Cetak: 16-01-2016 14:05  Oleh: ");
        QVERIFY(kaki);
        // The closing blank stands right behind it on the same line.
        bool blankSesudah = false;
        for (const PrintItem& i : p.items)
            blankSesudah = blankSesudah || (i.text == " " && qAbs(i.pos.y() - kaki->pos.y()) < 0.01 &&
                                            i.pos.x() > kaki->pos.x());
        QVERIFY(blankSesudah);
        QVERIFY(!cari(p, "Budi"));
    }

    void summaryGroupsStandOnTheirOwnLines()
    {
        const PrintPage p = history::dokumenLaporan(laporan(1)).pages.at(0);
        const double lebar = platform::averageCharWidth(fontLaporan());
        const PrintItem* mulai = cari(p, "MULAI TANGGAL");
        const PrintItem* tgl = cari(p, "05 January 2016");
        const PrintItem* totalP = cari(p, "Total Pemeriksaan");
        const PrintItem* sd = cari(p, "S/D TANGGAL");
        const PrintItem* semua = cari(p, "TOTAL BIAYA ---->");
        // The date value is at column 30, "Total Pemeriksaan" at column 100 and its amount at
        // column 120, all on the MULAI TANGGAL line; S/D TANGGAL goes on a lower line.
        QCOMPARE(tgl->pos, QPointF(29 * lebar, mulai->pos.y()));
        QCOMPARE(totalP->pos, QPointF(99 * lebar, mulai->pos.y()));
        QCOMPARE(cari(p, "10,000")->pos, QPointF(119 * lebar, mulai->pos.y()));
        QVERIFY(sd->pos.y() > mulai->pos.y());
        QCOMPARE(semua->pos.x(), 99 * lebar);
        // The grand total comes after the last group's line, and the footer comes below the grand
        // total.
        QVERIFY(semua->pos.y() > cari(p, "Total L. Tamb")->pos.y());
        QVERIFY(cari(p, "Cetak: 16-01-2016 14:05  Oleh: Budi")->pos.y() > semua->pos.y());
    }
};

// `QTEST_MAIN` makes the application object and runs each private slot in turn; the moc include is
// needed because `Q_OBJECT` is declared in this .cpp.
QTEST_MAIN(TestCetakLaporan)
#include "test_cetaklaporan.moc"
