// The medical records inside the main window with the real message boxes and file dialog:
// deletion is told over the main window after the delete dialog has closed, a photograph
// that is no picture is told over the entry dialog, and a refused save key types nothing.

#include "controls/tombolkilau.h"
#include "fixture.h"
#include "platform/services.h"
#include "records/aarm.h"
#include "records/aarminput.h"
#include "shell/dialog.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "support/mainwindow.h"
#include "support/realdialogs.h"
#include "support/berkasditahan.h"
#include "support/kotaksibuk.h"
#include "visits/cctransaksigambar.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

using namespace kliniva;
using testing::RekamMedisFixture;

namespace {

records::AaRM* bukaDaftar()
{
    records::pasangRekamMedis();
    return testing::openModule<records::AaRM>(records::kKunciRM);
}

QStringList kunci(const records::AaRM& w)
{
    QStringList out;
    for (int r = 0; r < w.model()->rowCount(); ++r)
        out << w.model()->kunci(r);
    return out;
}

} // namespace

class TestDialogNyata : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { testing::closeMainWindow(); }

    // A record deleted, and one already gone: both told over the main window once the
    // delete dialog has closed, the list refilled on the answer.
    void deleteIsToldOverTheMainWindow_data()
    {
        QTest::addColumn<bool>("sudahHilang");
        QTest::addColumn<QString>("teks");
        QTest::addColumn<QString>("judul");
        QTest::newRow("deleted") << false << "Data berhasil dihapus    " << " ";
        QTest::newRow("already gone") << true << "Data tidak terhapus: data rekam medis ini sudah tidak ada."
                                      << "Gagal";
    }
    void deleteIsToldOverTheMainWindow()
    {
        QFETCH(bool, sudahHilang);
        QFETCH(QString, teks);
        QFETCH(QString, judul);
        RekamMedisFixture f;
        testing::RealDialogs real;
        f.rekam("RM-1", {{"PasienKode", "P1"}, {"Tanggal", QDate(2024, 1, 1)}});
        f.rekam("RM-2", {{"PasienKode", "P2"}, {"Tanggal", QDate(2024, 1, 2)}});
        records::AaRM* w = bukaDaftar();
        QVERIFY(w);
        w->pilihBaris(kunci(*w).indexOf("RM-1"));
        w->hapus();
        if (sudahHilang)
            f.sql("DELETE FROM TRANSAKSILAYANAN WHERE Faktur = 'RM-1'");
        QMessageBox* box = testing::pressDelete();
        QVERIFY(box);
        QCOMPARE(box->text(), teks);
        QCOMPARE(box->windowTitle(), judul);
        QCOMPARE(testing::ownerOf(box), shell::FrmUtama::instance());
        QCOMPARE(kunci(*w).size(), 2); // refilled only on the answer
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QCOMPARE(kunci(*w), QStringList{"RM-2"});
        QVERIFY(shell::utamaMenerimaMasukan());
    }

    // The entry's photograph: a file that is no picture, chosen in the real file dialog,
    // is told over the entry dialog, which keeps the picture it had.
    void photoThatIsNoPicture()
    {
        RekamMedisFixture f;
        testing::RealDialogs real;
        QByteArray lama;
        const QString jpeg = f.jpeg("lama.jpg", Qt::red, &lama);
        const QString palsu = f.berkas("x.jpg", "bukan gambar");
        records::AaRM* w = bukaDaftar();
        w->tambah();
        QPointer<records::AaRMInput> d = w->dialogInput();
        QVERIFY(d);
        QTRY_COMPARE(QApplication::activeWindow(), d.data());

        testing::klikTombol(d->CmdFoto(1));
        QVERIFY(testing::choose(testing::waitForFileDialog(), jpeg));
        QVERIFY(testing::openBoxes().isEmpty());
        QCOMPARE(d->slot(1)->data(), lama);

        testing::klikTombol(d->CmdFoto(1));
        QFileDialog* pilih = testing::waitForFileDialog();
        QVERIFY(pilih);
        QCOMPARE(testing::ownerOf(pilih), d.data());
        QVERIFY(testing::choose(pilih, palsu));
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("ErrorException"));
        QVERIFY(box->text().startsWith(QStringLiteral("Err Number: 481\r\n")));
        QVERIFY(box->text().contains(palsu));
        QCOMPARE(testing::ownerOf(box), d.data());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QVERIFY(d);
        QCOMPARE(d->slot(1)->data(), lama);
    }

    // The entry's checks over the dialog, each with the focus back in its box once answered,
    // no "s" typed: the record number missing, then a fee beyond what its column holds
    // written out, named; nothing stored.
    void refusedSaveKeyTypesNothing()
    {
        RekamMedisFixture f;
        testing::RealDialogs real;
        records::AaRM* w = bukaDaftar();
        w->tambah();
        QPointer<records::AaRMInput> d = w->dialogInput();
        QVERIFY(d);
        QTRY_COMPARE(QApplication::activeWindow(), d.data());
        d->TxtFaktur->setFocus();
        QTest::keyClick(d->TxtFaktur, Qt::Key_S, Qt::AltModifier);
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("     Kode transaksi harus diisi    "));
        QCOMPARE(testing::ownerOf(box), d.data());
        QCOMPARE(d->TxtFaktur->text(), QString());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QTRY_COMPARE(QApplication::focusWidget(), d->TxtFaktur);
        QCOMPARE(f.jumlah(), 0);

        QTest::keyClicks(d->TxtFaktur, QStringLiteral("RM-9"));
        d->TxtTotalBiaya->setText(QStringLiteral("1e300"));
        QTest::keyClick(d->TxtFaktur, Qt::Key_S, Qt::AltModifier);
        box = testing::waitForBox();
        QCOMPARE(testing::differs(box, QStringLiteral("     TotalBiaya terlalu besar untuk disimpan    "), QString(),
                                  QMessageBox::NoIcon, d.data()),
                 QString());
        QCOMPARE(d->TxtFaktur->text(), QStringLiteral("RM-9"));
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QTRY_COMPARE(QApplication::focusWidget(), d->TxtTotalBiaya);
        QCOMPARE(f.jumlah(), 0);
        d->close();
    }

    // A record number already taken: the save's refusal stands over the entry dialog,
    // which stays open with what was typed.
    void saveOfATakenNumber()
    {
        RekamMedisFixture f;
        testing::RealDialogs real;
        f.rekam("RM-1", {{"PasienKode", "P1"}, {"Tanggal", QDate(2024, 1, 1)}});
        records::AaRM* w = bukaDaftar();
        w->tambah();
        QPointer<records::AaRMInput> d = w->dialogInput();
        QVERIFY(d);
        QTRY_COMPARE(QApplication::activeWindow(), d.data());
        d->TxtFaktur->setText(QStringLiteral("RM-1"));
        d->TxtPasienKode->setText(QStringLiteral("P2"));
        testing::klikTombol(d->CmdSimpan);
        QMessageBox* box = testing::waitForBox();
        QCOMPARE(testing::differs(box, QStringLiteral("Data dengan faktur/kode transaksi yang sama sudah ada dalam daftar!"),
                                  QStringLiteral("Gagal"), QMessageBox::Warning, d),
                 QString());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->TxtPasienKode->text(), QStringLiteral("P2"));
        QCOMPARE(f.jumlah(), 1);
        d->close();
    }

    // Another desk saved the visit since this dialog opened it, its note too: the save that
    // changes the note is refused over the dialog, naming the note by its caption, and the
    // dialog keeps what was typed; the other desk's complaint, total and note stay. And Edit on
    // a file another program holds: told as busy over the main window, no dialog.
    void visitChangedMeanwhileOrNotRead()
    {
        testing::BerkasDitahan tahan(300);
        RekamMedisFixture f;
        testing::RealDialogs real;
        f.rekam("TRS1", {{"PasienKode", "P1"}, {"AnamnesaNama", "batuk"}, {"TotalBiaya", "150000"}});
        records::AaRM* w = bukaDaftar();
        w->edit();
        QPointer<records::AaRMInput> d = w->dialogInput();
        QVERIFY(d);
        QTRY_COMPARE(QApplication::activeWindow(), d.data());
        f.sambunganLain()->execute(
            QStringLiteral("UPDATE TRANSAKSILAYANAN SET AnamnesaNama = 'demam', TotalBiaya = '175000', "
                           "Catatan = 'cek ulang'"));
        d->TxtCatatan->setPlainText(QStringLiteral("kontrol"));
        testing::klikTombol(d->CmdSimpanEdit);
        QMessageBox* box = testing::waitForBox();
        QCOMPARE(testing::differs(box,
                                  QStringLiteral("Data rekam medis ini sudah diubah di tempat lain sejak dibuka. Tutup "
                                                 "lalu buka kembali untuk mengedit.\nIsian yang diubah di tempat lain: "
                                                 "\"Catatan Tambahan\"."),
                                  QStringLiteral("Gagal"), QMessageBox::Warning, d),
                 QString());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->TxtCatatan->toPlainText(), QStringLiteral("kontrol"));
        QCOMPARE(f.kolom("TRS1", "AnamnesaNama").toString(), QStringLiteral("demam"));
        QCOMPARE(f.kolom("TRS1", "TotalBiaya").toString(), QStringLiteral("175000"));
        QCOMPARE(f.kolom("TRS1", "Catatan").toString(), QStringLiteral("cek ulang"));
        d->close();
        QTRY_VERIFY(!d);

        tahan.tahan(f.db);
        tahan.aksiBaru();
        w->edit();
        QCOMPARE(testing::kotakSibuk(tahan, shell::FrmUtama::instance(), box), QString());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        testing::settle();
        QVERIFY(!w->dialogInput());
        QVERIFY(testing::openBoxes().isEmpty());
        QVERIFY(shell::utamaMenerimaMasukan());
    }

    // "Import xls" where the practice has no import window for records: said over the main
    // window, which takes input again after the answer.
    void importNotAvailable()
    {
        RekamMedisFixture f;
        testing::RealDialogs real;
        records::AaRM* w = bukaDaftar();
        QVERIFY(w);
        testing::klikTombol(w->tombol(QStringLiteral("CmdImport")));
        QMessageBox* box = testing::waitForBox();
        QCOMPARE(testing::differs(box, QStringLiteral("Jendela import rekam medis belum tersedia."), QStringLiteral("Import"),
                                  QMessageBox::Information, shell::FrmUtama::instance()),
                 QString());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QVERIFY(testing::openBoxes().isEmpty());
        QVERIFY(shell::utamaMenerimaMasukan());
    }
};

QTEST_MAIN(TestDialogNyata)
#include "test_dialognyata.moc"
