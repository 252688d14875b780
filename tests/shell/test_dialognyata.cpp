// The main window and the sign-in with the real message boxes: a box waiting over the main
// window stays above it when the ribbon is clicked and takes the keyboard back, and the
// sign-in's refusal stands over the sign-in form.

#include "fixture.h"

#include "controls/pitamenu.h"
#include "controls/tombolkilau.h"
#include "controls/tombolpolos.h"
#include "core/connection.h"
#include "core/globals.h"
#include "core/regional.h"
#include "platform/services.h"
#include "shell/dialog.h"
#include "shell/frmlogin.h"
#include "shell/frmpassword.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "shell/sandi.h"
#include "support/berkasditahan.h"
#include "support/kotaksibuk.h"
#include "support/mainwindow.h"
#include "support/ketikan.h"
#include "support/realdialogs.h"
#include "support/serverditahan.h"
#include "support/testdb.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <chrono>

using namespace kliniva;
using testing::ShellFixture;

namespace {

// The sign-in form, once it has the keyboard; nullptr when it did not come.
shell::FrmLogin* bukaLogin()
{
    shell::FrmLogin* login = shell::FrmLogin::tampilkan();
    return testing::becomesActive(login) ? login : nullptr;
}

// The password window opened from the ribbon of the main window.
shell::FrmPassword* bukaPassword()
{
    if (!testing::clickRibbonButton(QStringLiteral("password")))
        return nullptr;
    return qobject_cast<shell::FrmPassword*>(shell::modulTerbuka(QStringLiteral("password")));
}

} // namespace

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
        auto* w = bukaPassword();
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

    // A dialog over the main window and a box over both: a click into the main window
    // (the window manager activates it) gives the keyboard back to the box, and once the box
    // is answered the dialog has it, so what is typed reaches the dialog's field.
    void clickBehindADialogAndItsBox()
    {
        ShellFixture f;
        testing::RealDialogs real;
        shell::FrmUtama* u = testing::openMainWindow();
        QVERIFY(QTest::qWaitForWindowActive(u));
        QPointer<QWidget> d = new QWidget;
        d->resize(240, 100);
        auto* isian = new QLineEdit(d);
        shell::TampilkanDialog(d);
        QVERIFY(QTest::qWaitForWindowActive(d));
        shell::tolakIsian(QStringLiteral("     Nama harus diisi    "), isian);
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QTRY_VERIFY(box->isActiveWindow());

        u->windowHandle()->requestActivate();
        QTRY_COMPARE(QGuiApplication::focusWindow(), box->windowHandle());
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        QTRY_VERIFY(testing::openBoxes().isEmpty());
        QTRY_COMPARE(QGuiApplication::focusWindow(), d->windowHandle());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(isian));

        u->windowHandle()->requestActivate();
        QTRY_COMPARE(QGuiApplication::focusWindow(), d->windowHandle());
        for (char c : {'a', 'b'})
            QTest::keyClick(QGuiApplication::focusWindow(), c);
        QCOMPARE(isian->text(), QStringLiteral("ab"));
        QVERIFY(!shell::utamaMenerimaMasukan());
        d->close();
        QVERIFY(shell::utamaMenerimaMasukan());
    }

    // The questions that delete (the cash book's) and the program's other questions: Esc
    // answers with the harmless button, whichever button is the default.
    void escAnswersABoxHarmlessly_data()
    {
        QTest::addColumn<int>("gaya");
        QTest::addColumn<int>("jawaban");
        QTest::newRow("Yes/No, No the default") << int(platform::StyleQuestionYesNo + 256) << int(platform::AnswerNo);
        QTest::newRow("Yes/No, Yes the default") << int(platform::StyleQuestionYesNo) << int(platform::AnswerNo);
        QTest::newRow("OK only") << int(platform::StyleOkOnly) << int(platform::AnswerOk);
    }
    void escAnswersABoxHarmlessly()
    {
        QFETCH(int, gaya);
        QFETCH(int, jawaban);
        ShellFixture f;
        testing::RealDialogs real;
        shell::FrmUtama* u = testing::openMainWindow();
        QVERIFY(QTest::qWaitForWindowActive(u));
        int dijawab = -1;
        platform::messages().show(QStringLiteral("Hapus Data Kas Sebagai Berikut ?"), gaya, QStringLiteral("Konfirmasi"),
                                  [&dijawab](int j) { dijawab = j; });
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QTRY_VERIFY(box->isActiveWindow());
        QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(testing::openBoxes().isEmpty());
        QCOMPARE(dijawab, jawaban);
    }

    void signInRefusalStandsOverTheSignIn()
    {
        ShellFixture f;
        f.tambahOperator(QStringLiteral("ani"), QStringLiteral("benar"));
        testing::RealDialogs real;
        shell::FrmLogin* login = bukaLogin();
        QVERIFY(login);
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

    // The password window's other answers, over the main window: new passwords that differ,
    // an operator the store does not know, and the change itself (the boxes emptied on
    // the answer, the new password in force).
    void passwordWindowAnswers_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("baru2");
        QTest::addColumn<QString>("teks");
        QTest::addColumn<int>("ikon");
        QTest::newRow("new passwords differ")
            << "ani" << "lain" << "     Password baru harus diketik dua kali yang sama      " << int(QMessageBox::NoIcon);
        QTest::newRow("unknown operator") << "siapa" << "baru" << "Eksekusi tidak dapat dijalankan.."
                                          << int(QMessageBox::NoIcon);
        QTest::newRow("changed") << "ani" << "baru" << "  Password berhasil dirubah          "
                                 << int(QMessageBox::Information);
    }
    void passwordWindowAnswers()
    {
        QFETCH(QString, nama);
        QFETCH(QString, baru2);
        QFETCH(QString, teks);
        QFETCH(int, ikon);
        ShellFixture f;
        f.tambahOperator(QStringLiteral("ani"), QStringLiteral("benar"));
        testing::RealDialogs real;
        shell::FrmUtama* u = testing::openMainWindow();
        auto* w = bukaPassword();
        QVERIFY(w);
        const QVariant sebelum = f.passwordTersimpan(QStringLiteral("ani"));
        w->TxtNama()->setEditText(nama);
        w->TxtPasswordLama()->setText(QStringLiteral("benar"));
        w->TxtPasswordBaru1()->setText(QStringLiteral("baru"));
        w->TxtPasswordBaru2()->setText(baru2);
        QMetaObject::invokeMethod(w->CmdRubah(), "Click");
        QMessageBox* box = testing::waitForBox();
        QCOMPARE(testing::differs(box, teks, QString(), ikon, u), QString());
        QCOMPARE(testing::openBoxes().size(), 1);
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        const bool berubah = ikon == QMessageBox::Information;
        QCOMPARE(f.passwordTersimpan(QStringLiteral("ani")) != sebelum, berubah);
        QCOMPARE(w->TxtPasswordLama()->text().isEmpty(), berubah);
        QVERIFY(shell::utamaMenerimaMasukan());
    }

    void signInWithoutAName()
    {
        ShellFixture f;
        f.tambahOperator(QStringLiteral("ani"), QStringLiteral("benar"));
        testing::RealDialogs real;
        shell::FrmLogin* login = bukaLogin();
        QVERIFY(login);
        login->TxtNama()->setEditText(QStringLiteral("   "));
        QTest::mouseClick(login->CmdLogin(), Qt::LeftButton);
        QMessageBox* box = testing::waitForBox();
        QCOMPARE(testing::differs(box, QStringLiteral("        Isikan Username Anda         "), QString(),
                                  QMessageBox::NoIcon, login),
                 QString());
        QTRY_VERIFY(box->isActiveWindow());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QTRY_COMPARE(QApplication::activeWindow(), login);
        QVERIFY(!shell::FrmUtama::instance());
    }

    // "Login" while another desk holds the file: after one wait the box says the database is
    // busy (not that the name or password is wrong), over the sign-in; answered, the
    // password box has the keyboard again and nobody is in.
    void signInOnAHeldFileSaysBusy()
    {
        testing::BerkasDitahan lain;
        ShellFixture f;
        f.tambahOperator(QStringLiteral("ani"), QStringLiteral("benar"));
        testing::RealDialogs real;
        shell::FrmLogin* login = bukaLogin();
        QVERIFY(login);
        login->TxtNama()->setEditText(QStringLiteral("ani"));
        login->TxtPassword()->setText(QStringLiteral("benar"));
        lain.tahan(f.db);
        lain.aksiBaru();
        QTest::mouseClick(login->CmdLogin(), Qt::LeftButton);
        QMessageBox* box = nullptr;
        QCOMPARE(testing::kotakSibuk(lain, login, box), QString());
        QTRY_VERIFY(box->isActiveWindow());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QTRY_COMPARE(QApplication::focusWidget(), login->TxtPassword());
        QVERIFY(testing::openBoxes().isEmpty());
        QVERIFY(!shell::FrmUtama::instance());
        lain.lepas();
    }

    // Enter in the password box, and Enter typed twice more during its wait, on a server whose
    // operator table another program holds (LOCK TABLES ... WRITE: the sign-in's read waits
    // for it): the one wait of the first Enter, and one box over the sign-in, which says the
    // database is busy; the Enters typed meanwhile neither wait again nor tell. Answered, the
    // password box has the keyboard again and nobody is in.
    void enterTypedOnDuringTheWaitOnAServerWaitsOnce()
    {
        testing::ServerDitahan lain(std::chrono::seconds(1));
        testing::DatabaseFixture f(testing::Ujung::Server);
        if (!f.siap())
            QSKIP(TANPA_SERVER_UJI);
        f.sql(QStringLiteral("INSERT INTO MASTERUSER (Nama, Password) VALUES ('ani', ?)"),
              {*shell::Encrypt(QStringLiteral("benar"))});
        testing::RealDialogs real;
        shell::FrmLogin* login = bukaLogin();
        QVERIFY(login);
        login->TxtNama()->setEditText(QStringLiteral("ani"));
        login->TxtPassword()->setText(QStringLiteral("benar"));
        login->TxtPassword()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), login->TxtPassword());
        lain.tahanTabelTulis(f.server->login(), {QStringLiteral("MASTERUSER")});
        lain.jamBaru();
        testing::ketikSelamaTunggu(login->TxtPassword(), QStringLiteral("\n\n\n"));
        QMessageBox* box = nullptr;
        QCOMPARE(testing::kotakSibuk(lain, login, box), QString());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QTRY_COMPARE(QApplication::focusWidget(), login->TxtPassword());
        testing::settle();
        QVERIFY(testing::openBoxes().isEmpty());
        QCOMPARE(lain.tungguHabis(), quint64(1));
        QVERIFY(!shell::FrmUtama::instance());
        lain.lepas();
        shell::FrmLogin::unload();
    }

    // Rights that cannot be read as the main window loads: one box over the main window,
    // which then has its input back with a ribbon without module buttons.
    void unreadableRightsAreToldOverTheMainWindow()
    {
        ShellFixture f;
        f.tambahOperator(QStringLiteral("ani"), QStringLiteral("benar"), {"Pasien"});
        f.sql(QStringLiteral("ALTER TABLE MASTERUSER RENAME TO MASTERUSER_LAMA"));
        testing::RealDialogs real;
        core::NamaUser = QStringLiteral("ani");
        shell::FrmUtama* u = shell::FrmUtama::tampilkan();
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QVERIFY2(box->text().startsWith(QStringLiteral("Data tidak dapat dibaca.\r\n")), qPrintable(box->text()));
        QCOMPARE(testing::differs(box, box->text(), QStringLiteral("Data Tidak Dapat Dibaca"), QMessageBox::Warning, u),
                 QString());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QVERIFY(testing::openBoxes().isEmpty());
        QVERIFY(shell::utamaMenerimaMasukan());
        QVERIFY(u->pita()->model().buttons.isEmpty());
    }

    // A module window that cannot be built: the click tells why over the main window, which
    // takes the keyboard again once the box is answered.
    void windowThatCannotBeBuiltIsToldOverTheMainWindow()
    {
        ShellFixture f;
        shell::daftarkanModul(QStringLiteral("rm"), []() -> QWidget* {
            throw core::DatabaseError(core::DatabaseError::Damaged, QStringLiteral("file is not a database"));
        });
        const auto lepas = qScopeGuard([] { shell::daftarkanModul(QStringLiteral("rm"), {}); });
        shell::FrmUtama* u = shell::FrmUtama::tampilkan();
        testing::RealDialogs real;
        platform::beginAction();
        QVERIFY(!shell::bukaModul(QStringLiteral("rm")));
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QVERIFY2(box->text().startsWith(QStringLiteral("Data tidak dapat dibaca; berkas database mungkin rusak.")),
                 qPrintable(box->text()));
        QCOMPARE(testing::differs(box, box->text(), QStringLiteral("Data Tidak Dapat Dibaca"), QMessageBox::Warning, u),
                 QString());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QVERIFY(testing::openBoxes().isEmpty());
        QVERIFY(shell::utamaMenerimaMasukan());
        QVERIFY(!shell::modulTerbuka(QStringLiteral("rm")));
    }

    // An operator list that cannot be read: the refusal stands over the sign-in, which
    // stays and lets nobody in unchecked.
    void unreadableOperatorListKeepsTheSignIn()
    {
        ShellFixture f;
        f.tambahOperator(QStringLiteral("ani"), QStringLiteral("a"));
        testing::RealDialogs real;
        core::LokasiDatabase = f.db.folder() + QStringLiteral("/hilang.mdb");
        core::TutupKoneksi();
        shell::FrmLogin* login = shell::FrmLogin::tampilkan();
        QVERIFY(login);
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        const QString awal =
            QStringLiteral("Daftar operator tidak dapat dibaca, masuk tanpa nama dan password tidak diizinkan.\r\n");
        QVERIFY2(box->text().startsWith(awal) && box->text().size() > awal.size(), qPrintable(box->text()));
        // The text ends with the reason the file gave.
        QCOMPARE(testing::differs(box, box->text(), QString(), QMessageBox::Warning, login), QString());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QTRY_COMPARE(QApplication::activeWindow(), login);
        QCOMPARE(login->daftar(), shell::FrmLogin::Daftar::GagalDibaca);
        QVERIFY(!shell::FrmUtama::instance());
    }

    // The regional-settings check as the sign-in loads, on a desktop that is not set to
    // English (United States): the warning stands over the sign-in, and the settings
    // applet is started only on its answer.
    void regionalCheckAtTheStart()
    {
        ShellFixture f;
        f.tambahOperator(QStringLiteral("ani"), QStringLiteral("benar"));
        testing::RealDialogs real;
        core::setLocalePengguna(QLocale(QLocale::Indonesian, QLocale::Indonesia));
        shell::FrmLogin* login = shell::FrmLogin::tampilkan();
        core::setLocalePengguna(std::nullopt);
        QVERIFY(login);
        QMessageBox* box = testing::waitForBox();
        QCOMPARE(testing::differs(box,
                                  QStringLiteral("Regional Setting Windows Anda terdeteksi bukan default bawaan Windows - "
                                                 "English (United States). Demi kelancaran, ubahlah settingan Regional "
                                                 "Setting ke English (United States)"),
                                  QStringLiteral("Pengaturan Regional Setting"), QMessageBox::Information, login),
                 QString());
        QTRY_VERIFY(box->isActiveWindow());
        QCOMPARE(testing::openBoxes().size(), 1);
        QVERIFY(f.platform.launcher.started.isEmpty());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QCOMPARE(f.platform.launcher.started.size(), 1);
        QTRY_COMPARE(QApplication::activeWindow(), login);
    }
};

QTEST_MAIN(TestDialogNyata)
#include "test_dialognyata.moc"
