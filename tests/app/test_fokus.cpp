// Where the keyboard is when a list window or a delete dialog opens, in the main window of
// both layouts over the sample database, driven by the operator's clicks and keys through
// the windows: a list window puts the focus into its search box on opening and on every
// activation, so a name typed at once searches; a delete dialog opens on "Batal", so Enter
// keeps the record.

#include "backoffice/frmkatalog.h"
#include "controls/tombolkilau.h"
#include "history/ddhistorytransaksi.h"
#include "listwindow/jendelamaster.h"
#include "semuajendela/semuajendela.h"
#include "shell/dialog.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "support/mainwindow.h"
#include "support/realdialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QWindow>

using namespace kliniva;

namespace {

// The search box of a list window.
QLineEdit* kotakCari(QWidget* w)
{
    if (auto* m = qobject_cast<listwindow::JendelaMaster*>(w))
        return m->TxtCari();
    if (auto* h = qobject_cast<history::DdHistoryTransaksi*>(w))
        return h->TxtCari();
    if (auto* k = qobject_cast<backoffice::FrmKatalog*>(w))
        return k->txtCari();
    return nullptr;
}

QWidget* fokus()
{
    return QApplication::focusWidget();
}

// Types `teks` into the window as the operator's keyboard does.
void ketik(QWindow* jendela, const char* teks)
{
    for (const char* c = teks; *c; ++c)
        QTest::keyClick(jendela, *c);
}

} // namespace

class TestFokus : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { testing::closeMainWindow(); }

    void searchBoxTakesTheFocus_data()
    {
        QTest::addColumn<bool>("kedua");
        QTest::addColumn<QString>("kunci");
        QTest::addColumn<QString>("lain"); // another module window to switch to and back from
        QTest::addColumn<bool>("kataTetap"); // the keyword stays after the switch
        for (const char* k : {"pasien", "pemerikasaanfisik", "diagnosis", "tindakan", "layanantambahan", "rm"})
            QTest::newRow(k) << false << QString::fromLatin1(k) << QStringLiteral("password") << false;
        QTest::newRow("historytransaksi") << false << QStringLiteral("historytransaksi") << QStringLiteral("password")
                                          << true;
        QTest::newRow("katalog") << true << QStringLiteral("katalog") << QStringLiteral("password") << true;
    }
    void searchBoxTakesTheFocus()
    {
        QFETCH(bool, kedua);
        QFETCH(QString, kunci);
        QFETCH(QString, lain);
        QFETCH(bool, kataTetap);
        alat::SemuaJendela contoh;
        testing::RealDialogs real;
        shell::FrmUtama* u = testing::openMainWindow(kedua);
        QVERIFY(QTest::qWaitForWindowActive(u));

        QVERIFY(testing::clickRibbonButton(kunci));
        QWidget* w = shell::modulTerbuka(kunci);
        QLineEdit* cari = kotakCari(w);
        QVERIFY(cari);
        QTRY_COMPARE(fokus(), static_cast<QWidget*>(cari));
        // Typed at once, the name goes into the box, and Enter searches.
        ketik(u->windowHandle(), "budi");
        QCOMPARE(cari->text(), QStringLiteral("budi"));
        QTest::keyClick(u->windowHandle(), Qt::Key_Return);
        testing::settle();
        QCOMPARE(testing::openBoxes(), QList<QMessageBox*>{});
        QCOMPARE(fokus(), static_cast<QWidget*>(cari));

        // Another module window in front, then this one again: the focus is in the box.
        QVERIFY(testing::clickRibbonButton(lain));
        QVERIFY(!cari->hasFocus());
        QVERIFY(testing::clickRibbonButton(kunci));
        QTRY_COMPARE(fokus(), static_cast<QWidget*>(cari));
        QCOMPARE(cari->text(), kataTetap ? QStringLiteral("budi") : QString());
        QCOMPARE(cari->placeholderText(), QString());
        ketik(u->windowHandle(), "x");
        QCOMPARE(cari->text(), kataTetap ? QStringLiteral("budix") : QStringLiteral("x"));
    }

    void deleteDialogOpensOnBatal_data()
    {
        QTest::addColumn<QString>("kunci");
        for (const char* k : {"pasien", "pemerikasaanfisik", "diagnosis", "tindakan", "layanantambahan", "rm"})
            QTest::newRow(k) << QString::fromLatin1(k);
    }
    void deleteDialogOpensOnBatal()
    {
        QFETCH(QString, kunci);
        alat::SemuaJendela contoh;
        testing::RealDialogs real;
        shell::FrmUtama* u = testing::openMainWindow();
        QVERIFY(QTest::qWaitForWindowActive(u));
        QVERIFY(testing::clickRibbonButton(kunci));
        auto* w = qobject_cast<listwindow::JendelaMaster*>(shell::modulTerbuka(kunci));
        QVERIFY(w);
        const int baris = w->model()->rowCount();
        QVERIFY(baris > 0);
        const QString rekaman = w->kunciTerpilih();

        // Alt+H, then Enter at once: the dialog closes and the record stays.
        QTest::keyClick(u->windowHandle(), Qt::Key_H, Qt::AltModifier);
        testing::settle();
        QPointer<listwindow::DialogHapusMaster> d = testing::shownWindow<listwindow::DialogHapusMaster>();
        QVERIFY(d);
        QCOMPARE(d->windowModality(), Qt::WindowModal);
        QVERIFY(QTest::qWaitForWindowActive(d));
        QTRY_COMPARE(fokus(), static_cast<QWidget*>(d->CmdBatal()));
        QTest::keyClick(d->windowHandle(), Qt::Key_Return);
        testing::settle();
        QTRY_VERIFY(!d);
        QCOMPARE(testing::openBoxes(), QList<QMessageBox*>{});
        w->IsiLV1();
        QCOMPARE(w->model()->rowCount(), baris);
        QCOMPARE(w->kunciTerpilih(), rekaman);
        QVERIFY(shell::utamaMenerimaMasukan());

        // Tab moves on to "Hapus", which Enter then presses: the record goes.
        QTest::keyClick(u->windowHandle(), Qt::Key_H, Qt::AltModifier);
        testing::settle();
        d = testing::shownWindow<listwindow::DialogHapusMaster>();
        QVERIFY(d);
        QTRY_COMPARE(fokus(), static_cast<QWidget*>(d->CmdBatal()));
        QTest::keyClick(d->windowHandle(), Qt::Key_Tab);
        QCOMPARE(fokus(), static_cast<QWidget*>(d->CmdHapus()));
        QTest::keyClick(d->windowHandle(), Qt::Key_Return);
        QVERIFY(!testing::answer(QStringLiteral("OK")).isEmpty());
        QTRY_VERIFY(!d);
        QTRY_COMPARE(w->model()->rowCount(), baris - 1);
    }
};

QTEST_MAIN(TestFokus)
#include "test_fokus.moc"
