// The sign-in form: the operator list, when the sign-in is skipped, and the check.

#include "fixture.h"

#include "controls/aturanpapanketik.h"
#include "controls/tombolpolos.h"
#include "core/connection.h"
#include "core/globals.h"
#include "shell/frmlogin.h"
#include "shell/frmutama.h"
#include "support/berkasditahan.h"
#include "support/ketikan.h"
#include "support/kotaksibuk.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace kliniva;
using testing::ShellFixture;

namespace {
// Shown for every failed pair, plain-text, empty and NULL stored passwords included. It is
// compared exactly, blanks and all.
const QString kKombinasi = QStringLiteral("         Kombinasi Nama dan Password Salah        ");
// Shown when the name is empty after trimming, such as three blanks.
const QString kIsikan = QStringLiteral("        Isikan Username Anda         ");
}

class TestSignIn : public QObject {
    Q_OBJECT
private slots:
    // Runs once per data row, so a form or main window left by one row never reaches the next.
    void cleanup() { ShellFixture::bersihkan(); }

    void emptyTableSkipsSignIn_data();
    void emptyTableSkipsSignIn();
    void newFileSkipsSignInThenCreatesTables();
    void unreadableTableKeepsSignIn();
    void listsOperatorsLastPreselected_data();
    void listsOperatorsLastPreselected();
    void check_data();
    void check();
    void failedAttemptsKeepTheFormUsable();
    void enterInPasswordBoxChecks();
    void batalEndsTheProgram();
    void checkOnAHeldFileSaysBusy();
    void enterOnAFocusedButtonClicksIt_data();
    void enterOnAFocusedButtonClicksIt();
    void nameChosenFromTheListMovesOnToThePassword_data();
    void nameChosenFromTheListMovesOnToThePassword();
};

void TestSignIn::emptyTableSkipsSignIn_data()
{
    // Reuses the "dahulu" column, so the skip is checked both with the form built when shown and
    // with it built ahead.
    listsOperatorsLastPreselected_data();
}

void TestSignIn::emptyTableSkipsSignIn()
{
    QFETCH(bool, dahulu);
    ShellFixture f;
    // A name left from before must be cleared when the sign-in is skipped.
    core::NamaUser = QStringLiteral("sebelumnya");
    if (dahulu)
        shell::FrmLogin::siapkan();
    shell::FrmLogin::tampilkan();
    QVERIFY(shell::FrmUtama::instance());
    QVERIFY(core::NamaUser.isEmpty());
    // With nobody signed in, the main window lays out 12 buttons.
    QCOMPARE(shell::FrmUtama::instance()->tataLetak().tombol.size(), 12);
    // Once pending events are processed, the sign-in form no longer exists.
    testing::prosesAcara();
    QVERIFY(!shell::FrmLogin::instance());
    QVERIFY(f.platform.messages.shown.empty());
}

void TestSignIn::newFileSkipsSignInThenCreatesTables()
{
    // The file here has no MASTERUSER table, as the next line checks.
    ShellFixture f(false);
    QVERIFY(core::Koneksi().findTable(QStringLiteral("MASTERUSER")).isEmpty());
    shell::FrmLogin::tampilkan();
    QVERIFY(shell::FrmUtama::instance());
    QVERIFY(core::NamaUser.isEmpty());
    // Only after the connection is opened again do MASTERUSER and REGISTRASIPASIENurut exist.
    core::BukaKoneksi();
    QVERIFY(!core::Koneksi().findTable(QStringLiteral("MASTERUSER")).isEmpty());
    QVERIFY(!core::Koneksi().findTable(QStringLiteral("REGISTRASIPASIENurut")).isEmpty());
}

void TestSignIn::unreadableTableKeepsSignIn()
{
    ShellFixture f;
    f.tambahOperator(QStringLiteral("ani"), QStringLiteral("a"));
    // The file cannot be opened any more: the operator list cannot be read.
    core::LokasiDatabase = f.db.folder() + QStringLiteral("/hilang.mdb");
    core::TutupKoneksi();
    shell::FrmLogin* login = shell::FrmLogin::tampilkan();
    QVERIFY(login);
    // The form stays shown, with the list marked unreadable, and one message says so as it opens.
    QCOMPARE(login->daftar(), shell::FrmLogin::Daftar::GagalDibaca);
    QVERIFY(login->isVisible());
    QVERIFY(!shell::FrmUtama::instance());
    QCOMPARE(f.platform.messages.shown.size(), size_t(1));
    QVERIFY(f.platform.messages.lastText().startsWith(QLatin1String("Daftar operator tidak dapat dibaca")));
    // Nobody gets in without a check, and a check that cannot read the operator says so,
    // at every press: it is no wrong name or password.
    login->TxtNama()->setEditText(QStringLiteral("ani"));
    login->TxtPassword()->setText(QStringLiteral("a"));
    // Each of the two presses adds exactly one message. That message has the unreadable-data title
    // and the not-open database text, never kKombinasi.
    for (int tekan = 1; tekan <= 2; ++tekan) {
        login->CekNamaDanPassword();
        QCOMPARE(f.platform.messages.shown.size(), size_t(1 + tekan));
        QCOMPARE(f.platform.messages.shown.back().title, QStringLiteral("Data Tidak Dapat Dibaca"));
        QVERIFY2(f.platform.messages.lastText().contains(
                     core::DatabaseError(core::DatabaseError::NotOpen, {}).message()),
                 qPrintable(f.platform.messages.lastText()));
        QVERIFY(!shell::FrmUtama::instance());
    }
}

void TestSignIn::listsOperatorsLastPreselected_data()
{
    QTest::addColumn<bool>("dahulu"); // the form built ahead, while the file opened
    QTest::newRow("built when shown") << false;
    QTest::newRow("built ahead") << true;
}

void TestSignIn::listsOperatorsLastPreselected()
{
    QFETCH(bool, dahulu);
    ShellFixture f;
    // Raw operators with empty stored values are enough, since only the list is checked here.
    f.tambahOperatorMentah(QStringLiteral("ani"), QString());
    f.tambahOperatorMentah(QStringLiteral("budi"), QString());
    f.tambahOperatorMentah(QStringLiteral("citra"), QString());
    if (dahulu) {
        shell::FrmLogin::siapkan();
        QVERIFY(shell::FrmLogin::instance());
        QVERIFY(!shell::FrmLogin::instance()->isVisible());
        // A form built ahead is hidden and holds no names; the list is read when it is shown.
        QCOMPARE(shell::FrmLogin::instance()->TxtNama()->count(), 0);
    }
    shell::FrmLogin* login = shell::FrmLogin::tampilkan();
    QCOMPARE(login->daftar(), shell::FrmLogin::Daftar::Terisi);
    QVERIFY(login->isVisible());
    QVERIFY(!shell::FrmUtama::instance());
    QCOMPARE(login->TxtNama()->count(), 3);
    // "citra", the last of the three added, is selected.
    QCOMPARE(login->TxtNama()->currentText(), QStringLiteral("citra"));
    QCOMPARE(login->windowTitle(), QStringLiteral("Login User"));
}

void TestSignIn::check_data()
{
    QTest::addColumn<QString>("diketik");
    QTest::addColumn<QString>("sandi");
    QTest::addColumn<QString>("pesan");     // empty: signs in
    QTest::addColumn<QString>("namaUser");
    QTest::newRow("right name and password") << "Ani Rahma" << "rahasia" << "" << "Ani Rahma";
    // The name match ignores letter case, and NamaUser takes the stored spelling, not the typed
    // one.
    QTest::newRow("name in other letter case") << "ANI rahma" << "rahasia" << "" << "Ani Rahma";
    // A trailing blank is kept, so the name no longer matches, yet it is not blank enough for
    // kIsikan.
    QTest::newRow("extra trailing blank") << "Ani Rahma " << "rahasia" << kKombinasi << "";
    QTest::newRow("password in other case") << "Ani Rahma" << "Rahasia" << kKombinasi << "";
    QTest::newRow("unknown name") << "Zaki" << "rahasia" << kKombinasi << "";
    // Apostrophes in both the name and the password sign in like any other character.
    QTest::newRow("apostrophe") << "O'Brien" << "x'y" << "" << "O'Brien";
    QTest::newRow("blank name") << "   " << "rahasia" << kIsikan << "";
    // Added through tambahOperator, the empty password is stored as a hash of the empty string, so
    // typing nothing matches.
    QTest::newRow("empty password stored as hash") << "kosong" << "" << "" << "kosong";
    QTest::newRow("stored in plain text") << "lama" << "teks" << kKombinasi << "";
    // Stored raw as an empty string or NULL, nothing typed matches, not even an empty password.
    QTest::newRow("stored empty") << "tanpa" << "" << kKombinasi << "";
    QTest::newRow("stored NULL") << "null" << "" << kKombinasi << "";
}

void TestSignIn::check()
{
    QFETCH(QString, diketik);
    QFETCH(QString, sandi);
    QFETCH(QString, pesan);
    QFETCH(QString, namaUser);
    ShellFixture f;
    f.tambahOperator(QStringLiteral("Ani Rahma"), QStringLiteral("rahasia"), {"Pasien"});
    f.tambahOperator(QStringLiteral("O'Brien"), QStringLiteral("x'y"));
    f.tambahOperator(QStringLiteral("kosong"), QString());
    f.tambahOperatorMentah(QStringLiteral("lama"), QStringLiteral("teks"));
    f.tambahOperatorMentah(QStringLiteral("tanpa"), QString(""));
    f.tambahOperatorMentah(QStringLiteral("null"), QVariant());
    shell::FrmLogin* login = shell::FrmLogin::tampilkan();
    QVERIFY(login);
    login->TxtNama()->setEditText(diketik);
    login->TxtPassword()->setText(sandi);
    // Clicks Login with a real mouse click.
    QTest::mouseClick(login->CmdLogin(), Qt::LeftButton);
    if (pesan.isEmpty()) {
        QVERIFY(f.platform.messages.shown.empty());
        QCOMPARE(core::NamaUser, namaUser);
        QVERIFY(shell::FrmUtama::instance());
        // The sign-in form goes away once pending events are processed.
        testing::prosesAcara();
        QVERIFY(!shell::FrmLogin::instance());
    } else {
        QCOMPARE(f.platform.messages.shown.size(), size_t(1));
        QCOMPARE(f.platform.messages.lastText(), pesan);
        // Failures here use style 0 and no title, unlike the password window's "GAGAL".
        QCOMPARE(f.platform.messages.shown.back().style, 0);
        QVERIFY(f.platform.messages.shown.back().title.isEmpty());
        QVERIFY(core::NamaUser.isEmpty());
        QVERIFY(!shell::FrmUtama::instance());
        // Both boxes keep what was typed.
        QCOMPARE(login->TxtNama()->currentText(), diketik);
        QCOMPARE(login->TxtPassword()->text(), sandi);
    }
}

void TestSignIn::failedAttemptsKeepTheFormUsable()
{
    ShellFixture f;
    f.tambahOperator(QStringLiteral("ani"), QStringLiteral("benar"));
    shell::FrmLogin* login = shell::FrmLogin::tampilkan();
    login->TxtNama()->setEditText(QStringLiteral("ani"));
    // Five wrong passwords give five messages and lock nothing: the right one still signs in.
    for (int i = 0; i < 5; ++i) {
        login->TxtPassword()->setText(QStringLiteral("salah%1").arg(i));
        login->CekNamaDanPassword();
    }
    QCOMPARE(f.platform.messages.shown.size(), size_t(5));
    login->TxtPassword()->setText(QStringLiteral("benar"));
    login->CekNamaDanPassword();
    QCOMPARE(core::NamaUser, QStringLiteral("ani"));
    // Nothing is recorded about the attempts.
    QCOMPARE(core::Koneksi().scalar(QStringLiteral("SELECT COUNT(*) FROM LOGLOGIN")).toInt(), 0);
}

void TestSignIn::enterInPasswordBoxChecks()
{
    ShellFixture f;
    f.tambahOperator(QStringLiteral("ani"), QStringLiteral("a"));
    shell::FrmLogin* login = shell::FrmLogin::tampilkan();
    login->TxtNama()->setEditText(QStringLiteral("ani"));
    // Return in the name box does not check: it shows no message, opens no main window and leaves
    // the single listed name as it is.
    QTest::keyClick(login->TxtNama(), Qt::Key_Return);
    QVERIFY(f.platform.messages.shown.empty());
    QVERIFY(!shell::FrmUtama::instance());
    QCOMPARE(login->TxtNama()->count(), 1);
    login->TxtPassword()->setText(QStringLiteral("a"));
    // Return in the password box runs the check and signs in.
    QTest::keyClick(login->TxtPassword(), Qt::Key_Return);
    QCOMPARE(core::NamaUser, QStringLiteral("ani"));
    QVERIFY(shell::FrmUtama::instance());
}

void TestSignIn::batalEndsTheProgram()
{
    ShellFixture f;
    f.tambahOperator(QStringLiteral("ani"), QStringLiteral("a"));
    shell::FrmLogin* login = shell::FrmLogin::tampilkan();
    // Batal ends the process once, with no message and no main window.
    QTest::mouseClick(login->CmdBatal(), Qt::LeftButton);
    QCOMPARE(f.platform.process.ends, 1);
    QVERIFY(f.platform.messages.shown.empty());
    QVERIFY(!shell::FrmUtama::instance());
}

// The file held by another desk while the operator presses "Login": after one wait the
// check says the database is busy, not that the name or the password is wrong; nobody
// gets in. Pressed again once the file is free, the check lets the operator in.
void TestSignIn::checkOnAHeldFileSaysBusy()
{
    testing::BerkasDitahan lain;
    ShellFixture f;
    f.tambahOperator(QStringLiteral("ani"), QStringLiteral("a"));
    shell::FrmLogin* login = shell::FrmLogin::tampilkan();
    QVERIFY(login);
    QCOMPARE(login->daftar(), shell::FrmLogin::Daftar::Terisi);
    login->TxtNama()->setEditText(QStringLiteral("ani"));
    login->TxtPassword()->setText(QStringLiteral("a"));
    lain.tahan(f.db);
    lain.aksiBaru();
    // The first press meets the held file and shows only the busy message.
    login->CekNamaDanPassword();
    QCOMPARE(testing::pesanSibuk(lain, f.platform.messages), QString());
    QVERIFY(!shell::FrmUtama::instance());
    QVERIFY(login->isVisible());

    lain.lepas();
    lain.aksiBaru();
    login->CekNamaDanPassword();
    QVERIFY(shell::FrmUtama::instance());
    QCOMPARE(core::NamaUser, QStringLiteral("ani"));
    // The total is still one, since the successful second press adds no message.
    QCOMPARE(f.platform.messages.shown.size(), size_t(1));
}

void TestSignIn::enterOnAFocusedButtonClicksIt_data()
{
    // From the password box, where the focus starts, Tab and Shift+Tab reach the buttons, which
    // show the program's ring; then Enter, as on every push button of the program.
    QTest::addColumn<QString>("kunci");
    QTest::addColumn<QString>("tombol");
    QTest::addColumn<bool>("berakhir"); // the program ends, else the operator signs in
    QTest::newRow("Tab, Tab: Login") << "tab tab" << "Login" << false;
    QTest::newRow("Tab, Tab, Tab: Batal") << "tab tab tab" << "Batal" << true;
    QTest::newRow("Shift+Tab: Batal") << "backtab" << "Batal" << true;
}

void TestSignIn::enterOnAFocusedButtonClicksIt()
{
    QFETCH(QString, kunci);
    QFETCH(QString, tombol);
    QFETCH(bool, berakhir);
    controls::pasangAturanPapanKetik(); // as the program's start does
    ShellFixture f;
    f.tambahOperator(QStringLiteral("ani"), QStringLiteral("a"));
    shell::FrmLogin* login = shell::FrmLogin::tampilkan();
    // The form must be active before simulated keys reach its focus widget.
    QVERIFY(QTest::qWaitForWindowActive(login));
    login->TxtNama()->setEditText(QStringLiteral("ani"));
    // Types into the password box, where the focus starts.
    QTest::keyClicks(login->TxtPassword(), QStringLiteral("a"));
    for (const QString& k : kunci.split(QLatin1Char(' '))) {
        if (k == QLatin1String("tab"))
            testing::tekan(login, Qt::Key_Tab);
        else
            testing::tekan(login, Qt::Key_Backtab, Qt::ShiftModifier);
    }
    controls::TombolPolos* b = tombol == QLatin1String("Login") ? login->CmdLogin() : login->CmdBatal();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(b));
    // Only the focused button shows its focus ring.
    QVERIFY(b->FocusMarkShown());
    QVERIFY(!(tombol == QLatin1String("Login") ? login->CmdBatal() : login->CmdLogin())->FocusMarkShown());
    // Return on the focused button clicks it. Batal ends the process with nobody signed in, while
    // Login signs "ani" in without any message.
    testing::tekan(login, Qt::Key_Return);
    QCOMPARE(f.platform.process.ends, berakhir ? 1 : 0);
    QVERIFY(f.platform.messages.shown.empty());
    QCOMPARE(core::NamaUser, berakhir ? QString() : QStringLiteral("ani"));
    QCOMPARE(shell::FrmUtama::instance() != nullptr, !berakhir);
}

void TestSignIn::nameChosenFromTheListMovesOnToThePassword_data()
{
    // Keys in the name box, where the focus then is and the name in the box. Leaving the box
    // with a name of the list in it is no choice.
    QTest::addColumn<QString>("kunci");
    QTest::addColumn<QString>("fokus");
    QTest::addColumn<QString>("nama");
    QTest::newRow("Down: the first name of the list") << "down" << "TxtPassword" << "ani";
    // In the open list, Up moves from the selected "budi" to "ani", and Enter picks it.
    QTest::newRow("from the open list") << "list up enter" << "TxtPassword" << "ani";
    // Tab from the preselected "budi" is no choice, so the focus skips the password box and goes
    // to Login.
    QTest::newRow("Tab") << "tab" << "CmdLogin" << "budi";
    QTest::newRow("a name typed, Tab") << "ani tab" << "CmdLogin" << "ani";
}

void TestSignIn::nameChosenFromTheListMovesOnToThePassword()
{
    QFETCH(QString, kunci);
    QFETCH(QString, fokus);
    QFETCH(QString, nama);
    controls::pasangAturanPapanKetik(); // as the program's start does
    ShellFixture f;
    f.tambahOperatorMentah(QStringLiteral("ani"), QString());
    f.tambahOperatorMentah(QStringLiteral("budi"), QString());
    shell::FrmLogin* login = shell::FrmLogin::tampilkan();
    QVERIFY(QTest::qWaitForWindowActive(login));
    // "budi", the last of the two added, is selected.
    QCOMPARE(login->TxtNama()->currentText(), QStringLiteral("budi"));
    // From the password box, the first Shift+Tab reaches Batal, the second Login and the third the
    // name box.
    testing::tekan(login, Qt::Key_Backtab, Qt::ShiftModifier);
    testing::tekan(login, Qt::Key_Backtab, Qt::ShiftModifier);
    testing::tekan(login, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(login->TxtNama()));
    for (const QString& k : kunci.split(QLatin1Char(' '))) {
        if (k == QLatin1String("up") || k == QLatin1String("down"))
            testing::tekan(login, k == QLatin1String("up") ? Qt::Key_Up : Qt::Key_Down);
        else if (k == QLatin1String("tab"))
            testing::tekan(login, Qt::Key_Tab);
        else if (k == QLatin1String("enter"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else if (k == QLatin1String("list")) {
            login->TxtNama()->showPopup();
            // Waits for the popup to show, since it may not be visible at once.
            QTRY_VERIFY(login->TxtNama()->view()->isVisible());
        } else if (k == QLatin1String("ani")) {
            // Clears the box first, so the typed "ani" replaces "budi" instead of adding to it.
            login->TxtNama()->clearEditText();
            testing::ketik(login, k);
        }
    }
    // Picking from the list closes it, which may also take a moment.
    if (kunci.startsWith(QLatin1String("list")))
        QTRY_VERIFY(!login->TxtNama()->view()->isVisible());
    // Compares by objectName, because the expected focus is named in the data.
    QCOMPARE(QApplication::focusWidget()->objectName(), fokus);
    QCOMPARE(login->TxtNama()->currentText(), nama);
}

QTEST_MAIN(TestSignIn)
#include "test_signin.moc"
