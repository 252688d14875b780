// The diagnosis list with its category box, the diagnosis entry dialog and the export.

#include "catalogues/aadiagnosis.h"
#include "catalogues/aakataloginput.h"
#include "controls/aturanpapanketik.h"
#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/globals.h"
#include "fixture.h"
#include "support/ketikan.h"
#include "support/workbookuji.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

using namespace kliniva;
using catalogues::AaDiagnosis;
using catalogues::AaKatalogInput;
using testing::KatalogFixture;
using testing::kolomDaftar;

namespace {

// A catalogue with every kind of category: a stored category in two spellings of case,
// one with a blank at its end, one with an apostrophe, the empty text, none, one that
// reads "Semua", and a row without a code.
void isiKatalog(KatalogFixture& f)
{
    f.diagnosis("B1", "Batuk", "kering", "Umum", "150.000");
    f.diagnosis("A2", "Anemia", QVariant(), "Anak's", "Rp 5000");
    f.diagnosis("C3", "Cacar", "", "", QVariant());
    f.diagnosis("D4", "Demam", QVariant(), QVariant(), "2500");
    f.diagnosis("E5", "Eksim", QVariant(), "Umum ", "0");
    f.diagnosis("", "Tanpa kode", QVariant(), "Umum", "1");
    f.diagnosis("F6", "Flu", QVariant(), "Semua", "3");
    f.diagnosis("b0", "Bronkitis", QVariant(), "UMUM", "4");
}

QStringList entri(const QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// The entries after the first, in lower case and sorted: which spelling of a category
// stored in two cases the database returns is its own choice.
QStringList kategoriTersimpan(QStringList e)
{
    for (QString& t : e)
        t = t.toLower();
    e.sort();
    return e;
}

QVariantList baris(const QString& kode)
{
    const core::Rows r = core::Koneksi().query(
        QStringLiteral("SELECT Kode, Nama, Keterangan, Biaya, Kategori FROM MASTERDIAGNOSIS WHERE Kode = ?"), {kode});
    return r.empty() ? QVariantList() : r.data.front();
}

// The rows of the last exported workbook, header first; empty cells as "".
QList<QStringList> bacaEkspor(const KatalogFixture& f)
{
    QList<QStringList> out;
    if (f.opener.opened.isEmpty())
        return out;
    const testing::WorkbookContent c = testing::bacaWorkbook(f.opener.opened.last());
    if (!c.ok || c.sheets.isEmpty())
        return out;
    for (const QVariantList& row : c.sheets.first().rows) {
        QStringList r;
        for (int k = 0; k < 5; ++k)
            r << row.value(k).toString();
        out << r;
    }
    return out;
}

} // namespace

class TestDiagnosis : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { testing::prosesAcara(); }

    void loadingFillsTheBoxAndListsEveryCodedDiagnosis()
    {
        KatalogFixture f;
        isiKatalog(f);
        AaDiagnosis w;
        QCOMPARE(w.objectName(), QStringLiteral("AaDiagnosis"));
        QStringList judul;
        for (int c = 0; c < w.model()->columnCount(); ++c)
            judul << w.model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(judul, (QStringList{"NO", "KODE", "DESKRIPSI", "KETERANGAN", "KATEGORI", "BIAYA"}));
        QCOMPARE(w.TxtKategori()->currentText(), QStringLiteral("SEMUA"));
        // "SEMUA" first, then each stored category once (the database compares them without
        // regard to case); the empty text gives an empty entry, a missing category none.
        const QStringList e = entri(w.TxtKategori());
        QCOMPARE(e.first(), QStringLiteral("SEMUA"));
        QCOMPARE(kategoriTersimpan(e.mid(1)), (QStringList{"", "anak's", "semua", "umum", "umum "}));
        QCOMPARE(kolomDaftar(w, 1), (QStringList{"A2", "b0", "B1", "C3", "D4", "E5", "F6"}));
        // Fee numbers; a diagnosis without a fee shows an empty cell.
        QCOMPARE(kolomDaftar(w, 5), (QStringList{"0", "4", "150", "", "2500", "0", "3"}));
        QCOMPARE(w.model()->sel(2, 3), QStringLiteral("kering"));
    }

    void categoryFilter_data()
    {
        QTest::addColumn<QString>("kategori");
        QTest::addColumn<QStringList>("kode");
        const QStringList semua{"A2", "b0", "B1", "C3", "D4", "E5", "F6"};
        QTest::newRow("SEMUA") << "SEMUA" << semua;
        QTest::newRow("semua, lower case") << "semua" << semua;
        QTest::newRow("SeMuA with blanks around it") << "  SeMuA  " << semua;
        QTest::newRow("a stored category reading Semua is no filter") << "Semua" << semua;
        QTest::newRow("a category, case ignored") << "umum" << QStringList{"b0", "B1"};
        QTest::newRow("a blank at the end counts") << "Umum " << QStringList{"E5"};
        QTest::newRow("an apostrophe") << "Anak's" << QStringList{"A2"};
        QTest::newRow("empty box: the empty category only") << "" << QStringList{"C3"};
        QTest::newRow("a category nobody carries") << "Jantung" << QStringList{};
        QTest::newRow("pattern characters are plain") << "Um%" << QStringList{};
    }
    void categoryFilter()
    {
        QFETCH(QString, kategori);
        QFETCH(QStringList, kode);
        KatalogFixture f;
        isiKatalog(f);
        AaDiagnosis w;
        w.TxtKategori()->setEditText(kategori);
        QCOMPARE(kolomDaftar(w, 1), kode);
        // Every fill keeps the filter: "Refresh" and a deletion alike.
        testing::klik(w.tombol("CmdRefresh"));
        QCOMPARE(kolomDaftar(w, 1), kode);
        if (!kode.isEmpty()) {
            w.DELETEHAPUS();
            QCOMPARE(kolomDaftar(w, 1), kode.mid(1));
        }
        QCOMPARE(w.TxtKategori()->currentText(), kategori);
    }

    void searchIgnoresTheCategory()
    {
        KatalogFixture f;
        isiKatalog(f);
        AaDiagnosis w;
        w.TxtKategori()->setEditText("Anak's");
        QCOMPARE(kolomDaftar(w, 1), QStringList{"A2"});
        // The four columns joined: the last letter of a code and the first of its name.
        w.TxtCari()->setText("1B");
        w.LakukanPencarian();
        QCOMPARE(kolomDaftar(w, 1), QStringList{"B1"});
        // An empty text finds every row, the one without a code included.
        w.TxtCari()->setText("");
        w.LakukanPencarian();
        QCOMPARE(kolomDaftar(w, 1), (QStringList{"", "A2", "b0", "B1", "C3", "D4", "E5", "F6"}));
        // So does a percent sign alone: it is a wildcard of the pattern.
        w.TxtCari()->setText("%");
        w.LakukanPencarian();
        QCOMPARE(kolomDaftar(w, 1), (QStringList{"", "A2", "b0", "B1", "C3", "D4", "E5", "F6"}));
        // Over the note and the category too, and the fee is not searched.
        w.TxtCari()->setText("keringUmum");
        w.LakukanPencarian();
        QCOMPARE(kolomDaftar(w, 1), QStringList{"B1"});
        w.TxtCari()->setText("2500");
        w.LakukanPencarian();
        QCOMPARE(w.model()->rowCount(), 0);
        QCOMPARE(w.TxtKategori()->currentText(), QStringLiteral("Anak's"));
        testing::klik(w.tombol("CmdRefresh"));
        QCOMPARE(kolomDaftar(w, 1), QStringList{"A2"});
    }

    void pickingAnEntryFillsTheList()
    {
        KatalogFixture f;
        isiKatalog(f);
        AaDiagnosis w;
        QComboBox* box = w.TxtKategori();
        const int umum = box->findText("Umum", Qt::MatchFixedString);
        QVERIFY(umum > 0);
        box->setCurrentIndex(umum);
        emit box->activated(umum);
        QCOMPARE(kolomDaftar(w, 1), (QStringList{"b0", "B1"}));
        // Picking the same entry again, with the text unchanged, reads the table again.
        testing::prosesAcara();
        f.diagnosis("G7", "Gastritis", QVariant(), "Umum", "5");
        emit box->activated(umum);
        QCOMPARE(kolomDaftar(w, 1), (QStringList{"b0", "B1", "G7"}));
    }

    void importFollowsTheAddRightExportIsAlwaysThere()
    {
        KatalogFixture f;
        f.operatorDenganHak("ani", "Diagnosis", "False", "True", "True");
        core::NamaUser = QStringLiteral("ani");
        AaDiagnosis w;
        w.aktivasi();
        QVERIFY(w.CmdTambah()->isHidden());
        QVERIFY(!w.CmdRubah()->isHidden());
        QVERIFY(w.tombol("CmdImport")->isHidden());
        QVERIFY(!w.tombol("CmdEksport")->isHidden());
    }

    void dialogOffersStoredCategoriesAndSavesFiveValues()
    {
        KatalogFixture f;
        isiKatalog(f);
        AaDiagnosis w;
        w.TxtKategori()->setEditText(" Baru ");
        QCOMPARE(w.model()->rowCount(), 0);
        w.tambah();
        QPointer<AaKatalogInput> d = w.dialogInput();
        QVERIFY(d);
        QCOMPARE(d->objectName(), QStringLiteral("AaDiagnosisInput"));
        QVERIFY(!d->modeEditAktif());
        // No "SEMUA" entry of its own.
        QCOMPARE(kategoriTersimpan(entri(d->TxtKategori)), (QStringList{"", "anak's", "semua", "umum", "umum "}));
        QCOMPARE(d->TxtKategori->currentText(), QString());
        d->TxtKode->setText("  H8 ");
        d->TxtNama->setPlainText(" Hepatitis\nA ");
        d->TxtKeterangan->setPlainText("  ");
        d->TxtKategori->setEditText(" Baru ");
        d->TxtBiaya->setText("150.000");
        testing::klik(d->CmdSimpan);
        QCOMPARE(f.pesan(), QStringList{" Data berhasil disimpan    "});
        QCOMPARE(baris("H8"), (QVariantList{"H8", " Hepatitis\r\nA ", "  ", "150", " Baru "}));
        // Listed at once under the box's category; the box offers it only when reopened.
        QCOMPARE(kolomDaftar(w, 1), QStringList{"H8"});
        QVERIFY(!entri(w.TxtKategori()).contains(" Baru "));
    }

    // Typed from the keyboard, a category stays as typed: not completed to a stored one, not
    // swapped for one in another letter case. The list filters by it and the dialog stores it.
    void typedCategoryStaysAsTyped_data()
    {
        QTest::addColumn<QString>("ketikan");
        QTest::addColumn<QStringList>("kode");
        QTest::newRow("start of a stored category") << "Um" << QStringList();
        QTest::newRow("stored category in other case") << "umum" << QStringList{"b0", "B1"};
    }
    void typedCategoryStaysAsTyped()
    {
        QFETCH(QString, ketikan);
        QFETCH(QStringList, kode);
        controls::pasangAturanPapanKetik();
        KatalogFixture f;
        isiKatalog(f);
        AaDiagnosis w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.TxtKategori()->setFocus();
        w.TxtKategori()->clearEditText();
        testing::ketik(&w, ketikan);
        testing::tekan(&w, Qt::Key_Tab);
        QCOMPARE(w.TxtKategori()->currentText(), ketikan);
        QStringList daftar = kolomDaftar(w, 1);
        daftar.sort(Qt::CaseInsensitive);
        QCOMPARE(daftar, kode);

        w.tambah();
        QPointer<AaKatalogInput> d = w.dialogInput();
        QVERIFY(d);
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        d->TxtKode->setText("K9");
        d->TxtNama->setPlainText("Kolik");
        d->TxtKategori->setFocus();
        testing::ketik(d, ketikan);
        testing::tekan(d, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d->TxtBiaya));
        QCOMPARE(d->TxtKategori->currentText(), ketikan);
        testing::tekan(d, Qt::Key_S, Qt::AltModifier);
        QTRY_VERIFY(!d);
        QCOMPARE(baris("K9").value(4).toString(), ketikan);
    }

    void dialogChecksAndDuplicateCode()
    {
        KatalogFixture f;
        isiKatalog(f);
        AaDiagnosis w;
        w.tambah();
        QPointer<AaKatalogInput> d = w.dialogInput();
        d->show();
        testing::klik(d->CmdSimpan);
        QCOMPARE(f.pesan(), QStringList{"     Kode harus diisi    "});
        d->TxtKode->setText("b1");
        testing::klik(d->CmdSimpan);
        QCOMPARE(f.pesan().last(), QStringLiteral("     Deskripsi harus diisi    "));
        d->TxtNama->setPlainText("Lain");
        testing::klik(d->CmdSimpan);
        QCOMPARE(f.pesan().last(), QStringLiteral("Data dengan kode yang sama sudah ada dalam daftar!"));
        QCOMPARE(baris("B1").value(1), QVariant("Batuk"));
        QVERIFY(d && d->isVisible());
        d->close();
    }

    void editFillsEveryFieldAndKeepsAnUnlistedCategory()
    {
        KatalogFixture f;
        isiKatalog(f);
        AaDiagnosis w;
        w.TxtKategori()->setEditText("");
        QCOMPARE(kolomDaftar(w, 1), QStringList{"C3"});
        w.edit();
        QPointer<AaKatalogInput> d = w.dialogInput();
        QVERIFY(d && d->modeEditAktif());
        QCOMPARE(d->TxtKode->text(), QStringLiteral("C3"));
        QCOMPARE(d->TxtNama->toPlainText(), QStringLiteral("Cacar"));
        QCOMPARE(d->TxtBiaya->text(), QString()); // no fee stored
        QCOMPARE(d->TxtKategori->currentText(), QString());
        d->TxtKategori->setEditText("Kulit");
        testing::klik(d->CmdSimpanEdit);
        QCOMPARE(f.pesan(), QStringList{" Data berhasil disimpan    "});
        // Only the category was changed: the empty note stays empty, the fee without a value.
        const QVariantList c3 = baris("C3");
        QCOMPARE(c3.value(4).toString(), QStringLiteral("Kulit"));
        QCOMPARE(c3.value(1).toString(), QStringLiteral("Cacar"));
        QVERIFY(!c3.value(2).isNull() && c3.value(2).toString().isEmpty());
        QVERIFY(c3.value(3).isNull());
        QCOMPARE(w.model()->rowCount(), 0); // no longer under the empty category

        w.TxtKategori()->setEditText("Anak's");
        w.edit();
        d = w.dialogInput();
        QCOMPARE(d->TxtBiaya->text(), QStringLiteral("0"));   // Rp 5000
        QCOMPARE(d->TxtKeterangan->toPlainText(), QString()); // no note stored
        QCOMPARE(d->TxtKategori->currentText(), QStringLiteral("Anak's"));
        d->close();
    }

    // An entry another program wrote, with a fee in another form, no note and a category
    // longer than the box takes: the box shows it whole, and an edit of the description
    // writes the description alone; on both back-ends.
    void editWritesOnlyWhatTheOperatorChanged_data() { testing::barisUjung(); }
    void editWritesOnlyWhatTheOperatorChanged()
    {
        FIXTURE_UJUNG(KatalogFixture, f);
        const bool server = core::Koneksi().backend() == core::Backend::MariaDB;
        const QString kategori(server ? 250 : 300, QLatin1Char('k'));
        f.diagnosis("D1", "Flu", QVariant(), kategori, "Rp 5.000");
        AaDiagnosis w;
        w.TxtKategori()->setEditText(kategori);
        w.edit();
        QPointer<AaKatalogInput> d = w.dialogInput();
        QVERIFY(d && d->modeEditAktif());
        QCOMPARE(d->TxtKategori->currentText(), kategori);
        QCOMPARE(d->TxtBiaya->text(), QStringLiteral("0"));
        d->TxtNama->setPlainText("Influenza");
        testing::klik(d->CmdSimpanEdit);
        QCOMPARE(f.pesan().last(), QStringLiteral(" Data berhasil disimpan    "));
        const core::Rows r = core::Koneksi().query("SELECT Kode, Nama, Keterangan, Biaya, Kategori FROM MASTERDIAGNOSIS");
        QCOMPARE(r.size(), 1);
        QCOMPARE(r.text(0, "Nama"), QStringLiteral("Influenza"));
        QVERIFY(r.value(0, "Keterangan").isNull());
        QCOMPARE(r.text(0, "Biaya"), QStringLiteral("Rp 5.000"));
        QCOMPARE(r.text(0, "Kategori"), kategori);

        // The fee changed is written as its leading number.
        w.edit();
        d = w.dialogInput();
        d->TxtBiaya->setText("7500 rupiah");
        testing::klik(d->CmdSimpanEdit);
        QCOMPARE(f.nilai("SELECT Biaya FROM MASTERDIAGNOSIS").toString(), QStringLiteral("7500"));
        QCOMPARE(f.nilai("SELECT Kategori FROM MASTERDIAGNOSIS").toString(), kategori);
    }

    void exportHoldsTheCategoryOfTheBox_data()
    {
        QTest::addColumn<QString>("kategori");
        QTest::addColumn<QStringList>("kode");
        QTest::newRow("SEMUA") << "SEMUA" << QStringList{"A2", "b0", "B1", "C3", "D4", "E5", "F6"};
        QTest::newRow(" semua ") << " semua " << QStringList{"A2", "b0", "B1", "C3", "D4", "E5", "F6"};
        QTest::newRow("Umum") << "Umum" << QStringList{"b0", "B1"};
        QTest::newRow("empty box") << "" << QStringList{"C3"};
        QTest::newRow("nobody's category: header alone") << "Jantung" << QStringList{};
    }
    void exportHoldsTheCategoryOfTheBox()
    {
        QFETCH(QString, kategori);
        QFETCH(QStringList, kode);
        KatalogFixture f;
        isiKatalog(f);
        AaDiagnosis w;
        w.TxtKategori()->setEditText(kategori);
        // A search in the window does not narrow the export.
        w.TxtCari()->setText("Batuk");
        w.LakukanPencarian();
        testing::klik(w.tombol("CmdEksport"));
        QTRY_COMPARE_WITH_TIMEOUT(f.opener.opened.size(), 1, 30000);
        QVERIFY(f.pesan().isEmpty());
        const QList<QStringList> rows = bacaEkspor(f);
        QVERIFY(!rows.isEmpty());
        QCOMPARE(rows.first(), (QStringList{"Kode", "Nama", "Keterangan", "Kategori", "Harga"}));
        QStringList dapat;
        for (int i = 1; i < rows.size(); ++i)
            dapat << rows.at(i).first();
        QCOMPARE(dapat, kode);
        for (int i = 1; i < rows.size(); ++i) {
            const QString fee = baris(rows.at(i).first()).value(3).toString();
            QCOMPARE(rows.at(i).at(4), fee); // the fee as stored, empty when there is none
        }
        if (kode.contains("B1")) {
            const int i = kode.indexOf("B1") + 1;
            QCOMPARE(rows.at(i), (QStringList{"B1", "Batuk", "kering", "Umum", "150.000"}));
        }
    }
};

QTEST_MAIN(TestDiagnosis)
#include "test_diagnosis.moc"
