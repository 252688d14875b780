// The catalogue windows inside the main window: opened by their ribbon keys, their
// dialogs holding the main window's input while open, and their keys.

#include "catalogues/aadiagnosis.h"
#include "catalogues/aakataloginput.h"
#include "catalogues/katalog.h"
#include "core/globals.h"
#include "fixture.h"
#include "shell/aaaatheme.h"
#include "shell/dialog.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "shell/shell.h"
#include "support/mainwindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>

using namespace kliniva;
using catalogues::JenisKatalog;
using testing::KatalogFixture;

namespace {

// A main window over the fixture's database, with the catalogues registered.
shell::FrmUtama* bukaUtama()
{
    // Program identity is set first; shell setup, theme loading and catalogue registration follow,
    // and tampilkan gives the main window.
    core::identitas.Tema = 1;
    core::identitas.JudulProgram = QStringLiteral("KLINIVA (ORV)");
    core::identitas.JenisEdisi = QStringLiteral("kavesta");
    core::identitas.JenisDatabase = QStringLiteral("access");
    core::identitas.JenisTampilan = QStringLiteral("varunesa");
    // Set to 0 both here and before the main window is deleted in tutupUtama.
    core::TahanTutup = 0;
    shell::pasangShell();
    shell::AaaaTheme::muat();
    // Registers the catalogues so bukaModul can open them by their ribbon keys.
    catalogues::pasangKatalog();
    return shell::FrmUtama::tampilkan();
}

// Deletes the main window and processes pending events; cleanup calls it after every test, so each
// test builds its own main window.
void tutupUtama()
{
    core::TahanTutup = 0;
    delete shell::FrmUtama::instance();
    testing::prosesAcara();
}

} // namespace

class TestPita : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { tutupUtama(); }

    // Four rows: the three fee catalogues and diagnosis.
    void ribbonKeysOpenOneWindowEach_data()
    {
        QTest::addColumn<JenisKatalog>("jenis");
        QTest::newRow("pemerikasaanfisik") << JenisKatalog::PemeriksaanFisik;
        QTest::newRow("tindakan") << JenisKatalog::Tindakan;
        QTest::newRow("layanantambahan") << JenisKatalog::LayananTambahan;
        QTest::newRow("diagnosis") << JenisKatalog::Diagnosis;
    }
    void ribbonKeysOpenOneWindowEach()
    {
        QFETCH(JenisKatalog, jenis);
        const catalogues::Katalog& k = catalogues::katalog(jenis);
        KatalogFixture f;
        shell::FrmUtama* u = bukaUtama();
        QVERIFY(u);
        QPointer<QWidget> w = shell::bukaModul(k.kunciPita);
        QVERIFY(w);
        QCOMPARE(w->objectName(), k.namaJendela);
        // Only the diagnosis key gives an AaDiagnosis window.
        QCOMPARE(jenis == JenisKatalog::Diagnosis, qobject_cast<catalogues::AaDiagnosis*>(w.data()) != nullptr);
        // Opening the same key again returns the window already open, not a new one.
        QCOMPARE(shell::bukaModul(k.kunciPita), w.data());

        // The entry dialog holds the main window's input until Ctrl+K closes it.
        auto* daftar = qobject_cast<catalogues::JendelaKatalog*>(w.data());
        QVERIFY(daftar);
        daftar->tambah();
        QPointer<catalogues::AaKatalogInput> d = daftar->dialogInput();
        QVERIFY(d);
        // While the entry dialog is open the main window takes no input.
        QVERIFY(!shell::utamaMenerimaMasukan());
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        QTest::keyClick(d->TxtKode, Qt::Key_K, Qt::ControlModifier);
        testing::prosesAcara();
        // Ctrl+K has deleted the dialog, so the QPointer is null once events are processed.
        QVERIFY(!d);
        QVERIFY(shell::utamaMenerimaMasukan());

        // Alt+K in the list closes the window for good.
        daftar->activateWindow();
        QTest::keyClick(daftar->TxtCari(), Qt::Key_K, Qt::AltModifier);
        testing::prosesAcara();
        QVERIFY(!w);
        // The closed window is no longer listed as an open module.
        QVERIFY(!shell::modulTerbuka(k.kunciPita));
    }

    void importButtonBringsUpTheDiagnosisImport()
    {
        KatalogFixture f;
        bukaUtama();
        int dibuat = 0;
        // Registers "AaDiagnosisImport" so each window it creates adds one to dibuat.
        testing::registerStandIn(QStringLiteral("AaDiagnosisImport"), dibuat);
        // On leaving the test the module name is registered again with nothing, so later tests do
        // not get this registration.
        const auto lepas = qScopeGuard([] { shell::daftarkanModul(QStringLiteral("AaDiagnosisImport"), {}); });
        auto* w = qobject_cast<catalogues::AaDiagnosis*>(shell::bukaModul(QStringLiteral("diagnosis")));
        QVERIFY(w);
        testing::klik(w->tombol("CmdImport"));
        QWidget* imp = shell::modulTerbuka(QStringLiteral("AaDiagnosisImport"));
        QVERIFY(imp);
        // A second press brings the same window to the front.
        shell::bukaModul(QStringLiteral("diagnosis"));
        testing::klik(w->tombol("CmdImport"));
        QCOMPARE(shell::modulTerbuka(QStringLiteral("AaDiagnosisImport")), imp);
        QCOMPARE(shell::FrmUtama::instance()->mdi()->activeSubWindow()->widget(), imp);
        // Only one import window was ever created.
        QCOMPARE(dibuat, 1);
    }
};

QTEST_MAIN(TestPita)
#include "test_pita.moc"
