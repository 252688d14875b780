// Reading sheets into preview rows, converting cell texts, writing preview rows into the
// diagnosis, patient and visit tables, and the patient export imported back.

#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "fixture.h"
#include "import/importxls.h"
#include "patients/aapasien.h"
#include "platform/workbookreader.h"
#include "support/hurufpanjang.h"
#include "support/largeworkbooks.h"
#include "support/serverditahan.h"

#include "support/workbookfixtures.h"
#include "support/xlsfixtures.h"

#include <QFileInfo>
#include <QLocale>
#include <QTest>

#include <tuple>

using namespace kliniva;
using namespace kliniva::import_;
using testing::ImportFixture;

namespace {

const QString kNull = QStringLiteral("<null>");

HasilImport impor(const DefinisiImport& def, const QList<QStringList>& baris, ModeImport mode = ModeImport::Normal)
{
    return testing::imporBaris(def, baris, mode);
}

// The rows as a preview holds them, the cell `kolom` (from 0) of every row standing for `isi`.
HasilImport imporDengan(const DefinisiImport& def, const QList<QStringList>& baris, int kolom, IsiSel isi,
                        ModeImport mode = ModeImport::Normal)
{
    TabelPratinjau tabel(int(def.kolom.size()));
    for (const QStringList& b : baris) {
        QList<IsiSel> jenis(def.kolom.size(), IsiSel::Nilai);
        jenis[kolom] = isi;
        tabel.tambah(b, jenis);
    }
    return jalankanImport(def, tabel, mode);
}

// A diagnosis preview row: Kode, Nama, Keterangan, Harga, Kategori.
QStringList diag(const QString& kode, const QString& nama, const QString& ket = {}, const QString& harga = {},
                 const QString& kat = {})
{
    return {kode, nama, ket, harga, kat};
}

const QStringList kKolomDiag{QStringLiteral("Kode"), QStringLiteral("Nama"), QStringLiteral("Keterangan"),
                             QStringLiteral("Biaya"), QStringLiteral("Kategori")};

// A patient preview row with the given sub-items (1-based) filled.
QStringList pasien(std::initializer_list<std::pair<int, QString>> isi)
{
    QStringList r;
    for (int i = 0; i < 15; ++i)
        r << QString();
    for (const auto& [k, v] : isi)
        r[k - 1] = v;
    return r;
}

// The patients' preview of the sheet `sheet` of the workbook at `path`, as the window reads
// it; false, with `galat`, when it was not read.
bool pratinjauPasien(const QString& path, const QString& sheet, TabelPratinjau& tabel, QString& galat)
{
    const bool ok = bukaBukuKerja(path, &galat) && bacaSheet(sheet, definisiPasien(), tabel, &galat);
    tutupBukuKerja();
    return ok;
}

// The rows of a test of one sheet as .xls and as .xlsx (column "xls"), on each back end.
void keduaFormat()
{
    testing::kolomUjung();
    QTest::addColumn<bool>("xls");
    for (const testing::Ujung u : testing::semuaUjung) {
        testing::barisUjung(u, ".xls") << true;
        testing::barisUjung(u, ".xlsx") << false;
    }
}

QStringList visit(std::initializer_list<std::pair<int, QString>> isi)
{
    QStringList r;
    for (int i = 0; i < 23; ++i)
        r << QString();
    for (const auto& [k, v] : isi)
        r[k - 1] = v;
    return r;
}

} // namespace

class TestImportData : public QObject {
    Q_OBJECT

private slots:
    void teksSel_data()
    {
        QTest::addColumn<QVariant>("sel");
        QTest::addColumn<QString>("teks");
        QTest::addColumn<IsiSel>("isi");
        const IsiSel nilai = IsiSel::Nilai;
        QTest::newRow("empty") << QVariant() << QString() << nilai;
        QTest::newRow("text kept untrimmed") << QVariant(QStringLiteral(" a ")) << QStringLiteral(" a ") << nilai;
        QTest::newRow("whole number") << QVariant(150000.0) << QStringLiteral("150000") << nilai;
        QTest::newRow("fraction") << QVariant(12.5) << QStringLiteral("12.5") << nilai;
        QTest::newRow("negative") << QVariant(-3.0) << QStringLiteral("-3") << nilai;
        QTest::newRow("date") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0))) << QStringLiteral("3/5/2024")
                              << nilai;
        QTest::newRow("date and time") << QVariant(QDateTime(QDate(2024, 12, 25), QTime(14, 5, 9)))
                                       << QStringLiteral("12/25/2024 2:05:09 PM") << nilai;
        QTest::newRow("a date the workbook cannot tell") << QVariant(QDate()) << teksTanggalTakPasti()
                                                         << IsiSel::TanggalTakPasti;
        QTest::newRow("a span of time as its format shows it")
            << QVariant::fromValue(platform::ShownTime{1.5, QStringLiteral("36:00")}) << QStringLiteral("36:00")
            << nilai;
        QTest::newRow("a time of day as its format shows it")
            << QVariant::fromValue(platform::ShownTime{1.5, QStringLiteral("12:00")}) << QStringLiteral("12:00")
            << nilai;
        QTest::newRow("true") << QVariant(true) << QStringLiteral("True") << nilai;
        QTest::newRow("an error value") << QVariant::fromValue(platform::CellWithoutValue{QStringLiteral("#DIV/0!")})
                                        << QStringLiteral("(galat #DIV/0!)") << IsiSel::Galat;
        QTest::newRow("a formula without its result") << QVariant::fromValue(platform::CellWithoutValue{})
                                                      << QStringLiteral("(rumus tanpa hasil)")
                                                      << IsiSel::RumusTanpaHasil;
        // Texts typed as the preview shows cells without value are texts.
        QTest::newRow("a text like an error value") << QVariant(QStringLiteral("(galat #N/A)"))
                                                    << QStringLiteral("(galat #N/A)") << nilai;
        QTest::newRow("a text like a formula without result") << QVariant(QStringLiteral("(rumus tanpa hasil)"))
                                                              << QStringLiteral("(rumus tanpa hasil)") << nilai;
        QTest::newRow("a text like an unsure date") << QVariant(teksTanggalTakPasti()) << teksTanggalTakPasti()
                                                    << nilai;
    }
    void teksSel()
    {
        QFETCH(QVariant, sel);
        QFETCH(QString, teks);
        QFETCH(IsiSel, isi);
        QCOMPARE(import_::teksSel(sel), teks);
        QCOMPARE(import_::isiSel(sel), isi);
    }

    // Why a cell holds no value is told by what it stands for; its text only names the
    // error value.
    void selTanpaNilai_data()
    {
        QTest::addColumn<IsiSel>("isi");
        QTest::addColumn<QString>("teks");
        QTest::addColumn<QString>("sebab"); // empty: the cell holds a value
        for (const QString& t : {QStringLiteral("(galat #N/A)"), QStringLiteral("(rumus tanpa hasil)"),
                                 teksTanggalTakPasti(), QStringLiteral("(galat pembayaran)"), QString()})
            QTest::newRow(qPrintable(QStringLiteral("the value \"%1\"").arg(t))) << IsiSel::Nilai << t << QString();
        QTest::newRow("#DIV/0!") << IsiSel::Galat << QStringLiteral("(galat #DIV/0!)")
                                 << QStringLiteral("berisi nilai galat #DIV/0!");
        QTest::newRow("#VALUE! between blanks") << IsiSel::Galat << QStringLiteral(" (galat #VALUE!) ")
                                                << QStringLiteral("berisi nilai galat #VALUE!");
        QTest::newRow("a formula without its result") << IsiSel::RumusTanpaHasil << teksTanpaNilai(QString())
                                                      << QStringLiteral("berisi rumus yang tersimpan tanpa hasilnya");
        QTest::newRow("a date the workbook cannot tell")
            << IsiSel::TanggalTakPasti << teksTanggalTakPasti()
            << QStringLiteral("berisi tanggal sebelum 1 Maret 1900 yang tidak dapat dibaca dengan pasti");
    }
    void selTanpaNilai()
    {
        QFETCH(IsiSel, isi);
        QFETCH(QString, teks);
        QFETCH(QString, sebab);
        QCOMPARE(import_::selTanpaNilai(isi, teks).value_or(QString()), sebab);
    }

    // Texts typed as the preview shows cells without value are stored as typed, in the key
    // as in any other column; the cells that hold no value show the same texts in the
    // preview, are left out and named in the note. The same sheet as .xls and as .xlsx.
    void typedMarkersAreStoredAsTyped_data() { keduaFormat(); }
    void typedMarkersAreStoredAsTyped()
    {
        QFETCH(bool, xls);
        FIXTURE_UJUNG(ImportFixture, f);
        const QString galatNA = QStringLiteral("(galat #N/A)");
        const QString galatDiv = QStringLiteral("(galat #DIV/0!)");
        const QString rumus = QStringLiteral("(rumus tanpa hasil)");
        const QString lama = teksTanggalTakPasti();
        const QString path = f.workbookTanpaNilai(xls);
        QVERIFY(!path.isEmpty());
        QString galat;
        TabelPratinjau tabel;
        QVERIFY2(pratinjauPasien(path, QStringLiteral("Pasien"), tabel, galat), qPrintable(galat));

        // Kode, Nama, Alamat, LahirTanggal, Alergi of each preview row.
        const QList<QStringList> pratinjau = testing::semuaBaris(tabel);
        QCOMPARE(pratinjau.size(), 4);
        const auto pilih = [](const QStringList& b) { return QStringList{b[0], b[1], b[2], b[7], b[3]}; };
        QCOMPARE(pilih(pratinjau[0]), (QStringList{"P1", galatNA, rumus, lama, galatDiv}));
        QCOMPARE(pilih(pratinjau[1]), (QStringList{galatDiv, "kunci yang diketik", "", "", ""}));
        QCOMPARE(pilih(pratinjau[2]), (QStringList{"P3", galatNA, rumus, lama, galatDiv}));
        QCOMPARE(pilih(pratinjau[3]), (QStringList{galatDiv, "kunci galat", "", "", ""}));
        const QList<IsiSel> nilai(15, IsiSel::Nilai);
        QCOMPARE(tabel.barisIsi(0), nilai);
        QCOMPARE(tabel.barisIsi(1), nilai);
        QList<IsiSel> tanpa = nilai;
        tanpa[1] = IsiSel::Galat;
        tanpa[2] = IsiSel::RumusTanpaHasil;
        tanpa[3] = IsiSel::Galat;
        tanpa[7] = IsiSel::TanggalTakPasti;
        QCOMPARE(tabel.barisIsi(2), tanpa);
        QCOMPARE(tabel.isi(3, 0), IsiSel::Galat);

        const HasilImport h = jalankanImport(definisiPasien(), tabel, ModeImport::Normal);
        QCOMPARE(h.ditambah, 3);
        QCOMPARE(h.gagal, QStringList{QStringLiteral("Baris 4: Kode kosong (sel itu berisi nilai galat #DIV/0!)")});
        // A typed text in a date column is no date: left out, and named by its text.
        QCOMPARE(h.catatan,
                 (QStringList{QStringLiteral("Baris 1: LahirTanggal \"%1\" bukan tanggal; kolom itu tidak diisi").arg(lama),
                              QStringLiteral("Baris 3: Nama berisi nilai galat #N/A; kolom itu tidak diisi"),
                              QStringLiteral("Baris 3: Alamat berisi rumus yang tersimpan tanpa hasilnya; kolom itu "
                                             "tidak diisi"),
                              QStringLiteral("Baris 3: Alergi berisi nilai galat #DIV/0!; kolom itu tidak diisi"),
                              QStringLiteral("Baris 3: LahirTanggal berisi tanggal sebelum 1 Maret 1900 yang tidak "
                                             "dapat dibaca dengan pasti; kolom itu tidak diisi")}));
        const QStringList kolom{"Nama", "Alamat", "Alergi", "LahirTanggal"};
        QCOMPARE(f.baris("MASTERPASIEN", "Kode", "P1", kolom), (QStringList{galatNA, rumus, galatDiv, kNull}));
        QCOMPARE(f.baris("MASTERPASIEN", "Kode", galatDiv, kolom),
                 (QStringList{"kunci yang diketik", kNull, kNull, kNull}));
        QCOMPARE(f.baris("MASTERPASIEN", "Kode", "P3", kolom), (QStringList{kNull, kNull, kNull, kNull}));
        QCOMPARE(f.hitung("MASTERPASIEN"), 3);
    }

    // A formula saved without its result is a cell without value, as openpyxl saves every
    // formula in an .xlsx (an empty or blank value) and Python's xlwt in an .xls (an empty
    // text in place of every result, the workbook never calculated): the preview shows it as
    // one, the import leaves its column with a note, and a key that is such a cell leaves its
    // row with the reason. Before, such cells were passed over as empty: nothing stored and
    // nothing said (in an .xls the key's row only "Kode kosong").
    void formulaWithAnEmptyResultIsTold_data() { keduaFormat(); }
    void formulaWithAnEmptyResultIsTold()
    {
        QFETCH(bool, xls);
        FIXTURE_UJUNG(ImportFixture, f);
        QString path;
        if (xls) {
            testing::BiffBook book;
            const auto teks = [](int row, int col, const char* isi) {
                return testing::biffLabel8(row, col, QString::fromLatin1(isi));
            };
            book.sheets << testing::BiffSheet{
                QStringLiteral("Pasien"),
                teks(0, 0, "Kode") + teks(0, 1, "Nama") + teks(0, 2, "Alamat") + teks(1, 0, "P1") + teks(1, 1, "Budi")
                    + testing::biffFormulaEmptyText(1, 2) + testing::biffFormulaEmptyText(2, 0) + teks(2, 1, "Ani")};
            path = f.folder.filePath(QStringLiteral("rumus-kosong.xls"));
            QVERIFY(testing::writeXls(path, book));
        } else {
            const auto teks = [](const char* ref, const char* isi) {
                return "<c r=\"" + QByteArray(ref) + "\" t=\"inlineStr\"><is><t>" + isi + "</t></is></c>";
            };
            const QByteArray isi = "<row r=\"1\">" + teks("A1", "Kode") + teks("B1", "Nama") + teks("C1", "Alamat")
                + "</row><row r=\"2\">" + teks("A2", "P1") + teks("B2", "Budi")
                + "<c r=\"C2\"><f>A2&amp;\" jalan\"</f><v></v></c></row><row r=\"3\"><c r=\"A3\"><f>1+1</f><v> </v></c>"
                + teks("B3", "Ani") + "</row>";
            path = f.workbookMentah(QStringLiteral("rumus-kosong.xlsx"), {{QStringLiteral("Pasien"), isi}});
        }
        QString galat;
        TabelPratinjau tabel;
        QVERIFY2(pratinjauPasien(path, QStringLiteral("Pasien"), tabel, galat), qPrintable(galat));
        const QString rumus = teksTanpaNilai(QString());
        QCOMPARE(testing::semuaBaris(tabel),
                 (QList<QStringList>{pasien({{1, "P1"}, {2, "Budi"}, {3, rumus}}), pasien({{1, rumus}, {2, "Ani"}})}));
        QCOMPARE(tabel.isi(0, 2), IsiSel::RumusTanpaHasil);
        QCOMPARE(tabel.isi(1, 0), IsiSel::RumusTanpaHasil);

        const HasilImport h = jalankanImport(definisiPasien(), tabel, ModeImport::Normal);
        QCOMPARE(h.ditambah, 1);
        QCOMPARE(h.gagal, QStringList{QStringLiteral(
                              "Baris 2: Kode kosong (sel itu berisi rumus yang tersimpan tanpa hasilnya)")});
        QCOMPARE(h.catatan, QStringList{QStringLiteral(
                                "Baris 1: Alamat berisi rumus yang tersimpan tanpa hasilnya; kolom itu tidak diisi")});
        QCOMPARE(f.baris("MASTERPASIEN", "Kode", "P1", {"Nama", "Alamat"}), (QStringList{"Budi", kNull}));
        QCOMPARE(f.hitung("MASTERPASIEN"), 1);
    }

    // A date cell whose format shows it by sections reaches the import as the sheet shows
    // it: a date in a date's section is stored as that date, a section that hides an empty
    // date leaves the column as a blank cell does, and a number in a section of digits is
    // that number. Before, 45000 after a first section of words or digits was a number, its
    // date refused as "bukan tanggal", and 5 before a section of digits a date before 1900,
    // left out.
    void datesShownBySectionsAreImported_data() { keduaFormat(); }
    void datesShownBySectionsAreImported()
    {
        QFETCH(bool, xls);
        FIXTURE_UJUNG(ImportFixture, f);
        const auto angka = [](double nilai, const char* format) {
            return testing::FormattedCell(testing::FormattedNumber{nilai, QString::fromLatin1(format)});
        };
        const QString path = f.folder.filePath(xls ? QStringLiteral("seksi.xls") : QStringLiteral("seksi.xlsx"));
        QVERIFY(testing::writeFormattedSheet(
            path, xls,
            {{QStringLiteral("Kode"), QStringLiteral("LahirTanggal"), QStringLiteral("TanggalRegistrasi"),
              QStringLiteral("Umur")},
             {QStringLiteral("P1"), angka(45000, "[=0]\"-\";dd/mm/yyyy"), angka(0, "[<=0]\"\";dd/mm/yyyy"),
              angka(5, "[>=1000]dd/mm/yyyy;0")},
             {QStringLiteral("P2"), angka(45000, "[<100]0;dd/mm/yyyy"), angka(45000.5, "[<=0]\"\";dd/mm/yyyy h:mm"),
              angka(45, "[<100]0;dd/mm/yyyy")}}));
        QString galat;
        TabelPratinjau tabel;
        QVERIFY2(pratinjauPasien(path, QStringLiteral("Data"), tabel, galat), qPrintable(galat));
        QCOMPARE(testing::semuaBaris(tabel),
                 (QList<QStringList>{pasien({{1, "P1"}, {5, "5"}, {8, "3/15/2023"}}),
                                     pasien({{1, "P2"}, {5, "45"}, {8, "3/15/2023"}, {14, "3/15/2023 12:00:00 PM"}})}));

        const HasilImport h = jalankanImport(definisiPasien(), tabel, ModeImport::Normal);
        QCOMPARE(h.ditambah, 2);
        QCOMPARE(h.gagal, QStringList());
        QCOMPARE(h.catatan, QStringList());
        const QStringList kolom{"LahirTanggal", "TanggalRegistrasi", "Umur"};
        const QString lahir = f.baris("MASTERPASIEN", "Kode", "P1", {"LahirTanggal"}).value(0);
        QVERIFY2(lahir.startsWith(QLatin1String("2023-03-15")), qPrintable(lahir));
        QCOMPARE(f.baris("MASTERPASIEN", "Kode", "P1", kolom), (QStringList{lahir, kNull, "5"}));
        QCOMPARE(f.baris("MASTERPASIEN", "Kode", "P2", kolom), (QStringList{lahir, "2023-03-15 12:00:00", "45"}));
    }

    // A number in a time format reaches the preview as the sheet shows it, and the import
    // takes that text: a time of day in a format without a date shows its time, whatever
    // whole days stand before it (before, a day and a half in "hh:mm" was a date that could
    // not be told, and a date's morning a date-time), a span of time its whole span. In a
    // date column such a text is no date, left out with a note; a date-time stays one.
    void timesAsTheSheetShowsThem_data() { keduaFormat(); }
    void timesAsTheSheetShowsThem()
    {
        QFETCH(bool, xls);
        FIXTURE_UJUNG(ImportFixture, f);
        const QString path = f.workbookWaktu(xls);
        QVERIFY(!path.isEmpty());
        QString galat;
        TabelPratinjau tabel;
        QVERIFY2(pratinjauPasien(path, QStringLiteral("Data"), tabel, galat), qPrintable(galat));

        QCOMPARE(testing::semuaBaris(tabel),
                 QList<QStringList>{pasien({{1, "P1"},
                                            {3, "12:00"},
                                            {4, "36:00"},
                                            {8, "18:00"},
                                            {10, "6:00 AM"},
                                            {13, "23:59:59"},
                                            {14, "12/15/2024 6:00:00 AM"}})});
        QCOMPARE(tabel.barisIsi(0), QList<IsiSel>(15, IsiSel::Nilai));

        const HasilImport h = jalankanImport(definisiPasien(), tabel, ModeImport::Normal);
        QCOMPARE(h.ditambah, 1);
        QCOMPARE(h.gagal, QStringList());
        QCOMPARE(h.catatan,
                 QStringList{QStringLiteral("Baris 1: LahirTanggal \"18:00\" bukan tanggal; kolom itu tidak diisi")});
        QCOMPARE(f.baris("MASTERPASIEN", "Kode", "P1",
                         {"Alamat", "Alergi", "Pekerjaan", "Keterangan", "LahirTanggal", "TanggalRegistrasi"}),
                 (QStringList{"12:00", "36:00", "6:00 AM", "23:59:59", kNull, "2024-12-15 06:00:00"}));
    }

    // A text in brackets is stored as it is, in the key as in any other column; an error
    // value beside it is left out with a note.
    void textLikeAnErrorValueIsStored_data() { testing::barisUjung(); }
    void textLikeAnErrorValueIsStored()
    {
        FIXTURE_UJUNG(ImportFixture, f);
        const QString teks = QStringLiteral("(galat pembayaran)");
        const HasilImport h =
            imporDengan(definisiPasien(), {pasien({{1, teks}, {2, teks}, {3, "(galat #N/A)"}})}, 2, IsiSel::Galat);
        QCOMPARE(h.gagal, QStringList());
        QCOMPARE(h.ditambah, 1);
        QCOMPARE(h.catatan, QStringList{QStringLiteral("Baris 1: Alamat berisi nilai galat #N/A; kolom itu tidak diisi")});
        QCOMPARE(f.baris("MASTERPASIEN", "Kode", teks, {"Nama", "Alamat"}), (QStringList{teks, kNull}));
    }

    void keTanggal_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<QDateTime>("tanggal"); // invalid: not a date
        const QDateTime d(QDate(2024, 3, 5), QTime(0, 0));
        QTest::newRow("short form") << QStringLiteral("3/5/2024") << d;
        QTest::newRow("short form, blanks") << QStringLiteral("  3/5/2024 ") << d;
        QTest::newRow("stored form") << QStringLiteral("2024-03-05") << d;
        QTest::newRow("stored with time") << QStringLiteral("2024-03-05 10:11:12")
                                          << QDateTime(QDate(2024, 3, 5), QTime(10, 11, 12));
        QTest::newRow("preview with time") << QStringLiteral("3/5/2024 2:05:09 PM")
                                           << QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9));
        QTest::newRow("month name") << QStringLiteral("5 March 2024") << d;
        QTest::newRow("dd-MMMM-yyyy") << QStringLiteral("05-March-2024") << d;
        QTest::newRow("words") << QStringLiteral("kemarin") << QDateTime();
        QTest::newRow("month 13") << QStringLiteral("13/5/2024") << QDateTime();
        QTest::newRow("day 31 of April") << QStringLiteral("4/31/2024") << QDateTime();
        QTest::newRow("number") << QStringLiteral("45000") << QDateTime();
    }
    void keTanggal()
    {
        QFETCH(QString, teks);
        QFETCH(QDateTime, tanggal);
        const auto hasil = import_::keTanggal(teks);
        QCOMPARE(hasil.has_value(), tanggal.isValid());
        if (hasil)
            QCOMPARE(*hasil, tanggal);
    }

    // The two plain date forms are read by hand; every text of their shape must come out as
    // the locale's own reading of it gives it, also the ones that reading refuses.
    void plainDatesAsTheLocaleReadsThem_data()
    {
        QTest::addColumn<QString>("teks");
        for (const char* t : {"3/5/2020", "03/05/2020", "3/05/2020", "12/31/9999", "1/1/0001", "1/1/1000",
                              "2/29/2000", "2/29/1900", "2/30/2020", "0/5/2020", "3/0/2020", "13/5/2020",
                              "003/5/2020", "3/5/20", "3/5/02020", "3/5/12345", "+3/5/2020", "3//2020",
                              "3/5/2020/", "3-5-2020", "2020-03-05", "2020-3-05", "2020-03-5", "02020-03-05",
                              "2020-13-01", "2020-02-30", "0999-01-01", "2020-03-05x", "2020/03/05", "\u0661/1/2020" /* other digits */,
                              "2020-03-05 00:00:00", "3/5/2020 12:00:00 AM", " 3/5/2020", "3 /5/2020"})
            QTest::newRow(t) << QString::fromUtf8(t);
    }
    void plainDatesAsTheLocaleReadsThem()
    {
        QFETCH(QString, teks);
        // The locale's reading, form by form, as the conversion always tried them.
        std::optional<QDateTime> harap;
        const QString t = teks.trimmed().simplified();
        const QLocale c = QLocale::c();
        for (const char* f : {"M/d/yyyy h:mm:ss AP", "M/d/yyyy h:mm AP", "M/d/yyyy H:mm:ss", "M/d/yyyy H:mm",
                              "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm"})
            if (!harap && c.toDateTime(t, QLatin1String(f)).isValid())
                harap = c.toDateTime(t, QLatin1String(f));
        for (const char* f : {"M/d/yyyy", "yyyy-MM-dd"})
            if (!harap && c.toDate(t, QLatin1String(f)).isValid())
                harap = QDateTime(c.toDate(t, QLatin1String(f)), QTime(0, 0));
        const std::optional<QDateTime> hasil = import_::keTanggal(teks);
        QCOMPARE(hasil, harap);
    }

    void mode_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<int>("mode");
        QTest::newRow("initial text") << QStringLiteral("normal") << int(ModeImport::Normal);
        QTest::newRow("blanks and case") << QStringLiteral("  update colom 2 based ") << int(ModeImport::Kolom2);
        QTest::newRow("column 1") << QStringLiteral("UPDATE COLOM 1 BASED") << int(ModeImport::Kolom1);
        QTest::newRow("other") << QStringLiteral("UPDATE") << int(ModeImport::TidakDikenal);
        QTest::newRow("empty") << QString() << int(ModeImport::TidakDikenal);
    }
    void mode()
    {
        QFETCH(QString, teks);
        QFETCH(int, mode);
        QCOMPARE(int(import_::bacaMode(teks)), mode);
    }

    // Columns are found by their header names, in any order and case; a missing column
    // reads empty; formatting rows after the data are left out.
    void pratinjauByHeaderName()
    {
        testing::WorkbookSheet s;
        s.rows = {
            {QStringLiteral("Lain"), QStringLiteral("KATEGORI"), QStringLiteral(" Keterangan "), QStringLiteral("kode"),
             QStringLiteral("Harga"), QStringLiteral("nama")},
            {QStringLiteral("x"), QStringLiteral("Umum"), QStringLiteral("kering"), QStringLiteral("B1"), 1500.0,
             QStringLiteral("Batuk")},
            {QVariant(), QVariant(), QVariant(), QStringLiteral("C2"), QVariant(), QVariant()},
            {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
            {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        };
        const QList<QStringList> r = testing::bacaPratinjau(s, definisiDiagnosis());
        QCOMPARE(r.size(), 2);
        QCOMPARE(r.at(0), diag("B1", "Batuk", "kering", "1500", "Umum"));
        QCOMPARE(r.at(1), diag("C2", ""));

        // Visits: both spellings of the two columns whose names differ in case only.
        for (const QString& ejaan : {QStringLiteral("DiagNosisBiaya"), QStringLiteral("DiagnosisBiaya")}) {
            testing::WorkbookSheet v;
            v.rows = {{QStringLiteral("Faktur"), ejaan, QStringLiteral("Keterangan"), QStringLiteral("Tanggal")},
                      {QStringLiteral("F1"), 25000.0, QStringLiteral("catat"),
                       QDateTime(QDate(2024, 1, 2), QTime(0, 0))}};
            const QList<QStringList> rv = testing::bacaPratinjau(v, definisiRekamMedik());
            QCOMPARE(rv.size(), 1);
            QCOMPARE(rv.at(0).at(0), QStringLiteral("F1"));
            QCOMPARE(rv.at(0).at(1), QStringLiteral("1/2/2024"));
            QCOMPARE(rv.at(0).at(13), QStringLiteral("25000"));
            QCOMPARE(rv.at(0).at(22), QStringLiteral("catat"));
        }
    }

    // A chosen sheet is read from its file row by row; the preview must be the one the
    // whole sheet held in memory gives, also for sheets whose XML is not plain.
    void sheetReadRowByRowAsWhole_data()
    {
        QTest::addColumn<QByteArray>("isi");
        const auto c = [](const char* ref, const char* teks) {
            return QByteArray("<c r=\"") + ref + "\" t=\"inlineStr\"><is><t>" + teks + "</t></is></c>";
        };
        const QByteArray judul = "<row r=\"1\">" + c("A1", "Kode") + c("B1", "nama") + c("C1", "Lain") +
                                 c("D1", "Harga") + "</row>";
        QTest::newRow("plain") << judul + "<row r=\"2\">" + c("A2", "B1") + c("B2", "Batuk") +
                                      "<c r=\"D2\"><v>1500</v></c></row>";
        QTest::newRow("rows out of order") << judul + "<row r=\"3\">" + c("A3", "C3") + "</row><row r=\"2\">" +
                                                  c("A2", "B2") + c("B2", "Dua") + "</row>";
        QTest::newRow("a cell of an earlier row") << judul + "<row r=\"2\">" + c("A2", "B2") + "</row><row r=\"3\">" +
                                                         c("A3", "C3") + c("B2", "kemudian") + "</row>";
        QTest::newRow("header after the data") << "<row r=\"2\">" + c("A2", "B2") + c("B2", "Dua") + "</row>" + judul;
        QTest::newRow("gaps, formatting rows, a late unread cell")
            << judul + "<row r=\"4\">" + c("B4", "Empat") + "</row><row r=\"7\"><c r=\"A7\" s=\"1\"/></row>" +
                   "<row r=\"9\">" + c("C9", "lain saja") + "</row><row r=\"12\"><c r=\"B12\" s=\"1\"/></row>";
        QTest::newRow("cells without place") << QByteArray("<row r=\"1\"><c t=\"inlineStr\"><is><t>nama</t></is></c>"
                                                           "<c t=\"inlineStr\"><is><t>Kode</t></is></c></row>"
                                                           "<row><c t=\"inlineStr\"><is><t>Ani</t></is></c>"
                                                           "<c t=\"inlineStr\"><is><t>A9</t></is></c></row>");
        QTest::newRow("header twice, no first row") << "<row r=\"2\">" + c("A2", "x") + "</row>" +
                                                           "<row r=\"3\">" + c("A3", "Kode") + c("B3", "Kode") + "</row>";
        QTest::newRow("dates and numbers") << judul + "<row r=\"2\">" + c("A2", "D1") +
                                                  "<c r=\"B2\" s=\"1\"><v>45351.5</v></c><c r=\"D2\"><v>2.5</v></c></row>";
        QTest::newRow("empty sheet") << QByteArray();
        QTest::newRow("header alone") << judul;
    }
    void sheetReadRowByRowAsWhole()
    {
        QFETCH(QByteArray, isi);
        ImportFixture f;
        const QString path = f.workbookMentah("mentah.xlsx", {{QStringLiteral("Lain"), QByteArray()},
                                                              {QStringLiteral("Data"), isi},
                                                              {QStringLiteral("DATA"), QByteArray()}});
        const testing::WorkbookContent whole = testing::bacaWorkbook(path);
        QVERIFY(whole.ok);
        const QList<QStringList> harap = testing::bacaPratinjau(*whole.sheet(QStringLiteral("data")), definisiDiagnosis());

        QVERIFY(bukaBukuKerja(path));
        QCOMPARE(daftarSheet(), (QStringList{"Lain", "Data", "DATA"}));
        TabelPratinjau baca;
        QVERIFY(bacaSheet(QStringLiteral("data"), definisiDiagnosis(), baca));
        QCOMPARE(testing::semuaBaris(baca), harap);
    }

    // Add, update with non-blank cells only, trimmed values, Harga into Biaya, a blank
    // key refused and reported while the other rows are kept.
    void diagnosisAddAndUpdate_data() { testing::barisUjung(); }
    void diagnosisAddAndUpdate()
    {
        FIXTURE_UJUNG(ImportFixture, f);
        f.sql("INSERT INTO MASTERDIAGNOSIS (Kode, Nama, Keterangan, Biaya, Kategori) VALUES (?, ?, ?, ?, ?)",
              {"B1", "Batuk lama", "lama", "100", "Umum"});
        const HasilImport h = impor(definisiDiagnosis(), {
                                                             diag("  B1 ", " Batuk ", "   ", "2500", ""),
                                                             diag("", "Tanpa kode", "x"),
                                                             diag("A2", "Anemia", "", "Rp 5000", " Darah "),
                                                         });
        QCOMPARE(h.ditambah, 1);
        QCOMPARE(h.diubah, 1);
        QCOMPARE(h.gagal, QStringList{QStringLiteral("Baris 2: Kode kosong")});
        QCOMPARE(f.hitung("MASTERDIAGNOSIS"), 2);
        QCOMPARE(f.baris("MASTERDIAGNOSIS", "Kode", "B1", kKolomDiag),
                 (QStringList{"B1", "Batuk", "lama", "2500", "Umum"}));
        QCOMPARE(f.baris("MASTERDIAGNOSIS", "Kode", "A2", kKolomDiag),
                 (QStringList{"A2", "Anemia", kNull, "Rp 5000", "Darah"}));
        const QString pesan = pesanSelesai(h);
        QVERIFY(pesan.startsWith(QStringLiteral("Import sudah dilakukan    ")));
        QVERIFY(pesan.contains(QStringLiteral("1 baris tidak tersimpan")));
        QVERIFY(pesan.contains(QStringLiteral("Baris 2: Kode kosong")));

        // Importing the same rows again adds nothing.
        const HasilImport lagi = impor(definisiDiagnosis(), {diag("A2", "Anemia", "", "Rp 5000", " Darah ")});
        QCOMPARE(lagi.ditambah, 0);
        QCOMPARE(lagi.diubah, 1);
        QCOMPARE(pesanSelesai(lagi), QStringLiteral("Import sudah dilakukan    "));
        QCOMPARE(f.hitung("MASTERDIAGNOSIS"), 2);
    }

    // Cell texts are values, never statement text.
    void valuesAreParameters_data()
    {
        testing::kolomUjung();
        QTest::addColumn<QString>("kode");
        for (const testing::Ujung u : testing::semuaUjung) {
            testing::barisUjung(u, "apostrophe") << QStringLiteral("O'Neil");
            testing::barisUjung(u, "statement") << QStringLiteral("'); DROP TABLE MASTERDIAGNOSIS; --");
            testing::barisUjung(u, "quote and percent") << QStringLiteral("a\"%_b");
            testing::barisUjung(u, "backslash") << QStringLiteral("a\\'b\\");
        }
    }
    void valuesAreParameters()
    {
        QFETCH(QString, kode);
        FIXTURE_UJUNG(ImportFixture, f);
        QCOMPARE(impor(definisiDiagnosis(), {diag(kode, kode)}).ditambah, 1);
        // The second import finds it by the same key.
        const HasilImport h = impor(definisiDiagnosis(), {diag(kode, "", "", "", "K")});
        QCOMPARE(h.diubah, 1);
        QCOMPARE(f.baris("MASTERDIAGNOSIS", "Kode", kode, {"Nama", "Kategori"}), (QStringList{kode, "K"}));
        QCOMPARE(f.hitung("MASTERDIAGNOSIS"), 1);
    }

    // The key is looked up by its first 200 characters and written whole (a key that is one
    // character as seen of more code points, by its first 200 code points); a text column
    // longer than 250 characters keeps the whole row out and says so.
    void longKeys_data() { testing::barisUjung(); }
    void longKeys()
    {
        FIXTURE_UJUNG(ImportFixture, f);
        const QString dua = QString(200, QChar('k'));
        f.sql("INSERT INTO MASTERDIAGNOSIS (Kode, Nama) VALUES (?, ?)", {dua, "lama"});
        const QString panjang = dua + QStringLiteral("XYZ");
        HasilImport h = impor(definisiDiagnosis(), {diag(panjang, "baru")});
        QCOMPARE(h.diubah, 1);
        QCOMPARE(f.baris("MASTERDIAGNOSIS", "Kode", panjang, {"Nama"}), QStringList{"baru"});
        f.sql("INSERT INTO MASTERDIAGNOSIS (Kode, Nama) VALUES (?, ?)", {testing::hurufPanjang(200), "lama"});
        h = impor(definisiDiagnosis(), {diag(testing::hurufPanjang(210), "baru")});
        QCOMPARE(h.gagal, QStringList());
        QCOMPARE(h.diubah, 1);
        QCOMPARE(f.baris("MASTERDIAGNOSIS", "Kode", testing::hurufPanjang(210), {"Nama"}), QStringList{"baru"});

        const QString terlalu = QString(251, QChar('z'));
        h = impor(definisiDiagnosis(), {diag("Z1", "ok", "", "", terlalu), diag("Z2", QString(5000, QChar('n')))});
        QCOMPARE(h.ditambah, 1); // a memo column takes any length
        QCOMPARE(h.gagal, QStringList{QStringLiteral("Baris 1: Kategori lebih dari 250 karakter")});
        QCOMPARE(f.nilai("SELECT COUNT(*) FROM MASTERDIAGNOSIS WHERE Kode = 'Z1'").toInt(), 0);
        QCOMPARE(f.nilai("SELECT LENGTH(Nama) FROM MASTERDIAGNOSIS WHERE Kode = 'Z2'").toInt(), 5000);
    }

    // The second mode looks the row up by name and may give it a new code; a code that
    // another row holds keeps that row out with the reason.
    void diagnosisByName_data() { testing::barisUjung(); }
    void diagnosisByName()
    {
        FIXTURE_UJUNG(ImportFixture, f);
        f.sql("INSERT INTO MASTERDIAGNOSIS (Kode, Nama) VALUES ('A', 'Flu'), ('B', 'Flu'), ('C', 'Cacar')");
        f.sql("INSERT INTO MASTERDIAGNOSIS (Kode, Nama) VALUES ('D', '100% F_u!')");
        HasilImport h = impor(definisiDiagnosis(), {diag("", "100% f_U!", "persen"), diag("", "100x Fau!", "y")},
                              ModeImport::Kolom2);
        QCOMPARE(h.diubah, 1);
        QCOMPARE(h.gagal, QStringList{QStringLiteral("Baris 2: Kode kosong")});
        QCOMPARE(f.baris("MASTERDIAGNOSIS", "Kode", "D", {"Keterangan"}), QStringList{"persen"});
        f.sql("DELETE FROM MASTERDIAGNOSIS WHERE Kode = 'D'");

        h = impor(definisiDiagnosis(), {diag("A9", "flu", "ganti")}, ModeImport::Kolom2);
        QCOMPARE(h.diubah, 1);
        QCOMPARE(f.nilai("SELECT COUNT(*) FROM MASTERDIAGNOSIS WHERE Keterangan = 'ganti'").toInt(), 1);
        QCOMPARE(f.baris("MASTERDIAGNOSIS", "Kode", "A9", {"Nama", "Keterangan"}), (QStringList{"flu", "ganti"}));

        h = impor(definisiDiagnosis(), {diag("C", "Flu"), diag("N1", "Baru")}, ModeImport::Kolom2);
        QCOMPARE(h.gagal.size(), 1);
        QVERIFY2(h.gagal.first().startsWith(QStringLiteral("Baris 1: Kode \"C\" sudah dipakai")),
                 qPrintable(h.gagal.first()));
        QCOMPARE(h.ditambah, 1);
        QCOMPARE(f.hitung("MASTERDIAGNOSIS"), 4);
    }

    // Patients: dates converted, a text that is no date leaves that column alone and is
    // mentioned, words in Umur stored as text, a new patient gets no registration row.
    void patients_data() { testing::barisUjung(); }
    void patients()
    {
        FIXTURE_UJUNG(ImportFixture, f);
        f.sql("INSERT INTO MASTERPASIEN (Kode, Nama, Telpon, LahirTanggal) VALUES (?, ?, ?, ?)",
              {"P1", "Ani", "0812", QDate(1990, 1, 1)});
        const HasilImport h = impor(definisiPasien(), {
                                                          pasien({{1, "P1"}, {8, "bukan tanggal"}, {5, "30 tahun"}}),
                                                          pasien({{1, "P2"}, {2, "Budi"}, {8, "2/29/2000"},
                                                                  {13, "catatan"}, {14, "2024-06-01"}}),
                                                      });
        QCOMPARE(h.gagal, QStringList());
        QCOMPARE(h.catatan.size(), 1);
        QVERIFY(h.catatan.first().startsWith(QStringLiteral("Baris 1: LahirTanggal \"bukan tanggal\"")));
        QCOMPARE(f.baris("MASTERPASIEN", "Kode", "P1", {"Nama", "Telpon", "Umur", "LahirTanggal"}),
                 (QStringList{"Ani", "0812", "30 tahun", "1990-01-01 00:00:00"}));
        QCOMPARE(f.baris("MASTERPASIEN", "Kode", "P2",
                         {"Nama", "LahirTanggal", "Keterangan", "TanggalRegistrasi", "BiayaRegistrasi"}),
                 (QStringList{"Budi", "2000-02-29 00:00:00", "catatan", "2024-06-01 00:00:00", kNull}));
        QCOMPARE(f.hitung("KAS"), 0);
        QVERIFY(pesanSelesai(h).contains(QStringLiteral("Nilai yang tidak diisi")));
    }

    // Texts that XML cannot carry, or that look like its escapes, exported from the patient
    // list by its button and imported back by the program's import: each is stored again
    // unit for unit. Before, a NUL cut its text, U+FFFE or U+FFFF made a workbook that no
    // program reads whole, and a text's own _x0041_ came back as "A".
    void patientExportImportedBackAsStored_data() { testing::barisUjung(); }
    void patientExportImportedBackAsStored()
    {
        FIXTURE_UJUNG(ImportFixture, f);
        const QStringList teks{QStringLiteral("nul") + QChar(0) + QStringLiteral("sesudah"),
                               QStringLiteral("a") + QChar(0xFFFE) + QStringLiteral("b"),
                               QStringLiteral("a") + QChar(0xFFFF) + QStringLiteral("b"),
                               QStringLiteral("a_x0041_b"),
                               QStringLiteral("x_x000D_y"),
                               QStringLiteral("Debu\r\nBulu kucing"),
                               QStringLiteral("_x005F_") + QChar(0x1B) + QStringLiteral("_x0041") + QChar(0)};
        const QStringList kolom{"Nama", "Alamat", "Alergi", "Keterangan"};
        const auto kode = [](int i) { return QStringLiteral("P%1").arg(i); };
        const qsizetype n = teks.size();
        QList<QStringList> disimpan;
        for (int i = 0; i < n; ++i) {
            const QStringList isi{teks[i], teks[(i + 1) % n], teks[(i + 2) % n], teks[(i + 3) % n]};
            f.sql("INSERT INTO MASTERPASIEN (Kode, Nama, Alamat, Alergi, Keterangan) VALUES (?, ?, ?, ?, ?)",
                  {kode(i), isi[0], isi[1], isi[2], isi[3]});
            disimpan << f.baris("MASTERPASIEN", "Kode", kode(i), kolom);
            QCOMPARE(disimpan.last(), isi); // the database holds them as they are
        }
        {
            patients::AaPasien w;
            QMetaObject::invokeMethod(w.tombol(QStringLiteral("CmdEksport")), "Click");
            QTRY_COMPARE_WITH_TIMEOUT(f.opener.opened.size(), 1, 30000);
        }
        QVERIFY(f.platform.messages.shown.empty());
        f.sql("UPDATE MASTERPASIEN SET Nama = 'lain', Alamat = 'lain', Alergi = 'lain', Keterangan = 'lain'");

        TabelPratinjau tabel;
        QString galat;
        QVERIFY2(pratinjauPasien(f.opener.opened.at(0), QStringLiteral("Sheet1"), tabel, galat), qPrintable(galat));
        const HasilImport h = jalankanImport(definisiPasien(), tabel, ModeImport::Normal);
        QCOMPARE(h.gagal, QStringList());
        QCOMPARE(h.catatan, QStringList());
        QCOMPARE(h.diubah, int(n));
        for (int i = 0; i < n; ++i)
            QCOMPARE(f.baris("MASTERPASIEN", "Kode", kode(i), kolom), disimpan[i]);
    }

    // Patients from .xls files as a spreadsheet program saves them (tests/data/import,
    // made by buat_xls.py with python3-xlwt): texts, numbers, dates and date-times arrive;
    // birth dates before 1 March 1900 are left out with a note instead of landing on
    // another day.
    void patientsFromXls_data() { testing::barisUjung(); }
    void patientsFromXls()
    {
        FIXTURE_UJUNG(ImportFixture, f);
        const QString data = qEnvironmentVariable("KLINIVA_TEST_DATA") + QStringLiteral("/import/");
        QString galat;
        QVERIFY2(bukaBukuKerja(data + QStringLiteral("pasien.xls"), &galat), qPrintable(galat));
        TabelPratinjau pasien;
        QVERIFY(bacaSheet(QStringLiteral("Pasien"), definisiPasien(), pasien));
        HasilImport h = impor(definisiPasien(), testing::semuaBaris(pasien));
        QCOMPARE(h.gagal, QStringList());
        QCOMPARE(h.catatan, QStringList());
        QCOMPARE(h.ditambah, 3);
        QCOMPARE(f.baris("MASTERPASIEN", "Kode", "PSN0000001",
                         {"Nama", "Umur", "LahirTanggal", "TanggalRegistrasi", "BiayaRegistrasi"}),
                 (QStringList{"Siti Aminah", "34", "1990-03-01 00:00:00", "2024-02-29 08:15:00", "25000"}));
        QCOMPARE(f.baris("MASTERPASIEN", "Kode", "PSN0000002", {"Umur", "Alergi", "BiayaRegistrasi"}),
                 (QStringList{"7.5", kNull, "12500.5"}));

        QVERIFY2(bukaBukuKerja(data + QStringLiteral("tanggal-lama.xls"), &galat), qPrintable(galat));
        TabelPratinjau lama;
        QVERIFY(bacaSheet(daftarSheet().first(), definisiPasien(), lama));
        const QList<QStringList> pratinjau = testing::semuaBaris(lama);
        QCOMPARE(pratinjau.value(0).value(7), teksTanggalTakPasti());
        h = jalankanImport(definisiPasien(), lama, ModeImport::Normal);
        QCOMPARE(h.gagal, QStringList());
        QCOMPARE(h.catatan.size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(h.catatan[i], QStringLiteral("Baris %1: LahirTanggal berisi tanggal sebelum 1 Maret 1900 yang tidak "
                                                  "dapat dibaca dengan pasti; kolom itu tidak diisi")
                                       .arg(i + 1));
        QStringList lahir;
        for (int i = 1; i <= 5; ++i)
            lahir << f.baris("MASTERPASIEN", "Kode", QStringLiteral("L%1").arg(i), {"LahirTanggal"}).value(0);
        QCOMPARE(lahir, (QStringList{kNull, kNull, kNull, "1900-03-01 00:00:00", "1990-03-01 00:00:00"}));
        QVERIFY(pesanSelesai(h).contains(QStringLiteral("sebelum 1 Maret 1900")));
        tutupBukuKerja();
    }

    // A row whose key cell is empty, for whatever reason, is refused with a note: it never
    // stands for a stored row whose key is the empty text (before, it overwrote that row).
    void emptyKeysNeverFindARow_data()
    {
        testing::kolomUjung();
        QTest::addColumn<QString>("kunci");
        QTest::addColumn<IsiSel>("isi");
        QTest::addColumn<QString>("alasan");
        for (const testing::Ujung u : testing::semuaUjung) {
            testing::barisUjung(u, "empty") << QString() << IsiSel::Nilai << QStringLiteral("Kode kosong");
            testing::barisUjung(u, "blanks") << QStringLiteral("   ") << IsiSel::Nilai << QStringLiteral("Kode kosong");
            testing::barisUjung(u, "an error value")
                << QStringLiteral("(galat #DIV/0!)") << IsiSel::Galat
                << QStringLiteral("Kode kosong (sel itu berisi nilai galat #DIV/0!)");
            testing::barisUjung(u, "a formula without its result")
                << QStringLiteral("(rumus tanpa hasil)") << IsiSel::RumusTanpaHasil
                << QStringLiteral("Kode kosong (sel itu berisi rumus yang tersimpan tanpa hasilnya)");
            testing::barisUjung(u, "a date the workbook cannot tell")
                << teksTanggalTakPasti() << IsiSel::TanggalTakPasti
                << QStringLiteral("Kode kosong (sel itu berisi tanggal sebelum 1 Maret 1900 yang tidak dapat dibaca "
                                  "dengan pasti)");
        }
    }
    void emptyKeysNeverFindARow()
    {
        QFETCH(QString, kunci);
        QFETCH(IsiSel, isi);
        QFETCH(QString, alasan);
        FIXTURE_UJUNG(ImportFixture, f);
        f.sql("INSERT INTO MASTERPASIEN (Kode, Nama, Alamat) VALUES ('', 'Tanpa Kode', 'lama')");
        f.sql("INSERT INTO MASTERDIAGNOSIS (Kode, Nama) VALUES ('', 'tanpa kode')");
        f.sql("INSERT INTO MASTERDIAGNOSIS (Kode, Nama) VALUES ('D1', '')");
        f.sql("INSERT INTO TRANSAKSILAYANAN (Faktur, PasienNama) VALUES ('', 'lama')");

        for (const ModeImport mode : {ModeImport::Normal, ModeImport::Kolom1}) {
            HasilImport h =
                imporDengan(definisiPasien(), {pasien({{1, kunci}, {2, "Baru"}, {3, "baru"}})}, 0, isi, mode);
            QCOMPARE(h.gagal, QStringList{QStringLiteral("Baris 1: ") + alasan});
            QCOMPARE(h.diubah + h.ditambah, 0);
            h = imporDengan(definisiRekamMedik(), {visit({{1, kunci}, {4, "baru"}})}, 0, isi, mode);
            QCOMPARE(h.gagal, QStringList{QStringLiteral("Baris 1: ") + QString(alasan).replace("Kode", "Faktur")});
        }
        // By name: an empty name finds no row either.
        const HasilImport h = imporDengan(definisiDiagnosis(), {diag("D1", kunci, "baru")}, 1, isi, ModeImport::Kolom2);
        QCOMPARE(h.gagal, QStringList{QStringLiteral("Baris 1: ") + QString(alasan).replace("Kode", "Nama")});

        QCOMPARE(f.baris("MASTERPASIEN", "Kode", "", {"Nama", "Alamat"}), (QStringList{"Tanpa Kode", "lama"}));
        QCOMPARE(f.baris("TRANSAKSILAYANAN", "Faktur", "", {"PasienNama"}), QStringList{"lama"});
        QCOMPARE(f.baris("MASTERDIAGNOSIS", "Kode", "D1", {"Keterangan"}), QStringList{kNull});
        QCOMPARE(f.hitung("MASTERPASIEN"), 1);
        QCOMPARE(f.hitung("TRANSAKSILAYANAN"), 1);
    }

    // The same sheet typed into a spreadsheet program and saved as .xls and as .xlsx
    // (tests/data/import/buat_rumus.py): both give the same preview and the same import.
    // Formula cells bring their results; a time of day comes as its format shows it ("HH:MM":
    // "08:30"); error values are left out with a note; the rows whose key is an error or an
    // empty text are refused, and the stored patient without a number stays as it was.
    void patientsWithFormulas_data() { testing::barisUjung(); }
    void patientsWithFormulas()
    {
        FIXTURE_UJUNG(ImportFixture, f);
        const QString data = qEnvironmentVariable("KLINIVA_TEST_DATA") + QStringLiteral("/import/");
        QList<QStringList> pratinjau[2];
        HasilImport hasil[2];
        QStringList tersimpan[2];
        const QStringList kolom{"Nama", "Alamat", "Alergi", "Umur", "Kelamin", "LahirTempat", "LahirTanggal",
                                "Pekerjaan", "Telpon", "Keterangan", "TanggalRegistrasi", "BiayaRegistrasi"};
        for (int i = 0; i < 2; ++i) {
            f.sql("DELETE FROM MASTERPASIEN");
            f.sql("INSERT INTO MASTERPASIEN (Kode, Nama) VALUES ('', 'Tanpa Kode')");
            QString galat;
            QVERIFY2(bukaBukuKerja(data + (i == 0 ? "pasien-rumus.xls" : "pasien-rumus.xlsx"), &galat),
                     qPrintable(galat));
            TabelPratinjau tabel;
            QVERIFY(bacaSheet(QStringLiteral("Pasien"), definisiPasien(), tabel));
            pratinjau[i] = testing::semuaBaris(tabel);
            hasil[i] = jalankanImport(definisiPasien(), tabel, ModeImport::Normal);
            QVariantList kode;
            core::Koneksi().forEach(QStringLiteral("SELECT Kode FROM MASTERPASIEN ORDER BY Kode"), {},
                                    [&kode](const QVariantList& r) {
                                        kode << r.value(0);
                                        return true;
                                    });
            for (const QVariant& k : kode)
                tersimpan[i] << k.toString() + QStringLiteral(": ")
                                    + f.baris("MASTERPASIEN", "Kode", k, kolom).join(QStringLiteral(" | "));
        }
        tutupBukuKerja();
        QCOMPARE(pratinjau[0], pratinjau[1]);
        QCOMPARE(hasil[0].gagal, hasil[1].gagal);
        QCOMPARE(hasil[0].catatan, hasil[1].catatan);
        QCOMPARE(tersimpan[0], tersimpan[1]);

        const QList<QStringList>& p = pratinjau[0];
        QCOMPARE(p.size(), 10);
        QCOMPARE(p[0].mid(0, 2), (QStringList{"0044444", "Kode dari rumus"}));
        QCOMPARE(p[1].value(12), QStringLiteral("(galat #DIV/0!)"));
        QCOMPARE(p[2].value(2), QStringLiteral("(galat #N/A)"));

        const HasilImport& h = hasil[0];
        QCOMPARE(h.gagal, (QStringList{QStringLiteral("Baris 7: Kode kosong (sel itu berisi nilai galat #DIV/0!)"),
                                       QStringLiteral("Baris 8: Kode kosong"),
                                       QStringLiteral("Baris 9: Nama lebih dari 250 karakter")}));
        const auto galat = [](int baris, const char* kolom, const char* nilai) {
            return QStringLiteral("Baris %1: %2 berisi nilai galat %3; kolom itu tidak diisi")
                .arg(baris)
                .arg(QString::fromLatin1(kolom), QString::fromLatin1(nilai));
        };
        const auto lama = [](int baris, const char* kolom) {
            return QStringLiteral("Baris %1: %2 berisi tanggal sebelum 1 Maret 1900 yang tidak dapat dibaca dengan "
                                  "pasti; kolom itu tidak diisi")
                .arg(baris)
                .arg(QString::fromLatin1(kolom));
        };
        QCOMPARE(h.catatan, (QStringList{galat(2, "keterangan", "#DIV/0!"), galat(3, "Alamat", "#N/A"),
                                         galat(3, "Alergi", "#VALUE!"), galat(3, "Umur", "#VALUE!"),
                                         galat(3, "Kelamin", "#NAME?"), galat(3, "LahirTempat", "#REF!"),
                                         lama(4, "LahirTanggal"), lama(4, "TanggalRegistrasi"), lama(5, "LahirTanggal")}));
        QCOMPARE(h.ditambah, 7);
        const QString n = kNull;
        QCOMPARE(tersimpan[0],
                 (QStringList{
                     ": Tanpa Kode | " + QStringList(11, n).join(" | "),
                     "0044444: Kode dari rumus | <null> | <null> | <null> | <null> | <null> | 1990-03-01 00:00:00 | "
                     "<null> | <null> | 2 | 2024-02-29 08:15:00 | 3",
                     "PSN-0003: BUDI SANTOSO | <null> | True | 7 | False | <null> | 1985-07-17 00:00:00 | <null> | 0812 | "
                     "<null> | <null> | 12500.5",
                     "PSN-0004: Galat lain | " + QStringList(11, n).join(" | "),
                     "PSN-0005: Tanggal awal | " + QStringList(11, n).join(" | "),
                     "PSN-0006: <null> | <null> | <null> | <null> | <null> | <null> | <null> | <null> | <null> | <null> | "
                     "1900-03-01 00:00:00 | <null>",
                     "PSN-0007: <null> | <null> | <null> | <null> | <null> | <null> | 1900-03-01 00:00:00 | 08:30 | "
                     "<null> | <null> | <null> | <null>",
                     "PSN-0011: dari sheet lain | <null> | <null> | 246 | " + QStringList(8, n).join(" | "),
                 }));
    }

    // A long text that every row names (a shared string of the workbook) is held once by the
    // preview, and written whole into each row. What the import takes counts that text at
    // every cell of its columns, as every row writes it: a sheet whose rows name it so often
    // that the import would write more text than a workbook holds is refused at the sheet
    // pick, before the preview holds much of it; naming it in a column the import leaves
    // costs nothing.
    void longSharedTextStaysBounded_data()
    {
        testing::kolomUjung();
        QTest::addColumn<bool>("xls");
        QTest::addColumn<int>("baris");
        QTest::addColumn<int>("panjang");
        QTest::addColumn<QString>("kolom");
        QTest::addColumn<bool>("dibaca");
        for (const testing::Ujung u : testing::semuaUjung) {
            testing::barisUjung(u, ".xls, 200 rows") << true << 200 << 60000 << "Alamat" << true;
            testing::barisUjung(u, ".xls, 20,000 rows") << true << 20000 << 60000 << "Alamat" << false;
            testing::barisUjung(u, ".xlsx, 200 rows") << false << 200 << 32767 << "Alamat" << true;
            testing::barisUjung(u, ".xlsx, 20,000 rows") << false << 20000 << 32767 << "Alamat" << false;
            testing::barisUjung(u, ".xlsx, 20,000 rows, a column the import leaves")
                << false << 20000 << 32767 << "Lain" << true;
        }
    }
    void longSharedTextStaysBounded()
    {
        QFETCH(bool, xls);
        QFETCH(int, baris);
        QFETCH(int, panjang);
        QFETCH(QString, kolom);
        QFETCH(bool, dibaca);
        FIXTURE_UJUNG(ImportFixture, f);
        const QString path = f.workbookTeksBersama(xls, baris, panjang, kolom);
        QVERIFY(!path.isEmpty());
        const bool diambil = kolom == QLatin1String("Alamat");
        QCOMPARE(!diambil || qint64(baris) * panjang <= platform::workbookLimits::maxTextChars, dibaca);
        QString galat;
        QVERIFY2(bukaBukuKerja(path, &galat), qPrintable(galat));
        TabelPratinjau tabel;
        const qint64 sebelum = testing::heapTerpakai();
        QCOMPARE(bacaSheet(QStringLiteral("Data"), definisiPasien(), tabel, &galat), dibaca);
        const qint64 dipakai = testing::heapTerpakai() - sebelum;
        tutupBukuKerja();
        if (!dibaca) {
            QCOMPARE(galat, QStringLiteral("Kolom-kolom yang diimpor dari sheet \"Data\" bersama-sama memuat lebih dari "
                                           "134.217.728 karakter teks, lebih banyak daripada yang dapat diimpor "
                                           "sekaligus; sheet ini tidak dibaca."));
            QCOMPARE(tabel.baris(), 0);
            return;
        }
        QCOMPARE(tabel.baris(), baris);
        const QString teks = diambil ? ImportFixture::teksBersama(panjang) : QString();
        for (int b = 0; b < baris; ++b) {
            QCOMPARE(tabel.sel(b, 0), QStringLiteral("P%1").arg(b + 1));
            QCOMPARE(tabel.sel(b, 2).constData(), tabel.sel(0, 2).constData());
        }
        QCOMPARE(tabel.sel(baris - 1, 2), teks);
        // One copy of the text, not one per row (that would be baris * panjang bytes).
        QVERIFY2(dipakai < 4 * panjang + baris * 256 + (1 << 20), qPrintable(QString::number(dipakai)));
        if (!diambil)
            return;

        const HasilImport h = jalankanImport(definisiPasien(), tabel, ModeImport::Normal);
        QCOMPARE(h.gagal, QStringList());
        QCOMPARE(h.ditambah, baris);
        QCOMPARE(f.nilai(QStringLiteral("SELECT COUNT(*) FROM MASTERPASIEN WHERE Alamat = ?"), {teks}).toInt(), baris);
    }

    // The large workbooks a practice could have, as a spreadsheet program saves them (every
    // text in the shared-strings table), are read whole and imported: 100,000 patients with
    // an address and a note of 250 to 550 characters each (about 140 MB unpacked), a
    // filled-down template of 20,000 rows, 65,535 rows naming one note of 1,500 characters,
    // and 40,000 patients whose addresses and notes of 200 to 1,500 characters name people
    // with letters beyond Latin-1, in either format (the .xls larger than 128 MB). The
    // preview holds a text that many rows name once.
    void largeWorkbooksReadWholeAndImported_data()
    {
        QTest::addColumn<QString>("bentuk");
        QTest::addColumn<bool>("xls");
        QTest::newRow("100,000 patients with long texts, .xlsx") << "panjang" << false;
        QTest::newRow("filled-down template, .xlsx") << "isian" << false;
        QTest::newRow("filled-down template, .xls") << "isian" << true;
        QTest::newRow("65,535 rows of a note of 1,500, .xlsx") << "catatan" << false;
        QTest::newRow("65,535 rows of a note of 1,500, .xls") << "catatan" << true;
        // Each address and note naming a person with a letter beyond Latin-1: the .xls keeps
        // them in two bytes a character, a file of more than 128 MB for 68 million characters.
        QTest::newRow("40,000 patients, texts beyond Latin-1, .xls") << "bukanLatin" << true;
        QTest::newRow("40,000 patients, texts beyond Latin-1, .xlsx") << "bukanLatin" << false;
    }
    void largeWorkbooksReadWholeAndImported()
    {
        QFETCH(QString, bentuk);
        QFETCH(bool, xls);
        ImportFixture f;
        const testing::SharedStringsBook buku = bentuk == QLatin1String("panjang")
            ? testing::patientsWithLongTexts(100000)
            : bentuk == QLatin1String("isian")      ? testing::filledDownPatients(20000)
            : bentuk == QLatin1String("bukanLatin") ? testing::patientsWithNonLatinNotes(40000)
                                                    : testing::longNotePatients(65535, 1500);
        const QString path = f.folder.filePath(xls ? QStringLiteral("besar.xls") : QStringLiteral("besar.xlsx"));
        QVERIFY(xls ? testing::writeSharedStringsXls(path, buku) : testing::writeSharedStringsXlsx(path, buku));
        if (bentuk == QLatin1String("bukanLatin") && xls)
            QVERIFY2(QFileInfo(path).size() > (128 << 20), qPrintable(QString::number(QFileInfo(path).size())));
        // The text of a cell as the sheet holds it.
        const auto sel = [&buku](int baris, int kolom) {
            const qint64 i = buku.cell(baris, kolom);
            return i < 0 ? QString() : buku.text(i);
        };

        QString galat;
        QVERIFY2(bukaBukuKerja(path, &galat), qPrintable(galat));
        TabelPratinjau tabel;
        const qint64 sebelum = testing::heapTerpakai();
        QVERIFY2(bacaSheet(QStringLiteral("Data"), definisiPasien(), tabel, &galat), qPrintable(galat));
        const qint64 dipakai = testing::heapTerpakai() - sebelum;
        QCOMPARE(tabel.baris(), buku.rows);
        for (const int b : {0, 1, 2, 3, 4, buku.rows / 2, buku.rows - 1})
            for (const int k : {0, 2, 12})
                QCOMPARE(tabel.sel(b, k), sel(b, k));
        if (bentuk != QLatin1String("panjang") && bentuk != QLatin1String("bukanLatin")) {
            // The filled-down texts are held once, not once per row (that would be hundreds of MB).
            QVERIFY2(dipakai < qint64(buku.rows) * 512, qPrintable(QString::number(dipakai)));
            // The last row's note is the one an early row names, in the same buffer.
            const int awal = bentuk == QLatin1String("isian") ? (buku.rows - 1) % 3 : 0;
            QCOMPARE(buku.cell(awal, 12), buku.cell(buku.rows - 1, 12));
            QCOMPARE(tabel.sel(buku.rows - 1, 12).constData(), tabel.sel(awal, 12).constData());
        }
        tutupBukuKerja();

        const HasilImport h = jalankanImport(definisiPasien(), tabel, ModeImport::Normal);
        QCOMPARE(h.gagal, QStringList());
        QCOMPARE(h.ditambah, buku.rows);
        QCOMPARE(f.hitung(QStringLiteral("MASTERPASIEN")), qint64(buku.rows));
        const int akhir = buku.rows - 1;
        QCOMPARE(f.baris(QStringLiteral("MASTERPASIEN"), QStringLiteral("Kode"), sel(akhir, 0),
                         {QStringLiteral("Alamat"), QStringLiteral("Keterangan")}),
                 (QStringList{sel(akhir, 2).isEmpty() ? QStringLiteral("<null>") : sel(akhir, 2).trimmed(),
                              sel(akhir, 12).trimmed()}));
    }

    // The medical records of 180,000 visits of 23 short columns (4.1 million cells, as a
    // practice moving a decade of visits has) are read and imported; the preview holds them
    // in memory in proportion to their cells and text, not per cell as much as a whole
    // workbook in rows would.
    void manyVisitsOfShortColumns()
    {
        ImportFixture f;
        const testing::SharedStringsBook buku = testing::visitsWithShortColumns(180000);
        const QString path = f.folder.filePath(QStringLiteral("kunjungan.xlsx"));
        QVERIFY(testing::writeSharedStringsXlsx(path, buku));
        const auto sel = [&buku](int baris, int kolom) { return buku.text(buku.cell(baris, kolom)); };
        qint64 sel_ = 0, teks = 0;
        for (int b = 0; b < buku.rows; ++b)
            for (int k = 0; k < 23; ++k) {
                ++sel_;
                teks += sel(b, k).size();
            }
        QVERIFY(sel_ > 4000000);

        QString galat;
        QVERIFY2(bukaBukuKerja(path, &galat), qPrintable(galat));
        TabelPratinjau tabel;
        const qint64 sebelum = testing::heapTerpakai();
        QVERIFY2(bacaSheet(QStringLiteral("Data"), definisiRekamMedik(), tabel, &galat), qPrintable(galat));
        const qint64 dipakai = testing::heapTerpakai() - sebelum;
        QCOMPARE(tabel.baris(), buku.rows);
        for (const int b : {0, 1, buku.rows / 2, buku.rows - 1})
            for (int k = 0; k < 23; ++k)
                QCOMPARE(tabel.sel(b, k), sel(b, k));
        // Its text in UTF-8 (ASCII here), and for each cell its end and kind, its row's share
        // and room to grow: 12 bytes a cell at most (with the workbook's shared strings read
        // meanwhile), where a whole workbook in rows takes 32 a cell and more.
        QVERIFY2(dipakai < teks + sel_ * 12,
                 qPrintable(QStringLiteral("%1 bytes for %2 cells of %3 characters").arg(dipakai).arg(sel_).arg(teks)));
        tutupBukuKerja();

        const HasilImport h = jalankanImport(definisiRekamMedik(), tabel, ModeImport::Normal);
        QCOMPARE(h.gagal, QStringList());
        QCOMPARE(h.ditambah, buku.rows);
        QCOMPARE(f.hitung(QStringLiteral("TRANSAKSILAYANAN")), qint64(buku.rows));
        const int akhir = buku.rows - 1;
        QCOMPARE(f.baris(QStringLiteral("TRANSAKSILAYANAN"), QStringLiteral("Faktur"), sel(akhir, 0),
                         {QStringLiteral("PasienNama"), QStringLiteral("Catatan"), QStringLiteral("Keterangan")}),
                 (QStringList{sel(akhir, 3), sel(akhir, 20), sel(akhir, 22)}));
    }

    // A cell shown by an elapsed-time format is taken as the spreadsheet program shows it
    // (0.5 with "[hh]:mm" is "12:00", 1.5 is "36:00"), from either format: in a text column
    // it is stored so; in a date column it is no date, left out with a note.
    void elapsedTimeTakenAsShown_data()
    {
        QTest::addColumn<bool>("xls");
        QTest::newRow(".xls") << true;
        QTest::newRow(".xlsx") << false;
    }
    void elapsedTimeTakenAsShown()
    {
        QFETCH(bool, xls);
        ImportFixture f;
        const QStringList judul{"Faktur", "Tanggal", "Catatan", "Keterangan"};
        // Row by row: the visit, its "Tanggal" (a span), its "Catatan" (a span) and a note.
        const QList<std::tuple<QString, double, double>> kunjungan{{"F1", 0.5, 0.5}, {"F2", 0.25, 1.5}};
        QString path;
        if (xls) {
            using namespace testing;
            BiffBook book;
            book.globals = biffFormat(164, QStringLiteral("[hh]:mm")) + biffXf(0) + biffXf(164);
            QByteArray sel;
            for (int k = 0; k < judul.size(); ++k)
                sel += biffLabel8(0, k, judul.at(k));
            for (int b = 0; b < kunjungan.size(); ++b) {
                const auto& [faktur, tanggal, catatan] = kunjungan.at(b);
                sel += biffLabel8(b + 1, 0, faktur) + biffNumber(b + 1, 1, tanggal, 1)
                    + biffNumber(b + 1, 2, catatan, 1) + biffLabel8(b + 1, 3, QStringLiteral("durasi"));
            }
            book.sheets << BiffSheet{QStringLiteral("Data"), sel};
            path = f.folder.filePath(QStringLiteral("durasi.xls"));
            QVERIFY(writeXls(path, book));
        } else {
            const auto teks = [](const char* ref, const QString& t) {
                return "<c r=\"" + QByteArray(ref) + "\" t=\"inlineStr\"><is><t>" + t.toUtf8() + "</t></is></c>";
            };
            QByteArray isi = "<row r=\"1\">" + teks("A1", "Faktur") + teks("B1", "Tanggal") + teks("C1", "Catatan")
                + teks("D1", "Keterangan") + "</row>";
            for (int b = 0; b < kunjungan.size(); ++b) {
                const auto& [faktur, tanggal, catatan] = kunjungan.at(b);
                const QByteArray n = QByteArray::number(b + 2);
                isi += "<row r=\"" + n + "\">" + teks(("A" + n).constData(), faktur) + "<c r=\"B" + n + "\" s=\"1\"><v>"
                    + QByteArray::number(tanggal) + "</v></c><c r=\"C" + n + "\" s=\"1\"><v>"
                    + QByteArray::number(catatan) + "</v></c>" + teks(("D" + n).constData(), "durasi") + "</row>";
            }
            path = f.folder.filePath(QStringLiteral("durasi.xlsx"));
            QVERIFY(
                testing::writeXlsx(path,
                                   {{QStringLiteral("xl/styles.xml"),
                                     "<styleSheet><numFmts><numFmt numFmtId=\"164\" formatCode=\"[hh]:mm\"/></numFmts>"
                                     "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/></cellXfs></styleSheet>"},
                                    {QStringLiteral("xl/worksheets/sheet1.xml"), testing::sheetXml(isi)}}));
        }
        QString galat;
        QVERIFY2(bukaBukuKerja(path, &galat), qPrintable(galat));
        TabelPratinjau tabel;
        QVERIFY2(bacaSheet(QStringLiteral("Data"), definisiRekamMedik(), tabel, &galat), qPrintable(galat));
        QCOMPARE(tabel.baris(), 2);
        QCOMPARE(tabel.sel(0, 1), QStringLiteral("12:00"));
        QCOMPARE(tabel.sel(0, 20), QStringLiteral("12:00"));
        QCOMPARE(tabel.sel(1, 1), QStringLiteral("06:00"));
        QCOMPARE(tabel.sel(1, 20), QStringLiteral("36:00"));
        QCOMPARE(tabel.isi(1, 20), IsiSel::Nilai);
        tutupBukuKerja();

        const HasilImport h = jalankanImport(definisiRekamMedik(), tabel, ModeImport::Normal);
        QCOMPARE(h.gagal, QStringList());
        QCOMPARE(h.ditambah, 2);
        QCOMPARE(h.catatan,
                 (QStringList{"Baris 1: Tanggal \"12:00\" bukan tanggal; kolom itu tidak diisi",
                              "Baris 2: Tanggal \"06:00\" bukan tanggal; kolom itu tidak diisi"}));
        QCOMPARE(f.baris(QStringLiteral("TRANSAKSILAYANAN"), QStringLiteral("Faktur"), QStringLiteral("F2"),
                         {QStringLiteral("Tanggal"), QStringLiteral("Catatan"), QStringLiteral("Keterangan")}),
                 (QStringList{kNull, QStringLiteral("36:00"), QStringLiteral("durasi")}));
    }

    // Visits: a new row holds exactly the non-blank cells, no cash-book row, no number
    // drawn; a found row keeps its photographs and blank columns. By date, a date that
    // several visits share is refused rather than overwriting one of them at random.
    void visits_data() { testing::barisUjung(); }
    void visits()
    {
        FIXTURE_UJUNG(ImportFixture, f);
        f.sql("INSERT INTO TRANSAKSILAYANAN (Faktur, Tanggal, Catatan, TotalBiaya, Foto1) VALUES (?, ?, ?, ?, ?)",
              {"F1", QDate(2024, 1, 2), "lama", "100", QByteArray("JPEGDATA")});
        HasilImport h = impor(definisiRekamMedik(),
                              {visit({{1, "F1"}, {2, "1/3/2024"}, {21, "  "}, {22, "Rp 200"}, {14, "50"}}),
                               visit({{1, "F2"}, {2, "1/5/2024"}, {3, "P9"}, {23, "baru"}})});
        QCOMPARE(h.ditambah, 1);
        QCOMPARE(h.diubah, 1);
        QCOMPARE(f.baris("TRANSAKSILAYANAN", "Faktur", "F1", {"Tanggal", "Catatan", "TotalBiaya", "DiagNosisBiaya", "Foto1"}),
                 (QStringList{"2024-01-03 00:00:00", "lama", "Rp 200", "50", "JPEGDATA"}));
        QCOMPARE(f.baris("TRANSAKSILAYANAN", "Faktur", "F2", {"Tanggal", "PasienKode", "Keterangan", "TotalBiaya"}),
                 (QStringList{"2024-01-05 00:00:00", "P9", "baru", kNull}));
        QCOMPARE(f.hitung("KAS"), 0);
        QCOMPARE(f.hitung("FAKTURTRANSAKSI"), 0);

        // By date: one visit on 1/5/2024 is updated; a date without a visit adds one.
        h = impor(definisiRekamMedik(), {visit({{2, "1/5/2024"}, {21, "diubah"}}),
                                         visit({{1, "F3"}, {2, "2/1/2024"}})},
                  ModeImport::Kolom2);
        QCOMPARE(h.gagal, QStringList());
        QCOMPARE(f.baris("TRANSAKSILAYANAN", "Faktur", "F2", {"Catatan"}), QStringList{"diubah"});
        QCOMPARE(f.hitung("TRANSAKSILAYANAN"), 3);

        // Two visits on 1/3/2024 now? Make one more and try.
        f.sql("INSERT INTO TRANSAKSILAYANAN (Faktur, Tanggal) VALUES ('F4', ?)", {QDate(2024, 1, 3)});
        h = impor(definisiRekamMedik(), {visit({{2, "1/3/2024"}, {21, "x"}})}, ModeImport::Kolom2);
        QCOMPARE(h.gagal.size(), 1);
        QVERIFY(h.gagal.first().contains(QStringLiteral("2 kunjungan")));
        QCOMPARE(f.nilai("SELECT COUNT(*) FROM TRANSAKSILAYANAN WHERE Catatan = 'x'").toInt(), 0);
    }

    // On a server, a row that another desk holds (read FOR UPDATE in its open transaction)
    // ends the import there after one wait for it: nothing of the import stays, neither the
    // rows before it nor those after, and it is told busy once, as a file held from the
    // import's start is; the other desk's row is as it was.
    void aHeldRowEndsTheImport()
    {
        testing::ServerDitahan lain;
        ImportFixture f(testing::Ujung::Server);
        if (!f.siap())
            QSKIP(TANPA_SERVER_UJI);
        f.sql("INSERT INTO MASTERDIAGNOSIS (Kode, Nama) VALUES (?, ?)", {"B2", "Batuk"});
        lain.tahanBaris(f.server->login(), QStringLiteral("SELECT Nama FROM MASTERDIAGNOSIS WHERE Kode = ? FOR UPDATE"),
                        {QStringLiteral("B2")});
        lain.aksiBaru();
        const HasilImport h = impor(definisiDiagnosis(), {diag("A1", "Anemia"), diag("B2", "Batuk lama"),
                                                          diag("C3", "Cacar"), diag("D4", "Demam")});
        const quint64 tunggu = lain.tungguHabis();
        lain.lepas();
        QCOMPARE(tunggu, quint64(1));
        QCOMPARE(h.ditambah, 0);
        QCOMPARE(h.diubah, 0);
        QCOMPARE(h.gagal, QStringList());
        QVERIFY(h.sebab.sibuk);
        QCOMPARE(f.hitung("MASTERDIAGNOSIS"), 1);
        QCOMPARE(f.baris("MASTERDIAGNOSIS", "Kode", "B2", {"Kode", "Nama"}), (QStringList{"B2", "Batuk"}));
    }

    // Two sheet rows with the same key: the later non-blank cells win.
    void sameKeyTwice_data() { testing::barisUjung(); }
    void sameKeyTwice()
    {
        FIXTURE_UJUNG(ImportFixture, f);
        const HasilImport h =
            impor(definisiPasien(), {pasien({{1, "P1"}, {2, "Ani"}, {9, "1"}}), pasien({{1, "P1"}, {9, "2"}})});
        QCOMPARE(h.ditambah, 1);
        QCOMPARE(h.diubah, 1);
        QCOMPARE(f.baris("MASTERPASIEN", "Kode", "P1", {"Nama", "Telpon"}), (QStringList{"Ani", "2"}));
    }

    // Without an open database nothing is claimed: the message says nothing was saved.
    void noDatabase_data() { testing::barisUjung(); }
    void noDatabase()
    {
        FIXTURE_UJUNG(ImportFixture, f);
        core::TutupKoneksi();
        const HasilImport h = impor(definisiDiagnosis(), {diag("A", "B")});
        QVERIFY(!h.galatTotal.isEmpty());
        QCOMPARE(h.ditambah, 0);
        QVERIFY(pesanSelesai(h).contains(QStringLiteral("Tidak ada baris yang tersimpan")));
        core::BukaKoneksi();
        QCOMPARE(f.hitung("MASTERDIAGNOSIS"), 0);
    }
};

QTEST_MAIN(TestImportData)
#include "test_importdata.moc"
