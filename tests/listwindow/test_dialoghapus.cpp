// The delete dialog of a list window from the keyboard and the mouse, with the real message
// boxes: it opens on "Batal", shown with the keyboard's ring when the operator opened it from
// the keyboard and without it after a click; Esc answers "Batal" wherever the focus is, and
// only "Hapus" deletes.

#include "controls/tombolkilau.h"
#include "daftaruji.h"
#include "listwindow/jendelamaster.h"
#include "shell/dialog.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "support/databasefixture.h"
#include "support/mainwindow.h"
#include "support/realdialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QWindow>

using namespace kliniva;

namespace {

QWidget* fokus()
{
    return QApplication::focusWidget();
}

} // namespace

class TestDialogHapus : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { testing::closeMainWindow(); }

    void keysAndClicks_data()
    {
        // How the dialog was opened, the keys then typed in it, whether the record goes.
        QTest::addColumn<bool>("dariPapanKetik");
        QTest::addColumn<QString>("tombol");
        QTest::addColumn<bool>("terhapus");
        QTest::newRow("Alt+H, Esc") << true << "esc" << false;
        QTest::newRow("Alt+H, Enter on Batal") << true << "enter" << false;
        QTest::newRow("Alt+H, Tab, Esc") << true << "tab esc" << false;
        QTest::newRow("Alt+H, Tab, Enter on Hapus") << true << "tab enter" << true;
        QTest::newRow("click, Esc") << false << "esc" << false;
        QTest::newRow("click, Tab, Enter on Hapus") << false << "tab enter" << true;
    }
    void keysAndClicks()
    {
        QFETCH(bool, dariPapanKetik);
        QFETCH(QString, tombol);
        QFETCH(bool, terhapus);
        testing::DatabaseFixture f;
        for (const char* kode : {"P001", "P002"})
            f.sql(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama) VALUES (?, ?)"),
                  {QString::fromLatin1(kode), QStringLiteral("Budi")});
        testing::RealDialogs real;
        shell::daftarkanModul(QStringLiteral("pasien"), [] { return new testing::DaftarUji; });
        shell::FrmUtama* u = testing::openMainWindow();
        QVERIFY(QTest::qWaitForWindowActive(u));
        QVERIFY(testing::clickRibbonButton(QStringLiteral("pasien")));
        auto* w = qobject_cast<listwindow::JendelaMaster*>(shell::modulTerbuka(QStringLiteral("pasien")));
        QVERIFY(w);
        QCOMPARE(w->kunciTerpilih(), QStringLiteral("P001"));

        if (dariPapanKetik)
            QTest::keyClick(u->windowHandle(), Qt::Key_H, Qt::AltModifier);
        else
            QTest::mouseClick(w->CmdHapus(), Qt::LeftButton, {}, QPoint(5, 5));
        testing::settle();
        QPointer<listwindow::DialogHapusMaster> d = testing::shownWindow<listwindow::DialogHapusMaster>();
        QVERIFY(d);
        QVERIFY(QTest::qWaitForWindowActive(d));
        QTRY_COMPARE(fokus(), static_cast<QWidget*>(d->CmdBatal()));
        // The first focus shows as such only to the keyboard.
        QCOMPARE(d->CmdBatal()->FocusMarkShown(), dariPapanKetik);
        for (const QString& t : tombol.split(QLatin1Char(' '))) {
            QVERIFY(d);
            if (t == QLatin1String("tab")) {
                QTest::keyClick(d->windowHandle(), Qt::Key_Tab);
                QCOMPARE(fokus(), static_cast<QWidget*>(d->CmdHapus()));
                QVERIFY(d->CmdHapus()->FocusMarkShown());
            } else if (t == QLatin1String("esc")) {
                QTest::keyClick(d->windowHandle(), Qt::Key_Escape);
            } else {
                QTest::keyClick(d->windowHandle(), Qt::Key_Return);
            }
        }
        if (terhapus)
            QCOMPARE(testing::answer(QStringLiteral("OK")), QStringLiteral("Data berhasil dihapus    "));
        testing::settle();
        QTRY_VERIFY(!d);
        QCOMPARE(testing::openBoxes(), QList<QMessageBox*>{});
        QVERIFY(shell::utamaMenerimaMasukan());
        QCOMPARE(f.hitung(QStringLiteral("MASTERPASIEN")), terhapus ? 1 : 2);
        QCOMPARE(f.nilai(QStringLiteral("SELECT COUNT(*) FROM MASTERPASIEN WHERE Kode = 'P001'")).toInt(),
                 terhapus ? 0 : 1);
    }
};

QTEST_MAIN(TestDialogHapus)
#include "test_dialoghapus.moc"
