// The registration desk: lookup and confirmation, queueing with today's number, calling,
// deleting, new patients from "Daftar", and the dialogs over the main window.
#include "controls/modeldaftar.h"
#include "controls/tombolkilau.h"
#include "core/gagaltulis.h"
#include "core/sqlcipherdatabase.h"
#include "registrasi_fixture.h"
#include "shell/aaaatheme.h"
#include "shell/dialog.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "shell/shell.h"
#include "stores/antrian.h"
#include "support/berkasditahan.h"
#include "support/kotaksibuk.h"
#include "visits/antrian.h"
#include "visits/ccregistrasi.h"
#include "visits/konfirmasipasien.h"
#include "visits/nomor.h"
#include "visits/pasienbaru.h"
#include "visits/pemilihpasien.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QWindow>

#include <optional>
#include <utility>

using namespace kliniva;
using testing::RegistrasiFixture;
using visits::CcRegistrasi;

namespace {

const QString kHari = QStringLiteral("20261214");

void isiPasien(RegistrasiFixture& f)
{
    f.sql("INSERT INTO MASTERPASIEN (Kode, Nama, Alamat, Umur, LahirTanggal, TanggalRegistrasi) "
          "VALUES ('P1', 'Ani', 'Jl. Anggrek 2', '34', ?, ?)",
          {QDate(1992, 7, 9), QDate(2024, 1, 5)});
    f.pasien("P2", "Budi", "Jl. Dahlia");
    f.sql("INSERT INTO TRANSAKSILAYANAN (Faktur, PasienKode) VALUES ('T1', 'P1')");
    f.sql("INSERT INTO TRANSAKSILAYANAN (Faktur, PasienKode) VALUES ('T2', 'P1')");
}

QStringList kolom(controls::ModelDaftar* m, int k)
{
    QStringList hasil;
    for (int i = 0; i < m->rowCount(); ++i)
        hasil << m->sel(i, k);
    return hasil;
}

// Looks the number up (Enter in manual mode) and confirms it.
void antrikan(CcRegistrasi* w, const QString& nomor)
{
    w->TxtKodePasien->setText(nomor);
    w->MenampilkanKonfirmasiPasien();
    QVERIFY(w->konfirmasi());
    w->konfirmasi()->setuju();
}

} // namespace

class TestRegistrasi : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        delete shell::FrmUtama::instance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void typingOpensTheConfirmationAndSetujuQueues()
    {
        RegistrasiFixture f;
        isiPasien(f);
        CcRegistrasi w;
        QCOMPARE(w.TxtNoAntri->text(), QStringLiteral("    "));
        QTest::keyClicks(w.TxtKodePasien, QStringLiteral("P"));
        QVERIFY(!w.konfirmasi());
        QTest::keyClicks(w.TxtKodePasien, QStringLiteral("1"));
        QPointer<visits::KonfirmasiPasien> k = w.konfirmasi();
        QVERIFY(k);
        QCOMPARE(k->TxtKode->text(), QStringLiteral("P1"));
        QCOMPARE(k->TxtNama->text(), QStringLiteral("Ani"));
        k->setuju();
        QTRY_VERIFY(!k);

        const core::Rows r = core::Koneksi().query("SELECT * FROM REGISTRASIPASIEN");
        QCOMPARE(r.size(), 1);
        QCOMPARE(core::fromDbDateTime(r.value(0, "TANGGAL")).date(), f.hari());
        QCOMPARE(core::fromDbDateTime(r.value(0, "WAKTU")), f.platform.clock.current);
        QCOMPARE(r.text(0, "NomorRegistrasi"), kHari + "-0001");
        QCOMPARE(r.text(0, "NomorRekamMedis"), QStringLiteral("P1"));
        QCOMPARE(r.text(0, "Nama"), QStringLiteral("Ani"));
        QCOMPARE(r.text(0, "Alamat"), QStringLiteral("Jl. Anggrek 2"));
        QCOMPARE(r.text(0, "StatusPanggil"), QStringLiteral("belum"));
        QCOMPARE(r.text(0, "Operator"), QString());

        QCOMPARE(w.TxtNoAntri->text(), kHari + "-0001");
        QCOMPARE(kolom(w.modelLV1(), 0), QStringList{"001"});
        QCOMPARE(kolom(w.modelLV1(), 1), QStringList{kHari + "-0001"});
        QCOMPARE(w.TxtNomorAntri1->text(), QStringLiteral("0001"));
        QCOMPARE(w.TxtNomorRegistrasi1->text(), kHari + "-0001");
        QCOMPARE(w.TxtNama1->text(), QStringLiteral("Ani"));
        // Automatic mode: emptying the box after queueing empties the panel too.
        QCOMPARE(w.TxtKodePasien->text(), QString());
        QCOMPARE(w.TxtNama->text(), QString());
        QVERIFY(w.CmdDetailKunjungan->isHidden());
    }

    void manualModeLooksUpOnEnterAndKeepsThePanel()
    {
        RegistrasiFixture f;
        isiPasien(f);
        core::ModeAutoKode = QStringLiteral("MANUAL");
        CcRegistrasi w;
        w.show();
        QTest::keyClicks(w.TxtKodePasien, QStringLiteral(" P1 "));
        QVERIFY(!w.konfirmasi());
        QTest::keyClick(w.TxtKodePasien, Qt::Key_Return);
        QVERIFY(w.konfirmasi());
        w.konfirmasi()->setuju();
        QCOMPARE(w.TxtKodePasien2->text(), QStringLiteral("P1"));
        QCOMPARE(w.TxtNama->text(), QStringLiteral("Ani"));
        QCOMPARE(w.TxtLahirTanggal->text(), QStringLiteral("09-07-1992"));
        QCOMPARE(w.TxtUmur->text(), QStringLiteral("34"));
        QCOMPARE(w.TxtTanggalRegistrasi->text(), QStringLiteral("05-Jan-2024"));
        QCOMPARE(w.TxtKunjunganKe->text(), QStringLiteral("3 (2 kali sebelumnya)"));
        QVERIFY(w.CmdDetailKunjungan->isVisible());
        QCOMPARE(w.TxtKodePasien->text(), QString());
        // The typed number goes into the row with its blanks.
        QCOMPARE(f.nilai("SELECT NomorRekamMedis FROM REGISTRASIPASIEN").toString(), QStringLiteral(" P1 "));

        // Enter on an unknown number: panel and waiting list empty, the box above keeps its labels.
        QTest::keyClicks(w.TxtKodePasien, QStringLiteral("XX"));
        QTest::keyClick(w.TxtKodePasien, Qt::Key_Return);
        QVERIFY(!w.konfirmasi());
        QCOMPARE(w.TxtNama->text(), QString());
        QCOMPARE(w.modelLV1()->rowCount(), 0);
        QCOMPARE(w.TxtNama1->text(), QStringLiteral("Ani"));
    }

    void visitCountOfANewPatient()
    {
        RegistrasiFixture f;
        isiPasien(f);
        core::ModeAutoKode = QStringLiteral("MANUAL");
        CcRegistrasi w;
        antrikan(&w, QStringLiteral("P2"));
        QCOMPARE(w.TxtKunjunganKe->text(), QStringLiteral("1 (0 kali sebelumnya)"));
        QCOMPARE(w.TxtLahirTanggal->text(), QString());
    }

    void batalAndCloseQueueNothing()
    {
        RegistrasiFixture f;
        isiPasien(f);
        core::ModeAutoKode = QStringLiteral("MANUAL");
        CcRegistrasi w;
        w.TxtKodePasien->setText(QStringLiteral("P1"));
        w.MenampilkanKonfirmasiPasien();
        w.konfirmasi()->batal();
        QCOMPARE(w.TxtKodePasien->text(), QString());
        QCOMPARE(f.hitung("REGISTRASIPASIEN"), 0);

        w.TxtKodePasien->setText(QStringLiteral("P1"));
        w.MenampilkanKonfirmasiPasien();
        QPointer<visits::KonfirmasiPasien> k = w.konfirmasi();
        k->close();
        QTRY_VERIFY(!k);
        QCOMPARE(w.TxtKodePasien->text(), QStringLiteral("P1"));
        QCOMPARE(f.hitung("REGISTRASIPASIEN"), 0);
        QCOMPARE(w.TxtNoAntri->text(), QStringLiteral("    "));
    }

    void queueCallAndNumbersPerDay()
    {
        RegistrasiFixture f;
        isiPasien(f);
        core::ModeAutoKode = QStringLiteral("MANUAL");
        // A row still waiting from yesterday is neither shown nor called.
        f.sql("INSERT INTO REGISTRASIPASIEN (TANGGAL, WAKTU, NomorRegistrasi, NomorRekamMedis, Nama, StatusPanggil) "
              "VALUES (?, ?, '20261213-0005', 'P2', 'Budi', 'belum')",
              {QDate(2026, 12, 13), QDateTime(QDate(2026, 12, 13), QTime(8, 0))});
        CcRegistrasi w;
        QAbstractItemModelTester uji1(w.modelLV1(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester uji2(w.modelLV2(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(w.modelLV1()->rowCount(), 0);

        antrikan(&w, QStringLiteral("P1"));
        f.platform.clock.current = f.platform.clock.current.addSecs(60);
        antrikan(&w, QStringLiteral("P1")); // the same patient twice: two rows
        f.platform.clock.current = f.platform.clock.current.addSecs(60);
        antrikan(&w, QStringLiteral("P2"));
        QCOMPARE(kolom(w.modelLV1(), 1), (QStringList{kHari + "-0001", kHari + "-0002", kHari + "-0003"}));

        w.panggil();
        QCOMPARE(w.TxtNomorAntri2->text(), QStringLiteral("1"));
        QCOMPARE(w.TxtNomorRekamMedis2->text(), QStringLiteral("P1"));
        QCOMPARE(w.TxtNomorAntri1->text(), QStringLiteral("0002"));
        QCOMPARE(kolom(w.modelLV2(), 1), QStringList{kHari + "-0001"});
        w.panggil();
        w.panggil();
        QCOMPARE(w.TxtNomorAntri2->text(), QStringLiteral("3"));
        QCOMPARE(w.TxtNama2->text(), QStringLiteral("Budi"));
        QCOMPARE(w.TxtNomorAntri1->text(), QString());
        QCOMPARE(w.TxtNomorRegistrasi1->text(), QString());
        QCOMPARE(w.modelLV1()->rowCount(), 0);
        QCOMPARE(w.modelLV2()->rowCount(), 3);

        // Nobody waiting: no row changes.
        w.panggil();
        QCOMPARE(f.nilai("SELECT COUNT(*) FROM REGISTRASIPASIEN WHERE StatusPanggil = 'belum'").toInt(), 1);
        QCOMPARE(w.TxtNomorAntri2->text(), QString());
        QCOMPARE(f.nilai("SELECT Nilai FROM REGISTRASIPASIENurut").toString(), QStringLiteral("3"));
    }

    void todaysQueueIsReadThroughTheDayIndex()
    {
        // Years of queue rows stay in the table; the desk reads one day of them.
        RegistrasiFixture f;
        visits::bacaAntrian(f.hari(), QStringLiteral("belum"), nullptr);
        const stores::Perintah q = stores::antrian::perintahHari(f.hari(), QStringLiteral("belum"));
        const QString rencana = testing::rencanaQuery(core::Koneksi(), q.sql, q.params);
        QVERIFY2(rencana.contains(QLatin1String("USING INDEX ix_registrasipasien_tanggal")), qPrintable(rencana));
    }

    void deleteAsksAndRemovesOneRow()
    {
        RegistrasiFixture f;
        isiPasien(f);
        core::ModeAutoKode = QStringLiteral("MANUAL");
        CcRegistrasi w;
        antrikan(&w, QStringLiteral("P1"));
        antrikan(&w, QStringLiteral("P2"));
        w.panggil();

        // No: nothing happens.
        f.platform.messages.script.push_back(platform::AnswerNo);
        w.LV2->selectRow(0);
        QTest::keyClick(w.LV2, Qt::Key_Delete);
        QCOMPARE(f.platform.messages.shown.back().text,
                 kHari + "-0001" + "   P1   Ani   Jl. Anggrek 2");
        QCOMPARE(f.platform.messages.shown.back().style, 36);
        QCOMPARE(f.platform.messages.shown.back().title, QStringLiteral("Hapus"));
        QCOMPARE(f.hitung("REGISTRASIPASIEN"), 2);

        // Yes: the called row goes, the box of the last call keeps it.
        QTest::keyClick(w.LV2, Qt::Key_Delete);
        QCOMPARE(f.platform.messages.lastText(), QStringLiteral("Data berhasil dihapus    "));
        QCOMPARE(f.platform.messages.shown.back().title, QStringLiteral(" "));
        QCOMPARE(f.hitung("REGISTRASIPASIEN"), 1);
        QCOMPARE(w.modelLV2()->rowCount(), 0);
        QCOMPARE(w.TxtNama2->text(), QStringLiteral("Ani"));

        // The waiting row, from the waiting list.
        w.LV1->selectRow(0);
        QTest::keyClick(w.LV1, Qt::Key_Delete);
        QCOMPARE(f.hitung("REGISTRASIPASIEN"), 0);
        QCOMPARE(w.modelLV1()->rowCount(), 0);
        QCOMPARE(w.TxtNama1->text(), QString());

        // Without a row selected: nothing is asked.
        const auto dilihat = f.platform.messages.shown.size();
        w.HapusLV1();
        QCOMPARE(f.platform.messages.shown.size(), dilihat);
    }

    // A deletion that does not go through is told by why, and nothing follows that would show
    // it as done (no refill, the row stays listed): a file that another desk holds as busy,
    // once and after one wait, as every action tells it; a row gone meanwhile and a deletion
    // the database refuses as "Data gagal dihapus!", the latter with why.
    void deleteNotDone_data()
    {
        QTest::addColumn<QString>("sebab");
        QTest::addColumn<QString>("teks");
        QTest::addColumn<QString>("judul");
        QTest::newRow("file held by another desk") << "ditahan" << core::pesanTulisSibuk() << "Data Tidak Tersimpan";
        QTest::newRow("row gone meanwhile") << "hilang" << "Data gagal dihapus!" << "Gagal";
        QTest::newRow("queue table gone")
            << "tabel" << "Data gagal dihapus!\n" + core::DatabaseError(core::DatabaseError::Other, {}).message()
            << "Gagal";
    }
    void deleteNotDone()
    {
        QFETCH(QString, sebab);
        QFETCH(QString, teks);
        QFETCH(QString, judul);
        testing::BerkasDitahan lain;
        RegistrasiFixture f;
        isiPasien(f);
        core::ModeAutoKode = QStringLiteral("MANUAL");
        CcRegistrasi w;
        antrikan(&w, QStringLiteral("P1"));
        QCOMPARE(w.modelLV1()->rowCount(), 1);
        w.LV1->selectRow(0);
        if (sebab == QLatin1String("ditahan"))
            lain.tahan(f.db);
        else if (sebab == QLatin1String("hilang"))
            f.sql("DELETE FROM REGISTRASIPASIEN");
        else
            f.sql("ALTER TABLE REGISTRASIPASIEN RENAME TO REGISTRASIPASIEN_LAMA");
        lain.aksiBaru();
        const quint64 tunggu = core::SqlCipherDatabase::waitsRunOut();
        const size_t sebelum = f.platform.messages.shown.size();
        f.platform.messages.script.push_back(platform::AnswerYes);
        w.HapusLV1();
        testing::prosesAcara(); // a held file is told after the keys typed during the wait
        lain.lepas();
        QCOMPARE(f.platform.messages.shown.size(), sebelum + 2); // the question, then why
        QCOMPARE(f.platform.messages.shown.back().text, teks);
        QCOMPARE(f.platform.messages.shown.back().title, judul);
        QCOMPARE(f.platform.messages.shown.back().style, int(platform::StyleExclamation));
        QCOMPARE(core::SqlCipherDatabase::waitsRunOut() - tunggu, quint64(sebab == QLatin1String("ditahan") ? 1 : 0));
        QCOMPARE(w.modelLV1()->rowCount(), 1);
        if (sebab == QLatin1String("tabel"))
            f.sql("ALTER TABLE REGISTRASIPASIEN_LAMA RENAME TO REGISTRASIPASIEN");
        if (sebab != QLatin1String("hilang"))
            QCOMPARE(f.hitung("REGISTRASIPASIEN"), 1);
    }

    void deleteRemovesOnlyOneOfRowsSharingANumber()
    {
        // Past the day's 9,999th number every row carries the same text.
        RegistrasiFixture f;
        for (int i = 0; i < 2; ++i)
            f.sql("INSERT INTO REGISTRASIPASIEN (TANGGAL, WAKTU, NomorRegistrasi, StatusPanggil) "
                  "VALUES (?, ?, '20261214-(^_^)', 'belum')",
                  {f.hari(), f.platform.clock.current.addSecs(i)});
        QVERIFY(visits::hapusAntrian(QStringLiteral("20261214-(^_^)")));
        QCOMPARE(f.hitung("REGISTRASIPASIEN"), 1);
    }

    // What the desk cannot read is told, and no patient it could not read is queued: a
    // lookup that fails is no number unknown to the practice, and a queue row made after a
    // failed read of the patient would carry no name or address. A visit count that cannot
    // be read is told and the patient is queued all the same (the count is shown only).
    void failedReadsAreTold_data()
    {
        QTest::addColumn<QString>("langkah"); // the read that fails
        QTest::addColumn<QString>("awal");    // how the message begins
        QTest::addColumn<int>("antri");       // queue rows written
        const QString sibuk = core::DatabaseError(core::DatabaseError::Busy, {}).message();
        QTest::newRow("lookup, file held by another desk") << "lookup" << sibuk << 0;
        QTest::newRow("patient after Setuju, file held by another desk") << "patient" << sibuk << 0;
        QTest::newRow("visit count, table gone") << "count" << "Data tidak dapat dibaca.\r\n" << 1;
    }
    void failedReadsAreTold()
    {
        QFETCH(QString, langkah);
        QFETCH(QString, awal);
        QFETCH(int, antri);
        testing::BerkasDitahan lain;
        RegistrasiFixture f;
        isiPasien(f);
        core::ModeAutoKode = QStringLiteral("MANUAL");
        CcRegistrasi w;
        w.TxtKodePasien->setText(QStringLiteral("P1"));
        if (langkah == QLatin1String("lookup")) {
            lain.tahan(f.db);
            lain.aksiBaru();
            w.MenampilkanKonfirmasiPasien();
            QVERIFY(!w.konfirmasi());
        } else {
            w.MenampilkanKonfirmasiPasien();
            QVERIFY(w.konfirmasi());
            if (langkah == QLatin1String("patient"))
                lain.tahan(f.db);
            else
                f.sql("ALTER TABLE TRANSAKSILAYANAN RENAME TO TRANSAKSILAYANAN_LAMA");
            lain.aksiBaru();
            w.konfirmasi()->setuju();
        }
        QCOMPARE(lain.tungguHabis(), quint64(langkah == QLatin1String("count") ? 0 : 1));
        testing::prosesAcara(); // a busy lookup is told after the keys typed during its wait
        lain.lepas();
        QCOMPARE(f.platform.messages.shown.size(), size_t(1));
        QCOMPARE(f.platform.messages.shown.back().title, QStringLiteral("Data Tidak Dapat Dibaca"));
        QVERIFY2(f.platform.messages.lastText().startsWith(awal), qPrintable(f.platform.messages.lastText()));
        QCOMPARE(f.hitung("REGISTRASIPASIEN"), antri);
        if (antri) {
            QCOMPARE(f.nilai("SELECT Nama FROM REGISTRASIPASIEN").toString(), QStringLiteral("Ani"));
            QCOMPARE(f.nilai("SELECT Alamat FROM REGISTRASIPASIEN").toString(), QStringLiteral("Jl. Anggrek 2"));
            QVERIFY(w.TxtKunjunganKe->text().isEmpty());
        } else {
            // Nothing queued: no number drawn, the panel empty, the patient still in the box.
            QCOMPARE(w.TxtNoAntri->text(), QStringLiteral("    "));
            QVERIFY(w.TxtNama->text().isEmpty());
            QCOMPARE(w.TxtKodePasien->text(), QStringLiteral("P1"));
        }
    }

    // A queue write the database refuses is told in the desk's words with why: a patient not
    // queued, a call not marked.
    void failedQueueWriteIsReported_data()
    {
        QTest::addColumn<bool>("antri"); // queueing, else the call
        QTest::addColumn<QString>("teks");
        const QString alasan = core::DatabaseError(core::DatabaseError::Other, {}).message();
        QTest::newRow("queueing") << true << "Pasien gagal dimasukkan ke dalam antrian!\n" + alasan;
        QTest::newRow("calling") << false << "Pasien gagal dipanggil!\n" + alasan;
    }
    void failedQueueWriteIsReported()
    {
        QFETCH(bool, antri);
        QFETCH(QString, teks);
        RegistrasiFixture f;
        isiPasien(f);
        core::ModeAutoKode = QStringLiteral("MANUAL");
        CcRegistrasi w;
        if (!antri)
            antrikan(&w, QStringLiteral("P1"));
        const auto dilihat = f.platform.messages.shown.size();
        f.sql("DROP TABLE REGISTRASIPASIEN");
        if (antri)
            antrikan(&w, QStringLiteral("P1"));
        else
            w.panggil();
        QVERIFY(f.platform.messages.shown.size() > dilihat);
        const auto& pesan = f.platform.messages.shown[dilihat];
        QCOMPARE(pesan.text, teks);
        QCOMPARE(pesan.style, 48);
        QCOMPARE(pesan.title, QStringLiteral("Gagal"));
        // Not refilled after a failed queueing: the box keeps the number; a call not marked
        // fills nothing of the last call.
        if (antri)
            QCOMPARE(w.TxtKodePasien->text(), QStringLiteral("P1"));
        else
            QVERIFY(w.TxtNama2->text().isEmpty());
    }

    // The lookup while another desk holds the file. As the operator types (automatic mode)
    // the first key waits once and is told once; the keys after it, Enter too, neither wait
    // nor tell, and none is lost. In manual mode typing reads nothing, and each Enter waits
    // and tells as every action does. Once the file is free the lookup finds the patient; a
    // file held again is waited for and told anew.
    void lookupOnAHeldFile_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("tunggu"); // waits, and busy messages, for "P", "1", Enter, Enter
        QTest::newRow("automatic") << QString() << 1;
        QTest::newRow("manual") << "MANUAL" << 2;
    }
    void lookupOnAHeldFile()
    {
        QFETCH(QString, mode);
        QFETCH(int, tunggu);
        testing::BerkasDitahan lain;
        RegistrasiFixture f;
        isiPasien(f);
        const QString semula = std::exchange(core::ModeAutoKode, mode);
        CcRegistrasi w;
        const QString sibuk = core::DatabaseError(core::DatabaseError::Busy, {}).message();
        const auto ketik = [&](auto tombol) {
            lain.aksiBaru();
            QTest::keyClick(w.TxtKodePasien, tombol);
            testing::prosesAcara(); // a busy file is told after the keys typed during the wait
        };
        lain.tahan(f.db);
        const quint64 awal = core::SqlCipherDatabase::waitsRunOut();
        ketik('P');
        ketik('1');
        ketik(Qt::Key_Return);
        ketik(Qt::Key_Return);
        QCOMPARE(core::SqlCipherDatabase::waitsRunOut() - awal, quint64(tunggu));
        QCOMPARE(f.pesan(), QStringList(tunggu, sibuk));
        QCOMPARE(f.platform.messages.shown.back().title, QStringLiteral("Data Tidak Dapat Dibaca"));
        QCOMPARE(w.TxtKodePasien->text(), QStringLiteral("P1"));
        QVERIFY(!w.konfirmasi());

        lain.lepas();
        ketik(Qt::Key_Return);
        QVERIFY(w.konfirmasi());
        QCOMPARE(w.konfirmasi()->TxtKode->text(), QStringLiteral("P1"));
        w.konfirmasi()->batal();

        lain.tahan(f.db);
        ketik('P');
        ketik('1');
        ketik(Qt::Key_Return);
        QCOMPARE(core::SqlCipherDatabase::waitsRunOut() - awal, quint64(tunggu + 1));
        QCOMPARE(f.pesan().size(), tunggu + 1);
        QVERIFY(!w.konfirmasi());
        core::ModeAutoKode = semula;
    }

    // A patient queued or called while another desk saves (it holds the file's write lock:
    // the desk reads, but cannot write) or holds the whole file: the one wait of the action is
    // told as busy, once, as every action tells it, not as a refused queueing or call; nothing
    // is queued or called, and the desk shows the queue as before.
    void queueWriteOnAHeldFile_data()
    {
        QTest::addColumn<QString>("langkah");
        QTest::addColumn<bool>("seluruhnya"); // the whole file held, else another desk saving
        QTest::newRow("queueing on Setuju, another desk saving") << "setuju" << false;
        QTest::newRow("queue row appended, file held") << "simpan" << true;
        QTest::newRow("call, another desk saving") << "panggil" << false;
        QTest::newRow("call, file held") << "panggil" << true;
    }
    void queueWriteOnAHeldFile()
    {
        QFETCH(QString, langkah);
        QFETCH(bool, seluruhnya);
        testing::BerkasDitahan lain;
        RegistrasiFixture f;
        isiPasien(f);
        core::ModeAutoKode = QStringLiteral("MANUAL");
        CcRegistrasi w;
        antrikan(&w, QStringLiteral("P1"));
        antrikan(&w, QStringLiteral("P2"));
        w.panggil();
        QCOMPARE(w.TxtNama2->text(), QStringLiteral("Ani"));
        QCOMPARE(w.TxtNama1->text(), QStringLiteral("Budi"));
        const QString noAntri = w.TxtNoAntri->text();
        w.TxtKodePasien->setText(QStringLiteral("P1"));
        if (langkah == QLatin1String("setuju")) {
            w.MenampilkanKonfirmasiPasien();
            QVERIFY(w.konfirmasi());
        }
        lain.tahan(f.db, seluruhnya ? testing::BerkasDitahan::Seluruhnya : testing::BerkasDitahan::SedangMenyimpan);
        const auto dilihat = f.platform.messages.shown.size();
        lain.aksiBaru();
        if (langkah == QLatin1String("setuju"))
            w.konfirmasi()->setuju();
        else if (langkah == QLatin1String("simpan"))
            w.SimpanRegistrasiPasien();
        else
            w.panggil();
        testing::prosesAcara();
        QCOMPARE(testing::pesanSibuk(lain, f.platform.messages, dilihat, testing::Sibuk::Tulis), QString());
        lain.lepas();
        QCOMPARE(f.hitung("REGISTRASIPASIEN"), 2);
        QCOMPARE(f.nilai("SELECT COUNT(*) FROM REGISTRASIPASIEN WHERE StatusPanggil = 'belum'").toInt(), 1);
        QCOMPARE(f.nilai("SELECT Nilai FROM REGISTRASIPASIENurut").toString(), QStringLiteral("2"));
        QCOMPARE(w.TxtNoAntri->text(), noAntri);
        QCOMPARE(w.TxtKodePasien->text(), QStringLiteral("P1"));
        QCOMPARE(w.TxtNama2->text(), QStringLiteral("Ani"));
        QCOMPARE(w.TxtNama1->text(), QStringLiteral("Budi"));
        QCOMPARE(kolom(w.modelLV1(), 2), QStringList{"P2"});
        QCOMPARE(kolom(w.modelLV2(), 2), QStringList{"P1"});
    }

    // A queue number that cannot be drawn: nothing is queued (a made-up number could be a
    // queued patient's already) and the desk says why, the patient staying in the number box.
    void queueNumberNotDrawn_data()
    {
        testing::kolomUjung();
        QTest::addColumn<bool>("ditahan"); // the counter held by another desk, else its table gone
        QTest::addColumn<QString>("alasan");
        for (const testing::Ujung u : testing::semuaUjung)
            testing::barisUjung(u, "counter table missing")
                << false << core::DatabaseError(core::DatabaseError::Other, {}).message();
        testing::barisUjung(testing::Ujung::Server, "counter held by another desk")
            << true << visits::NomorTerkunci(visits::JenisNomor::Antrian, {}).message();
    }
    void queueNumberNotDrawn()
    {
        QFETCH(bool, ditahan);
        QFETCH(QString, alasan);
        FIXTURE_UJUNG(RegistrasiFixture, f);
        isiPasien(f);
        core::ModeAutoKode = QStringLiteral("MANUAL");
        CcRegistrasi w;
        std::unique_ptr<core::Database> mejaLain;
        if (ditahan) {
            f.sql("INSERT INTO REGISTRASIPASIENurut (TANGGAL, Nilai) VALUES (?, '4')", {f.hari()});
            testing::DatabaseFixture::tungguKunciSebentar(core::Koneksi());
            mejaLain = f.sambunganLain();
            mejaLain->begin();
            mejaLain->query("SELECT Nilai FROM REGISTRASIPASIENurut WHERE TANGGAL = ? FOR UPDATE", {f.hari()});
        } else {
            f.sql("DROP TABLE REGISTRASIPASIENurut");
        }
        const auto dilihat = f.platform.messages.shown.size();
        antrikan(&w, QStringLiteral("P1"));
        if (mejaLain)
            mejaLain->rollback();
        testing::prosesAcara(); // a held file is told after the keys typed during the wait
        QCOMPARE(f.platform.messages.shown.size(), dilihat + 1);
        QCOMPARE(f.platform.messages.lastText(), QStringLiteral("Pasien gagal dimasukkan ke dalam antrian!\n") + alasan);
        QCOMPARE(f.platform.messages.shown.back().style, 48);
        QCOMPARE(f.platform.messages.shown.back().title, QStringLiteral("Gagal"));
        QCOMPARE(f.hitung("REGISTRASIPASIEN"), 0);
        QCOMPARE(w.TxtNoAntri->text(), QStringLiteral("    "));
        QCOMPARE(w.TxtKodePasien->text(), QStringLiteral("P1"));
        if (ditahan)
            QCOMPARE(f.nilai("SELECT Nilai FROM REGISTRASIPASIENurut").toString(), QStringLiteral("4"));
    }

    void detailNeedsAPatient()
    {
        RegistrasiFixture f;
        CcRegistrasi w;
        w.detailKunjungan();
        QCOMPARE(f.platform.messages.lastText(), QStringLiteral("Isikan dahulu data pasien ! "));
    }

    void daftarQueuesTheNewPatientAtOnce()
    {
        RegistrasiFixture f;
        CcRegistrasi w;
        w.daftarPasienBaru();
        QPointer<visits::PasienBaru> d = w.pasienBaru();
        QVERIFY(d);
        d->BuatNomorRekamMedis();
        d->TxtNama->setText(QStringLiteral("Citra"));
        d->TxtLahirTanggal->setDate(QDate(1985, 2, 3));
        d->simpan();
        // Queued without "Setuju"; the confirmation that the number box opened is gone.
        QCOMPARE(f.nilai("SELECT NomorRekamMedis FROM REGISTRASIPASIEN").toString(), QStringLiteral("PSN0000001"));
        QCOMPARE(f.hitung("REGISTRASIPASIEN"), 1);
        QTRY_VERIFY(!w.konfirmasi());
        QCOMPARE(w.TxtNama1->text(), QStringLiteral("Citra"));
        QVERIFY(d);
        d->close();
        QTRY_VERIFY(!d);
    }

    // The confirmation from the keyboard: the number typed into the desk opens it on
    // "Setuju", shown with the keyboard's ring; Esc answers "Batal" wherever the focus is.
    void confirmationKeys_data()
    {
        QTest::addColumn<QString>("tombol");
        QTest::addColumn<bool>("antri");
        QTest::newRow("Enter: Setuju") << "enter" << true;
        QTest::newRow("Esc: Batal") << "esc" << false;
        QTest::newRow("Tab, Enter: Batal") << "tab enter" << false;
        QTest::newRow("Tab, Esc: Batal") << "tab esc" << false;
    }
    void confirmationKeys()
    {
        QFETCH(QString, tombol);
        QFETCH(bool, antri);
        RegistrasiFixture f;
        isiPasien(f);
        shell::pasangShell();
        shell::AaaaTheme::muat();
        visits::pasangRegistrasi();
        shell::FrmUtama* u = shell::FrmUtama::tampilkan();
        QVERIFY(QTest::qWaitForWindowActive(u));
        QPointer<CcRegistrasi> w = qobject_cast<CcRegistrasi*>(shell::bukaModul("registrasi"));
        QVERIFY(w);
        w->TxtKodePasien->setFocus();
        QTest::keyClicks(w->TxtKodePasien, QStringLiteral("P1"));
        QPointer<visits::KonfirmasiPasien> k = w->konfirmasi();
        QVERIFY(k);
        QVERIFY(QTest::qWaitForWindowActive(k));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(k->CmdSetuju));
        QVERIFY(k->CmdSetuju->FocusMarkShown());
        for (const QString& t : tombol.split(QLatin1Char(' '))) {
            QVERIFY(k);
            if (t == QLatin1String("tab")) {
                QTest::keyClick(k->windowHandle(), Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(k->CmdBatal));
                QVERIFY(k->CmdBatal->FocusMarkShown());
            } else {
                QTest::keyClick(k->windowHandle(), t == QLatin1String("esc") ? Qt::Key_Escape : Qt::Key_Return);
            }
        }
        QTRY_VERIFY(!k);
        QVERIFY(shell::utamaMenerimaMasukan());
        QCOMPARE(f.hitung("REGISTRASIPASIEN"), antri ? 1 : 0);
        // "Batal" empties the desk's number box; "Setuju" queues, and the box is emptied too.
        QCOMPARE(w->TxtKodePasien->text(), QString());
    }

    void dialogsOverTheMainWindow()
    {
        RegistrasiFixture f;
        isiPasien(f);
        shell::pasangShell();
        shell::AaaaTheme::muat();
        visits::pasangRegistrasi();
        QVERIFY(shell::FrmUtama::tampilkan());
        QPointer<CcRegistrasi> w = qobject_cast<CcRegistrasi*>(shell::bukaModul("registrasi"));
        QVERIFY(w);
        QCOMPARE(shell::bukaModul("registrasi"), static_cast<QWidget*>(w));

        // The picker's pick opens the confirmation, and the main window stays without
        // input after the picker has closed, until the confirmation is answered.
        w->cariPasien();
        QPointer<visits::PemilihPasien> p = w->pemilih();
        QVERIFY(p);
        QVERIFY(!shell::utamaMenerimaMasukan());
        p->LV1->selectRow(0);
        p->pilih();
        QTRY_VERIFY(!p);
        QPointer<visits::KonfirmasiPasien> k = w->konfirmasi();
        QVERIFY(k);
        QVERIFY(k->isVisible());
        QVERIFY(!shell::utamaMenerimaMasukan());
        k->setuju();
        QTRY_VERIFY(!k);
        QVERIFY(shell::utamaMenerimaMasukan());
        QCOMPARE(f.hitung("REGISTRASIPASIEN"), 1);

        // "Daftar": the main window stays without input after the save, until the dialog closes.
        w->daftarPasienBaru();
        QPointer<visits::PasienBaru> d = w->pasienBaru();
        d->TxtKode->setText(QStringLiteral("N1"));
        d->TxtNama->setText(QStringLiteral("Dodi"));
        d->TxtLahirTanggal->setDate(QDate(1980, 1, 1));
        d->simpan();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!shell::utamaMenerimaMasukan());
        d->close();
        QTRY_VERIFY(!d);
        QVERIFY(shell::utamaMenerimaMasukan());
        QCOMPARE(f.hitung("REGISTRASIPASIEN"), 2);

        w->keluar();
        QTRY_VERIFY(!w);
    }
};

QTEST_MAIN(TestRegistrasi)
#include "test_registrasi.moc"
