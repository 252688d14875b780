// The cash entry dialogs: the proposed number, the checks, the row a save writes, the
// locked state after it, and a write that fails.

#include "fixture.h"

#include "cashbook/frmkasinput.h"
#include "controls/aturanpapanketik.h"
#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/globals.h"
#include "support/berkasditahan.h"
#include "support/ketikan.h"
#include "support/kotaksibuk.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

using namespace kliniva;
using cashbook::ArahKas;
using cashbook::FrmKasInput;

class TestFrmKasInput : public QObject {
    Q_OBJECT

private slots:
    void nomorUsulanDariSaatMuat()
    {
        testing::KasFixture f;
        f.platform.clock.current = QDateTime(QDate(2026, 3, 4), QTime(7, 8, 9));
        FrmKasInput masuk(ArahKas::Pemasukan);
        QCOMPARE(masuk.TxtFaktur()->text(), QStringLiteral("KAS-IN-04032026-070809"));
        QCOMPARE(masuk.Label7()->text(), QStringLiteral("PEMASUKAN"));
        FrmKasInput keluar(ArahKas::Pengeluaran);
        QVERIFY(QRegularExpression(QStringLiteral("^KAS-OUT-\\d{8}-\\d{6}$"))
                    .match(keluar.TxtFaktur()->text())
                    .hasMatch());
        QCOMPARE(keluar.Label7()->text(), QStringLiteral("PENGELUARAN"));
        QCOMPARE(masuk.TxtTanggal()->date(), QDate(2026, 3, 4));
    }

    void duaDialogTidakMendapatNomorSama()
    {
        testing::KasFixture f;
        f.platform.clock.current = QDateTime(QDate(2026, 5, 6), QTime(10, 0, 0));
        // A number already in the cash book is not proposed again.
        f.kas("KAS-IN-06052026-100000", f.platform.clock.current, "1", "0");
        FrmKasInput a(ArahKas::Pemasukan);
        FrmKasInput b(ArahKas::Pemasukan);
        QVERIFY(a.TxtFaktur()->text() != QStringLiteral("KAS-IN-06052026-100000"));
        QVERIFY(a.TxtFaktur()->text() != b.TxtFaktur()->text());
        QVERIFY(a.TxtFaktur()->text().startsWith(QStringLiteral("KAS-IN-06052026-1000")));
    }

    void nomorDiambilOrangLainSaatSimpan()
    {
        testing::KasFixture f;
        f.platform.clock.current = QDateTime(QDate(2026, 5, 6), QTime(11, 0, 0));
        FrmKasInput d(ArahKas::Pemasukan);
        const QString usul = d.TxtFaktur()->text();
        // Another workstation stores the same number before this save.
        f.kas(usul, f.platform.clock.current, "1", "0");
        d.TxtJumlah()->setText(QStringLiteral("10"));
        d.TxtKeterangan()->setText(QStringLiteral("x"));
        QVERIFY(d.SimpanKas());
        QCOMPARE(f.nilai(QStringLiteral("SELECT COUNT(*) FROM KAS WHERE Faktur = ?"), {usul}).toInt(), 1);
        QVERIFY(d.TxtFaktur()->text() != usul);
        QCOMPARE(f.nilai(QStringLiteral("SELECT COUNT(*) FROM KAS WHERE Faktur = ?"), {d.TxtFaktur()->text()})
                     .toInt(),
                 1);
    }

    // The file held by another desk while the dialog opens. The opening is the operator's
    // action: its one wait is told once, as busy, and the dialog opens with the number
    // proposed unchecked. The save is an action of its own: it waits once more and tells the
    // file busy again, never a save refused. Once the file is free the save checks the
    // number and stores it.
    void bukaSaatBerkasDitahan()
    {
        testing::BerkasDitahan lain;
        testing::KasFixture f;
        f.platform.clock.current = QDateTime(QDate(2026, 5, 7), QTime(12, 0, 0));
        lain.tahan(f.db);
        lain.aksiBaru();
        FrmKasInput d(ArahKas::Pemasukan);
        QCOMPARE(testing::pesanSibuk(lain, f.platform.messages), QString());
        QCOMPARE(d.TxtFaktur()->text(), QStringLiteral("KAS-IN-07052026-120000"));

        d.TxtJumlah()->setText(QStringLiteral("500"));
        d.TxtKeterangan()->setText(QStringLiteral("parkir"));
        lain.aksiBaru();
        QVERIFY(!d.SimpanKas());
        QCOMPARE(testing::pesanSibuk(lain, f.platform.messages, 1, testing::Sibuk::Tulis), QString());
        QVERIFY(d.CmdSimpan()->isEnabled());

        lain.lepas();
        lain.aksiBaru();
        QVERIFY(d.SimpanKas());
        QCOMPARE(f.nilai(QStringLiteral("SELECT Faktur FROM KAS")).toString(), QStringLiteral("KAS-IN-07052026-120000"));
    }

    void pemeriksaan_data()
    {
        QTest::addColumn<QString>("faktur");
        QTest::addColumn<QString>("jumlah");
        QTest::addColumn<QString>("ket");
        QTest::addColumn<QString>("pesan");
        QTest::addColumn<QString>("fokus");
        QTest::newRow("no number") << "" << "100" << "a" << "    Isikan faktur    " << "TxtFaktur";
        QTest::newRow("zero") << "F" << "0" << "a" << "    Isikan jumlah uang    " << "TxtJumlah";
        QTest::newRow("negative") << "F" << "-5" << "a" << "    Isikan jumlah uang    " << "TxtJumlah";
        QTest::newRow("no leading number") << "F" << "abc" << "a" << "    Isikan jumlah uang    " << "TxtJumlah";
        QTest::newRow("comma first") << "F" << ",5" << "a" << "    Isikan jumlah uang    " << "TxtJumlah";
        QTest::newRow("blank description") << "F" << "10" << "   " << "  Isikan keterangan seperlunya   "
                                           << "TxtKeterangan";
    }
    void pemeriksaan()
    {
        QFETCH(QString, faktur);
        QFETCH(QString, jumlah);
        QFETCH(QString, ket);
        QFETCH(QString, pesan);
        QFETCH(QString, fokus);
        testing::KasFixture f;
        FrmKasInput d(ArahKas::Pemasukan);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.activateWindow();
        d.TxtFaktur()->setText(faktur);
        d.TxtJumlah()->setText(jumlah);
        d.TxtKeterangan()->setText(ket);
        QVERIFY(!d.SimpanKas());
        QCOMPARE(f.pesan(), QStringList{pesan});
        QCOMPARE(f.platform.messages.shown.at(0).style, 0);
        QCOMPARE(f.platform.messages.shown.at(0).title, QString());
        QCOMPARE(d.focusWidget() ? d.focusWidget()->objectName() : QString(), fokus);
        QCOMPARE(f.nilai(QStringLiteral("SELECT COUNT(*) FROM KAS")).toInt(), 0);
        QVERIFY(d.CmdSimpan()->isEnabled());
        QVERIFY(d.TxtJumlah()->isEnabled());
    }

    void simpan_data()
    {
        QTest::addColumn<bool>("masuk");
        QTest::addColumn<QString>("jumlah");
        QTest::addColumn<QString>("disimpan");
        QTest::addColumn<QString>("tampil");
        QTest::newRow("income, decimal") << true << "1.5" << "1.5" << "2";
        QTest::newRow("income, comma ends") << true << "1,000" << "1" << "1";
        QTest::newRow("income, blank inside") << true << "1 000" << "1000" << "1,000";
        QTest::newRow("expense, exponent") << false << "1.5E3" << "1500" << "1,500";
        QTest::newRow("expense, trailing letters") << false << "12abc" << "12" << "12";
    }
    void simpan()
    {
        QFETCH(bool, masuk);
        QFETCH(QString, jumlah);
        QFETCH(QString, disimpan);
        QFETCH(QString, tampil);
        testing::KasFixture f;
        core::NamaUser = QStringLiteral("ANI");
        FrmKasInput d(masuk ? ArahKas::Pemasukan : ArahKas::Pengeluaran);
        d.TxtTanggal()->setDate(QDate(2026, 1, 2));
        d.TxtFaktur()->setText(QStringLiteral("  NO-1  "));
        d.TxtJumlah()->setText(jumlah);
        QCOMPARE(d.LblTampil()->text(), tampil);
        d.TxtKeterangan()->setText(QStringLiteral(" beli kertas "));
        QVERIFY(d.SimpanKas());
        const core::Rows r = core::Koneksi().query(QStringLiteral(
            "SELECT Faktur, Tanggal, Pemasukan, Pengeluaran, Keterangan, Operator, Status, PEMASUKANPENGELUARAN "
            "FROM KAS"));
        QCOMPARE(r.size(), 1);
        QCOMPARE(r.text(0, "Faktur"), QStringLiteral("NO-1"));
        QCOMPARE(core::fromDbDateTime(r.value(0, "Tanggal")), QDateTime(QDate(2026, 1, 2), QTime(0, 0)));
        QCOMPARE(r.text(0, "Pemasukan"), masuk ? disimpan : QStringLiteral("0"));
        QCOMPARE(r.text(0, "Pengeluaran"), masuk ? QStringLiteral("0") : disimpan);
        QCOMPARE(r.text(0, "Keterangan"), QStringLiteral(" beli kertas "));
        QCOMPARE(r.text(0, "Operator"), QStringLiteral("ANI"));
        QVERIFY(r.value(0, "Status").isNull());
        QCOMPARE(r.text(0, "PEMASUKANPENGELUARAN"), masuk ? QStringLiteral("Pemasukan") : QStringLiteral("Pengeluaran"));
        QCOMPARE(f.pesan().last(), masuk ? QStringLiteral("Data pemasukan KAS berhasil disimpan      ")
                                         : QStringLiteral("Data Pengeluaran KAS berhasil disimpan      "));
        QCOMPARE(f.platform.messages.shown.back().style, 64);

        // Saved: locked, printable, and no second save.
        QVERIFY(!d.CmdSimpan()->isEnabled());
        QVERIFY(d.CmdCetak()->isEnabled());
        QCOMPARE(d.CmdKeluar()->Caption(), QStringLiteral("Selesai"));
        for (QWidget* w : {static_cast<QWidget*>(d.TxtTgl()), static_cast<QWidget*>(d.TxtTanggal()),
                           static_cast<QWidget*>(d.TxtFaktur()), static_cast<QWidget*>(d.TxtJumlah()),
                           static_cast<QWidget*>(d.TxtKeterangan())})
            QVERIFY(!w->isEnabled());
        QVERIFY(!d.SimpanKas());
        QCOMPARE(f.nilai(QStringLiteral("SELECT COUNT(*) FROM KAS")).toInt(), 1);
    }

    void nomorBlankSajaDisimpanKosong()
    {
        testing::KasFixture f;
        FrmKasInput d(ArahKas::Pemasukan);
        d.TxtFaktur()->setText(QStringLiteral("   "));
        d.TxtJumlah()->setText(QStringLiteral("5"));
        d.TxtKeterangan()->setText(QStringLiteral("x"));
        QVERIFY(d.SimpanKas());
        QCOMPARE(f.nilai(QStringLiteral("SELECT Faktur FROM KAS")).toString(), QString());
    }

    void gagalTulisTetapMengisi_data()
    {
        QTest::addColumn<bool>("tanpaTabel");
        QTest::newRow("number longer than the column") << false;
        QTest::newRow("table missing") << true;
    }
    void gagalTulisTetapMengisi()
    {
        QFETCH(bool, tanpaTabel);
        testing::KasFixture f;
        FrmKasInput d(ArahKas::Pengeluaran);
        if (tanpaTabel)
            f.sql(QStringLiteral("DROP TABLE KAS"));
        else
            d.TxtFaktur()->setText(QString(251, QLatin1Char('F')));
        d.TxtJumlah()->setText(QStringLiteral("5"));
        d.TxtKeterangan()->setText(QStringLiteral("x"));
        QVERIFY(!d.SimpanKas());
        QCOMPARE(f.platform.messages.shown.size(), size_t(1));
        QVERIFY(!f.pesan().first().contains(QStringLiteral("berhasil")));
        QVERIFY(d.CmdSimpan()->isEnabled());
        QVERIFY(!d.CmdCetak()->isEnabled());
        QVERIFY(d.TxtJumlah()->isEnabled());
        QCOMPARE(d.CmdKeluar()->Caption(), QStringLiteral("Keluar"));
    }

    void tutupTanpaSimpanTidakMenambahBaris()
    {
        testing::KasFixture f;
        auto* d = new FrmKasInput(ArahKas::Pemasukan);
        d->TxtJumlah()->setText(QStringLiteral("5"));
        d->TxtKeterangan()->setText(QStringLiteral("x"));
        d->close();
        delete d;
        QCOMPARE(f.nilai(QStringLiteral("SELECT COUNT(*) FROM KAS")).toInt(), 0);
    }

    // The dialogs answer no letter keys: typed from the keyboard, "50" then Alt+S and Alt+K
    // leave "50" in the box, save nothing and close nothing; the amount is stored as typed.
    void altHurufTidakMengetik_data()
    {
        QTest::addColumn<bool>("masuk");
        QTest::newRow("income") << true;
        QTest::newRow("expense") << false;
    }
    void altHurufTidakMengetik()
    {
        QFETCH(bool, masuk);
        controls::pasangAturanPapanKetik();
        testing::KasFixture f;
        QPointer<FrmKasInput> d = new FrmKasInput(masuk ? ArahKas::Pemasukan : ArahKas::Pengeluaran);
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->show();
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        d->TxtJumlah()->setFocus();
        testing::ketik(d, QStringLiteral("50"));
        testing::tekan(d, Qt::Key_S, Qt::AltModifier);
        testing::tekan(d, Qt::Key_K, Qt::AltModifier);
        QVERIFY(d);
        QCOMPARE(d->TxtJumlah()->text(), QStringLiteral("50"));
        QCOMPARE(f.nilai(QStringLiteral("SELECT COUNT(*) FROM KAS")).toInt(), 0);
        QVERIFY(f.pesan().isEmpty());
        testing::tekan(d, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d->TxtKeterangan()));
        testing::ketik(d, QStringLiteral("sewa"));
        testing::tekan(d, Qt::Key_S, Qt::AltModifier | Qt::ShiftModifier);
        QCOMPARE(d->TxtKeterangan()->text(), QStringLiteral("sewa"));
        QVERIFY(d->SimpanKas());
        QCOMPARE(f.nilai(QStringLiteral("SELECT Pemasukan FROM KAS")).toString(),
                 masuk ? QStringLiteral("50") : QStringLiteral("0"));
        QCOMPARE(f.nilai(QStringLiteral("SELECT Pengeluaran FROM KAS")).toString(),
                 masuk ? QStringLiteral("0") : QStringLiteral("50"));
        QCOMPARE(f.nilai(QStringLiteral("SELECT Keterangan FROM KAS")).toString(), QStringLiteral("sewa"));
        d->close();
        QTRY_VERIFY(!d);
    }
};

QTEST_MAIN(TestFrmKasInput)
#include "test_frmkasinput.moc"
