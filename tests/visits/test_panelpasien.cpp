// A patient's data in the fixed places of the visit form, the registration desk (its panel and
// its two call boxes), the desk's confirmation and the earlier visits: no label drawn over
// another whatever the patient holds (a long name, allergies or an address of several lines, a
// long number), every line of the allergies readable, each value read back whole.

#include "registrasi_fixture.h"
#include "test_transaksi_fixture.h"

#include "controls/labelnilai.h"
#include "support/ruanglabel.h"
#include "visits/ccregistrasi.h"
#include "visits/cctransaksi.h"
#include "visits/cctransaksidetailkunjungan.h"
#include "visits/konfirmasipasien.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest>

using namespace kliniva;

namespace {

const QString kNamaPanjang = QStringLiteral("Raden Ajeng Siti Nurhaliza Kartikasari Wulandari Sosrodiningrat");
const QString kAlamatPanjang = QStringLiteral(
    "Jl. Pangeran Diponegoro No. 123 RT 004 RW 011\r\nKelurahan Sukamaju Kidul\r\nKecamatan Cibeunying Kaler\r\n"
    "Kota Bandung, Jawa Barat 40122");

controls::LabelNilai* nilai(QLabel* l)
{
    auto* n = qobject_cast<controls::LabelNilai*>(l);
    if (!n)
        qWarning("%s is no value label", qPrintable(l->objectName()));
    return n;
}

// The lines of a stored value, as typed.
QStringList barisDari(const QString& teks)
{
    QStringList baris;
    for (const QString& b : teks.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
        if (!b.trimmed().isEmpty())
            baris << b.trimmed();
    return baris;
}

} // namespace

class TestPanelPasien : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { testing::prosesAcara(); }

    void pasien_data()
    {
        QTest::addColumn<QString>("kode");
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("alamat");
        QTest::addColumn<QString>("alergi");
        QTest::addColumn<bool>("alergiUtuh"); // the allergies shown whole on the form, not only in the tooltip
        QTest::newRow("ordinary") << "P001" << "Ani" << "Jl. Mawar 1" << "Debu" << true;
        QTest::newRow("allergies of two lines") << "P002" << "Budi" << "Jl. Mawar 2" << "Debu\r\nBulu kucing" << true;
        QTest::newRow("allergies of five lines")
            << "P003" << "Cici" << "Jl. Mawar 3" << "Debu\r\nBulu kucing\r\nPenisilin\r\nUdang\r\nKacang tanah" << false;
        QTest::newRow("long name") << "P004" << kNamaPanjang << "Jl. Mawar 4" << "" << true;
        QTest::newRow("long address of several lines") << "P005" << "Dedi" << kAlamatPanjang << "Susu" << true;
        QTest::newRow("everything long")
            << "P0000000000000000000000000000000000000006" << kNamaPanjang + QStringLiteral("\r\nbin Fulan")
            << kAlamatPanjang << "Debu\nBulu kucing\rPenisilin\r\n\r\nUdang, kepiting, kerang\r\nKacang tanah" << false;
    }

    // The visit form: the patient panel, and the earlier visits opened from it.
    void formKunjungan_data() { pasien_data(); }
    void formKunjungan()
    {
        QFETCH(QString, kode);
        QFETCH(QString, nama);
        QFETCH(QString, alamat);
        QFETCH(QString, alergi);
        QFETCH(bool, alergiUtuh);
        testing::TransaksiFixture f;
        f.sql(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama, Alamat, Alergi, LahirTanggal, TanggalRegistrasi) "
                             "VALUES (?, ?, ?, ?, ?, ?)"),
              {kode, nama, alamat, alergi, QDate(1990, 5, 2), QDate(2024, 1, 5)});
        core::ModeAutoKode = QStringLiteral("MANUAL");
        visits::CcTransaksi w;
        w.resize(1024, 700);
        w.TxtKodePasien->setText(kode);
        w.MenampilkanDataPenyewa();
        QCOMPARE(w.TxtKodePasien2->text(), kode);
        QVERIFY(!w.TxtUmur->text().isEmpty());
        QVERIFY(!w.TxtKunjunganKe->text().isEmpty());
        QWidget* panel = w.TxtNama->parentWidget();
        testing::tidakBertumpuk(panel);
        if (QTest::currentTestFailed())
            return;

        // Read back whole: the save stores the name, the receipt prints the address.
        QCOMPARE(w.TxtNama->text(), nama);
        QCOMPARE(w.TxtAlamat->text(), alamat);
        QCOMPARE(w.TxtAlergi->text(), alergi);
        // Every line of the allergies on the form; where the room holds them not all, the form
        // shows how they begin, cut, and the tooltip every one of them.
        controls::LabelNilai* a = nilai(w.TxtAlergi);
        QVERIFY(a);
        const QStringList baris = barisDari(alergi);
        if (alergiUtuh) {
            QCOMPARE(a->teksTampil(), baris.join(QStringLiteral(", ")));
        } else {
            QVERIFY2(a->teksTampil().endsWith(QChar(0x2026)), qPrintable(a->teksTampil()));
            QVERIFY2(a->teksTampil().startsWith(baris.first()), qPrintable(a->teksTampil()));
        }
        QCOMPARE(a->teksTip().isEmpty(), baris.size() <= 1);
        if (baris.size() > 1)
            QCOMPARE(a->teksTip(), baris.join(QLatin1Char('\n')));
        // A name the room does not hold is cut where "Umur" begins, whole in its tooltip.
        controls::LabelNilai* n = nilai(w.TxtNama);
        QVERIFY(n);
        if (nama.size() > 20) {
            QVERIFY2(n->teksTampil().endsWith(QChar(0x2026)), qPrintable(n->teksTampil()));
            QCOMPARE(n->teksTip(), barisDari(nama).join(QLatin1Char('\n')));
        }

        // The earlier visits name the patient above their list, on one line each.
        w.bukaDetailKunjungan();
        visits::CcTransaksiDetailKunjungan* d = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (!d && !t->isHidden())
                d = qobject_cast<visits::CcTransaksiDetailKunjungan*>(t);
        QVERIFY(d);
        QCOMPARE(d->TxtPasienNama()->text(), nama);
        testing::tidakBertumpuk(d);
        d->close();
    }

    // The registration desk: the patient panel, the waiting and the called box, and the
    // confirmation the desk asks.
    void meja_data() { pasien_data(); }
    void meja()
    {
        QFETCH(QString, kode);
        QFETCH(QString, nama);
        QFETCH(QString, alamat);
        testing::RegistrasiFixture f;
        f.sql(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama, Alamat, LahirTanggal, TanggalRegistrasi, Umur) "
                             "VALUES (?, ?, ?, ?, ?, '35')"),
              {kode, nama, alamat, QDate(1990, 5, 2), QDate(2024, 1, 5)});
        core::ModeAutoKode = QStringLiteral("MANUAL");
        visits::CcRegistrasi w;
        w.resize(1024, 700);
        // Queued twice and called once: one waits, one has been called.
        for (int i = 0; i < 2; ++i) {
            w.TxtKodePasien->setText(kode);
            w.MenampilkanDataPenyewa();
        }
        w.panggil();
        w.TxtKodePasien->setText(kode);
        w.MenampilkanDataPenyewa();
        QCOMPARE(w.TxtNama->text(), nama);
        QCOMPARE(w.TxtNama1->text(), nama);
        QCOMPARE(w.TxtAlamat2->text(), alamat);
        for (QLabel* l : {w.TxtNama, w.TxtNama1, w.TxtNama2}) {
            testing::tidakBertumpuk(l->parentWidget());
            if (QTest::currentTestFailed())
                return;
        }

        visits::KonfirmasiPasien k(kode, nama, {}, {});
        QCOMPARE(k.TxtNama->text(), nama);
        testing::tidakBertumpuk(&k);
    }
};

QTEST_MAIN(TestPanelPasien)
#include "test_panelpasien.moc"
