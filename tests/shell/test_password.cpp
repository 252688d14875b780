// The password change window.

#include "fixture.h"

#include "controls/aturanpapanketik.h"
#include "controls/tombolkilau.h"
#include "core/globals.h"
#include "shell/frmpassword.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "shell/sandi.h"
#include "support/berkasditahan.h"
#include "support/ketikan.h"
#include "support/kotaksibuk.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

using namespace kliniva;
using testing::ShellFixture;

namespace {
// Compared exactly, blanks included, so any change to the padding breaks every row that expects
// it. This one follows a stored change.
const QString kBerhasil = QStringLiteral("  Password berhasil dirubah          ");
// Shown for a wrong old password, and also for a name in another letter case and for a plain-text
// stored value, as the rows below show.
const QString kLamaSalah = QStringLiteral(" Password Lama Salah !!!          ");
// Shown when the two new boxes differ, even only in letter case. The "wrong old and differing new"
// row gets kLamaSalah instead, so the old password is checked first.
const QString kDuaKali = QStringLiteral("     Password baru harus diketik dua kali yang sama      ");
// Shown for an unknown or empty name and a NULL stored password; a database refusal adds a second
// line to it.
const QString kEksekusi = QStringLiteral("Eksekusi tidak dapat dijalankan..");

// Opens the "password" module, or brings it forward, through shell::bukaModul. qobject_cast gives
// null if the returned widget is not a FrmPassword, so callers QVERIFY the result.
shell::FrmPassword* bukaPassword()
{
    return qobject_cast<shell::FrmPassword*>(shell::bukaModul(QStringLiteral("password")));
}

// Returns the widget of the main window's active MDI subwindow, or null when none is active. It
// tells whether the home screen (muka) or the password window is in front.
QWidget* depan()
{
    QMdiSubWindow* s = shell::FrmUtama::instance()->mdi()->activeSubWindow();
    return s ? s->widget() : nullptr;
}
} // namespace

class TestPassword : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test function, once per data row, so every row starts from a fresh shell.
    void cleanup() { ShellFixture::bersihkan(); }

    void change_data();
    void change();
    void emptyNewPasswordSignsInEmpty();
    void nameBoxStartsWithOperator();
    void batalKeepsBoxesKeluarUnloads();
    void typedNameKeepsItsCase_data();
    void typedNameKeepsItsCase();
    void unreadableNameListIsTold();
    void refusedChangeSaysWhy();
};

// Each row gives the typed name, the old password, the two new ones, the expected message, and the
// one operator whose stored value must change.
void TestPassword::change_data()
{
    QTest::addColumn<QString>("nama");
    QTest::addColumn<QString>("lama");
    QTest::addColumn<QString>("baru1");
    QTest::addColumn<QString>("baru2");
    QTest::addColumn<QString>("pesan");
    QTest::addColumn<QString>("berubah"); // the operator whose password changes, or empty
    QTest::newRow("success") << "Ani" << "lama" << "baru" << "baru" << kBerhasil << "Ani";
    // Counts as a change: Encrypt salts afresh, so the stored value still differs from the one
    // taken before the click.
    QTest::newRow("same as the old") << "Ani" << "lama" << "lama" << "lama" << kBerhasil << "Ani";
    QTest::newRow("wrong old password") << "Ani" << "LAMA" << "baru" << "baru" << kLamaSalah << "";
    // The window matches the name in its exact letter case, unlike the sign-in, which accepts "ANI
    // rahma".
    QTest::newRow("name in other letter case") << "ani" << "lama" << "baru" << "baru" << kLamaSalah << "";
    QTest::newRow("unknown name") << "Zaki" << "lama" << "baru" << "baru" << kEksekusi << "";
    QTest::newRow("empty name") << "" << "lama" << "baru" << "baru" << kEksekusi << "";
    QTest::newRow("new ones differ in case") << "Ani" << "lama" << "baru" << "Baru" << kDuaKali << "";
    QTest::newRow("wrong old and differing new") << "Ani" << "x" << "a" << "b" << kLamaSalah << "";
    QTest::newRow("another operator") << "Budi" << "punya budi" << "baru" << "baru" << kBerhasil << "Budi";
    // Kosong's stored password is NULL, which gives kEksekusi rather than kLamaSalah.
    QTest::newRow("missing stored password") << "Kosong" << "" << "baru" << "baru" << kEksekusi << "";
    // A plain-text stored value never matches, because CocokSandi accepts only hashes.
    QTest::newRow("stored in plain text") << "Polos" << "teks" << "baru" << "baru" << kLamaSalah << "";
}

// Sets up four operators: two hashed, one NULL and one in plain text. It then types a row into the
// window, clicks Rubah once and checks the message, the stored values and what stays in front.
void TestPassword::change()
{
    QFETCH(QString, nama);
    QFETCH(QString, lama);
    QFETCH(QString, baru1);
    QFETCH(QString, baru2);
    QFETCH(QString, pesan);
    QFETCH(QString, berubah);
    ShellFixture f;
    f.tambahOperator(QStringLiteral("Ani"), QStringLiteral("lama"), {"psw"});
    f.tambahOperator(QStringLiteral("Budi"), QStringLiteral("punya budi"));
    f.tambahOperatorMentah(QStringLiteral("Kosong"), QVariant());
    f.tambahOperatorMentah(QStringLiteral("Polos"), QStringLiteral("teks"));
    // These are snapshots taken before the click. A success always stores a newly salted hash, so
    // inequality afterwards means a write happened.
    const QVariant ani = f.passwordTersimpan(QStringLiteral("Ani"));
    const QVariant budi = f.passwordTersimpan(QStringLiteral("Budi"));
    // This signs Ani in without the form, so the name box starts with "Ani" until the row's name
    // replaces it.
    core::NamaUser = QStringLiteral("Ani");
    shell::FrmUtama::tampilkan();
    shell::FrmPassword* w = bukaPassword();
    QVERIFY(w);
    w->TxtNama()->setEditText(nama);
    w->TxtPasswordLama()->setText(lama);
    w->TxtPasswordBaru1()->setText(baru1);
    w->TxtPasswordBaru2()->setText(baru2);
    // Emits the button's Click signal directly, with no mouse events.
    emit w->CmdRubah()->Click();

    // Each click shows exactly one message.
    QCOMPARE(f.platform.messages.shown.size(), size_t(1));
    const auto& m = f.platform.messages.shown.back();
    QCOMPARE(m.text, pesan);
    // A wrong old password gets its own style and a "GAGAL" title. Every other outcome has an
    // empty title, with style 64 for success and 0 otherwise.
    if (pesan == kLamaSalah) {
        QCOMPARE(m.style, 48);
        QCOMPARE(m.title, QStringLiteral("GAGAL"));
    } else {
        QCOMPARE(m.style, pesan == kBerhasil ? 64 : 0);
        QVERIFY(m.title.isEmpty());
    }

    const QVariant aniSesudah = f.passwordTersimpan(QStringLiteral("Ani"));
    const QVariant budiSesudah = f.passwordTersimpan(QStringLiteral("Budi"));
    // Only the operator named in berubah may change. For example, the "another operator" row
    // changes Budi's value while the signed-in Ani keeps hers.
    QCOMPARE(aniSesudah != ani, berubah == QLatin1String("Ani"));
    QCOMPARE(budiSesudah != budi, berubah == QLatin1String("Budi"));
    if (!berubah.isEmpty()) {
        const QString tersimpan = f.passwordTersimpan(berubah).toString();
        // The new stored value is a hash and matches what was typed in the first new box.
        QVERIFY(shell::CocokSandi(baru1, tersimpan));
        QVERIFY(shell::adalahHashSandi(tersimpan));
        // On success the three password boxes are emptied and the home screen comes forward.
        QVERIFY(w->TxtPasswordLama()->text().isEmpty());
        QVERIFY(w->TxtPasswordBaru1()->text().isEmpty());
        QVERIFY(w->TxtPasswordBaru2()->text().isEmpty());
        QCOMPARE(depan(), static_cast<QWidget*>(shell::FrmUtama::instance()->muka()));
        // The window stays loaded behind the home screen.
        QCOMPARE(shell::modulTerbuka(QStringLiteral("password")), static_cast<QWidget*>(w));
    } else {
        // On failure the boxes keep what was typed and the password window stays in front.
        QCOMPARE(w->TxtPasswordLama()->text(), lama);
        QCOMPARE(w->TxtPasswordBaru1()->text(), baru1);
        QCOMPARE(w->TxtPasswordBaru2()->text(), baru2);
        QCOMPARE(depan(), static_cast<QWidget*>(w));
    }
}

// The new boxes are left empty and the check is called directly. The empty new password is stored
// as a hash that matches an empty string, so a sign-in with no password then works.
void TestPassword::emptyNewPasswordSignsInEmpty()
{
    ShellFixture f;
    f.tambahOperator(QStringLiteral("Ani"), QStringLiteral("lama"), {"psw"});
    core::NamaUser = QStringLiteral("Ani");
    shell::FrmUtama::tampilkan();
    shell::FrmPassword* w = bukaPassword();
    w->TxtPasswordLama()->setText(QStringLiteral("lama"));
    w->CekPasswordLamaApakahBenar();
    QCOMPARE(f.platform.messages.lastText(), kBerhasil);
    QVERIFY(shell::CocokSandi(QString(), f.passwordTersimpan(QStringLiteral("Ani")).toString()));
}

// Without a signed-in operator the name box lists every operator but selects none. With one, it
// selects that operator and goes back to them each time the window comes forward.
void TestPassword::nameBoxStartsWithOperator()
{
    ShellFixture f;
    f.tambahOperator(QStringLiteral("Ani"), QStringLiteral("a"));
    f.tambahOperator(QStringLiteral("Budi"), QStringLiteral("b"));
    // Sign-in skipped: the name box starts empty.
    shell::FrmUtama::tampilkan();
    shell::FrmPassword* w = bukaPassword();
    QVERIFY(w->TxtNama()->currentText().isEmpty());
    QCOMPARE(w->TxtNama()->count(), 2);
    // Resets the shell while keeping the data, so the second half opens a new main window with
    // NamaUser set.
    ShellFixture::bersihkan();

    core::NamaUser = QStringLiteral("Budi");
    shell::FrmUtama::tampilkan();
    w = bukaPassword();
    QCOMPARE(w->TxtNama()->currentText(), QStringLiteral("Budi"));
    // Coming back resets the name box to the signed-in operator.
    w->TxtNama()->setEditText(QStringLiteral("Ani"));
    // Brings the home screen forward. Opening again returns the same window, and its name box is
    // reset from the edited "Ani" to "Budi".
    shell::tampilkanMuka();
    QCOMPARE(bukaPassword(), w);
    QCOMPARE(w->TxtNama()->currentText(), QStringLiteral("Budi"));
}

// Batal only hides the window behind the home screen, while Keluar unloads it, so the next opening
// starts empty.
void TestPassword::batalKeepsBoxesKeluarUnloads()
{
    ShellFixture f;
    f.tambahOperator(QStringLiteral("Ani"), QStringLiteral("a"));
    core::NamaUser = QStringLiteral("Ani");
    shell::FrmUtama::tampilkan();
    // A QPointer turns null when the window is deleted, which lets the Keluar step be checked.
    QPointer<shell::FrmPassword> w = bukaPassword();
    w->resize(900, 700);
    // Keluar stays anchored to the bottom-right corner at fixed offsets: at 900x700 it sits at
    // (793, 633).
    QCOMPARE(w->CmdKeluar()->pos(), QPoint(900 - 107, 700 - 67));
    w->TxtPasswordLama()->setText(QStringLiteral("ketik"));
    emit w->CmdBatal()->Click();
    QCOMPARE(depan(), static_cast<QWidget*>(shell::FrmUtama::instance()->muka()));
    QCOMPARE(bukaPassword(), w.data());
    QCOMPARE(w->TxtPasswordLama()->text(), QStringLiteral("ketik"));
    emit w->CmdKeluar()->Click();
    // The window is gone only once pending events have been processed.
    testing::prosesAcara();
    QVERIFY(w.isNull());
    // A new window is built, and its boxes are empty.
    QVERIFY(bukaPassword()->TxtPasswordLama()->text().isEmpty());
}

// The name typed from the keyboard stays as typed, letter case included: "admin" is not
// turned into the listed "Admin", so the exact-name check refuses it.
void TestPassword::typedNameKeepsItsCase_data()
{
    QTest::addColumn<QString>("nama");
    QTest::addColumn<QString>("pesan");
    QTest::newRow("other letter case") << "admin" << kLamaSalah;
    // A prefix is not completed to "Admin", so it counts as an unknown name.
    QTest::newRow("the start of a name") << "Adm" << kEksekusi;
    QTest::newRow("as stored") << "Admin" << kBerhasil;
}
void TestPassword::typedNameKeepsItsCase()
{
    QFETCH(QString, nama);
    QFETCH(QString, pesan);
    // Installs the program's keyboard rules, so typing and Tab go through them as in use.
    controls::pasangAturanPapanKetik();
    ShellFixture f;
    f.tambahOperator(QStringLiteral("Admin"), QStringLiteral("lama"), {"psw"});
    const QVariant tersimpan = f.passwordTersimpan(QStringLiteral("Admin"));
    shell::FrmUtama* u = shell::FrmUtama::tampilkan();
    shell::FrmPassword* w = bukaPassword();
    QVERIFY(w);
    // The main window must be active for the simulated keys to reach the focused box.
    u->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(u));
    testing::prosesAcara();
    // Down the boxes from the old password, then the name box above them, then Tab out of it.
    w->TxtPasswordLama()->setFocus();
    // The Tab order runs old password, new, new again, then the name box. A fourth Tab lands on
    // Rubah, as checked below.
    for (const QString& isi : {QStringLiteral("lama"), QStringLiteral("baru"), QStringLiteral("baru"), nama}) {
        testing::ketik(w, isi);
        testing::tekan(w, Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->CmdRubah()));
    QCOMPARE(w->TxtNama()->currentText(), nama);
    QCOMPARE(w->TxtPasswordBaru2()->text(), QStringLiteral("baru"));
    emit w->CmdRubah()->Click();
    QCOMPARE(f.platform.messages.lastText(), pesan);
    // The stored value changes only for the exact stored spelling.
    QCOMPARE(f.passwordTersimpan(QStringLiteral("Admin")) != tersimpan, pesan == kBerhasil);
}

// The name list that cannot be read (the file held by another desk) is told, once for the
// action that opened the window, and holds no name meanwhile; the name box keeps the
// signed-in operator. Brought forward once the file is free, the window lists the names.
void TestPassword::unreadableNameListIsTold()
{
    // lain holds the database file from outside the program between tahan and lepas.
    testing::BerkasDitahan lain;
    ShellFixture f;
    f.tambahOperator(QStringLiteral("Ani"), QStringLiteral("a"));
    f.tambahOperator(QStringLiteral("Budi"), QStringLiteral("b"));
    core::NamaUser = QStringLiteral("Budi");
    shell::FrmUtama::tampilkan();
    lain.tahan(f.db);
    // aksiBaru is called before each action whose busy message pesanSibuk then checks. Here that
    // action is opening the window.
    lain.aksiBaru();
    shell::FrmPassword* w = bukaPassword();
    QVERIFY(w);
    testing::prosesAcara();
    // An empty result from pesanSibuk is the pass.
    QCOMPARE(testing::pesanSibuk(lain, f.platform.messages), QString());
    // While the file is held, no names are listed, yet the box still shows the signed-in Budi.
    QCOMPARE(w->TxtNama()->count(), 0);
    QCOMPARE(w->TxtNama()->currentText(), QStringLiteral("Budi"));

    lain.lepas();
    lain.aksiBaru();
    // Earlier messages are dropped, so f.pesan() below sees only those from bringing the window
    // forward again.
    f.platform.messages.shown.clear();
    // Going to the home screen and back reloads the list in the same window, now with both names.
    shell::tampilkanMuka();
    QCOMPARE(bukaPassword(), w);
    QCOMPARE(w->TxtNama()->count(), 2);
    QVERIFY(f.pesan().isEmpty());
}

// A change the database refuses is told in the window's words with why on a second line;
// nothing is stored and the boxes keep what was typed.
void TestPassword::refusedChangeSaysWhy()
{
    ShellFixture f;
    f.tambahOperator(QStringLiteral("Ani"), QStringLiteral("lama"), {"psw"});
    const QVariant ani = f.passwordTersimpan(QStringLiteral("Ani"));
    f.sql(QStringLiteral("CREATE TRIGGER tolak BEFORE UPDATE ON MASTERUSER BEGIN SELECT RAISE(ABORT, 'ditolak'); END"));
    core::NamaUser = QStringLiteral("Ani");
    shell::FrmUtama::tampilkan();
    shell::FrmPassword* w = bukaPassword();
    QVERIFY(w);
    w->TxtPasswordLama()->setText(QStringLiteral("lama"));
    w->TxtPasswordBaru1()->setText(QStringLiteral("baru"));
    w->TxtPasswordBaru2()->setText(QStringLiteral("baru"));
    emit w->CmdRubah()->Click();
    // A single message: kEksekusi, then the database reason on its own line.
    QCOMPARE(f.pesan(), QStringList{kEksekusi + QStringLiteral("\nPerintah database tidak dapat dijalankan.")});
    QCOMPARE(f.passwordTersimpan(QStringLiteral("Ani")), ani);
    QCOMPARE(w->TxtPasswordBaru1()->text(), QStringLiteral("baru"));
}

QTEST_MAIN(TestPassword)
#include "test_password.moc"
