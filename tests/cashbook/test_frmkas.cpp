// The cash book window: the period and its filters, totals, rights and deleting a row.

#include "fixture.h"

#include "cashbook/frmkas.h"
#include "cashbook/frmkasinput.h"
#include "cashbook/kasumum.h"
#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/globals.h"
#include "stores/kas.h"
#include "support/berkasditahan.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTest>

#include "support/tunggudaftar.h"

using namespace kliniva;
using kliniva::cashbook::FrmKas;

namespace {

// Collects column 1, the invoice, of every model row in display order, so tests can compare both
// which rows are listed and their order.
QStringList fakturDaftar(const FrmKas& w)
{
    QStringList t;
    for (int i = 0; i < w.model()->rowCount(); ++i)
        t << w.model()->sel(i, 1);
    return t;
}

// A date-time on day d at the given hour and minute; without them it is midnight.
QDateTime pada(const QDate& d, int jam = 0, int menit = 0)
{
    return QDateTime(d, QTime(jam, menit));
}

} // namespace

class TestFrmKas : public QObject {
    Q_OBJECT

private slots:
    // The opening period runs from 30 days back to the end of today. LAMA, at 23:59 thirty-one
    // days back, and BESOK, tomorrow, fall outside. AWAL at midnight thirty days back and AKHIR at
    // 23:59 today fall inside, so the income total is 200 + 300 = 500.
    void bukaMenampilkanTigaPuluhHariTerakhir()
    {
        testing::KasFixture f;
        const QDate hari = f.hariIni();
        f.kas("LAMA", pada(hari.addDays(-31), 23, 59), "100", "0");
        f.kas("AWAL", pada(hari.addDays(-30)), "200", "0");
        f.kas("AKHIR", pada(hari, 23, 59), "300", "0");
        f.kas("BESOK", pada(hari.addDays(1)), "400", "0");
        FrmKas w;
        w.aktivasi();
        QCOMPARE(fakturDaftar(w), (QStringList{"AWAL", "AKHIR"}));
        // Column 0 numbers the rows from 1, and column 2 shows the date as dd-MM-yyyy.
        QCOMPARE(w.model()->sel(0, 0), QStringLiteral("1"));
        QCOMPARE(w.model()->sel(1, 0), QStringLiteral("2"));
        QCOMPARE(w.model()->sel(1, 2), hari.toString(QStringLiteral("dd-MM-yyyy")));
        QVERIFY(!w.CmdCetak()->isHidden());
        QVERIFY(w.CmdCetakPemasukan()->isHidden());
        QVERIFY(w.CmdCetakPengeluaran()->isHidden());
        QCOMPARE(w.TxtPemasukan()->text(), QStringLiteral("500"));
        QCOMPARE(w.TxtTgl2()->text(), cashbook::tanggalPanjang(hari));
        // The long date of the fixture's today contains "December", so the month name is written
        // in English.
        QVERIFY(w.TxtTgl2()->text().contains(QStringLiteral("December")));
    }

    void akhirSebelumMulaiKosongTanpaTotal()
    {
        testing::KasFixture f;
        f.kas("A", pada(f.hariIni()), "100", "0");
        FrmKas w;
        w.aktivasi();
        QCOMPARE(w.model()->rowCount(), 1);
        // An end date before the start lists nothing and leaves all three totals blank rather than
        // showing zeros.
        w.TxtTanggal2()->setDate(f.hariIni().addDays(-40));
        QCOMPARE(w.model()->rowCount(), 0);
        QVERIFY(w.TxtPemasukan()->text().isEmpty());
        QVERIFY(w.TxtPengeluaran()->text().isEmpty());
        QVERIFY(w.TxtSaldo()->text().isEmpty());
    }

    void saringan_data()
    {
        QTest::addColumn<QString>("arah");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QStringList>("faktur");
        // Direction and operator ignore case and surrounding spaces, but the operator must match
        // whole: "AN" finds nothing. PENGELUARAN takes rows whose direction is not income yet is
        // set, so K1 and X1 come but N1, with no direction, does not. A direction outside the
        // items lists nothing.
        QTest::newRow("semua semua") << "SEMUA" << "SEMUA" << QStringList{"M1", "K1", "X1", "N1", "M2"};
        QTest::newRow("semua ani, any case") << " semua " << "ani" << QStringList{"M1", "K1", "X1", "N1"};
        QTest::newRow("partly typed operator") << "SEMUA" << "AN" << QStringList{};
        QTest::newRow("income") << "PEMASUKAN" << "SEMUA" << QStringList{"M1", "M2"};
        QTest::newRow("expense: not income, with a direction") << "PENGELUARAN" << "SEMUA" << QStringList{"K1", "X1"};
        QTest::newRow("expense of a named operator") << "pengeluaran" << "Ani" << QStringList{"K1"};
        QTest::newRow("direction outside the items") << "PEMASUK" << "SEMUA" << QStringList{};
        QTest::newRow("income of budi") << "PEMASUKAN" << "BUDI" << QStringList{"M2"};
    }
    void saringan()
    {
        QFETCH(QString, arah);
        QFETCH(QString, op);
        QFETCH(QStringList, faktur);
        testing::KasFixture f;
        const QDateTime t = pada(f.hariIni(), 10);
        // Arguments are invoice, time, income, expense, description, operator and direction; all
        // five rows share one time, so only the filters decide what is listed.
        f.kas("M1", t, "100", "0", "a", "ANI", "Pemasukan");
        f.kas("K1", t, "0", "50", "b", "ANI", "Pengeluaran");
        f.kas("X1", t, "0", "5", "c", "ANI", "Lain");
        f.kas("N1", t, "0", "7", "d", "ANI", QVariant());
        f.kas("M2", t, "10", "0", "e", "BUDI", "PEMASUKAN");
        FrmKas w;
        // The tester watches every change the filters make to the model and reports a broken
        // signal or structure as a QtTest failure.
        QAbstractItemModelTester uji(w.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        w.aktivasi();
        w.TxtPemasukanPengeluaran()->setEditText(arah);
        w.TxtOperator()->setEditText(op);
        QCOMPARE(fakturDaftar(w), faktur);
    }

    void barisDalamUrutanTersimpanBukanUrutanTanggal()
    {
        // Rows typed later for an earlier day stay where they were written, as a scan of the
        // table lists them; the date index that finds the period must not sort them by date.
        testing::KasFixture f;
        const QDate hari = f.hariIni();
        f.kas("R1", pada(hari, 9), "100", "0");
        f.kas("R2", pada(hari.addDays(-2), 15), "0", "10");
        f.kas("R3", pada(hari.addDays(-1)), "200", "0");
        f.kas("R4", pada(hari.addDays(-2), 8), "0", "20");
        f.kas("R5", pada(hari.addDays(-9)), "300", "0");
        FrmKas w;
        w.aktivasi();
        w.TxtTanggal1()->setDate(hari.addDays(-2));
        // R2 and R4 both fall two days back, yet they keep their written order with R3 between
        // them.
        QCOMPARE(fakturDaftar(w), (QStringList{"R1", "R2", "R3", "R4"}));

        const stores::Perintah q =
            stores::kas::perintahPeriode({hari.addDays(-2), hari, QStringLiteral("SEMUA"), QStringLiteral("ani")});
        // The query plan for the period must find its rows through ix_kas_tanggal; the plan text
        // is printed if it does not.
        const QString rencana = testing::rencanaQuery(core::Koneksi(), q.sql, q.params);
        QVERIFY2(rencana.contains(QLatin1String("USING INDEX ix_kas_tanggal")), qPrintable(rencana));
    }

    void urutanSamaDiServer()
    {
        // On a server the rows come in key order, as a scan of the table gives them; the
        // date index must not change that either.
        testing::KasFixture f(testing::Ujung::Server);
        // Without a test server reachable the test is skipped.
        if (!f.siap())
            QSKIP(TANPA_SERVER_UJI);
        core::Database* db = &core::Koneksi();
        const QDate hari(2026, 12, 14);
        // With (i * 7) % 40 and i % 24 the 400 rows are scattered over 40 days and 24 hours, so
        // dates do not follow insertion order. For example, i = 1 gives 7 days back and i = 6
        // gives -42 % 40 = -2 days back.
        for (int i = 0; i < 400; ++i)
            db->execute(QStringLiteral("INSERT INTO KAS (Faktur, Tanggal, Pemasukan, Pengeluaran, Operator, "
                                       "PEMASUKANPENGELUARAN) VALUES (?, ?, '1', '0', 'ANI', 'Pemasukan')"),
                        {QStringLiteral("R%1").arg(i), pada(hari.addDays(-(i * 7) % 40), i % 24)});
        const stores::Perintah q =
            stores::kas::perintahPeriode({hari.addDays(-3), hari, QStringLiteral("SEMUA"), QStringLiteral("SEMUA")});
        const core::Rows baru = db->query(q.sql, q.params);
        testing::hapusIndeks(*db);
        // After the indexes are removed, the same query with its ORDER BY tail cut off must return
        // the same rows in the same order.
        const core::Rows lama = db->query(q.sql.left(q.sql.lastIndexOf(QStringLiteral(" ORDER BY"))), q.params);
        // More than 20 rows in the four-day window make the order comparison meaningful.
        QVERIFY(baru.size() > 20);
        QCOMPARE(baru.data, lama.data);
    }

    void pilihanTombolCetakMengikutiArah()
    {
        testing::KasFixture f;
        FrmKas w;
        w.aktivasi();
        // The expense direction hides the general print button and shows the expense one.
        w.TxtPemasukanPengeluaran()->setEditText(QStringLiteral("pengeluaran"));
        QVERIFY(w.CmdCetak()->isHidden());
        QVERIFY(!w.CmdCetakPengeluaran()->isHidden());
        // A text outside the three leaves the buttons as they were.
        w.TxtPemasukanPengeluaran()->setEditText(QStringLiteral("xyz"));
        QVERIFY(!w.CmdCetakPengeluaran()->isHidden());
        QVERIFY(w.CmdCetak()->isHidden());
    }

    // The amounts are the numbers the stored texts begin with, and the totals and the
    // balance, on the screen and for the printout, their sums. An amount another program
    // stored beyond what its column holds written out ("1e308"), or too large for a number,
    // reads as 0, as a text without a number: before, two rows of "1e308" showed "1e+308"
    // and made the totals and the balance "inf".
    void jumlahDibacaAngkaDepannya_data()
    {
        QTest::addColumn<QList<QVariantList>>("baris"); // each row's income and expense
        QTest::addColumn<QStringList>("masuk");         // the cells
        QTest::addColumn<QStringList>("keluar");
        QTest::addColumn<QStringList>("total"); // income, expense, balance
        // "12,500" reads as 12 because the number stops at the comma, "12.500" reads as 12.5,
        // "abc" reads as 0, and null shows an empty cell. The balance is 24.5 - 15000 = -14975.5,
        // shown as -14,976.
        QTest::newRow("leading number") << QList<QVariantList>{{"12,500", "0"},
                                                               {"12.500", "0"},
                                                               {"abc", "15000"},
                                                               {QVariant(), QVariant()}}
                                        << QStringList{"12", "12.5", "0", ""} << QStringList{"0", "0", "15000", ""}
                                        << QStringList{"25", "15,000", "-14,976"}; // 24.5 shown without decimals
        // 1e308, the largest double and 1e400 all read as 0, so only the last row counts: 2,500 -
        // 1,000 = 1,500.
        QTest::newRow("beyond the column")
            << QList<QVariantList>{{"1e308", "0"},
                                   {"1e308", "0"},
                                   {"0", "1.7976931348623157e308"},
                                   {"1e400", "0"},
                                   {"2500", "1000"}}
            << QStringList{"0", "0", "0", "0", "2500"} << QStringList{"0", "0", "0", "0", "1000"}
            << QStringList{"2,500", "1,000", "1,500"};
    }
    void jumlahDibacaAngkaDepannya()
    {
        QFETCH(QList<QVariantList>, baris);
        QFETCH(QStringList, masuk);
        QFETCH(QStringList, keluar);
        QFETCH(QStringList, total);
        testing::KasFixture f;
        const QDateTime t = pada(f.hariIni(), 8);
        // Writes each pair as the income and expense of one row, all at the same time.
        f.kasBaris(t, baris);
        FrmKas w;
        w.aktivasi();
        QCOMPARE(testing::kolomKas(*w.model(), 3), masuk);
        QCOMPARE(testing::kolomKas(*w.model(), 4), keluar);
        QCOMPARE((QStringList{w.TxtPemasukan()->text(), w.TxtPengeluaran()->text(), w.TxtSaldo()->text()}), total);
        // The printout's totals must be the same text as the screen's.
        const cashbook::SumberCetak cetak = w.sumberCetak();
        QCOMPARE((QStringList{cetak.pemasukan, cetak.pengeluaran, cetak.saldo}), total);
    }

    void hakTombol_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<bool>("a");
        QTest::addColumn<bool>("b");
        QTest::addColumn<bool>("c");
        // Columns a, b and c are whether the income, expense and delete buttons show. An empty
        // name shows all three, a name without a row hides all three, and a null right counts as
        // not granted.
        QTest::newRow("sign-in skipped") << "" << true << true << true;
        QTest::newRow("income only") << "ANI" << true << false << false;
        QTest::newRow("delete only") << "BUDI" << false << false << true;
        QTest::newRow("no row of that name") << "SIAPA" << false << false << false;
    }
    void hakTombol()
    {
        QFETCH(QString, nama);
        QFETCH(bool, a);
        QFETCH(bool, b);
        QFETCH(bool, c);
        testing::KasFixture f;
        // The three rights line up with the income, expense and delete buttons, as the expected
        // columns show.
        f.operatorKas(QStringLiteral("ANI"), "True", "False", QVariant());
        f.operatorKas(QStringLiteral("BUDI"), QVariant(), "False", "True");
        // The user name is set before activation, since activation is when the buttons are shown
        // or hidden.
        core::NamaUser = nama;
        FrmKas w;
        w.aktivasi();
        QCOMPARE(!w.CmdPemasukan()->isHidden(), a);
        QCOMPARE(!w.CmdPengeluaran()->isHidden(), b);
        QCOMPARE(!w.CmdHapus()->isHidden(), c);
        QVERIFY(!w.CmdKeluar()->isHidden());
    }

    void hapusDaftarKosongTidakBerbuatApa()
    {
        testing::KasFixture f;
        FrmKas w;
        w.aktivasi();
        w.hapus();
        // Deleting on an empty list shows no message at all, not even the question.
        QVERIFY(f.platform.messages.shown.empty());
    }

    void hapusBarisTerpilihBukanYangPertama()
    {
        testing::KasFixture f;
        const QDateTime t = pada(f.hariIni(), 9);
        f.kas("F1", t, "100", "0", "pertama");
        // Both rows share invoice and time, so deleting the selected second row shows that the
        // delete takes the chosen row, not the first with that invoice.
        f.kas("F1", t, "0", "40", "kedua", "ANI", "Pengeluaran");
        FrmKas w;
        w.aktivasi();
        w.pilihBaris(1);
        f.platform.messages.script = {platform::AnswerYes};
        w.hapus();
        const auto& tanya = f.platform.messages.shown.at(0);
        QCOMPARE(tanya.title, QStringLiteral("Konfirmasi hapus kas"));
        QCOMPARE(tanya.style, 36 + 256);
        // The question lists the chosen row's invoice, amounts and description, here the second
        // row's 0 and 40.
        QCOMPARE(tanya.text, QStringLiteral("Hapus Data Kas Sebagai Berikut ?                    \r\n\r\nFaktur:  F1\r\n"
                                            "Pemasukan:  0\r\nPengeluaran:  40\r\n\r\nKeterangan:  kedua"));
        QCOMPARE(f.pesan().last(), QStringLiteral("Data kas terpilih berhasil dihapus"));
        QCOMPARE(f.nilai(QStringLiteral("SELECT Keterangan FROM KAS")).toString(), QStringLiteral("pertama"));
        QCOMPARE(w.model()->rowCount(), 1);
    }

    void hapusSatuDariBarisKembar()
    {
        testing::KasFixture f;
        const QDateTime t = pada(f.hariIni(), 9);
        f.kas("F1", t, "100", "0");
        // With two identical rows, one delete leaves exactly one, so a delete never removes every
        // matching row.
        f.kas("F1", t, "100", "0");
        FrmKas w;
        w.aktivasi();
        f.platform.messages.script = {platform::AnswerYes};
        w.hapus();
        QCOMPARE(f.nilai(QStringLiteral("SELECT COUNT(*) FROM KAS")).toInt(), 1);
    }

    void hapusDijawabTidak()
    {
        testing::KasFixture f;
        f.kas("F1", pada(f.hariIni()), "100", "0");
        FrmKas w;
        w.aktivasi();
        f.platform.messages.script = {platform::AnswerNo};
        w.hapus();
        // A No answer shows only the question and deletes nothing.
        QCOMPARE(f.platform.messages.shown.size(), size_t(1));
        QCOMPARE(f.nilai(QStringLiteral("SELECT COUNT(*) FROM KAS")).toInt(), 1);
    }

    void hapusBarisYangSudahTiada()
    {
        testing::KasFixture f;
        f.kas("F1", pada(f.hariIni()), "100", "0");
        FrmKas w;
        w.aktivasi();
        // The row is removed behind the list's back after it was filled.
        f.sql(QStringLiteral("DELETE FROM KAS"));
        f.platform.messages.script = {platform::AnswerYes};
        w.hapus();
        QVERIFY(f.pesan().first().startsWith(QStringLiteral("Hapus Data Kas Sebagai Berikut ?")));
        // The question still comes, but without the row's details, and the answer is told with
        // "Belum ada yang dihapus" in style 0.
        QVERIFY(!f.pesan().first().contains(QStringLiteral("Faktur:")));
        QCOMPARE(f.pesan().last(), QStringLiteral("Belum ada yang dihapus"));
        QCOMPARE(f.platform.messages.shown.back().style, 0);
        // The list is not refilled, so it still shows the gone row.
        QCOMPARE(w.model()->rowCount(), 1); // not refilled
    }

    // The row to delete that cannot be read is told, and nothing is asked or deleted: the
    // question would show a row without its values.
    void hapusBarisTakTerbaca_data()
    {
        QTest::addColumn<bool>("ditahan"); // the file held by another desk, else the table gone
        QTest::addColumn<QString>("awal");
        // For a held file the message must begin with the text of a Busy database error.
        QTest::newRow("file held by another desk") << true << core::DatabaseError(core::DatabaseError::Busy, {}).message();
        QTest::newRow("table gone") << false << QStringLiteral("Data tidak dapat dibaca.\r\n");
    }
    void hapusBarisTakTerbaca()
    {
        QFETCH(bool, ditahan);
        QFETCH(QString, awal);
        testing::BerkasDitahan lain;
        testing::KasFixture f;
        f.kas("F1", pada(f.hariIni()), "100", "0");
        FrmKas w;
        w.aktivasi();
        // The test waits for the fill to finish, so the hold or rename hits the delete's read and
        // not the fill.
        QVERIFY(testing::tungguIsi(w.model()));
        QCOMPARE(w.model()->rowCount(), 1);
        if (ditahan)
            lain.tahan(f.db);
        else
            f.sql(QStringLiteral("ALTER TABLE KAS RENAME TO KAS_LAMA"));
        lain.aksiBaru();
        f.platform.messages.script = {platform::AnswerYes};
        w.hapus();
        testing::prosesAcara(); // a held file is told after the keys typed during the wait
        lain.lepas();
        QCOMPARE(f.platform.messages.shown.size(), size_t(1));
        QCOMPARE(f.platform.messages.shown.back().title, QStringLiteral("Data Tidak Dapat Dibaca"));
        QVERIFY2(f.pesan().first().startsWith(awal), qPrintable(f.pesan().first()));
        // The table is renamed back before counting, so the count reads the original table.
        if (!ditahan)
            f.sql(QStringLiteral("ALTER TABLE KAS_LAMA RENAME TO KAS"));
        // One row remaining shows that nothing was deleted in either case.
        QCOMPARE(f.nilai(QStringLiteral("SELECT COUNT(*) FROM KAS")).toInt(), 1);
    }

    void menutupDialogMengisiUlangDaftar()
    {
        testing::KasFixture f;
        FrmKas w;
        w.aktivasi();
        w.TxtPemasukanPengeluaran()->setEditText(QStringLiteral("PEMASUKAN"));
        w.bukaPemasukan();
        QVERIFY(w.dialogInput());
        cashbook::FrmKasInput* d = w.dialogInput();
        d->TxtJumlah()->setText(QStringLiteral("2500"));
        d->TxtKeterangan()->setText(QStringLiteral("setoran"));
        // Saving in the dialog leaves the list as it was; only closing the dialog refills it, with
        // the income filter still in force, giving one row and a 2,500 total.
        QVERIFY(d->SimpanKas());
        QCOMPARE(w.model()->rowCount(), 0);
        d->close();
        QCOMPARE(w.model()->rowCount(), 1);
        QCOMPARE(w.TxtPemasukan()->text(), QStringLiteral("2,500"));
        delete d;
    }

    // A period of more rows than the first part: the first screen at once, the totals when
    // the last row has come, the same as a whole read gives; a printout asked for meanwhile
    // holds every row and those totals; a new period ends the fill still running.
    void periodeBesarTerisiBertahap()
    {
        testing::KasFixture f;
        const QDate hari = f.hariIni();
        const int jumlah = 1500;
        // The 1500 rows are written in one transaction. i % 20 spreads them over 20 days, 75 per
        // day, with amounts of i % 7 * 1000 and i % 3 * 250.
        f.sql(QStringLiteral("BEGIN"));
        for (int i = 0; i < jumlah; ++i)
            f.kas(QStringLiteral("F%1").arg(i), pada(hari.addDays(-(i % 20)), 8), QString::number(i % 7 * 1000),
                  QString::number(i % 3 * 250), QStringLiteral("ket"), QStringLiteral("ANI"),
                  i % 3 ? QStringLiteral("Pemasukan") : QStringLiteral("Pengeluaran"));
        f.sql(QStringLiteral("COMMIT"));
        double masuk = 0;
        double keluar = 0;
        // The expected totals are summed the same way the rows were written.
        for (int i = 0; i < jumlah; ++i) {
            masuk += i % 7 * 1000;
            keluar += i % 3 * 250;
        }

        FrmKas w;
        w.IsiLV1();
        // The first fill shows only part of the rows at once and leaves the income total empty
        // until the last row has come.
        QVERIFY(w.model()->rowCount() < jumlah);
        QVERIFY(w.model()->rowCount() > 0);
        QCOMPARE(w.TxtPemasukan()->text(), QString());
        // The print source asked for mid-fill still holds all 1500 rows, ending with F1499, and
        // the full totals.
        const cashbook::SumberCetak cetak = w.sumberCetak();
        QCOMPARE(cetak.baris.size(), jumlah);
        QCOMPARE(cetak.baris.constLast().value(0), QStringLiteral("F%1").arg(jumlah - 1));
        QCOMPARE(cetak.pemasukan, cashbook::ribuan(masuk));
        QCOMPARE(cetak.pengeluaran, cashbook::ribuan(keluar));
        QCOMPARE(cetak.saldo, cashbook::ribuan(masuk - keluar));

        w.IsiLV1();
        // A new fill is still running here; waiting for it brings every row and the totals.
        QVERIFY(w.model()->sedangMengisi());
        QVERIFY(testing::tungguIsi(w.model()));
        QCOMPARE(w.model()->rowCount(), jumlah);
        QCOMPARE(w.TxtPemasukan()->text(), cashbook::ribuan(masuk));
        QCOMPARE(w.TxtPengeluaran()->text(), cashbook::ribuan(keluar));

        // One day of the period while the whole period is still coming: that day's rows only.
        w.IsiLV1();
        QVERIFY(w.model()->sedangMengisi());
        // Changing the start date during a fill ends it and lists only today's rows: those with i
        // % 20 == 0, 1500 / 20 = 75 of them, in written order, so F0 then F20.
        w.TxtTanggal1()->setDate(hari);
        QVERIFY(testing::tungguIsi(w.model()));
        QCOMPARE(w.model()->rowCount(), jumlah / 20);
        QCOMPARE(w.model()->sel(0, 1), QStringLiteral("F0"));
        QCOMPARE(w.model()->sel(1, 1), QStringLiteral("F20"));
    }

    // The first row is chosen when the fill's first rows come, also when they come a turn
    // after the fill began (a long period is found on the date index first).
    void barisPertamaTerpilihSaatDatang()
    {
        testing::KasFixture f;
        FrmKas w;
        int bagian = 0;
        // The source's first call sets the position to {1} and returns true with no rows, meaning
        // more will come. The second call hands over A and B through perBaris and returns false to
        // end the fill.
        w.model()->isiBertahap(
            [&bagian](QVariantList& posisi, int, const stores::daftar::PerBaris& perBaris) {
                if (bagian++ == 0) {
                    posisi = {1};
                    return true; // nothing yet
                }
                for (const char* faktur : {"A", "B"})
                    perBaris({QString::fromLatin1(faktur), QStringLiteral("2026-12-14 08:00:00"),
                              QStringLiteral("1000"), QStringLiteral("0"), QStringLiteral("ket"),
                              QStringLiteral("ANI"), QStringLiteral("Pemasukan"), 1});
                return false;
            },
            "test");
        // Nothing has come yet right after the fill starts; the rows arrive a turn later.
        QCOMPARE(w.model()->rowCount(), 0);
        QVERIFY(testing::tungguIsi(w.model()));
        QCOMPARE(w.model()->rowCount(), 2);
        // The first row is current, selected and reported as chosen, even though it came after the
        // fill began.
        QCOMPARE(w.LV1()->currentIndex().row(), 0);
        QVERIFY(w.LV1()->selectionModel()->isRowSelected(0, {}));
        QCOMPARE(w.barisTerpilih(), 0);
    }
};

QTEST_MAIN(TestFrmKas)
#include "test_frmkas.moc"
