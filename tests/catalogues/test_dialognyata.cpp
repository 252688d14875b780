// The catalogue lists inside the main window with the real message boxes: a deletion is
// told over the main window once the delete dialog has closed and refills the list on the
// answer; a save shortcut whose check refuses types nothing into the fields.

#include "catalogues/aakataloginput.h"
#include "catalogues/katalog.h"
#include "controls/tombolkilau.h"
#include "fixture.h"
#include "listwindow/jendelamaster.h"
#include "platform/services.h"
#include "shell/dialog.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "support/mainwindow.h"
#include "support/realdialogs.h"
#include "support/berkasditahan.h"
#include "support/kotaksibuk.h"
#include "support/serverditahan.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include <chrono>

using namespace kliniva;
using catalogues::JenisKatalog;
using testing::KatalogFixture;

namespace {

catalogues::JendelaKatalog* bukaDaftar(const catalogues::Katalog& k)
{
    catalogues::pasangKatalog();
    return testing::openModule<catalogues::JendelaKatalog>(k.kunciPita);
}

} // namespace

class TestDialogNyata : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { testing::closeMainWindow(); }

    void deleteIsToldOverTheMainWindow_data()
    {
        QTest::addColumn<JenisKatalog>("jenis");
        QTest::newRow("pemeriksaan fisik") << JenisKatalog::PemeriksaanFisik;
        QTest::newRow("tindakan") << JenisKatalog::Tindakan;
        QTest::newRow("layanan tambahan") << JenisKatalog::LayananTambahan;
        QTest::newRow("diagnosis") << JenisKatalog::Diagnosis;
    }
    void deleteIsToldOverTheMainWindow()
    {
        QFETCH(JenisKatalog, jenis);
        const catalogues::Katalog& k = catalogues::katalog(jenis);
        KatalogFixture f;
        testing::RealDialogs real;
        if (k.diagnosis()) {
            f.diagnosis("K1", "Satu", {}, "Umum", "100");
            f.diagnosis("K2", "Dua", {}, "Umum", "200");
        } else {
            f.entri(k, "K1", "Satu", "100");
            f.entri(k, "K2", "Dua", "200");
        }
        catalogues::JendelaKatalog* daftar = bukaDaftar(k);
        QVERIFY(daftar);
        daftar->pilihBaris(testing::kolomDaftar(*daftar, 1).indexOf("K1"));
        daftar->hapus();
        QMessageBox* box = testing::pressDelete();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Data berhasil dihapus    "));
        QCOMPARE(box->windowTitle(), QStringLiteral(" "));
        QCOMPARE(box->icon(), QMessageBox::Information);
        QCOMPARE(testing::buttonTexts(box), QStringList{"OK"});
        QCOMPARE(testing::ownerOf(box), shell::FrmUtama::instance());
        QCOMPARE(f.nilai(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Kode = 'K1'").arg(k.tabel)).toInt(), 0);
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QCOMPARE(testing::kolomDaftar(*daftar, 1), QStringList{"K2"});
        QVERIFY(testing::openBoxes().isEmpty());
        QVERIFY(shell::utamaMenerimaMasukan());
    }

    // Ctrl+S or Alt+S with an empty code: the box says so over the dialog, with the focus,
    // and no "s" lands in the code box; the code typed after it is stored as typed.
    void refusedSaveKeyTypesNothing_data()
    {
        QTest::addColumn<int>("modifier");
        QTest::newRow("Alt+S") << int(Qt::AltModifier);
        QTest::newRow("Ctrl+S") << int(Qt::ControlModifier);
    }
    void refusedSaveKeyTypesNothing()
    {
        QFETCH(int, modifier);
        const catalogues::Katalog& k = catalogues::katalog(JenisKatalog::PemeriksaanFisik);
        KatalogFixture f;
        testing::RealDialogs real;
        catalogues::JendelaKatalog* daftar = bukaDaftar(k);
        QVERIFY(daftar);
        daftar->tambah();
        QPointer<catalogues::AaKatalogInput> d = daftar->dialogInput();
        QVERIFY(d);
        QTRY_COMPARE(QApplication::activeWindow(), d.data());
        d->TxtKode->setFocus();

        QTest::keyClick(d->TxtKode, Qt::Key_S, Qt::KeyboardModifiers(modifier));
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("     Kode harus diisi    "));
        QCOMPARE(testing::ownerOf(box), d.data());
        QTRY_VERIFY(box->isActiveWindow());
        QCOMPARE(d->TxtKode->text(), QString());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QTRY_COMPARE(QApplication::focusWidget(), d->TxtKode);

        QTest::keyClicks(d->TxtKode, QStringLiteral("PF03"));
        d->TxtNama->setPlainText(QStringLiteral("Periksa"));
        QTest::keyClick(d->TxtKode, Qt::Key_S, Qt::KeyboardModifiers(modifier));
        QCOMPARE(testing::answer(QStringLiteral("OK")), QStringLiteral(" Data berhasil disimpan    "));
        QTRY_VERIFY(!d);
        QCOMPARE(f.nilai(QStringLiteral("SELECT Kode FROM %1").arg(k.tabel)).toString(), QStringLiteral("PF03"));
        QCOMPARE(testing::kolomDaftar(*daftar, 1), QStringList{"PF03"});
        QVERIFY(testing::openBoxes().isEmpty());
    }

    // A diagnosis whose name was changed at another desk since its dialog opened: the save that
    // changes the name is refused over the dialog, which keeps what was typed; the other desk's
    // entry stays. Edit on a file
    // another program holds: told as busy over the main window, no dialog.
    void entryChangedMeanwhileOrNotRead()
    {
        testing::BerkasDitahan tahan(300);
        KatalogFixture f;
        testing::RealDialogs real;
        f.diagnosis("D1", "Flu", "catatan", "Umum", "5000");
        catalogues::JendelaKatalog* daftar = bukaDaftar(catalogues::katalog(JenisKatalog::Diagnosis));
        QVERIFY(daftar);
        daftar->edit();
        QPointer<catalogues::AaKatalogInput> d = daftar->dialogInput();
        QVERIFY(d);
        QTRY_COMPARE(QApplication::activeWindow(), d.data());
        f.sambunganLain()->execute(QStringLiteral("UPDATE MASTERDIAGNOSIS SET Nama = 'Flu berat'"));
        d->TxtNama->setPlainText(QStringLiteral("Influenza"));
        testing::klikTombol(d->CmdSimpanEdit);
        QMessageBox* box = testing::waitForBox();
        QCOMPARE(testing::differs(box,
                                  QStringLiteral("Data ini sudah diubah di tempat lain sejak dibuka. Tutup lalu buka "
                                                 "kembali untuk mengedit."),
                                  QStringLiteral("Gagal"), QMessageBox::Warning, d),
                 QString());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->TxtNama->toPlainText(), QStringLiteral("Influenza"));
        QCOMPARE(f.nilai(QStringLiteral("SELECT Nama FROM MASTERDIAGNOSIS")).toString(), QStringLiteral("Flu berat"));
        d->close();
        QTRY_VERIFY(!d);

        tahan.tahan(f.db);
        tahan.aksiBaru();
        daftar->edit();
        QCOMPARE(testing::kotakSibuk(tahan, shell::FrmUtama::instance(), box), QString());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        testing::settle();
        QVERIFY(!daftar->dialogInput());
        QVERIFY(testing::openBoxes().isEmpty());
    }

    // A procedure edited on a server while another program holds its table (LOCK TABLES ...
    // READ), "Simpan" clicked, and pressed again during the wait (Enter and Space on it,
    // Alt+S, a click) as the window system hands over what was typed meanwhile: one wait,
    // then one box over the dialog that says nothing was stored. Answered, nothing more
    // waits or comes; the dialog keeps what was typed and the stored row is as it was.
    void entryEditPressedAgainOnAHeldServerTable()
    {
        testing::ServerDitahan tahan{std::chrono::seconds(1)};
        KatalogFixture f(testing::Ujung::Server);
        if (!f.siap())
            QSKIP(TANPA_SERVER_UJI);
        const catalogues::Katalog& k = catalogues::katalog(JenisKatalog::Tindakan);
        f.entri(k, "T1", "Jahit", "100");
        testing::RealDialogs real;
        catalogues::JendelaKatalog* daftar = bukaDaftar(k);
        QVERIFY(daftar);
        daftar->edit();
        QPointer<catalogues::AaKatalogInput> d = daftar->dialogInput();
        QVERIFY(d);
        QTRY_COMPARE(QApplication::activeWindow(), d.data());
        d->TxtNama->setPlainText(QStringLiteral("Jahit luka"));

        tahan.tahanTabel(f.server->login(), k.tabel);
        QCOMPARE(testing::tekanLagiSelamaDitahan(tahan, d->CmdSimpanEdit, Qt::Key_S, d), QString());
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->TxtNama->toPlainText(), QStringLiteral("Jahit luka"));
        tahan.lepas();
        QCOMPARE(f.nilai(QStringLiteral("SELECT Nama FROM %1").arg(k.tabel)).toString(), QStringLiteral("Jahit"));
        d->close();
    }
};

QTEST_MAIN(TestDialogNyata)
#include "test_dialognyata.moc"
