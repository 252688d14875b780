// The visit history and the visit report inside the main window with the real message
// boxes: a printout the printer refuses is told over the window that printed it, the visit
// detail dialog included, which stays open.

#include "fixture.h"

#include "history/ddhistorytransaksi.h"
#include "history/ddhistorytransaksilihat.h"
#include "history/eelaporantransaksi.h"
#include "history/history.h"
#include "listwindow/jendelamaster.h"
#include "shell/frmutama.h"
#include "support/mainwindow.h"
#include "support/realdialogs.h"

#include <QMessageBox>
#include <QPointer>
#include <QTest>

using namespace kliniva;
using testing::HistoryFixture;

class TestDialogNyata : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { testing::closeMainWindow(); }

    void detailPrintRefused()
    {
        HistoryFixture f;
        testing::RealDialogs real;
        f.kunjungan("TRS1", QDate(2026, 12, 14));
        f.printer.fail = true;
        history::pasangHistory();
        auto* w = testing::openModule<history::DdHistoryTransaksi>(QStringLiteral("historytransaksi"));
        QVERIFY(w);
        w->IsiLV1();
        w->LihatDetail();
        QPointer<history::DdHistoryTransaksiLihat> d = w->detail();
        QVERIFY(d);
        QTRY_COMPARE(QApplication::activeWindow(), d.data());
        d->cetak();
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Gagal mencetak: Printer tidak tersedia"));
        QCOMPARE(box->windowTitle(), QStringLiteral("Cetak"));
        QCOMPARE(testing::ownerOf(box), d.data());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QVERIFY(d && d->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), d.data());
    }

    void reportPrintRefused()
    {
        HistoryFixture f;
        testing::RealDialogs real;
        f.kunjungan("TRS1", QDate(2026, 12, 14));
        f.printer.fail = true;
        history::pasangHistory();
        auto* w = testing::openModule<history::EeLaporanTransaksi>(QStringLiteral("laporantransaksi"));
        QVERIFY(w);
        QTRY_COMPARE(w->model()->rowCount(), 1);
        testing::klik(w->CmdCetak());
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Gagal mencetak: Printer tidak tersedia"));
        QCOMPARE(testing::ownerOf(box), shell::FrmUtama::instance());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QVERIFY(testing::openBoxes().isEmpty());
    }
};

QTEST_MAIN(TestDialogNyata)
#include "test_dialognyata.moc"
