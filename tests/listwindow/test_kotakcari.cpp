// The search box of a list window: it is emptied of "Cari..." when it takes the focus, and an
// empty box shows nothing, so that it never looks filled; what the operator types shows.

#include "daftaruji.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "support/databasefixture.h"
#include "support/ketikan.h"
#include "support/mainwindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace kliniva;

namespace {

// The pixels of the box's text area drawn in another colour than its background, the
// cursor's place left out.
int tinta(QLineEdit* e)
{
    const QImage g = e->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect isi = e->contentsRect().adjusted(3, 3, -3, -3);
    const QRect kursor = e->inputMethodQuery(Qt::ImCursorRectangle).toRect().adjusted(-2, -2, 2, 2);
    const QRgb latar = e->palette().color(QPalette::Base).rgb();
    int n = 0;
    for (int y = isi.top(); y <= isi.bottom(); ++y)
        for (int x = isi.left(); x <= isi.right(); ++x)
            if (!kursor.contains(x, y) && g.pixel(x, y) != latar)
                ++n;
    return n;
}

} // namespace

class TestKotakCari : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { testing::closeMainWindow(); }

    // Steps after the window opened from the ribbon: ketik (the operator types "budi"),
    // hapus (Backspace until the box is empty), cari (Enter searches), keluarMasuk (Tab out of
    // the box and Shift+Tab back), lain (another module window in front, then this one again).
    void kosongTampakKosong_data()
    {
        QTest::addColumn<QString>("langkah");
        QTest::addColumn<QString>("teks");
        QTest::newRow("opened") << "" << "";
        QTest::newRow("typed") << "ketik" << "budi";
        QTest::newRow("typed and searched") << "ketik cari" << "budi";
        QTest::newRow("typed, then deleted") << "ketik cari hapus" << "";
        QTest::newRow("left and entered again") << "keluarMasuk" << "";
        QTest::newRow("another window, then this one again") << "ketik cari lain" << "";
    }
    void kosongTampakKosong()
    {
        QFETCH(QString, langkah);
        QFETCH(QString, teks);
        testing::DatabaseFixture f;
        f.sql(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama) VALUES ('P001', 'Budi')"));
        shell::daftarkanModul(QStringLiteral("pasien"), [] { return new testing::DaftarUji; });
        int lainDibuat = 0;
        testing::registerStandIn(QStringLiteral("diagnosis"), lainDibuat);
        shell::FrmUtama* u = testing::openMainWindow();
        QVERIFY(QTest::qWaitForWindowActive(u));
        QVERIFY(testing::clickRibbonButton(QStringLiteral("pasien")));
        auto* w = qobject_cast<listwindow::JendelaMaster*>(shell::modulTerbuka(QStringLiteral("pasien")));
        QVERIFY(w);
        QLineEdit* cari = w->TxtCari();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(cari));
        for (const QString& l : langkah.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (l == QLatin1String("ketik")) {
                testing::ketik(u, QStringLiteral("budi"));
            } else if (l == QLatin1String("cari")) {
                testing::tekan(u, Qt::Key_Return);
            } else if (l == QLatin1String("hapus")) {
                while (!cari->text().isEmpty())
                    testing::tekan(u, Qt::Key_Backspace);
            } else if (l == QLatin1String("keluarMasuk")) {
                testing::tekan(u, Qt::Key_Tab);
                QVERIFY(!cari->hasFocus());
                testing::tekan(u, Qt::Key_Backtab, Qt::ShiftModifier);
            } else if (l == QLatin1String("lain")) {
                QVERIFY(testing::clickRibbonButton(QStringLiteral("diagnosis")));
                QCOMPARE(lainDibuat, 1);
                QVERIFY(!cari->hasFocus());
                QVERIFY(testing::clickRibbonButton(QStringLiteral("pasien")));
            } else {
                QFAIL(qPrintable(l));
            }
        }
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(cari));
        QCOMPARE(cari->text(), teks);
        if (teks.isEmpty())
            QCOMPARE(tinta(cari), 0);
        else
            QVERIFY(tinta(cari) > 0);
    }
};

QTEST_MAIN(TestKotakCari)
#include "test_kotakcari.moc"
