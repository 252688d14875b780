#include "support/berkasditahan.h"
#include "test_transaksi_fixture.h"
#include "visits/cctransaksi.h"
#include "visits/cctransaksigambar.h"
#include "platform/filegambar.h"
#include "core/sqlcipherdatabase.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <utility>

#include <sys/stat.h>

using namespace kliniva;
using visits::CcTransaksi;

namespace {

const QString kHari = QStringLiteral("20261214");
const QString kJudulGagal = QStringLiteral("Data Tidak Dapat Dibaca");
const QString kSibuk = QStringLiteral("Database sedang dipakai komputer lain; coba lagi sebentar lagi.");

// Whether the event log holds a failure written under `tempat`.
bool dicatat(const testing::TransaksiFixture& f, const QString& tempat)
{
    for (const auto& [sumber, teks] : f.platform.eventLog.entries)
        if (teks.startsWith(tempat + QLatin1Char(':')))
            return true;
    return false;
}

// A form with patient P001 shown and the three required rows filled.
std::unique_ptr<CcTransaksi> formSiap(testing::TransaksiFixture& f)
{
    f.pasien(QStringLiteral("P001"), QStringLiteral("Budi"), QVariant(QDate(2000, 12, 31)),
             QVariant(QDate(2026, 1, 5)));
    auto w = std::make_unique<CcTransaksi>();
    w->TxtKodePasien->setText(QStringLiteral(" p001"));
    w->TxtAnamnesaNama->setPlainText(QStringLiteral("Demam"));
    w->TxtNamaBaris[0]->setPlainText(QStringLiteral("Tensi"));
    w->TxtKode[0]->setText(QStringLiteral("PF1"));
    w->TxtBiaya[0]->setText(QStringLiteral("150"));
    w->TxtNamaBaris[1]->setPlainText(QStringLiteral("Flu\r\n(ringan)"));
    w->TxtBiaya[1]->setText(QStringLiteral("Biaya"));
    w->TxtNamaBaris[2]->setPlainText(QStringLiteral("Obat"));
    w->TxtBiaya[2]->setText(QStringLiteral("25.50"));
    return w;
}

QString buatJpeg(const QTemporaryDir& dir, const QString& nama, const QColor& warna)
{
    QImage g(16, 16, QImage::Format_RGB32);
    g.fill(warna);
    const QString path = dir.filePath(nama);
    g.save(path, "JPG");
    return path;
}

QByteArray isiFile(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

class TestTransaksi : public QObject {
    Q_OBJECT
private slots:
    void bukaKosong()
    {
        testing::TransaksiFixture f;
        CcTransaksi w;
        for (QLabel* l : {w.TxtKodePasien2, w.TxtNama, w.TxtUmur, w.TxtKunjunganKe, w.TxtFaktur})
            QVERIFY(l->text().isEmpty());
        for (auto* b : w.TxtBiaya)
            QVERIFY(b->text().isEmpty());
        w.HitungTotalBiaya();
        QCOMPARE(w.TxtTotalBiaya->text(), QStringLiteral("0"));
        QVERIFY(w.CmdSimpan->isEnabled());
        QVERIFY(w.TxtKodePasien->isEnabled());
    }

    void pencarianPasien()
    {
        testing::TransaksiFixture f;
        f.pasien(QStringLiteral("12"), QStringLiteral("Dua Belas"), QVariant(QDate(2000, 12, 31)),
                 QVariant(QDate(2026, 1, 5)));
        f.pasien(QStringLiteral("123"), QStringLiteral("Seratus"));
        f.sql(QStringLiteral("INSERT INTO TRANSAKSILAYANAN (Faktur, PasienKode) VALUES ('A', '12'), ('B', '12'), "
                             "('C', '12')"));
        f.platform.clock.current = QDateTime(QDate(2026, 1, 1), QTime(8, 0));
        CcTransaksi w;
        // Automatic mode: typing 123 stops at 12.
        QTest::keyClicks(w.TxtKodePasien, QStringLiteral("123"));
        QCOMPARE(w.TxtKodePasien->text(), QStringLiteral("12"));
        QCOMPARE(w.TxtKodePasien2->text(), QStringLiteral("12"));
        QCOMPARE(w.TxtNama->text(), QStringLiteral("Dua Belas"));
        QCOMPARE(w.TxtUmur->text(), QStringLiteral("26 tahun"));
        QCOMPARE(w.TxtTanggalRegistrasi->text(), QStringLiteral("05-Jan-2026"));
        QCOMPARE(w.TxtKunjunganKe->text(), QStringLiteral("4 (3 kali sebelumnya)"));
        QVERIFY(!w.TxtKodePasien->isEnabled());
        QVERIFY(!w.CmdPasien->isEnabled());
        QVERIFY(w.CmdDetailKunjungan->isEnabled());

        // "MANUAL": only Enter looks up; the mode word is compared with its case.
        w.baru();
        core::ModeAutoKode = QStringLiteral("MANUAL");
        w.TxtKodePasien->setText(QStringLiteral("123"));
        QVERIFY(w.TxtNama->text().isEmpty());
        QTest::keyClick(w.TxtKodePasien, Qt::Key_Return);
        QCOMPARE(w.TxtNama->text(), QStringLiteral("Seratus"));
        QCOMPARE(w.TxtKunjunganKe->text(), QStringLiteral("1 (0 kali sebelumnya)"));
        QVERIFY(w.TxtUmur->text().isEmpty()); // no birth date
        w.baru();
        QVERIFY(w.TxtKodePasien->isEnabled());
        QVERIFY(w.TxtNama->text().isEmpty());
        core::ModeAutoKode = QStringLiteral("manual");
        w.TxtKodePasien->setText(QStringLiteral(" 123 "));
        QCOMPARE(w.TxtKodePasien2->text(), QStringLiteral("123"));
        QCOMPARE(w.TxtKodePasien->text(), QStringLiteral(" 123 "));
    }

    // A patient that cannot be read is told, and the form stays without a patient, its
    // number box open: a failure is no number unknown to the practice, and no patient is
    // chosen without a name. The file held by another desk: one wait and "busy" once, then
    // Enter shows the patient once the file is free. The patient's rows damaged: the lookup
    // by the key finds the number, the read of the row fails, and that is told.
    void pasienGagalDibacaDiberitahu_data()
    {
        QTest::addColumn<bool>("ditahan");
        QTest::addColumn<QString>("awal");
        QTest::addColumn<QString>("tempat");
        QTest::newRow("file held by another desk") << true << kSibuk << "CcTransaksi.MenampilkanKonfirmasiPasien";
        QTest::newRow("patient rows damaged")
            << false << "Data tidak dapat dibaca; berkas database mungkin rusak." << "CcTransaksi.MenampilkanDataPenyewa";
    }
    void pasienGagalDibacaDiberitahu()
    {
        QFETCH(bool, ditahan);
        QFETCH(QString, awal);
        QFETCH(QString, tempat);
        const QString mode = std::exchange(core::ModeAutoKode, QString());
        testing::BerkasDitahan lain;
        testing::TransaksiFixture f;
        f.pasien(QStringLiteral("P001"), QStringLiteral("Budi"));
        CcTransaksi w;
        if (ditahan)
            lain.tahan(f.db);
        else
            f.rusakkan({"MASTERPASIEN"});
        lain.aksiBaru();
        w.TxtKodePasien->setText(QStringLiteral("P001"));
        QCOMPARE(lain.tungguHabis(), quint64(ditahan ? 1 : 0));
        testing::prosesAcara(); // a busy file is told after the keys typed during the wait
        QCOMPARE(f.platform.messages.shown.size(), size_t(1));
        QCOMPARE(f.platform.messages.shown.back().title, kJudulGagal);
        QVERIFY2(f.platform.messages.lastText().startsWith(awal), qPrintable(f.platform.messages.lastText()));
        QVERIFY(dicatat(f, tempat));
        for (QLabel* l : {w.TxtKodePasien2, w.TxtNama, w.TxtAlamat, w.TxtKunjunganKe})
            QVERIFY(l->text().isEmpty());
        QVERIFY(w.TxtKodePasien->isEnabled());
        QVERIFY(w.CmdPasien->isEnabled());
        QVERIFY(w.CmdRegistrasiPasienBaru->isEnabled());
        if (ditahan) {
            lain.lepas();
            lain.aksiBaru();
            QTest::keyClick(w.TxtKodePasien, Qt::Key_Return);
            QCOMPARE(w.TxtNama->text(), QStringLiteral("Budi"));
            QVERIFY(!w.TxtKodePasien->isEnabled());
            QCOMPARE(f.platform.messages.shown.size(), size_t(1));
        }
        core::ModeAutoKode = mode;
    }

    // The lookup as the operator types, while another desk holds the file: the first key
    // waits once and is told once; the keys after it (Enter too) neither wait nor tell, and
    // none is lost. Once the file is free the next key finds the patient and ends the spell:
    // a file held again is waited for and told anew.
    void pencarianTiapKetikanSaatBerkasDitahan()
    {
        const QString mode = std::exchange(core::ModeAutoKode, QString());
        testing::BerkasDitahan lain;
        testing::TransaksiFixture f;
        f.pasien(QStringLiteral("P001"), QStringLiteral("Budi"));
        CcTransaksi w;
        lain.tahan(f.db);
        const quint64 awal = core::SqlCipherDatabase::waitsRunOut();
        const auto ketik = [&](auto tombol) {
            lain.aksiBaru();
            QTest::keyClick(w.TxtKodePasien, tombol);
        };
        for (const char c : {'P', '0', '0', '1'})
            ketik(c);
        ketik(Qt::Key_Return);
        testing::prosesAcara();
        QCOMPARE(core::SqlCipherDatabase::waitsRunOut() - awal, quint64(1));
        QCOMPARE(f.pesan(), QStringList{kSibuk});
        QCOMPARE(w.TxtKodePasien->text(), QStringLiteral("P001"));
        QVERIFY(w.TxtNama->text().isEmpty());
        QVERIFY(w.TxtKodePasien->isEnabled());

        lain.lepas();
        ketik(Qt::Key_Return);
        QCOMPARE(w.TxtNama->text(), QStringLiteral("Budi"));
        QVERIFY(!w.TxtKodePasien->isEnabled());

        w.AturBaru();
        lain.tahan(f.db);
        ketik('P');
        testing::prosesAcara();
        QCOMPARE(core::SqlCipherDatabase::waitsRunOut() - awal, quint64(2));
        QCOMPARE(f.pesan(), (QStringList{kSibuk, kSibuk}));
        core::ModeAutoKode = mode;
    }

    // A visit count that cannot be read is told; the patient stays shown and chosen, the
    // count empty (it is shown only, never stored).
    void hitunganGagalDiberitahu()
    {
        testing::TransaksiFixture f;
        f.pasien(QStringLiteral("P001"), QStringLiteral("Budi"));
        f.sql(QStringLiteral("ALTER TABLE TRANSAKSILAYANAN RENAME TO TRANSAKSILAYANAN_LAMA"));
        const QString mode = std::exchange(core::ModeAutoKode, QStringLiteral("MANUAL"));
        CcTransaksi w;
        w.TxtKodePasien->setText(QStringLiteral("P001"));
        QTest::keyClick(w.TxtKodePasien, Qt::Key_Return);
        core::ModeAutoKode = mode;
        QCOMPARE(w.TxtNama->text(), QStringLiteral("Budi"));
        QVERIFY(!w.TxtKodePasien->isEnabled());
        QVERIFY(w.TxtKunjunganKe->text().isEmpty());
        QCOMPARE(f.platform.messages.shown.size(), size_t(1));
        QCOMPARE(f.platform.messages.shown.back().title, kJudulGagal);
        QVERIFY2(f.platform.messages.lastText().startsWith(QStringLiteral("Data tidak dapat dibaca.\r\n")),
                 qPrintable(f.platform.messages.lastText()));
    }

    void umur_data()
    {
        QTest::addColumn<QDate>("lahir");
        QTest::addColumn<QString>("hasil");
        QTest::newRow("end of year") << QDate(2000, 12, 31) << "26 tahun";
        QTest::newRow("none") << QDate() << "";
        QTest::newRow("1025") << QDate(1025, 6, 1) << "";
        QTest::newRow("1026") << QDate(1026, 6, 1) << "1000 tahun";
        QTest::newRow("later") << QDate(2030, 1, 1) << "-4 tahun";
    }
    void umur()
    {
        QFETCH(QDate, lahir);
        QFETCH(QString, hasil);
        QCOMPARE(visits::teksUmur(lahir, QDate(2026, 1, 1)), hasil);
    }

    void totalBerjalan_data()
    {
        QTest::addColumn<QStringList>("biaya");
        QTest::addColumn<QString>("total");
        QTest::newRow("mixed") << QStringList{"150", "", "abc", "25.50"} << "175.5";
        QTest::newRow("comma ends") << QStringList{"1,500", "", "", ""} << "1";
        QTest::newRow("negative") << QStringList{"100", "-50", "", ""} << "50";
        QTest::newRow("placeholder") << QStringList{"Biaya", "Biaya", "Biaya", "Biaya"} << "0";
    }
    void totalBerjalan()
    {
        QFETCH(QStringList, biaya);
        QFETCH(QString, total);
        testing::TransaksiFixture f;
        CcTransaksi w;
        for (int i = 0; i < 4; ++i)
            w.TxtBiaya[size_t(i)]->setText(biaya[i]);
        QTRY_COMPARE_WITH_TIMEOUT(w.TxtTotalBiaya->text(), total, 1000); // the 100 ms timer
    }

    void biayaKosongSaatFokus()
    {
        testing::TransaksiFixture f;
        CcTransaksi w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.TxtBiaya[1]->setText(QStringLiteral("Biaya"));
        w.TxtBiaya[1]->setFocus();
        QCOMPARE(w.TxtBiaya[1]->text(), QString());
        w.TxtBiaya[2]->setText(QStringLiteral("biaya"));
        w.TxtBiaya[2]->setFocus();
        QCOMPARE(w.TxtBiaya[2]->text(), QStringLiteral("biaya"));
    }

    void pemeriksaan_data()
    {
        QTest::addColumn<QString>("pasien");
        QTest::addColumn<QString>("fisik");
        QTest::addColumn<QString>("diagnosis");
        QTest::addColumn<QString>("tindakan");
        QTest::addColumn<QString>("pesan");
        QTest::newRow("no patient") << "" << "Tensi" << "Flu" << "Obat" << "  Isikan Data Pasien    ";
        QTest::newRow("one-letter patient") << "X" << "Tensi" << "Flu" << "Obat" << "  Isikan Data Pasien    ";
        QTest::newRow("examination") << "P001" << " T " << "Flu" << "Obat" << "  Isikan Data Pemeriksaan Fisik   ";
        QTest::newRow("diagnosis") << "P001" << "Tensi" << "F" << "Obat" << "  Isikan Data Diagnosis / Masalah   ";
        QTest::newRow("procedure") << "P001" << "Tensi" << "Flu" << ""
                                   << "  Isikan Data Tindakan / Pengobatan   ";
    }
    void pemeriksaan()
    {
        QFETCH(QString, pasien);
        QFETCH(QString, fisik);
        QFETCH(QString, diagnosis);
        QFETCH(QString, tindakan);
        QFETCH(QString, pesan);
        testing::TransaksiFixture f;
        f.pasien(QStringLiteral("P001"), QStringLiteral("Budi"));
        f.pasien(QStringLiteral("X"), QStringLiteral("Satu"));
        CcTransaksi w;
        w.TxtKodePasien->setText(pasien);
        w.TxtNamaBaris[0]->setPlainText(fisik);
        w.TxtNamaBaris[1]->setPlainText(diagnosis);
        w.TxtNamaBaris[2]->setPlainText(tindakan);
        testing::klik(w.CmdSimpan);
        QCOMPARE(f.pesan(), QStringList{pesan});
        QCOMPARE(f.platform.messages.shown.back().style, 0);
        QVERIFY(w.CmdSimpan->isEnabled());
        QCOMPARE(f.hitung(QStringLiteral("TRANSAKSILAYANAN")), 0);
        QCOMPARE(f.hitung(QStringLiteral("FAKTURTRANSAKSI")), 0); // no number drawn
        // The receipt answers with the same check.
        testing::klik(w.CmdCetak);
        QCOMPARE(f.pesan().last(), pesan);
        QVERIFY(f.printer.documents.isEmpty());
    }

    void simpanMenulisKunjunganDanKas()
    {
        testing::TransaksiFixture f;
        core::NamaUser = QStringLiteral("dokter");
        auto w = formSiap(f);
        QCOMPARE(w->TxtNama->text(), QStringLiteral("Budi"));
        testing::klik(w->CmdSimpan);
        QCOMPARE(f.pesan(), QStringList{QStringLiteral(" Transaksi layanan berhasil disimpan    ")});
        QCOMPARE(f.platform.messages.shown.back().style, 64);
        const QString faktur = QStringLiteral("TRS") + kHari + QStringLiteral("-0001");
        QCOMPARE(w->TxtFaktur->text(), faktur);
        QVERIFY(!w->CmdSimpan->isEnabled());
        QVERIFY(!w->TxtNamaBaris[0]->isEnabled());
        QVERIFY(w->CmdCetak->isEnabled());
        QVERIFY(w->CmdFoto[0]->isEnabled());

        const core::Rows v = core::Koneksi().query(QStringLiteral("SELECT * FROM TRANSAKSILAYANAN"));
        QCOMPARE(v.size(), 1);
        QCOMPARE(v.text(0, QStringLiteral("Faktur")), faktur);
        QCOMPARE(core::fromDbDateTime(v.value(0, QStringLiteral("Tanggal"))).date(), QDate(2026, 12, 14));
        QCOMPARE(v.text(0, QStringLiteral("PasienKode")), QStringLiteral(" p001")); // as typed
        QCOMPARE(v.text(0, QStringLiteral("PasienNama")), QStringLiteral("Budi"));
        QCOMPARE(v.text(0, QStringLiteral("AnamnesaBiaya")), QStringLiteral("0"));
        QCOMPARE(v.text(0, QStringLiteral("PemeriksaanFisikKode")), QStringLiteral("PF1"));
        QCOMPARE(v.text(0, QStringLiteral("PemeriksaanFisikBiaya")), QStringLiteral("150"));
        QCOMPARE(v.text(0, QStringLiteral("DiagnosisNama")), QStringLiteral("Flu\r\n(ringan)"));
        QCOMPARE(v.text(0, QStringLiteral("DiagNosisBiaya")), QStringLiteral("0"));
        QCOMPARE(v.text(0, QStringLiteral("TindakanBiaya")), QStringLiteral("25.5"));
        QCOMPARE(v.text(0, QStringLiteral("LayananTambahanBiaya")), QStringLiteral("0"));
        QCOMPARE(v.text(0, QStringLiteral("TotalBiaya")), QStringLiteral("175.5"));
        QVERIFY(v.value(0, QStringLiteral("RegistrasiBiaya")).isNull());
        QVERIFY(v.value(0, QStringLiteral("Foto1")).isNull());

        const core::Rows k = core::Koneksi().query(QStringLiteral("SELECT * FROM KAS"));
        QCOMPARE(k.size(), 1);
        QCOMPARE(k.text(0, QStringLiteral("Faktur")), faktur);
        QCOMPARE(k.text(0, QStringLiteral("Pemasukan")), QStringLiteral("175.5"));
        QCOMPARE(k.text(0, QStringLiteral("Pengeluaran")), QStringLiteral("0"));
        QCOMPARE(k.text(0, QStringLiteral("Keterangan")),
                 QStringLiteral("Transaksi Layanan:") + faktur + QStringLiteral(" |  p001 | Budi"));
        QCOMPARE(k.text(0, QStringLiteral("Operator")), QStringLiteral("dokter"));
        QCOMPARE(k.text(0, QStringLiteral("PEMASUKANPENGELUARAN")), QStringLiteral("Pemasukan"));
        QVERIFY(k.value(0, QStringLiteral("Status")).isNull());

        // The count shown stays the one from before the save; the next visit gets the next number.
        QCOMPARE(w->TxtKunjunganKe->text(), QStringLiteral("1 (0 kali sebelumnya)"));
        testing::klik(w->CmdBaru);
        QVERIFY(w->TxtFaktur->text().isEmpty());
        // The first visit was stored under the number as typed, blank included, so the
        // count by the trimmed number does not see it.
        w->TxtKodePasien->setText(QStringLiteral("P001"));
        QCOMPARE(w->TxtKunjunganKe->text(), QStringLiteral("1 (0 kali sebelumnya)"));
        w->TxtNamaBaris[0]->setPlainText(QStringLiteral("Tensi"));
        w->TxtNamaBaris[1]->setPlainText(QStringLiteral("Flu"));
        w->TxtNamaBaris[2]->setPlainText(QStringLiteral("Obat"));
        testing::klik(w->CmdSimpan);
        QCOMPARE(w->TxtFaktur->text(), QStringLiteral("TRS") + kHari + QStringLiteral("-0002"));
        QCOMPARE(f.nilai(QStringLiteral("SELECT Pemasukan FROM KAS WHERE Faktur = ?"), {w->TxtFaktur->text()})
                     .toString(),
                 QStringLiteral("0")); // a total of 0 still books its row
    }

    // A taken visit number: nothing is written, the form is editable again, and the next
    // press saves under a new number.
    void nomorTerpakaiDitolak()
    {
        testing::TransaksiFixture f;
        f.sql(QStringLiteral("INSERT INTO TRANSAKSILAYANAN (Faktur, PasienKode) VALUES (?, 'lama')"),
              {QStringLiteral("TRS") + kHari + QStringLiteral("-0001")});
        auto w = formSiap(f);
        testing::klik(w->CmdSimpan);
        QCOMPARE(f.pesan().size(), 1);
        QVERIFY(f.pesan().first().contains(QStringLiteral("GAGAL")));
        QVERIFY(!f.pesan().first().contains(QStringLiteral("berhasil")));
        QCOMPARE(f.hitung(QStringLiteral("TRANSAKSILAYANAN")), 1);
        QCOMPARE(f.hitung(QStringLiteral("KAS")), 0);
        QVERIFY(w->CmdSimpan->isEnabled());
        QVERIFY(w->TxtNamaBaris[0]->isEnabled());
        QVERIFY(!w->TxtKodePasien->isEnabled()); // the patient stays chosen
        QCOMPARE(w->TxtNamaBaris[0]->toPlainText(), QStringLiteral("Tensi"));
        QVERIFY(w->TxtFaktur->text().isEmpty());
        testing::klik(w->CmdCetak);
        QCOMPARE(f.pesan().last(), QStringLiteral("  Simpan dulu transaksinya sebelum di cetak     "));

        testing::klik(w->CmdSimpan);
        QCOMPARE(w->TxtFaktur->text(), QStringLiteral("TRS") + kHari + QStringLiteral("-0002"));
        QCOMPARE(f.hitung(QStringLiteral("TRANSAKSILAYANAN")), 2);
        QCOMPARE(f.hitung(QStringLiteral("KAS")), 1);
    }

    // The income row cannot be written: the visit row is not kept either.
    void kasGagalTidakAdaYangTertulis()
    {
        testing::TransaksiFixture f;
        auto w = formSiap(f);
        f.sql(QStringLiteral("DROP TABLE KAS"));
        testing::klik(w->CmdSimpan);
        QVERIFY(f.pesan().last().contains(QStringLiteral("GAGAL")));
        QCOMPARE(f.hitung(QStringLiteral("TRANSAKSILAYANAN")), 0);
        QVERIFY(w->CmdSimpan->isEnabled());
    }

    void cetakSesudahSimpan()
    {
        testing::TransaksiFixture f;
        auto w = formSiap(f);
        testing::klik(w->CmdCetak);
        QCOMPARE(f.pesan().last(), QStringLiteral("  Simpan dulu transaksinya sebelum di cetak     "));
        QVERIFY(f.printer.documents.isEmpty());
        testing::klik(w->CmdSimpan);
        testing::klik(w->CmdCetak);
        testing::klik(w->CmdCetak);
        QCOMPARE(f.printer.documents.size(), 2);
        const QStringList b = testing::barisHalaman(f.printer.documents.first().pages.first());
        QVERIFY(b.contains(QStringLiteral("No Rekam Medis|:|P001")));
        QVERIFY(b.contains(QStringLiteral("TOTAL BIAYA Rp.176")));
        const int n = int(f.pesan().size());
        f.printer.fail = true;
        testing::klik(w->CmdCetak);
        QCOMPARE(f.pesan().size(), n + 1);
        QVERIFY(f.pesan().last().contains(QStringLiteral("Printer tidak tersedia")));
    }

    // A receipt whose header and footer lines cannot be read is told at every press and not
    // printed: it goes out with the practice's lines or not at all.
    void strukTanpaKepalaTidakDicetak()
    {
        testing::TransaksiFixture f;
        f.sql(QStringLiteral("INSERT INTO PENGATURAN (Jenis, Nilai1) VALUES ('Header', 'KLINIK SEHAT')"));
        auto w = formSiap(f);
        testing::klik(w->CmdSimpan);
        QVERIFY(!w->CmdSimpan->isEnabled());
        f.sql(QStringLiteral("ALTER TABLE PENGATURAN RENAME TO PENGATURAN_LAMA"));
        const int n = int(f.pesan().size());
        testing::klik(w->CmdCetak);
        testing::klik(w->CmdCetak);
        QVERIFY(f.printer.documents.isEmpty());
        QCOMPARE(f.pesan().size(), n + 2);
        QCOMPARE(f.platform.messages.shown.back().title, kJudulGagal);
        f.sql(QStringLiteral("ALTER TABLE PENGATURAN_LAMA RENAME TO PENGATURAN"));
        testing::klik(w->CmdCetak);
        QCOMPARE(f.printer.documents.size(), 1);
        QVERIFY(testing::barisHalaman(f.printer.documents.first().pages.first()).contains(QStringLiteral("KLINIK SEHAT")));
        QCOMPARE(f.pesan().size(), n + 2);
    }

    void detailTanpaPasien()
    {
        testing::TransaksiFixture f;
        CcTransaksi w;
        testing::klik(w.CmdDetailKunjungan);
        QCOMPARE(f.pesan(), QStringList{QStringLiteral("Isikan dahulu data pasien ! ")});
    }

    void fotoDisimpanApaAdanya()
    {
        testing::TransaksiFixture f;
        QTemporaryDir dir;
        const QString a = buatJpeg(dir, QStringLiteral("a.jpg"), Qt::red);
        const QString b = buatJpeg(dir, QStringLiteral("b.jpg"), Qt::blue);
        auto w = formSiap(f);
        f.platform.files.script = {a, b, std::nullopt};
        w->slotFoto(1)->MuatFoto();
        w->slotFoto(1)->MuatFoto(); // the second file replaces the first
        w->slotFoto(1)->MuatFoto(); // cancelled: keeps it
        QCOMPARE(f.platform.files.requests.front().filter, QStringLiteral("File Gambar format JPG (*.jpg)|*.jpg"));
        QCOMPARE(f.platform.files.requests.back().fileName, b);
        QVERIFY(!w->ImgFoto[1]->gambar().isNull());
        testing::klik(w->CmdSimpan);
        const core::Rows v = core::Koneksi().query(QStringLiteral("SELECT Foto1, Foto2, Foto3, Foto4 FROM TRANSAKSILAYANAN"));
        QVERIFY(v.value(0, 0).isNull());
        QCOMPARE(v.value(0, 1).toByteArray(), isiFile(b));
        QVERIFY(v.value(0, 2).isNull());
        QVERIFY(v.value(0, 3).isNull());
        testing::klik(w->CmdBaru);
        QVERIFY(w->slotFoto(1)->data().isEmpty());
        QVERIFY(w->ImgFoto[1]->gambar().isNull());
    }

    void fotoDitolak_data()
    {
        QTest::addColumn<QString>("jenis");
        QTest::addColumn<QString>("uraian"); // part of the error box's description
        QTest::newRow("empty file") << "kosong" << "Gambar tidak valid";
        QTest::newRow("not a picture") << "teks" << "Gambar tidak valid";
        QTest::newRow("missing file") << "hilang" << "tidak dapat dibaca";
        QTest::newRow("a device that never ends") << "/dev/zero" << "Bukan file gambar biasa";
        QTest::newRow("a folder") << "folder" << "Bukan file gambar biasa";
        QTest::newRow("a named pipe nobody writes") << "pipa" << "Bukan file gambar biasa";
        QTest::newRow("a picture over the size limit") << "besar" << "terlalu besar (200,0 MB); batasnya 20,0 MB";
    }
    void fotoDitolak()
    {
        QFETCH(QString, jenis);
        QFETCH(QString, uraian);
        testing::TransaksiFixture f;
        QTemporaryDir dir;
        const QString baik = buatJpeg(dir, QStringLiteral("baik.jpg"), Qt::green);
        QString path = dir.filePath(QStringLiteral("x.jpg"));
        if (jenis == QLatin1String("kosong") || jenis == QLatin1String("teks")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(jenis == QLatin1String("teks") ? QByteArray("bukan gambar") : QByteArray());
        } else if (jenis.startsWith(QLatin1Char('/'))) {
            path = jenis;
        } else if (jenis == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
        } else if (jenis == QLatin1String("pipa")) {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (jenis == QLatin1String("besar")) {
            // A real picture followed by 200 MB (a sparse file: no disk is used).
            QVERIFY(QFile::copy(buatJpeg(dir, QStringLiteral("dasar.jpg"), Qt::red), path));
            QVERIFY(QFile::resize(path, 200LL * 1024 * 1024));
        }
        CcTransaksi w;
        QVERIFY(w.slotFoto(0)->muatFile(baik));
        QVERIFY(!w.slotFoto(0)->muatFile(path));
        QCOMPARE(f.platform.messages.shown.back().title, QStringLiteral("ErrorException"));
        QCOMPARE(f.platform.messages.shown.back().style, 17);
        QVERIFY(f.pesan().last().startsWith(QStringLiteral("Err Number: ")));
        QVERIFY(f.pesan().last().endsWith(QStringLiteral("\r\n")));
        QVERIFY2(f.pesan().last().contains(uraian), qPrintable(f.pesan().last()));
        QCOMPARE(w.slotFoto(0)->data(), isiFile(baik)); // the slot keeps what it had
    }

    // A picture of exactly the largest size is taken whole.
    void fotoDiBatasUkuran()
    {
        testing::TransaksiFixture f;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pas.jpg"));
        QVERIFY(QFile::copy(buatJpeg(dir, QStringLiteral("dasar.jpg"), Qt::red), path));
        QVERIFY(QFile::resize(path, platform::kBatasUkuranGambar));
        CcTransaksi w;
        QVERIFY(w.slotFoto(0)->muatFile(path));
        QCOMPARE(w.slotFoto(0)->data().size(), platform::kBatasUkuranGambar);
        QVERIFY(f.platform.messages.shown.empty());
    }

    void penampilGambar()
    {
        testing::TransaksiFixture f;
        QImage g(10, 10, QImage::Format_RGB32);
        g.fill(Qt::red);
        visits::CcTransaksiGambar::tampilkan(g);
        auto* v = visits::CcTransaksiGambar::terbuka();
        QVERIFY(v);
        QVERIFY(!v->Image1()->pixmap().isNull());
        visits::CcTransaksiGambar::tampilkan(QImage());
        QCOMPARE(visits::CcTransaksiGambar::terbuka(), v); // one viewer
        QVERIFY(v->Image1()->pixmap().isNull());
        v->resize(400, 300);
        QTRY_VERIFY(v->Image1()->width() >= 400);
        testing::klik(v->CmdPrint());
        QCOMPARE(f.printer.documents.size(), 1);
        QVERIFY(v->CmdPrint()->isVisible());
        f.printer.fail = true;
        testing::klik(v->CmdPrint());
        QVERIFY(!f.pesan().isEmpty());
        testing::klik(v->CmdClose());
        testing::prosesAcara();
        QVERIFY(!visits::CcTransaksiGambar::terbuka());
    }
};

QTEST_MAIN(TestTransaksi)
#include "test_transaksi.moc"
