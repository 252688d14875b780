// The import window: loading, template, file choice, sheet list, preview and import,
// driven through its controls with the desktop seams recorded.

#include "controls/colors.h"
#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "fixture.h"
#include "import/jendelaimport.h"
#include "patients/aapasien.h"
#include "shell/modul.h"
#include "support/pipatanpapenulis.h"
#include "support/workbookfixtures.h"
#include "support/xlsfixtures.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QTest>
#include <QTreeView>

#include <memory>

using namespace kliniva;
using namespace kliniva::import_;
using testing::ImportFixture;

namespace {

QStringList judulDaftar(const QTreeView* t)
{
    QStringList out;
    for (int i = 0; i < t->model()->columnCount(); ++i)
        out << t->model()->headerData(i, Qt::Horizontal).toString();
    return out;
}

int barisDaftar(const QTreeView* t)
{
    return t->model()->rowCount();
}

QString selDaftar(const QTreeView* t, int baris, int kolom)
{
    return t->model()->index(baris, kolom).data().toString();
}

QStringList entri(const QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Chooses `path` through the window's file dialog.
void pilihFile(ImportFixture& f, JendelaImport& w, const QString& path)
{
    f.platform.files.script.push_back(path);
    emit w.cmdCari()->Click();
}

// Picks a sheet as the operator does: a click on an entry of the list.
void pilihSheet(JendelaImport& w, const QString& nama)
{
    const int i = w.cmbSheets()->findText(nama);
    QVERIFY(i >= 0);
    w.cmbSheets()->setCurrentIndex(i);
    emit w.cmbSheets()->activated(i);
}

QList<QVariantList> sheetDiagnosis()
{
    return {
        {QStringLiteral("Kategori"), QStringLiteral("kode"), QStringLiteral("Nama"), QStringLiteral("Harga"),
         QStringLiteral("Catatan lain")},
        {QStringLiteral("Umum"), QStringLiteral("B1"), QStringLiteral("Batuk"), 150000.0, QStringLiteral("x")},
        {QVariant(), QStringLiteral("A2"), QStringLiteral("'); DROP TABLE MASTERDIAGNOSIS; --"), QVariant(),
         QVariant()},
    };
}

} // namespace

class TestJendelaImport : public QObject {
    Q_OBJECT

private slots:
    void loading_data()
    {
        QTest::addColumn<int>("jenis");
        QTest::addColumn<QString>("judul");
        QTest::addColumn<QStringList>("kolom");
        QTest::newRow("diagnosis") << 0 << QStringLiteral("IMPORT DATA DIAGNOSIS")
                                   << QStringList{"NO", "Kode", "Nama", "Keterangan", "Harga", "Kategori"};
        QTest::newRow("patients") << 1 << QStringLiteral("IMPORT DATA PASIEN")
                                  << QStringList{"NO",          "Kode ",      "Nama ",         "Alamat",
                                                 "Alergi",      "Umur ",      "Kelamin",       "LahirTempat",
                                                 "LahirTanggal ", "Telpon",   "Pekerjaan",     "StatusNikah",
                                                 "GolonganDarah", "keterangan", "TanggalRegistrasi",
                                                 "BiayaRegistrasi"};
        QStringList rm{"NO"};
        for (const KolomImport& k : definisiRekamMedik().kolom)
            rm << k.templat;
        QTest::newRow("records") << 2 << QStringLiteral("IMPORT DATA REKAM MEDIK") << rm;
    }
    void loading()
    {
        QFETCH(int, jenis);
        QFETCH(QString, judul);
        QFETCH(QStringList, kolom);
        ImportFixture f;
        const DefinisiImport& def =
            jenis == 0 ? definisiDiagnosis() : jenis == 1 ? definisiPasien() : definisiRekamMedik();
        JendelaImport w(def);
        QCOMPARE(w.txtJudul()->text(), judul);
        QCOMPARE(judulDaftar(w.lv1()), kolom);
        QCOMPARE(w.txtMode()->currentText(), QStringLiteral("normal"));
        QCOMPARE(entri(w.txtMode()),
                 (QStringList{"NORMAL", "UPDATE COLOM 1 BASED", "UPDATE COLOM 2 BASED"}));
        QVERIFY(w.txtExcelFile()->text().isEmpty());
        QCOMPARE(w.cmbSheets()->count(), 0);
        QCOMPARE(w.cmdCari()->objectName(), QStringLiteral("CmdCari"));
        if (jenis == 2)
            QCOMPARE(kolom.at(14), QStringLiteral("DiagNosisBiaya"));
    }

    // The template: a header-only workbook opened in the spreadsheet program, whose row 1
    // the import reads back.
    void template_()
    {
        ImportFixture f;
        JendelaImport w(definisiPasien());
        emit w.cmdTemplate()->Click();
        QCOMPARE(f.opener.opened.size(), 1);
        const testing::WorkbookContent c = testing::bacaWorkbook(f.opener.opened.first());
        QVERIFY(c.ok);
        QCOMPARE(c.sheets.first().name, QStringLiteral("Sheet1"));
        QStringList kepala;
        for (const QVariant& v : c.sheets.first().rows.first())
            if (!v.toString().isEmpty())
                kepala << v.toString();
        QStringList harap;
        for (const KolomImport& k : definisiPasien().kolom)
            harap << k.templat;
        QCOMPARE(kepala, harap);
        QCOMPARE(harap.at(12), QStringLiteral("keterangan"));
        QVERIFY(f.platform.messages.shown.empty());
    }

    // The operator's road: choose, pick, check, import; values reach the table as text.
    void chooseSheetPreviewImport()
    {
        ImportFixture f;
        const QString path = f.workbook("diag.xlsx", "Data", sheetDiagnosis());
        JendelaImport w(definisiDiagnosis());
        pilihFile(f, w, path);
        QCOMPARE(f.platform.files.requests.size(), size_t(1));
        QVERIFY(f.platform.files.requests.front().filter.contains(QStringLiteral("*.xls")));
        QCOMPARE(w.txtExcelFile()->text(), path);
        QCOMPARE(FileExcel(), path);
        QCOMPARE(entri(w.cmbSheets()), QStringList{"Data"});
        QCOMPARE(w.cmbSheets()->currentIndex(), -1);
        QCOMPARE(barisDaftar(w.lv1()), 0);

        pilihSheet(w, "Data");
        QCOMPARE(barisDaftar(w.lv1()), 2);
        QCOMPARE(selDaftar(w.lv1(), 0, 0), QStringLiteral("1"));
        QCOMPARE(testing::semuaBaris(w.tabelPratinjau()).at(0), (QStringList{"B1", "Batuk", "", "150000", "Umum"}));

        // "No" (the default button) writes nothing.
        emit w.cmdProses()->Click();
        QCOMPARE(f.platform.messages.shown.back().text, QStringLiteral("Apakah anda yakin akan melakukan proses import data ?  "));
        QCOMPARE(f.platform.messages.shown.back().title, QStringLiteral("Konfirmasi"));
        QCOMPARE(f.hitung("MASTERDIAGNOSIS"), 0);

        f.platform.messages.script.push_back(platform::AnswerYes);
        emit w.cmdProses()->Click();
        const auto& akhir = f.platform.messages.shown.back();
        QCOMPARE(akhir.text, QStringLiteral("Import sudah dilakukan    "));
        QCOMPARE(akhir.title, QStringLiteral("Status Import"));
        QCOMPARE(akhir.style, int(platform::StyleInformation));
        QCOMPARE(f.baris("MASTERDIAGNOSIS", "Kode", "B1", {"Nama", "Biaya", "Kategori"}),
                 (QStringList{"Batuk", "150000", "Umum"}));
        QCOMPARE(f.baris("MASTERDIAGNOSIS", "Kode", "A2", {"Nama"}),
                 QStringList{"'); DROP TABLE MASTERDIAGNOSIS; --"});
        // The preview stays and can be imported again.
        QCOMPARE(barisDaftar(w.lv1()), 2);
    }

    // A file that is no workbook says so; the sheet list, the preview and the workbook held
    // before keep what they held, so its sheets can still be picked. A cancelled dialog
    // changes nothing.
    void badFileAndCancel()
    {
        ImportFixture f;
        const QString good = f.workbook("diag.xlsx", "Data", sheetDiagnosis());
        const QString bad = f.folder.filePath("palsu.xls");
        {
            QFile file(bad);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("bukan workbook, hanya teks\n");
        }
        JendelaImport w(definisiDiagnosis());
        pilihFile(f, w, good);
        pilihSheet(w, "Data");

        emit w.cmdCari()->Click(); // empty script: cancelled
        QCOMPARE(w.txtExcelFile()->text(), good);
        QVERIFY(f.platform.messages.shown.empty());

        pilihFile(f, w, bad);
        QCOMPARE(f.platform.messages.shown.size(), size_t(1));
        QVERIFY(f.platform.messages.lastText().startsWith(QStringLiteral("File ini tidak dapat dibaca")));
        QVERIFY(f.platform.messages.lastText().contains(bad));
        QCOMPARE(entri(w.cmbSheets()), QStringList{"Data"});
        QCOMPARE(barisDaftar(w.lv1()), 2);

        // A missing file likewise, told as a file that cannot be opened.
        pilihFile(f, w, f.folder.filePath("tidakada.xls"));
        QCOMPARE(f.platform.messages.shown.size(), size_t(2));
        QVERIFY(f.platform.messages.lastText().startsWith(QStringLiteral("File ini tidak dapat dibuka:\r\n")));
        QCOMPARE(FileExcel(), good);

        // An .xls cut short is no empty workbook: the window says why it cannot read it.
        const QString cut = f.folder.filePath("terpotong.xls");
        {
            QFile whole(qEnvironmentVariable("KLINIVA_TEST_DATA") + QStringLiteral("/import/pasien-rumus.xls"));
            QFile part(cut);
            QVERIFY(whole.open(QIODevice::ReadOnly) && part.open(QIODevice::WriteOnly));
            part.write(whole.read(whole.size() / 2));
        }
        pilihFile(f, w, cut);
        QCOMPARE(f.platform.messages.shown.size(), size_t(3));
        QVERIFY(f.platform.messages.lastText().startsWith(QStringLiteral("File ini tidak dapat dibaca")));
        QVERIFY2(f.platform.messages.lastText().contains(QStringLiteral("rusak atau tidak lengkap")),
                 qPrintable(f.platform.messages.lastText()));
        QCOMPARE(entri(w.cmbSheets()), QStringList{"Data"});
        QCOMPARE(FileExcel(), good);

        // The sheet of the workbook held before is still read (after a name it lacks emptied
        // the preview).
        w.cmbSheets()->addItem(QStringLiteral("Tiada"));
        pilihSheet(w, "Tiada");
        QCOMPARE(barisDaftar(w.lv1()), 0);
        pilihSheet(w, "Data");
        QCOMPARE(barisDaftar(w.lv1()), 2);
        QCOMPARE(f.platform.messages.shown.size(), size_t(4));
    }

    // A name that is no regular file (a named pipe nobody writes to, a link to a device
    // that never ends) is refused at once with the reader's reason: the window never waits
    // on it, and the workbook held before stays.
    void pipeOrDeviceRefusedAtOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("a named pipe named .xls") << "pipe" << "pipa.xls";
        QTest::newRow("a named pipe named .xlsx") << "pipe" << "pipa.xlsx";
        QTest::newRow("a link named .xls to /dev/zero") << "zero" << "nol.xls";
        QTest::newRow("a link named .xlsx to /dev/zero") << "zero" << "nol.xlsx";
    }
    void pipeOrDeviceRefusedAtOnce()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        ImportFixture f;
        const QString good = f.workbook("diag.xlsx", "Data", sheetDiagnosis());
        const QString path = f.folder.filePath(name);
        std::unique_ptr<testing::PipaTanpaPenulis> pipe;
        if (kind == QLatin1String("pipe")) {
            pipe = std::make_unique<testing::PipaTanpaPenulis>(path);
            QVERIFY(pipe->ok());
        } else {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        }
        JendelaImport w(definisiDiagnosis());
        pilihFile(f, w, good);
        pilihSheet(w, "Data");
        QVERIFY(f.platform.messages.shown.empty());

        pilihFile(f, w, path);
        if (pipe)
            QVERIFY2(!pipe->menahan(), "the pipe held the window");
        QCOMPARE(f.platform.messages.shown.size(), size_t(1));
        QCOMPARE(f.platform.messages.lastText(),
                 QStringLiteral("File ini tidak dapat dibuka:\r\n") + path
                     + QStringLiteral("\r\n\r\nYang dipilih bukan berkas biasa (sebuah folder, perangkat atau pipa)."));
        QCOMPARE(FileExcel(), good);
        QCOMPARE(entri(w.cmbSheets()), QStringList{"Data"});
        QCOMPARE(barisDaftar(w.lv1()), 2);
    }

    // Every refusal opens with what is wrong: a file that cannot be opened, a damaged file
    // or one of another kind, or a workbook larger than the program reads at once (the file,
    // a sheet's cells, the text held, the text the import takes); the file and the reason
    // follow. The workbook held before stays.
    void refusalsSayWhatIsWrong_data()
    {
        QTest::addColumn<QString>("bentuk");
        QTest::addColumn<bool>("diPilihan"); // refused at the file's choice, else at the sheet's
        QTest::addColumn<QString>("awal");
        QTest::addColumn<QString>("alasan"); // a piece of the reason
        const QString tidakDibuka = QStringLiteral("File ini tidak dapat dibuka:");
        const QString rusak = QStringLiteral("File ini tidak dapat dibaca sebagai file Excel:");
        const QString besar = QStringLiteral("Workbook ini lebih besar daripada yang dapat dibaca program sekaligus:");
        QTest::newRow("missing") << "hilang" << true << tidakDibuka << "Berkas tidak ada";
        QTest::newRow("a folder") << "folder" << true << tidakDibuka << "bukan berkas biasa";
        QTest::newRow("a text under an .xls name") << "teks" << true << rusak << "bukan workbook .xls";
        QTest::newRow("an archive that is no workbook")
            << "arsip" << true << rusak << "Workbook tidak memuat daftar sheet";
        QTest::newRow("a workbook with a password") << "sandi" << true << rusak << "dilindungi kata sandi";
        QTest::newRow("a file beyond 528 MB") << "berkas" << true << besar << "lebih dari 528 MB";
        QTest::newRow("more text than is read") << "teksBesar" << false << besar << "karakter teks, lebih banyak";
        QTest::newRow("more text than the import takes")
            << "teksDiambil" << false << besar << "dapat diimpor sekaligus";
    }
    void refusalsSayWhatIsWrong()
    {
        QFETCH(QString, bentuk);
        QFETCH(bool, diPilihan);
        QFETCH(QString, awal);
        QFETCH(QString, alasan);
        ImportFixture f;
        const QString good = f.workbook("diag.xlsx", "Data", sheetDiagnosis());
        QString path = f.folder.filePath(QStringLiteral("pilihan.xls"));
        const auto tulis = [](const QString& nama, const QByteArray& isi) {
            QFile file(nama);
            return file.open(QIODevice::WriteOnly) && file.write(isi) == isi.size();
        };
        if (bentuk == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
        } else if (bentuk == QLatin1String("teks")) {
            QVERIFY(tulis(path, "bukan workbook\n"));
        } else if (bentuk == QLatin1String("arsip")) {
            path = f.folder.filePath(QStringLiteral("pilihan.xlsx"));
            QVERIFY(tulis(path, QByteArray("PK\x05\x06") + QByteArray(18, '\0'))); // an empty archive
        } else if (bentuk == QLatin1String("sandi")) {
            testing::BiffBook book;
            book.globals = testing::biffRecord(0x002F, QByteArray(54, '\x01'));
            book.sheets << testing::BiffSheet{QStringLiteral("Data"), testing::biffNumber(0, 0, 1)};
            QVERIFY(testing::writeXls(path, book));
        } else if (bentuk == QLatin1String("berkas")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("\xD0\xCF\x11\xE0");
            QVERIFY(file.resize(platform::workbookLimits::maxFileBytes + 1)); // sparse: no disk is used
        } else if (bentuk == QLatin1String("teksBesar")) {
            // 4,097 different shared strings of 32,767 characters: 134,250,399 characters.
            path = f.folder.filePath(QStringLiteral("pilihan.xlsx"));
            const QByteArray teks(32767, 'x');
            QVERIFY(testing::writeXlsx(
                path,
                {{QStringLiteral("xl/worksheets/sheet1.xml"),
                  testing::sheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>")}},
                {testing::LargePart{QStringLiteral("xl/sharedStrings.xml"), "<sst>", 4097, ' ', "</sst>",
                                    [&](qint64) { return "<si><t>" + teks + "</t></si>"; }}}));
        } else if (bentuk == QLatin1String("teksDiambil")) {
            path = f.workbookTeksBersama(false, 20000, 30000, QStringLiteral("Nama"));
        }
        JendelaImport w(definisiDiagnosis());
        pilihFile(f, w, good);
        pilihSheet(w, "Data");
        QVERIFY(f.platform.messages.shown.empty());

        pilihFile(f, w, path);
        if (!diPilihan) {
            QVERIFY(f.platform.messages.shown.empty());
            QCOMPARE(FileExcel(), path);
            pilihSheet(w, "Data");
        }
        QCOMPARE(f.platform.messages.shown.size(), size_t(1));
        const QString pesan = f.platform.messages.lastText();
        QVERIFY2(pesan.startsWith(awal + QStringLiteral("\r\n") + path + QStringLiteral("\r\n\r\n")),
                 qPrintable(pesan));
        QVERIFY2(pesan.contains(alasan), qPrintable(pesan));
        QCOMPARE(f.platform.messages.shown.back().title, QStringLiteral("Import xls"));
        QCOMPARE(f.platform.messages.shown.back().style, int(platform::StyleExclamation));
        if (diPilihan) {
            QCOMPARE(FileExcel(), good);
            QCOMPARE(entri(w.cmbSheets()), QStringList{"Data"});
            QCOMPARE(barisDaftar(w.lv1()), 2);
        } else {
            QCOMPARE(barisDaftar(w.lv1()), 0);
        }
    }

    // A sheet saved by a spreadsheet program with a note in its last column (IV) declares
    // 256 columns for its 16,000 rows; beside it a sheet of more cells than a reading takes.
    // The file is chosen and its small sheet previewed; only the picking of the large one is
    // refused, as too large, naming its own count, and the small one is read again after.
    void aLargeOtherSheetRefusesNothingElse()
    {
        using namespace testing;
        ImportFixture f;
        QByteArray kecil = biffDimensions(16000, 256) + biffLabel8(0, 0, QStringLiteral("Kode"))
            + biffLabel8(0, 1, QStringLiteral("Nama")) + biffLabel8(0, 2, QStringLiteral("Harga"))
            + biffLabel8(0, 255, QStringLiteral("catatan: harga dalam rupiah"));
        for (int r = 1; r < 16000; ++r)
            kecil += biffNumber(r, 0, r) + biffLabel8(r, 1, QStringLiteral("Diagnosis %1").arg(r))
                + biffNumber(r, 2, 1000 * r);
        QByteArray besar = biffDimensions(1, 1);
        const qint64 sel = platform::workbookLimits::maxCells + 1;
        for (qint64 n = 0, baris = 0; n < sel; ++baris) {
            const int k = int(std::min<qint64>(1369, sel - n));
            besar += biffMulRk(int(baris), 0, k, 7);
            n += k;
        }
        BiffBook book;
        book.sheets << BiffSheet{QStringLiteral("Diagnosis"), kecil} << BiffSheet{QStringLiteral("Besar"), besar};
        const QString path = f.folder.filePath(QStringLiteral("dua-sheet.xls"));
        QVERIFY(writeXls(path, book));
        besar.clear();

        JendelaImport w(definisiDiagnosis());
        pilihFile(f, w, path);
        QVERIFY(f.platform.messages.shown.empty());
        QCOMPARE(entri(w.cmbSheets()), (QStringList{"Diagnosis", "Besar"}));
        pilihSheet(w, "Diagnosis");
        QVERIFY(f.platform.messages.shown.empty());
        QCOMPARE(barisDaftar(w.lv1()), 15999);
        QCOMPARE(selDaftar(w.lv1(), 15998, 2), QStringLiteral("Diagnosis 15999"));

        pilihSheet(w, "Besar");
        QCOMPARE(f.platform.messages.shown.size(), size_t(1));
        QCOMPARE(f.platform.messages.lastText(),
                 QStringLiteral("Workbook ini lebih besar daripada yang dapat dibaca program sekaligus:\r\n") + path
                     + QStringLiteral("\r\n\r\nSheet \"Besar\" memuat lebih dari 12.582.912 sel berisi, lebih banyak "
                                      "daripada yang dapat dibaca sekaligus; sheet ini tidak dibaca."));
        QCOMPARE(barisDaftar(w.lv1()), 0);

        pilihSheet(w, "Diagnosis");
        QCOMPARE(f.platform.messages.shown.size(), size_t(1));
        QCOMPARE(barisDaftar(w.lv1()), 15999);
    }

    // Sheet names of earlier workbooks stay in front; every window reads the workbook
    // chosen last in any of them.
    void sharedWorkbook()
    {
        ImportFixture f;
        const QString a = f.workbook("a.xlsx", "Satu", sheetDiagnosis());
        const QString b = f.workbook("b.xlsx", "Dua",
                                     {{QStringLiteral("Kode"), QStringLiteral("Nama")},
                                      {QStringLiteral("P7"), QStringLiteral("Pasien tujuh")}});
        JendelaImport diag(definisiDiagnosis());
        JendelaImport pas(definisiPasien());
        pilihFile(f, diag, a);
        pilihFile(f, diag, b);
        QCOMPARE(entri(diag.cmbSheets()), (QStringList{"Satu", "Dua"}));
        pilihSheet(diag, "Satu");
        QCOMPARE(barisDaftar(diag.lv1()), 0);

        pilihFile(f, pas, a);
        pilihSheet(diag, "Satu");
        QCOMPARE(barisDaftar(diag.lv1()), 2);
    }

    // A mode text that names no mode is refused before anything is asked or written.
    void unknownMode()
    {
        ImportFixture f;
        JendelaImport w(definisiDiagnosis());
        pilihFile(f, w, f.workbook("d.xlsx", "Data", sheetDiagnosis()));
        pilihSheet(w, "Data");
        w.txtMode()->setEditText(QStringLiteral("UPDATE"));
        emit w.cmdProses()->Click();
        QCOMPARE(f.platform.messages.shown.size(), size_t(1));
        QVERIFY(f.platform.messages.lastText().startsWith(QStringLiteral("Mode \"UPDATE\" tidak dikenal")));
        QCOMPARE(f.hitung("MASTERDIAGNOSIS"), 0);

        w.txtMode()->setEditText(QStringLiteral("  update colom 1 based  "));
        f.platform.messages.script.push_back(platform::AnswerYes);
        emit w.cmdProses()->Click();
        QCOMPARE(f.hitung("MASTERDIAGNOSIS"), 2);
    }

    // The patient list's export is a workbook the patient import reads back: imported in
    // "NORMAL" it finds every patient and adds none; dates come back as the same dates.
    void patientExportRoundTrip()
    {
        ImportFixture f;
        f.sql("INSERT INTO MASTERPASIEN (Kode, Nama, LahirTanggal, TanggalRegistrasi, BiayaRegistrasi) "
              "VALUES (?, ?, ?, ?, ?)",
              {"P1", "Ani", QDate(1990, 4, 30), QDateTime(QDate(2024, 6, 1), QTime(9, 15, 0)), "50000"});
        f.sql("INSERT INTO MASTERPASIEN (Kode, Nama) VALUES ('P2', 'Budi')");
        const platform::HasilEkspor ekspor = patients::eksporPasien()->tunggu();
        QVERIFY(ekspor.tertulis);
        f.sql("UPDATE MASTERPASIEN SET Nama = 'diubah', LahirTanggal = NULL WHERE Kode = 'P1'");

        JendelaImport w(definisiPasien());
        pilihFile(f, w, ekspor.path);
        QCOMPARE(w.cmbSheets()->count(), 1);
        pilihSheet(w, w.cmbSheets()->itemText(0));
        QCOMPARE(barisDaftar(w.lv1()), 2);
        f.platform.messages.script.push_back(platform::AnswerYes);
        emit w.cmdProses()->Click();
        QCOMPARE(f.platform.messages.lastText(), QStringLiteral("Import sudah dilakukan    "));
        QCOMPARE(f.hitung("MASTERPASIEN"), 2);
        QCOMPARE(f.baris("MASTERPASIEN", "Kode", "P1", {"Nama", "LahirTanggal", "TanggalRegistrasi", "BiayaRegistrasi"}),
                 (QStringList{"Ani", "1990-04-30 00:00:00", "2024-06-01 09:15:00", "50000"}));
    }

    // A long text that every row of the sheet names: through the patient window the preview
    // holds one copy of it and the import writes it into every row; a sheet naming it so
    // often that the import would take more text than a workbook holds is told at the
    // sheet pick, with the reason, and the preview stays empty.
    void longSharedTextThroughTheWindow_data()
    {
        QTest::addColumn<bool>("xls");
        QTest::newRow(".xls") << true;
        QTest::newRow(".xlsx") << false;
    }
    void longSharedTextThroughTheWindow()
    {
        QFETCH(bool, xls);
        ImportFixture f;
        const int panjang = 30000;
        const QString banyak = f.workbookTeksBersama(xls, 20000, panjang);
        const QString sedikit = f.workbookTeksBersama(xls, 200, panjang);
        JendelaImport w(definisiPasien());
        pilihFile(f, w, banyak);
        QVERIFY(f.platform.messages.shown.empty());
        pilihSheet(w, "Data");
        QCOMPARE(f.platform.messages.shown.size(), size_t(1));
        QCOMPARE(f.platform.messages.lastText(),
                 QStringLiteral("Workbook ini lebih besar daripada yang dapat dibaca program sekaligus:\r\n") + banyak
                     + QStringLiteral("\r\n\r\nKolom-kolom yang diimpor dari sheet \"Data\" bersama-sama memuat lebih "
                                      "dari 134.217.728 karakter teks, lebih banyak daripada yang dapat diimpor "
                                      "sekaligus; sheet ini tidak dibaca."));
        QCOMPARE(barisDaftar(w.lv1()), 0);

        pilihFile(f, w, sedikit);
        const qint64 sebelum = testing::heapTerpakai();
        pilihSheet(w, "Data");
        const qint64 dipakai = testing::heapTerpakai() - sebelum;
        QCOMPARE(f.platform.messages.shown.size(), size_t(1));
        QCOMPARE(barisDaftar(w.lv1()), 200);
        QCOMPARE(selDaftar(w.lv1(), 199, 1), QStringLiteral("P200"));
        QCOMPARE(selDaftar(w.lv1(), 199, 3), ImportFixture::teksBersama(panjang));
        QVERIFY2(dipakai < 4 * panjang + (1 << 20), qPrintable(QString::number(dipakai)));

        f.platform.messages.script.push_back(platform::AnswerYes);
        emit w.cmdProses()->Click();
        QCOMPARE(f.platform.messages.lastText(), QStringLiteral("Import sudah dilakukan    "));
        QCOMPARE(f.nilai(QStringLiteral("SELECT COUNT(*) FROM MASTERPASIEN WHERE Alamat = ?"),
                         {ImportFixture::teksBersama(panjang)})
                     .toInt(),
                 200);
    }

    // Rows the table cannot take are listed in the completion message, with the reason.
    void failedRowsReported()
    {
        ImportFixture f;
        JendelaImport w(definisiRekamMedik());
        pilihFile(f, w,
                  f.workbook("rm.xlsx", "RM",
                             {{QStringLiteral("Faktur"), QStringLiteral("TotalBiaya")},
                              {QStringLiteral("F1"), QStringLiteral("100")},
                              {QVariant(), QStringLiteral("200")},
                              {QStringLiteral("F3"), QString(300, QChar('9'))}}));
        pilihSheet(w, "RM");
        f.platform.messages.script.push_back(platform::AnswerYes);
        emit w.cmdProses()->Click();
        const auto& m = f.platform.messages.shown.back();
        QCOMPARE(m.style, int(platform::StyleExclamation));
        QVERIFY(m.text.startsWith(QStringLiteral("Import sudah dilakukan    ")));
        QVERIFY2(m.text.contains(QStringLiteral("Baris 2: Faktur kosong")), qPrintable(m.text));
        QVERIFY(m.text.contains(QStringLiteral("Baris 3: TotalBiaya lebih dari 250 karakter")));
        QCOMPARE(f.hitung("TRANSAKSILAYANAN"), 1);
    }

    void resize()
    {
        ImportFixture f;
        JendelaImport w(definisiDiagnosis());
        w.show();
        w.resize(1200, 700);
        QCOMPARE(w.lv1()->width(), 1200 - controls::twipsToPixels(1100));
        QCOMPARE(w.lv1()->height(), 700 - controls::twipsToPixels(3500));
        QCOMPARE(w.cmdKeluar()->y(), 700 - controls::twipsToPixels(1000));
        QCOMPARE(w.cmdProses()->y(), w.cmdKeluar()->y());
        QCOMPARE(w.txtMode()->y(), w.cmdKeluar()->y());
    }

    void registration()
    {
        pasangImport();
        for (const char* k : {"AaPasienImport", "AaDiagnosisImport", "AaRMImport"})
            QVERIFY(shell::kunciBerjendela(QString::fromLatin1(k)));
    }
};

QTEST_MAIN(TestJendelaImport)
#include "test_jendelaimport.moc"
