// The receipt and the list printouts: their lines, columns, pages and failures.

#include "fixture.h"

#include "cashbook/cetakkas.h"
#include "cashbook/frmkas.h"
#include "cashbook/frmkasinput.h"
#include "controls/tombolkilau.h"
#include "core/globals.h"
#include "support/hurufpanjang.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

using namespace kliniva;
using cashbook::JenisCetak;
using cashbook::SumberCetak;

namespace {

SumberCetak sumberKas(int jumlah, const QString& ket = QStringLiteral("ket"))
{
    SumberCetak s;
    for (int i = 1; i <= jumlah; ++i)
        s.baris.push_back({QStringLiteral("F%1").arg(i), QStringLiteral("01-02-2026"), QStringLiteral("100"),
                           QStringLiteral("0"), ket, QStringLiteral("ANI")});
    s.tgl1 = QStringLiteral("01 February 2026");
    s.tgl2 = QStringLiteral("28 February 2026");
    s.operatorKas = QStringLiteral("SEMUA");
    s.pemasukan = QStringLiteral("6,100");
    s.pengeluaran = QStringLiteral("0");
    s.saldo = QStringLiteral("6,100");
    return s;
}

const QDateTime kSaat(QDate(2026, 2, 28), QTime(14, 5));

int barisData(const platform::PrintPage& page)
{
    int n = 0;
    for (const QString& b : testing::barisHalaman(page))
        if (b.startsWith(QLatin1Char(' ')) && b.contains(QStringLiteral("|F")))
            ++n;
    return n;
}

} // namespace

class TestCetakKas : public QObject {
    Q_OBJECT

private slots:
    void notaLengkap()
    {
        testing::KasFixture f;
        const cashbook::BarisHeader h{{"KLINIK SEHAT", "", "Jl. Mawar 1"}, {"Terima kasih", "b", "c"}};
        cashbook::DataNota n{QStringLiteral("NOTA PEMASUKAN KAS"), QStringLiteral(" F-1 "), QDate(2026, 12, 1),
                             QStringLiteral("1.5"), QStringLiteral("setoran")};
        const platform::PrintDocument doc = cashbook::dokumenNota(n, h, QStringLiteral("ANI"));
        QCOMPARE(doc.pages.size(), 1);
        const QStringList b = testing::barisHalaman(doc.pages.at(0));
        const QStringList harap{" ",
                                " ",
                                "KLINIK SEHAT",
                                "Jl. Mawar 1", // the empty second line holds no item

                                " ",
                                "NOTA PEMASUKAN KAS ",
                                QString(35, QLatin1Char('_')),
                                "Faktur|:| F-1 ",
                                "Tanggal|:|01-December-2026",
                                "Tunai|:|2",
                                "Ket.|:|setoran",
                                QString(35, QLatin1Char('_')),
                                "Opr: ANI",
                                "  ",
                                "Terima kasih",
                                "b",
                                "c",
                                " ",
                                " "};
        QCOMPARE(b, harap);
        double yKlinik = 0, yJalan = 0;
        for (const platform::PrintItem& it : doc.pages.at(0).items) {
            if (it.text == QLatin1String("KLINIK SEHAT"))
                yKlinik = it.pos.y();
            if (it.text == QLatin1String("Jl. Mawar 1"))
                yJalan = it.pos.y();
        }
        QVERIFY(qAbs(yJalan - yKlinik - 2 * platform::lineHeight(doc.pages.at(0).items.at(0).font)) < 0.01);
        for (const platform::PrintItem& it : doc.pages.at(0).items) {
            QCOMPARE(it.font.name, QStringLiteral("Verdana"));
            QCOMPARE(it.font.size, 7.0);
            QVERIFY(!it.font.bold);
        }
        // Items at their columns.
        for (const platform::PrintItem& it : doc.pages.at(0).items) {
            if (it.text == QLatin1String(":"))
                QCOMPARE(testing::kolomItem(it), 13);
            if (it.text == QLatin1String("01-December-2026"))
                QCOMPARE(testing::kolomItem(it), 15);
        }
        // Without the settings row the header and footer lines are left out.
        QCOMPARE(testing::barisHalaman(cashbook::dokumenNota(n, std::nullopt, {}).pages.at(0)).size(), 14);
    }

    void cetakNotaDariDialog()
    {
        testing::KasFixture f;
        f.header({"H1", "H2", "H3"}, {"K1", "K2", "K3"});
        cashbook::FrmKasInput d(cashbook::ArahKas::Pengeluaran);
        d.TxtJumlah()->setText(QStringLiteral("12500"));
        d.TxtKeterangan()->setText(QStringLiteral("listrik"));
        d.CetakNota(); // not before the save
        QCOMPARE(f.printer.documents.size(), 0);
        QVERIFY(d.SimpanKas());
        for (int i = 0; i < 3; ++i)
            d.CetakNota();
        QCOMPARE(f.printer.documents.size(), 3);
        const QStringList b = testing::barisHalaman(f.printer.documents.at(0).pages.at(0));
        QVERIFY(b.contains(QStringLiteral("NOTA PENGELUARAN KAS ")));
        QVERIFY(b.contains(QStringLiteral("Tunai|:|12,500")));
        QVERIFY(b.contains(QStringLiteral("H2")));
        QVERIFY(b.contains(QStringLiteral("K3")));
        QCOMPARE(testing::barisHalaman(f.printer.documents.at(2).pages.at(0)), b);
    }

    void printerGagalDilaporkan()
    {
        testing::KasFixture f;
        f.printer.fail = true;
        cashbook::DataNota n{QStringLiteral("NOTA PEMASUKAN KAS"), QStringLiteral("F"), QDate(2026, 1, 1),
                             QStringLiteral("1"), QStringLiteral("x")};
        QVERIFY(!cashbook::cetakNota(n));
        QVERIFY(!cashbook::cetakLaporan(JenisCetak::KasSemua, sumberKas(2)));
        QCOMPARE(f.platform.messages.shown.size(), size_t(2));
        QVERIFY(f.pesan().at(0).contains(f.printer.failReason));
    }

    // Header lines that cannot be read are told at every print, and nothing goes to the
    // printer: a receipt or a report goes out with the practice's lines or not at all.
    void headerTakTerbacaTidakDicetak()
    {
        testing::KasFixture f;
        f.header({"H1", "H2", "H3"}, {"K1", "K2", "K3"});
        f.sql(QStringLiteral("ALTER TABLE PENGATURAN RENAME TO PENGATURAN_LAMA"));
        cashbook::DataNota n{QStringLiteral("NOTA PEMASUKAN KAS"), QStringLiteral("F"), QDate(2026, 1, 1),
                             QStringLiteral("1"), QStringLiteral("x")};
        QVERIFY(!cashbook::cetakNota(n));
        QVERIFY(!cashbook::cetakLaporan(JenisCetak::KasSemua, sumberKas(2)));
        QCOMPARE(f.printer.documents.size(), 0);
        QCOMPARE(f.platform.messages.shown.size(), size_t(2));
        for (const auto& m : f.platform.messages.shown)
            QCOMPARE(m.title, QStringLiteral("Data Tidak Dapat Dibaca"));
        f.sql(QStringLiteral("ALTER TABLE PENGATURAN_LAMA RENAME TO PENGATURAN"));
        QVERIFY(cashbook::cetakNota(n));
        QVERIFY(testing::barisHalaman(f.printer.documents.at(0).pages.at(0)).contains(QStringLiteral("H1")));
    }

    void daftarKosongTidakDicetak()
    {
        testing::KasFixture f;
        QVERIFY(cashbook::cetakLaporan(JenisCetak::LaporanSemua, sumberKas(0)));
        QCOMPARE(f.printer.documents.size(), 0);
        QVERIFY(cashbook::dokumenLaporan(JenisCetak::KasPemasukan, sumberKas(0), std::nullopt, kSaat, {}).pages.isEmpty());
    }

    void halaman_data()
    {
        QTest::addColumn<int>("jenis");
        QTest::addColumn<int>("baris");
        QTest::addColumn<QList<int>>("perHalaman");
        QTest::newRow("60-row member, 40 rows") << int(JenisCetak::KasPemasukan) << 40 << QList<int>{40};
        QTest::newRow("60-row member, 60 rows") << int(JenisCetak::KasPengeluaran) << 60 << QList<int>{60};
        QTest::newRow("60-row member, 61 rows") << int(JenisCetak::LaporanPemasukan) << 61 << QList<int>{60, 1};
        QTest::newRow("100-row member, 150 rows") << int(JenisCetak::LaporanSemua) << 150 << QList<int>{100, 50};
    }
    void halaman()
    {
        QFETCH(int, jenis);
        QFETCH(int, baris);
        QFETCH(QList<int>, perHalaman);
        SumberCetak s = sumberKas(baris);
        for (QStringList& b : s.baris)
            b << QStringLiteral("ket"); // the report's seventh cell
        s.judul = QStringLiteral("Laporan Kas Masuk");
        const platform::PrintDocument doc = cashbook::dokumenLaporan(
            JenisCetak(jenis), s, cashbook::BarisHeader{{"A", "B", "C"}, {}}, kSaat, QStringLiteral("ANI"));
        QCOMPARE(doc.pages.size(), perHalaman.size());
        for (int i = 0; i < doc.pages.size(); ++i) {
            QCOMPARE(barisData(doc.pages.at(i)), perHalaman.at(i));
            const QStringList b = testing::barisHalaman(doc.pages.at(i));
            // Every page has the whole head and the tail with the count of the whole list.
            QVERIFY(b.contains(QStringLiteral("Periode|:|01 February 2026 - 28 February 2026")));
            QVERIFY(b.contains(QStringLiteral("Operator|:|SEMUA")));
            QVERIFY(b.join(QLatin1Char('\n')).contains(QStringLiteral("-%1 record-").arg(baris)));
            QVERIFY(b.contains(QStringLiteral("Cetak: 28-02-2026 14:05  Oleh: ANI")));
        }
        // Numbering goes on across pages.
        const QStringList akhir = testing::barisHalaman(doc.pages.last());
        QVERIFY(akhir.join(QLatin1Char('\n')).contains(QStringLiteral(" %1|F%1|").arg(baris)));
    }

    void kepalaDanTotalCetakKas()
    {
        const platform::PrintDocument doc = cashbook::dokumenLaporan(
            JenisCetak::KasSemua, sumberKas(1, QString(50, QLatin1Char('k'))), cashbook::BarisHeader{{" A ", "B", "C"}, {}},
            kSaat, QString());
        const QStringList b = testing::barisHalaman(doc.pages.at(0));
        const QString garis(110, QLatin1Char('_'));
        const QStringList harap{" ", " ", " ", "A", "B", "C", " ",
                                "Periode|:|01 February 2026 - 28 February 2026",
                                "Operator|:|SEMUA",
                                garis,
                                "No.|Faktur|Tanggal|Pemasukan|Pengeluaran|Keterangan|Operator",
                                garis,
                                " 1|F1|01-02-2026|100|0|" + QString(40, QLatin1Char('k')) + "|ANI",
                                garis,
                                "Pemasukan|:|6,100",
                                "Pengeluaran|:|0",
                                "Saldo|:|6,100",
                                garis,
                                "Cetak: 28-02-2026 14:05  Oleh: ",
                                " "};
        QCOMPARE(b, harap);
        for (const platform::PrintItem& it : doc.pages.at(0).items) {
            if (it.text == QLatin1String("Operator") && it.pos.y() > 100)
                QCOMPARE(testing::kolomItem(it), 128);
            QCOMPARE(it.font.size, 7.0);
        }
    }

    // The cash book's "Cetak" cuts Keterangan to 40 characters between two characters as
    // seen: a flag, a family emoji or a letter with its combining accent over the 40th goes
    // whole; one that fits stays whole. A letter with more accents than the column holds
    // prints its first 40 code points.
    void keteranganDipotongDiAntaraHuruf_data()
    {
        QTest::addColumn<QString>("keterangan");
        QTest::addColumn<QString>("dicetak");
        const QString k38(38, QLatin1Char('k'));
        const QString k39(39, QLatin1Char('k'));
        const QString bendera = QStringLiteral("\U0001F1EE\U0001F1E9");
        QTest::newRow("flag over the 40th") << k39 + bendera << k39;
        QTest::newRow("flag at the 39th and 40th") << k38 + bendera + QStringLiteral("z") << k38 + bendera;
        QTest::newRow("family over the 40th")
            << k38 + QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467") << k38;
        QTest::newRow("accent over the 40th") << k39 + QStringLiteral("e\u0301") << k39;
        QTest::newRow("accent within") << k38 + QStringLiteral("e\u0301") << k38 + QStringLiteral("e\u0301");
        QTest::newRow("letter longer than the column") << testing::hurufPanjang(61) << testing::hurufPanjang(40);
    }
    void keteranganDipotongDiAntaraHuruf()
    {
        QFETCH(QString, keterangan);
        QFETCH(QString, dicetak);
        const platform::PrintDocument doc =
            cashbook::dokumenLaporan(JenisCetak::KasSemua, sumberKas(1, keterangan), std::nullopt, kSaat, {});
        QVERIFY(testing::barisHalaman(doc.pages.at(0))
                    .contains(QStringLiteral(" 1|F1|01-02-2026|100|0|") + dicetak + QStringLiteral("|ANI")));
    }

    void keteranganUtuhSelainCetakKas()
    {
        const QString panjang(50, QLatin1Char('k'));
        const platform::PrintDocument doc = cashbook::dokumenLaporan(JenisCetak::KasPemasukan,
                                                                     sumberKas(1, panjang), std::nullopt, kSaat, {});
        const QStringList b = testing::barisHalaman(doc.pages.at(0));
        QVERIFY(b.contains(QStringLiteral(" 1|F1|01-02-2026|100|") + panjang));
        QVERIFY(b.contains(QStringLiteral("Total Pemasukan----------------------1 record------------------|6,100")));
        // No header row: no lines in its place.
        QCOMPARE(b.at(3), QStringLiteral(" "));
        QVERIFY(b.at(4).startsWith(QStringLiteral("Periode")));
    }

    void judulLaporanKosongTanpaBarisKosong()
    {
        SumberCetak s = sumberKas(1);
        s.baris[0] << QStringLiteral("ket");
        s.judul.clear();
        QStringList b = testing::barisHalaman(
            cashbook::dokumenLaporan(JenisCetak::LaporanPengeluaran, s, std::nullopt, kSaat, {}).pages.at(0));
        QCOMPARE(b.at(3), QStringLiteral(" "));
        QVERIFY(b.at(4).startsWith(QStringLiteral("Periode")));
        s.judul = QStringLiteral("Laporan Kas Keluar");
        b = testing::barisHalaman(
            cashbook::dokumenLaporan(JenisCetak::LaporanPengeluaran, s, std::nullopt, kSaat, {}).pages.at(0));
        QCOMPARE(b.at(4), QStringLiteral("LAPORAN KAS KELUAR"));
        QVERIFY(b.at(5).startsWith(QStringLiteral("Periode")));
    }

    void cetakDariJendelaKasBertanya()
    {
        testing::KasFixture f;
        f.kas("F1", QDateTime(f.hariIni(), QTime(8, 0)), "100", "0");
        cashbook::FrmKas w;
        w.aktivasi();
        f.platform.messages.script = {platform::AnswerNo};
        w.cetak();
        QCOMPARE(f.printer.documents.size(), 0);
        QCOMPARE(f.platform.messages.shown.at(0).text, QStringLiteral("Cetak Laporan ke printer ?         "));
        QCOMPARE(f.platform.messages.shown.at(0).title, QStringLiteral("Konfirmasi"));
        QCOMPARE(f.platform.messages.shown.at(0).style, 36);
        f.platform.messages.script = {platform::AnswerYes};
        w.cetakPemasukan();
        QCOMPARE(f.printer.documents.size(), 1);
        const QStringList b = testing::barisHalaman(f.printer.documents.at(0).pages.at(0));
        QVERIFY(b.contains(QStringLiteral("Periode|:|") + w.TxtTgl1()->text() + QStringLiteral(" - ")
                           + w.TxtTgl2()->text()));
    }
};

QTEST_MAIN(TestCetakKas)
#include "test_cetakkas.moc"
