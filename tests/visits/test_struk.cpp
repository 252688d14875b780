/*
 * Checks how visit receipts are built and printed. `teksRupiah` formats amounts, `potongan50`
 * splits long text into lines, `susunStruk` lays out one page of text items, and
 * `CetakStrukNotaTransaksi` prints through the fixture's printer. Most tests read a page back as a
 * list of lines using `barisHalaman`. In the expected values, items that share a line are joined
 * by '|', so a list comparison covers both order and content.
 */
#include "support/hurufpanjang.h"
#include "test_transaksi_fixture.h"
#include "visits/struk.h"

#include <QtTest>

using namespace kliniva;

namespace {

// Each field is chosen to hit a layout edge case. The CRLF in the diagnosis name prints as two
// lines. The biaya values "abc" and empty both print as Rp.0. The empty catatan leaves its heading
// followed straight by the rule.
visits::DataStruk contoh()
{
    visits::DataStruk d;
    d.faktur = QStringLiteral("TRS20261214-0001");
    d.pasienKode = QStringLiteral("P001");
    d.pasienNama = QStringLiteral("Budi");
    d.pasienAlamat = QStringLiteral("Jl. Mawar 1");
    d.anamnesa = QStringLiteral("Demam");
    d.fisikNama = QStringLiteral("Tensi");
    d.fisikBiaya = QStringLiteral("150000");
    d.diagnosisNama = QStringLiteral("Flu\r\n(ringan)");
    d.diagnosisBiaya = QStringLiteral("abc");
    d.tindakanNama = QStringLiteral("Obat");
    d.tindakanBiaya = QString();
    d.layananNama = QString();
    d.layananBiaya = QString();
    d.catatan = QString();
    d.totalBiaya = QStringLiteral("150000");
    return d;
}

// Every receipt is laid out for 14-12-2026. `value(0)` yields an empty page if none was made, so
// the comparison fails instead of crashing.
QStringList baris(const visits::DataStruk& d, const visits::KepalaStruk& k = {})
{
    const auto doc = visits::susunStruk(d, k, QDate(2026, 12, 14));
    return testing::barisHalaman(doc.pages.value(0));
}

// The rule between sections is 45 underscores. Tests look for it to confirm that a section ends
// right after the lines they expect.
const QString kGaris = QString(45, QLatin1Char('_'));

} // namespace

class TestStruk : public QObject {
    Q_OBJECT
private slots:
    // "12500.6" rounds up to 12,501. In "1,500" the comma ends the number, so only "1" is printed.
    // Text that is empty or not a number prints as 0, and the minus sign is kept.
    void rupiah_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<QString>("hasil");
        QTest::newRow("grouping") << "150000" << "150,000";
        QTest::newRow("empty") << "" << "0";
        QTest::newRow("letters") << "abc" << "0";
        QTest::newRow("rounded") << "12500.6" << "12,501";
        QTest::newRow("comma ends") << "1,500" << "1";
        QTest::newRow("negative") << "-50" << "-50";
    }
    void rupiah()
    {
        QFETCH(QString, teks);
        QFETCH(QString, hasil);
        QCOMPARE(visits::teksRupiah(teks), hasil);
    }

    // Each row gives a text length and the expected piece sizes. Pieces are at most 50 characters
    // and there are at most three. Text beyond 150 characters is dropped, so 180 gives 50, 50, 50.
    void potongan_data()
    {
        QTest::addColumn<int>("panjang");
        QTest::addColumn<QList<int>>("ukuran");
        QTest::newRow("40") << 40 << QList<int>{40};
        QTest::newRow("120") << 120 << QList<int>{50, 50, 20};
        QTest::newRow("180 cut at 150") << 180 << QList<int>{50, 50, 50};
        QTest::newRow("empty") << 0 << QList<int>{};
    }
    void potongan()
    {
        QFETCH(int, panjang);
        QFETCH(QList<int>, ukuran);
        QString t;
        // The letters cycle through a to z. If a piece were reordered or repeated, the joined
        // result would not match the original text.
        for (int i = 0; i < panjang; ++i)
            t += QChar(u'a' + i % 26);
        const QStringList p = visits::potongan50(t);
        QList<int> got;
        for (const auto& s : p)
            got << int(s.size());
        QCOMPARE(got, ukuran);
        // Joining the pieces must give back the first 150 characters exactly, so nothing is lost
        // or doubled at a cut.
        if (!p.isEmpty())
            QCOMPARE(p.join(QString()), t.left(150));
    }

    // A long text's 50-character lines end between two characters as seen: a flag, a letter
    // with its combining accent or a family emoji at a line's end moves whole to the next line,
    // and one that no longer fits in the third is left out whole. A letter with more accents
    // than a line holds is cut by its code points on a line of its own, and what follows it
    // prints after it.
    void potonganDiAntaraHuruf_data()
    {
        QTest::addColumn<QString>("keluhan");
        QTest::addColumn<QStringList>("harap");
        // The flag is two code points, four UTF-16 units in all. With 49 x's before it, it would
        // straddle the 50th position.
        const QString bendera = QStringLiteral("\U0001F1EE\U0001F1E9");
        const QString keluarga = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
        const QString x49(49, QLatin1Char('x'));
        const QString x50(50, QLatin1Char('x'));
        QTest::newRow("flag across a line's end")
            << x49 + bendera + QStringLiteral("yy") << QStringList{x49, bendera + QStringLiteral("yy")};
        QTest::newRow("accent across a line's end")
            << x49 + QStringLiteral("e\u0301z") << QStringList{x49, QStringLiteral("e\u0301z")};
        // The family emoji is three emoji joined by zero-width joiners. Starting it after 48 x's
        // puts it across the line's end.
        QTest::newRow("family across a line's end")
            << QString(48, QLatin1Char('x')) + keluarga + QStringLiteral("z")
            << QStringList{QString(48, QLatin1Char('x')), keluarga + QStringLiteral("z")};
        // After 50 + 50 + 49 characters, the third line has one unit left. The flag needs four, so
        // it is left out whole and does not print a broken half.
        QTest::newRow("flag past the third line") << x50 + x50 + x49 + bendera << QStringList{x50, x50, x49};
        const QString g10(10, QLatin1Char('g'));
        const QString h10(10, QLatin1Char('h'));
        // The expected lines put the first 50 units of this 61-unit cluster on a line of their
        // own. The remaining 11 units are followed directly by the h's.
        const QString huruf = testing::hurufPanjang(61);
        QTest::newRow("letter longer than a line")
            << g10 + huruf + h10 << QStringList{g10, huruf.left(50), huruf.mid(50) + h10};
        QTest::newRow("letter longer than a line, first")
            << huruf + h10 << QStringList{huruf.left(50), huruf.mid(50) + h10};
    }
    void potonganDiAntaraHuruf()
    {
        QFETCH(QString, keluhan);
        QFETCH(QStringList, harap);
        visits::DataStruk d = contoh();
        d.anamnesa = keluhan;
        const QStringList b = baris(d);
        // The test finds the section heading, then expects exactly the wrapped lines followed
        // immediately by the rule.
        const int i = int(b.indexOf(QStringLiteral("ANAMNESA/KELUHAN")));
        QVERIFY(i >= 0);
        QCOMPARE(b.mid(i + 1, harap.size() + 1), harap + QStringList{kGaris});
    }

    void susunanLengkap()
    {
        visits::KepalaStruk k;
        k.kepala[0] = QStringLiteral("KLINIK SEHAT");
        k.kepala[1] = QString(); // an empty line drops out
        k.kepala[2] = QStringLiteral("Jl. Melati 2");
        k.kaki[0] = QStringLiteral("Terima kasih");
        const QStringList b = baris(contoh(), k);
        // The blank lines are single spaces. Only the two non-empty header lines appear, and the
        // footer text comes last, after two blank lines.
        const QStringList harap{
            QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("KLINIK SEHAT"), QStringLiteral("Jl. Melati 2"),
            QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("KWITANSI KUNJUNGAN PASIEN"), kGaris,
            QStringLiteral("Tanggal|:|14-12-2026"), QStringLiteral("No Transaksi|:|TRS20261214-0001"),
            QStringLiteral("No Rekam Medis|:|P001"), QStringLiteral("Nama Pasien|:|Budi"),
            QStringLiteral("Alamat|:|Jl. Mawar 1"), kGaris, QStringLiteral("ANAMNESA/KELUHAN"), QStringLiteral("Demam"),
            kGaris, QStringLiteral("PEMERIKSAAN FISIK||biaya = Rp.150,000"), QStringLiteral("Tensi"), kGaris,
            QStringLiteral("DIAGNOSIS/MASALAH||biaya = Rp.0"), QStringLiteral("Flu"), QStringLiteral("(ringan)"), kGaris,
            QStringLiteral("TINDAKAN/PENGOBATAN||biaya = Rp.0"), QStringLiteral("Obat"), kGaris,
            QStringLiteral("LAYANAN TAMBAHAN||biaya = Rp.0"), kGaris, QStringLiteral("CATATAN TAMBAHAN"), kGaris,
            QStringLiteral(" "), QStringLiteral("TOTAL BIAYA Rp.150,000"), QStringLiteral(" "), QStringLiteral(" "),
            QStringLiteral("Terima kasih")};
        QCOMPARE(b, harap);
    }

    void tataLetak()
    {
        const auto doc = visits::susunStruk(contoh(), {}, QDate(2026, 12, 14));
        QCOMPARE(doc.pages.size(), 1);
        const auto& items = doc.pages.first().items;
        QVERIFY(!items.isEmpty());
        QCOMPARE(items.first().font.name, QStringLiteral("Verdana"));
        QCOMPARE(items.first().font.size, 8.0);
        QVERIFY(!items.first().font.bold);
        // The first item sits at the top edge of the page.
        QCOMPARE(items.first().pos.y(), 0.0);
        // Column n begins n - 1 average character widths from the left edge.
        const double w = platform::averageCharWidth(items.first().font);
        for (const auto& it : items) {
            if (it.text == QStringLiteral(":"))
                QCOMPARE(it.pos.x(), 21 * w);
            else if (it.text.startsWith(QStringLiteral("|biaya")))
                QCOMPARE(it.pos.x(), 29 * w);
            else if (it.text == QStringLiteral("KWITANSI KUNJUNGAN PASIEN"))
                QCOMPARE(it.pos.x(), 2 * w);
        }
    }

    // 120 characters split into 50, 50 and 20. The rule follows directly, with no empty fourth
    // line.
    void keluhanPanjangTigaBaris()
    {
        visits::DataStruk d = contoh();
        d.anamnesa = QString(120, QLatin1Char('x'));
        const QStringList b = baris(d);
        const int i = int(b.indexOf(QStringLiteral("ANAMNESA/KELUHAN")));
        QVERIFY(i >= 0);
        QCOMPARE(b.mid(i + 1, 4), (QStringList{QString(50, QLatin1Char('x')), QString(50, QLatin1Char('x')),
                                               QString(20, QLatin1Char('x')), kGaris}));
    }

    // The header and footer come from the settings row, read for every receipt;
    // a printer failure is handed back to the form.
    void cetakDenganPengaturan()
    {
        // With the fixture's settings as they start, the first receipt prints without the "KLINIK"
        // header line.
        testing::TransaksiFixture f;
        auto r = visits::CetakStrukNotaTransaksi(contoh(), QDate(2026, 12, 14));
        QVERIFY(r && r->ok);
        QVERIFY(!testing::barisHalaman(f.printer.documents.last().pages.first()).contains(QStringLiteral("KLINIK")));
        // Nilai1 becomes the first header line, at index 2 after two spaces, and Nilai13 becomes
        // the last line. The second print shows them because the settings are read again for each
        // receipt.
        f.sql(QStringLiteral("INSERT INTO PENGATURAN (Jenis, Nilai1, Nilai13) VALUES ('Header', 'KLINIK', 'Salam')"));
        r = visits::CetakStrukNotaTransaksi(contoh(), QDate(2026, 12, 15));
        QVERIFY(r && r->ok);
        const QStringList b = testing::barisHalaman(f.printer.documents.last().pages.first());
        QCOMPARE(b.value(2), QStringLiteral("KLINIK"));
        QCOMPARE(b.last(), QStringLiteral("Salam"));
        QVERIFY(b.contains(QStringLiteral("Tanggal|:|15-12-2026")));
        // A printer failure still returns a result, with ok set to false. This is how the failure
        // reaches the form instead of being lost.
        f.printer.fail = true;
        r = visits::CetakStrukNotaTransaksi(contoh(), QDate(2026, 12, 15));
        QVERIFY(r && !r->ok);
    }
};

QTEST_MAIN(TestStruk)
#include "test_struk.moc"
