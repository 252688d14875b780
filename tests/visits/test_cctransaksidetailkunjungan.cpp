/*
 * Tests the window that lists a patient's earlier visits, and the helper that formats a visit's
 * total. Most tests insert visits straight into TRANSAKSILAYANAN through the fixture, build the
 * window for a patient number, and read its model cell by cell through sel(row, column). The last
 * test goes through the visit form instead: it saves a visit and opens the window with the form's
 * details button, so the list is checked against what the form itself writes.
 */
#include "test_transaksi_fixture.h"
#include "core/connection.h"
#include "core/globals.h"
#include "listwindow/jendelamaster.h"
#include "visits/cctransaksi.h"
#include "visits/cctransaksidetailkunjungan.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QtTest>

using namespace kliniva;
using visits::CcTransaksiDetailKunjungan;

class TestKunjunganLalu : public QObject {
    Q_OBJECT
private slots:
    // The total is grouped by thousands and rounded to a whole number, so 12500.6 gives 12,501.
    // Text that does not read as a number gives "0". A missing value gives an empty cell, which is
    // how a visit stored without a total shows in column 8.
    void total_data()
    {
        QTest::addColumn<QVariant>("nilai");
        QTest::addColumn<QString>("sel");
        QTest::newRow("grouped") << QVariant(QStringLiteral("150000")) << "150,000";
        QTest::newRow("rounded") << QVariant(QStringLiteral("12500.6")) << "12,501";
        QTest::newRow("empty text") << QVariant(QStringLiteral("")) << "0";
        QTest::newRow("letters") << QVariant(QStringLiteral("x12")) << "0";
        QTest::newRow("no value") << QVariant() << "";
    }
    void total()
    {
        QFETCH(QVariant, nilai);
        QFETCH(QString, sel);
        QCOMPARE(visits::selTotal(nilai), sel);
    }

    // The patient number is passed with spaces around it. The box shows it unchanged, yet both of
    // P001's visits are found and C of P002 is not. Rows run oldest first: A of 2016 is row 0,
    // numbered "1" in the hidden column 0, with its date written day-month-year.
    void daftarTertua()
    {
        testing::TransaksiFixture f;
        const QString sql = QStringLiteral(
            "INSERT INTO TRANSAKSILAYANAN (Faktur, Tanggal, PasienKode, AnamnesaNama, DiagnosisNama, TotalBiaya) "
            "VALUES (?, ?, ?, ?, ?, ?)");
        f.sql(sql, {"B", QVariant(QDate(2026, 3, 1)), "P001", "batuk", "Flu", "150000"});
        f.sql(sql, {"A", QVariant(QDate(2016, 1, 5)), "P001", "demam", "Tifus", QVariant()});
        f.sql(sql, {"C", QVariant(QDate(2020, 1, 1)), "P002", "lain", "lain", "1"});
        CcTransaksiDetailKunjungan d(QStringLiteral(" P001 "), QStringLiteral("Budi"));
        QCOMPARE(d.TxtPasienKode()->text(), QStringLiteral(" P001 "));
        QCOMPARE(d.TxtPasienNama()->text(), QStringLiteral("Budi"));
        QCOMPARE(d.model()->rowCount(), 2);
        QCOMPARE(d.model()->columnCount(), 9);
        QVERIFY(d.LV1()->isColumnHidden(0));
        QCOMPARE(d.model()->sel(0, 0), QStringLiteral("1"));
        QCOMPARE(d.model()->sel(0, 1), QStringLiteral("05-01-2016"));
        QCOMPARE(d.model()->sel(0, 2), QStringLiteral("demam"));
        QCOMPARE(d.model()->sel(0, 4), QStringLiteral("Tifus"));
        QCOMPARE(d.model()->sel(0, 8), QString());
        QCOMPARE(d.model()->sel(1, 8), QStringLiteral("150,000"));
    }

    void kunjunganSehariMenurutUrutanSimpan()
    {
        // Visits of one day follow the order of saving (found through the index on the patient
        // number, compared without regard to case).
        testing::TransaksiFixture f;
        const QString sql = QStringLiteral(
            "INSERT INTO TRANSAKSILAYANAN (Faktur, Tanggal, PasienKode, AnamnesaNama) VALUES (?, ?, ?, ?)");
        f.sql(sql, {"K1", QVariant(QDate(2026, 3, 2)), "P001", "satu"});
        f.sql(sql, {"K2", QVariant(QDate(2026, 3, 1)), "p001", "dua"});
        f.sql(sql, {"K3", QVariant(QDate(2026, 3, 2)), "P001", "tiga"});
        f.sql(sql, {"K4", QVariant(QDate(2026, 3, 1)), "P002", "lain"});
        f.sql(sql, {"K5", QVariant(QDate(2026, 3, 1)), "P001", "lima"});
        CcTransaksiDetailKunjungan d(QStringLiteral("P001"), QStringLiteral("Budi"));
        QStringList keluhan;
        for (int i = 0; i < d.model()->rowCount(); ++i)
            keluhan << d.model()->sel(i, 2);
        // K2 and K5 of 1 March come before K1 and K3 of 2 March, and within one day the order of
        // insertion holds. K2, stored under the lower-case "p001", is listed with the rest, while
        // K4 of P002 is not.
        QCOMPARE(keluhan, (QStringList{"dua", "lima", "satu", "tiga"}));
    }

    // A patient with no visits still gets the window, with an empty list and the number shown as
    // passed.
    void tanpaKunjungan()
    {
        testing::TransaksiFixture f;
        CcTransaksiDetailKunjungan d(QStringLiteral("P009"), QStringLiteral("Baru"));
        QCOMPARE(d.model()->rowCount(), 0);
        QCOMPARE(d.TxtPasienKode()->text(), QStringLiteral("P009"));
    }

    // The visit form opens it for its patient; a visit saved a moment ago is listed.
    void dariFormKunjungan()
    {
        testing::TransaksiFixture f;
        f.pasien(QStringLiteral("P001"), QStringLiteral("Budi"));
        visits::CcTransaksi w;
        w.TxtKodePasien->setText(QStringLiteral("P001"));
        w.TxtNamaBaris[0]->setPlainText(QStringLiteral("Tensi"));
        w.TxtNamaBaris[1]->setPlainText(QStringLiteral("Flu"));
        w.TxtNamaBaris[2]->setPlainText(QStringLiteral("Obat"));
        testing::klik(w.CmdSimpan);
        // baru() empties the form, so the number is typed again before the details button is
        // clicked. The saved visit's first line, "Tensi", shows in column 3.
        w.baru();
        w.TxtKodePasien->setText(QStringLiteral("P001"));
        testing::klik(w.CmdDetailKunjungan);
        CcTransaksiDetailKunjungan* d = nullptr;
        // The click does not return the detail window, so it is looked up among the application's
        // top-level widgets.
        for (QWidget* t : QApplication::topLevelWidgets())
            if ((d = qobject_cast<CcTransaksiDetailKunjungan*>(t)))
                break;
        QVERIFY(d);
        QCOMPARE(d->model()->rowCount(), 1);
        QCOMPARE(d->model()->sel(0, 3), QStringLiteral("Tensi"));
        // The window is closed and pending events are processed while the fixture and its database
        // still exist.
        testing::klik(d->CmdOk());
        testing::prosesAcara();
    }
};

QTEST_MAIN(TestKunjunganLalu)
#include "test_cctransaksidetailkunjungan.moc"
