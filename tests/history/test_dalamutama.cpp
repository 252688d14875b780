// The history and report windows inside the main window: ribbon keys, activation, the
// detail dialog over the main window, the picture window, and "Keluar".

#include "controls/tombolkilau.h"
#include "core/globals.h"
#include "fixture.h"
#include "history/ddhistorytransaksi.h"
#include "history/ddhistorytransaksilihat.h"
#include "history/eelaporantransaksi.h"
#include "history/history.h"
#include "listwindow/jendelamaster.h"
#include "shell/aaaatheme.h"
#include "shell/dialog.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "shell/shell.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QWindow>

using namespace kliniva;
using testing::HistoryFixture;

class TestDalamUtama : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test: it deletes the main window and then flushes deferred deletions, so
    // windows queued for deletion are gone before the next test starts.
    void cleanup()
    {
        delete shell::FrmUtama::instance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void historyWindowAndItsDetailOverTheMainWindow()
    {
        HistoryFixture f;
        f.kunjungan("TRS1", QDate(2026, 1, 1));
        // Order matters: the shell is installed, the theme loaded and the history modules
        // registered before the main window is shown and modules are opened by name.
        shell::pasangShell();
        shell::AaaaTheme::muat();
        history::pasangHistory();
        shell::FrmUtama* u = shell::FrmUtama::tampilkan();
        QVERIFY(u);

        QPointer<history::DdHistoryTransaksi> w =
            qobject_cast<history::DdHistoryTransaksi*>(shell::bukaModul("historytransaksi"));
        QVERIFY(w);
        QVERIFY(u->subJendela(w));
        // Opening the module a second time returns the same window rather than a new one.
        QCOMPARE(shell::bukaModul("historytransaksi"), static_cast<QWidget*>(w));
        // The list stays empty, even with a stored visit, until `IsiLV1` fills it.
        QCOMPARE(w->model()->rowCount(), 0);
        QTRY_VERIFY(w->TxtCari()->hasFocus());

        w->IsiLV1();
        w->LihatDetail();
        QPointer<history::DdHistoryTransaksiLihat> d = w->detail();
        QVERIFY(d);
        // While the detail is open, the main window takes no input.
        QVERIFY(!shell::utamaMenerimaMasukan());
        d->klikFoto(1);
        QPointer<history::DdHistoryTransaksiLihatGambar> g = history::DdHistoryTransaksiLihatGambar::terbuka();
        QVERIFY(g);
        QCOMPARE(g->parentWidget(), static_cast<QWidget*>(u));
        // It takes the operator's clicks beside the detail, which holds the main window.
        QVERIFY(QTest::qWaitForWindowExposed(g));
        // A real mouse click on the picture window's close button, which shows the picture accepts
        // input while the detail blocks the main window.
        QTest::mouseClick(g->windowHandle(), Qt::LeftButton, {}, g->CmdClose()->geometry().center());
        QTRY_VERIFY(!g || !g->isVisible());
        QVERIFY(d && d->isVisible());
        QVERIFY(!shell::utamaMenerimaMasukan());
        d->klikFoto(1);
        g = history::DdHistoryTransaksiLihatGambar::terbuka();
        QVERIFY(g && g->isVisible());

        // Closing the detail gives the main window its input back; the picture stays.
        testing::klik(d->TombolKilau1());
        QTRY_VERIFY(shell::utamaMenerimaMasukan());
        QVERIFY(g && g->isVisible());
        testing::klik(g->CmdClose());
        // A QPointer turns null once its object is destroyed, so this waits for the picture window
        // to be deleted, not just hidden.
        QTRY_VERIFY(!g);

        testing::klik(w->CmdKeluar());
        // "Keluar" destroys the window and the module is no longer listed as open.
        QTRY_VERIFY(!w);
        QVERIFY(!shell::modulTerbuka("historytransaksi"));
        // Opened again: an empty list and an empty keyword box.
        auto* lagi = qobject_cast<history::DdHistoryTransaksi*>(shell::bukaModul("historytransaksi"));
        QVERIFY(lagi);
        QCOMPARE(lagi->model()->rowCount(), 0);
        QVERIFY(lagi->TxtCari()->text().isEmpty());
    }

    void reportWindowFillsAtActivation()
    {
        HistoryFixture f;
        f.kunjungan("TRS1", QDate(2026, 12, 14));
        shell::pasangShell();
        shell::AaaaTheme::muat();
        history::pasangHistory();
        shell::FrmUtama* u = shell::FrmUtama::tampilkan();
        QVERIFY(u);
        QPointer<history::EeLaporanTransaksi> w =
            qobject_cast<history::EeLaporanTransaksi*>(shell::bukaModul("laporantransaksi"));
        QVERIFY(w);
        QVERIFY(u->subJendela(w));
        // No fill call is made here; the row shows up once the window is activated, which happens
        // through the event loop, hence the polling compare.
        QTRY_COMPARE(w->model()->rowCount(), 1);

        testing::klik(w->CmdKeluar());
        QTRY_VERIFY(!w);
        QVERIFY(!shell::modulTerbuka("laporantransaksi"));
    }
};

QTEST_MAIN(TestDalamUtama)
#include "test_dalamutama.moc"
