// Every write that a press of the operator starts, clicked as the operator clicks while
// another program holds the database (the file, or a server held whole), and pressed again
// during its wait: Enter and Space on what he pressed, its window's letter, a click; for a
// list the key that pressed it; for a write that follows a question, its asking button. What
// he typed again waits no more and tells nothing of its own, before the message or after it:
// one wait, one message, nothing written, the windows as they were.
//
// With the real boxes: a press made again during the wait and held down across its box (the
// mouse button let up over the window the box blocks, Enter in the box) takes nothing from
// the next press, which acts once the database is free; and during a wait begun from the
// ribbon, another item of the ribbon (a button, a tab) is a press of its own and goes on.

#include "backoffice/backoffice.h"
#include "backoffice/frmbackoffice.h"
#include "controls/pitamenu.h"
#include "controls/tombolkilau.h"
#include "core/globals.h"
#include "desktop/tekanan.h"
#include "listwindow/dialogentrimaster.h"
#include "penulis.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "support/ketikan.h"
#include "support/kotaksibuk.h"
#include "support/mainwindow.h"
#include "support/realdialogs.h"
#include "support/serversementara.h"
#include "tulisditahan.h"
#include "visits/ccregistrasi.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <functional>

using namespace kliniva;
using testing::TekanDengan;

namespace {

// A write pressed again during its wait and held down across its box: the window opened and
// filled in as the operator does, with the control he presses; the table another program
// locks on a server (LOCK TABLES ... READ) so that the write waits.
struct LewatKotak {
    std::function<QWidget*()> buka;
    QString tabel;
};

// The press that waits on `lain`, which `tahanKan` makes hold the database of `f`, made again
// by `cara` and held down across its box (testing::tahanMelewatiKotak): nothing is written;
// once the database is free, the next press by the same way stores, and leaves its button
// drawn as let go.
template <typename Ditahan>
void lewatKotak(Ditahan& lain, testing::FixtureTulis& f, const LewatKotak& kasus, TekanDengan cara,
                const std::function<void()>& tahanKan)
{
    const testing::RealDialogs real;
    const QPointer<QWidget> tombol = kasus.buka();
    QVERIFY(tombol);
    testing::settle();
    const QStringList isi = f.isiDatabase();
    tahanKan();
    lain.jamBaru();
    QTest::mouseClick(tombol, Qt::LeftButton);
    QCOMPARE(lain.tungguHabis(), quint64(1));
    testing::putaranSesudahTunggu();
    const auto kotak = [&lain, &tombol](QMessageBox*& box) {
        return testing::kotakSibuk(lain, tombol ? tombol->window() : nullptr, box, testing::Sibuk::Tulis);
    };
    QCOMPARE(testing::tahanMelewatiKotak(lain, tombol, cara, kotak), QString());
    lain.lepas();
    QCOMPARE(f.isiDatabase(), isi);
    QVERIFY(tombol);
    QTRY_VERIFY(tombol->window()->isActiveWindow());

    testing::tekanDengan(tombol, cara);
    QTRY_VERIFY(f.isiDatabase() != isi);
    if (auto* t = qobject_cast<controls::TombolKilau*>(tombol.data()))
        QVERIFY(t->lastPaintedState() != controls::StatePressed);
}

// A wait begun from the ribbon (a window's first read, on the held file), and another item of
// the ribbon clicked during it: the ribbon's layout, the tab that shows the button, the
// button, the other item, and what its click has done once the box is answered.
struct PitaSelama {
    bool keduaTata = false;
    QString tab;
    QString tombol;
    QString lain;
    std::function<bool()> sudah;
};

bool tabTerpilih(const char* id)
{
    return shell::FrmUtama::instance()->pita()->model().currentTab == QLatin1String(id);
}

} // namespace

Q_DECLARE_METATYPE(LewatKotak)
Q_DECLARE_METATYPE(TekanDengan)
Q_DECLARE_METATYPE(PitaSelama)

class TestTekanUlang : public QObject {
    Q_OBJECT

    testing::ServerTulisan server_;

private slots:
    void initTestCase()
    {
        server_.mulai();
        platform::pasangTekanan(); // what the operator presses, as the desktop notes it
    }
    void cleanupTestCase() { server_.selesai(); }

    void cleanup() { testing::tutupSemua(); }

    void aPressTypedAgainDuringItsWaitWaitsOnce_data() { testing::barisTulisan(); }
    void aPressTypedAgainDuringItsWaitWaitsOnce() { testing::tekanPadaBerkasDitahan(true); }

    // The same on a server that another program holds whole.
    void aPressTypedAgainWaitsOnceForAHeldServer_data() { testing::barisTulisan(); }
    void aPressTypedAgainWaitsOnceForAHeldServer() { testing::tekanPadaServerDitahan(server_, true); }

    // "Simpan" of an entry dialog and the desk's "Panggil", clicked on a held file (or server)
    // and pressed again during the wait, held down across the box that says nothing was
    // stored: the next press after the box stores.
    void aPressHeldAcrossItsBoxTakesNothingFromTheNext_data()
    {
        QTest::addColumn<LewatKotak>("kasus");
        QTest::addColumn<TekanDengan>("cara");
        const LewatKotak entri{[]() -> QWidget* {
                                   const testing::Entri e = testing::bukaEntri("diagnosis", false);
                                   testing::isiTeks(e.dialog, "TxtKode", QStringLiteral("B2"));
                                   testing::isiTeks(e.dialog, "TxtNama", QStringLiteral("Baru"));
                                   return testing::tombolSimpan(e.dialog);
                               },
                               QStringLiteral("MASTERDIAGNOSIS")};
        const LewatKotak meja{[]() -> QWidget* {
                                  core::ModeAutoKode = QStringLiteral("MANUAL");
                                  auto* w = testing::openModule<visits::CcRegistrasi>(QStringLiteral("registrasi"));
                                  return w ? w->CmdPanggil : nullptr;
                              },
                              QStringLiteral("REGISTRASIPASIEN")};
        QTest::newRow("entry's Simpan, the mouse") << entri << TekanDengan::Mouse;
        QTest::newRow("entry's Simpan, Enter") << entri << TekanDengan::Enter;
        QTest::newRow("desk's Panggil, the mouse") << meja << TekanDengan::Mouse;
        QTest::newRow("desk's Panggil, Enter") << meja << TekanDengan::Enter;
    }
    void aPressHeldAcrossItsBoxTakesNothingFromTheNext()
    {
        QFETCH(LewatKotak, kasus);
        QFETCH(TekanDengan, cara);
        testing::BerkasDitahan tahan(300);
        testing::FixtureTulis f;
        lewatKotak(tahan, f, kasus, cara, [&] { tahan.tahan(f.db); });
    }

    // The same on a server where another program holds the write's table (LOCK TABLES).
    void aPressHeldAcrossItsBoxOnAHeldServerTable_data() { aPressHeldAcrossItsBoxTakesNothingFromTheNext_data(); }
    void aPressHeldAcrossItsBoxOnAHeldServerTable()
    {
        if (!server_.tanpa.isEmpty())
            QSKIP(qPrintable(server_.tanpa));
        QFETCH(LewatKotak, kasus);
        QFETCH(TekanDengan, cara);
        testing::ServerDitahan tahan{std::chrono::seconds(1)};
        testing::FixtureTulis f(testing::Ujung::Server);
        QVERIFY(f.siap());
        lewatKotak(tahan, f, kasus, cara, [&] { tahan.tahanTabel(f.server->login(), kasus.tabel); });
    }

    // The second layout's "Backup Database" on a held file: the copy waits (its target's box
    // answered), the button pressed again meanwhile and held down across the box that says
    // the backup failed. Once the file is free, the next press of the button begins a backup:
    // its file dialog comes.
    void backupDatabaseHeldAcrossItsBox_data()
    {
        QTest::addColumn<TekanDengan>("cara");
        QTest::newRow("the mouse") << TekanDengan::Mouse;
        QTest::newRow("Enter") << TekanDengan::Enter;
    }
    void backupDatabaseHeldAcrossItsBox()
    {
        QFETCH(TekanDengan, cara);
        testing::BerkasDitahan lain;
        testing::FixtureTulis f;
        const testing::RealDialogs real;
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("salinan.mdb"));
        backoffice::pasangBackOffice();
        auto* w = testing::openModule<backoffice::FrmBackOffice>(QStringLiteral("backoffice"), true);
        QVERIFY(w);
        const QPointer<controls::TombolKilau> backup = w->tombol(QStringLiteral("CmdBackUpDatabase"));
        QTest::mouseClick(backup, Qt::LeftButton);
        QVERIFY(testing::choose(testing::waitForFileDialog(), target));
        // The box that names the database, then the one that names the target: Enter on it
        // begins the copy, which waits for the file.
        const QPointer<QMessageBox> lokasi = testing::waitForBox();
        QVERIFY(lokasi);
        QCOMPARE(lokasi->text(), core::LokasiDatabase);
        QVERIFY(testing::press(lokasi, QStringLiteral("OK")));
        QTRY_VERIFY(!lokasi || !lokasi->isVisible());
        QMessageBox* tujuan = testing::waitForBox();
        QVERIFY(tujuan);
        QCOMPARE(tujuan->text(), target);
        lain.tahan(f.db);
        QCOMPARE(testing::tekanSelamaDitahan(lain, tujuan, Qt::Key_Return), QString());
        QCOMPARE(testing::tahanMelewatiKotak(
                     lain, backup, cara,
                     [](QMessageBox*& box) { return testing::kotakBackupSibuk(shell::FrmUtama::instance(), box); }),
                 QString());
        lain.lepas();
        QVERIFY(backup);
        QTRY_VERIFY(backup->window()->isActiveWindow());
        QVERIFY(testing::openFileDialogs().isEmpty());

        testing::tekanDengan(backup, cara);
        QVERIFY(testing::waitForFileDialog());
        QVERIFY(backup->lastPaintedState() != controls::StatePressed);
    }

    // During the wait of a window opened from the ribbon, a click on another of the ribbon's
    // buttons or tabs is a press of its own: once the box of the wait is answered, that
    // button's window is open or that tab shown.
    void anotherRibbonItemGoesOnDuringARibbonWait_data()
    {
        QTest::addColumn<PitaSelama>("kasus");
        QTest::newRow("LAPORAN, then the button TRANSAKSI")
            << PitaSelama{false, QStringLiteral("tab:1"), QStringLiteral("tombol:laporantransaksi"),
                          QStringLiteral("tombol:transaksilayanan"),
                          [] { return shell::modulTerbuka(QStringLiteral("transaksilayanan")) != nullptr; }};
        QTest::newRow("LAPORAN, then the tab MASTER")
            << PitaSelama{false, QStringLiteral("tab:1"), QStringLiteral("tombol:laporantransaksi"),
                          QStringLiteral("tab:2"), [] { return tabTerpilih("2"); }};
        QTest::newRow("second layout: KAS, then the button BACKOFFICE")
            << PitaSelama{true, QStringLiteral("tab:3"), QStringLiteral("tombol:kas"), QStringLiteral("tombol:backoffice"),
                          [] { return shell::modulTerbuka(QStringLiteral("backoffice")) != nullptr; }};
        QTest::newRow("second layout: KAS, then the tab MASTER")
            << PitaSelama{true, QStringLiteral("tab:3"), QStringLiteral("tombol:kas"), QStringLiteral("tab:1"),
                          [] { return tabTerpilih("1"); }};
    }
    void anotherRibbonItemGoesOnDuringARibbonWait()
    {
        QFETCH(PitaSelama, kasus);
        testing::BerkasDitahan lain;
        testing::FixtureTulis f;
        const testing::RealDialogs real;
        backoffice::pasangBackOffice();
        shell::FrmUtama* u = testing::openMainWindow(kasus.keduaTata);
        QVERIFY(u);
        controls::PitaMenu* pita = u->pita();
        testing::klikTanpaPutaran(pita, testing::titikPita(kasus.tab));
        testing::settle();
        const QPoint tombol = testing::titikPita(kasus.tombol);
        QVERIFY(!tombol.isNull());

        lain.tahan(f.db);
        lain.jamBaru();
        testing::klikTanpaPutaran(pita, tombol);
        QCOMPARE(lain.tungguHabis(), quint64(1));
        testing::putaranSesudahTunggu();
        // The other desk is done meanwhile: what the click opens reads.
        lain.lepas();
        const QPoint item = testing::titikPita(kasus.lain);
        QVERIFY(!item.isNull());
        testing::klikTanpaPutaran(pita, item);
        QMessageBox* box = nullptr;
        QCOMPARE(testing::kotakSibuk(lain, u, box), QString());
        QCOMPARE(testing::jawabKotakSibuk(lain, box), QString());
        QTRY_VERIFY(kasus.sudah());
    }
};

QTEST_MAIN(TestTekanUlang)
#include "test_tekanulang.moc"
