// Stored text with markup in it is shown as it is stored: every label of the desk, the
// visit form and the visit details that shows a patient's or a catalogue's data shows the
// characters themselves, never italics or bold made of them.
#include "registrasi_fixture.h"
#include "test_transaksi_fixture.h"
#include "visits/ccregistrasi.h"
#include "visits/cctransaksi.h"
#include "visits/cctransaksidetailkunjungan.h"
#include "visits/cctransaksikatalog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QtTest>

using namespace kliniva;

namespace {

// A patient whose every stored field holds markup.
const QString kKode = QStringLiteral("<b>P</b>1");
const QString kNama = QStringLiteral("<i>Ani</i> &amp; <u>Budi</u>");
const QString kAlamat = QStringLiteral("<i>Jl</i> Mawar");
const QString kAlergi = QStringLiteral("<font color=red>Debu</font>");
const QString kUmur = QStringLiteral("<b>34</b>");
const QString kKatalog = QStringLiteral("<s>PF</s>1");

void pasienBermarkup(testing::DatabaseFixture& f)
{
    f.sql(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama, Alamat, Alergi, Umur, LahirTanggal, TanggalRegistrasi) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?)"),
          {kKode, kNama, kAlamat, kAlergi, kUmur, QDate(1992, 7, 9), QDate(2024, 1, 5)});
}

QLabel* label(QWidget* w, const QString& nama)
{
    auto* l = w->findChild<QLabel*>(nama);
    if (!l)
        qWarning("no label %s", qPrintable(nama));
    return l;
}

// Every label of the window that shows a text shows it as plain text.
void semuaPolos(QWidget* w)
{
    for (QLabel* l : w->findChildren<QLabel*>()) {
        if (!l->text().isEmpty())
            QVERIFY2(l->textFormat() == Qt::PlainText, qPrintable(l->objectName() + QLatin1Char(' ') + l->text()));
    }
}

template <typename T>
T* jendelaAtas(const QString& nama)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* t = qobject_cast<T*>(w); t && w->objectName() == nama)
            return t;
    }
    return nullptr;
}

} // namespace

class TestTeksBiasa : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { testing::prosesAcara(); }

    // The desk: the patient panel, the waiting box and the called box.
    void meja_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("teks");
        QTest::newRow("panel number") << "TxtKodePasien2" << kKode;
        QTest::newRow("panel name") << "TxtNama" << kNama;
        QTest::newRow("panel address") << "TxtAlamat" << kAlamat;
        QTest::newRow("panel age") << "TxtUmur" << kUmur;
        QTest::newRow("waiting number") << "TxtNomorRekamMedis1" << kKode;
        QTest::newRow("waiting name") << "TxtNama1" << kNama;
        QTest::newRow("waiting address") << "TxtAlamat1" << kAlamat;
        QTest::newRow("called number") << "TxtNomorRekamMedis2" << kKode;
        QTest::newRow("called name") << "TxtNama2" << kNama;
        QTest::newRow("called address") << "TxtAlamat2" << kAlamat;
    }
    void meja()
    {
        QFETCH(QString, nama);
        QFETCH(QString, teks);
        testing::RegistrasiFixture f;
        pasienBermarkup(f);
        core::ModeAutoKode = QStringLiteral("MANUAL");
        visits::CcRegistrasi w;
        // Queued twice and called once: one waits, one has been called.
        for (int i = 0; i < 2; ++i) {
            w.TxtKodePasien->setText(kKode);
            w.MenampilkanDataPenyewa();
        }
        w.panggil();
        QLabel* l = label(&w, nama);
        QVERIFY(l);
        QCOMPARE(l->textFormat(), Qt::PlainText);
        QCOMPARE(l->text(), teks);
        semuaPolos(&w);

        // The visit details opened from the desk show the patient the same way.
        w.TxtKodePasien->setText(kKode);
        w.MenampilkanDataPenyewa();
        w.detailKunjungan();
        auto* d = jendelaAtas<visits::CcTransaksiDetailKunjungan>(QStringLiteral("CcTransaksiDetailKunjungan"));
        QVERIFY(d);
        QCOMPARE(d->TxtPasienKode()->text(), kKode);
        QCOMPARE(d->TxtPasienNama()->text(), kNama);
        semuaPolos(d);
        d->close();
    }

    // The visit form: the patient's labels and the code picked from a catalogue.
    void formKunjungan_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("teks");
        QTest::newRow("number") << "TxtKodePasien2" << kKode;
        QTest::newRow("name") << "TxtNama" << kNama;
        QTest::newRow("address") << "TxtAlamat" << kAlamat;
        QTest::newRow("allergy") << "TxtAlergi" << kAlergi;
        QTest::newRow("picked examination code") << "TxtPemeriksaanFisikKode" << kKatalog;
    }
    void formKunjungan()
    {
        QFETCH(QString, nama);
        QFETCH(QString, teks);
        testing::TransaksiFixture f;
        pasienBermarkup(f);
        f.sql(QStringLiteral("INSERT INTO MASTERPEMERIKSAANFISIK (Kode, Nama, Biaya) VALUES (?, ?, '5000')"),
              {kKatalog, QStringLiteral("<b>Tensi</b>")});
        core::ModeAutoKode = QStringLiteral("MANUAL");
        visits::CcTransaksi w;
        w.TxtKodePasien->setText(kKode);
        w.MenampilkanDataPenyewa();
        w.bukaKatalog(0);
        auto* p = jendelaAtas<visits::CcTransaksiKatalog>(QStringLiteral("CcTransaksiPemeriksaanFisik"));
        QVERIFY(p);
        p->LV1()->setCurrentIndex(p->model()->index(0, 0));
        p->pilih();
        QCOMPARE(w.TxtNamaBaris[0]->toPlainText(), QStringLiteral("<b>Tensi</b>"));

        QLabel* l = label(&w, nama);
        QVERIFY(l);
        QCOMPARE(l->textFormat(), Qt::PlainText);
        QCOMPARE(l->text(), teks);
        semuaPolos(&w);
    }
};

QTEST_MAIN(TestTeksBiasa)
#include "test_teksbiasa.moc"
