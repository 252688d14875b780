// The main window and the sign-in with the real message boxes: a box waiting over the main
// window stays above it when the ribbon is clicked and takes the keyboard back, and the
// sign-in's refusal stands over the sign-in form.

#include "fixture.h"

#include "controls/tombolkilau.h"
#include "shell/frmlogin.h"
#include "shell/frmpassword.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "support/mainwindow.h"
#include "support/realdialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace kliniva;
using testing::ShellFixture;

class TestDialogNyata : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { testing::closeMainWindow(); }

    void boxStaysAboveWhenTheRibbonIsClicked()
    {
        ShellFixture f;
        f.tambahOperator(QStringLiteral("ani"), QStringLiteral("benar"));
        testing::RealDialogs real;
        shell::FrmUtama* u = testing::openMainWindow();
        QVERIFY(testing::clickRibbonButton(QStringLiteral("password")));
        auto* w = qobject_cast<shell::FrmPassword*>(shell::modulTerbuka(QStringLiteral("password")));
        QVERIFY(w);
        w->TxtNama()->setEditText(QStringLiteral("ani"));
        w->TxtPasswordLama()->setText(QStringLiteral("salah"));
        QMetaObject::invokeMethod(w->CmdRubah(), "Click");
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral(" Password Lama Salah !!!          "));
        QCOMPARE(box->windowTitle(), QStringLiteral("GAGAL"));
        QCOMPARE(testing::ownerOf(box), u);
        QTRY_VERIFY(box->isActiveWindow());

        // A click on another ribbon button: the main window takes no input while the box
        // waits, the box stays above it and gets the keyboard back.
        u->activateWindow(); // what the desktop does on a click into the main window
        QVERIFY(testing::clickRibbonButton(QStringLiteral("pasien")));
        QVERIFY(!shell::modulTerbuka(QStringLiteral("pasien")));
        QCOMPARE(u->mdi()->activeSubWindow()->widget(), static_cast<QWidget*>(w));
        QVERIFY(box->isVisible());
        QCOMPARE(testing::ownerOf(box), u);
        QTRY_VERIFY(box->isActiveWindow());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QTRY_COMPARE(QApplication::focusWidget(), w->TxtPasswordLama());
    }

    void signInRefusalStandsOverTheSignIn()
    {
        ShellFixture f;
        f.tambahOperator(QStringLiteral("ani"), QStringLiteral("benar"));
        testing::RealDialogs real;
        shell::FrmLogin* login = shell::FrmLogin::tampilkan();
        QVERIFY(login);
        QTRY_COMPARE(QApplication::activeWindow(), login);
        login->TxtNama()->setEditText(QStringLiteral("ani"));
        login->TxtPassword()->setText(QStringLiteral("salah"));
        QTest::mouseClick(login->CmdLogin(), Qt::LeftButton);
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("         Kombinasi Nama dan Password Salah        "));
        QCOMPARE(testing::ownerOf(box), login);
        QTRY_VERIFY(box->isActiveWindow());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QTRY_COMPARE(QApplication::focusWidget(), login->TxtPassword());
        QVERIFY(!shell::FrmUtama::instance());
    }
};

QTEST_MAIN(TestDialogNyata)
#include "test_dialognyata.moc"
