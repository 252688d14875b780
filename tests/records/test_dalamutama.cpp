// The medical-record list as a module window of the main window: the ribbon key, rights
// at activation, the entry dialog over the main window, the import window and closing.

#include "controls/tombolkilau.h"
#include "core/globals.h"
#include "fixture.h"
#include "records/aarm.h"
#include "records/aarminput.h"
#include "shell/aaaatheme.h"
#include "shell/dialog.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "shell/shell.h"
#include "visits/cctransaksigambar.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWindow>

using namespace kliniva;
using testing::RekamMedisFixture;

class TestDalamUtama : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        shell::daftarkanModul(records::kKunciImportRM, {});
        delete shell::FrmUtama::instance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void listInsideTheMainWindow()
    {
        RekamMedisFixture f;
        f.rekam("RM-1", {{"Tanggal", QDate(2024, 1, 1)}});
        f.operatorDenganHak("ana", "True", "False", "False");
        core::NamaUser = "ana";
        shell::pasangShell();
        shell::AaaaTheme::muat();
        records::pasangRekamMedis();
        int importDibuat = 0;
        shell::daftarkanModul(records::kKunciImportRM, [&importDibuat] {
            ++importDibuat;
            auto* w = new QWidget;
            w->setObjectName(records::kKunciImportRM);
            return w;
        });
        shell::FrmUtama* u = shell::FrmUtama::tampilkan();
        QVERIFY(u);

        QPointer<records::AaRM> w = qobject_cast<records::AaRM*>(shell::bukaModul("rm"));
        QVERIFY(w);
        QVERIFY(u->subJendela(w));
        QTRY_VERIFY(w->CmdRubah()->isHidden());
        QVERIFY(w->CmdHapus()->isHidden());
        QVERIFY(!w->CmdTambah()->isHidden());
        QVERIFY(!w->tombol("CmdImport")->isHidden());
        // The focus in the search box, which that empties of its placeholder: it shows nothing.
        QTRY_VERIFY(w->TxtCari()->hasFocus());
        QCOMPARE(w->TxtCari()->text(), QString());
        QCOMPARE(w->TxtCari()->placeholderText(), QString());

        // "Import xls" brings the registered import window; the list stays loaded.
        QMetaObject::invokeMethod(w->tombol("CmdImport"), "Click");
        QMetaObject::invokeMethod(w->tombol("CmdImport"), "Click");
        QCOMPARE(importDibuat, 1);
        QVERIFY(shell::modulTerbuka(records::kKunciImportRM));
        QVERIFY(shell::modulTerbuka("rm"));

        // The entry dialog holds the main window's input; a save gives it back and refills.
        w->tambah();
        QPointer<records::AaRMInput> d = w->dialogInput();
        QVERIFY(d);
        QVERIFY(!shell::utamaMenerimaMasukan());
        // The picture viewer it opens takes the operator's clicks beside it.
        emit d->ImgFoto(1)->diklik();
        QPointer<visits::CcTransaksiGambar> g = visits::CcTransaksiGambar::terbuka();
        QVERIFY(g);
        QVERIFY(QTest::qWaitForWindowExposed(g));
        QTest::mouseClick(g->windowHandle(), Qt::LeftButton, {}, g->CmdClose()->geometry().center());
        QTRY_VERIFY(!g || !g->isVisible());
        QVERIFY(d && d->isVisible());
        QVERIFY(!shell::utamaMenerimaMasukan());
        d->TxtFaktur->setText("RM-2");
        QMetaObject::invokeMethod(d->CmdSimpan, "Click");
        QTRY_VERIFY(!d);
        QTRY_VERIFY(shell::utamaMenerimaMasukan());
        QCOMPARE(w->model()->rowCount(), 2);

        QMetaObject::invokeMethod(w->tombol("CmdKeluar"), "Click");
        QTRY_VERIFY(!w);
        QVERIFY(!shell::modulTerbuka("rm"));
    }
};

QTEST_MAIN(TestDalamUtama)
#include "test_dalamutama.moc"
