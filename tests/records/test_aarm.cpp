// The medical-record list: columns and cells, search, rights, edit and delete.

#include "controls/tombolkilau.h"
#include "core/globals.h"
#include "fixture.h"
#include "records/aarm.h"
#include "records/aarminput.h"
#include "visits/cctransaksigambar.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

using namespace kliniva;
using records::AaRM;
using testing::RekamMedisFixture;

namespace {

// Reads column 1, the transaction code, of every model row in display order, so a test can compare
// order and contents in one list.
QStringList fakturDaftar(const AaRM& w)
{
    QStringList out;
    for (int r = 0; r < w.model()->rowCount(); ++r)
        out << w.model()->sel(r, 1);
    return out;
}

// Calls the button's Click slot by name through the meta-object system, as a press would. QVERIFY
// on a null button returns from this helper and marks the test failed.
void klik(controls::TombolKilau* b)
{
    QVERIFY(b);
    QMetaObject::invokeMethod(b, "Click");
}

// Dialogs open as separate top-level windows. Requiring isVisible means a dialog that has been
// closed but not yet destroyed counts as gone.
QWidget* jendelaAtas(const QString& nama)
{
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName() == nama && t->isVisible())
            return t;
    return nullptr;
}

// Saves three records out of date order. By date, newest first, the list is RM-7 (2024-05-02),
// TRS20240301-0001, TRS20231111-0002. Each record has one distinct field, so a search can target
// it alone.
void isiTiga(RekamMedisFixture& f)
{
    f.rekam("TRS20240301-0001", {{"Tanggal", QDate(2024, 3, 1)}, {"PasienKode", "P1"}, {"PasienNama", "BUDI"},
                                 {"AnamnesaNama", "demam"}, {"Keterangan", "kontrol ulang"}});
    f.rekam("RM-7", {{"Tanggal", QDate(2024, 5, 2)}, {"PasienKode", "P2"}, {"PasienNama", "Ani"},
                     {"DiagnosisNama", "Flu"}});
    f.rekam("TRS20231111-0002", {{"Tanggal", QDate(2023, 11, 11)}, {"PasienKode", "P3"}, {"PasienNama", "Citra"},
                                 {"TindakanNama", "Jahit"}});
}

} // namespace

class TestAaRM : public QObject {
    Q_OBJECT
private slots:
    // The cost columns show stored text untouched (" Budi " keeps its blanks, "abc" stays "abc").
    // Only the date is reformatted, to dd-MM-yyyy, and NO is a row number starting at 1.
    void columnsAndCells()
    {
        RekamMedisFixture f;
        f.rekam("F1", {{"Tanggal", QDate(2024, 1, 5)},
                       {"PasienKode", "P1"},
                       {"PasienNama", " Budi "},
                       {"AnamnesaNama", "batuk"},
                       {"PemeriksaanFisikNama", "Tensi"},
                       {"PemeriksaanFisikBiaya", "20.000"},
                       {"DiagnosisNama", "ISPA"},
                       {"DiagNosisBiaya", "15000"},
                       {"TindakanNama", "Nebul"},
                       {"TindakanBiaya", "abc"},
                       {"LayananTambahanNama", "Antar obat"},
                       {"LayananTambahanBiaya", "5000"},
                       {"TotalBiaya", "40000"}});
        AaRM w;
        const QStringList judul{"NO",          "KODE TRANSAKSI",    "TANGGAL",  "NO REKAM MEDIS",
                                "NAMA PASIEN", "ANAMNESA",          "PEMERIKSAAN FISIK", "BIAYA P",
                                "DIAGNOSIS/MASALAH", "BIAYA D",     "TINDAKAN/PENGOBATAN", "BIAYA T",
                                "LAYANAN TAMBAHAN",  "BIAYA LT",    "TOTAL BIAYA"};
        QCOMPARE(w.model()->columnCount(), judul.size());
        for (int i = 0; i < judul.size(); ++i)
            QCOMPARE(w.model()->headerData(i, Qt::Horizontal).toString(), judul[i]);
        const QStringList sel{"1", "F1", "05-01-2024", "P1", " Budi ", "batuk", "Tensi", "20.000", "ISPA",
                              "15000", "Nebul", "abc", "Antar obat", "5000", "40000"};
        for (int i = 0; i < sel.size(); ++i)
            QCOMPARE(w.model()->sel(0, i), sel[i]);
    }

    // Unlike the other cost columns, column 14 shows a number read from the stored text: blanks
    // are dropped (" 2 500" gives 2500), reading stops at the first character that cannot continue
    // a number ("1,500" gives 1), and text starting with a letter gives 0.
    void totalCell_data()
    {
        QTest::addColumn<QVariant>("tersimpan");
        QTest::addColumn<QString>("sel");
        QTest::newRow("plain digits") << QVariant("150000") << "150000";
        QTest::newRow("thousands point reads as decimal") << QVariant("150.000") << "150";
        QTest::newRow("fraction") << QVariant("12.5") << "12.5";
        QTest::newRow("currency first") << QVariant("Rp 5000") << "0";
        QTest::newRow("empty text") << QVariant("") << "0";
        QTest::newRow("blanks inside") << QVariant(" 2 500") << "2500";
        QTest::newRow("comma ends the number") << QVariant("1,500") << "1";
        QTest::newRow("no value") << QVariant() << "";
    }

    void totalCell()
    {
        QFETCH(QVariant, tersimpan);
        QFETCH(QString, sel);
        RekamMedisFixture f;
        f.rekam("F1", {{"Tanggal", QDate(2024, 1, 5)}, {"TotalBiaya", tersimpan}});
        AaRM w;
        QCOMPARE(w.model()->sel(0, 14), sel);
    }

    void dateCell_data()
    {
        QTest::addColumn<QVariant>("tersimpan");
        QTest::addColumn<QString>("sel");
        QTest::newRow("date") << QVariant(QDate(2024, 1, 5)) << "05-01-2024";
        QTest::newRow("date and time") << QVariant(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59))) << "31-12-2024";
        QTest::newRow("no value") << QVariant() << "";
    }

    // Checks the cell against selTanggal applied both to the value as the database returns it and
    // to the original value; a date and time keeps only its date.
    void dateCell()
    {
        QFETCH(QVariant, tersimpan);
        QFETCH(QString, sel);
        RekamMedisFixture f;
        f.rekam("F1", {{"Tanggal", tersimpan}});
        AaRM w;
        QCOMPARE(w.model()->sel(0, 2), sel);
        // The same value read as the database hands it, and as a date value.
        QCOMPARE(records::selTanggal(f.kolom("F1", "Tanggal")), sel);
        if (tersimpan.isValid())
            QCOMPARE(records::selTanggal(tersimpan), sel);
    }

    // A text naming a day that does not exist gives an empty cell, not a date rolled over into
    // March.
    void dateCellOfAnImpossibleDateText()
    {
        QCOMPARE(records::selTanggal(QStringLiteral("2024-02-30 00:00:00")), QString());
        QCOMPARE(records::selTanggal(QStringLiteral("kemarin")), QString());
    }

    // A record with no date sorts after every dated one, shows an empty date cell and still gets
    // its number, 4. The first row, RM-7, is selected right after the fill.
    void newestDateFirstAndUndatedCellEmpty()
    {
        RekamMedisFixture f;
        isiTiga(f);
        f.rekam("TANPA-TGL", {{"PasienKode", "P9"}});
        AaRM w;
        QCOMPARE(fakturDaftar(w).mid(0, 3), (QStringList{"RM-7", "TRS20240301-0001", "TRS20231111-0002"}));
        QCOMPARE(w.model()->sel(3, 2), QString());
        QCOMPARE(w.model()->sel(3, 0), QStringLiteral("4"));
        QCOMPARE(w.kunciTerpilih(), QStringLiteral("RM-7"));
    }

    void recordsOfOneDayKeepTheOrderTheyWereSavedIn()
    {
        // Within a day, the order of saving, in the fill and in a search alike.
        RekamMedisFixture f;
        const std::pair<const char*, QDate> urutan[] = {{"A", QDate(2024, 3, 1)}, {"B", QDate(2024, 3, 1)},
                                                        {"C", QDate(2024, 3, 2)}, {"D", QDate(2024, 3, 2)},
                                                        {"E", QDate(2024, 3, 1)}};
        for (const auto& [faktur, tanggal] : urutan)
            f.rekam(QString::fromLatin1(faktur), {{"Tanggal", tanggal}, {"PasienNama", "Budi"}});
        AaRM w;
        // Newer date first, and within a date the save order: C and D on 2024-03-02, then A, B and
        // E on 2024-03-01.
        QCOMPARE(fakturDaftar(w), (QStringList{"C", "D", "A", "B", "E"}));
        w.TxtCari()->setText(QStringLiteral("budi"));
        w.LakukanPencarian();
        QCOMPARE(fakturDaftar(w), (QStringList{"C", "D", "A", "B", "E"}));
    }

    void search_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<QStringList>("hasil");
        QTest::newRow("empty text lists all") << "" << QStringList{"RM-7", "TRS20240301-0001", "TRS20231111-0002"};
        QTest::newRow("lower case finds upper case") << "budi" << QStringList{"TRS20240301-0001"};
        // Matches across the code and the patient code read as one string: "TRS20240301-0001"
        // followed by "P1" ends in "0001P1".
        QTest::newRow("across number and patient number") << "0001P1" << QStringList{"TRS20240301-0001"};
        QTest::newRow("only in Keterangan") << "kontrol" << QStringList{"TRS20240301-0001"};
        QTest::newRow("procedure") << "jahit" << QStringList{"TRS20231111-0002"};
        QTest::newRow("diagnosis") << "FLU" << QStringList{"RM-7"};
        QTest::newRow("several rows newest first") << "TRS" << QStringList{"TRS20240301-0001", "TRS20231111-0002"};
        QTest::newRow("nothing") << "zzz" << QStringList{};
        QTest::newRow("percent sign alone lists all") << "%" << QStringList{"RM-7", "TRS20240301-0001", "TRS20231111-0002"};
        // '_' stands for any one character: "TRS2024_301" matches "TRS20240301" with '_' in place
        // of the '0'.
        QTest::newRow("underscore is any one character") << "TRS2024_301" << QStringList{"TRS20240301-0001"};
    }

    void search()
    {
        QFETCH(QString, teks);
        QFETCH(QStringList, hasil);
        RekamMedisFixture f;
        isiTiga(f);
        AaRM w;
        w.TxtCari()->setText(teks);
        w.LakukanPencarian();
        QCOMPARE(fakturDaftar(w), hasil);
        // Row numbers restart at 1 in a search result.
        if (!hasil.isEmpty())
            QCOMPARE(w.model()->sel(0, 0), QStringLiteral("1"));
    }

    void rights_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<bool>("tambah");
        QTest::addColumn<bool>("rubah");
        QTest::addColumn<bool>("hapus");
        // An empty name gives every right, whatever the rights table holds.
        QTest::newRow("sign-in skipped") << "" << true << true << true;
        QTest::newRow("add only") << "ana" << true << false << false;
        QTest::newRow("all three") << "budi" << true << true << true;
        // A name with no row in MASTERUSER gets no right at all.
        QTest::newRow("no rights row") << "siapa" << false << false << false;
    }

    void rights()
    {
        QFETCH(QString, nama);
        QFETCH(bool, tambah);
        QFETCH(bool, rubah);
        QFETCH(bool, hapus);
        RekamMedisFixture f;
        isiTiga(f);
        // The third right is NULL, and the expected values show it counted as no right.
        f.operatorDenganHak("ana", "True", "False", QVariant());
        f.operatorDenganHak("budi", "True", "True", "True");
        // Set before the window is built; aktivasi then shows or hides the buttons by it.
        core::NamaUser = nama;
        AaRM w;
        w.aktivasi();
        QCOMPARE(!w.CmdTambah()->isHidden(), tambah);
        QCOMPARE(!w.CmdRubah()->isHidden(), rubah);
        QCOMPARE(!w.CmdHapus()->isHidden(), hapus);
        // The import adds records: it goes with the add right; the export is for everyone.
        QCOMPARE(!w.tombol("CmdImport")->isHidden(), tambah);
        QVERIFY(!w.tombol("CmdEksport")->isHidden());
        QVERIFY(!w.tombol("CmdRefresh")->isHidden());
        // A double click edits only with the edit right.
        emit w.LV1()->doubleClicked(w.model()->index(0, 1));
        QCOMPARE(bool(w.dialogInput()), rubah);
        if (w.dialogInput())
            w.dialogInput()->close();
    }

    void editOpensTheSelectedRecord()
    {
        RekamMedisFixture f;
        QByteArray foto;
        f.jpeg("a.jpg", Qt::red, &foto);
        isiTiga(f);
        // The photo bytes are the JPEG with "tail" appended; the stored amounts are texts that the
        // edit dialog must show exactly as stored.
        f.rekam("RM-9", {{"Tanggal", QDate(2024, 6, 1)},
                         {"PasienKode", "P5"},
                         {"PasienNama", "Dewi"},
                         {"AnamnesaNama", "pusing\r\nmual"},
                         {"DiagNosisBiaya", "150.000"},
                         {"TotalBiaya", "Rp 10"},
                         {"Keterangan", "catatan lama"},
                         {"Foto3", foto}});
        AaRM w;
        // Right after the fill, without a click: the first row (the newest date).
        w.edit();
        records::AaRMInput* d = w.dialogInput();
        QVERIFY(d);
        QVERIFY(d->modeEditAktif());
        QVERIFY(d->CmdSimpan->isHidden());
        QCOMPARE(d->kunciEdit(), QStringLiteral("RM-9"));
        QCOMPARE(d->TxtFaktur->text(), QStringLiteral("RM-9"));
        QCOMPARE(d->TxtTanggal->date(), QDate(2024, 6, 1));
        QCOMPARE(d->TxtPasienNama->text(), QStringLiteral("Dewi"));
        // The stored "\r\n" comes back as a single "\n" in the plain-text editor.
        QCOMPARE(d->TxtAnamnesaNama->toPlainText(), QStringLiteral("pusing\nmual"));
        QCOMPARE(d->TxtDiagnosisBiaya->text(), QStringLiteral("150.000")); // as stored
        QCOMPARE(d->TxtTotalBiaya->text(), QStringLiteral("Rp 10"));
        QCOMPARE(d->TxtKeterangan->toPlainText(), QStringLiteral("catatan lama"));
        QVERIFY(!d->ImgFoto(3)->gambar().isNull());
        QVERIFY(d->ImgFoto(1)->gambar().isNull());
        QVERIFY(d->slot(3)->data().isEmpty()); // the buffer is only for a new choice
        d->close();

        // Selecting row 2 and editing again opens the record of that row rather than the first
        // one.
        w.pilihBaris(2);
        w.edit();
        QCOMPARE(w.dialogInput()->TxtFaktur->text(), fakturDaftar(w).at(2));
        w.dialogInput()->close();
    }

    void emptyListEditAndDeleteDoNothing()
    {
        RekamMedisFixture f;
        AaRM w;
        QCOMPARE(w.model()->rowCount(), 0);
        // With no rows, edit and delete open nothing.
        w.edit();
        w.hapus();
        QVERIFY(!w.dialogInput());
        QVERIFY(!jendelaAtas("AaRMHapus"));
    }

    void deleteRemovesOnlyThatRow()
    {
        RekamMedisFixture f;
        isiTiga(f);
        f.sql("INSERT INTO KAS (Faktur, Pemasukan) VALUES ('TRS20240301-0001', '5000')");
        AaRM w;
        // "TRS" narrows the list to two rows, and row 0 of the result is TRS20240301-0001, the
        // newer of them.
        w.TxtCari()->setText("TRS");
        w.LakukanPencarian();
        w.pilihBaris(0);
        w.hapus();
        auto* dlg = qobject_cast<listwindow::DialogHapusMaster*>(jendelaAtas("AaRMHapus"));
        QVERIFY(dlg);
        QCOMPARE(dlg->LblKode()->text(), QStringLiteral("TRS20240301-0001"));
        QCOMPARE(dlg->LblNama()->text(), QStringLiteral("P1"));
        QCOMPARE(dlg->findChild<QLabel*>("Label1")->text(), QStringLiteral("No Transaksi"));
        QCOMPARE(dlg->findChild<QLabel*>("Label2")->text(), QStringLiteral("No RM"));
        klik(dlg->CmdHapus());
        QCOMPARE(f.platform.messages.lastText(), QStringLiteral("Data berhasil dihapus    "));
        QCOMPARE(f.jumlah(), 2);
        // The KAS row with the same code is still there, so only the visit row was removed.
        QCOMPARE(f.nilai("SELECT COUNT(*) FROM KAS").toInt(), 1);
        // The search is dropped: every remaining row.
        QCOMPARE(fakturDaftar(w), (QStringList{"RM-7", "TRS20231111-0002"}));
        // QTRY waits for the event loop to close the dialog.
        QTRY_VERIFY(!jendelaAtas("AaRMHapus"));
    }

    void deleteOfARecordGoneMeanwhileIsReported()
    {
        RekamMedisFixture f;
        isiTiga(f);
        AaRM w;
        // Without a click the dialog targets the first row, RM-7, which is then deleted behind its
        // back.
        w.hapus();
        auto* dlg = qobject_cast<listwindow::DialogHapusMaster*>(jendelaAtas("AaRMHapus"));
        QVERIFY(dlg);
        f.sql("DELETE FROM TRANSAKSILAYANAN WHERE Faktur = 'RM-7'");
        klik(dlg->CmdHapus());
        QVERIFY(f.platform.messages.lastText() != QStringLiteral("Data berhasil dihapus    "));
        // The failure is reported with the title "Gagal", no row is removed, and the list is
        // reloaded without RM-7.
        QCOMPARE(f.platform.messages.shown.back().title, QStringLiteral("Gagal"));
        QCOMPARE(f.jumlah(), 2);
        QCOMPARE(fakturDaftar(w), (QStringList{"TRS20240301-0001", "TRS20231111-0002"}));
        QTRY_VERIFY(!jendelaAtas("AaRMHapus"));
    }

    void refreshShowsRowsWrittenElsewhere()
    {
        RekamMedisFixture f;
        isiTiga(f);
        AaRM w;
        f.rekam("BARU", {{"Tanggal", QDate(2025, 1, 1)}});
        // aktivasi alone does not reload: the row saved after the fill is still missing until the
        // refresh button is pressed.
        w.aktivasi();
        QCOMPARE(w.model()->rowCount(), 3);
        klik(w.tombol("CmdRefresh"));
        // BARU has the newest date, 2025-01-01, so after the reload it comes first.
        QCOMPARE(fakturDaftar(w).first(), QStringLiteral("BARU"));
    }
};

QTEST_MAIN(TestAaRM)
#include "test_aarm.moc"
