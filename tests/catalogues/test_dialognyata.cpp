// The catalogue lists inside the main window with the real message boxes: a deletion is
// told over the main window once the delete dialog has closed and refills the list on the
// answer; a save shortcut whose check refuses types nothing into the fields; a stored
// category picked from the diagnosis dialog's drop-down is saved whole.

#include "catalogues/aakataloginput.h"
#include "catalogues/katalog.h"
#include "controls/tombolkilau.h"
#include "core/angka.h"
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

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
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

// The diagnosis list in the main window and its entry dialog, opened by "Edit" (or "Tambah")
// and active; no dialog when none came.
struct EntriDiagnosis {
    catalogues::JendelaKatalog* daftar = nullptr;
    QPointer<catalogues::AaKatalogInput> dialog;
};

EntriDiagnosis bukaEntriDiagnosis(bool edit)
{
    EntriDiagnosis e;
    e.daftar = bukaDaftar(catalogues::katalog(JenisKatalog::Diagnosis));
    if (!e.daftar)
        return e;
    edit ? e.daftar->edit() : e.daftar->tambah();
    e.dialog = e.daftar->dialogInput();
    if (e.dialog && !QTest::qWaitFor([&e] { return QApplication::activeWindow() == e.dialog.data(); }))
        e.dialog = nullptr;
    return e;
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
    // and no "s" lands in the code box; then with a fee typed beyond what its column holds
    // written out ("1e300": 301 digits), the box names the fee and the focus goes back to it;
    // the code typed and the largest fee that fits (250 digits written out) are stored.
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
        d->TxtBiaya->setText(QStringLiteral("1e300"));
        QTest::keyClick(d->TxtKode, Qt::Key_S, Qt::KeyboardModifiers(modifier));
        box = testing::waitForBox();
        QCOMPARE(testing::differs(box, QStringLiteral("     Biaya terlalu besar untuk disimpan    "), QString(),
                                  QMessageBox::NoIcon, d.data()),
                 QString());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QTRY_COMPARE(QApplication::focusWidget(), d->TxtBiaya);
        QCOMPARE(f.nilai(QStringLiteral("SELECT COUNT(*) FROM %1").arg(k.tabel)).toInt(), 0);

        d->TxtBiaya->selectAll();
        QTest::keyClicks(d->TxtBiaya, QStringLiteral("1e250"));
        QTest::keyClick(d->TxtKode, Qt::Key_S, Qt::KeyboardModifiers(modifier));
        QCOMPARE(testing::answer(QStringLiteral("OK")), QStringLiteral(" Data berhasil disimpan    "));
        QTRY_VERIFY(!d);
        QCOMPARE(f.nilai(QStringLiteral("SELECT Kode FROM %1").arg(k.tabel)).toString(), QStringLiteral("PF03"));
        const QString biaya = f.nilai(QStringLiteral("SELECT Biaya FROM %1").arg(k.tabel)).toString();
        QCOMPARE(biaya.size(), 250); // 1e250 is held as a double just below it
        QCOMPARE(core::angkaBiaya(biaya), 1e250);
        QCOMPARE(testing::kolomDaftar(*daftar, 1), QStringList{"PF03"});
        QVERIFY(testing::openBoxes().isEmpty());
    }

    // A stored category longer than the box takes (259 characters, written by another
    // program), picked from the diagnosis dialog's drop-down by the mouse, by Down, or in its
    // open list by its first letter and Enter, comes in whole and is saved whole: no category
    // is made of its first 250 characters. A key that would lengthen it is refused.
    void longStoredCategoryPickedIsSavedWhole_data()
    {
        QTest::addColumn<QString>("cara");
        QTest::newRow("mouse") << "mouse";
        QTest::newRow("Down") << "Down";
        QTest::newRow("open list, first letter, Enter") << "list";
    }
    void longStoredCategoryPickedIsSavedWhole()
    {
        QFETCH(QString, cara);
        KatalogFixture f;
        testing::RealDialogs real;
        const QString panjang = QStringLiteral("Penyakit ") + QString(250, QLatin1Char('k'));
        f.diagnosis("D1", "Flu", {}, panjang, "5000");
        QPointer<catalogues::AaKatalogInput> d = bukaEntriDiagnosis(false).dialog;
        QVERIFY(d);
        d->TxtKode->setFocus();
        QTest::keyClicks(d->TxtKode, QStringLiteral("D2"));
        d->TxtNama->setPlainText(QStringLiteral("Demam"));
        QComboBox* kategori = d->TxtKategori;
        QAbstractItemView* daftarKategori = kategori->view();
        kategori->setFocus();
        QTRY_VERIFY(kategori->hasFocus());
        if (cara == QLatin1String("mouse")) {
            QTest::mouseClick(kategori, Qt::LeftButton, {}, QPoint(kategori->width() - 5, kategori->height() / 2));
            QTRY_VERIFY(daftarKategori->isVisible());
            // The entry's start: its text runs far past the list's width.
            const QPoint entri(8, daftarKategori->visualRect(daftarKategori->model()->index(0, 0)).center().y());
            // The list takes no release until the one of the click that opened it is past.
            QTRY_VERIFY((QTest::mouseClick(daftarKategori->viewport(), Qt::LeftButton, {}, entri),
                         !daftarKategori->isVisible()));
        } else if (cara == QLatin1String("Down")) {
            QTest::keyClick(kategori, Qt::Key_Down);
        } else {
            QTest::keyClick(kategori, Qt::Key_Down, Qt::AltModifier);
            QTRY_VERIFY(daftarKategori->isVisible());
            QTest::keyClick(daftarKategori, Qt::Key_P);
            QTest::keyClick(daftarKategori, Qt::Key_Return);
            QTRY_VERIFY(!daftarKategori->isVisible());
        }
        QCOMPARE(kategori->currentText(), panjang);
        kategori->lineEdit()->end(false);
        QTest::keyClick(kategori, Qt::Key_X);
        QCOMPARE(kategori->currentText(), panjang);

        QTest::keyClick(kategori, Qt::Key_S, Qt::AltModifier);
        QCOMPARE(testing::answer(QStringLiteral("OK")), QStringLiteral(" Data berhasil disimpan    "));
        QTRY_VERIFY(!d);
        QCOMPARE(f.nilai(QStringLiteral("SELECT Kategori FROM MASTERDIAGNOSIS WHERE Kode = 'D2'")).toString(), panjang);
        QCOMPARE(f.nilai(QStringLiteral("SELECT COUNT(DISTINCT Kategori) FROM MASTERDIAGNOSIS")).toInt(), 1);
        QVERIFY(testing::openBoxes().isEmpty());
    }

    // A diagnosis whose name was changed at another desk since its dialog opened: the save that
    // changes the name is refused over the dialog, naming the field, and the dialog keeps what
    // was typed; the other desk's entry stays. Edit on a file another program holds: told as
    // busy over the main window, no dialog.
    void entryChangedMeanwhileOrNotRead()
    {
        testing::BerkasDitahan tahan(300);
        KatalogFixture f;
        testing::RealDialogs real;
        f.diagnosis("D1", "Flu", "catatan", "Umum", "5000");
        auto [daftar, d] = bukaEntriDiagnosis(true);
        QVERIFY(d);
        f.sambunganLain()->execute(QStringLiteral("UPDATE MASTERDIAGNOSIS SET Nama = 'Flu berat'"));
        d->TxtNama->setPlainText(QStringLiteral("Influenza"));
        testing::klikTombol(d->CmdSimpanEdit);
        QMessageBox* box = testing::waitForBox();
        QCOMPARE(
            testing::differs(box,
                             QStringLiteral("Data ini sudah diubah di tempat lain sejak dibuka. Tutup lalu buka "
                                            "kembali untuk mengedit.\nIsian yang diubah di tempat lain: \"Nama\"."),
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
