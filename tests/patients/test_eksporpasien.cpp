// The patient export read back from the workbook it writes, and the import button.

#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/database.h"
#include "core/globals.h"
#include "fixture.h"
#include "listwindow/eksporbertahap.h"
#include "patients/aapasien.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "support/diskpenuh.h"
#include "support/mainwindow.h"
#include "support/workbookuji.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>

#include <sys/stat.h>

using namespace kliniva;
using testing::PasienFixture;

namespace {

const QStringList kJudul{"Kode",       "Nama",          "Alamat",     "Alergi",          "Umur",
                         "Kelamin",    "LahirTempat",   "LahirTanggal", "Telpon",        "Pekerjaan",
                         "StatusNikah", "GolonganDarah", "keterangan", "TanggalRegistrasi", "BiayaRegistrasi"};

} // namespace

class TestEksporPasien : public QObject {
    Q_OBJECT
private slots:
    void exportReadsBackAsStored_data() { testing::barisUjung(); }
    void exportReadsBackAsStored()
    {
        FIXTURE_UJUNG(PasienFixture, f);
        f.sql("INSERT INTO MASTERPASIEN (Kode, Nama, Alamat, Umur, LahirTanggal, TanggalRegistrasi, BiayaRegistrasi) "
              "VALUES ('9', '=1+1', 'Jl. A\r\nRT 1', '007', NULL, ?, '12.50')",
              {QDate(2024, 2, 29)});
        f.sql("INSERT INTO MASTERPASIEN (Kode, Nama, LahirTanggal) VALUES ('10', '@SUM(A1)', ?)", {QDate(1985, 7, 1)});
        f.pasien("A1", "Ani");
        f.pasien("", "Tanpa nomor");

        const platform::HasilEkspor h = patients::eksporPasien()->tunggu();
        QVERIFY2(h.tertulis, qPrintable(h.galat));
        QVERIFY(h.terbuka);
        QCOMPARE(f.opener.opened, QStringList{h.path});
        QCOMPARE(h.baris, 3);

        // A private folder of its own.
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(QFileInfo(h.path).absolutePath()).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0700);

        const testing::WorkbookContent wb = testing::bacaWorkbook(h.path);
        QVERIFY2(wb.ok, qPrintable(wb.error));
        QCOMPARE(wb.sheetNames(), QStringList{"Sheet1"});
        const auto& rows = wb.sheets[0].rows;
        QCOMPARE(rows.size(), 4); // header, then 10, 9, A1 in text order; the empty number is left out
        QStringList judul;
        for (int k = 0; k < 15; ++k)
            judul << rows[0].value(k).toString();
        QCOMPARE(judul, kJudul);
        QCOMPARE(rows[1].value(0), QVariant(QStringLiteral("10")));
        QCOMPARE(rows[2].value(0), QVariant(QStringLiteral("9")));
        QCOMPARE(rows[3].value(0), QVariant(QStringLiteral("A1")));
        // Texts stay texts: no formula, no number.
        QCOMPARE(rows[2].value(1), QVariant(QStringLiteral("=1+1")));
        QCOMPARE(rows[1].value(1), QVariant(QStringLiteral("@SUM(A1)")));
        QCOMPARE(rows[2].value(4), QVariant(QStringLiteral("007")));
        QCOMPARE(rows[2].value(14), QVariant(QStringLiteral("12.50")));
        QCOMPARE(rows[2].value(2), QVariant(QStringLiteral("Jl. A\r\nRT 1")));
        // Dates are date cells; an empty date leaves its cell empty.
        QCOMPARE(rows[1].value(7).toDateTime(), QDateTime(QDate(1985, 7, 1), QTime(0, 0)));
        QCOMPARE(rows[2].value(13).toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
        QVERIFY(!rows[2].value(7).isValid());
        QVERIFY(!rows[3].value(13).isValid());

        const QByteArray sheet = testing::bagianWorkbook(h.path, "xl/worksheets/sheet1.xml");
        QVERIFY(!sheet.isEmpty());
        QVERIFY(!sheet.contains("<f>"));
        QVERIFY(sheet.contains("<cols>")); // fitted widths
        // Header format: A1 to Z1 bold and blue, nothing on the data rows.
        const QByteArray styles = testing::bagianWorkbook(h.path, "xl/styles.xml");
        QVERIFY(styles.contains("<b/>"));
        QVERIFY(styles.contains("FF0000FF"));
        QVERIFY(sheet.contains("r=\"Z1\""));
        QVERIFY(!sheet.contains("r=\"AA1\""));
    }

    void emptyTableGivesHeaderOnly_data() { testing::barisUjung(); }
    void emptyTableGivesHeaderOnly()
    {
        FIXTURE_UJUNG(PasienFixture, f);
        const platform::HasilEkspor h = patients::eksporPasien()->tunggu();
        QVERIFY(h.tertulis);
        const testing::WorkbookContent wb = testing::bacaWorkbook(h.path);
        QCOMPARE(wb.sheets.value(0).rows.size(), 1);
        QCOMPARE(wb.sheets[0].rows[0].value(12), QVariant(QStringLiteral("keterangan")));
    }

    // Rows that cannot be read give no workbook: an empty one would pass for a practice
    // without patients. The failed read is told once, the database's own words go to the
    // event log, and the result says nothing was written.
    void unreadableTableGivesNoWorkbook_data()
    {
        QTest::addColumn<bool>("rusak"); // the file damaged, or the connection closed
        QTest::newRow("damaged file") << true;
        QTest::newRow("connection closed") << false;
    }
    void unreadableTableGivesNoWorkbook()
    {
        QFETCH(bool, rusak);
        PasienFixture f;
        f.pasien("P1", "Ani");
        f.pasien("P2", "Budi");
        if (rusak)
            f.rusakkan({"MASTERPASIEN"});
        else
            core::TutupKoneksi();
        QPointer<listwindow::EksporBertahap> x = patients::eksporPasien();
        QTRY_COMPARE_WITH_TIMEOUT(f.platform.messages.shown.size(), size_t(1), 30000);
        QTRY_VERIFY(!x);
        QVERIFY(f.opener.opened.isEmpty());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        const auto m = f.platform.messages.shown.front();
        QCOMPARE(m.title, QStringLiteral("Data Tidak Dapat Dibaca"));
        QCOMPARE(m.style, 48);
        QVERIFY2(m.text.startsWith(rusak ? QStringLiteral("Data tidak dapat dibaca; berkas database mungkin rusak.")
                                         : QStringLiteral("Data tidak dapat dibaca.\r\n")),
                 qPrintable(m.text));
        QVERIFY2(!m.text.contains(QLatin1Char('(')), qPrintable(m.text));
        const QString rusakTeks = core::DatabaseError::summaryOf(core::DatabaseError::Damaged);
        if (rusak)
            QVERIFY(m.text.contains(rusakTeks));
        bool dicatat = false;
        for (const auto& [sumber, teks] : f.platform.eventLog.entries)
            dicatat = dicatat || (teks.startsWith(QStringLiteral("eksporPasien: "))
                                  && (!rusak || teks.contains(rusakTeks + QStringLiteral(" ("))));
        QVERIFY(dicatat);

        // Finished at once: the result says no workbook was written, and why.
        const platform::HasilEkspor h = patients::eksporPasien()->tunggu();
        QVERIFY(!h.tertulis);
        QCOMPARE(h.path, QString());
        QVERIFY(m.text.contains(h.galat));
        QCOMPARE(f.platform.messages.shown.size(), size_t(2));
        QVERIFY(f.opener.opened.isEmpty());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void twoExportsTwoWorkbooks()
    {
        PasienFixture f;
        f.pasien("P1", "Ani");
        const platform::HasilEkspor a = patients::eksporPasien()->tunggu();
        const platform::HasilEkspor b = patients::eksporPasien()->tunggu();
        QVERIFY(a.path != b.path);
        QVERIFY(QFileInfo::exists(a.path) && QFileInfo::exists(b.path));
        QCOMPARE(f.opener.opened.size(), 2);
    }

    void operatorToldWhereTheFileIsWhenItCannotBeOpened()
    {
        PasienFixture f;
        f.pasien("P1", "Ani");
        f.opener.fail = true;
        patients::AaPasien w;
        const int sebelum = w.model()->rowCount();
        QMetaObject::invokeMethod(w.tombol("CmdEksport"), "Click");
        // The click returns before the workbook is finished; the wait cursor stays till then.
        QVERIFY(f.opener.opened.isEmpty());
        QVERIFY(QApplication::overrideCursor());
        QTRY_COMPARE_WITH_TIMEOUT(f.opener.opened.size(), 1, 30000);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QCOMPARE(f.platform.messages.shown.size(), size_t(1));
        QVERIFY(f.platform.messages.lastText().contains(f.opener.opened[0]));
        QCOMPARE(w.model()->rowCount(), sebelum);
    }

    // The window closed while its export runs: the export ends all the same, whole.
    void windowClosedWhileExporting()
    {
        PasienFixture f;
        {
            // More than the first part: the rest is read after the window is gone.
            core::Transaction tx(core::Koneksi());
            for (int i = 0; i < 2500; ++i)
                f.pasien(QStringLiteral("P%1").arg(i, 4, 10, QChar('0')), QStringLiteral("Nama"));
            tx.commit();
        }
        auto* w = new patients::AaPasien;
        QMetaObject::invokeMethod(w->tombol("CmdEksport"), "Click");
        delete w;
        QTRY_COMPARE_WITH_TIMEOUT(f.opener.opened.size(), 1, 30000);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        const QList<QVariantList> rows = testing::bacaWorkbook(f.opener.opened.at(0)).sheets.value(0).rows;
        QCOMPARE(rows.size(), 2501);
        QCOMPARE(rows.last().value(0).toString(), QStringLiteral("P2499"));
    }

    // The export onto a full disk (the folder for temporary files on it): the operator reads
    // the words of a write on a full disk, with the folder whose disk it is, instead of the
    // library's; nothing of the workbook is left there, nothing is opened. With room again
    // the export is made.
    void exportOntoAFullDisk()
    {
        testing::DiskPenuh disk;
        if (!disk.ok())
            QSKIP(qPrintable(disk.alasan()));
        PasienFixture f;
        for (int i = 0; i < 200; ++i)
            f.pasien(QStringLiteral("P%1").arg(i, 3, 10, QChar('0')), QStringLiteral("Nama pasien %1").arg(i));
        const testing::FolderSementara sementara(disk.folder());
        const QStringList sebelum = testing::isiFolder(disk.folder());
        patients::AaPasien w;
        QMetaObject::invokeMethod(w.tombol("CmdEksport"), "Click");
        QTRY_COMPARE_WITH_TIMEOUT(f.platform.messages.shown.size(), size_t(1), 30000);
        const auto m = f.platform.messages.shown.front();
        QCOMPARE(m.text, QStringLiteral("Eksport gagal: Tempat penyimpanan sudah penuh.\r\nBeri ruang kosong pada disk "
                                        "yang penuh (%1), lalu coba lagi.")
                             .arg(QDir(disk.folder()).canonicalPath()));
        QCOMPARE(m.title, QStringLiteral("Gagal"));
        QCOMPARE(m.style, int(platform::StyleExclamation));
        QVERIFY(f.opener.opened.isEmpty());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QCOMPARE(testing::isiFolder(disk.folder()), sebelum);

        disk.kosongkan();
        QMetaObject::invokeMethod(w.tombol("CmdEksport"), "Click");
        QTRY_COMPARE_WITH_TIMEOUT(f.opener.opened.size(), 1, 30000);
        QCOMPARE(f.platform.messages.shown.size(), size_t(1));
        QVERIFY(f.opener.opened.at(0).startsWith(QDir(disk.folder()).canonicalPath() + QLatin1Char('/')));
        QCOMPARE(testing::bacaWorkbook(f.opener.opened.at(0)).sheets.value(0).rows.size(), 201);
    }

    void exportWithoutMessageWhenOpened()
    {
        PasienFixture f;
        patients::AaPasien w;
        w.TxtCari()->setText("x");
        QMetaObject::invokeMethod(w.tombol("CmdEksport"), "Click");
        QTRY_COMPARE_WITH_TIMEOUT(f.opener.opened.size(), 1, 30000);
        QVERIFY(f.platform.messages.shown.empty());
        QCOMPARE(w.TxtCari()->text(), QStringLiteral("x"));
    }

    // "Import xls" brings the import window registered under its key: built at the first
    // press, brought to the front at the second, the list staying open behind it.
    void importButtonBringsTheRegisteredImportWindow()
    {
        PasienFixture f;
        patients::pasangPasien();
        int dibuat = 0;
        testing::registerStandIn(QStringLiteral("AaPasienImport"), dibuat);
        const auto lepas = qScopeGuard([] { shell::daftarkanModul(QStringLiteral("AaPasienImport"), {}); });
        auto* w = testing::openModule<patients::AaPasien>(QStringLiteral("pasien"));
        QVERIFY(w);
        QMetaObject::invokeMethod(w->tombol("CmdImport"), "Click");
        QWidget* imp = shell::modulTerbuka(QStringLiteral("AaPasienImport"));
        QVERIFY(imp);
        QCOMPARE(shell::FrmUtama::instance()->mdi()->activeSubWindow()->widget(), imp);
        shell::bukaModul(QStringLiteral("pasien"));
        QMetaObject::invokeMethod(w->tombol("CmdImport"), "Click");
        QCOMPARE(dibuat, 1);
        QCOMPARE(shell::modulTerbuka(QStringLiteral("AaPasienImport")), imp);
        QCOMPARE(shell::FrmUtama::instance()->mdi()->activeSubWindow()->widget(), imp);
        QCOMPARE(shell::modulTerbuka(QStringLiteral("pasien")), w);
        testing::closeMainWindow();
    }
};

QTEST_MAIN(TestEksporPasien)
#include "test_eksporpasien.moc"
