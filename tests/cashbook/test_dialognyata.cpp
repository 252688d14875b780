// The cash book inside the main window of the second layout with the real message boxes:
// a deletion asks and tells over the main window, a saved entry is told over its dialog.

#include "fixture.h"

#include "cashbook/eelaporankas.h"
#include "cashbook/frmkas.h"
#include "cashbook/frmkasinput.h"
#include "cashbook/kas.h"
#include "cashbook/kasumum.h"
#include "controls/tombolkilau.h"
#include "shell/dialog.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "support/berkasditahan.h"
#include "support/ketikan.h"
#include "support/kotaksibuk.h"
#include "support/mainwindow.h"
#include "support/realdialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace kliniva;
using testing::KasFixture;

namespace {

cashbook::FrmKas* bukaKas()
{
    cashbook::pasangKas();
    return testing::openModule<cashbook::FrmKas>(QStringLiteral("kas"), true);
}

// The income entry of the cash book, once it has the keyboard; nullptr when it did not come.
cashbook::FrmKasInput* bukaPemasukan(cashbook::FrmKas* w)
{
    w->bukaPemasukan();
    cashbook::FrmKasInput* d = w->dialogInput();
    return testing::becomesActive(d) ? d : nullptr;
}

// The same with 750 for "parkir" typed in.
cashbook::FrmKasInput* pemasukanParkir(cashbook::FrmKas* w)
{
    cashbook::FrmKasInput* d = bukaPemasukan(w);
    if (d) {
        d->TxtJumlah()->setText(QStringLiteral("750"));
        d->TxtKeterangan()->setText(QStringLiteral("parkir"));
    }
    return d;
}

} // namespace

class TestDialogNyata : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { testing::closeMainWindow(); }

    void deleteAsksThenTells()
    {
        KasFixture f;
        testing::RealDialogs real;
        f.kas("F1", QDateTime(f.hariIni(), QTime(8, 0)), "100", "0", "parkir");
        f.kas("F2", QDateTime(f.hariIni(), QTime(9, 0)), "200", "0", "sewa");
        cashbook::FrmKas* w = bukaKas();
        QVERIFY(w);
        QCOMPARE(w->model()->rowCount(), 2);
        w->pilihBaris(0);
        w->hapus();
        QMessageBox* tanya = testing::waitForBox();
        QVERIFY(tanya);
        QCOMPARE(tanya->windowTitle(), QStringLiteral("Konfirmasi hapus kas"));
        QVERIFY(tanya->text().startsWith(QStringLiteral("Hapus Data Kas Sebagai Berikut ?")));
        QCOMPARE(tanya->defaultButton()->text().remove('&'), QStringLiteral("No"));
        QCOMPARE(testing::ownerOf(tanya), shell::FrmUtama::instance());
        QVERIFY(testing::press(tanya, QStringLiteral("Yes")));
        QMessageBox* hasil = testing::waitForBox();
        QVERIFY(hasil);
        QCOMPARE(hasil->text(), QStringLiteral("Data kas terpilih berhasil dihapus"));
        QCOMPARE(testing::ownerOf(hasil), shell::FrmUtama::instance());
        QVERIFY(testing::press(hasil, QStringLiteral("OK")));
        QCOMPARE(w->model()->rowCount(), 1);
        QCOMPARE(f.nilai("SELECT COUNT(*) FROM KAS").toInt(), 1);
    }

    void printAsksFirst()
    {
        KasFixture f;
        testing::RealDialogs real;
        f.kas("F1", QDateTime(f.hariIni(), QTime(8, 0)), "100", "0", "parkir");
        cashbook::FrmKas* w = bukaKas();
        QVERIFY(w);
        w->cetak();
        QMessageBox* tanya = testing::waitForBox();
        QVERIFY(tanya);
        QCOMPARE(tanya->text(), QStringLiteral("Cetak Laporan ke printer ?         "));
        QCOMPARE(tanya->windowTitle(), QStringLiteral("Konfirmasi"));
        QCOMPARE(testing::ownerOf(tanya), shell::FrmUtama::instance());
        QVERIFY(testing::press(tanya, QStringLiteral("Yes")));
        QCOMPARE(f.printer.documents.size(), 1);
        QVERIFY(testing::openBoxes().isEmpty());
    }

    // The entry dialog stays open after a save ("Selesai"); the box belongs to it, and Enter
    // on the box saves nothing again.
    void savedEntryIsToldOverItsDialog()
    {
        KasFixture f;
        testing::RealDialogs real;
        cashbook::FrmKas* w = bukaKas();
        QVERIFY(w);
        QPointer<cashbook::FrmKasInput> d = pemasukanParkir(w);
        QVERIFY(d);
        d->CmdSimpan()->setFocus();
        QTest::keyClick(d->CmdSimpan(), Qt::Key_Return);
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Data pemasukan KAS berhasil disimpan      "));
        QCOMPARE(testing::ownerOf(box), d.data());
        testing::enterOn(box);
        QVERIFY(testing::openBoxes().isEmpty());
        QVERIFY(d);
        QCOMPARE(f.nilai("SELECT COUNT(*) FROM KAS").toInt(), 1);
        d->close();
    }

    // The entry's checks: each refusal stands over the entry dialog, and its answer leaves
    // the focus in the box to fill in; nothing is stored.
    void entryChecksPointAtTheBox_data()
    {
        QTest::addColumn<QString>("faktur");
        QTest::addColumn<QString>("jumlah");
        QTest::addColumn<QString>("keterangan");
        QTest::addColumn<QString>("teks");
        QTest::addColumn<int>("kotak");
        QTest::newRow("no number") << "" << "750" << "parkir" << "    Isikan faktur    " << 0;
        QTest::newRow("no amount") << "F9" << "" << "parkir" << "    Isikan jumlah uang    " << 1;
        QTest::newRow("beyond its column") << "F9" << "1e300" << "parkir" << "    Isikan jumlah uang    " << 1;
        QTest::newRow("no description") << "F9" << "750" << "  " << "  Isikan keterangan seperlunya   " << 2;
    }
    void entryChecksPointAtTheBox()
    {
        QFETCH(QString, faktur);
        QFETCH(QString, jumlah);
        QFETCH(QString, keterangan);
        QFETCH(QString, teks);
        QFETCH(int, kotak);
        KasFixture f;
        testing::RealDialogs real;
        cashbook::FrmKas* w = bukaKas();
        QVERIFY(w);
        QPointer<cashbook::FrmKasInput> d = bukaPemasukan(w);
        QVERIFY(d);
        d->TxtFaktur()->setText(faktur);
        d->TxtJumlah()->setText(jumlah);
        d->TxtKeterangan()->setText(keterangan);
        QMetaObject::invokeMethod(d->CmdSimpan(), "Click");
        QMessageBox* box = testing::waitForBox();
        QCOMPARE(testing::differs(box, teks, QString(), QMessageBox::NoIcon, d), QString());
        QTRY_VERIFY(box->isActiveWindow());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        const QList<QLineEdit*> kotakKotak{d->TxtFaktur(), d->TxtJumlah(), d->TxtKeterangan()};
        QTRY_COMPARE(QApplication::focusWidget(), kotakKotak.at(kotak));
        QCOMPARE(f.nilai("SELECT COUNT(*) FROM KAS").toInt(), 0);
        d->close();
    }

    // Printouts the printer refuses: the saved entry's receipt (told over the entry
    // dialog, which stays) and the list's report after its question (over the main window).
    void printRefused()
    {
        KasFixture f;
        testing::RealDialogs real;
        f.printer.fail = true;
        cashbook::FrmKas* w = bukaKas();
        QVERIFY(w);
        QPointer<cashbook::FrmKasInput> d = pemasukanParkir(w);
        QVERIFY(d);
        QMetaObject::invokeMethod(d->CmdSimpan(), "Click");
        QCOMPARE(testing::answer(QStringLiteral("OK")), QStringLiteral("Data pemasukan KAS berhasil disimpan      "));
        const QString gagal = QStringLiteral("Dokumen tidak dapat dicetak.\r\n") + f.printer.failReason;
        QMetaObject::invokeMethod(d->CmdCetak(), "Click");
        QMessageBox* box = testing::waitForBox();
        QCOMPARE(testing::differs(box, gagal, QStringLiteral("Cetak"), QMessageBox::Warning, d), QString());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QVERIFY(d && d->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), d.data());
        d->close();
        testing::settle();

        w->cetak();
        QVERIFY(testing::press(testing::waitForBox(), QStringLiteral("Yes")));
        QMessageBox* laporan = testing::waitForBox();
        QCOMPARE(testing::differs(laporan, gagal, QStringLiteral("Cetak"), QMessageBox::Warning,
                                  shell::FrmUtama::instance()),
                 QString());
        QVERIFY(testing::press(laporan, QStringLiteral("OK")));
        QVERIFY(testing::openBoxes().isEmpty());
        QVERIFY(shell::utamaMenerimaMasukan());
    }

    // "Pemasukan" pressed while another desk holds the file: the opening waits once and its
    // one box says busy, over the entry; answered, nothing waits or tells again and the entry
    // is there to fill in. "Simpan" is an action of its own: one more wait, one box saying
    // busy again, never a save refused; the entry still open.
    void entryOpenedOnAHeldFile()
    {
        testing::BerkasDitahan lain;
        KasFixture f;
        testing::RealDialogs real;
        cashbook::FrmKas* w = bukaKas();
        QVERIFY(w);
        lain.tahan(f.db);
        lain.aksiBaru();
        w->bukaPemasukan();
        QPointer<cashbook::FrmKasInput> d = w->dialogInput();
        QVERIFY(d);
        QMessageBox* box = nullptr;
        QCOMPARE(testing::kotakSibuk(lain, d, box), QString());
        QCOMPARE(testing::jawabKotakSibuk(lain, box), QString());
        QVERIFY(d && d->isVisible());
        QVERIFY(!d->TxtFaktur()->text().isEmpty());

        d->TxtJumlah()->setText(QStringLiteral("750"));
        d->TxtKeterangan()->setText(QStringLiteral("parkir"));
        lain.aksiBaru();
        QMetaObject::invokeMethod(d->CmdSimpan(), "Click");
        box = nullptr;
        QCOMPARE(testing::kotakSibuk(lain, d, box, testing::Sibuk::Tulis), QString());
        QCOMPARE(testing::jawabKotakSibuk(lain, box), QString());
        lain.lepas();
        QVERIFY(d && d->CmdSimpan()->isEnabled());
        QCOMPARE(f.nilai("SELECT COUNT(*) FROM KAS").toInt(), 0);
        d->close();
    }

    // An income entry's "Simpan" clicked while another desk holds the file, and pressed again
    // during the wait (Enter and Space on it, a click) as the window system hands over what
    // was typed meanwhile: one wait, one box over the entry saying busy; answered, nothing
    // more waits or comes, the entry keeps what was typed and nothing is stored.
    void entrySavePressedAgainOnAHeldFile()
    {
        testing::BerkasDitahan lain;
        KasFixture f;
        testing::RealDialogs real;
        cashbook::FrmKas* w = bukaKas();
        QVERIFY(w);
        QPointer<cashbook::FrmKasInput> d = pemasukanParkir(w);
        QVERIFY(d);
        lain.tahan(f.db);
        QCOMPARE(testing::tekanLagiSelamaDitahan(lain, d->CmdSimpan(), 0, d), QString());
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->TxtKeterangan()->text(), QStringLiteral("parkir"));
        lain.lepas();
        QCOMPARE(f.nilai("SELECT COUNT(*) FROM KAS").toInt(), 0);
        d->close();
    }

    // "abc" typed into the cash report's operator box while another desk holds the file, the
    // keys after the first handed over at once after its wait, as the window system does: one
    // wait, then the busy box, and every key in the box. Answered, the next key neither waits
    // nor tells; once the file is free the report lists again.
    void operatorTypedOnAHeldFile()
    {
        testing::BerkasDitahan lain;
        KasFixture f;
        testing::RealDialogs real;
        f.kas("F1", QDateTime(f.hariIni(), QTime(8, 0)), "100", "0");
        cashbook::pasangKas();
        auto* w = testing::openModule<cashbook::EeLaporanKas>(QStringLiteral("EeLaporanKas"), true);
        QVERIFY(w);
        QTRY_COMPARE(w->model()->rowCount(), 1);
        QComboBox* op = w->TxtOperator();
        op->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), op);
        op->setEditText(QString());
        lain.tahan(f.db);
        lain.aksiBaru();
        testing::ketikSelamaTunggu(op, QStringLiteral("abc"));
        QMessageBox* box = nullptr;
        QCOMPARE(testing::kotakSibuk(lain, shell::FrmUtama::instance(), box), QString());
        QCOMPARE(op->currentText(), QStringLiteral("abc"));
        QCOMPARE(testing::jawabKotakSibuk(lain, box), QString());
        QTRY_COMPARE(QApplication::focusWidget(), op);
        lain.aksiBaru();
        testing::ketik(op, QStringLiteral("d"));
        QTest::qWait(200);
        QVERIFY(testing::openBoxes().isEmpty());
        QCOMPARE(lain.tungguHabis(), quint64(0));
        QCOMPARE(op->currentText(), QStringLiteral("abcd"));

        lain.lepas();
        lain.aksiBaru();
        op->setEditText(QStringLiteral("SEMUA"));
        QTRY_COMPARE(w->model()->rowCount(), 1);
        QVERIFY(testing::openBoxes().isEmpty());
    }

    // A row another desk deleted between the question and the answer: nothing to delete,
    // told over the main window.
    void deleteOfARowAlreadyGone()
    {
        KasFixture f;
        testing::RealDialogs real;
        f.kas("F1", QDateTime(f.hariIni(), QTime(8, 0)), "100", "0", "parkir");
        cashbook::FrmKas* w = bukaKas();
        QVERIFY(w);
        w->pilihBaris(0);
        w->hapus();
        QMessageBox* tanya = testing::waitForBox();
        QVERIFY(tanya);
        f.sql("DELETE FROM KAS");
        QVERIFY(testing::press(tanya, QStringLiteral("Yes")));
        QMessageBox* box = testing::waitForBox();
        QCOMPARE(testing::differs(box, QStringLiteral("Belum ada yang dihapus"), QString(), QMessageBox::NoIcon,
                                  shell::FrmUtama::instance()),
                 QString());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QVERIFY(testing::openBoxes().isEmpty());
    }
};

QTEST_MAIN(TestDialogNyata)
#include "test_dialognyata.moc"
