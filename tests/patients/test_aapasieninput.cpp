// The patient entry dialog: checks, saves, messages, keys, and its two printouts.

#include "controls/aturanpapanketik.h"
#include "controls/bataskarakter.h"
#include "controls/tombolkilau.h"
#include "core/angka.h"
#include "core/connection.h"
#include "core/globals.h"
#include "desktop/qtprinter.h"
#include "fixture.h"
#include "patients/aapasien.h"
#include "patients/aapasieninput.h"
#include "support/ketikan.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

using namespace kliniva;
using patients::AaPasien;
using patients::AaPasienInput;
using testing::PasienFixture;

namespace {

// Calls the button's invokable Click by name through Qt's meta-object system, so the test works
// whether or not the button is shown; the bool that invokeMethod returns is ignored.
void klik(controls::TombolKilau* b)
{
    QMetaObject::invokeMethod(b, "Click");
}

// The data sheet as lines of text: items on the same height joined by their columns.
QStringList barisLembar(const platform::PrintDocument& doc)
{
    // Items are bucketed by their height times ten, rounded, so items within about 0.05 of each
    // other share a line; QMap keeps keys ascending, so lines come out top to bottom, and items in
    // a line keep the page's item order. Only page 0 is read, and a document with no pages gives
    // an empty list.
    QMap<int, QList<platform::PrintItem>> perBaris;
    for (const platform::PrintItem& i : doc.pages.value(0).items)
        perBaris[qRound(i.pos.y() * 10)].append(i);
    QStringList out;
    for (const auto& items : perBaris) {
        QString line;
        for (const platform::PrintItem& i : items) {
            // The column is the x position in average character widths, plus one: an item at x = 0
            // is column 1, and one at x = 2 × average width is column 3, as in "[3]No
            // Rekam[15]:[18]P1".
            const int kolom = qRound(i.pos.x() / platform::averageCharWidth(i.font)) + 1;
            line += QStringLiteral("[%1]%2").arg(kolom).arg(i.text);
        }
        out << line;
    }
    return out;
}

// The print column right after a rule line printed at column 3.
QString sesudahGaris()
{
    // The font matches the one dataSheet requires of every item, so the widths computed here agree
    // with the sheet's.
    platform::PrintFont f;
    f.name = QStringLiteral("Verdana");
    f.size = 8;
    const double avg = platform::averageCharWidth(f);
    // A 36-underscore rule starts at x = 2 × average width (column 3) and ends after its own
    // width; the item printed right after it sits at that end, converted to a column the same way
    // barisLembar does. The result is "[k] ", a single blank at column k.
    const int kolom = qRound((2 * avg + platform::textWidth(f, QString(36, '_'))) / avg) + 1;
    return QStringLiteral("[%1] ").arg(kolom);
}

} // namespace

// Each test builds its own PasienFixture first, then the AaPasien list, and opens the dialog with
// tambah() or edit(). It reads what was shown from f.platform.messages, what was printed from
// f.printer.documents, and what was stored through f.nilai or a direct query.
class TestAaPasienInput : public QObject {
    Q_OBJECT
private slots:
    // In add mode only the add-save button shows, the dates start at 31-12-2000 and 1-5-2011, the
    // sex box is empty, and the text fields take at most 250 characters.
    void addModeStartingValues()
    {
        PasienFixture f;
        AaPasien daftar;
        daftar.tambah();
        AaPasienInput* d = daftar.dialogInput();
        QVERIFY(d);
        QVERIFY(!d->CmdSimpan->isHidden());
        QVERIFY(d->CmdSimpanEdit->isHidden());
        QVERIFY(d->CmdCetak->isHidden());
        QCOMPARE(d->TxtLahirTanggal->date(), QDate(2000, 12, 31));
        QCOMPARE(d->TxtTanggalRegistrasi->date(), QDate(2011, 5, 1));
        QCOMPARE(d->TxtKelamin->currentText(), QString());
        QCOMPARE(controls::batasKarakter(d->TxtKode), 250);
        QCOMPARE(controls::batasKarakter(d->TxtNama), 250);
        QCOMPARE(controls::batasKarakter(d->TxtKelamin->lineEdit()), 250);
        // The 250 limit holds for text set by code too: 300 characters in, 250 kept.
        d->TxtAlergi->setPlainText(QString(300, 'x'));
        QCOMPARE(d->TxtAlergi->toPlainText().size(), 250);
        d->close();
    }

    // Each row gives the mode, the typed values, the exact message with its surrounding blanks,
    // and the object name of the field that must get focus. Number is checked before name, and in
    // edit mode name before birth date. A birth date left at its starting 31-12-2000 counts as
    // never set in edit mode.
    void checks_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("kode");
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QDate>("lahir");
        QTest::addColumn<QString>("pesan");
        QTest::addColumn<QString>("fokus");
        const QDate awal(2000, 12, 31);
        // A number of blanks only counts as empty, so the check trims before testing.
        QTest::newRow("number of blanks") << false << "   " << "Ani" << awal << "     No Rekam Medis harus diisi    " << "TxtKode";
        QTest::newRow("name of blanks") << false << "P1" << "  " << awal << "     Nama harus diisi    " << "TxtNama";
        QTest::newRow("number before name") << false << "" << "" << awal << "     No Rekam Medis harus diisi    " << "TxtKode";
        QTest::newRow("edit: birth date untouched") << true << "P1" << "Ani" << awal << "     Tentukan tanggal lahir    " << "TxtLahirTanggal";
        QTest::newRow("edit: name before birth date") << true << "P1" << "" << awal << "     Nama harus diisi    " << "TxtNama";
    }

    // Every row must end with exactly one message, the dialog still open, focus on the faulty
    // field, and the one stored patient P1 "Ani" unchanged.
    void checks()
    {
        QFETCH(bool, edit);
        QFETCH(QString, kode);
        QFETCH(QString, nama);
        QFETCH(QDate, lahir);
        QFETCH(QString, pesan);
        QFETCH(QString, fokus);
        PasienFixture f;
        f.pasien("P1", "Ani", {}, QDate(2024, 1, 1));
        AaPasien daftar;
        edit ? daftar.edit() : daftar.tambah();
        AaPasienInput* d = daftar.dialogInput();
        // The window is shown and made active so the focus it gives to the faulty field is what
        // QApplication::focusWidget reports.
        d->show();
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        d->TxtKode->setText(kode);
        d->TxtNama->setText(nama);
        d->TxtLahirTanggal->setDate(lahir);
        edit ? d->simpanEdit() : d->simpanTambah();
        QCOMPARE(f.platform.messages.shown.size(), size_t(1));
        QCOMPARE(f.platform.messages.shown[0].text, pesan);
        QCOMPARE(f.platform.messages.shown[0].style, 0);
        QCOMPARE(f.platform.messages.shown[0].title, QString());
        QCOMPARE(QApplication::focusWidget()->objectName(), fokus);
        QVERIFY(d->isVisible());
        QCOMPARE(f.nilai("SELECT COUNT(*) FROM MASTERPASIEN").toInt(), 1);
        QCOMPARE(f.nilai("SELECT Nama FROM MASTERPASIEN").toString(), QStringLiteral("Ani"));
        d->close();
    }

    // The number is trimmed ("  P5  " is found as 'P5') but the name is stored as typed, blanks
    // and a leading '=' included. The address's line break is stored as CR LF. An untouched fee is
    // 0, an untouched age is null, and the birth date keeps its starting value.
    void addSavesWhatWasTyped()
    {
        PasienFixture f;
        // P0 is registered in 2030, before P5's 2031, so P5 at row 0 shows the list puts the
        // latest registration first.
        f.pasien("P0", "Lama", {}, QDate(2030, 1, 1));
        AaPasien daftar;
        daftar.tambah();
        QPointer<AaPasienInput> d = daftar.dialogInput();
        d->TxtKode->setText("  P5  ");
        d->TxtNama->setText(" =1+1 ");
        d->TxtAlamat->setPlainText("Jl. A\nRT 1");
        d->TxtKelamin->setEditText("Perempuan");
        d->TxtGolonganDarah->setEditText("AB");
        d->TxtTanggalRegistrasi->setDate(QDate(2031, 2, 3));
        klik(d->CmdSimpan);
        QCOMPARE(f.platform.messages.shown.size(), size_t(1));
        QCOMPARE(f.platform.messages.shown[0].text, QStringLiteral(" Data berhasil disimpan    "));
        QCOMPARE(f.platform.messages.shown[0].style, 64);
        // The dialog goes away after a successful save, not necessarily at once, so the check
        // polls until the QPointer reads null.
        QTRY_VERIFY(!d);
        const core::Rows r = core::Koneksi().query("SELECT * FROM MASTERPASIEN WHERE Kode = 'P5'");
        QCOMPARE(r.size(), 1);
        QCOMPARE(r.text(0, "Nama"), QStringLiteral(" =1+1 "));
        QCOMPARE(r.text(0, "Alamat"), QStringLiteral("Jl. A\r\nRT 1"));
        QCOMPARE(r.text(0, "Kelamin"), QStringLiteral("Perempuan"));
        QCOMPARE(r.text(0, "GolonganDarah"), QStringLiteral("AB"));
        QCOMPARE(r.text(0, "BiayaRegistrasi"), QStringLiteral("0"));
        QVERIFY(r.value(0, "Umur").isNull());
        QCOMPARE(core::fromDbDateTime(r.value(0, "LahirTanggal")).date(), QDate(2000, 12, 31));
        // The list was refilled: the new patient is first in registration order.
        QCOMPARE(daftar.model()->sel(0, 1), QStringLiteral("P5"));
    }

    // A number already in use is refused with its own message and title. The dialog stays open
    // with what was typed, so changing only the number and saving again succeeds, leaving two
    // rows.
    void duplicateNumberKeepsDialogOpen()
    {
        PasienFixture f;
        f.pasien("P1", "Ani", {}, QDate(2024, 1, 1));
        AaPasien daftar;
        daftar.tambah();
        QPointer<AaPasienInput> d = daftar.dialogInput();
        d->TxtKode->setText("P1");
        d->TxtNama->setText("Budi");
        d->simpanTambah();
        QCOMPARE(f.platform.messages.lastText(), QStringLiteral("Data dengan kode yang sama sudah ada dalam daftar!"));
        QCOMPARE(f.platform.messages.shown.back().style, 48);
        QCOMPARE(f.platform.messages.shown.back().title, QStringLiteral("Gagal"));
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->TxtNama->text(), QStringLiteral("Budi"));
        d->TxtKode->setText("P2");
        d->simpanTambah();
        QCOMPARE(f.platform.messages.lastText(), QStringLiteral(" Data berhasil disimpan    "));
        QCOMPARE(f.nilai("SELECT COUNT(*) FROM MASTERPASIEN").toInt(), 2);
    }

    // Closing the connection makes the insert fail for a reason other than a duplicate. The
    // message then gives the reason's summary on its second line, and the typed fields stay in
    // place.
    void otherFailureHasItsOwnMessage()
    {
        PasienFixture f;
        AaPasien daftar;
        daftar.tambah();
        QPointer<AaPasienInput> d = daftar.dialogInput();
        d->TxtKode->setText("P1");
        d->TxtNama->setText("Ani");
        core::TutupKoneksi();
        d->simpanTambah();
        // The dialog's words, and why on a second line.
        QCOMPARE(f.platform.messages.lastText(),
                 QStringLiteral("Data gagal disimpan!\n") + core::DatabaseError::summaryOf(core::DatabaseError::NotOpen));
        QCOMPARE(f.platform.messages.shown.back().title, QStringLiteral("Gagal"));
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->TxtKode->text(), QStringLiteral("P1"));
        d->close();
    }

    // On a server (strict, as the program sets every session) a value longer than its column
    // is refused whole and told as too long, naming the field.
    void tooLongForItsColumnNamesTheField()
    {
        // Runs only where a test server is reachable; the fixture's alergiTerlaluPanjang carries
        // the checks.
        PasienFixture f(testing::Ujung::Server);
        if (!f.siap())
            QSKIP(TANPA_SERVER_UJI);
        f.alergiTerlaluPanjang();
    }

    // The row is written by SQL so its columns can hold values the dialog would not write itself:
    // a text age, a sex not in the list, and a fee that starts with text.
    void editFillsFieldsAndSaves()
    {
        PasienFixture f;
        f.sql("INSERT INTO MASTERPASIEN (Kode, Nama, Alamat, Umur, Kelamin, LahirTempat, LahirTanggal, Telpon, "
              "Pekerjaan, StatusNikah, GolonganDarah, Keterangan, TanggalRegistrasi, BiayaRegistrasi) "
              "VALUES ('P1', ' Ani ', 'Jl. A', '30', 'Wanita', 'Solo', ?, '0812', 'Guru', 'Menikah', 'O', "
              "'catatan', ?, 'Rp 500')",
              {QDate(1990, 4, 5), QDate(2020, 6, 7)});
        f.pasien("P2", "Budi", {}, QDate(2019, 1, 1));
        AaPasien daftar;
        // P1 is registered in 2020, after P2's 2019, so with the latest first, row 0 is P1.
        daftar.pilihBaris(0);
        daftar.edit();
        QPointer<AaPasienInput> d = daftar.dialogInput();
        QVERIFY(d->modeEditAktif());
        QCOMPARE(d->TxtNama->text(), QStringLiteral(" Ani "));
        QCOMPARE(d->TxtUmur->text(), QStringLiteral("30"));
        QCOMPARE(d->TxtKelamin->currentText(), QStringLiteral("Wanita")); // not one of its entries
        QCOMPARE(d->TxtLahirTanggal->date(), QDate(1990, 4, 5));
        QCOMPARE(d->TxtTanggalRegistrasi->date(), QDate(2020, 6, 7));
        QCOMPARE(d->TxtBiayaRegistrasi->text(), QStringLiteral("0"));
        QCOMPARE(d->TxtTelpon->text(), QStringLiteral("0812"));

        // Another patient's number: refused, nothing changes.
        d->TxtKode->setText("P2");
        // Moving to another patient's number is refused, so P1 still exists.
        d->simpanEdit();
        QCOMPARE(f.platform.messages.lastText(), QStringLiteral("Data dengan kode yang sama sudah ada dalam daftar!"));
        QCOMPARE(f.nilai("SELECT COUNT(*) FROM MASTERPASIEN WHERE Kode = 'P1'").toInt(), 1);

        // A new number: the record moves to it, with every column written.
        d->TxtKode->setText("P9");
        d->TxtPekerjaan->setText("Dosen");
        // Saving under the free number P9 replaces P1 rather than adding a row: P1's count drops
        // to 0.
        d->simpanEdit();
        QCOMPARE(f.platform.messages.lastText(), QStringLiteral(" Data berhasil disimpan    "));
        QTRY_VERIFY(!d);
        const core::Rows r = core::Koneksi().query("SELECT * FROM MASTERPASIEN WHERE Kode = 'P9'");
        QCOMPARE(r.size(), 1);
        QCOMPARE(r.text(0, "Pekerjaan"), QStringLiteral("Dosen"));
        QCOMPARE(r.text(0, "Umur"), QStringLiteral("30"));
        // The fee box shows the stored fee's leading number; never changed, the fee is kept.
        QCOMPARE(r.text(0, "BiayaRegistrasi"), QStringLiteral("Rp 500"));
        QCOMPARE(f.nilai("SELECT COUNT(*) FROM MASTERPASIEN WHERE Kode = 'P1'").toInt(), 0);
    }

    // A row another program wrote, with values the fields cannot show as stored (a date or a
    // fee in another form, no value) and texts longer than a field takes: each field shows
    // what it can, the texts whole, and an edit writes only the fields the operator changed.
    // Every other column keeps its stored value exactly.
    void editWritesOnlyWhatTheOperatorChanged_data() { testing::barisUjung(); }
    // Runs once per backend row from barisUjung. Values are sized to what each backend's columns
    // hold: 250 on the server, more than the dialog's 250 limit in the file.
    void editWritesOnlyWhatTheOperatorChanged()
    {
        FIXTURE_UJUNG(PasienFixture, f);
        // The server's text columns hold 250 characters; the file holds any length.
        const bool server = core::Koneksi().backend() == core::Backend::MariaDB;
        const QString telpon = QString(server ? 250 : 300, QLatin1Char('7'));
        const QString pekerjaan = QString(server ? 250 : 260, QLatin1Char('p'));
        const QString alergi = QString(server ? 250 : 280, QLatin1Char('a'));
        f.sql("INSERT INTO MASTERPASIEN (Kode, Nama, Alergi, Telpon, Pekerjaan, LahirTanggal, TanggalRegistrasi, "
              "BiayaRegistrasi) VALUES ('P1', 'Ani', ?, ?, ?, ?, NULL, 'Rp 25.000')",
              {alergi, telpon, pekerjaan, QDate(1990, 4, 5)});
        if (!server) // a registration date stored as text: the server's date column takes none
            f.sql("UPDATE MASTERPASIEN SET TanggalRegistrasi = '15/12/2026'");
        // Reads the single stored row into a map keyed by lower-case column name, so the before
        // and after rows compare by name, whatever case each backend reports.
        const auto baris = [] {
            const core::Rows r = core::Koneksi().query("SELECT * FROM MASTERPASIEN");
            QVariantMap m;
            for (int c = 0; c < r.columns.size(); ++c)
                m.insert(r.columns.at(c).toLower(), r.value(0, c));
            return m;
        };
        const QVariantMap sebelum = baris();

        AaPasien daftar;
        daftar.edit();
        QPointer<AaPasienInput> d = daftar.dialogInput();
        QVERIFY(d);
        QCOMPARE(d->TxtTelpon->text(), telpon);
        QCOMPARE(d->TxtPekerjaan->text(), pekerjaan);
        QCOMPARE(d->TxtAlergi->toPlainText(), alergi);
        QCOMPARE(d->TxtTanggalRegistrasi->date(), AaPasienInput::tanggalRegistrasiAwal());
        QCOMPARE(d->TxtBiayaRegistrasi->text(), QStringLiteral("0"));
        d->TxtNama->setText("Ana");
        d->simpanEdit();
        QCOMPARE(f.platform.messages.lastText(), QStringLiteral(" Data berhasil disimpan    "));
        QTRY_VERIFY(!d);
        QVariantMap sesudah = baris();
        QCOMPARE(sesudah.take("nama").toString(), QStringLiteral("Ana"));
        QVariantMap tanpaNama = sebelum;
        tanpaNama.remove("nama");
        // Every column but the name, including the over-long texts, the text-form registration
        // date and the "Rp 25.000" fee, must equal its stored value exactly.
        QCOMPARE(sesudah, tanpaNama);

        // A changed field is written whole, as the operator left it (the stored allergy with its
        // last character taken out: still past the file's limit); a column without a value
        // stays without.
        f.sql("UPDATE MASTERPASIEN SET LahirTanggal = NULL");
        daftar.edit();
        d = daftar.dialogInput();
        // The birth date it could not show is asked for, as always.
        const QString alergiBaru = alergi.chopped(1);
        d->TxtAlergi->setPlainText(alergiBaru);
        d->simpanEdit();
        // The first save stops at the birth-date check; setting a date lets the second one
        // through.
        QCOMPARE(f.platform.messages.lastText(), QStringLiteral("     Tentukan tanggal lahir    "));
        d->TxtLahirTanggal->setDate(QDate(1991, 2, 3));
        d->simpanEdit();
        QCOMPARE(f.platform.messages.lastText(), QStringLiteral(" Data berhasil disimpan    "));
        QTRY_VERIFY(!d);
        sesudah = baris();
        QCOMPARE(sesudah.value("alergi").toString(), alergiBaru);
        QCOMPARE(core::fromDbDateTime(sesudah.value("lahirtanggal")).date(), QDate(1991, 2, 3));
        if (!server)
            QCOMPARE(sesudah.value("tanggalregistrasi").toString(), QStringLiteral("15/12/2026"));
        else
            QVERIFY(sesudah.value("tanggalregistrasi").isNull());
        QCOMPARE(sesudah.value("telpon").toString(), telpon);
        QCOMPARE(sesudah.value("biayaregistrasi").toString(), QStringLiteral("Rp 25.000"));
        QVERIFY(sesudah.value("umur").isNull());
        QVERIFY(sesudah.value("kelamin").isNull());
    }

    // The stored registration fee shows, and prints on the data sheet, as the number it begins
    // with, read as every other window reads an amount (core/angka.h): one its column could
    // not hold written out, as another program may store it, is 0, never hundreds of digits.
    void feeShownAndPrintedAsRead_data()
    {
        // Each row pairs a stored fee text with the number the box must show. Text before any
        // digit, empty text, a value beyond the column, and one beyond a double all show 0; a
        // decimal drops its trailing zero.
        QTest::addColumn<QString>("tersimpan");
        QTest::addColumn<QString>("tampil");
        QTest::newRow("whole") << "250" << "250";
        QTest::newRow("decimal") << "12.50" << "12.5";
        QTest::newRow("text first") << "Rp 500" << "0";
        QTest::newRow("number then text") << "75000 rupiah" << "75000";
        QTest::newRow("empty") << "" << "0";
        QTest::newRow("beyond its column") << "1e308" << "0";
        QTest::newRow("beyond a double") << "-1e400" << "0";
    }
    // The shown fee must equal core::teksBiaya of the stored text, and the data sheet's fee line
    // must print the same value. If it does not, the failure message lists every sheet line.
    void feeShownAndPrintedAsRead()
    {
        QFETCH(QString, tersimpan);
        QFETCH(QString, tampil);
        PasienFixture f;
        f.pasien("P1", "Ani", {}, QDate(2024, 1, 1));
        f.sql("UPDATE MASTERPASIEN SET BiayaRegistrasi = ?", {tersimpan});
        AaPasien daftar;
        daftar.edit();
        QPointer<AaPasienInput> d = daftar.dialogInput();
        QVERIFY(d);
        QCOMPARE(d->TxtBiayaRegistrasi->text(), tampil);
        QCOMPARE(tampil, core::teksBiaya(tersimpan));
        QVERIFY2(barisLembar(d->lembarData()).contains(QStringLiteral("[3]Biaya Reg.[15]:[18]") + tampil),
                 qPrintable(barisLembar(d->lembarData()).join(QLatin1Char('\n'))));
        d->close();
    }

    // The record is deleted after the dialog opened on it, so the edit finds nothing to update and
    // must not insert a new row.
    void editOfVanishedRecordFails()
    {
        PasienFixture f;
        f.pasien("P1", "Ani", {}, QDate(2024, 1, 1));
        AaPasien daftar;
        daftar.edit();
        QPointer<AaPasienInput> d = daftar.dialogInput();
        f.sql("DELETE FROM MASTERPASIEN");
        // A birth date is set because edit mode refuses an untouched one before reaching the
        // database.
        d->TxtLahirTanggal->setDate(QDate(1999, 1, 1));
        d->simpanEdit();
        QVERIFY(f.platform.messages.lastText().contains(QStringLiteral("tidak ditemukan")));
        QCOMPARE(f.nilai("SELECT COUNT(*) FROM MASTERPASIEN").toInt(), 0);
        QVERIFY(d && d->isVisible());
        d->close();
    }

    // Another writer changes the name after the dialog has loaded the row. The save is refused
    // with a "Gagal" message, and the other writer's name stays.
    void editOfRecordChangedMeanwhileFails()
    {
        PasienFixture f;
        f.pasien("P1", "Ani", {}, QDate(2024, 1, 1));
        AaPasien daftar;
        daftar.edit();
        QPointer<AaPasienInput> d = daftar.dialogInput();
        f.sql("UPDATE MASTERPASIEN SET Nama = 'Ani Baru' WHERE Kode = 'P1'");
        d->TxtLahirTanggal->setDate(QDate(1999, 1, 1));
        d->TxtNama->setText("Ani Lama");
        d->simpanEdit();
        QVERIFY(f.platform.messages.lastText().contains(QStringLiteral("sudah diubah")));
        QCOMPARE(f.platform.messages.shown.back().title, QStringLiteral("Gagal"));
        QCOMPARE(f.nilai("SELECT Nama FROM MASTERPASIEN").toString(), QStringLiteral("Ani Baru"));
        QVERIFY(d && d->isVisible());
        d->close();
    }

    // Ctrl+S and Alt+S each save once, giving one message and one row; adding Shift turns the
    // shortcut off.
    void keys_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("simpan");
        QTest::newRow("Ctrl+S saves once") << int(Qt::ControlModifier) << 1;
        QTest::newRow("Alt+S saves once") << int(Qt::AltModifier) << 1;
        QTest::newRow("Ctrl+Shift+S nothing") << int(Qt::ControlModifier | Qt::ShiftModifier) << 0;
    }

    void keys()
    {
        QFETCH(int, modifiers);
        QFETCH(int, simpan);
        PasienFixture f;
        AaPasien daftar;
        daftar.tambah();
        QPointer<AaPasienInput> d = daftar.dialogInput();
        d->show();
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        d->TxtKode->setText("P1");
        d->TxtNama->setText("Ani");
        d->TxtNama->setFocus();
        QTest::keyClick(d->TxtNama, Qt::Key_S, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(int(f.platform.messages.shown.size()), simpan);
        QCOMPARE(f.nilai("SELECT COUNT(*) FROM MASTERPASIEN").toInt(), simpan);
        // Where a save has already removed the dialog, the pointer reads null. Otherwise Ctrl+K on
        // the name box must make the dialog go away.
        if (d) {
            QTest::keyClick(d->TxtNama, Qt::Key_K, Qt::ControlModifier);
            QTRY_VERIFY(!d);
        }
    }

    // From the keyboard alone: Tab leaves the birth-date box at once, so what is typed next
    // goes into the notes; Shift+Tab enters the box on its day, and the day, month and year
    // typed as digits fill it; the record holds what was typed.
    void keyboardOnlyEntry()
    {
        controls::pasangAturanPapanKetik();
        PasienFixture f;
        AaPasien daftar;
        daftar.tambah();
        QPointer<AaPasienInput> d = daftar.dialogInput();
        d->show();
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        d->TxtKode->setFocus();
        using testing::ketik;
        using testing::tekan;
        // Tab order from the number: name, address, one field passed over by the second Tab, place
        // of birth, then the birth-date box.
        ketik(d, "P7");
        tekan(d, Qt::Key_Tab);
        ketik(d, "Ani");
        tekan(d, Qt::Key_Tab);
        ketik(d, "Jl. Mawar 2");
        tekan(d, Qt::Key_Tab);
        tekan(d, Qt::Key_Tab);
        ketik(d, "Bogor");
        tekan(d, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d->TxtLahirTanggal));
        // A single Tab leaves the date box, so the date keeps 31-12-2000 and the text lands in the
        // notes.
        tekan(d, Qt::Key_Tab);
        ketik(d, "catatan 2");
        QCOMPARE(d->TxtKeterangan->toPlainText(), QStringLiteral("catatan 2"));
        QCOMPARE(d->TxtLahirTanggal->date(), QDate(2000, 12, 31));
        tekan(d, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d->TxtLahirTanggal));
        // Digits fill day, month and year in turn: "15081995" gives 15 August 1995.
        ketik(d, "15081995");
        QCOMPARE(d->TxtLahirTanggal->date(), QDate(1995, 8, 15));
        // Tab from the year goes straight on to the notes.
        tekan(d, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d->TxtKeterangan));
        // Two Shift+Tabs from the notes reach the place of birth, so the date box counts as one
        // stop going backwards.
        tekan(d, Qt::Key_Backtab, Qt::ShiftModifier);
        tekan(d, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d->TxtLahirTempat));
        // Alt+S saves from whatever field has focus.
        tekan(d, Qt::Key_S, Qt::AltModifier);
        QTRY_VERIFY(!d);
        const core::Rows r = core::Koneksi().query("SELECT * FROM MASTERPASIEN WHERE Kode = 'P7'");
        QCOMPARE(r.size(), 1);
        QCOMPARE(r.text(0, "Nama"), QStringLiteral("Ani"));
        QCOMPARE(r.text(0, "Alamat"), QStringLiteral("Jl. Mawar 2"));
        QCOMPARE(r.text(0, "LahirTempat"), QStringLiteral("Bogor"));
        QCOMPARE(core::fromDbDateTime(r.value(0, "LahirTanggal")).date(), QDate(1995, 8, 15));
        QCOMPARE(r.text(0, "Keterangan"), QStringLiteral("catatan 2"));
        // The registration date, never touched, is stored as its starting 1-5-2011.
        QCOMPARE(core::fromDbDateTime(r.value(0, "TanggalRegistrasi")).date(), QDate(2011, 5, 1));
    }

    // A stored name longer than its box shows from its start when the dialog opens on it, on
    // the screen and on the window's printout.
    void longStoredNameShowsItsStart()
    {
        PasienFixture f;
        const QString nama = QStringLiteral("Raden Ajeng Kartika Sari Dewi Puspitaningrum Wijayakusuma");
        f.pasien(QStringLiteral("P1"), nama);
        AaPasien daftar;
        daftar.pilihBaris(0);
        daftar.edit();
        QPointer<AaPasienInput> d = daftar.dialogInput();
        QVERIFY(d);
        // The box needs its real on-screen size before its width is compared with the text's.
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QLineEdit* kotak = d->TxtNama;
        QCOMPARE(kotak->text(), nama);
        // Ensures the name really overflows the box; otherwise showing from the start would prove
        // nothing.
        QVERIFY(kotak->fontMetrics().horizontalAdvance(nama) > kotak->width());
        const QImage tampak = kotak->grab().toImage();
        // The first character drawn at the box's left edge.
        QCOMPARE(kotak->cursorPositionAt(QPoint(kotak->contentsRect().left() + 2, kotak->height() / 2)), 0);
        d->CmdPrint->setVisible(true);
        klik(d->CmdPrint);
        QCOMPARE(f.printer.documents.size(), 1);
        // The window printout's first item is an image of the dialog. The part at the box's
        // position in the dialog, in the grab's pixel format, must match the on-screen box pixel
        // for pixel.
        const QImage cetak = f.printer.documents[0].pages.value(0).items.value(0).image;
        QCOMPARE(cetak.copy(QRect(kotak->mapTo(d, QPoint(0, 0)), kotak->size())).convertToFormat(tampak.format()),
                 tampak);
        d->close();
    }

    // The window printout is one image item the size of the dialog. With the printer set to fail,
    // a message starting "Gagal mencetak" is shown instead.
    void windowPrintout()
    {
        PasienFixture f;
        AaPasien daftar;
        daftar.tambah();
        AaPasienInput* d = daftar.dialogInput();
        d->CmdPrint->setVisible(true);
        klik(d->CmdPrint);
        QCOMPARE(f.printer.documents.size(), 1);
        const platform::PrintItem& item = f.printer.documents[0].pages.value(0).items.value(0);
        QCOMPARE(item.kind, platform::PrintItem::Image);
        // The window's own size: the fields beyond its right edge are not on it.
        QCOMPARE(item.image.size(), d->size());
        f.printer.fail = true;
        klik(d->CmdPrint);
        QVERIFY(f.platform.messages.lastText().startsWith(QStringLiteral("Gagal mencetak")));
        d->close();
    }

    void dataSheet()
    {
        PasienFixture f;
        // Header lines keep their blanks, and the empty middle footer line leaves no line on the
        // sheet.
        f.header({"  Klinik Sehat ", "Jl. Raya 1", ""}, {"Terima kasih", "", "Semoga sehat"});
        AaPasien daftar;
        daftar.tambah();
        AaPasienInput* d = daftar.dialogInput();
        d->TxtAlamat->setPlainText("Jl. A\nRT 1");
        d->TxtKode->setText("P1");
        klik(d->CmdCetak);
        QCOMPARE(f.printer.documents.size(), 1);
        const platform::PrintDocument& doc = f.printer.documents[0];
        QCOMPARE(doc.pages.size(), 1);
        // Every item on the sheet uses Verdana 8, not bold, which barisLembar's columns and
        // sesudahGaris rely on.
        for (const auto& i : doc.pages[0].items) {
            QCOMPARE(i.font.name, QStringLiteral("Verdana"));
            QCOMPARE(i.font.size, 8.0);
            QVERIFY(!i.font.bold);
        }
        const QString garis(36, '_');
        // The address's second line starts at column 1, under no label. TTL has an empty place
        // before ", 31-12-2000", and dates print as dd-MM-yyyy. Only the rule under the title
        // carries the blank item after it.
        const QStringList expected{
            "[3]" + garis,
            "[3]  Klinik Sehat ",
            "[3]Jl. Raya 1",
            "[1] ",
            "[1] ",
            "[3]REGISTRASI PASIEN - NOMOR REKAM MEDIS",
            "[3]" + garis + sesudahGaris(),
            "[3]No Rekam[15]:[18]P1",
            "[3]Nama[15]:",
            "[3]Alamat[15]:[18]Jl. A",
            "[1]RT 1",
            "[3]J. Kelamin[15]:",
            "[3]TTL[15]:[18], 31-12-2000",
            "[3]Telpon[15]:",
            "[3]Pekerjaan[15]:",
            "[3]Status[15]:",
            "[3]Gol Darah[15]:",
            "[3]Keterangan[15]:",
            "[3]" + garis,
            "[3]Tgl. Reg.[15]:[18]01-05-2011",
            "[3]Biaya Reg.[15]:",
            "[3]" + garis,
            "[3]Terima kasih",
            "[3]Semoga sehat",
        };
        const QStringList got = barisLembar(doc);
        QCOMPARE(got, expected);
        // For a person to look at: KLINIVA_PDF_DIR=/some/folder writes the sheet as a PDF there.
        if (const QString pdf = qEnvironmentVariable("KLINIVA_PDF_DIR"); !pdf.isEmpty())
            QVERIFY(platform::QtPrinter(pdf + "/lembar-data-pasien.pdf").print(doc).ok);
        d->close();
    }

    void dataSheetWithoutHeaderRow()
    {
        PasienFixture f;
        AaPasien daftar;
        daftar.tambah();
        AaPasienInput* d = daftar.dialogInput();
        // Prints the data sheet directly, without a header set. documents.value(0) gives an empty
        // document if nothing was printed, so a missing printout fails the comparisons instead of
        // crashing.
        d->cetakLembarData();
        const QStringList got = barisLembar(f.printer.documents.value(0));
        // Without header lines, the sheet opens on the title rule with its trailing blank item,
        // then one blank line and the title.
        QCOMPARE(got.value(0), "[3]" + QString(36, '_') + sesudahGaris());
        QCOMPARE(got.value(1), QStringLiteral("[1] "));
        QCOMPARE(got.value(2), QStringLiteral("[3]REGISTRASI PASIEN - NOMOR REKAM MEDIS"));
        // With no footer lines, the last line is the closing rule.
        QCOMPARE(got.last(), "[3]" + QString(36, '_'));
        d->close();
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs each private slot in turn; the
// .moc include supplies the meta-object code for a Q_OBJECT class defined in a .cpp file.
QTEST_MAIN(TestAaPasienInput)
#include "test_aapasieninput.moc"
