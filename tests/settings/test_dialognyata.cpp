// The settings window inside the main window with the real message boxes and file
// dialog: Enter on a success box does not save again, an operator is deleted after the
// question, the operator dialog's success box closes the dialog on its answer, and the
// maintenance dialog's backup and restore run through their dialogs.

#include "fixture.h"

#include "controls/tombolkilau.h"
#include "setup/frmpengaturandbhapus.h"
#include "core/connection.h"
#include "settings/frmoperator.h"
#include "settings/frmpengaturan.h"
#include "shell/dialog.h"
#include "shell/frmutama.h"
#include "support/realdialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace kliniva;
using testing::SettingsFixture;

namespace {

const QString kBerhasil =
    QStringLiteral("Pengaturan Header, Footer struk nota berhasil disimpan ke database pusat    ");

QStringList nama(settings::FrmPengaturan* w)
{
    QStringList out;
    for (int r = 0; r < w->LV1()->model()->rowCount(); ++r)
        out << w->LV1()->model()->index(r, settings::ModelOperator::kKolomNama).data().toString();
    return out;
}

} // namespace

class TestDialogNyata : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { SettingsFixture::bersihkan(); }

    // Enter on "Save", Enter on the success box: the box closes, the focus is back on
    // "Save", and the release of that Enter saves nothing more.
    void enterOnTheSuccessBoxSavesOnce()
    {
        SettingsFixture f(true);
        testing::RealDialogs real;
        settings::FrmPengaturan* w = f.buka();
        QVERIFY(w);
        testing::settle();
        QTRY_COMPARE(QApplication::activeWindow(), shell::FrmUtama::instance());
        w->TxtHeader1->setText(QStringLiteral("Klinik Sehat"));
        w->CmdHeader->setFocus();
        QTest::keyClick(w->CmdHeader, Qt::Key_Return);
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QCOMPARE(box->text(), kBerhasil);
        QCOMPARE(testing::ownerOf(box), shell::FrmUtama::instance());
        QTRY_VERIFY(box->isActiveWindow());

        // The press closes the box, the focus is back on "Save" for the release.
        testing::enterOn(box);
        QCOMPARE(QApplication::focusWidget(), w->CmdHeader);
        QTest::qWait(50);
        QVERIFY(testing::openBoxes().isEmpty());
        QCOMPARE(core::Koneksi().scalar("SELECT Nilai1 FROM PENGATURAN WHERE Jenis = 'Header'").toString(),
                 QStringLiteral("Klinik Sehat"));
    }

    void operatorDeleteAsksFirst()
    {
        SettingsFixture f(true);
        testing::RealDialogs real;
        f.tambahOperator("ana", "1");
        f.tambahOperator("budi", "2");
        settings::FrmPengaturan* w = f.buka();
        testing::settle();
        QCOMPARE(nama(w), (QStringList{"ana", "budi"}));

        w->pilihBaris(0);
        w->hapusOperator();
        QMessageBox* tanya = testing::waitForBox();
        QVERIFY(tanya);
        QCOMPARE(tanya->text(), QStringLiteral("Yakin hapus:    ana   ??"));
        QCOMPARE(testing::buttonTexts(tanya), (QStringList{"Yes", "No"}));
        QCOMPARE(testing::ownerOf(tanya), shell::FrmUtama::instance());
        QVERIFY(testing::press(tanya, QStringLiteral("No")));
        QCOMPARE(f.hitung("MASTERUSER"), 2);

        w->pilihBaris(0);
        w->hapusOperator();
        QCOMPARE(testing::answer(QStringLiteral("Yes")), QStringLiteral("Yakin hapus:    ana   ??"));
        QCOMPARE(f.hitung("MASTERUSER"), 1);
        QCOMPARE(nama(w), QStringList{"budi"});
        QVERIFY(testing::openBoxes().isEmpty());
    }

    // A new operator saved: the success box over the operator dialog; its answer closes
    // the dialog and refills the list, and the main window takes input again.
    void operatorSavedThenDialogCloses()
    {
        SettingsFixture f(true);
        testing::RealDialogs real;
        settings::FrmPengaturan* w = f.buka();
        testing::settle();
        w->tambahOperator();
        QPointer<settings::FrmOperator> d = w->dialogOperator();
        QVERIFY(d);
        QTRY_COMPARE(QApplication::activeWindow(), d.data());
        d->TxtNama->setText(QStringLiteral("citra"));
        d->TxtPassword1->setText(QStringLiteral("rahasia"));
        d->TxtPassword2->setText(QStringLiteral("rahasia"));
        QMetaObject::invokeMethod(d->CmdSimpan, "Click");
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("     Data operator baru berhasil disimpan        "));
        QCOMPARE(testing::ownerOf(box), d.data());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QTRY_VERIFY(!d);
        QCOMPARE(nama(w), QStringList{"citra"});
        QVERIFY(shell::utamaMenerimaMasukan());
    }
    // "Manage Database": two questions, the maintenance dialog over the main window, its
    // backup into a new file typed in the real save dialog, and the restore of that copy.
    void maintenanceBackupAndRestore()
    {
        SettingsFixture f(true);
        testing::RealDialogs real;
        f.tambahOperator("ana", "1");
        settings::FrmPengaturan* w = f.buka();
        testing::settle();
        w->manageDatabase();
        QCOMPARE(testing::answer(QStringLiteral("Yes")),
                 QStringLiteral("Masuk ke manage database ? Untuk melanjutkan klik Yes !   "));
        QMessageBox* kedua = testing::waitForBox();
        QVERIFY(kedua);
        QCOMPARE(testing::ownerOf(kedua), shell::FrmUtama::instance());
        QVERIFY(testing::press(kedua, QStringLiteral("Yes")));
        QPointer<setup::FrmPengaturanDBHapus> d = testing::shownWindow<setup::FrmPengaturanDBHapus>();
        QVERIFY(d);
        QTRY_COMPARE(QApplication::activeWindow(), d.data());

        QTemporaryDir dir;
        const QString salinan = dir.filePath(QStringLiteral("cadangan.mdb"));
        d->FungsiBackUpDatabase();
        QFileDialog* simpan = testing::waitForFileDialog();
        QVERIFY(simpan);
        QCOMPARE(testing::ownerOf(simpan), d.data());
        QVERIFY(testing::choose(simpan, salinan));
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Database berhasil dibackup"));
        QCOMPARE(testing::ownerOf(box), d.data());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QVERIFY(QFileInfo::exists(salinan));

        // The operator added after the copy goes with the restore.
        f.tambahOperator("budi", "2");
        d->FungsiRestoreDatabase();
        QVERIFY(testing::choose(testing::waitForFileDialog(), salinan));
        QMessageBox* peringatan = testing::waitForBox();
        QVERIFY(peringatan);
        QCOMPARE(peringatan->windowTitle(), QStringLiteral("PERINGATAN !!!"));
        QCOMPARE(testing::ownerOf(peringatan), d.data());
        QVERIFY(testing::press(peringatan, QStringLiteral("Yes")));
        QMessageBox* ulang = testing::waitForBox();
        QVERIFY(ulang);
        QCOMPARE(ulang->windowTitle(), QStringLiteral("Konfirmasi Ulang"));
        QCOMPARE(testing::buttonTexts(ulang), (QStringList{"OK", "Cancel"}));
        QVERIFY(testing::press(ulang, QStringLiteral("OK")));
        QMessageBox* hasil = testing::waitForBox();
        QVERIFY(hasil);
        QCOMPARE(hasil->text(), QStringLiteral("Database berhasil di-Restore  "));
        QCOMPARE(hasil->windowTitle(), QStringLiteral("Berhasil"));
        QCOMPARE(testing::ownerOf(hasil), d.data());
        QVERIFY(testing::press(hasil, QStringLiteral("OK")));
        QCOMPARE(f.hitung("MASTERUSER"), 1);
        d->close();
        testing::settle();
        QVERIFY(shell::utamaMenerimaMasukan());
    }
};

QTEST_MAIN(TestDialogNyata)
#include "test_dialognyata.moc"
