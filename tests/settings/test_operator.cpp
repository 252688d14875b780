// The operator dialog: adding and changing operators with their passwords and rights.

#include "fixture.h"
#include "stores/namaisian.h"
#include "stores/pengguna.h"

#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/globals.h"
#include "settings/frmoperator.h"
#include "settings/frmpengaturan.h"
#include "shell/dialog.h"
#include "shell/frmutama.h"
#include "shell/hakakses.h"
#include "shell/sandi.h"
#include "support/berkasditahan.h"
#include "support/kotaksibuk.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QtTest>

using namespace kliniva;
using testing::SettingsFixture;

namespace {
// The expected messages are compared with lastText() as whole strings, so their leading and
// trailing blanks count. The add and edit variants of the empty-name and password-mismatch
// messages differ only in that padding, so a test can tell which save path raised the message.
const QString kNamaKosongTambah = QStringLiteral("        Isikan nama operator      ");
const QString kSandiBedaTambah = QStringLiteral("    Password harus diketik 2 kali yang sama      ");
const QString kNamaKosongEdit = QStringLiteral("    Isikan nama operator   ");
const QString kSandiBedaEdit = QStringLiteral("   Password harus diketik 2 kali yang sama      ");
// Expected when the typed name already belongs to another operator. Both a duplicate add and a
// rename onto an existing name expect it.
const QString kGagal =
    QStringLiteral("Nama operator yang sama sudah ada dalam daftar, coba dengan nama yang lain     ");
// %1 is filled with the backend's name limit: 250 for the file and 100 for the server.
const QString kNamaPanjang = QStringLiteral("Nama operator terlalu panjang: paling banyak %1 karakter.");
// The single success message that both the add and the edit paths are expected to show.
const QString kBerhasil = QStringLiteral("     Data operator baru berhasil disimpan        ");
// Expected when the row being edited was deleted or renamed by another connection, whether that
// happened while the dialog was open or before it opened.
const QString kTidakDitemukan =
    QStringLiteral("Data operator yang diedit tidak ditemukan lagi (sudah dihapus atau namanya diubah).");
// Only the start of the refusal: editOfRowChangedOrGoneMeanwhile_data appends a second line that
// names the changed field.
const QString kBerubah = QStringLiteral(
    "Data operator ini sudah diubah di tempat lain sejak dibuka. Tutup lalu buka kembali untuk mengedit.");

// Scans the list's model from the top and compares column 1 with == against the name. It returns
// the first matching row, or -1 when no row matches.
int barisDenganNama(settings::FrmPengaturan* w, const QString& nama)
{
    for (int b = 0; b < w->model()->rowCount(); ++b)
        if (w->model()->sel(b, 1) == nama)
            return b;
    return -1;
}

// Selects the row and then runs the list's edit command, the same order a user follows. It returns
// whatever dialog the settings window then holds, which is null when Edit refused to open one.
settings::FrmOperator* editBaris(settings::FrmPengaturan* w, const QString& nama)
{
    w->pilihBaris(barisDenganNama(w, nama));
    w->editOperator();
    return w->dialogOperator();
}

// The operator dialog to change Ani (`edit`) or to add an operator.
settings::FrmOperator* bukaDialog(settings::FrmPengaturan* w, bool edit)
{
    // Edit mode always targets "Ani", so callers must have stored that operator first.
    if (edit)
        return editBaris(w, "Ani");
    w->tambahOperator();
    return w->dialogOperator();
}

// The dialog's save of its mode.
void simpan(settings::FrmOperator* d)
{
    // Clicking the button that matches the dialog's mode lets one test body drive both paths.
    // "Click" is called by name through Qt's meta-object system, so the button class must expose
    // it as a slot or invokable.
    QMetaObject::invokeMethod(d->modeEditAktif() ? d->CmdSimpanEdit : d->CmdSimpan, "Click");
}
} // namespace

// Each private slot is a test, and each `_data` slot supplies the rows for the test with the same
// name.
class TestOperator : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls cleanup after each test function run, once per data row, so stored operators
    // never leak into the next case.
    void cleanup() { SettingsFixture::bersihkan(); }

    void add_data();
    void add();
    void nameAsLongAsTheColumn_data();
    void nameAsLongAsTheColumn();
    void addStoresEachTickedRightAndOnlyTicked();
    void addSuccessRefillsListAndUnloads();
    void duplicateNameKeepsDialogOpen();

    void editFillsDialogWithoutPassword();
    void edit_data();
    void edit();
    void renameOntoOtherThenCorrect();
    void editWritesOnlyWhatTheOperatorChanged();
    void editOfRowChangedOrGoneMeanwhile_data();
    void editOfRowChangedOrGoneMeanwhile();
    void editOfRowGoneBeforeOpeningOpensNothing();
    void saveOnAHeldFileIsToldBusy_data();
    void saveOnAHeldFileIsToldBusy();
    void otherRefusalSaysWhy_data();
    void otherRefusalSaysWhy();
    void reopeningStartsFresh();
    void mainWindowClosedWithDialogOpen();
    void rightsNamedByTheirBoxes();
};

// The rows show that a name is stored exactly as typed, surrounding blanks included. A blanks-only
// name counts as a name, and an empty password still saves. 250 characters is accepted and 251 is
// refused.
void TestOperator::add_data()
{
    QTest::addColumn<QString>("nama");
    QTest::addColumn<QString>("sandi1");
    QTest::addColumn<QString>("sandi2");
    QTest::addColumn<QString>("pesan");
    QTest::addColumn<bool>("tersimpan");
    QTest::newRow("plain") << "Ani" << "rahasia" << "rahasia" << kBerhasil << true;
    QTest::newRow("blanks kept") << "  Budi " << "x" << "x" << kBerhasil << true;
    QTest::newRow("blanks only") << "   " << "x" << "x" << kBerhasil << true;
    QTest::newRow("apostrophe") << "O'Neil" << "x" << "x" << kBerhasil << true;
    QTest::newRow("empty name") << "" << "x" << "x" << kNamaKosongTambah << false;
    QTest::newRow("passwords differ in case") << "Ani" << "abc" << "ABC" << kSandiBedaTambah << false;
    QTest::newRow("empty password") << "Ani" << "" << "" << kBerhasil << true;
    QTest::newRow("name longer than the column") << QString(251, 'n') << "x" << "x" << kNamaPanjang.arg(250) << false;
    QTest::newRow("name of 250") << QString(250, 'n') << "x" << "x" << kBerhasil << true;
}

// The table starts empty, so a successful save leaves exactly one row.
void TestOperator::add()
{
    QFETCH(QString, nama);
    QFETCH(QString, sandi1);
    QFETCH(QString, sandi2);
    QFETCH(QString, pesan);
    QFETCH(bool, tersimpan);
    SettingsFixture f;
    settings::FrmPengaturan* w = f.buka();
    w->tambahOperator();
    // QPointer turns to null when the dialog is destroyed, so its unloading after success can be
    // checked without a dangling pointer.
    QPointer<settings::FrmOperator> d = w->dialogOperator();
    QVERIFY(d);
    // In add mode only CmdSimpan is visible and CmdSimpanEdit is hidden.
    QVERIFY(!d->CmdSimpan->isHidden());
    QVERIFY(d->CmdSimpanEdit->isHidden());
    d->TxtNama->setText(nama);
    d->TxtPassword1->setText(sandi1);
    d->TxtPassword2->setText(sandi2);
    QMetaObject::invokeMethod(d->CmdSimpan, "Click");

    QCOMPARE(f.platform.messages.lastText(), pesan);
    QCOMPARE(f.hitung("MASTERUSER"), tersimpan ? 1 : 0);
    if (tersimpan) {
        // The row is looked up by the exact typed string, which is how the "blanks kept" row
        // proves that no trimming happens.
        const QVariantMap r = f.baris(nama);
        QCOMPARE(r.value("nama").toString(), nama);
        const QString hash = r.value("password").toString();
        // The stored value must be a password hash that verifies against what was typed, including
        // the empty password.
        QVERIFY(shell::adalahHashSandi(hash));
        QVERIFY(shell::CocokSandi(sandi1, hash));
        // The dialog disappears after the save returns, so this check keeps processing events
        // until the pointer is null.
        QTRY_VERIFY(!d);
    } else {
        // A refused save keeps the dialog open with the typed name still in place.
        QVERIFY(d);
        QVERIFY(d->isVisible());
        QCOMPARE(d->TxtNama->text(), nama);
    }
    // The style is only checked for the add path's empty-name message.
    if (pesan == kNamaKosongTambah)
        QCOMPARE(f.platform.messages.shown.back().style, 0);
}

// A name as long as the name column is stored, added or renamed to; one character more
// is refused with its own message, the focus in the name box, nothing stored. The
// server's name column (its table's key) is shorter than the file's.
void TestOperator::nameAsLongAsTheColumn_data()
{
    // The `ujung` column fetched below is added by this helper and filled by barisUjung, giving
    // four rows for each backend.
    testing::kolomUjung();
    QTest::addColumn<bool>("edit");
    QTest::addColumn<int>("tambahan");
    QTest::addColumn<QString>("huruf");
    for (const testing::Ujung u : testing::semuaUjung) {
        testing::barisUjung(u, "add, as long as the column") << false << 0 << QStringLiteral("n");
        testing::barisUjung(u, "add, one more") << false << 1 << QStringLiteral("n");
        testing::barisUjung(u, "rename, as long as the column") << true << 0 << QStringLiteral("n");
        // Each emoji is two UTF-16 units in QString and four bytes in UTF-8. With one more than
        // the limit, the name is over the limit however it is counted, so this row checks the
        // refusal for wide characters on the rename path.
        testing::barisUjung(u, "rename, one more (four bytes each)") << true << 1 << QStringLiteral("😀");
    }
}

void TestOperator::nameAsLongAsTheColumn()
{
    QFETCH(bool, edit);
    QFETCH(int, tambahan);
    QFETCH(QString, huruf);
    QFETCH(testing::Ujung, ujung);
    SettingsFixture f(ujung);
    // Server rows are skipped when the fixture cannot reach a test server.
    if (!f.siap())
        QSKIP(TANPA_SERVER_UJI);
    // The backends differ: 100 on the server and 250 otherwise. The store's own limit must agree
    // with this.
    const int batas = ujung == testing::Ujung::Server ? 100 : 250;
    QCOMPARE(stores::pengguna::batasNama(), batas);
    QString nama;
    // For example, on the file with `tambahan` 1 and "n", the name is 251 n's.
    for (int i = 0; i < batas + tambahan; ++i)
        nama += huruf;
    // The rename path needs an existing Ani, which is why the count stays 1 after a refused
    // rename.
    if (edit)
        f.tambahOperator("Ani", "lama");
    settings::FrmPengaturan* w = f.buka();
    QPointer<settings::FrmOperator> d;
    if (edit) {
        d = editBaris(w, "Ani");
    } else {
        w->tambahOperator();
        d = w->dialogOperator();
    }
    QVERIFY(d);
    d->TxtNama->setText(nama);
    QMetaObject::invokeMethod(edit ? d->CmdSimpanEdit : d->CmdSimpan, "Click");
    if (tambahan == 0) {
        QCOMPARE(f.platform.messages.lastText(), kBerhasil);
        QCOMPARE(f.baris(nama).value("nama").toString(), nama);
        QCOMPARE(f.hitung("MASTERUSER"), 1);
        return;
    }
    // The refusal names the active backend's limit, and the checks below show that nothing was
    // written and that the dialog still holds the text.
    QCOMPARE(f.platform.messages.lastText(), kNamaPanjang.arg(batas));
    QCOMPARE(f.platform.messages.shown.back().style, 0);
    QCOMPARE(f.hitung("MASTERUSER"), edit ? 1 : 0);
    QVERIFY(d && d->isVisible());
    QCOMPARE(d->TxtNama->text(), nama);
}

void TestOperator::addStoresEachTickedRightAndOnlyTicked()
{
    SettingsFixture f;
    settings::FrmPengaturan* w = f.buka();
    w->tambahOperator();
    settings::FrmOperator* d = w->dialogOperator();
    // Pins the list of right boxes at 34 entries, so adding or removing a box makes this check
    // fail.
    QCOMPARE(int(settings::kotakHak().size()), 34);
    d->TxtNama->setText("Ani");
    // These are column names, not captions. "psw" is the column of the box whose object name is
    // "Password", as checked below.
    const QStringList dicentang{"PasienA", "RM", "psw", "KasC", "Pengaturan"};
    for (const QString& k : dicentang)
        d->kotak(k)->setChecked(true);
    // The grey state does not grant.
    d->kotak("Registrasi")->setTristate(true);
    // A partially checked box must be stored as not granted, the same as an unticked one.
    d->kotak("Registrasi")->setCheckState(Qt::PartiallyChecked);
    QCOMPARE(d->findChild<QCheckBox*>("Password"), d->kotak("psw"));
    QMetaObject::invokeMethod(d->CmdSimpan, "Click");

    const QVariantMap r = f.baris("Ani");
    // The row's keys are lowercase column names. Every right column must hold the true value
    // exactly when it was ticked, and the false value otherwise.
    for (const QString& k : testing::semuaKolomHak()) {
        const QString nilai = r.value(k.toLower()).toString();
        QCOMPARE(nilai, dicentang.contains(k) ? shell::NilaiHakBenar() : shell::NilaiHakSalah());
    }
    // The shell reads them back as the dialog meant them.
    const shell::HakOperator hak = shell::HakOperator::baca("Ani");
    for (const QString& k : testing::semuaKolomHak())
        QCOMPARE(hak.punya(k), dicentang.contains(k));
}

void TestOperator::addSuccessRefillsListAndUnloads()
{
    SettingsFixture f(true);
    f.tambahOperator("Lama", "x");
    settings::FrmPengaturan* w = f.buka();
    QVERIFY(w);
    QCOMPARE(w->model()->rowCount(), 1);
    w->tambahOperator();
    QPointer<settings::FrmOperator> d = w->dialogOperator();
    // The main window refuses input while the dialog is open, and it accepts input again only
    // after the dialog has gone.
    QVERIFY(!shell::utamaMenerimaMasukan());
    d->TxtNama->setText("Baru");
    // Holding answers keeps the success message pending, so the list can be checked both before
    // and after it is closed.
    f.platform.messages.holdAnswers = true;
    QMetaObject::invokeMethod(d->CmdSimpan, "Click");
    QCOMPARE(f.platform.messages.lastText(), kBerhasil);
    QCOMPARE(f.platform.messages.shown.back().style, 64);
    QCOMPARE(w->model()->rowCount(), 1); // refilled once the message is closed
    // Answering the message refreshes the list, which puts the new operator at row 1 after "Lama".
    f.platform.messages.answerPending(1);
    QCOMPARE(w->model()->rowCount(), 2);
    QCOMPARE(w->model()->sel(1, 1), QStringLiteral("Baru"));
    QTRY_VERIFY(!d);
    QTRY_VERIFY(shell::utamaMenerimaMasukan());
}

void TestOperator::duplicateNameKeepsDialogOpen()
{
    SettingsFixture f;
    // The existing Ani has the password "lama", which is checked below to prove the refused add
    // did not overwrite her.
    f.tambahOperator("Ani", "lama", {"Pasien"});
    settings::FrmPengaturan* w = f.buka();
    w->tambahOperator();
    settings::FrmOperator* d = w->dialogOperator();
    d->TxtNama->setText("Ani");
    d->TxtPassword1->setText("baru");
    d->TxtPassword2->setText("baru");
    d->kotak("RM")->setChecked(true);
    QMetaObject::invokeMethod(d->CmdSimpan, "Click");
    QCOMPARE(f.platform.messages.lastText(), kGagal);
    // Style 16 matches the other failures of the dialog.
    QCOMPARE(f.platform.messages.shown.back().style, 16);
    // The same dialog instance remains, with its ticked boxes kept, so the user only needs to
    // change the name.
    QCOMPARE(w->dialogOperator(), d);
    QVERIFY(d->kotak("RM")->isChecked());
    QCOMPARE(w->model()->rowCount(), 1);
    QVERIFY(shell::CocokSandi("lama", f.baris("Ani").value("password").toString()));
    // A changed name then saves.
    d->TxtNama->setText("Ani2");
    QMetaObject::invokeMethod(d->CmdSimpan, "Click");
    QCOMPARE(f.platform.messages.lastText(), kBerhasil);
    // The count includes the original Ani plus Ani2.
    QCOMPARE(f.hitung("MASTERUSER"), 2);
}

void TestOperator::editFillsDialogWithoutPassword()
{
    SettingsFixture f;
    f.tambahOperator("Ani", "rahasia", testing::semuaKolomHak());
    f.tambahOperator("Budi", "", {});
    settings::FrmPengaturan* w = f.buka();
    settings::FrmOperator* d = editBaris(w, "Ani");
    QVERIFY(d);
    // Edit mode swaps the buttons: CmdSimpan is hidden and CmdSimpanEdit is shown.
    QVERIFY(d->CmdSimpan->isHidden());
    QVERIFY(!d->CmdSimpanEdit->isHidden());
    QCOMPARE(d->TxtNama->text(), QStringLiteral("Ani"));
    // Both password boxes open empty and masked, even though a password is stored. As edit_data
    // shows, leaving them empty keeps the stored password.
    QCOMPARE(d->TxtPassword1->text(), QString());
    QCOMPARE(d->TxtPassword2->text(), QString());
    QCOMPARE(d->TxtPassword1->echoMode(), QLineEdit::Password);
    for (const QString& k : testing::semuaKolomHak())
        QVERIFY2(d->kotak(k)->isChecked(), qPrintable(k));
    // The dialog holds the stored name of the row it changes.
    QCOMPARE(d->namaEdit(), QStringLiteral("Ani"));

    // A double click opens the same way; no box is ticked for an operator without rights.
    w->pilihBaris(barisDenganNama(w, "Budi"));
    // Emits the view's double-click signal directly on a cell in column 3 of Budi's row, which
    // takes the same path a user's double click would.
    emit w->LV1()->doubleClicked(w->model()->index(barisDenganNama(w, "Budi"), 3));
    d = w->dialogOperator();
    QCOMPARE(d->TxtNama->text(), QStringLiteral("Budi"));
    for (const QString& k : testing::semuaKolomHak())
        QVERIFY(!d->kotak(k)->isChecked());
}

// Empty password boxes keep the stored password. A single filled box counts as a mismatch. A
// rename keeps the password.
void TestOperator::edit_data()
{
    QTest::addColumn<QString>("namaBaru");
    QTest::addColumn<QString>("sandi1");
    QTest::addColumn<QString>("sandi2");
    QTest::addColumn<QString>("pesan");
    QTest::addColumn<QString>("sandiSesudah"); // the password that signs in afterwards
    QTest::newRow("unchanged keeps the password") << "Ani" << "" << "" << kBerhasil << "lama";
    QTest::newRow("new password") << "Ani" << "baru" << "baru" << kBerhasil << "baru";
    QTest::newRow("rename") << " Ana " << "" << "" << kBerhasil << "lama";
    QTest::newRow("empty name") << "" << "" << "" << kNamaKosongEdit << "lama";
    QTest::newRow("passwords differ") << "Ani" << "baru" << "Baru" << kSandiBedaEdit << "lama";
    QTest::newRow("one box empty") << "Ani" << "baru" << "" << kSandiBedaEdit << "lama";
    QTest::newRow("name longer than the column") << QString(251, 'x') << "" << "" << kNamaPanjang.arg(250) << "lama";
}

void TestOperator::edit()
{
    QFETCH(QString, namaBaru);
    QFETCH(QString, sandi1);
    QFETCH(QString, sandi2);
    QFETCH(QString, pesan);
    QFETCH(QString, sandiSesudah);
    SettingsFixture f;
    f.tambahOperator("Ani", "lama", {"Registrasi", "Pasien"});
    // Kode and Alamat are not on the dialog, so they must survive every edit unchanged.
    f.sql("UPDATE MASTERUSER SET Kode = 'K1', Alamat = 'Jl. Mawar' WHERE Nama = 'Ani'");
    settings::FrmPengaturan* w = f.buka();
    settings::FrmOperator* d = editBaris(w, "Ani");
    d->TxtNama->setText(namaBaru);
    d->TxtPassword1->setText(sandi1);
    d->TxtPassword2->setText(sandi2);
    // Flipping two rights makes a save visible in the stored row: on success Registrasi is off and
    // Pengaturan is on, and on refusal both keep their old values.
    d->kotak("Registrasi")->setChecked(false);
    d->kotak("Pengaturan")->setChecked(true);
    QMetaObject::invokeMethod(d->CmdSimpanEdit, "Click");
    QCOMPARE(f.platform.messages.lastText(), pesan);

    const bool disimpan = pesan == kBerhasil;
    // Picks the row to read: the new name after a successful save, otherwise the old one.
    const QString nama = disimpan ? namaBaru : QStringLiteral("Ani");
    // The count stays 1 in every row, because a rename changes the existing row and adds none.
    QCOMPARE(f.hitung("MASTERUSER"), 1);
    const QVariantMap r = f.baris(nama);
    QVERIFY(!r.isEmpty());
    QVERIFY(shell::CocokSandi(sandiSesudah, r.value("password").toString()));
    QCOMPARE(r.value("kode").toString(), QStringLiteral("K1"));
    QCOMPARE(r.value("alamat").toString(), QStringLiteral("Jl. Mawar"));
    QCOMPARE(shell::HakBenar(r.value("registrasi")), !disimpan);
    QCOMPARE(shell::HakBenar(r.value("pengaturan")), disimpan);
    // Pasien is left alone, so it stays granted whether the save succeeds or not.
    QVERIFY(shell::HakBenar(r.value("pasien")));
    // The list refreshes with events processed. Row 0 is the only row.
    if (disimpan)
        QTRY_COMPARE(w->model()->sel(0, 1), namaBaru);
}

// Rights another program stored in other forms ("Ya", "0", no value) show as the boxes can show
// them, and an edit writes only the boxes the operator changed (and the name, when changed):
// every other right keeps its stored value exactly.
void TestOperator::editWritesOnlyWhatTheOperatorChanged()
{
    SettingsFixture f;
    f.tambahOperator("Ani", "lama", {"Pasien"});
    // Puts non-standard values into right columns the dialog does not touch in this test.
    f.sql("UPDATE MASTERUSER SET PasienA = 'Ya', PasienB = '0', PasienC = NULL, RM = 'x' WHERE Nama = 'Ani'");
    // Snapshot taken before the dialog reads the row.
    const QVariantMap sebelum = f.baris("Ani");
    settings::FrmPengaturan* w = f.buka();
    settings::FrmOperator* d = editBaris(w, "Ani");
    d->kotak("Pengaturan")->setChecked(true);
    QMetaObject::invokeMethod(d->CmdSimpanEdit, "Click");
    QCOMPARE(f.platform.messages.lastText(), kBerhasil);
    QVariantMap sesudah = f.baris("Ani");
    // take() removes pengaturan after checking it. The rest of the row, including the password
    // hash and the odd values set above, must then equal the snapshot exactly.
    QVERIFY(shell::HakBenar(sesudah.take("pengaturan")));
    QVariantMap tanpa = sebelum;
    tanpa.remove("pengaturan");
    QCOMPARE(sesudah, tanpa);
}

void TestOperator::renameOntoOtherThenCorrect()
{
    SettingsFixture f;
    f.tambahOperator("Ani", "a", {"Pasien"});
    f.tambahOperator("Budi", "b", {"RM"});
    settings::FrmPengaturan* w = f.buka();
    settings::FrmOperator* d = editBaris(w, "Ani");
    // Renaming onto Budi collides with the existing operator and is refused. The dialog stays
    // open, and both rows keep their data.
    d->TxtNama->setText("Budi");
    QMetaObject::invokeMethod(d->CmdSimpanEdit, "Click");
    QCOMPARE(f.platform.messages.lastText(), kGagal);
    QCOMPARE(w->dialogOperator(), d);
    QVERIFY(shell::HakBenar(f.baris("Budi").value("rm")));
    QVERIFY(shell::CocokSandi("b", f.baris("Budi").value("password").toString()));
    QVERIFY(!f.baris("Ani").isEmpty());
    // Corrected, the save reaches the row being changed, not the other operator's.
    d->TxtNama->setText("Citra");
    QMetaObject::invokeMethod(d->CmdSimpanEdit, "Click");
    QCOMPARE(f.platform.messages.lastText(), kBerhasil);
    // The save renames Ani's own row in place: Ani is gone, and Citra keeps Ani's password and
    // rights while Budi is untouched.
    QVERIFY(f.baris("Ani").isEmpty());
    QVERIFY(shell::CocokSandi("a", f.baris("Citra").value("password").toString()));
    QVERIFY(shell::HakBenar(f.baris("Citra").value("pasien")));
    QVERIFY(shell::CocokSandi("b", f.baris("Budi").value("password").toString()));
}

void TestOperator::editOfRowChangedOrGoneMeanwhile_data()
{
    QTest::addColumn<QString>("lain"); // what another desk does while the dialog is open
    QTest::addColumn<QString>("pesan");
    QTest::addColumn<QString>("sisa"); // the name that desk leaves; empty: none
    // No WHERE clause is needed because the table holds only Ani.
    QTest::newRow("deleted") << "DELETE FROM MASTERUSER" << kTidakDitemukan << "";
    QTest::newRow("renamed") << "UPDATE MASTERUSER SET Nama = 'Lain'" << kTidakDitemukan << "Lain";
    // Builds the expected refusal: the base message plus a line naming the field that was changed.
    const auto berubah = [](const char* isian) {
        return kBerubah + QStringLiteral("\nIsian yang diubah di tempat lain: \"%1\".").arg(QLatin1String(isian));
    };
    // Only the case of the name differs. The dialog still finds the row but refuses, naming
    // "Nama".
    QTest::newRow("name in other letters") << "UPDATE MASTERUSER SET Nama = 'ANI'" << berubah("Nama") << "ANI";
    // A right is ticked or not: another desk's change to it is either what the dialog writes
    // or, read as the dialog read it, no change.
    QTest::newRow("a right the dialog writes, changed to a form read as not ticked")
        << "UPDATE MASTERUSER SET RM = 'Ya'" << kBerhasil << "Ani";
    QTest::newRow("a right the dialog writes, ticked alike")
        << "UPDATE MASTERUSER SET RM = 'True'" << kBerhasil << "Ani";
    QTest::newRow("a right the dialog writes, ticked alike as -1")
        << "UPDATE MASTERUSER SET RM = '-1'" << kBerhasil << "Ani";
    // Pasien and Password are columns the dialog does not write here, because the password boxes
    // stay empty. Another desk's change to them is therefore kept under the dialog's save.
    QTest::newRow("another right changed") << "UPDATE MASTERUSER SET Pasien = NULL" << kBerhasil << "Ani";
    QTest::newRow("password changed") << "UPDATE MASTERUSER SET Password = 'baru'" << kBerhasil << "Ani";
}

// The dialog writes only over what Edit read in the columns it writes: another desk's change
// made meanwhile to one of them (the name in other letters too, which still finds the row) is
// kept, the save refused and told naming it, and the dialog stays open with what was typed,
// unless that desk stored what the dialog writes; another desk's change to other columns
// stays under the dialog's own.
void TestOperator::editOfRowChangedOrGoneMeanwhile()
{
    QFETCH(QString, lain);
    QFETCH(QString, pesan);
    QFETCH(QString, sisa);
    SettingsFixture f;
    f.tambahOperator("Ani", "a", {"Pasien"});
    settings::FrmPengaturan* w = f.buka();
    settings::FrmOperator* d = editBaris(w, "Ani");
    QVERIFY(d);
    // Snapshot of the row as it was before the other connection acts.
    const QVariantMap sebelum = f.baris("Ani");
    // A second connection plays the part of another desk while the dialog stays open.
    f.sambunganLain()->execute(lain);
    const QVariantMap kini = f.baris(sisa);
    // Each case must really change the row; this check only runs when a row remains.
    if (!sisa.isEmpty())
        QVERIFY(kini != sebelum);
    d->TxtNama->setText("Ani Baru");
    d->kotak("RM")->setChecked(true);
    QMetaObject::invokeMethod(d->CmdSimpanEdit, "Click");
    QCOMPARE(f.platform.messages.lastText(), pesan);
    // After the delete no rows remain; in every other case one does.
    QCOMPARE(f.hitung("MASTERUSER"), sisa.isEmpty() ? 0 : 1);
    // On success, the stored row is what the other desk left, plus the dialog's new name and RM
    // granted.
    if (pesan == kBerhasil) {
        QVariantMap harap = kini;
        harap.insert("nama", "Ani Baru");
        harap.insert("rm", shell::NilaiHakBenar());
        QCOMPARE(f.baris("Ani Baru"), harap);
        return;
    }
    QCOMPARE(f.platform.messages.shown.back().style, 16); // critical, as the dialog's other failures
    // Nothing is written under the new name, the surviving row stays as the other desk left it,
    // and the dialog keeps what was typed.
    QVERIFY(f.baris("Ani Baru").isEmpty());
    if (!sisa.isEmpty())
        QCOMPARE(f.baris(sisa), kini);
    QCOMPARE(w->dialogOperator(), d);
    QCOMPARE(d->TxtNama->text(), QStringLiteral("Ani Baru"));
}

// Edit opens no dialog on a row it cannot find: told, and the list shows the table anew.
void TestOperator::editOfRowGoneBeforeOpeningOpensNothing()
{
    SettingsFixture f;
    f.tambahOperator("Ani", "a", {"Pasien"});
    settings::FrmPengaturan* w = f.buka();
    // The rename happens after the list was loaded, so the list still shows Ani while the table no
    // longer has her.
    f.sql("UPDATE MASTERUSER SET Nama = 'Lain'");
    // Edit finds no stored row under the listed name and opens no dialog.
    QVERIFY(!editBaris(w, "Ani"));
    // Exactly one message is shown.
    QCOMPARE(f.pesan(), QStringList{kTidakDitemukan});
    // The list is reloaded from the table and now shows the name actually stored.
    QCOMPARE(w->model()->sel(0, 1), QStringLiteral("Lain"));
    QVERIFY(shell::HakBenar(f.baris("Lain").value("pasien")));
}

void TestOperator::reopeningStartsFresh()
{
    SettingsFixture f;
    f.tambahOperator("Ani", "a", {"Pasien"});
    settings::FrmPengaturan* w = f.buka();
    QPointer<settings::FrmOperator> lama = editBaris(w, "Ani");
    // Closes the edit dialog without saving.
    QMetaObject::invokeMethod(lama->CmdKeluar, "Click");
    w->tambahOperator();
    settings::FrmOperator* d = w->dialogOperator();
    // Add opens a new instance in add mode, with a blank name and no ticks carried over from the
    // edit of Ani.
    QVERIFY(d != lama.data());
    QVERIFY(!d->modeEditAktif());
    QCOMPARE(d->TxtNama->text(), QString());
    QVERIFY(!d->kotak("Pasien")->isChecked());
    // The closed dialog is destroyed later, once events have been processed.
    QTRY_VERIFY(!lama);
    QCOMPARE(f.hitung("MASTERUSER"), 1);
}

void TestOperator::mainWindowClosedWithDialogOpen()
{
    SettingsFixture f(true);
    f.tambahOperator("Ani", "a");
    settings::FrmPengaturan* w = f.buka();
    QPointer<settings::FrmOperator> d = editBaris(w, "Ani");
    QVERIFY(d);
    QVERIFY(!shell::utamaMenerimaMasukan());
    // Deleting the main window while the edit dialog is open must also take down the dialog and
    // the settings window.
    delete shell::FrmUtama::instance();
    // Processes pending events so that any destruction they trigger has run before the pointers
    // are checked.
    testing::prosesAcara();
    QVERIFY(!d);
    QVERIFY(!settings::FrmPengaturan::instance());
    QCOMPARE(f.hitung("MASTERUSER"), 1);
}

void TestOperator::saveOnAHeldFileIsToldBusy_data()
{
    QTest::addColumn<bool>("edit");
    // In the add row the table holds no operators, so a duplicate-name message would be false.
    QTest::newRow("add, no operator yet") << false;
    QTest::newRow("edit") << true;
}

void TestOperator::otherRefusalSaysWhy_data()
{
    // Reuses the add and edit rows.
    saveOnAHeldFileIsToldBusy_data();
}

// A save while another desk holds the file is told as busy, once, never as a name already
// taken: on an empty operator table that would be plainly false. Nothing is written, the
// dialog stays as it was, and the same save goes through once the file is free.
void TestOperator::saveOnAHeldFileIsToldBusy()
{
    QFETCH(bool, edit);
    testing::BerkasDitahan tahan(300);
    SettingsFixture f;
    if (edit)
        f.tambahOperator("Ani", "a", {"Pasien"});
    settings::FrmPengaturan* w = f.buka();
    settings::FrmOperator* d = bukaDialog(w, edit);
    QVERIFY(d);
    d->TxtNama->setText("Budi");
    d->TxtPassword1->setText("rahasia");
    d->TxtPassword2->setText("rahasia");
    d->kotak("RM")->setChecked(true);
    // Snapshot of Ani (present only in the edit row), compared after the refused save.
    const QVariantMap sebelum = f.baris("Ani");
    tahan.tahan(f.db);
    tahan.aksiBaru();
    // Records the message count so that only messages raised by this save are inspected.
    const size_t sebelumPesan = f.platform.messages.shown.size();
    simpan(d);
    // An empty result means the busy telling matched what was expected; any other text describes
    // the mismatch.
    QCOMPARE(testing::pesanSibuk(tahan, f.platform.messages, sebelumPesan, testing::Sibuk::Tulis), QString());
    // Releases the file before checking that nothing was written and that the dialog keeps its
    // state.
    tahan.lepas();
    QCOMPARE(f.hitung("MASTERUSER"), edit ? 1 : 0);
    QCOMPARE(f.baris("Ani"), sebelum);
    QCOMPARE(w->dialogOperator(), d);
    QCOMPARE(d->TxtNama->text(), QStringLiteral("Budi"));
    QVERIFY(d->kotak("RM")->isChecked());

    // The same save, repeated on the unchanged dialog once the file is free, now succeeds.
    tahan.aksiBaru();
    simpan(d);
    QCOMPARE(f.platform.messages.lastText(), kBerhasil);
    QCOMPARE(f.hitung("MASTERUSER"), 1);
    QVERIFY(shell::HakBenar(f.baris("Budi").value("rm")));
}

// A write the database refuses for another reason than a name already taken is told with
// that reason, not as a name taken; the dialog stays open.
void TestOperator::otherRefusalSaysWhy()
{
    QFETCH(bool, edit);
    SettingsFixture f;
    f.tambahOperator("Ani", "a");
    // An SQLite trigger aborts every INSERT (add) or UPDATE (edit) on the table. The write fails
    // for a reason other than a duplicate name.
    f.sql(QStringLiteral("CREATE TRIGGER tolak BEFORE %1 ON MASTERUSER BEGIN SELECT RAISE(ABORT, 'ditolak'); END")
              .arg(edit ? QStringLiteral("UPDATE") : QStringLiteral("INSERT")));
    settings::FrmPengaturan* w = f.buka();
    settings::FrmOperator* d = bukaDialog(w, edit);
    QVERIFY(d);
    d->TxtNama->setText("Budi");
    simpan(d);
    // The only message shown is the generic database failure, not the duplicate-name message.
    QCOMPARE(f.pesan(), QStringList{QStringLiteral("Perintah database tidak dapat dijalankan.")});
    QCOMPARE(f.platform.messages.shown.back().style, 16);
    QCOMPARE(w->dialogOperator(), d);
    // Only the stored Ani remains: nothing was added or renamed.
    QCOMPARE(f.hitung("MASTERUSER"), 1);
}



// A right changed elsewhere is named by its box as the dialog shows it: a window's box by its
// caption, a box under it by its own caption and that window's.
void TestOperator::rightsNamedByTheirBoxes()
{
    SettingsFixture f;
    settings::FrmPengaturan* w = f.buka();
    w->tambahOperator();
    settings::FrmOperator* d = w->dialogOperator();
    QVERIFY(d);
    QStringList salah;
    // Checks every entry in the box list.
    for (const settings::KotakHak& k : settings::kotakHak()) {
        const QString kolom = QLatin1String(k.kolom);
        // The expected title starts from the caption the box shows.
        QString harap = d->kotak(kolom)->text();
        if (!k.jendela) {
            // Its window's box: the column without its last letter (PasienA under Pasien).
            QCheckBox* jendela = d->kotak(kolom.chopped(1));
            // A box with no matching window box is recorded as a mismatch rather than ending the
            // loop.
            if (!jendela) {
                salah << kolom + QStringLiteral(": no window's box");
                continue;
            }
            harap += QStringLiteral(" (") + jendela->text() + QLatin1Char(')');
        }
        // Looks up the title the user store gives this column; an absent title is reported as
        // "none".
        const std::optional<QString> judul = core::judulIsian(stores::namaIsianPengguna(), kolom);
        if (judul != harap)
            salah << QStringLiteral("%1: \"%2\", not \"%3\"").arg(kolom, judul.value_or(QStringLiteral("none")), harap);
    }
    // Collects all mismatches and fails once, listing each column on its own line.
    QVERIFY2(salah.isEmpty(), qPrintable(salah.join(QLatin1Char('\n'))));
}

// The class is declared in this .cpp with Q_OBJECT, so the moc output is included here after
// QTEST_MAIN generates main.
QTEST_MAIN(TestOperator)
#include "test_operator.moc"
