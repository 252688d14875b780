// The three fee catalogues (examinations, procedures, additional services): one table of
// cases drives every test through all three, list and entry dialog alike.

#include "catalogues/aakataloginput.h"
#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/globals.h"
#include "fixture.h"
#include "listwindow/jendelamaster.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

using namespace kliniva;
using catalogues::AaKatalog;
using catalogues::AaKatalogInput;
using catalogues::JenisKatalog;
using catalogues::katalog;
using testing::KatalogFixture;
using testing::kolomDaftar;

namespace {

// Fills the data table shared by most tests: one "jenis" column and one row for each fee
// catalogue, so each test that uses it runs three times, once per catalogue; the diagnosis
// catalogue is not among them.
void tigaKatalog()
{
    QTest::addColumn<JenisKatalog>("jenis");
    QTest::newRow("pemeriksaan fisik") << JenisKatalog::PemeriksaanFisik;
    QTest::newRow("tindakan") << JenisKatalog::Tindakan;
    QTest::newRow("layanan tambahan") << JenisKatalog::LayananTambahan;
}

// Looks through the top-level widgets for a visible one with this object name and returns the
// first match, or nullptr when none is shown; hidden widgets with the same name, such as a dialog
// already closed, are passed over.
QWidget* jendelaAtas(const QString& nama)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == nama && w->isVisible())
            return w;
    return nullptr;
}

// Reads the stored code, description and fee of the row whose code equals kode, straight from the
// catalogue's table rather than through the window; the code goes in as a bound value, so codes
// with an apostrophe need no quoting, and no match gives an empty list.
QVariantList baris(const catalogues::Katalog& k, const QString& kode)
{
    const core::Rows r =
        core::Koneksi().query(QStringLiteral("SELECT Kode, Nama, Biaya FROM %1 WHERE Kode = ?").arg(k.tabel), {kode});
    return r.empty() ? QVariantList() : r.data.front();
}

// Counts every row of the catalogue's table; tests use it to show that a refused save or an
// ignored key wrote nothing.
qint64 jumlah(const catalogues::Katalog& k)
{
    return core::Koneksi().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(k.tabel)).toLongLong();
}

// The dialog opened for adding, with its fields typed in.
AaKatalogInput* bukaTambah(AaKatalog& w, const QString& kode, const QString& nama, const QString& biaya)
{
    // tambah opens the entry dialog for adding; if dialogInput gives nullptr the fields are left
    // alone and the caller must check the pointer it gets back.
    w.tambah();
    AaKatalogInput* d = w.dialogInput();
    if (d) {
        d->TxtKode->setText(kode);
        // The description box is a plain-text edit, so it takes setPlainText; the code and fee
        // boxes are line edits.
        d->TxtNama->setPlainText(nama);
        d->TxtBiaya->setText(biaya);
    }
    return d;
}

} // namespace

// Every test function with a _data twin runs once per data row, and each one builds its own
// KatalogFixture before the window, so the window reads the rows that fixture put in.
class TestKatalog : public QObject {
    Q_OBJECT
private slots:
    // QTest calls cleanup after each test function, and so after each data row.
    void cleanup() { testing::prosesAcara(); }

    void windowsAndColumns_data() { tigaKatalog(); }
    void windowsAndColumns()
    {
        QFETCH(JenisKatalog, jenis);
        const catalogues::Katalog& k = katalog(jenis);
        KatalogFixture f;
        AaKatalog w(jenis);
        // The window's object name and title both come from the catalogue's entry k, so one body
        // checks all three catalogues.
        QCOMPARE(w.objectName(), k.namaJendela);
        QCOMPARE(w.findChild<QLabel*>("TxtJudul")->text(), k.judul);
        QStringList judul;
        for (int c = 0; c < w.model()->columnCount(); ++c)
            judul << w.model()->headerData(c, Qt::Horizontal).toString();
        // Four columns, in this order: row number, code, description, fee.
        QCOMPARE(judul, (QStringList{"NO", "KODE", "DESKRIPSI", "BIAYA"}));
        // No sort, import or export buttons on a fee catalogue.
        QVERIFY(!w.tombol("CmdImport"));
        QVERIFY(!w.tombol("CmdEksport"));
        QVERIFY(!w.tombol("CmdSortByKode2"));
    }

    void fillOrdersByCodeAsTextAndShowsFeeNumber_data() { tigaKatalog(); }
    void fillOrdersByCodeAsTextAndShowsFeeNumber()
    {
        QFETCH(JenisKatalog, jenis);
        const catalogues::Katalog& k = katalog(jenis);
        KatalogFixture f;
        // The fees cover a plain number, a decimal, text with a prefix, an empty string, a null,
        // thousands dots and a leading zero.
        f.entri(k, "9", "Sembilan", "2500");
        f.entri(k, "10", "Sepuluh", "2500.5");
        f.entri(k, "b2", "Rp", "Rp 5000");
        f.entri(k, "A1", "Kosong", "");
        f.entri(k, "a0", "Tanpa biaya", QVariant());
        f.entri(k, "C'3", "Apostrof", "1.500.000");
        f.entri(k, "D4", "Nol di depan", "0500");
        AaKatalog w(jenis);
        // Text order, letter case ignored: 10 before 9, a0 before A1.
        QCOMPARE(kolomDaftar(w, 1), (QStringList{"10", "9", "a0", "A1", "b2", "C'3", "D4"}));
        // Row numbers follow the sorted order, 1 to 7, not the order of insertion.
        QCOMPARE(kolomDaftar(w, 0), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
        // Shown fees by row: "2500.5" and "2500" as stored; null gives ""; an empty string and "Rp
        // 5000" give 0; "1.500.000" gives 1.5, reading only up to the second dot; "0500" loses its
        // leading zero and shows 500.
        QCOMPARE(kolomDaftar(w, 3), (QStringList{"2500.5", "2500", "", "0", "0", "1.5", "500"}));
        // After filling, the first row in list order is selected, so its code is the selected key.
        QCOMPARE(w.kunciTerpilih(), QStringLiteral("10"));
    }

    // Makes 30 rows: each of the ten texts below for each of the three catalogues, named like
    // "tindakan: 'batuk'".
    void searchJoinsCodeAndDescription_data()
    {
        QTest::addColumn<JenisKatalog>("jenis");
        QTest::addColumn<QString>("teks");
        QTest::addColumn<QStringList>("hasil");
        // Each text is matched against code and description joined, for the rows A1 Batuk, 9
        // Demam, 10 Luka and X'1 Pasien O'Neil; results are codes in list order. Example: "d_mam"
        // against "9Demam" matches D, then any one character, then "mam", with case ignored.
        const QList<QPair<QString, QStringList>> kasus{
            {"", {"10", "9", "A1", "X'1"}},
            {"1Bat", {"A1"}},            // end of the code running into the description
            {"batuk", {"A1"}},           // case ignored
            {"'", {"X'1"}},              // an apostrophe is an ordinary character
            {"7500", {}},                // the fee is not searched
            {"Batuk ", {}},              // a blank at the end is part of the text
            {"%", {"10", "9", "A1", "X'1"}}, // "%" is any run of characters, as in the pattern
            {"d_mam", {"9"}},            // "_" is any one character
            {"1%luka", {"10"}},          // the run may be any part of the joined text
            {"a%luka", {}},              // in order, within one row
        };
        // Row-name prefixes, in the same order as the loop over catalogues below.
        const char* nama[] = {"pemeriksaan fisik", "tindakan", "layanan tambahan"};
        int i = 0;
        for (JenisKatalog j : {JenisKatalog::PemeriksaanFisik, JenisKatalog::Tindakan, JenisKatalog::LayananTambahan}) {
            for (const auto& [teks, hasil] : kasus)
                QTest::addRow("%s: '%s'", nama[i], qPrintable(teks)) << j << teks << hasil;
            ++i;
        }
    }
    void searchJoinsCodeAndDescription()
    {
        QFETCH(JenisKatalog, jenis);
        QFETCH(QString, teks);
        QFETCH(QStringList, hasil);
        const catalogues::Katalog& k = katalog(jenis);
        KatalogFixture f;
        f.entri(k, "A1", "Batuk", "7500");
        f.entri(k, "9", "Demam", "0");
        f.entri(k, "10", "Luka", "0");
        f.entri(k, "X'1", "Pasien O'Neil", "0");
        AaKatalog w(jenis);
        // Typing alone does not filter; LakukanPencarian runs the search on the typed text.
        w.TxtCari()->setText(teks);
        w.LakukanPencarian();
        QCOMPARE(kolomDaftar(w, 1), hasil);
        // "Refresh" shows the whole catalogue again.
        testing::klik(w.tombol("CmdRefresh"));
        // Four is every row the fixture put in, whatever the search text was.
        QCOMPARE(w.model()->rowCount(), 4);
    }

    void rightsDecideTheThreeButtons_data() { tigaKatalog(); }
    void rightsDecideTheThreeButtons()
    {
        QFETCH(JenisKatalog, jenis);
        const catalogues::Katalog& k = katalog(jenis);
        KatalogFixture f;
        f.entri(k, "A1", "Batuk", "0");
        // The three rights are add, edit and delete, as the checks below show: add granted, edit
        // refused, and delete left null, which hides the button just as a refusal does.
        f.operatorDenganHak("ani", k.hak, "True", "False", QVariant());
        AaKatalog w(jenis);
        w.aktivasi(); // sign-in skipped: everything shown
        QVERIFY(!w.CmdTambah()->isHidden() && !w.CmdRubah()->isHidden() && !w.CmdHapus()->isHidden());
        // aktivasi reads the signed-in user's rights each time it is called, so this second call
        // applies ani's row.
        core::NamaUser = QStringLiteral("ani");
        w.aktivasi();
        QVERIFY(!w.CmdTambah()->isHidden());
        QVERIFY(w.CmdRubah()->isHidden());
        QVERIFY(w.CmdHapus()->isHidden());
        // The rights of another catalogue do not count here.
        f.sql("DELETE FROM MASTERUSER");
        // Picks a right name that is never this catalogue's own: "Pasien" when this catalogue's
        // right is "Tindakan", otherwise "Tindakan"; all three buttons hide even though that row
        // grants everything.
        f.operatorDenganHak("ani", k.hak == "Tindakan" ? "Pasien" : "Tindakan", "True", "True", "True");
        w.aktivasi();
        QVERIFY(w.CmdTambah()->isHidden() && w.CmdRubah()->isHidden() && w.CmdHapus()->isHidden());
    }

    // Makes 24 rows: each typed fee below, for each of the three catalogues.
    void addSavesTrimmedCodeTypedDescriptionAndFeeNumber_data()
    {
        QTest::addColumn<JenisKatalog>("jenis");
        QTest::addColumn<QString>("biaya");
        QTest::addColumn<QString>("tersimpan");
        // Typed fee to stored fee. "150.000" gives 150 and "2,500" gives 2, since reading stops at
        // the second dot or at a comma; "Rp 5000" gives 0 because it does not start with a digit;
        // " 7 500 " gives 7500 with the blanks dropped; "-25" keeps its sign.
        const QList<QPair<QString, QString>> kasus{
            {"", "0"},        {"150.000", "150"}, {"1.500.000", "1.5"}, {"2,500", "2"},
            {"Rp 5000", "0"}, {" 7 500 ", "7500"}, {"-25", "-25"},       {"2500.5", "2500.5"},
        };
        const char* nama[] = {"pemeriksaan fisik", "tindakan", "layanan tambahan"};
        int i = 0;
        for (JenisKatalog j : {JenisKatalog::PemeriksaanFisik, JenisKatalog::Tindakan, JenisKatalog::LayananTambahan}) {
            for (const auto& [biaya, tersimpan] : kasus)
                QTest::addRow("%s: '%s'", nama[i], qPrintable(biaya)) << j << biaya << tersimpan;
            ++i;
        }
    }
    void addSavesTrimmedCodeTypedDescriptionAndFeeNumber()
    {
        QFETCH(JenisKatalog, jenis);
        QFETCH(QString, biaya);
        QFETCH(QString, tersimpan);
        const catalogues::Katalog& k = katalog(jenis);
        KatalogFixture f;
        // A row already in the table, so the refilled list can be checked for order: A1 before Z9.
        f.entri(k, "Z9", "Lain", "0");
        AaKatalog w(jenis);
        // The code is padded with blanks; the description has blanks at both ends and a line
        // break.
        QPointer<AaKatalogInput> d = bukaTambah(w, "  A1  ", "  Batuk\nkering ", biaya);
        QVERIFY(d);
        QCOMPARE(d->objectName(), k.namaInput);
        // A dialog opened by tambah is in add mode, not edit mode.
        QVERIFY(!d->modeEditAktif());
        testing::klik(d->CmdSimpan);
        // The message is compared exactly, blanks at both ends included.
        QCOMPARE(f.pesan(), QStringList{" Data berhasil disimpan    "});
        QCOMPARE(f.platform.messages.shown.back().style, int(platform::StyleInformation));
        QCOMPARE(f.platform.messages.shown.back().title, QString());
        // The code is stored trimmed to "A1"; the description keeps its blanks and its line break
        // is stored as "\r\n"; the fee is stored as the number the data row expects.
        QCOMPARE(baris(k, "A1"), (QVariantList{"A1", "  Batuk\r\nkering ", tersimpan}));
        // The dialog has closed and the list is refilled.
        QVERIFY(!d || !d->isVisible());
        QCOMPARE(kolomDaftar(w, 1), (QStringList{"A1", "Z9"}));
    }

    // Each row gives the code and description typed, the message expected, and the object name of
    // the box that should get focus.
    void checksComeBeforeAnyWrite_data()
    {
        QTest::addColumn<JenisKatalog>("jenis");
        QTest::addColumn<QString>("kode");
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("pesan");
        QTest::addColumn<QString>("fokus");
        const char* nama[] = {"pemeriksaan fisik", "tindakan", "layanan tambahan"};
        int i = 0;
        for (JenisKatalog j : {JenisKatalog::PemeriksaanFisik, JenisKatalog::Tindakan, JenisKatalog::LayananTambahan}) {
            // With both empty, only the code's message appears: the code is checked first.
            QTest::addRow("%s: both empty", nama[i]) << j << "" << "" << "     Kode harus diisi    " << "TxtKode";
            QTest::addRow("%s: blank code", nama[i]) << j << "   " << "Batuk" << "     Kode harus diisi    " << "TxtKode";
            QTest::addRow("%s: blank description", nama[i])
                << j << "A1" << "    " << "     Deskripsi harus diisi    " << "TxtNama";
            ++i;
        }
    }
    void checksComeBeforeAnyWrite()
    {
        QFETCH(JenisKatalog, jenis);
        QFETCH(QString, kode);
        QFETCH(QString, nama);
        QFETCH(QString, pesan);
        QFETCH(QString, fokus);
        const catalogues::Katalog& k = katalog(jenis);
        KatalogFixture f;
        AaKatalog w(jenis);
        QPointer<AaKatalogInput> d = bukaTambah(w, kode, nama, "100");
        // The dialog is shown and activated so the focus check below is meaningful; focus moves
        // only within an active window.
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        d->activateWindow();
        testing::klik(d->CmdSimpan);
        QCOMPARE(f.pesan(), QStringList{pesan});
        QCOMPARE(f.platform.messages.shown.back().style, int(platform::StyleOkOnly));
        QCOMPARE(f.platform.messages.shown.back().title, QString());
        // Focus goes to the box at fault.
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), fokus);
        // No row is written when a check fails.
        QCOMPARE(jumlah(k), 0);
        // The dialog stays open so the entry can be put right.
        QVERIFY(d && d->isVisible());
        d->close();
    }

    void onlySpacesAreTrimmedFromTheCode_data() { tigaKatalog(); }
    void onlySpacesAreTrimmedFromTheCode()
    {
        QFETCH(JenisKatalog, jenis);
        const catalogues::Katalog& k = katalog(jenis);
        KatalogFixture f;
        AaKatalog w(jenis);
        // A tab and blanks before the code, blanks after it.
        QPointer<AaKatalogInput> d = bukaTambah(w, " \tA1  ", "Batuk", "1");
        testing::klik(d->CmdSimpan);
        QCOMPARE(f.pesan(), QStringList{" Data berhasil disimpan    "});
        // Only spaces are taken off; the tab stays in the stored code "\tA1".
        QCOMPARE(baris(k, "\tA1"), (QVariantList{"\tA1", "Batuk", "1"}));
    }

    void duplicateCodeKeepsDialogOpenThenSucceeds_data() { tigaKatalog(); }
    void duplicateCodeKeepsDialogOpenThenSucceeds()
    {
        QFETCH(JenisKatalog, jenis);
        const catalogues::Katalog& k = katalog(jenis);
        KatalogFixture f;
        f.entri(k, "A1", "Lama", "10");
        AaKatalog w(jenis);
        QPointer<AaKatalogInput> d = bukaTambah(w, "a1", "Baru", "20"); // codes compare without case
        d->show();
        testing::klik(d->CmdSimpan);
        // The duplicate is refused before any write, with this message, an exclamation style and
        // the title "Gagal".
        QCOMPARE(f.pesan(), QStringList{"Data dengan kode yang sama sudah ada dalam daftar!"});
        QCOMPARE(f.platform.messages.shown.back().style, int(platform::StyleExclamation));
        QCOMPARE(f.platform.messages.shown.back().title, QStringLiteral("Gagal"));
        QVERIFY(d && d->isVisible());
        // The typed entries are kept in the open dialog.
        QCOMPARE(d->TxtNama->toPlainText(), QStringLiteral("Baru"));
        QCOMPARE(baris(k, "A1"), (QVariantList{"A1", "Lama", "10"}));
        // With a new code, a second press in the same dialog saves.
        d->TxtKode->setText("A2");
        testing::klik(d->CmdSimpan);
        QCOMPARE(f.pesan().last(), QStringLiteral(" Data berhasil disimpan    "));
        QCOMPARE(baris(k, "A2"), (QVariantList{"A2", "Baru", "20"}));
    }

    void otherFailuresHaveTheirOwnMessage_data() { tigaKatalog(); }
    void otherFailuresHaveTheirOwnMessage()
    {
        QFETCH(JenisKatalog, jenis);
        const catalogues::Katalog& k = katalog(jenis);
        KatalogFixture f;
        // The trigger makes every insert into this table fail with 'ditolak', giving a failure
        // that is not a duplicate code.
        f.sql(QStringLiteral("CREATE TRIGGER tolak BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'ditolak'); END")
                  .arg(k.tabel));
        AaKatalog w(jenis);
        QPointer<AaKatalogInput> d = bukaTambah(w, "A1", "Batuk", "5");
        d->show();
        testing::klik(d->CmdSimpan);
        // Exactly one message for one failed save.
        QCOMPARE(f.pesan().size(), 1);
        // The program's words for the operator, the reason on a second line; the database's own
        // ("ditolak") for the event log.
        QCOMPARE(f.pesan().first(), QStringLiteral("Data gagal disimpan!\nPerintah database tidak dapat dijalankan."));
        QVERIFY(!f.platform.eventLog.entries.empty());
        // The event log's last entry carries the database's own reason.
        QVERIFY(f.platform.eventLog.entries.back().second.contains(QLatin1String("ditolak")));
        QCOMPARE(f.platform.messages.shown.back().title, QStringLiteral("Gagal"));
        QVERIFY(d && d->isVisible());
        // The dialog keeps the code as typed.
        QCOMPARE(d->TxtKode->text(), QStringLiteral("A1"));
        d->close();
    }

    void editFillsTheBoxesAndSavesUnderTheSelectedRow_data() { tigaKatalog(); }
    void editFillsTheBoxesAndSavesUnderTheSelectedRow()
    {
        QFETCH(JenisKatalog, jenis);
        const catalogues::Katalog& k = katalog(jenis);
        KatalogFixture f;
        // The description is stored with "\r\n" and the fee as non-numeric text.
        f.entri(k, "A1", "Batuk\r\nkering", "Rp 5000");
        f.entri(k, "B2", "Demam", "2500.5");
        AaKatalog w(jenis);
        // Row 0 is A1, the first in code order.
        w.pilihBaris(0);
        w.edit();
        QPointer<AaKatalogInput> d = w.dialogInput();
        QVERIFY(d && d->modeEditAktif());
        // In edit mode the add button is hidden; saving goes through CmdSimpanEdit.
        QVERIFY(d->CmdSimpan->isHidden());
        QCOMPARE(d->TxtKode->text(), QStringLiteral("A1"));
        // The stored "\r\n" comes back as a single "\n" in the box.
        QCOMPARE(d->TxtNama->toPlainText(), QStringLiteral("Batuk\nkering"));
        // The stored "Rp 5000" is shown as 0.
        QCOMPARE(d->TxtBiaya->text(), QStringLiteral("0"));
        // A new code that no row has: the row carries it.
        d->TxtKode->setText(" A9 ");
        d->TxtBiaya->setText("150.000");
        testing::klik(d->CmdSimpanEdit);
        QCOMPARE(f.pesan(), QStringList{" Data berhasil disimpan    "});
        QVERIFY(baris(k, "A1").isEmpty());
        // "150.000" is stored as 150, as in the add cases.
        QCOMPARE(baris(k, "A9"), (QVariantList{"A9", "Batuk\r\nkering", "150"}));
        QCOMPARE(kolomDaftar(w, 1), (QStringList{"A9", "B2"}));
    }

    void editToAnotherRowsCodeChangesNothing_data() { tigaKatalog(); }
    void editToAnotherRowsCodeChangesNothing()
    {
        QFETCH(JenisKatalog, jenis);
        const catalogues::Katalog& k = katalog(jenis);
        KatalogFixture f;
        f.entri(k, "A1", "Batuk", "1");
        f.entri(k, "B2", "Demam", "2");
        AaKatalog w(jenis);
        // Row 1 is B2.
        w.pilihBaris(1);
        w.edit();
        QPointer<AaKatalogInput> d = w.dialogInput();
        d->show();
        // A1 belongs to the other row.
        d->TxtKode->setText("A1");
        d->TxtNama->setPlainText("Ganti");
        testing::klik(d->CmdSimpanEdit);
        // Refused as a duplicate, and neither row is changed.
        QCOMPARE(f.pesan(), QStringList{"Data dengan kode yang sama sudah ada dalam daftar!"});
        QCOMPARE(baris(k, "A1"), (QVariantList{"A1", "Batuk", "1"}));
        QCOMPARE(baris(k, "B2"), (QVariantList{"B2", "Demam", "2"}));
        QVERIFY(d && d->isVisible());
        d->close();
    }

    void editOfARowGoneMeanwhileIsToldSo_data() { tigaKatalog(); }
    void editOfARowGoneMeanwhileIsToldSo()
    {
        QFETCH(JenisKatalog, jenis);
        const catalogues::Katalog& k = katalog(jenis);
        KatalogFixture f;
        f.entri(k, " A1", "Kode dengan blank di depan", "1");
        AaKatalog w(jenis);
        // No row is picked here; the single row is already selected after filling, so edit opens
        // it.
        w.edit();
        QPointer<AaKatalogInput> d = w.dialogInput();
        d->show();
        // The row is found by its exact stored code, leading blank included; the code, not
        // changed, keeps its blank.
        QCOMPARE(d->kunciEdit(), QStringLiteral(" A1"));
        d->TxtNama->setPlainText("Diubah");
        testing::klik(d->CmdSimpanEdit);
        QCOMPARE(f.pesan(), QStringList{" Data berhasil disimpan    "});
        QCOMPARE(baris(k, " A1"), (QVariantList{" A1", "Diubah", "1"}));
        // Changed, the code is stored without its blanks.
        w.edit();
        d = w.dialogInput();
        d->show();
        // " A1 " differs from the stored " A1" by its trailing blank, so it counts as a change and
        // is trimmed.
        d->TxtKode->setText(" A1 ");
        testing::klik(d->CmdSimpanEdit);
        QCOMPARE(baris(k, "A1"), (QVariantList{"A1", "Diubah", "1"}));

        w.edit();
        d = w.dialogInput();
        d->show();
        // The row is deleted behind the open dialog.
        f.sql(QStringLiteral("DELETE FROM %1").arg(k.tabel));
        testing::klik(d->CmdSimpanEdit);
        QCOMPARE(f.pesan().last(),
                 QStringLiteral("Data yang diedit tidak ditemukan lagi (sudah dihapus atau kodenya diubah)."));
        // The failed edit does not insert the row again.
        QCOMPARE(jumlah(k), 0);
        // The dialog stays open after the message.
        QVERIFY(d && d->isVisible());
        d->close();
    }

    void deleteDialogShowsStoredValuesAndDeletes_data() { tigaKatalog(); }
    void deleteDialogShowsStoredValuesAndDeletes()
    {
        QFETCH(JenisKatalog, jenis);
        const catalogues::Katalog& k = katalog(jenis);
        KatalogFixture f;
        f.entri(k, "A1", "Batuk", "1");
        f.entri(k, "B2", "Demam", "2");
        AaKatalog w(jenis);
        // Row 1 is B2.
        w.pilihBaris(1);
        w.hapus();
        // The delete dialog is found as a visible top-level window named after the catalogue's
        // delete dialog.
        auto* dlg = qobject_cast<listwindow::DialogHapusMaster*>(jendelaAtas(k.namaHapus));
        QVERIFY(dlg);
        // The labels show the stored code and description of the selected row.
        QCOMPARE(dlg->LblKode()->text(), QStringLiteral("B2"));
        QCOMPARE(dlg->LblNama()->text(), QStringLiteral("Demam"));
        // Cancel deletes nothing and shows no message.
        testing::klik(dlg->CmdBatal());
        QCOMPARE(jumlah(k), 2);
        QVERIFY(f.pesan().isEmpty());

        // The second attempt selects the row again and opens a fresh dialog.
        w.pilihBaris(1);
        w.hapus();
        dlg = qobject_cast<listwindow::DialogHapusMaster*>(jendelaAtas(k.namaHapus));
        testing::klik(dlg->CmdHapus());
        QCOMPARE(f.pesan(), QStringList{"Data berhasil dihapus    "});
        // The title is a single blank, not empty.
        QCOMPARE(f.platform.messages.shown.back().title, QStringLiteral(" "));
        QCOMPARE(f.platform.messages.shown.back().style, int(platform::StyleInformation));
        QCOMPARE(kolomDaftar(w, 1), QStringList{"A1"});
    }

    void refusedDeleteIsReported_data() { tigaKatalog(); }
    void refusedDeleteIsReported()
    {
        QFETCH(JenisKatalog, jenis);
        const catalogues::Katalog& k = katalog(jenis);
        KatalogFixture f;
        f.entri(k, "A1", "Batuk", "1");
        // The trigger refuses every delete from this table with 'dipakai'.
        f.sql(QStringLiteral("CREATE TRIGGER tolak BEFORE DELETE ON %1 BEGIN SELECT RAISE(ABORT, 'dipakai'); END")
                  .arg(k.tabel));
        AaKatalog w(jenis);
        // Called directly, with no confirmation dialog in between.
        w.DELETEHAPUS();
        QCOMPARE(f.pesan().size(), 1);
        QCOMPARE(f.pesan().first(), QStringLiteral("Data gagal dihapus!\nPerintah database tidak dapat dijalankan."));
        QCOMPARE(f.platform.messages.shown.back().style, int(platform::StyleExclamation));
        // The refused row stays in the list.
        QCOMPARE(kolomDaftar(w, 1), QStringList{"A1"});
        // A row that is gone already is deleted silently and drops out of the list.
        f.sql("DROP TRIGGER tolak");
        // The table is emptied behind the window, with the trigger gone.
        f.sql(QStringLiteral("DELETE FROM %1").arg(k.tabel));
        w.DELETEHAPUS();
        // Still one message: the second delete adds none.
        QCOMPARE(f.pesan().size(), 1);
        // The list is refilled and is now empty.
        QCOMPARE(w.model()->rowCount(), 0);
    }

    // Each row gives a key and modifiers, how many rows should be stored afterwards, and whether
    // the dialog should be closed.
    void keysOfTheDialog_data()
    {
        QTest::addColumn<JenisKatalog>("jenis");
        QTest::addColumn<int>("tombol");
        QTest::addColumn<int>("modifier");
        QTest::addColumn<int>("tersimpan");
        QTest::addColumn<bool>("tertutup");
        const char* nama[] = {"pemeriksaan fisik", "tindakan", "layanan tambahan"};
        int i = 0;
        for (JenisKatalog j : {JenisKatalog::PemeriksaanFisik, JenisKatalog::Tindakan, JenisKatalog::LayananTambahan}) {
            // Ctrl+S and Alt+S save and close; Ctrl+Shift+S neither saves nor closes; Ctrl+K and
            // Alt+K close without saving.
            QTest::addRow("%s: Ctrl+S", nama[i]) << j << int(Qt::Key_S) << int(Qt::ControlModifier) << 1 << true;
            QTest::addRow("%s: Alt+S", nama[i]) << j << int(Qt::Key_S) << int(Qt::AltModifier) << 1 << true;
            QTest::addRow("%s: Ctrl+Shift+S", nama[i])
                << j << int(Qt::Key_S) << int(Qt::ControlModifier | Qt::ShiftModifier) << 0 << false;
            QTest::addRow("%s: Ctrl+K", nama[i]) << j << int(Qt::Key_K) << int(Qt::ControlModifier) << 0 << true;
            QTest::addRow("%s: Alt+K", nama[i]) << j << int(Qt::Key_K) << int(Qt::AltModifier) << 0 << true;
            ++i;
        }
    }
    void keysOfTheDialog()
    {
        QFETCH(JenisKatalog, jenis);
        QFETCH(int, tombol);
        QFETCH(int, modifier);
        QFETCH(int, tersimpan);
        QFETCH(bool, tertutup);
        const catalogues::Katalog& k = katalog(jenis);
        KatalogFixture f;
        AaKatalog w(jenis);
        QPointer<AaKatalogInput> d = bukaTambah(w, "A1", "Batuk", "5");
        d->show();
        // The dialog must be the active window for the key to reach it.
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        // The key is sent from the multi-line description box, where the save and close keys must
        // still work.
        d->TxtNama->setFocus();
        QTest::keyClick(d->TxtNama, Qt::Key(tombol), Qt::KeyboardModifiers(modifier));
        QCOMPARE(jumlah(k), tersimpan);
        // One save at most: one message when it saved, none otherwise.
        QCOMPARE(f.pesan().size(), tersimpan);
        // Closed means the dialog was deleted or hidden.
        QCOMPARE(!d || !d->isVisible(), tertutup);
        if (d)
            d->close();
    }

    void fieldsTakeNoMoreThanTheirColumns_data() { tigaKatalog(); }
    void fieldsTakeNoMoreThanTheirColumns()
    {
        QFETCH(JenisKatalog, jenis);
        KatalogFixture f;
        AaKatalog w(jenis);
        // Inputs longer than the boxes allow: 300, 1000 and 300 characters.
        QPointer<AaKatalogInput> d = bukaTambah(w, QString(300, 'k'), QString(1000, 'n'), QString(300, '1'));
        // The code and fee boxes stop at 250 characters.
        QCOMPARE(d->TxtKode->text().size(), 250);
        QCOMPARE(d->TxtNama->toPlainText().size(), 1000); // a memo column
        QCOMPARE(d->TxtBiaya->text().size(), 250);
        d->close();
    }
};

QTEST_MAIN(TestKatalog)
#include "test_katalog.moc"
