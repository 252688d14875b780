// The patient list, its dialogs and the patient card with the real message boxes and file
// dialog: what the operator is told appears over the window it concerns, once, and its
// answer goes on with the flow.

#include "controls/tombolkilau.h"
#include "fixture.h"
#include "patients/aapasien.h"
#include "patients/aapasieninput.h"
#include "patients/frmkartu.h"
#include "shell/dialog.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "support/mainwindow.h"
#include "support/realdialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using namespace kliniva;
using testing::PasienFixture;

namespace {

patients::AaPasien* bukaDaftar()
{
    patients::pasangPasien();
    return testing::openModule<patients::AaPasien>(QStringLiteral("pasien"));
}

QStringList kode(const patients::AaPasien& w)
{
    QStringList out;
    for (int r = 0; r < w.model()->rowCount(); ++r)
        out << w.model()->sel(r, 1);
    return out;
}

} // namespace

class TestDialogNyata : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { testing::closeMainWindow(); }

    void deleteIsToldOverTheMainWindow()
    {
        PasienFixture f;
        testing::RealDialogs real;
        f.pasien("P1", "Ani", {}, QDate(2024, 1, 2));
        f.pasien("P2", "Budi", {}, QDate(2024, 1, 1));
        patients::AaPasien* w = bukaDaftar();
        QVERIFY(w);
        w->pilihBaris(0);
        w->hapus();
        QMessageBox* box = testing::pressDelete();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Data berhasil dihapus    "));
        QCOMPARE(box->windowTitle(), QStringLiteral(" "));
        QCOMPARE(testing::ownerOf(box), shell::FrmUtama::instance());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QCOMPARE(kode(*w), QStringList{"P2"});
        QVERIFY(shell::utamaMenerimaMasukan());
    }

    // Alt+S on an empty number: the box over the dialog takes the focus, no letter is
    // typed, and the answer puts the focus back into the number box. Then Enter on the
    // save button and Enter on the success box: the dialog closes, the list refills, and
    // the release of that second Enter saves nothing again.
    void entryDialogAsTheOperatorGoes()
    {
        PasienFixture f;
        testing::RealDialogs real;
        patients::AaPasien* w = bukaDaftar();
        w->tambah();
        QPointer<patients::AaPasienInput> d = w->dialogInput();
        QVERIFY(d);
        QTRY_COMPARE(QApplication::activeWindow(), d.data());
        d->TxtNama->setText(QStringLiteral("Citra"));
        d->TxtKode->setFocus();
        QTest::keyClick(d->TxtKode, Qt::Key_S, Qt::AltModifier);
        QMessageBox* tolak = testing::waitForBox();
        QVERIFY(tolak);
        QCOMPARE(tolak->text(), QStringLiteral("     No Rekam Medis harus diisi    "));
        QCOMPARE(testing::ownerOf(tolak), d.data());
        QTRY_VERIFY(tolak->isActiveWindow());
        QCOMPARE(d->TxtKode->text(), QString());
        QVERIFY(testing::press(tolak, QStringLiteral("OK")));
        QTRY_COMPARE(QApplication::focusWidget(), d->TxtKode);
        QCOMPARE(f.nilai("SELECT COUNT(*) FROM MASTERPASIEN").toInt(), 0);

        d->TxtKode->setText(QStringLiteral("P7"));
        d->CmdSimpan->setFocus();
        QTest::keyClick(d->CmdSimpan, Qt::Key_Return);
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral(" Data berhasil disimpan    "));
        QCOMPARE(testing::ownerOf(box), d.data());
        testing::enterOn(box);
        QTRY_VERIFY(!d);
        QVERIFY(testing::openBoxes().isEmpty());
        QCOMPARE(kode(*w), QStringList{"P7"});
        QCOMPARE(f.nilai("SELECT COUNT(*) FROM MASTERPASIEN").toInt(), 1);
    }

    // A file that is no picture, chosen in the real file dialog of the patient card.
    void cardPhotoThatIsNoPicture()
    {
        PasienFixture f;
        testing::RealDialogs real;
        QTemporaryDir dir;
        const QString palsu = testing::writeFile(dir.filePath(QStringLiteral("foto.jpg")), "bukan gambar");
        patients::pasangPasien();
        testing::openMainWindow();
        QPointer<patients::FrmKartu> kartu = patients::FrmKartu::tampilkan();
        QTRY_COMPARE(QApplication::activeWindow(), kartu.data());
        kartu->MuatFoto();
        QFileDialog* pilih = testing::waitForFileDialog();
        QVERIFY(pilih);
        QCOMPARE(testing::ownerOf(pilih), kartu.data());
        QVERIFY(testing::choose(pilih, palsu));
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("ErrorException"));
        QCOMPARE(box->text(),
                 QStringLiteral("Err Number: 481\r\nErr Source: KLINIVA\r\nErr Description: Invalid picture\r\n"));
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QCOMPARE(testing::buttonTexts(box), (QStringList{"OK", "Cancel"}));
        QCOMPARE(testing::ownerOf(box), kartu.data());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QVERIFY(kartu);
        kartu->close();
    }
};

QTEST_MAIN(TestDialogNyata)
#include "test_dialognyata.moc"
