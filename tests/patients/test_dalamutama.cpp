// The patient list as a module window of the main window: activation, dialogs over the
// main window, and closing.

#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/globals.h"
#include "fixture.h"
#include "patients/aapasien.h"
#include "shell/aaaatheme.h"
#include "shell/dialog.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "shell/shell.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

using namespace kliniva;
using testing::PasienFixture;

class TestDalamUtama : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        delete shell::FrmUtama::instance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void moduleWindowOfTheMainWindow()
    {
        PasienFixture f;
        f.pasien("P1", "Ani", {}, QDate(2024, 1, 1));
        f.operatorDenganHak("ana", "True", "False", "False");
        core::NamaUser = "ana";
        shell::pasangShell();
        shell::AaaaTheme::muat();
        patients::pasangPasien();
        shell::FrmUtama* u = shell::FrmUtama::tampilkan();
        QVERIFY(u);

        QPointer<patients::AaPasien> w = qobject_cast<patients::AaPasien*>(shell::bukaModul("pasien"));
        QVERIFY(w);
        QVERIFY(u->subJendela(w));
        // Activation: the rights of the operator and the placeholder.
        QTRY_VERIFY(w->CmdRubah()->isHidden());
        QVERIFY(!w->CmdTambah()->isHidden());
        // The focus in the search box, which that empties of its placeholder: it shows nothing.
        QTRY_VERIFY(w->TxtCari()->hasFocus());
        QCOMPARE(w->TxtCari()->text(), QString());
        QCOMPARE(w->TxtCari()->placeholderText(), QString());
        QCOMPARE(shell::bukaModul("pasien"), static_cast<QWidget*>(w)); // one window

        // The entry dialog holds the main window's input until it closes.
        w->tambah();
        QVERIFY(w->dialogInput());
        QVERIFY(!shell::utamaMenerimaMasukan());
        w->dialogInput()->close();
        QTRY_VERIFY(shell::utamaMenerimaMasukan());

        // "Keluar" unloads the window.
        QMetaObject::invokeMethod(w->tombol("CmdKeluar"), "Click");
        QTRY_VERIFY(!w);
        QVERIFY(!shell::modulTerbuka("pasien"));
    }
};

QTEST_MAIN(TestDalamUtama)
#include "test_dalamutama.moc"
