// The visit report window: date range, operator filter, rounded fee cells, totals,
// the date texts of its timer, and the printout through the window.

#include "controls/aturanpapanketik.h"
#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/globals.h"
#include "core/schema.h"
#include "fixture.h"
#include "history/eelaporantransaksi.h"
#include "history/history.h"
#include "listwindow/jendelamaster.h"
#include "stores/kunjungan.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "support/ketikan.h"
#include "support/tunggudaftar.h"

using namespace kliniva;
using history::EeLaporanTransaksi;
using testing::HistoryFixture;
using testing::Kunjungan;

namespace {

QStringList kolom(const EeLaporanTransaksi& w, int k)
{
    QStringList t;
    for (int b = 0; b < w.model()->rowCount(); ++b)
        t.append(w.model()->sel(b, k));
    return t;
}

QStringList totals(const EeLaporanTransaksi& w)
{
    QStringList t;
    for (int i = 0; i < 5; ++i)
        t.append(w.total(i)->text());
    return t;
}

void aturTanggal(EeLaporanTransaksi& w, const QDate& mulai, const QDate& akhir)
{
    w.TxtTanggal1()->setDate(mulai);
    w.TxtTanggal2()->setDate(akhir);
}

// Visits and cash-book rows where the visit's operator is not plain to find: visits saved
// out of date order and several on one day, a number also written in other capitals, two
// operators for one number, a row without operator, a visit without cash-book row.
void isiContohLaporan(core::Database& db)
{
    const QString visit = QStringLiteral(
        "INSERT INTO TRANSAKSILAYANAN (Faktur, Tanggal, PasienKode, PasienNama, TotalBiaya) VALUES (?, ?, 'P1', 'Ani', ?)");
    db.execute(visit, {"T5", QDate(2026, 3, 5), "50"});
    db.execute(visit, {"T1", QDate(2026, 3, 1), "10"});
    db.execute(visit, {"t3", QDate(2026, 3, 3), "30"});
    db.execute(visit, {"T2", QDate(2026, 3, 3), "20"});
    db.execute(visit, {"T4", QDateTime(QDate(2026, 3, 1), QTime(17, 30)), "40"});
    db.execute(visit, {"T6", QDate(2026, 2, 28), "60"}); // before the range
    const QString kas = QStringLiteral("INSERT INTO KAS (Faktur, Tanggal, Operator) VALUES (?, ?, ?)");
    const QVariant tgl = QDate(2026, 3, 1);
    db.execute(kas, {"T1", tgl, "Budi"});
    db.execute(kas, {"T2", tgl, "Citra"});
    db.execute(kas, {"t2", tgl, "Ani"}); // the same number in other capitals: the lesser name counts
    db.execute(kas, {"T3", tgl, "budi"});
    db.execute(kas, {"T4", tgl, QVariant()});
    db.execute(kas, {"T5", tgl, "Ani"});
    db.execute(kas, {"T5", tgl, "ani"}); // equal names in other capitals
    db.execute(kas, {"T7", tgl, "Dodi"}); // no such visit
}

struct ContohOperator {
    const char* judul;
    const char* teks;
    int banyak;
};
const ContohOperator kContohOperator[] = {
    {"every operator", "SEMUA", 5},
    {"one operator, other capitals", " budi ", 2},
    {"the lesser of two operators", "Ani", 2},
    {"the greater of two operators", "Citra", 0},
    {"nobody", "", 0},
};

// The visit's operator was once read through one join of the whole cash book grouped by
// number; the fill now looks each visit up through the cash book's index. Both must give
// the same rows, in the same order, with the same operator. Drops the indexes.
void bandingkanDenganJoin(core::Database& db, const QString& operatorTeks, int banyak)
{
    QString sql = QStringLiteral(
        "SELECT t.Faktur, t.Tanggal, t.PasienKode, t.PasienNama, t.PemeriksaanFisikBiaya, t.DiagNosisBiaya, "
        "t.TindakanBiaya, t.LayananTambahanBiaya, t.TotalBiaya, k.Operator FROM TRANSAKSILAYANAN t "
        "LEFT JOIN (SELECT Faktur, MIN(Operator) AS Operator FROM Kas GROUP BY Faktur) k ON k.Faktur = t.Faktur "
        "WHERE t.Tanggal >= ? AND t.Tanggal < ?");
    QVariantList p{QDate(2026, 3, 1), QDate(2026, 3, 6)};
    const QString op = operatorTeks.trimmed();
    if (op.compare(QStringLiteral("semua"), Qt::CaseInsensitive) != 0) {
        sql += QStringLiteral(" AND LOWER(k.Operator) = LOWER(?)");
        p << op;
    }
    const stores::Perintah q = stores::kunjungan::perintahLaporan(QDate(2026, 3, 1), QDate(2026, 3, 5), operatorTeks);
    const core::Rows baru = db.query(q.sql, q.params);
    testing::hapusIndeks(db);
    const core::Rows harap = db.query(sql, p);
    QCOMPARE(harap.size(), banyak);
    QCOMPARE(baru.data, harap.data);
}

} // namespace

class TestLaporan : public QObject {
    Q_OBJECT
private slots:
    void loadingStartsFromTodayAndEveryOperator()
    {
        HistoryFixture f;
        f.operatorBaru("Budi");
        f.operatorBaru("Ani");
        EeLaporanTransaksi w;
        QCOMPARE(w.TxtTanggal1()->date(), QDate(2026, 12, 14)); // the platform clock's today
        QCOMPARE(w.TxtTanggal2()->date(), QDate(2026, 12, 14));
        QCOMPARE(w.TxtOperator()->currentText(), QStringLiteral("SEMUA"));
        QStringList isi;
        for (int i = 0; i < w.TxtOperator()->count(); ++i)
            isi.append(w.TxtOperator()->itemText(i));
        QCOMPARE(isi.first(), QStringLiteral("SEMUA"));
        QCOMPARE(isi.size(), 3);
        QVERIFY(isi.contains("Budi") && isi.contains("Ani"));
        QCOMPARE(w.model()->columnCount(), 11);
        QCOMPARE(w.model()->headerData(8, Qt::Horizontal).toString(), QStringLiteral("B. Layanan Tambahan"));
        QVERIFY(w.Timer1()->isActive());
        QCOMPARE(w.Timer1()->interval(), 100);
        QCOMPARE(w.TxtHeader()->text(), QStringLiteral("LAPORAN TRANSAKSI LAYANAN"));
    }

    // The operator list that cannot be read is told and holds "SEMUA" alone; the printout
    // whose header lines cannot be read is told at every press and nothing is printed.
    void unreadableOperatorsAndHeaderAreTold()
    {
        HistoryFixture f;
        f.operatorBaru("Budi");
        f.kunjungan("T1", QDate(2026, 12, 14));
        f.kas("T1", "Budi");
        f.header({});
        f.sql("ALTER TABLE MASTERUSER RENAME TO MASTERUSER_LAMA");
        EeLaporanTransaksi w;
        QCOMPARE(w.TxtOperator()->count(), 1);
        QCOMPARE(w.TxtOperator()->currentText(), QStringLiteral("SEMUA"));
        QCOMPARE(f.platform.messages.shown.size(), size_t(1));
        QCOMPARE(f.platform.messages.shown.back().title, QStringLiteral("Data Tidak Dapat Dibaca"));
        // The list itself reads on.
        w.IsiLV1();
        QVERIFY(testing::tungguIsi(w.model()));
        QCOMPARE(w.model()->rowCount(), 1);

        f.sql("ALTER TABLE PENGATURAN RENAME TO PENGATURAN_LAMA");
        w.CetakLAPORAN();
        w.CetakLAPORAN();
        QVERIFY(f.printer.documents.isEmpty());
        QCOMPARE(f.platform.messages.shown.size(), size_t(3));
        QCOMPARE(f.platform.messages.shown.back().title, QStringLiteral("Data Tidak Dapat Dibaca"));
        f.sql("ALTER TABLE PENGATURAN_LAMA RENAME TO PENGATURAN");
        w.CetakLAPORAN();
        QCOMPARE(f.printer.documents.size(), 1);
    }

    void dateRangeIncludesBothWholeDays_data()
    {
        QTest::addColumn<QDate>("mulai");
        QTest::addColumn<QDate>("akhir");
        QTest::addColumn<QStringList>("faktur");
        QTest::newRow("one day") << QDate(2026, 3, 10) << QDate(2026, 3, 10) << QStringList{"B", "C"};
        QTest::newRow("end day with a time of day") << QDate(2026, 3, 9) << QDate(2026, 3, 10)
                                                    << QStringList{"A", "B", "C"};
        QTest::newRow("start day") << QDate(2026, 3, 11) << QDate(2026, 3, 31) << QStringList{"D"};
        QTest::newRow("end before start") << QDate(2026, 3, 11) << QDate(2026, 3, 9) << QStringList{};
        QTest::newRow("nothing in range") << QDate(2025, 1, 1) << QDate(2025, 12, 31) << QStringList{};
    }
    void dateRangeIncludesBothWholeDays()
    {
        QFETCH(QDate, mulai);
        QFETCH(QDate, akhir);
        QFETCH(QStringList, faktur);
        HistoryFixture f;
        f.kunjungan("A", QDate(2026, 3, 9));
        f.kunjungan("B", QDate(2026, 3, 10));
        f.kunjungan("C", QDateTime(QDate(2026, 3, 10), QTime(23, 59, 59)));
        f.kunjungan("D", QDate(2026, 3, 11));
        EeLaporanTransaksi w;
        aturTanggal(w, mulai, akhir);
        QStringList ada = kolom(w, 1);
        ada.sort();
        QCOMPARE(ada, faktur);
        if (faktur.isEmpty())
            QCOMPARE(totals(w), (QStringList{"", "", "", "", ""}));
        else
            QVERIFY(!w.total(4)->text().isEmpty());
    }

    void feeCellsAreRoundedLeadingNumbers_data()
    {
        QTest::addColumn<QVariant>("biaya");
        QTest::addColumn<QString>("sel");
        QTest::newRow("half to even down") << QVariant("2.5") << "2";
        QTest::newRow("half to even up") << QVariant("3.5") << "4";
        QTest::newRow("negative half") << QVariant("-2.5") << "-2";
        QTest::newRow("thousands point") << QVariant("150.000") << "150";
        QTest::newRow("blanks inside") << QVariant(" 1 500") << "1500";
        QTest::newRow("text after number") << QVariant("7500 rupiah") << "7500";
        QTest::newRow("no number") << QVariant("gratis") << "0";
        QTest::newRow("empty") << QVariant("") << "0";
        QTest::newRow("null") << QVariant() << "";
        QTest::newRow("plain") << QVariant("1234500") << "1234500";
        QTest::newRow("zero") << QVariant("0") << "0";
        QTest::newRow("leading zero") << QVariant("0150") << "150";
        QTest::newRow("plus sign") << QVariant("+500") << "500";
        QTest::newRow("sixteen digits") << QVariant("1234567890123456") << "1234567890123456";
        // An amount its column could not hold written out reads as no number.
        QTest::newRow("beyond its column") << QVariant("1e308") << "0";
        QTest::newRow("too large for a number") << QVariant("1e400") << "0";
    }
    void feeCellsAreRoundedLeadingNumbers()
    {
        QFETCH(QVariant, biaya);
        QFETCH(QString, sel);
        HistoryFixture f;
        Kunjungan k;
        k.faktur = "TRS1";
        k.tanggal = QDate(2026, 12, 14);
        k.tindakanBiaya = biaya;
        k.totalBiaya = biaya;
        f.kunjungan(k);
        EeLaporanTransaksi w;
        w.IsiLV1();
        QCOMPARE(w.model()->rowCount(), 1);
        QCOMPARE(w.model()->sel(0, 7), sel);
        QCOMPARE(w.model()->sel(0, 9), sel);
        // The totals add what the list shows.
        QCOMPARE(w.total(2)->text(), history::teksTotal(sel.toDouble()));
        QCOMPARE(w.model()->sel(0, 2), QStringLiteral("14-12-2026"));
        QCOMPARE(w.model()->sel(0, 5), QStringLiteral("10000"));
    }

    // The totals are the grouped sums of the cells the list shows, whatever two visits hold.
    // Fees another program stored beyond what their column holds written out ("1e308") read
    // as 0, as a text without a number: before, two of them made a total "inf".
    void totalsAreGroupedSumsOfTheShownCells_data()
    {
        // The fees of two visits: examination, diagnosis, procedure, additional service, total.
        QTest::addColumn<QVariantList>("a");
        QTest::addColumn<QVariantList>("b");
        QTest::addColumn<QStringList>("jumlah");
        QTest::newRow("grouped") << QVariantList{"1000000", "2.5", QVariant(), "0", "1234000"}
                                 << QVariantList{"234500", "2.5", QVariant(), "0", "500.4"}
                                 << QStringList{"1,234,500", "4", "0", "0", "1,234,500"};
        QTest::newRow("beyond their column")
            << QVariantList{"1e308", "-1e308", "1.7976931348623157e308", "1e249", "1e308"}
            << QVariantList{"2500", "-1e308", "1e308", "0", "1e308"}
            << QStringList{"2,500", "0", "0", history::teksTotal(1e249), "0"};
    }
    void totalsAreGroupedSumsOfTheShownCells()
    {
        QFETCH(QVariantList, a);
        QFETCH(QVariantList, b);
        QFETCH(QStringList, jumlah);
        HistoryFixture f;
        for (const auto& [faktur, biaya] : {std::pair{"A", a}, std::pair{"B", b}}) {
            Kunjungan k;
            k.faktur = QString::fromLatin1(faktur);
            k.tanggal = QDate(2026, 12, 14);
            k.pemeriksaanBiaya = biaya.at(0);
            k.diagnosisBiaya = biaya.at(1);
            k.tindakanBiaya = biaya.at(2);
            k.layananBiaya = biaya.at(3);
            k.totalBiaya = biaya.at(4);
            f.kunjungan(k);
        }
        EeLaporanTransaksi w;
        QAbstractItemModelTester uji(w.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        w.IsiLV1();
        QCOMPARE(totals(w), jumlah);
        for (int i = 0; i < 5; ++i) {
            double sel = 0;
            for (const QString& t : kolom(w, 5 + i))
                sel += t.toDouble();
            QCOMPARE(w.total(i)->text(), history::teksTotal(sel));
        }
    }

    // A period of more visits than the first part: the totals when the last visit has come,
    // the same as for a whole read; a printout asked for meanwhile holds every visit and
    // those totals.
    void largePeriodTotalsWhenComplete()
    {
        HistoryFixture f;
        const int jumlah = 1500;
        const QString visit = QStringLiteral("INSERT INTO TRANSAKSILAYANAN (Faktur, Tanggal, PasienKode, PasienNama, "
                                             "PemeriksaanFisikBiaya, TotalBiaya) VALUES (?, ?, 'P1', 'Ani', ?, ?)");
        core::Koneksi().execute(QStringLiteral("BEGIN"));
        for (int i = 0; i < jumlah; ++i)
            core::Koneksi().execute(visit, {QStringLiteral("T%1").arg(i, 5, 10, QLatin1Char('0')),
                                            QDate(2026, 12, 1 + i % 14), QString::number(i % 9 * 1000),
                                            QString::number(i % 9 * 1000 + 500)});
        core::Koneksi().execute(QStringLiteral("COMMIT"));
        double periksa = 0;
        double total = 0;
        for (int i = 0; i < jumlah; ++i) {
            periksa += i % 9 * 1000;
            total += i % 9 * 1000 + 500;
        }
        const QStringList harap{history::teksTotal(periksa), history::teksTotal(0), history::teksTotal(0),
                                history::teksTotal(0), history::teksTotal(total)};

        EeLaporanTransaksi w;
        aturTanggal(w, QDate(2026, 12, 1), QDate(2026, 12, 14));
        w.IsiLV1();
        QVERIFY(w.model()->rowCount() < jumlah);
        QCOMPARE(totals(w), QStringList(5, QString()));
        const history::IsiLaporan cetak = w.isiCetak();
        QCOMPARE(cetak.baris.size(), jumlah);
        QCOMPARE(cetak.baris.constLast().value(0), QStringLiteral("T01499"));
        QCOMPARE(cetak.total, harap);

        w.IsiLV1();
        QVERIFY(testing::tungguIsi(w.model()));
        QCOMPARE(w.model()->rowCount(), jumlah);
        QCOMPARE(totals(w), harap);
    }

    void zeroFeesShowZeroTotals()
    {
        HistoryFixture f;
        Kunjungan a;
        a.faktur = "A";
        a.tanggal = QDate(2026, 12, 14);
        a.pemeriksaanBiaya = a.diagnosisBiaya = a.tindakanBiaya = a.layananBiaya = a.totalBiaya = "0";
        f.kunjungan(a);
        EeLaporanTransaksi w;
        w.IsiLV1();
        QCOMPARE(totals(w), (QStringList{"0", "0", "0", "0", "0"}));
    }

    void operatorFilterComparesTheVisitsOperator_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<QStringList>("faktur");
        QTest::newRow("SEMUA") << "SEMUA" << QStringList{"A", "B", "C"};
        QTest::newRow("semua with blanks") << "  semua " << QStringList{"A", "B", "C"};
        QTest::newRow("Semua") << "Semua" << QStringList{"A", "B", "C"};
        QTest::newRow("one operator") << "Budi" << QStringList{"A"};
        QTest::newRow("letter case and blanks") << " budi  " << QStringList{"A"};
        QTest::newRow("whole names only") << "Bud" << QStringList{};
        QTest::newRow("empty box") << "" << QStringList{};
        QTest::newRow("apostrophe") << "O'Neil" << QStringList{"B"};
    }
    void operatorFilterComparesTheVisitsOperator()
    {
        QFETCH(QString, teks);
        QFETCH(QStringList, faktur);
        HistoryFixture f;
        f.kunjungan("A", QDate(2026, 12, 14));
        f.kunjungan("B", QDate(2026, 12, 14));
        f.kunjungan("C", QDate(2026, 12, 14)); // no cash-book row: no operator
        f.kas("A", "Budi");
        f.kas("B", "O'Neil");
        f.kas("PSN0000001", "Budi"); // a registration fee, not a visit
        EeLaporanTransaksi w;
        w.TxtOperator()->setEditText(teks);
        w.IsiLV1();
        QStringList ada = kolom(w, 1);
        ada.sort();
        QCOMPARE(ada, faktur);
    }

    void sameRowsOrderAndOperatorsAsOneJoinOverTheWholeCashBook_data()
    {
        QTest::addColumn<QString>("operatorTeks");
        QTest::addColumn<int>("banyak");
        for (const ContohOperator& c : kContohOperator)
            QTest::newRow(c.judul) << QString::fromLatin1(c.teks) << c.banyak;
    }
    void sameRowsOrderAndOperatorsAsOneJoinOverTheWholeCashBook()
    {
        QFETCH(QString, operatorTeks);
        QFETCH(int, banyak);
        HistoryFixture f;
        isiContohLaporan(core::Koneksi());
        bandingkanDenganJoin(core::Koneksi(), operatorTeks, banyak);
    }

    void sameRowsOrderAndOperatorsOnTheServer()
    {
        HistoryFixture f(testing::Ujung::Server);
        if (!f.siap())
            QSKIP(TANPA_SERVER_UJI);
        isiContohLaporan(core::Koneksi());
        for (const ContohOperator& c : kContohOperator) {
            core::gantiKoneksi(f.sambunganLain());
            core::buatKolomPada(core::Koneksi()); // the indexes again, after a comparison dropped them
            bandingkanDenganJoin(core::Koneksi(), QString::fromLatin1(c.teks), c.banyak);
        }
    }

    void monthUsesTheDateAndNumberIndexes()
    {
        HistoryFixture f;
        const stores::Perintah q = stores::kunjungan::perintahLaporan(QDate(2026, 3, 1), QDate(2026, 3, 31), "Budi");
        const QString rencana = testing::rencanaQuery(core::Koneksi(), q.sql, q.params);
        QVERIFY2(rencana.contains(QLatin1String("ix_transaksilayanan_tanggal")), qPrintable(rencana));
        QVERIFY2(rencana.contains(QLatin1String("ix_kas_faktur")), qPrintable(rencana));
        QVERIFY2(!rencana.contains(QLatin1String("SCAN TABLE")), qPrintable(rencana));
    }

    void operatorCellAndChoosingFromTheList()
    {
        HistoryFixture f;
        f.operatorBaru("Budi");
        f.kunjungan("A", QDate(2026, 12, 14));
        f.kunjungan("B", QDate(2026, 12, 14));
        f.kas("A", "Budi");
        EeLaporanTransaksi w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.IsiLV1();
        QStringList op = kolom(w, 10);
        op.sort();
        QCOMPARE(op, (QStringList{"", "Budi"}));

        w.pilihOperator(1);
        QCOMPARE(w.TxtOperator()->currentText(), QStringLiteral("Budi"));
        QCOMPARE(kolom(w, 1), QStringList{"A"});
        QTRY_VERIFY(w.CmdKeluar()->hasFocus());
    }

    void typingFillsAfterEveryKeystroke()
    {
        HistoryFixture f;
        f.kunjungan("A", QDate(2026, 12, 14));
        f.kas("A", "Bu");
        EeLaporanTransaksi w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.TxtOperator()->lineEdit()->clear();
        QTest::keyClicks(w.TxtOperator()->lineEdit(), "B");
        QCOMPARE(w.model()->rowCount(), 0);
        QTest::keyClicks(w.TxtOperator()->lineEdit(), "u");
        QCOMPARE(w.model()->rowCount(), 1);
    }

    void pickerChangesRefillAndVisitsSavedMeanwhileAppear()
    {
        HistoryFixture f;
        EeLaporanTransaksi w;
        w.IsiLV1();
        QCOMPARE(w.model()->rowCount(), 0);
        f.kunjungan("A", QDate(2026, 12, 13));
        w.TxtTanggal1()->setDate(QDate(2026, 12, 13));
        QCOMPARE(w.model()->rowCount(), 1);
        f.kunjungan("B", QDate(2026, 12, 14));
        w.IsiLV1(); // what an activation does
        QCOMPARE(w.model()->rowCount(), 2);
    }

    void timerWritesThePickersDates()
    {
        HistoryFixture f;
        EeLaporanTransaksi w;
        QCOMPARE(w.TxtTgl1()->text(), QStringLiteral("14 December 2026"));
        w.TxtTanggal1()->setDate(QDate(2016, 1, 5));
        w.TxtTgl1()->setText("ketikan");
        QTRY_COMPARE(w.TxtTgl1()->text(), QStringLiteral("05 January 2016"));
        QCOMPARE(w.TxtTgl2()->text(), QStringLiteral("14 December 2026"));
    }

    // The date texts lie over the pickers and are no stops of Tab. A picker entered from the
    // keyboard comes up over its text, so the digits typed show there, set its date and refill
    // the list; when the focus leaves it its text, renewed, lies over it again. The mouse still
    // finds the texts over the pickers.
    void datesFromTheKeyboard()
    {
        HistoryFixture f;
        controls::pasangAturanPapanKetik();
        f.kunjungan("A", QDate(2026, 11, 15));
        EeLaporanTransaksi w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QDateEdit* pemilih[2] = {w.TxtTanggal1(), w.TxtTanggal2()};
        QLineEdit* teks[2] = {w.TxtTgl1(), w.TxtTgl2()};
        // Drawn later among the frame's controls: over the other.
        auto diAtas = [](QWidget* a, QWidget* b) {
            const QObjectList& urutan = a->parentWidget()->children();
            return urutan.indexOf(a) > urutan.indexOf(b);
        };
        for (int i = 0; i < 2; ++i) {
            QVERIFY(!(teks[i]->focusPolicy() & Qt::TabFocus));
            QVERIFY(diAtas(teks[i], pemilih[i]));
        }

        w.CmdKeluar()->setFocus(Qt::OtherFocusReason);
        testing::tekan(w.CmdKeluar(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(pemilih[0]));
        QVERIFY(diAtas(pemilih[0], teks[0]));
        testing::ketik(pemilih[0], QStringLiteral("11152026"));
        QCOMPARE(pemilih[0]->date(), QDate(2026, 11, 15));
        QCOMPARE(pemilih[0]->text(), QStringLiteral("11/15/2026"));
        QCOMPARE(w.model()->rowCount(), 1);

        testing::tekan(pemilih[0], Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(pemilih[1]));
        QVERIFY(diAtas(teks[0], pemilih[0]));
        QCOMPARE(teks[0]->text(), QStringLiteral("15 November 2026"));
        QVERIFY(diAtas(pemilih[1], teks[1]));
        testing::tekan(pemilih[1], Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.TxtOperator()));
        QVERIFY(diAtas(teks[1], pemilih[1]));
        testing::tekan(w.TxtOperator(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(pemilih[1]));
        QVERIFY(diAtas(pemilih[1], teks[1]));

        // A click on a text still gives it the cursor; what is typed there is overwritten.
        QTest::mouseClick(teks[0], Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(teks[0]));
        QVERIFY(diAtas(teks[1], pemilih[1]));
        QTest::keyClicks(teks[0], "x");
        QTRY_COMPARE(teks[0]->text(), QStringLiteral("15 November 2026"));
    }

    void brokenConnectionLeavesAnEmptyReport()
    {
        HistoryFixture f;
        f.kunjungan("A", QDate(2026, 12, 14));
        EeLaporanTransaksi w;
        w.IsiLV1();
        QCOMPARE(w.model()->rowCount(), 1);
        f.sql("DROP TABLE TRANSAKSILAYANAN");
        w.IsiLV1();
        QCOMPARE(w.model()->rowCount(), 0);
        QCOMPARE(totals(w), (QStringList{"", "", "", "", ""}));
        QCOMPARE(w.TxtHeader()->text(), QStringLiteral("LAPORAN TRANSAKSI LAYANAN"));
        // The empty report says why, rather than look like a period without visits.
        QCOMPARE(int(f.platform.messages.shown.size()), 1);
        QVERIFY(f.platform.messages.shown[0].text.startsWith(
            QStringLiteral("Data tidak dapat dibaca.\r\n\r\n")));
    }

    void printButtonPrintsTheListAndReportsFailures()
    {
        HistoryFixture f;
        core::NamaUser = "Budi";
        f.header({"  KLINIK SEHAT ", "Jl. Mawar 1", "   "});
        EeLaporanTransaksi w;
        // An empty list prints nothing and tells nothing.
        testing::klik(w.CmdCetak());
        QVERIFY(f.printer.documents.isEmpty());
        QVERIFY(f.platform.messages.shown.empty());

        f.kunjungan("TRS1", QDate(2026, 12, 14));
        f.kas("TRS1", "Budi");
        w.IsiLV1();
        testing::klik(w.CmdCetak());
        QCOMPARE(f.printer.documents.size(), 1);
        const QStringList t = testing::teksHalaman(f.printer.documents.at(0).pages.at(0));
        QVERIFY(t.contains("KLINIK SEHAT"));
        QVERIFY(t.contains("Jl. Mawar 1"));
        QVERIFY(t.contains("TRS1"));
        QVERIFY(t.contains("65000"));
        QVERIFY(t.contains("65,000"));
        QVERIFY(t.contains("14 December 2026"));
        QVERIFY(t.contains("SEMUA"));
        QVERIFY(t.contains("Cetak: 14-12-2026 09:30  Oleh: Budi"));

        f.printer.fail = true;
        testing::klik(w.CmdCetak());
        QCOMPARE(f.platform.messages.shown.size(), size_t(1));
        QCOMPARE(f.platform.messages.lastText(), QStringLiteral("Gagal mencetak: Printer tidak tersedia"));
    }
};

QTEST_MAIN(TestLaporan)
#include "test_laporan.moc"
