// The cash book inside the main window of the second layout: opened by its ribbon key,
// filled at activation, its entry dialog holding the main window until it closes.

#include "fixture.h"

#include "cashbook/frmkas.h"
#include "cashbook/frmkasinput.h"
#include "cashbook/kas.h"
#include "cashbook/kasumum.h"
#include "core/globals.h"
#include "shell/dialog.h"
#include "shell/frmutama.h"
#include "shell/modul.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace kliniva;

namespace {

// Runs five rounds of deferred deletions followed by posted events. Objects removed with
// deleteLater, and events they post while going, are handled before the test checks anything; a
// single round could leave work that the previous round posted.
void prosesAcara()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

struct DalamUtama {
    DalamUtama()
    {
        // The display kind is set before the cash module is registered and the main window is
        // shown, so both see the second layout.
        core::identitas.JenisTampilan = QStringLiteral("lontarvo");
        cashbook::pasangKas();
        utama = shell::FrmUtama::tampilkan();
    }
    ~DalamUtama()
    {
        // The main window is deleted first, the queue is drained so its children go, and then the
        // identity is rebuilt from identitasBuild so later tests start from the build's settings.
        delete shell::FrmUtama::instance();
        prosesAcara();
        core::identitas = core::identitasBuild();
    }
    // Built before the constructor body and destroyed after the destructor body, so the main
    // window exists only while the fixture's data is in place.
    testing::KasFixture f;
    shell::FrmUtama* utama = nullptr;
};

} // namespace

class TestDalamUtama : public QObject {
    Q_OBJECT

private slots:
    void kunciKasMembukaBukuKas()
    {
        DalamUtama d;
        d.f.kas("F1", QDateTime(d.f.hariIni(), QTime(8, 0)), "100", "0");
        auto* kas = qobject_cast<cashbook::FrmKas*>(shell::bukaModul(QStringLiteral("kas")));
        QVERIFY(kas);
        prosesAcara();
        QCOMPARE(kas->model()->rowCount(), 1);
        // Opening "kas" again returns the window that is already open instead of a second one.
        QCOMPARE(shell::bukaModul(QStringLiteral("kas")), kas);
    }

    void dialogMenahanUtamaSampaiDitutup()
    {
        DalamUtama d;
        auto* kas = qobject_cast<cashbook::FrmKas*>(shell::bukaModul(QStringLiteral("kas")));
        QVERIFY(kas);
        prosesAcara();
        kas->bukaPengeluaran();
        // A QPointer is used so the test can see the dialog deleted once it is closed and events
        // are processed.
        QPointer<cashbook::FrmKasInput> dlg = kas->dialogInput();
        QVERIFY(dlg);
        QVERIFY(!shell::utamaMenerimaMasukan());
        dlg->TxtJumlah()->setText(QStringLiteral("750"));
        dlg->TxtKeterangan()->setText(QStringLiteral("parkir"));
        QVERIFY(dlg->SimpanKas());
        dlg->close();
        prosesAcara();
        QVERIFY(!dlg);
        QVERIFY(shell::utamaMenerimaMasukan());
        // The list is refilled only when the dialog closes, so the saved expense appears then as
        // one row with 750 in column 4.
        QCOMPARE(kas->model()->rowCount(), 1);
        QCOMPARE(kas->model()->sel(0, 4), QStringLiteral("750"));
    }

    void laporanKasTerbukaSekali()
    {
        DalamUtama d;
        cashbook::bukaLaporanKas();
        QWidget* a = shell::modulTerbuka(QStringLiteral("EeLaporanKas"));
        QVERIFY(a);
        cashbook::bukaLaporanKas();
        QCOMPARE(shell::modulTerbuka(QStringLiteral("EeLaporanKas")), a);
    }
};

QTEST_MAIN(TestDalamUtama)
#include "test_dalamutama.moc"
