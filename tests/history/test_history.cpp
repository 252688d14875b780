// The visit history list: fills, search, cells, detail text, and the detail and picture
// windows with the visit's photographs.

#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "fixture.h"
#include "history/ddhistorytransaksi.h"
#include "history/ddhistorytransaksilihat.h"
#include "history/history.h"
#include "listwindow/jendelamaster.h"
#include "support/berkasditahan.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

using namespace kliniva;
using history::DdHistoryTransaksi;
using history::DdHistoryTransaksiLihat;
using history::DdHistoryTransaksiLihatGambar;
using testing::HistoryFixture;
using testing::Kunjungan;

namespace {

QStringList kolom(const DdHistoryTransaksi& w, int k)
{
    QStringList t;
    for (int b = 0; b < w.model()->rowCount(); ++b)
        t.append(w.model()->sel(b, k));
    return t;
}

QStringList baris(const DdHistoryTransaksi& w, int b)
{
    QStringList t;
    for (int k = 0; k < w.model()->columnCount(); ++k)
        t.append(w.model()->sel(b, k));
    return t;
}

void tekanEnter(QLineEdit* e)
{
    QTest::keyClick(e, Qt::Key_Return);
}

void prosesAcara()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

class TestHistory : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        if (auto* g = DdHistoryTransaksiLihatGambar::terbuka())
            delete g;
        prosesAcara();
    }

    void startsEmptyAndListsNewestFirst()
    {
        HistoryFixture f;
        f.kunjungan("TRS20261201-0001", QDate(2026, 12, 1));
        f.kunjungan("TRS20261210-0001", QDate(2026, 12, 10));
        f.kunjungan("TRS20261105-0001", QDate(2026, 11, 5));
        DdHistoryTransaksi w;
        QCOMPARE(w.model()->rowCount(), 0); // nothing read until asked
        QCOMPARE(w.model()->columnCount(), 14);
        QCOMPARE(w.model()->headerData(13, Qt::Horizontal).toString(), QStringLiteral("TOTAL BIAYA"));

        testing::klik(w.CmdSemua());
        QCOMPARE(kolom(w, 1), (QStringList{"TRS20261210-0001", "TRS20261201-0001", "TRS20261105-0001"}));
        QCOMPARE(kolom(w, 0), (QStringList{"1", "2", "3"}));
        QCOMPARE(kolom(w, 2), (QStringList{"10-12-2026", "01-12-2026", "05-11-2026"}));
    }

    void visitsOfOneDayKeepTheOrderTheyWereSavedIn()
    {
        // Newest day first; within a day, the order of saving (as sorting the rows read
        // gives it, not as walking the date index backwards would).
        HistoryFixture f;
        f.kunjungan("A", QDate(2026, 12, 1));
        f.kunjungan("B", QDate(2026, 12, 2));
        f.kunjungan("C", QDate(2026, 12, 1));
        f.kunjungan("D", QDate(2026, 12, 2));
        f.kunjungan("E", QDate(2026, 12, 1));
        DdHistoryTransaksi w;
        w.IsiLV1();
        QCOMPARE(kolom(w, 1), (QStringList{"B", "D", "A", "C", "E"}));
        w.TxtCari()->setText(QStringLiteral("ani"));
        w.LakukanPencarian();
        QCOMPARE(kolom(w, 1), (QStringList{"B", "D", "A", "C", "E"}));
    }

    void emptyTableAndBrokenConnectionLeaveTheListEmpty()
    {
        HistoryFixture f;
        DdHistoryTransaksi w;
        w.IsiLV1();
        QCOMPARE(w.model()->rowCount(), 0);
        w.TxtCari()->setText("x");
        w.LakukanPencarian();
        QCOMPARE(w.model()->rowCount(), 0);

        f.kunjungan("A", QDate(2026, 1, 1));
        w.IsiLV1();
        QCOMPARE(w.model()->rowCount(), 1);
        f.sql("DROP TABLE TRANSAKSILAYANAN");
        w.IsiLV1();
        QCOMPARE(w.model()->rowCount(), 0); // rows removed, nothing added
        // The empty list is not taken for a history without visits: it says so.
        QCOMPARE(int(f.platform.messages.shown.size()), 1);
        QVERIFY(f.platform.messages.shown[0].text.startsWith(
            QStringLiteral("Data tidak dapat dibaca.\r\n\r\n")));
    }

    void cellsShowStoredTextsAndTheLeadingNumberOfTheTotal_data()
    {
        QTest::addColumn<QVariant>("biaya");
        QTest::addColumn<QVariant>("total");
        QTest::addColumn<QString>("selBiaya");
        QTest::addColumn<QString>("selTotal");
        QTest::newRow("thousands point") << QVariant("150.000") << QVariant("150.000") << "150.000" << "150";
        QTest::newRow("fraction") << QVariant("2.5") << QVariant("1234.50") << "2.5" << "1234.5";
        QTest::newRow("empty total") << QVariant("") << QVariant("") << "" << "0";
        QTest::newRow("null") << QVariant() << QVariant() << "" << "";
        QTest::newRow("text after number") << QVariant("7500 rupiah") << QVariant("65000 rupiah") << "7500 rupiah"
                                           << "65000";
        QTest::newRow("no number") << QVariant("gratis") << QVariant("gratis") << "gratis" << "0";
    }
    void cellsShowStoredTextsAndTheLeadingNumberOfTheTotal()
    {
        QFETCH(QVariant, biaya);
        QFETCH(QVariant, total);
        QFETCH(QString, selBiaya);
        QFETCH(QString, selTotal);
        HistoryFixture f;
        Kunjungan k;
        k.faktur = "TRS1";
        k.tanggal = QDate(2026, 3, 4);
        k.diagnosisBiaya = biaya;
        k.totalBiaya = total;
        k.layananNama = QVariant(); // a Null name leaves only its own cell empty
        f.kunjungan(k);
        DdHistoryTransaksi w;
        w.IsiLV1();
        QCOMPARE(w.model()->rowCount(), 1);
        QCOMPARE(baris(w, 0), (QStringList{"1", "TRS1", "04-03-2026", "PSN0000001", "Ani", "Tensi", "10000", "Flu",
                                           selBiaya, "Suntik", "30000", "", "5000", selTotal}));
    }

    void storedDatesShowAsDayMonthYear_data()
    {
        QTest::addColumn<QVariant>("nilai");
        QTest::addColumn<QString>("sel");
        QTest::newRow("stored text") << QVariant("2016-01-05 00:00:00") << "05-01-2016";
        QTest::newRow("time of day") << QVariant("2016-01-05 23:59:59") << "05-01-2016";
        QTest::newRow("date only") << QVariant("2016-01-05") << "05-01-2016";
        QTest::newRow("not a day") << QVariant("2016-02-30 00:00:00") << "";
        QTest::newRow("leap day") << QVariant("2024-02-29 08:00:00") << "29-02-2024";
        QTest::newRow("no month 13") << QVariant("2016-13-01") << "";
        QTest::newRow("not a date") << QVariant("kemarin") << "";
        QTest::newRow("QDate") << QVariant(QDate(2016, 12, 31)) << "31-12-2016";
        QTest::newRow("QDateTime") << QVariant(QDateTime(QDate(2016, 7, 8), QTime(10, 0))) << "08-07-2016";
        QTest::newRow("null") << QVariant() << "";
    }
    void storedDatesShowAsDayMonthYear()
    {
        QFETCH(QVariant, nilai);
        QFETCH(QString, sel);
        QCOMPARE(history::selTanggal(nilai), sel);
    }

    void searchFindsTheKeywordAnywhereInTheJoinedColumns_data()
    {
        QTest::addColumn<QString>("kata");
        QTest::addColumn<QStringList>("faktur");
        QTest::newRow("patient name") << "budi" << QStringList{"TRS2"};
        QTest::newRow("upper case") << "BUDI" << QStringList{"TRS2"};
        QTest::newRow("only in Keterangan") << "kontrol ulang" << QStringList{"TRS3"};
        QTest::newRow("apostrophe") << "Ma'ruf" << QStringList{"TRS3"};
        QTest::newRow("spans number and patient number") << "2PSN9" << QStringList{"TRS2"};
        QTest::newRow("blanks are part of it") << " Budi" << QStringList{};
        QTest::newRow("a single percent sign lists every visit") << "%" << QStringList{"TRS3", "TRS2", "TRS1"};
        QTest::newRow("an underscore is any one character") << "_" << QStringList{"TRS3", "TRS2", "TRS1"};
        QTest::newRow("percent inside the keyword") << "diskon%b" << QStringList{"TRS1"};
        QTest::newRow("underscore inside the keyword") << "bu_i" << QStringList{"TRS2"};
        QTest::newRow("escape character itself") << "!" << QStringList{};
        QTest::newRow("diagnosis") << "flu" << QStringList{"TRS3", "TRS2", "TRS1"};
        QTest::newRow("nothing") << "zzz" << QStringList{};
    }
    void searchFindsTheKeywordAnywhereInTheJoinedColumns()
    {
        QFETCH(QString, kata);
        QFETCH(QStringList, faktur);
        HistoryFixture f;
        Kunjungan a;
        a.faktur = "TRS1";
        a.tanggal = QDate(2026, 1, 1);
        a.pemeriksaanNama = "Diskon 10% A_B";
        f.kunjungan(a);
        Kunjungan b;
        b.faktur = "TRS2";
        b.tanggal = QDate(2026, 1, 2);
        b.pasienKode = "PSN9";
        b.pasienNama = "Budi";
        b.keterangan = QVariant(); // Null adds nothing
        f.kunjungan(b);
        Kunjungan c;
        c.faktur = "TRS3";
        c.tanggal = QDate(2026, 1, 3);
        c.pasienNama = "Ma'ruf";
        c.keterangan = "Kontrol ulang minggu depan";
        f.kunjungan(c);

        DdHistoryTransaksi w;
        QAbstractItemModelTester uji(w.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        w.TxtCari()->setText(kata);
        tekanEnter(w.TxtCari());
        QCOMPARE(kolom(w, 1), faktur);
    }

    void enterWithEmptyKeywordListsAllButSearchButtonKeepsTheRows()
    {
        HistoryFixture f;
        f.kunjungan("TRS1", QDate(2026, 1, 1));
        f.kunjungan("TRS2", QDate(2026, 1, 2));
        DdHistoryTransaksi w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        tekanEnter(w.TxtCari());
        QCOMPARE(w.model()->rowCount(), 2);

        w.TxtCari()->setText("TRS1");
        testing::klik(w.CmdCari());
        QCOMPARE(kolom(w, 1), QStringList{"TRS1"});

        // Only blanks: the list keeps its rows and the focus goes into the box.
        w.CmdKeluar()->setFocus();
        w.TxtCari()->setText("   ");
        testing::klik(w.CmdCari());
        QCOMPARE(kolom(w, 1), QStringList{"TRS1"});
        QTRY_VERIFY(w.TxtCari()->hasFocus());
    }

    void detailTextHasThirteenLines()
    {
        HistoryFixture f;
        Kunjungan k;
        k.faktur = "TRS1";
        k.tanggal = QDate(2026, 5, 6);
        k.tindakanNama = QVariant();
        k.tindakanBiaya = QVariant();
        k.totalBiaya = "65.000";
        f.kunjungan(k);
        DdHistoryTransaksi w;
        w.IsiLV1();
        w.pilihBaris(0);
        const QString teks = w.teksDetail();
        QCOMPARE(teks, QStringLiteral("TRS1\r\n06-05-2026\r\nPSN0000001\r\nAni\r\nTensi\r\n10000\r\nFlu\r\n20000\r\n"
                                      "\r\n\r\nVitamin\r\n5000\r\n65"));
        QCOMPARE(teks.split("\r\n").size(), 13);
    }

    void doubleClickOpensTheDetailOfTheSelectedRow()
    {
        HistoryFixture f;
        DdHistoryTransaksi w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // An empty list: nothing opens.
        QTest::mouseDClick(w.LV1()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(!w.detail());

        f.kunjungan("TRS1", QDate(2026, 1, 1));
        f.kunjungan("TRS2", QDate(2026, 1, 2));
        w.IsiLV1();
        w.pilihBaris(1);
        // Below the last row: the selected row's detail.
        const QPoint bawah(20, w.LV1()->viewport()->height() - 5);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, bawah, w.LV1()->viewport()->mapToGlobal(bawah), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.LV1()->viewport(), &dbl);
        QVERIFY(w.detail());
        QCOMPARE(w.detail()->faktur(), QStringLiteral("TRS1"));
        QVERIFY(w.detail()->Text1()->toPlainText().startsWith("TRS1\n01-01-2026"));
        w.detail()->close();
        prosesAcara();
        QVERIFY(!w.detail());
    }

    void thumbnailsShowTheStoredPhotographs()
    {
        HistoryFixture f;
        Kunjungan k;
        k.faktur = "TRS1";
        k.tanggal = QDate(2026, 1, 1);
        k.foto[0] = testing::jpeg(Qt::red);
        k.foto[2] = testing::jpeg(Qt::blue, 30, 20);
        k.foto[3] = QByteArray("not a picture");
        f.kunjungan(k);

        DdHistoryTransaksiLihat d("TRS1", "teks");
        QCOMPARE(d.Text1()->toPlainText(), QStringLiteral("teks"));
        QVERIFY(!d.foto(1).isNull());
        QVERIFY(d.foto(2).isNull());
        QCOMPARE(d.foto(3).size(), QSize(30, 20));
        QVERIFY(d.foto(4).isNull()); // unreadable bytes leave the thumbnail empty
        QVERIFY(!d.ImgFoto(1)->pixmap().isNull());
        QVERIFY(d.ImgFoto(2)->pixmap().isNull());

        // The row deleted meanwhile: the next activation empties the thumbnails.
        f.sql("DELETE FROM TRANSAKSILAYANAN");
        d.TampilFoto();
        for (int i = 1; i <= 4; ++i)
            QVERIFY(d.foto(i).isNull());

        // No selected row: nothing is looked up.
        DdHistoryTransaksiLihat tanpa{QString(), QString()};
        for (int i = 1; i <= 4; ++i)
            QVERIFY(tanpa.foto(i).isNull());
    }

    // Photographs that cannot be read are told once and the thumbnails stay empty: a visit
    // shown (or printed) without them would look like one that has none. The window's
    // activations then read no more (the answer to the message activates it again, and a
    // read then would wait and tell once more); opened anew, the window reads anew.
    void thumbnailsThatCannotBeReadAreTold_data()
    {
        QTest::addColumn<bool>("ditahan"); // the file held by another desk, else the table gone
        QTest::addColumn<QString>("awal");
        QTest::newRow("file held by another desk") << true << core::DatabaseError(core::DatabaseError::Busy, {}).message();
        QTest::newRow("table gone") << false << QStringLiteral("Data tidak dapat dibaca.\r\n");
    }
    void thumbnailsThatCannotBeReadAreTold()
    {
        QFETCH(bool, ditahan);
        QFETCH(QString, awal);
        testing::BerkasDitahan lain;
        HistoryFixture f;
        Kunjungan k;
        k.faktur = "TRS1";
        k.tanggal = QDate(2026, 1, 1);
        k.foto[0] = testing::jpeg(Qt::red);
        f.kunjungan(k);
        if (ditahan)
            lain.tahan(f.db);
        else
            f.sql("ALTER TABLE TRANSAKSILAYANAN RENAME TO TRANSAKSILAYANAN_LAMA");
        lain.aksiBaru();
        QPointer<DdHistoryTransaksiLihat> d = new DdHistoryTransaksiLihat("TRS1", "teks");
        QCOMPARE(lain.tungguHabis(), quint64(ditahan ? 1 : 0)); // one wait for a held file, none for a broken table
        testing::prosesAcara(); // a held file is told after the keys typed during the wait
        QCOMPARE(f.platform.messages.shown.size(), size_t(1));
        QCOMPARE(f.platform.messages.shown.back().title, QStringLiteral("Data Tidak Dapat Dibaca"));
        QVERIFY2(f.pesan().first().startsWith(awal), qPrintable(f.pesan().first()));
        for (int i = 1; i <= 4; ++i)
            QVERIFY(d->foto(i).isNull());

        // Activated in the next action (the answer to the message): no wait, nothing more.
        lain.aksiBaru();
        QEvent aktif(QEvent::WindowActivate);
        QApplication::sendEvent(d, &aktif);
        QCOMPARE(lain.tungguHabis(), quint64(0));
        testing::prosesAcara();
        QCOMPARE(f.platform.messages.shown.size(), size_t(1));
        delete d;

        lain.lepas();
        if (!ditahan)
            f.sql("ALTER TABLE TRANSAKSILAYANAN_LAMA RENAME TO TRANSAKSILAYANAN");
        lain.aksiBaru();
        DdHistoryTransaksiLihat lagi("TRS1", "teks");
        QVERIFY(!lagi.foto(1).isNull());
        QCOMPARE(f.platform.messages.shown.size(), size_t(1));
    }

    void thumbnailClickShowsOnePictureWindow()
    {
        HistoryFixture f;
        Kunjungan k;
        k.faktur = "TRS1";
        k.tanggal = QDate(2026, 1, 1);
        k.foto[0] = testing::jpeg(Qt::red, 40, 30);
        k.foto[1] = testing::jpeg(Qt::green, 50, 10);
        f.kunjungan(k);

        QPointer<DdHistoryTransaksiLihat> d = new DdHistoryTransaksiLihat("TRS1", {});
        d->show();
        QTest::mouseClick(d->ImgFoto(1), Qt::LeftButton);
        QPointer<DdHistoryTransaksiLihatGambar> g = DdHistoryTransaksiLihatGambar::terbuka();
        QVERIFY(g);
        QVERIFY(g->isVisible());
        QCOMPARE(g->gambar().size(), QSize(40, 30));

        d->klikFoto(2);
        QCOMPARE(DdHistoryTransaksiLihatGambar::terbuka(), g.data()); // never a second window
        QCOMPARE(g->gambar().size(), QSize(50, 10));
        d->klikFoto(3);
        QVERIFY(g->gambar().isNull()); // an empty thumbnail gives an empty picture

        // The picture follows the window's size, proportions not kept.
        g->resize(300, 100);
        QVERIFY(g->Image1()->width() >= 300);
        QVERIFY(g->Image1()->height() >= 100);

        // The picture window stays open when the detail window closes.
        d->close();
        prosesAcara();
        QVERIFY(!d);
        QVERIFY(g && g->isVisible());
        testing::klik(g->CmdClose());
        prosesAcara();
        QVERIFY(!g);
    }

    void printingTheWindowsAndReportingFailures()
    {
        HistoryFixture f;
        f.kunjungan("TRS1", QDate(2026, 1, 1));
        DdHistoryTransaksiLihat d("TRS1", "baris");
        d.show();
        testing::klik(d.CmdPrint());
        QCOMPARE(f.printer.documents.size(), 1);
        QCOMPARE(f.printer.documents.at(0).pages.size(), 1);
        QCOMPARE(f.printer.documents.at(0).pages.at(0).items.at(0).kind, platform::PrintItem::Image);

        d.klikFoto(1);
        DdHistoryTransaksiLihatGambar* g = DdHistoryTransaksiLihatGambar::terbuka();
        f.printer.fail = true;
        testing::klik(g->CmdPrint());
        QCOMPARE(f.platform.messages.shown.size(), size_t(1));
        QCOMPARE(f.platform.messages.lastText(), QStringLiteral("Gagal mencetak: Printer tidak tersedia"));
        QVERIFY(!g->CmdPrint()->isHidden());
        QVERIFY(!g->CmdClose()->isHidden());

        testing::klik(d.CmdPrint());
        QCOMPARE(f.platform.messages.shown.size(), size_t(2));
    }

    void pictureWindowPrintLeavesItsButtonsOut()
    {
        HistoryFixture f;
        auto* g = DdHistoryTransaksiLihatGambar::muat();
        QImage merah(200, 200, QImage::Format_RGB32);
        merah.fill(Qt::red);
        g->aturGambar(QPixmap::fromImage(merah));
        g->resize(300, 300);
        g->show();
        QVERIFY(QTest::qWaitForWindowExposed(g));
        g->cetak();
        QCOMPARE(f.printer.documents.size(), 1);
        const QImage img = f.printer.documents.at(0).pages.at(0).items.at(0).image;
        // Where the buttons stand the printed image shows the picture.
        const QPoint tengahTombol = g->CmdPrint()->geometry().center() * img.width() / g->width();
        QCOMPARE(QColor(img.pixel(tengahTombol)).red(), 255);
        QCOMPARE(QColor(img.pixel(tengahTombol)).green() < 30, true);
    }

    void fullScreenLabelColours()
    {
        HistoryFixture f;
        DdHistoryTransaksi w;
        auto warna = [&] { return w.TxtFullScreen()->styleSheet(); };
        QVERIFY(warna().contains("rgb(0, 0, 192)"));
        QMouseEvent gerak(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.TxtFullScreen(), &gerak);
        QVERIFY(warna().contains("#ff0000"));
        QMouseEvent latar(QEvent::MouseMove, QPointF(400, 300), QPointF(400, 300), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &latar);
        QVERIFY(warna().contains("#0000ff"));
    }
};

QTEST_MAIN(TestHistory)
#include "test_history.moc"
