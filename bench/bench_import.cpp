// The patient import of 100,000 rows: the workbook is the patient list's own export of a
// practice with 100,000 patients. Times of opening the workbook (goal under 2 s), of the
// preview, and of the import into an empty patient table; the whole under 5 s and the peak
// memory of the process under 150 MB.
//
// Then the large workbooks a practice could have (made by the tests' support, kept in
// $KLINIVA_BENCH_DATA): 100,000 patients with an address and a note of 250 to 550
// characters each in the shared-strings table, a filled-down template of 20,000 rows and
// 65,535 rows naming one note of 1,500 characters, as .xlsx and .xls, a table of 3,000,000
// short shared strings that 1,000 rows hardly name, 3,999,999 shared strings of 28
// characters (.xls and .xlsx), 65,535 patients with address and note of 200 to 1,500
// characters naming people with letters beyond Latin-1 (.xls and .xlsx), and the medical
// records of 180,000 and 500,000 visits of 23 short columns. For each: the text the workbook
// holds (its shared strings) and the text the import writes, the window's steps (the sheet
// chosen twice) with their time per million characters written, the peak memory of the
// reader alone (the file chosen and the sheet read, nothing kept) and of the whole, next to
// the text held.
//
// With `format`: 20,000 cells in one time format of 65,535 characters against the same cells
// in "hh:mm", as .xlsx and .xls, read by the reader alone; their ratio (each format is read
// once, so the long one costs about what the short one does).
//
//   bench_import [besar [part of a file name]]
//   bench_import buka [workbook]     the whole workbook read as the tests read it
//   bench_import format

#include "bench_support.h"
#include "klinik.h"

#include "core/connection.h"
#include "core/globals.h"
#include "import/importxls.h"
#include "import/jendelaimport.h"
#include "patients/aapasien.h"
#include "platform/doubles.h"
#include "platform/services.h"
#include "platform/workbook.h"
#include "platform/workbookreader.h"
#include "platform/xmlscanner.h"
#include "support/largeworkbooks.h"
#include "support/workbookfixtures.h"
#include "support/workbookuji.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeView>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <malloc.h>
#include <vector>
#include <xlsxwriter.h>
#include <zip.h>

using namespace kliniva;

namespace {

constexpr int kPasien = 100000;

long memoriKb(const char* baris = "VmHWM:")
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith(baris))
            return l.mid(int(qstrlen(baris))).trimmed().split(' ').value(0).toLong();
    return -1;
}

long puncakMemoriKb()
{
    return memoriKb();
}

// With KLINIVA_BENCH_CERITA set, the memory after each step.
void cerita(const char* langkah)
{
    if (!qEnvironmentVariableIsEmpty("KLINIVA_BENCH_CERITA"))
        std::fprintf(stderr, "%-12s now %6ld MB, peak %6ld MB\n", langkah, memoriKb("VmRSS:") / 1024, memoriKb() / 1024);
}

// The export of the patient list of a practice with 100,000 patients, kept between runs.
QString bukuKerjaPasien()
{
    const QString folder = qEnvironmentVariable("KLINIVA_BENCH_DATA", QStringLiteral("/tmp/kliniva-bench"));
    const QString path = QDir(folder).filePath(QStringLiteral("pasien-100k.xlsx"));
    if (QFileInfo::exists(path))
        return path;
    bench::UkuranKlinik u = bench::ukuranKlinik(QStringLiteral("100k"));
    u.nama = QStringLiteral("pasien100k");
    u.pasien = kPasien;
    u.kasLain = 0;
    core::LokasiDatabase = bench::berkasKlinik(u);
    core::BukaKoneksi();
    platform::RecordingSpreadsheetOpener opener;
    platform::setSpreadsheetOpener(&opener);
    const platform::HasilEkspor h = patients::eksporPasien()->tunggu();
    platform::setSpreadsheetOpener(nullptr);
    core::TutupKoneksi();
    QFile::copy(h.path, path);
    return path;
}

// The processor time of this process in ms (the wall-clock figures suffer on a busy machine).
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The same rows as a spreadsheet program saves them: texts in the shared-strings table
// (the program's own export writes each text into its cell).
QString bukuKerjaTersimpan(const QString& ekspor)
{
    const QString path = QFileInfo(ekspor).absolutePath() + QStringLiteral("/pasien-100k-tersimpan.xlsx");
    if (QFileInfo::exists(path))
        return path;
    const testing::WorkbookContent isi = testing::bacaWorkbook(ekspor);
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Sheet1");
    lxw_format* tanggal = workbook_add_format(book);
    format_set_num_format(tanggal, "m/d/yyyy");
    const QList<QVariantList>& rows = isi.sheets.first().rows;
    for (int r = 0; r < rows.size(); ++r) {
        for (int k = 0; k < rows.at(r).size(); ++k) {
            const QVariant& v = rows.at(r).at(k);
            if (v.metaType().id() == QMetaType::QDateTime) {
                const QDateTime dt = v.toDateTime();
                lxw_datetime d{dt.date().year(), dt.date().month(), dt.date().day(), 0, 0, 0};
                worksheet_write_datetime(sheet, lxw_row_t(r), lxw_col_t(k), &d, tanggal);
            } else if (v.metaType().id() == QMetaType::Double) {
                worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(k), v.toDouble(), nullptr);
            } else if (v.isValid() && !v.toString().isEmpty()) {
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(k), v.toString().toUtf8().constData(), nullptr);
            }
        }
    }
    workbook_close(book);
    return path;
}

// The first sheet of the workbook, inflated, and the processor time of inflating it in
// blocks as the reader does (gathering the bytes is not timed).
QByteArray lembarPertama(const QString& buku, double* cpuInflate)
{
    int err = 0;
    zip_t* zip = zip_open(QFile::encodeName(buku).constData(), ZIP_RDONLY, &err);
    if (!zip)
        return {};
    QByteArray xml;
    for (const bool simpan : {false, true}) {
        const double cpu = cpuMs();
        if (zip_file_t* f = zip_fopen(zip, "xl/worksheets/sheet1.xml", 0)) {
            char buf[65536];
            zip_int64_t n;
            while ((n = zip_fread(f, buf, sizeof buf)) > 0)
                if (simpan)
                    xml.append(buf, qsizetype(n));
            zip_fclose(f);
        }
        if (!simpan)
            *cpuInflate = cpuMs() - cpu;
    }
    zip_discard(zip);
    return xml;
}

// The general XML reader alone over the sheet, nothing kept.
double xmlSaja(const QByteArray& xml)
{
    const double cpu = cpuMs();
    QXmlStreamReader r(xml);
    while (!r.atEnd())
        r.readNext();
    return cpuMs() - cpu;
}

// The workbook reader's own scanner alone over the sheet, in blocks as it reads a part,
// nothing kept.
double pemindaiSaja(const QByteArray& xml)
{
    struct Kosong final : platform::XmlHandler {
        void startElement(std::string_view, const platform::XmlAttributes&) override {}
        void endElement(std::string_view) override {}
        void text(std::string_view) override {}
    } kosong;
    const double cpu = cpuMs();
    platform::XmlScanner s(kosong);
    for (qsizetype at = 0; at < xml.size(); at += 65536)
        s.feed(xml.constData() + at, size_t(std::min<qsizetype>(65536, xml.size() - at)));
    s.finish();
    return cpuMs() - cpu;
}

// The large workbooks, made once and kept between runs: file name and how it is made, and
// whether they are visits (the medical-record import) rather than patients.
struct BukuBesar {
    const char* berkas;
    const char* apa;
    std::function<testing::SharedStringsBook()> buat;
    bool kunjungan = false;
};

const std::vector<BukuBesar>& bukuBesar()
{
    static const std::vector<BukuBesar> semua{
        {"pasien-100k-teks-panjang.xlsx", "100,000 patients, address and note of 250-550 characters",
         [] { return testing::patientsWithLongTexts(kPasien); }},
        {"pasien-20k-isian.xlsx", "filled-down template, 20,000 rows",
         [] { return testing::filledDownPatients(20000); }},
        {"pasien-20k-isian.xls", "the same as .xls", [] { return testing::filledDownPatients(20000); }},
        {"pasien-65535-catatan.xlsx", "65,535 rows naming one note of 1,500 characters",
         [] { return testing::longNotePatients(65535, 1500); }},
        {"pasien-65535-catatan.xls", "the same as .xls", [] { return testing::longNotePatients(65535, 1500); }},
        {"pasien-1000-3jt-teks.xlsx", "1,000 rows, 3,000,000 short shared strings",
         [] {
             testing::SharedStringsBook b = testing::filledDownPatients(1000);
             const auto teks = b.text;
             const qint64 lama = b.strings;
             b.strings = lama + 3000000;
             b.text = [teks, lama](qint64 i) {
                 return i < lama ? teks(i) : QStringLiteral("catatan %1").arg(i);
             };
             return b;
         }},
        {"teks-4jt-28.xls", "3,999,999 shared strings of 28 characters, 1,000 rows",
         [] { return testing::distinctShortStrings(3999984, 28, 1000); }},
        {"teks-4jt-28.xlsx", "the same as .xlsx", [] { return testing::distinctShortStrings(3999984, 28, 1000); }},
        {"pasien-65535-bukan-latin.xls", "65,535 patients, texts of 200-1,500 beyond Latin-1",
         [] { return testing::patientsWithNonLatinNotes(65535); }},
        {"pasien-65535-bukan-latin.xlsx", "the same as .xlsx",
         [] { return testing::patientsWithNonLatinNotes(65535); }},
        {"kunjungan-180k.xlsx", "180,000 visits of 23 short columns",
         [] { return testing::visitsWithShortColumns(180000); }, true},
        {"kunjungan-500k.xlsx", "500,000 visits of 23 short columns",
         [] { return testing::visitsWithShortColumns(500000); }, true},
    };
    return semua;
}

QString berkasBesar(const BukuBesar& b)
{
    const QString folder = qEnvironmentVariable("KLINIVA_BENCH_DATA", QStringLiteral("/tmp/kliniva-bench"));
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QString::fromLatin1(b.berkas));
    if (QFileInfo::exists(path))
        return path;
    const testing::SharedStringsBook buku = b.buat();
    const bool ok = QByteArray(b.berkas).endsWith(".xls") ? testing::writeSharedStringsXls(path, buku)
                                                         : testing::writeSharedStringsXlsx(path, buku);
    return ok ? path : QString();
}

// The characters of the workbook's shared strings (held once) and of the cells the
// import takes (each cell writes its text).
std::pair<qint64, qint64> teksBuku(const testing::SharedStringsBook& b)
{
    qint64 tabel = 0;
    QHash<qint64, qint64> panjang;
    for (qint64 i = 0; i < b.strings; ++i) {
        const qint64 n = b.text(i).size();
        tabel += n;
        panjang.insert(i, n);
    }
    qint64 ditulis = 0;
    for (int r = 0; r < b.rows; ++r)
        for (int k = 0; k < b.header.size(); ++k)
            if (const qint64 i = b.cell(r, k); i >= 0)
                ditulis += panjang.value(i);
    return {tabel, ditulis};
}

// The bytes of the archive's parts, unpacked.
qint64 takTerkompresi(const QString& buku)
{
    int err = 0;
    zip_t* zip = zip_open(QFile::encodeName(buku).constData(), ZIP_RDONLY, &err);
    if (!zip)
        return 0;
    qint64 n = 0;
    for (zip_int64_t i = 0, k = zip_get_num_entries(zip, 0); i < k; ++i) {
        zip_stat_t st;
        if (zip_stat_index(zip, zip_uint64_t(i), 0, &st) == 0)
            n += qint64(st.size);
    }
    zip_discard(zip);
    return n;
}

// The reader alone over the workbook at `path`: the file chosen and every cell of its sheets
// read, nothing kept; the best wall time of three, in ms, and the cells read.
std::pair<double, qint64> bacaSaja(const QString& path)
{
    struct Hitung final : platform::WorkbookSink {
        bool sheet(const QString&) override { return true; }
        void cell(int, int, const QVariant&) override { ++sel; }
        qint64 sel = 0;
    };
    double terbaik = 0;
    qint64 sel = 0;
    for (int k = 0; k < 3; ++k) {
        Hitung hitung;
        QElapsedTimer t;
        t.start();
        platform::OpenedWorkbook buku;
        if (!buku.open(path) || !buku.read(hitung))
            return {-1, 0};
        const double ms = t.nsecsElapsed() / 1e6;
        terbaik = k == 0 ? ms : std::min(terbaik, ms);
        sel = hitung.sel;
    }
    return {terbaik, sel};
}

// 20,000 cells in one time format, the short "hh:mm" against one of 65,535 characters whose
// length is its section for texts (so its cells show what the short one's show), as .xlsx
// and .xls.
void formatPanjang()
{
    constexpr int kSel = 20000;
    const QString kepala = QStringLiteral("hh:mm;hh:mm;hh:mm;\"");
    const QString panjang = kepala + QString(65535 - kepala.size() - 2, QLatin1Char('x')) + QStringLiteral("\"@");
    QTemporaryDir folder;
    std::printf("%-50s %10s %10s %8s\n", "20,000 cells in one time format", "hh:mm ms", "long ms", "ratio");
    for (const bool xls : {false, true}) {
        double ms[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
            const QString kode = i == 0 ? QStringLiteral("hh:mm") : panjang;
            QList<QList<testing::FormattedCell>> baris;
            for (int r = 0; r < kSel; ++r)
                baris.append({testing::FormattedNumber{r / double(kSel), kode, 0}});
            const QString path = folder.filePath(QStringLiteral("format-%1.%2").arg(i).arg(xls ? "xls" : "xlsx"));
            if (!testing::writeFormattedSheet(path, xls, baris)) {
                std::printf("%s: could not be made\n", qPrintable(path));
                return;
            }
            const auto [waktu, sel] = bacaSaja(path);
            if (sel != kSel) {
                std::printf("%s: %lld cells read\n", qPrintable(path), (long long)sel);
                return;
            }
            ms[i] = waktu;
        }
        std::printf("%-50s %10.1f %10.1f %8.2f  (goal < 2)%s\n",
                    xls ? "  .xls" : "  .xlsx", ms[0], ms[1], ms[1] / ms[0], ms[1] / ms[0] >= 2 ? "  [over]" : "");
    }

    // 15,000 formats of 65,535 characters, each a cell style's, one cell: the reader alone in
    // a process of its own, its peak and what it said.
    constexpr int kFormat = 15000;
    QByteArray xfs = "<xf numFmtId=\"0\"/>";
    for (int i = 0; i < kFormat; ++i)
        xfs += "<xf numFmtId=\"" + QByteArray::number(164 + i) + "\"/>";
    const testing::LargePart styles{
        QStringLiteral("xl/styles.xml"), "<styleSheet><numFmts>", kFormat, ' ',
        "</numFmts><cellXfs>" + xfs + "</cellXfs></styleSheet>", [&panjang](qint64 i) {
            return "<numFmt numFmtId=\"" + QByteArray::number(164 + i) + "\" formatCode=\""
                   + QString(panjang).replace(19, 6, QString::number(i).rightJustified(6, QLatin1Char('0')))
                         .toHtmlEscaped()
                         .toUtf8()
                   + "\"/>";
        }};
    const QString banyak = folder.filePath(QStringLiteral("format-15000.xlsx"));
    if (!testing::writeXlsx(banyak,
                            {{QStringLiteral("xl/worksheets/sheet1.xml"),
                              testing::sheetXml("<row r=\"1\"><c r=\"A1\" s=\"1\"><v>0.25</v></c></row>")}},
                            {styles})) {
        std::printf("%s: could not be made\n", qPrintable(banyak));
        return;
    }
    QProcess pembaca;
    pembaca.start(QCoreApplication::applicationFilePath(), {QStringLiteral("pembaca"), banyak});
    pembaca.waitForFinished(-1);
    const QStringList r = QString::fromUtf8(pembaca.readAllStandardOutput()).trimmed().split('\n').last().split(' ');
    std::printf("15,000 formats of 65,535 characters (.xlsx, %.1f MB): reader's peak %.0f MB, %s\n",
                QFileInfo(banyak).size() / 1e6, r.value(0).toLong() / 1024.0,
                qPrintable(QStringList(r.mid(4)).join(QLatin1Char(' '))));
}

struct Hasil {
    double buka = 0, pratinjau = 0, impor = 0;
    double pratinjauLagi = 0; // the same sheet chosen again
    double cpuBuka = 0, cpuPratinjau = 0, cpuImpor = 0;
    int baris = 0, ditambah = 0;
};

// Chooses the workbook, shows its first sheet and imports it, as the operator does.
Hasil jalankan(const QString& bukuKerja, platform::testing::ScopedPlatform& env, bool lagi = false,
               const import_::DefinisiImport& def = import_::definisiPasien())
{
    Hasil h;
    cerita("start");
    import_::JendelaImport w(def);
    QElapsedTimer t;
    t.start();
    double cpu = cpuMs();
    w.txtExcelFile()->setText(bukuKerja);
    if (w.konfirmasiFile())
        w.TampilkanDaftarSheet();
    h.buka = t.nsecsElapsed() / 1e6;
    h.cpuBuka = cpuMs() - cpu;
    cerita("opened");
    t.restart();
    cpu = cpuMs();
    w.cmbSheets()->setCurrentIndex(0);
    w.ShowExcelFields();
    h.pratinjau = t.nsecsElapsed() / 1e6;
    h.cpuPratinjau = cpuMs() - cpu;
    h.baris = w.tabelPratinjau().baris();
    cerita("preview");
    if (lagi) {
        t.restart();
        w.ShowExcelFields();
        h.pratinjauLagi = t.nsecsElapsed() / 1e6;
    }
    env.messages.script = {platform::AnswerYes};
    t.restart();
    cpu = cpuMs();
    w.IMPORT();
    h.impor = t.nsecsElapsed() / 1e6;
    h.cpuImpor = cpuMs() - cpu;
    cerita("imported");
    h.ditambah = int(core::Koneksi().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(def.tabel)).toLongLong());
    import_::tutupBukuKerja();
    return h;
}

} // namespace

int main(int argc, char** argv)
{
    bench::siapkanProses();
    QApplication app(argc, argv);
    platform::testing::ScopedPlatform env;
    if (app.arguments().value(1) == QLatin1String("format")) {
        formatPanjang();
        return 0;
    }
    const bool berkasSendiri = QFileInfo(app.arguments().value(2)).isAbsolute();
    const bool besar = app.arguments().value(1) == QLatin1String("besar")
        || app.arguments().value(1) == QLatin1String("pembaca")
        || (app.arguments().value(1) == QLatin1String("memori") && berkasSendiri)
        || (app.arguments().value(1) == QLatin1String("buka") && berkasSendiri);
    const QString bukuKerja = besar ? QString() : bukuKerjaPasien();

    const QString target = env.folder.file(QStringLiteral("klinik.mdb"));
    bench::databaseBaru(target);
    core::LokasiDatabase = target;
    core::BukaKoneksi();

    if (app.arguments().value(1) == QLatin1String("buka")) {
        // The whole workbook read as the tests read it (for a profiler), the patients' export
        // or a file of one's own: its rows, the time, the peak memory of the process and
        // what the workbook read holds.
        const auto heap = [] {
            const struct mallinfo2 m = mallinfo2();
            return qint64(m.uordblks + m.hblkhd);
        };
        const qint64 awal = heap();
        QElapsedTimer t;
        t.start();
        const testing::WorkbookContent isi =
            testing::bacaWorkbook(berkasSendiri ? app.arguments().value(2) : bukuKerja);
        const double ms = t.nsecsElapsed() / 1e6;
        qint64 sel = 0;
        for (const testing::WorkbookSheet& s : isi.sheets)
            for (const QVariantList& baris : s.rows)
                for (const QVariant& v : baris)
                    sel += v.isValid();
        std::printf("%s: %lld rows, %lld cells read in %.0f ms; peak %ld MB, held %lld MB\n",
                    isi.ok ? "read" : qPrintable(QStringLiteral("refused (") + isi.error + QLatin1Char(')')),
                    isi.ok ? (long long)isi.sheets.first().rows.size() : 0LL, (long long)sel, ms,
                    puncakMemoriKb() / 1024, (long long)((heap() - awal) >> 20));
        return 0;
    }
    if (app.arguments().value(1) == QLatin1String("berkas")) {
        // The window's steps over a workbook of one's own, e.g. the .xls that
        // bench/buat_xls_besar.py makes.
        const Hasil h = jalankan(app.arguments().value(2), env);
        std::printf("%s\n  opening %.0f ms, preview %.0f ms (%d rows), import %.0f ms (%d added), whole %.0f ms\n",
                    qPrintable(app.arguments().value(2)), h.buka, h.pratinjau, h.baris, h.impor, h.ditambah,
                    h.buka + h.pratinjau + h.impor);
        return 0;
    }
    if (app.arguments().value(1) == QLatin1String("memori") && app.arguments().size() > 2
        && QFileInfo(app.arguments().value(2)).isAbsolute()) {
        jalankan(app.arguments().value(2), env, false,
                 app.arguments().value(3) == QLatin1String("rm") ? import_::definisiRekamMedik()
                                                                 : import_::definisiPasien());
        std::printf("%ld\n", puncakMemoriKb());
        return 0;
    }
    if (app.arguments().value(1) == QLatin1String("pembaca")) {
        // The reader alone: the file chosen and its first sheet read, nothing kept; the peak,
        // and what the chosen workbook holds after.
        struct Hitung final : platform::WorkbookSink {
            bool sheet(const QString&) override { return !dibaca++; }
            void cell(int, int, const QVariant&) override { ++sel; }
            int dibaca = 0;
            qint64 sel = 0;
        } hitung;
        const auto heap = [] {
            const struct mallinfo2 m = mallinfo2();
            return long((m.uordblks + m.hblkhd) >> 10);
        };
        const long awal = heap();
        platform::OpenedWorkbook buku;
        QString galat;
        const bool ok = buku.open(app.arguments().value(2), &galat) && buku.read(hitung, &galat);
        std::printf("%ld %ld %ld %lld %s\n", puncakMemoriKb(), heap(), awal, (long long)hitung.sel,
                    ok ? "ok" : qPrintable(QStringLiteral("refused: ") + galat));
        return 0;
    }
    if (app.arguments().value(1) == QLatin1String("besar")) {
        std::printf("%-58s %7s %8s %9s %9s %8s %8s %8s %8s %8s %7s %9s %8s %8s %8s\n", "workbook", "file MB", "XML MB",
                    "held Mch", "taken Mch", "open ms", "prev ms", "again ms", "imp ms", "whole ms", "ms/Mch",
                    "peak MB", "MB/Mch", "rdr peak", "rdr held");
        const QString saja = app.arguments().value(2);
        for (const BukuBesar& b : bukuBesar()) {
            if (!saja.isEmpty() && !QString::fromLatin1(b.berkas).contains(saja))
                continue;
            const QString path = berkasBesar(b);
            if (path.isEmpty()) {
                std::printf("%s: could not be made\n", b.berkas);
                continue;
            }
            const auto [tabel, ditulis] = teksBuku(b.buat());
            const import_::DefinisiImport& def =
                b.kunjungan ? import_::definisiRekamMedik() : import_::definisiPasien();
            core::Koneksi().execute(QStringLiteral("DELETE FROM %1").arg(def.tabel));
            const Hasil h = jalankan(path, env, true, def);
            core::Koneksi().execute(QStringLiteral("DELETE FROM %1").arg(def.tabel));
            QProcess p;
            p.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("memori"), path, b.kunjungan ? QStringLiteral("rm") : QStringLiteral("pasien")});
            p.waitForFinished(-1);
            const double puncak =
                QString::fromLatin1(p.readAllStandardOutput()).trimmed().split('\n').last().toLong() / 1024.0;
            QProcess pembaca;
            pembaca.start(QCoreApplication::applicationFilePath(), {QStringLiteral("pembaca"), path});
            pembaca.waitForFinished(-1);
            const QStringList r =
                QString::fromLatin1(pembaca.readAllStandardOutput()).trimmed().split('\n').last().split(' ');
            const double pembacaPuncak = r.value(0).toLong() / 1024.0;
            const double pembacaTahan = (r.value(1).toLong() - r.value(2).toLong()) / 1024.0;
            const double semua = h.buka + h.pratinjau + h.impor;
            std::printf("%-58s %7.1f %8.1f %9.1f %9.1f %8.0f %8.0f %8.0f %8.0f %8.0f %7.0f %9.0f %8.2f %8.0f %8.0f%s\n",
                        qPrintable(QStringLiteral("%1 (%2)").arg(QString::fromLatin1(b.apa),
                                                                 QString::fromLatin1(b.berkas).section('.', -1))),
                        QFileInfo(path).size() / 1e6, takTerkompresi(path) / 1e6, tabel / 1e6, ditulis / 1e6, h.buka,
                        h.pratinjau, h.pratinjauLagi, h.impor, semua, semua / (ditulis / 1e6), puncak,
                        puncak / (tabel / 1e6), pembacaPuncak, pembacaTahan,
                        h.ditambah == b.buat().rows ? "" : "  [not all imported]");
            // Why the preview stayed short: the message shown before the import's question.
            if (h.ditambah != b.buat().rows && !env.messages.shown.empty())
                std::printf(
                    "    %s\n",
                    qPrintable(env.messages.shown.front().text.replace(QStringLiteral("\r\n"), QStringLiteral(" | "))));
            env.messages.shown.clear();
        }
        core::TutupKoneksi();
        return 0;
    }
    const QString tersimpan = bukuKerjaTersimpan(bukuKerja);
    const QString pilihan = app.arguments().value(2) == QLatin1String("tersimpan") ? tersimpan : bukuKerja;
    if (app.arguments().value(1) == QLatin1String("memori")) {
        jalankan(pilihan, env);
        std::printf("%ld\n", puncakMemoriKb());
        return 0;
    }

    for (const QString& buku : {bukuKerja, tersimpan}) {
        core::Koneksi().execute(QStringLiteral("DELETE FROM MASTERPASIEN"));
        const Hasil h = jalankan(buku, env);
        const bool ekspor = buku == bukuKerja;
        std::printf("\n%s\n  %s (%.1f MB)\n",
                    ekspor ? "the patient list's own export (each text in its cell)"
                           : "the same saved by a spreadsheet program (texts in the shared-strings table)",
                    qPrintable(buku), QFileInfo(buku).size() / 1e6);
        // Opening a workbook of 100,000 rows: from the file's choice to its first sheet shown.
        const double buka = h.buka + h.pratinjau;
        const double semua = buka + h.impor;
        std::printf("%-44s %8s %8s\n", "", "ms", "cpu ms");
        std::printf("%-44s %8.0f %8.0f\n", "file chosen: its sheets listed", h.buka, h.cpuBuka);
        std::printf("%-44s %8.0f %8.0f\n",
                    qPrintable(QStringLiteral("sheet chosen: %1 rows in the preview").arg(h.baris)), h.pratinjau,
                    h.cpuPratinjau);
        std::printf("%-44s %8.0f %8.0f  (goal < 2000 ms)%s\n", "opening the workbook (both)", buka,
                    h.cpuBuka + h.cpuPratinjau, buka >= 2000 ? "  [over]" : "");
        double inflate = 0;
        const QByteArray lembar = lembarPertama(buku, &inflate);
        const double xml = xmlSaja(lembar);
        const double pemindai = pemindaiSaja(lembar);
        const double buka1 = h.cpuBuka + h.cpuPratinjau;
        std::printf("%-44s %8s %8.0f  (%.1f MB of XML)\n", "  inflating the sheet alone", "", inflate, lembar.size() / 1e6);
        std::printf("%-44s %8s %8.0f  (opening / scanner %.2f)\n", "  the reader's scanner alone over the sheet", "",
                    pemindai, pemindai > 0 ? buka1 / pemindai : 0.0);
        std::printf("%-44s %8s %8.0f  (opening / XML reader %.2f)\n", "  the general XML reader alone (not used)", "",
                    xml, xml > 0 ? buka1 / xml : 0.0);
        std::printf("%-44s %8.0f %8.0f\n", qPrintable(QStringLiteral("import: %1 patients added").arg(h.ditambah)),
                    h.impor, h.cpuImpor);
        std::printf("%-44s %8.0f %8.0f  (goal < 5000 ms)%s\n", "whole import", semua,
                    h.cpuBuka + h.cpuPratinjau + h.cpuImpor, semua >= 5000 ? "  [over]" : "");

        // The peak memory of the same steps, in a process of their own.
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("memori"), ekspor ? QStringLiteral("ekspor") : QStringLiteral("tersimpan")});
        p.waitForFinished(-1);
        const long kb = QString::fromLatin1(p.readAllStandardOutput()).trimmed().split('\n').last().toLong();
        std::printf("%-44s %8.0f MB  (goal < 150 MB)%s\n", "peak memory of the whole", kb / 1024.0,
                    kb / 1024.0 >= 150 ? "  [over]" : "");
    }
    core::TutupKoneksi();
    return 0;
}
