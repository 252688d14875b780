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
#include "support/berkasditahan.h"
#include "support/ketikan.h"
#include "support/kotaksibuk.h"
#include "support/mainwindow.h"
#include "support/realdialogs.h"

#include <QComboBox>
#include <QDateEdit>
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

    // The detail opened while another desk holds the file: one wait, one box saying busy.
    // Answered, the detail comes back active without reading again: no
    // second wait and no second box, however often it is activated.
    void detailOnAHeldFileTellsOnce()
    {
        testing::BerkasDitahan lain;
        HistoryFixture f;
        testing::RealDialogs real;
        f.kunjungan("TRS1", QDate(2026, 12, 14));
        history::pasangHistory();
        auto* w = testing::openModule<history::DdHistoryTransaksi>(QStringLiteral("historytransaksi"));
        QVERIFY(w);
        w->IsiLV1();
        QTRY_COMPARE(w->model()->rowCount(), 1);
        lain.tahan(f.db);
        lain.aksiBaru();
        w->LihatDetail();
        QPointer<history::DdHistoryTransaksiLihat> d = w->detail();
        QVERIFY(d);
        // The detail is read as it loads, before it is shown; the box comes after the keys
        // typed during the wait, once the detail is on screen: it stands over the detail, and
        // has the keyboard.
        QMessageBox* box = nullptr;
        QCOMPARE(testing::kotakSibuk(lain, d, box), QString());
        QTRY_VERIFY(box->isActiveWindow());
        QCOMPARE(testing::jawabKotakSibuk(lain, box), QString());
        QTRY_COMPARE(QApplication::activeWindow(), d.data());
        QTest::qWait(2 * lain.tungguMs());
        QVERIFY(testing::openBoxes().isEmpty());
        QCOMPARE(lain.tungguHabis(), quint64(0)); // the detail, active again, read nothing more
        lain.lepas();
        QVERIFY(d && d->isVisible());
        d->close();
    }

    // Typed into the visit report's operator box and its start date while another desk holds
    // the file, the keys after the first handed over at once after its wait, as the window
    // system does: one wait, then the busy box, and every key in its box.
    void reportBoxTypedOnAHeldFile_data()
    {
        QTest::addColumn<QString>("kotak");
        QTest::addColumn<QString>("kunci");
        QTest::addColumn<QString>("hasil");
        QTest::newRow("operator") << "TxtOperator" << "abc" << "abc";
        // "1", "1" on the month, then "5" on the day it moves on to.
        QTest::newRow("start date") << "TxtTanggal1" << "115" << "11/5/2026";
    }
    void reportBoxTypedOnAHeldFile()
    {
        QFETCH(QString, kotak);
        QFETCH(QString, kunci);
        QFETCH(QString, hasil);
        testing::BerkasDitahan lain;
        HistoryFixture f;
        testing::RealDialogs real;
        history::pasangHistory();
        auto* w = testing::openModule<history::EeLaporanTransaksi>(QStringLiteral("laporantransaksi"));
        QVERIFY(w);
        QWidget* k = w->findChild<QWidget*>(kotak);
        QVERIFY(k);
        k->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), k);
        if (auto* op = qobject_cast<QComboBox*>(k))
            op->setEditText(QString());
        if (auto* d = qobject_cast<QDateEdit*>(k))
            d->setSelectedSection(QDateTimeEdit::MonthSection);
        testing::settle();
        lain.tahan(f.db);
        lain.aksiBaru();
        testing::ketikSelamaTunggu(k, kunci);
        QMessageBox* box = nullptr;
        QCOMPARE(testing::kotakSibuk(lain, shell::FrmUtama::instance(), box), QString());
        const auto teks = [k] {
            auto* op = qobject_cast<QComboBox*>(k);
            return op ? op->currentText() : qobject_cast<QDateEdit*>(k)->text();
        };
        QCOMPARE(teks(), hasil);
        QCOMPARE(testing::jawabKotakSibuk(lain, box), QString());
        QCOMPARE(teks(), hasil);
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
