// The medical-record entry: add and edit saves, failures, photographs and keys.

#include "controls/bataskarakter.h"
#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/database.h"
#include "core/globals.h"
#include "fixture.h"
#include "support/testdb.h"
#include "records/aarm.h"
#include "records/aarminput.h"
#include "visits/cctransaksigambar.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

using namespace kliniva;
using records::AaRM;
using records::AaRMInput;
using testing::RekamMedisFixture;

namespace {

// The message expected whenever a save collides with a transaction number already stored; the add,
// duplicate and renumbering tests all compare against this one text.
const QString kDuplikat = QStringLiteral("Data dengan faktur/kode transaksi yang sama sudah ada dalam daftar!");

// Calls the button's Click through Qt's meta-object system by name, so the same handler a press
// would run is triggered without a mouse or a visible window.
void klik(controls::TombolKilau* b)
{
    // A null button fails the running test and returns here, before invokeMethod would be handed a
    // null object.
    QVERIFY(b);
    QMetaObject::invokeMethod(b, "Click");
}

// A visit saved by the visit form, with the columns this dialog never writes.
void kunjungan(RekamMedisFixture& f, const QString& faktur, const QVariantMap& lain = {})
{
    // The defaults stand for columns the visit form fills and this dialog never writes; later
    // tests check they survive an edit (e.g. RegistrasiBiaya "25000", TotalBiaya "90000").
    QVariantMap k{{"Tanggal", QDate(2026, 11, 2)},
                  {"PasienKode", "P1"},
                  {"PasienNama", "Budi"},
                  {"RegistrasiBiaya", "25000"},
                  {"AnamnesaKode", "AN1"},
                  {"AnamnesaNama", "batuk"},
                  {"AnamnesaBiaya", "100"},
                  {"PemeriksaanFisikKode", "PF1"},
                  {"DiagNosisKode", "D1"},
                  {"TindakanKode", "T1"},
                  {"LayananTambahanKode", "LT1"},
                  {"TotalBiaya", "90000"}};
    // QVariantMap::insert replaces an existing key, so each entry in lain overrides one default:
    // {{"Tanggal", QDate(2026, 12, 1)}} replaces only the date, and an invalid QVariant replaces a
    // value with that invalid QVariant.
    for (auto it = lain.cbegin(); it != lain.cend(); ++it)
        k.insert(it.key(), it.value());
    f.rekam(faktur, k);
}

} // namespace

class TestAaRMInput : public QObject {
    Q_OBJECT
private slots:
    // Both rows must be refused, so the number is judged after blanks are trimmed: four spaces
    // count as empty just as "" does.
    void addRefusesAnEmptyNumber_data()
    {
        QTest::addColumn<QString>("faktur");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks only") << "    ";
    }

    void addRefusesAnEmptyNumber()
    {
        QFETCH(QString, faktur);
        RekamMedisFixture f;
        AaRM w;
        w.tambah();
        AaRMInput* d = w.dialogInput();
        d->show();
        d->TxtFaktur->setText(faktur);
        d->TxtPasienNama->setText("Budi");
        klik(d->CmdSimpan);
        // Exactly one OK-only message, no row stored, and the dialog still open with the typed
        // name kept: the refusal leaves the operator's input in place.
        QCOMPARE(f.platform.messages.shown.size(), size_t(1));
        QCOMPARE(f.platform.messages.lastText(), QStringLiteral("     Kode transaksi harus diisi    "));
        QCOMPARE(f.platform.messages.shown.back().style, int(platform::StyleOkOnly));
        QCOMPARE(f.jumlah(), 0);
        QVERIFY(d->isVisible());
        QCOMPARE(d->TxtPasienNama->text(), QStringLiteral("Budi"));
        d->close();
    }

    // Traces how each typed box becomes a stored column on add: the number is trimmed into the
    // key, codes and names are kept with their blanks, and fees are reduced to a number.
    void addStoresTheTypedEntry()
    {
        RekamMedisFixture f;
        // The clock is fixed so the stored date is predictable: 16:45:10 on that day is stored as
        // midnight, whatever the date box shows.
        f.platform.clock.current = QDateTime(QDate(2026, 12, 14), QTime(16, 45, 10));
        kunjungan(f, "LAMA");
        QByteArray foto2;
        const QString path = f.jpeg("dua.jpg", Qt::blue, &foto2);
        AaRM w;
        w.tambah();
        QPointer<AaRMInput> d = w.dialogInput();
        QVERIFY(d);
        QVERIFY(!d->modeEditAktif());
        d->show();
        d->TxtTanggal->setDate(QDate(2020, 1, 1)); // not stored
        d->TxtFaktur->setText("  RM-001 ");
        d->TxtPasienKode->setText(" TIDAKADA ");
        d->TxtPasienNama->setText("Budi ");
        d->TxtAnamnesaNama->setPlainText("demam\ntiga hari");
        d->TxtPemeriksaanFisikNama->setPlainText("Tensi");
        d->TxtPemeriksaanFisikBiaya->setText("150.000");
        d->TxtDiagnosisNama->setPlainText("ISPA");
        d->TxtDiagnosisBiaya->setText("huruf");
        d->TxtTindakanBiaya->setText(" 2 500");
        d->TxtLayananTambahanBiaya->setText("");
        d->TxtCatatan->setPlainText("kontrol");
        d->TxtTotalBiaya->setText("999");
        // The scripted path is what the file chooser returns on its next request; the CmdFoto(2)
        // click then loads that file into slot 2 only.
        f.platform.files.script.push_back(path);
        klik(d->CmdFoto(2));
        klik(d->CmdSimpan);

        QCOMPARE(f.platform.messages.lastText(), QStringLiteral(" Data berhasil disimpan    "));
        QCOMPARE(f.platform.messages.shown.back().style, int(platform::StyleInformation));
        QCOMPARE(f.jumlah(), 2);
        // The key is looked up as "RM-001" although "  RM-001 " was typed, while " TIDAKADA " and
        // "Budi " come back with their blanks.
        QCOMPARE(f.kolom("RM-001", "PasienKode").toString(), QStringLiteral(" TIDAKADA "));
        QCOMPARE(f.kolom("RM-001", "PasienNama").toString(), QStringLiteral("Budi "));
        QCOMPARE(core::fromDbDateTime(f.kolom("RM-001", "Tanggal")), QDateTime(QDate(2026, 12, 14), QTime(0, 0)));
        // The single newline typed in the plain-text box is stored as a carriage return plus
        // newline.
        QCOMPARE(f.kolom("RM-001", "AnamnesaNama").toString(), QStringLiteral("demam\r\ntiga hari"));
        // Worked fees: "150.000" keeps its leading number 150, "huruf" has none and becomes 0, " 2
        // 500" loses its blanks to give 2500, and an empty box gives 0.
        QCOMPARE(f.kolom("RM-001", "PemeriksaanFisikBiaya").toString(), QStringLiteral("150"));
        QCOMPARE(f.kolom("RM-001", "DiagNosisBiaya").toString(), QStringLiteral("0"));
        QCOMPARE(f.kolom("RM-001", "TindakanBiaya").toString(), QStringLiteral("2500"));
        QCOMPARE(f.kolom("RM-001", "LayananTambahanBiaya").toString(), QStringLiteral("0"));
        QCOMPARE(f.kolom("RM-001", "TotalBiaya").toString(), QStringLiteral("999")); // as typed, not summed
        QCOMPARE(f.kolom("RM-001", "Foto2").toByteArray(), foto2);
        for (const char* k : {"Foto1", "Foto3", "Foto4", "RegistrasiBiaya", "AnamnesaKode", "DiagNosisKode"})
            QVERIFY2(f.kolom("RM-001", k).isNull(), k);
        // Saving a record must not post anything to KAS; the count stays 0.
        QCOMPARE(f.nilai("SELECT COUNT(*) FROM KAS").toInt(), 0);
        // The dialog closed and the list shows the new entry.
        QTRY_VERIFY(!d);
        QVERIFY(w.model()->rowCount() == 2);
        // Two rows after the save (LAMA and RM-001), with the new number read from row 0, column 1
        // of the list model.
        QCOMPARE(w.model()->sel(0, 1), QStringLiteral("RM-001"));
    }

    // A refused duplicate leaves the stored row untouched and the dialog as typed, including a
    // photograph chosen before the save; correcting the number then stores that photograph too.
    void duplicateNumberKeepsTheDialogAsTyped()
    {
        RekamMedisFixture f;
        kunjungan(f, "RM-1");
        const QString path = f.jpeg("a.jpg", Qt::green);
        AaRM w;
        w.tambah();
        AaRMInput* d = w.dialogInput();
        d->show();
        d->TxtFaktur->setText("RM-1");
        d->TxtPasienNama->setText("Lain");
        f.platform.files.script.push_back(path);
        klik(d->CmdFoto(1));
        klik(d->CmdSimpan);
        QCOMPARE(f.platform.messages.lastText(), kDuplikat);
        QCOMPARE(f.platform.messages.shown.back().title, QStringLiteral("Gagal"));
        QCOMPARE(f.platform.messages.shown.back().style, int(platform::StyleExclamation));
        QCOMPARE(f.jumlah(), 1);
        QCOMPARE(f.kolom("RM-1", "PasienNama").toString(), QStringLiteral("Budi"));
        QVERIFY(d->isVisible());
        QCOMPARE(d->TxtPasienNama->text(), QStringLiteral("Lain"));
        QVERIFY(!d->slot(1)->data().isEmpty());
        // Corrected and saved again.
        d->TxtFaktur->setText("RM-2");
        klik(d->CmdSimpan);
        QCOMPARE(f.jumlah(), 2);
        QVERIFY(!f.kolom("RM-2", "Foto1").isNull());
    }

    // Dropping the table makes the insert fail for a reason other than a duplicate, which must
    // give the general failure text rather than kDuplikat.
    void otherFailureHasItsOwnMessage()
    {
        RekamMedisFixture f;
        AaRM w;
        w.tambah();
        AaRMInput* d = w.dialogInput();
        d->show();
        d->TxtFaktur->setText("RM-1");
        f.sql("DROP TABLE TRANSAKSILAYANAN");
        klik(d->CmdSimpan);
        QCOMPARE(f.platform.messages.shown.back().title, QStringLiteral("Gagal"));
        QCOMPARE(f.platform.messages.lastText(), QStringLiteral("Data gagal disimpan!\nPerintah database tidak dapat dijalankan."));
        QVERIFY(d->isVisible());
        QCOMPARE(d->TxtFaktur->text(), QStringLiteral("RM-1"));
        d->close();
    }

    // QLineEdit cuts text passed to setText to its maximum length, so 300 characters read back as
    // 250 in each of the three boxes.
    void numberBoxesTakeAtMost250Characters()
    {
        RekamMedisFixture f;
        AaRM w;
        w.tambah();
        AaRMInput* d = w.dialogInput();
        for (QLineEdit* e : {d->TxtFaktur, d->TxtPasienKode, d->TxtPasienNama}) {
            e->setText(QString(300, QLatin1Char('x')));
            QCOMPARE(e->text().size(), 250);
        }
        d->close();
    }

    // A stored name of 300 characters loads whole into the name box while the code box still
    // reports the 250 limit, and an unchanged save writes all 300 back.
    void editDoesNotCutALongerStoredText()
    {
        RekamMedisFixture f;
        const QString panjang(300, QLatin1Char('n'));
        kunjungan(f, "RM-1", {{"PasienNama", panjang}});
        AaRM w;
        w.edit();
        AaRMInput* d = w.dialogInput();
        QCOMPARE(d->TxtPasienNama->text(), panjang);
        QCOMPARE(controls::batasKarakter(d->TxtPasienKode), 250);
        d->show();
        klik(d->CmdSimpanEdit);
        QCOMPARE(f.kolom("RM-1", "PasienNama").toString(), panjang);
    }

    // Edit writes only what the dialog holds: a new diagnosis and a new photograph 2, while
    // photograph 1, the codes, the registration fee and the total loaded at open stay as stored.
    void editKeepsWhatTheDialogDoesNotShow()
    {
        RekamMedisFixture f;
        f.platform.clock.current = QDateTime(QDate(2026, 12, 14), QTime(8, 0));
        QByteArray f1, f2, baru;
        f.jpeg("1.jpg", Qt::red, &f1);
        f.jpeg("2.jpg", Qt::yellow, &f2);
        const QString pathBaru = f.jpeg("baru.jpg", Qt::cyan, &baru);
        kunjungan(f, "TRS20261102-0001", {{"Foto1", f1}, {"Foto2", f2}});
        AaRM w;
        w.edit();
        AaRMInput* d = w.dialogInput();
        QVERIFY(d && d->modeEditAktif());
        d->show();
        d->TxtDiagnosisNama->setPlainText("Nama baru");
        // Ignored like on add: the saved date is the clock's 14 December, not 2001.
        d->TxtTanggal->setDate(QDate(2001, 1, 1));
        f.platform.files.script.push_back(pathBaru);
        klik(d->CmdFoto(2));
        klik(d->CmdSimpanEdit);
        QCOMPARE(f.platform.messages.lastText(), QStringLiteral(" Data berhasil disimpan    "));
        const QString k = "TRS20261102-0001";
        QCOMPARE(f.kolom(k, "DiagnosisNama").toString(), QStringLiteral("Nama baru"));
        QCOMPARE(core::fromDbDateTime(f.kolom(k, "Tanggal")).date(), QDate(2026, 12, 14));
        QCOMPARE(f.kolom(k, "Foto1").toByteArray(), f1);
        QCOMPARE(f.kolom(k, "Foto2").toByteArray(), baru);
        QVERIFY(f.kolom(k, "Foto3").isNull());
        const QStringList tetap{"RegistrasiBiaya", "AnamnesaKode", "AnamnesaBiaya", "PemeriksaanFisikKode",
                                "DiagNosisKode", "TindakanKode", "LayananTambahanKode"};
        const QStringList nilai{"25000", "AN1", "100", "PF1", "D1", "T1", "LT1"};
        for (int i = 0; i < tetap.size(); ++i)
            QCOMPARE(f.kolom(k, tetap[i]).toString(), nilai[i]);
        QCOMPARE(f.kolom(k, "TotalBiaya").toString(), QStringLiteral("90000"));
    }

    // Fees and a total another program stored in another form ("Rp 75.000"), names without a
    // value: the boxes show the fees as stored, and an edit of the note writes the note (and
    // the day's date) alone; a fee changed is written as its leading number.
    void editWritesOnlyWhatTheOperatorChanged()
    {
        RekamMedisFixture f;
        f.platform.clock.current = QDateTime(QDate(2026, 12, 14), QTime(8, 0));
        kunjungan(f, "RM-1",
                  {{"TotalBiaya", "Rp 75.000"}, {"TindakanBiaya", "Rp 50.000"}, {"AnamnesaNama", QVariant()},
                   {"PasienKode", " P1 "}});
        const QStringList kolom{"PasienKode", "PasienNama", "AnamnesaNama", "PemeriksaanFisikNama",
                                "PemeriksaanFisikBiaya", "DiagnosisNama", "DiagNosisBiaya", "TindakanNama",
                                "TindakanBiaya", "LayananTambahanNama", "LayananTambahanBiaya", "TotalBiaya",
                                "Keterangan"};
        QVariantList sebelum;
        for (const QString& k : kolom)
            sebelum << f.kolom("RM-1", k);
        AaRM w;
        w.edit();
        AaRMInput* d = w.dialogInput();
        d->show();
        // The total box shows the stored "Rp 75.000" unchanged rather than reformatted, so an
        // untouched box is recognised as unchanged at save.
        QCOMPARE(d->TxtTotalBiaya->text(), QStringLiteral("Rp 75.000"));
        d->TxtCatatan->setPlainText("kontrol lagi");
        klik(d->CmdSimpanEdit);
        QCOMPARE(f.platform.messages.lastText(), QStringLiteral(" Data berhasil disimpan    "));
        QCOMPARE(f.kolom("RM-1", "Catatan").toString(), QStringLiteral("kontrol lagi"));
        QCOMPARE(core::fromDbDateTime(f.kolom("RM-1", "Tanggal")).date(), QDate(2026, 12, 14));
        // Every listed column must match the snapshot taken before the edit, including the blanks
        // of " P1 ".
        for (int i = 0; i < kolom.size(); ++i) {
            const QVariant v = f.kolom("RM-1", kolom[i]);
            // Nullness is checked on its own as well, so a null column such as AnamnesaNama
            // written back as an empty value counts as a change.
            QVERIFY2(v == sebelum[i] && v.isNull() == sebelum[i].isNull(), qPrintable(kolom[i]));
        }

        // A second edit reopens the row as now stored, so the changes below are judged against the
        // first save.
        w.edit();
        d = w.dialogInput();
        d->show();
        d->TxtTindakanBiaya->setText("Rp 60.000");
        d->TxtTotalBiaya->setText("110000");
        klik(d->CmdSimpanEdit);
        // "Rp 60.000" begins with a letter, so its leading number is none and the fee is stored as
        // 0; the untouched patient code keeps " P1 ".
        QCOMPARE(f.kolom("RM-1", "TindakanBiaya").toString(), QStringLiteral("0"));
        QCOMPARE(f.kolom("RM-1", "TotalBiaya").toString(), QStringLiteral("110000"));
        QCOMPARE(f.kolom("RM-1", "PasienKode").toString(), QStringLiteral(" P1 "));
    }

    // Renaming on edit: a free number and an emptied box are both accepted, unlike add, which
    // refuses an empty number; another entry's number is refused.
    void editNumber_data()
    {
        QTest::addColumn<QString>("baru");
        QTest::addColumn<bool>("berhasil");
        QTest::newRow("to a free number") << "RM-BARU" << true;
        QTest::newRow("to another entry's number") << "RM-2" << false;
        QTest::newRow("emptied") << "" << true;
    }

    void editNumber()
    {
        QFETCH(QString, baru);
        QFETCH(bool, berhasil);
        RekamMedisFixture f;
        // RM-1 carries the later date, and the key check below shows edit opens RM-1 rather than
        // RM-2.
        kunjungan(f, "RM-1", {{"Tanggal", QDate(2026, 12, 1)}});
        kunjungan(f, "RM-2", {{"Tanggal", QDate(2026, 1, 1)}, {"PasienNama", "Dua"}});
        AaRM w;
        w.edit();
        AaRMInput* d = w.dialogInput();
        QCOMPARE(d->kunciEdit(), QStringLiteral("RM-1"));
        d->show();
        d->TxtFaktur->setText(baru);
        klik(d->CmdSimpanEdit);
        // Two rows in every case: a rename updates the opened row in place rather than inserting a
        // new one.
        QCOMPARE(f.jumlah(), 2);
        if (berhasil) {
            QCOMPARE(f.nilai("SELECT PasienNama FROM TRANSAKSILAYANAN WHERE Faktur = ?", {baru}).toString(),
                     QStringLiteral("Budi"));
            QCOMPARE(f.nilai("SELECT COUNT(*) FROM TRANSAKSILAYANAN WHERE Faktur = 'RM-1'").toInt(), 0);
        } else {
            // The refused rename changes neither row and leaves the dialog open.
            QCOMPARE(f.platform.messages.lastText(), kDuplikat);
            QCOMPARE(f.kolom("RM-2", "PasienNama").toString(), QStringLiteral("Dua"));
            QCOMPARE(f.kolom("RM-1", "PasienNama").toString(), QStringLiteral("Budi"));
            QVERIFY(d->isVisible());
            d->close();
        }
    }

    // Two keys differ only by blanks; edit opens " RM-1 " and the save renames exactly that row,
    // leaving "RM-1" with its name "Lain", so the stored key is matched as it stands, without
    // trimming.
    void editFindsAKeyWithBlanksExactly()
    {
        RekamMedisFixture f;
        kunjungan(f, " RM-1 ");
        kunjungan(f, "RM-1", {{"Tanggal", QDate(2000, 1, 1)}, {"PasienNama", "Lain"}});
        AaRM w;
        w.edit();
        AaRMInput* d = w.dialogInput();
        QCOMPARE(d->kunciEdit(), QStringLiteral(" RM-1 "));
        d->show();
        d->TxtFaktur->setText("RM-3");
        d->TxtPasienNama->setText("Ubah");
        klik(d->CmdSimpanEdit);
        QCOMPARE(f.kolom("RM-3", "PasienNama").toString(), QStringLiteral("Ubah"));
        QCOMPARE(f.kolom("RM-1", "PasienNama").toString(), QStringLiteral("Lain"));
    }

    // Three desks edit one visit dated before today. Each save dates it today, so the date
    // the first save wrote is what the second writes: no change against it, and the second
    // desk's diagnosis is stored beside the first desk's complaint and fees. The third desk's
    // total, changed by the first meanwhile to another amount, is refused naming the field;
    // reopened, the dialog shows what the others stored and saves over it.
    void twoDesksEditOneVisit_data() { testing::barisUjung(); }
    // All three dialogs load the row before any save: total 150000, photograph 1 set.
    void twoDesksEditOneVisit()
    {
        FIXTURE_UJUNG(RekamMedisFixture, f);
        f.platform.clock.current = QDateTime(QDate(2026, 12, 14), QTime(8, 0));
        QByteArray foto;
        f.jpeg("1.jpg", Qt::red, &foto);
        kunjungan(f, "TRS1", {{"TotalBiaya", "150000"}, {"Foto1", foto}});
        AaRM w;
        QPointer<AaRMInput> meja[3];
        for (auto& m : meja) {
            w.edit();
            m = w.dialogInput();
            QVERIFY(m);
        }
        // Distinct dialogs, so each keeps its own copy of the values loaded at open, which the
        // conflict check below compares against.
        QVERIFY(meja[0] != meja[1] && meja[1] != meja[2]);

        // Desk 1 saves first: a new complaint and the total from 150000 to 175000.
        meja[1]->TxtAnamnesaNama->setPlainText("demam tinggi");
        meja[1]->TxtTotalBiaya->setText("175000");
        klik(meja[1]->CmdSimpanEdit);
        QCOMPARE(f.platform.messages.lastText(), QStringLiteral(" Data berhasil disimpan    "));
        QCOMPARE(core::fromDbDateTime(f.kolom("TRS1", "Tanggal")).date(), QDate(2026, 12, 14));

        // Desk 0 changes only the diagnosis; its total box still holds 150000 as loaded, so the
        // total is not written and 175000 stays.
        meja[0]->TxtDiagnosisNama->setPlainText("ISPA");
        klik(meja[0]->CmdSimpanEdit);
        QCOMPARE(f.platform.messages.lastText(), QStringLiteral(" Data berhasil disimpan    "));
        QCOMPARE(f.kolom("TRS1", "DiagnosisNama").toString(), QStringLiteral("ISPA"));
        QCOMPARE(f.kolom("TRS1", "AnamnesaNama").toString(), QStringLiteral("demam tinggi"));
        QCOMPARE(f.kolom("TRS1", "TotalBiaya").toString(), QStringLiteral("175000"));
        QCOMPARE(core::fromDbDateTime(f.kolom("TRS1", "Tanggal")).date(), QDate(2026, 12, 14));

        // Desk 2 changes the total from its loaded 150000 to 180000 while the stored total is
        // already 175000; the save is refused naming TotalBiaya and writes nothing.
        meja[2]->TxtTotalBiaya->setText("180000");
        klik(meja[2]->CmdSimpanEdit);
        QCOMPARE(f.platform.messages.lastText(),
                 QStringLiteral("Data rekam medis ini sudah diubah di tempat lain sejak dibuka. Tutup lalu buka "
                                "kembali untuk mengedit.\nIsian yang diubah di tempat lain: \"TotalBiaya\"."));
        QCOMPARE(f.platform.messages.shown.back().title, QStringLiteral("Gagal"));
        QCOMPARE(f.kolom("TRS1", "TotalBiaya").toString(), QStringLiteral("175000"));
        QVERIFY(meja[2] && meja[2]->isVisible());
        QCOMPARE(meja[2]->TxtTotalBiaya->text(), QStringLiteral("180000"));

        // Closing destroys the dialog; the fresh one opened by edit loads the complaint and
        // diagnosis the other desks stored, so the same 180000 now saves.
        meja[2]->close();
        QTRY_VERIFY(!meja[2]);
        w.edit();
        meja[2] = w.dialogInput();
        QCOMPARE(meja[2]->TxtAnamnesaNama->toPlainText(), QStringLiteral("demam tinggi"));
        QCOMPARE(meja[2]->TxtDiagnosisNama->toPlainText(), QStringLiteral("ISPA"));
        meja[2]->TxtTotalBiaya->setText("180000");
        klik(meja[2]->CmdSimpanEdit);
        QCOMPARE(f.platform.messages.lastText(), QStringLiteral(" Data berhasil disimpan    "));
        QCOMPARE(f.kolom("TRS1", "TotalBiaya").toString(), QStringLiteral("180000"));
        QCOMPARE(f.kolom("TRS1", "DiagnosisNama").toString(), QStringLiteral("ISPA"));
        QCOMPARE(f.kolom("TRS1", "Foto1").toByteArray(), foto);
    }

    // A row deleted after the dialog opened is not recreated by the save: the count stays 0 and
    // the failure is not reported as a duplicate.
    void editOfARecordDeletedMeanwhile()
    {
        RekamMedisFixture f;
        kunjungan(f, "RM-1");
        AaRM w;
        w.edit();
        AaRMInput* d = w.dialogInput();
        d->show();
        f.sql("DELETE FROM TRANSAKSILAYANAN");
        klik(d->CmdSimpanEdit);
        QCOMPARE(f.jumlah(), 0);
        QVERIFY(f.platform.messages.lastText() != kDuplikat);
        QCOMPARE(f.platform.messages.shown.back().title, QStringLiteral("Gagal"));
        QVERIFY(d->isVisible());
        d->close();
    }

    void photoFileRefused_data()
    {
        QTest::addColumn<QByteArray>("isi");
        QTest::addColumn<bool>("ada");
        QTest::newRow("empty file") << QByteArray() << true;
        QTest::newRow("not a picture") << QByteArray("bukan gambar") << true;
        QTest::newRow("missing file") << QByteArray() << false;
    }

    // An empty file, bytes that are not a picture and a missing path each raise a message titled
    // "ErrorException" whose text begins "Err Number: ".
    void photoFileRefused()
    {
        QFETCH(QByteArray, isi);
        QFETCH(bool, ada);
        RekamMedisFixture f;
        QByteArray lama;
        const QString pathLama = f.jpeg("lama.jpg", Qt::red, &lama);
        const QString path = ada ? f.berkas("x.jpg", isi) : f.folder.filePath("hilang.jpg");
        AaRM w;
        w.tambah();
        AaRMInput* d = w.dialogInput();
        d->show();
        // The first, valid choice fills slot 1, so the refused second choice can be shown to leave
        // it and the later save untouched.
        f.platform.files.script.push_back(pathLama);
        klik(d->CmdFoto(1));
        f.platform.files.script.push_back(path);
        klik(d->CmdFoto(1));
        QCOMPARE(f.platform.messages.shown.back().title, QStringLiteral("ErrorException"));
        QVERIFY(f.platform.messages.lastText().startsWith(QStringLiteral("Err Number: ")));
        // The slot keeps the picture it had.
        QCOMPARE(d->slot(1)->data(), lama);
        d->TxtFaktur->setText("RM-1");
        klik(d->CmdSimpan);
        QCOMPARE(f.kolom("RM-1", "Foto1").toByteArray(), lama);
    }

    // Four photographs up to the server's packet limit are stored whole, added and edited,
    // on the server with its default settings as on the file.
    void photosNearTheServerLimit_data() { testing::barisUjung(); }
    // The sizes are 6 MB, 6 MB, 16 MB minus one byte and 16 MB, together 46,137,343 bytes in one
    // row; each must come back byte for byte.
    void photosNearTheServerLimit()
    {
        FIXTURE_UJUNG(RekamMedisFixture, f);
        constexpr qint64 mb = 1024 * 1024;
        const qint64 ukuran[4] = {6 * mb, 6 * mb, 16 * mb - 1, 16 * mb};
        QByteArray foto[4];
        AaRM w;
        w.tambah();
        QPointer<AaRMInput> d = w.dialogInput();
        QVERIFY(d);
        d->TxtFaktur->setText("RM-BESAR");
        for (int i = 0; i < 4; ++i) {
            const QString path = f.folder.filePath(QStringLiteral("foto%1.jpg").arg(i + 1));
            // foto[i] holds the bytes expected back from column Foto(i + 1), and i is passed so
            // the four files differ.
            foto[i] = testing::fotoBerukuran(path, ukuran[i], i);
            f.platform.files.script.push_back(path);
            klik(d->CmdFoto(i + 1));
        }
        klik(d->CmdSimpan);
        QCOMPARE(f.platform.messages.lastText(), QStringLiteral(" Data berhasil disimpan    "));
        for (int i = 0; i < 4; ++i)
            QVERIFY2(f.kolom("RM-BESAR", QStringLiteral("Foto%1").arg(i + 1)).toByteArray() == foto[i],
                     qPrintable(QString::number(i + 1)));
        QTRY_VERIFY(!d);

        // The edit replaces photograph 1 with a full 16 MB picture, while photograph 4 must come
        // back unchanged beside it.
        w.edit();
        d = w.dialogInput();
        QVERIFY(d && d->modeEditAktif());
        const QString path = f.folder.filePath(QStringLiteral("ganti.jpg"));
        const QByteArray ganti = testing::fotoBerukuran(path, 16 * mb, 9);
        f.platform.files.script.push_back(path);
        klik(d->CmdFoto(1));
        klik(d->CmdSimpanEdit);
        QCOMPARE(f.platform.messages.lastText(), QStringLiteral(" Data berhasil disimpan    "));
        QVERIFY(f.kolom("RM-BESAR", "Foto1").toByteArray() == ganti);
        QVERIFY(f.kolom("RM-BESAR", "Foto4").toByteArray() == foto[3]);
    }

    // Each choice replaces the slot's picture, and a cancelled chooser (std::nullopt) leaves it as
    // it was, so slot 4 stores the blue picture chosen second.
    void photoChosenTwiceStoresTheSecond()
    {
        RekamMedisFixture f;
        QByteArray a, b;
        const QString pa = f.jpeg("a.jpg", Qt::red, &a);
        const QString pb = f.jpeg("b.jpg", Qt::blue, &b);
        AaRM w;
        w.tambah();
        AaRMInput* d = w.dialogInput();
        d->show();
        f.platform.files.script.push_back(pa);
        klik(d->CmdFoto(4));
        f.platform.files.script.push_back(pb);
        klik(d->CmdFoto(4));
        f.platform.files.script.push_back(std::nullopt); // cancelled: keeps the picture
        klik(d->CmdFoto(4));
        // The chooser is asked for .jpg files only, using this filter text.
        QCOMPARE(f.platform.files.requests.back().filter, QStringLiteral("File Gambar format JPG (*.jpg)|*.jpg"));
        d->TxtFaktur->setText("RM-1");
        klik(d->CmdSimpan);
        QCOMPARE(f.kolom("RM-1", "Foto4").toByteArray(), b);
    }

    void thumbnailOpensTheViewer()
    {
        RekamMedisFixture f;
        AaRM w;
        w.tambah();
        AaRMInput* d = w.dialogInput();
        d->show();
        // Clicking an empty thumbnail still opens the picture viewer.
        emit d->ImgFoto(3)->diklik(); // an empty slot: the viewer without a picture
        QVERIFY(visits::CcTransaksiGambar::terbuka());
        QVERIFY(visits::CcTransaksiGambar::terbuka()->isVisible());
        visits::CcTransaksiGambar::terbuka()->close();
        d->close();
    }

    // Ctrl+Shift+S must not save while Ctrl+S saves and closes; Alt+K closes without saving. The
    // window has to be active first, or the key presses are not delivered as shortcuts.
    void keys()
    {
        RekamMedisFixture f;
        AaRM w;
        w.tambah();
        QPointer<AaRMInput> d = w.dialogInput();
        d->show();
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        d->TxtFaktur->setFocus();
        d->TxtFaktur->setText("RM-1");
        QTest::keyClick(d->TxtFaktur, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f.jumlah(), 0);
        QTest::keyClick(d->TxtFaktur, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(f.jumlah(), 1);
        // The save by key closes and deletes the dialog, like a click on CmdSimpan.
        QTRY_VERIFY(!d);

        w.tambah();
        d = w.dialogInput();
        d->show();
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        d->TxtFaktur->setFocus();
        d->TxtFaktur->setText("RM-2");
        QTest::keyClick(d->TxtFaktur, Qt::Key_K, Qt::AltModifier);
        QTRY_VERIFY(!d);
        // Still one row: the Alt+K close stored nothing for RM-2.
        QCOMPARE(f.jumlah(), 1);
    }
};

QTEST_MAIN(TestAaRMInput)
#include "test_aarminput.moc"
