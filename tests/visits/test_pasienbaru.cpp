// The new-patient dialog: automatic numbers, the checks, and the save of the patient with
// its registration fee as one piece of work.
#include "controls/aturanpapanketik.h"
#include "controls/tombolkilau.h"
#include "patients/frmkartu.h"
#include "registrasi_fixture.h"
#include "support/berkasditahan.h"
#include "support/ketikan.h"
#include "support/kotaksibuk.h"
#include "visits/pasienbaru.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include <optional>

using namespace kliniva;
using testing::RegistrasiFixture;
using visits::PasienBaru;
using visits::PenerimaPasienBaru;
using visits::SalinanPasienBaru;

namespace {

// A desk stand-in that records what the dialog hands over.
struct Meja {
    QWidget widget;
    QStringList nomor;
    int konfirmasiDitutup = 0;
    QList<bool> tutup;

    PenerimaPasienBaru penerima()
    {
        PenerimaPasienBaru p;
        p.meja = &widget;
        p.terimaNomor = [this](const QString& n) { nomor << n; };
        p.tutupKonfirmasi = [this] { ++konfirmasiDitutup; };
        p.sesudahTutup = [this](bool t) { tutup << t; };
        return p;
    }
};

void isiLengkap(PasienBaru* d, const QString& kode, const QString& nama, const QString& biaya)
{
    d->TxtKode->setText(kode);
    d->TxtNama->setText(nama);
    d->TxtAlamat->setPlainText(QStringLiteral("Jl. Kenanga 3\nBandung"));
    d->TxtAlergi->setPlainText(QStringLiteral("Penisilin"));
    d->TxtLahirTempat->setText(QStringLiteral("Bogor"));
    d->TxtLahirTanggal->setDate(QDate(1990, 4, 2));
    d->TxtKeterangan->setPlainText(QStringLiteral("catatan"));
    d->TxtTanggalRegistrasi->setDate(QDate(2026, 12, 1));
    d->TxtBiayaRegistrasi->setText(biaya);
}

} // namespace

class TestPasienBaru : public QObject {
    Q_OBJECT
private slots:
    void autoNumberStartsAndGoesOn()
    {
        RegistrasiFixture f;
        QCOMPARE(visits::buatNomorRekamMedis(), QStringLiteral("PSN0000001"));
        QCOMPARE(f.nilai("SELECT Nilai FROM KODEAUTO WHERE Jenis = 'NRM'").toString(), QStringLiteral("PSN0000001"));
        QCOMPARE(visits::buatNomorRekamMedis(), QStringLiteral("PSN0000002"));
        QCOMPARE(f.hitung("KODEAUTO"), 1);
        QCOMPARE(f.nilai("SELECT Nilai FROM KODEAUTO WHERE Jenis = 'NRM'").toString(), QStringLiteral("PSN0000002"));
    }

    void autoNumberFromStoredCounter_data()
    {
        QTest::addColumn<QString>("tersimpan");
        QTest::addColumn<QString>("berikut");
        QTest::newRow("9") << "PSN0000009" << "PSN0000010";
        QTest::newRow("99999") << "PSN0099999" << "PSN0100000";
        QTest::newRow("999999") << "PSN0999999" << "PSN1000000";
        QTest::newRow("last number") << "PSN9999999" << "PSN";
        QTest::newRow("no digits") << "PSN" << "PSN0000001";
        QTest::newRow("empty") << "" << "PSN0000001";
        QTest::newRow("changed by hand") << "XYZabc" << "PSN0000001";
    }
    void autoNumberFromStoredCounter()
    {
        QFETCH(QString, tersimpan);
        QFETCH(QString, berikut);
        RegistrasiFixture f;
        f.sql("INSERT INTO KODEAUTO (Jenis, Nilai) VALUES ('NRM', ?)", {tersimpan});
        QCOMPARE(visits::buatNomorRekamMedis(), berikut);
        QCOMPARE(f.nilai("SELECT Nilai FROM KODEAUTO WHERE Jenis = 'NRM'").toString(), berikut);
    }

    void autoNumberPassesOverNumbersInUse()
    {
        // A number typed by hand earlier is not handed out again.
        RegistrasiFixture f;
        f.sql("INSERT INTO KODEAUTO (Jenis, Nilai) VALUES ('NRM', 'PSN0000004')");
        f.pasien("PSN0000005", "Ani");
        f.pasien("psn0000006", "Budi");
        QCOMPARE(visits::buatNomorRekamMedis(), QStringLiteral("PSN0000007"));
        QCOMPARE(f.nilai("SELECT Nilai FROM KODEAUTO WHERE Jenis = 'NRM'").toString(), QStringLiteral("PSN0000007"));
    }

    void twoDialogsNeverShareANumber()
    {
        RegistrasiFixture f;
        Meja m;
        auto* a = new PasienBaru(SalinanPasienBaru::Registrasi, m.penerima());
        auto* b = new PasienBaru(SalinanPasienBaru::Registrasi, m.penerima());
        a->BuatNomorRekamMedis();
        b->BuatNomorRekamMedis();
        a->BuatNomorRekamMedis(); // the first number of this dialog is spent
        QCOMPARE(a->TxtKode->text(), QStringLiteral("PSN0000003"));
        QCOMPARE(b->TxtKode->text(), QStringLiteral("PSN0000002"));
        delete a;
        delete b;
    }

    // "Auto" on a counter that cannot be read: told (the file held by another desk after one
    // wait, as busy, in the box of a write kept out: the draw stores the number it gives) and
    // nothing drawn, the number box keeping what it held and the counter where it was;
    // pressed once the file is free, the next number comes. A counter that cannot be read at
    // all is told at every press, as a number that could not be made.
    void autoNumberThatCannotBeDrawnIsTold()
    {
        testing::BerkasDitahan lain;
        RegistrasiFixture f;
        f.sql("INSERT INTO KODEAUTO (Jenis, Nilai) VALUES ('NRM', 'PSN0000041')");
        Meja m;
        QPointer<PasienBaru> d = new PasienBaru(SalinanPasienBaru::Registrasi, m.penerima());
        d->TxtKode->setText(QStringLiteral("diketik"));
        lain.tahan(f.db);
        lain.aksiBaru();
        d->BuatNomorRekamMedis();
        QCOMPARE(testing::pesanSibuk(lain, f.platform.messages, 0, testing::Sibuk::Tulis), QString());
        lain.lepas();
        QCOMPARE(d->TxtKode->text(), QStringLiteral("diketik"));
        QCOMPARE(f.nilai("SELECT Nilai FROM KODEAUTO WHERE Jenis = 'NRM'").toString(), QStringLiteral("PSN0000041"));

        lain.aksiBaru();
        d->BuatNomorRekamMedis();
        QCOMPARE(d->TxtKode->text(), QStringLiteral("PSN0000042"));
        QCOMPARE(f.platform.messages.shown.size(), size_t(1));

        f.sql("ALTER TABLE KODEAUTO RENAME TO KODEAUTO_LAMA");
        d->BuatNomorRekamMedis();
        d->BuatNomorRekamMedis();
        QCOMPARE(f.platform.messages.shown.size(), size_t(3));
        QCOMPARE(f.platform.messages.shown.back().title, QStringLiteral("Gagal"));
        QVERIFY2(f.platform.messages.lastText().startsWith(QStringLiteral("Nomor rekam medis gagal dibuat!\n")),
                 qPrintable(f.platform.messages.lastText()));
        QCOMPARE(d->TxtKode->text(), QStringLiteral("PSN0000042"));
        delete d;
    }

    void saveWritesPatientAndFee()
    {
        RegistrasiFixture f;
        core::NamaUser = QStringLiteral("ana");
        Meja m;
        QPointer<PasienBaru> d = PasienBaru::buka(SalinanPasienBaru::Registrasi, m.penerima());
        QCOMPARE(d->TxtTanggalRegistrasi->date(), f.hari());
        isiLengkap(d, QStringLiteral("  R-77 "), QStringLiteral("Dewi Lestari"), QStringLiteral("25000.50 rupiah"));
        d->simpan();

        QCOMPARE(f.platform.messages.lastText(), QStringLiteral(" Data berhasil disimpan    "));
        QCOMPARE(f.platform.messages.shown.back().style, 64);
        const core::Rows p = core::Koneksi().query("SELECT * FROM MASTERPASIEN");
        QCOMPARE(p.size(), 1);
        QCOMPARE(p.text(0, "Kode"), QStringLiteral("R-77"));
        QCOMPARE(p.text(0, "Nama"), QStringLiteral("Dewi Lestari"));
        // A line break typed is stored as the desktop types it, as the patient list's entry
        // dialog stores it.
        QCOMPARE(p.text(0, "Alamat"), QStringLiteral("Jl. Kenanga 3\r\nBandung"));
        QCOMPARE(p.text(0, "Umur"), QStringLiteral("0"));
        QCOMPARE(p.text(0, "BiayaRegistrasi"), QStringLiteral("25000.5"));
        QCOMPARE(core::fromDbDateTime(p.value(0, "LahirTanggal")).date(), QDate(1990, 4, 2));
        QCOMPARE(core::fromDbDateTime(p.value(0, "TanggalRegistrasi")).date(), QDate(2026, 12, 1));
        QCOMPARE(p.text(0, "Kelamin"), QString());

        const core::Rows k = core::Koneksi().query("SELECT * FROM KAS");
        QCOMPARE(k.size(), 1);
        QCOMPARE(k.text(0, "Faktur"), QStringLiteral("R-77"));
        QCOMPARE(core::fromDbDateTime(k.value(0, "Tanggal")).date(), QDate(2026, 12, 1));
        QCOMPARE(k.text(0, "Pemasukan"), QStringLiteral("25000.5"));
        QCOMPARE(k.text(0, "Pengeluaran"), QStringLiteral("0"));
        QCOMPARE(k.text(0, "Keterangan"), QStringLiteral("Registrasi Pasien Baru:   R-77  | Dewi Lestari"));
        QCOMPARE(k.text(0, "Operator"), QStringLiteral("ana"));
        QCOMPARE(k.text(0, "PEMASUKANPENGELUARAN"), QStringLiteral("Pemasukan"));

        // Saved: the inputs are locked, the desk has the number as typed.
        QCOMPARE(d->CmdKeluar->Caption(), QStringLiteral("Finish"));
        QVERIFY(!d->CmdSimpan->Enabled());
        QVERIFY(!d->TxtKode->isEnabled());
        QVERIFY(!d->TxtBiayaRegistrasi->isEnabled());
        QVERIFY(d->CmdKodeAuto->Enabled());
        QCOMPARE(m.nomor, QStringList{"  R-77 "});
        QCOMPARE(m.konfirmasiDitutup, 1);

        d->close();
        QTRY_COMPARE(m.tutup, QList<bool>{true});
    }

    // The save while another desk holds the file (the whole file, or its write lock in the
    // middle of a save of its own): the one wait is told as busy, once, not as a save the
    // database refused; nothing is written and the dialog stays for another try, which
    // stores the patient once the file is free.
    void saveOnAHeldFile_data()
    {
        QTest::addColumn<bool>("seluruhnya");
        QTest::newRow("file held") << true;
        QTest::newRow("another desk saving") << false;
    }
    void saveOnAHeldFile()
    {
        QFETCH(bool, seluruhnya);
        testing::BerkasDitahan lain;
        RegistrasiFixture f;
        Meja m;
        QPointer<PasienBaru> d = new PasienBaru(SalinanPasienBaru::Registrasi, m.penerima());
        isiLengkap(d, QStringLiteral("R1"), QStringLiteral("Hana"), QStringLiteral("5000"));
        lain.tahan(f.db, seluruhnya ? testing::BerkasDitahan::Seluruhnya : testing::BerkasDitahan::SedangMenyimpan);
        lain.aksiBaru();
        d->simpan();
        QCOMPARE(testing::pesanSibuk(lain, f.platform.messages, 0, testing::Sibuk::Tulis), QString());
        lain.lepas();
        QCOMPARE(f.hitung("MASTERPASIEN"), 0);
        QCOMPARE(f.hitung("KAS"), 0);
        QVERIFY(d->CmdSimpan->Enabled());
        QVERIFY(d->TxtNama->isEnabled());
        QVERIFY(m.nomor.isEmpty());

        lain.aksiBaru();
        d->simpan();
        QCOMPARE(f.platform.messages.lastText(), QStringLiteral(" Data berhasil disimpan    "));
        QCOMPARE(f.hitung("MASTERPASIEN"), 1);
        QCOMPARE(f.hitung("KAS"), 1);
        QCOMPARE(m.nomor, QStringList{"R1"});
        delete d;
    }

    void emptyFeeBooksZero()
    {
        RegistrasiFixture f;
        Meja m;
        auto* d = new PasienBaru(SalinanPasienBaru::Registrasi, m.penerima());
        isiLengkap(d, QStringLiteral("R1"), QStringLiteral("Eko"), QString());
        d->simpan();
        QCOMPARE(f.nilai("SELECT BiayaRegistrasi FROM MASTERPASIEN").toString(), QStringLiteral("0"));
        QCOMPARE(f.nilai("SELECT Pemasukan FROM KAS").toString(), QStringLiteral("0"));
        delete d;
    }

    void checks_data()
    {
        QTest::addColumn<QString>("kode");
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QDate>("lahir");
        QTest::addColumn<QString>("pesan");
        QTest::newRow("number blank") << "   " << "Eko" << QDate(1990, 1, 1) << "     No Rekam Medis harus diisi    ";
        QTest::newRow("name blank") << "R1" << " " << QDate(1990, 1, 1) << "     Nama harus diisi    ";
        QTest::newRow("birth date left") << "R1" << "Eko" << QDate(2000, 12, 31) << "     Tentukan tanggal lahir    ";
    }
    void checks()
    {
        QFETCH(QString, kode);
        QFETCH(QString, nama);
        QFETCH(QDate, lahir);
        QFETCH(QString, pesan);
        RegistrasiFixture f;
        Meja m;
        auto* d = new PasienBaru(SalinanPasienBaru::Registrasi, m.penerima());
        isiLengkap(d, kode, nama, QStringLiteral("100"));
        d->TxtLahirTanggal->setDate(lahir);
        d->simpan();
        QCOMPARE(f.platform.messages.lastText(), pesan);
        QCOMPARE(f.platform.messages.shown.back().style, 0);
        QCOMPARE(f.platform.messages.shown.back().title, QString());
        QCOMPARE(f.hitung("MASTERPASIEN"), 0);
        QCOMPARE(f.hitung("KAS"), 0);
        QVERIFY(m.nomor.isEmpty());
        delete d;
    }

    void existingNumberWritesNothing()
    {
        RegistrasiFixture f;
        f.pasien("R1", "Lama");
        Meja m;
        auto* d = new PasienBaru(SalinanPasienBaru::Registrasi, m.penerima());
        isiLengkap(d, QStringLiteral(" R1 "), QStringLiteral("Baru"), QStringLiteral("5000"));
        d->simpan();
        QCOMPARE(f.platform.messages.lastText(),
                 QStringLiteral("Data dengan No Rekam Medis yang sama sudah ada dalam database pasien!"));
        QCOMPARE(f.platform.messages.shown.back().style, 48);
        QCOMPARE(f.platform.messages.shown.back().title, QStringLiteral("Gagal"));
        QCOMPARE(f.hitung("MASTERPASIEN"), 1);
        QCOMPARE(f.hitung("KAS"), 0);
        QVERIFY(d->CmdSimpan->Enabled());
        QVERIFY(d->TxtNama->isEnabled());
        QVERIFY(m.nomor.isEmpty());
        delete d;
    }

    void refusedFeeRowKeepsThePatientOut()
    {
        // The patient and the fee are one piece of work: without the fee row no patient.
        RegistrasiFixture f;
        f.sql("DROP TABLE KAS");
        Meja m;
        auto* d = new PasienBaru(SalinanPasienBaru::Registrasi, m.penerima());
        isiLengkap(d, QStringLiteral("R9"), QStringLiteral("Fajar"), QStringLiteral("5000"));
        d->simpan();
        QCOMPARE(f.platform.messages.shown.back().style, 48);
        QVERIFY(f.platform.messages.lastText() != QStringLiteral(" Data berhasil disimpan    "));
        QCOMPARE(f.hitung("MASTERPASIEN"), 0);
        QVERIFY(d->CmdSimpan->Enabled());
        QVERIFY(m.nomor.isEmpty());
        delete d;
    }

    void saveAgainAfterSave()
    {
        RegistrasiFixture f;
        Meja m;
        auto* d = new PasienBaru(SalinanPasienBaru::Registrasi, m.penerima());
        isiLengkap(d, QStringLiteral("R1"), QStringLiteral("Gita"), QStringLiteral("10"));
        d->simpan();
        // Ctrl+S still runs the save: the number exists now.
        QTest::keyClick(d->TxtNama, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(f.platform.messages.lastText(),
                 QStringLiteral("Data dengan No Rekam Medis yang sama sudah ada dalam database pasien!"));
        // "Auto" draws a new number into the locked box; the save then stores a second patient.
        d->BuatNomorRekamMedis();
        QCOMPARE(d->TxtKode->text(), QStringLiteral("PSN0000001"));
        QTest::keyClick(d->TxtNama, Qt::Key_S, Qt::AltModifier);
        QCOMPARE(f.hitung("MASTERPASIEN"), 2);
        QCOMPARE(f.hitung("KAS"), 2);
        QCOMPARE(m.nomor, (QStringList{"R1", "PSN0000001"}));
        // Ctrl+Shift+S does nothing.
        const auto dilihat = f.platform.messages.shown.size();
        QTest::keyClick(d->TxtNama, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f.platform.messages.shown.size(), dilihat);
        delete d;
    }

    // From the keyboard alone: notes, Tab, Tab and the fee leave the registration date at
    // today, so the patient and the fee row are booked under today and the fee as typed.
    void keyboardOnlyFee_data()
    {
        QTest::addColumn<int>("salinan");
        QTest::newRow("desk") << int(SalinanPasienBaru::Registrasi);
        QTest::newRow("visit form") << int(SalinanPasienBaru::Transaksi);
    }
    void keyboardOnlyFee()
    {
        QFETCH(int, salinan);
        controls::pasangAturanPapanKetik();
        RegistrasiFixture f;
        Meja m;
        QPointer<PasienBaru> d = PasienBaru::buka(SalinanPasienBaru(salinan), m.penerima());
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        d->TxtKode->setText(QStringLiteral("R-5"));
        d->TxtNama->setText(QStringLiteral("Eko"));
        d->TxtLahirTanggal->setDate(QDate(1990, 4, 2));
        d->TxtKeterangan->setFocus();
        testing::ketik(d, QStringLiteral("catatan 2"));
        testing::tekan(d, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d->TxtTanggalRegistrasi));
        testing::tekan(d, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d->TxtBiayaRegistrasi));
        testing::ketik(d, QStringLiteral("50000"));
        testing::tekan(d, Qt::Key_S, Qt::AltModifier);
        QCOMPARE(f.platform.messages.lastText(), QStringLiteral(" Data berhasil disimpan    "));
        QCOMPARE(f.nilai("SELECT Keterangan FROM MASTERPASIEN").toString(), QStringLiteral("catatan 2"));
        QCOMPARE(core::fromDbDateTime(f.nilai("SELECT TanggalRegistrasi FROM MASTERPASIEN")).date(), f.hari());
        QCOMPARE(f.nilai("SELECT BiayaRegistrasi FROM MASTERPASIEN").toString(), QStringLiteral("50000"));
        QCOMPARE(core::fromDbDateTime(f.nilai("SELECT Tanggal FROM KAS")).date(), f.hari());
        QCOMPARE(f.nilai("SELECT Pemasukan FROM KAS").toString(), QStringLiteral("50000"));
        d->close();
        QTRY_VERIFY(!d);
    }

    void closeKeysAndCard()
    {
        RegistrasiFixture f;
        Meja m;
        QPointer<PasienBaru> d = PasienBaru::buka(SalinanPasienBaru::Registrasi, m.penerima());
        d->CmdKartu->Click();
        QVERIFY(patients::FrmKartu::terbuka());
        QVERIFY(d);
        QTest::keyClick(d->TxtNama, Qt::Key_K, Qt::AltModifier);
        QTRY_VERIFY(!d);
        QTRY_COMPARE(m.tutup, QList<bool>{false});
        delete patients::FrmKartu::terbuka();
    }
};

QTEST_MAIN(TestPasienBaru)
#include "test_pasienbaru.moc"
