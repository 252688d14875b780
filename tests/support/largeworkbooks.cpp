/*
 * Turns a SharedStringsBook, a description of a sheet through two callbacks (`text` for the
 * table's strings, `cell` for which string each cell names), into a workbook file, and builds the
 * books the tests use. In the table, the header's strings come first and book.text's indices
 * follow them; tableString and tableIndex are the only places that apply this offset, and both
 * writers rely on them. The .xlsx writer hands writeXlsx two parts whose bodies are produced piece
 * by piece, kPerPiece strings or rows per piece. The .xls writer builds all of its cell records in
 * memory first. Every generated text comes from mix() and wordsText(), so the same arguments give
 * the same book on every run.
 */
#include "support/largeworkbooks.h"

#include "support/workbookfixtures.h"
#include "support/xlsfixtures.h"

#include <QDate>

#include <algorithm>

namespace kliniva::testing {

namespace {

// Strings and rows put into one piece of a part: fewer, larger pieces are made faster.
constexpr qint64 kPerPiece = 512;

// Bijective base 26, worked from the last letter back: col 0 gives c = 1, "A"; col 25 gives c =
// 26, "Z"; col 26 gives c = 27, which is 'A' then c = 1, 'A' again, so "AA".
QByteArray columnName(int col)
{
    QByteArray name;
    for (int c = col + 1; c > 0; c = (c - 1) / 26)
        name.prepend(char('A' + (c - 1) % 26));
    return name;
}

// Scrambles the bits of x with xor-shifts and multiplies and no state of its own, so equal inputs
// always give equal outputs; the generators below use it as a repeatable pseudo-random source.
quint64 mix(quint64 x)
{
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

// The table's string `i`, the header's first.
QString tableString(const SharedStringsBook& book, qint64 i)
{
    // With the 15 strings of patientHeader(), i = 14 is the last header word and i = 15 is
    // book.text(0).
    return i < book.header.size() ? book.header.at(int(i)) : book.text(i - book.header.size());
}

// The cell of sheet row `row` (0: row 1, the header) and column `col`: the index into the
// whole table, or -1.
qint64 tableIndex(const SharedStringsBook& book, int row, int col)
{
    // Row 0 is the header, whose column k names table string k.
    if (row == 0)
        return col;
    const qint64 i = book.cell(row - 1, col);
    // A -1 from book.cell stays -1 (empty cell); any other index is shifted past the header's
    // strings.
    return i < 0 ? -1 : book.header.size() + i;
}

} // namespace

bool writeSharedStringsXlsx(const QString& path, const SharedStringsBook& book)
{
    // `total` is the whole table size, so it goes into uniqueCount and bounds the last piece.
    const qint64 total = book.header.size() + book.strings;
    LargePart strings;
    strings.name = QStringLiteral("xl/sharedStrings.xml");
    strings.head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                   "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" uniqueCount=\""
        + QByteArray::number(total) + "\">";
    // Ceiling division: 1,030 strings at 512 a piece give 3 pieces, the last holding 6.
    strings.count = (total + kPerPiece - 1) / kPerPiece;
    // Captures `book` by reference, so the book must outlive the writeXlsx call below, which it
    // does because that call is made inside this function.
    strings.piece = [&book, total](qint64 piece) {
        QByteArray out;
        for (qint64 i = piece * kPerPiece; i < std::min(total, (piece + 1) * kPerPiece); ++i)
            out += "<si><t>" + tableString(book, i).toHtmlEscaped().toUtf8() + "</t></si>";
        return out;
    };
    strings.tail = "</sst>";

    // Only the header's columns are written; book.cell is never asked about columns past it.
    const int columns = int(book.header.size());
    // Column letters are worked out once and copied into the lambda rather than recomputed for
    // every cell.
    QList<QByteArray> names;
    for (int k = 0; k < columns; ++k)
        names << columnName(k);
    LargePart sheet;
    sheet.name = QStringLiteral("xl/worksheets/sheet1.xml");
    sheet.head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                 "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    // rows + 1 because the header is sheet row 1 as well.
    sheet.count = (book.rows + 1 + kPerPiece - 1) / kPerPiece;
    sheet.piece = [&book, names, columns](qint64 piece) {
        QByteArray out;
        for (qint64 r = piece * kPerPiece; r < std::min<qint64>(book.rows + 1, (piece + 1) * kPerPiece); ++r) {
            // r is zero-based while sheet rows start at 1, so r = 0 writes row "1" and its cells
            // "A1", "B1", ...
            const QByteArray n = QByteArray::number(r + 1);
            out += "<row r=\"" + n + "\">";
            for (int k = 0; k < columns; ++k) {
                const qint64 i = tableIndex(book, int(r), k);
                // Empty cells get no <c> element at all; t="s" marks the value as an index into
                // sharedStrings.xml.
                if (i >= 0)
                    out += "<c r=\"" + names.at(k) + n + "\" t=\"s\"><v>" + QByteArray::number(i) + "</v></c>";
            }
            out += "</row>";
        }
        return out;
    };
    sheet.tail = "</sheetData></worksheet>";
    return writeXlsx(path, {}, {strings, sheet});
}

bool writeSharedStringsXls(const QString& path, const SharedStringsBook& book)
{
    // BIFF8 sheets stop at 65,536 rows, which is 65,535 rows plus the header; anything larger is
    // refused before a file is written.
    if (book.rows > 65535)
        return false;
    const int columns = int(book.header.size());
    QByteArray records = biffDimensions(quint32(book.rows + 1), quint16(columns));
    // Row 0 is the header again, so rows 0 through book.rows are written, and cells naming -1 are
    // skipped.
    for (int r = 0; r <= book.rows; ++r)
        for (int k = 0; k < columns; ++k)
            if (const qint64 i = tableIndex(book, r, k); i >= 0)
                records += biffLabelSst(r, k, quint32(i));
    BiffBook xls;
    // The string table is handed over as its size plus a lookup by index, in the same order the
    // cell records name.
    xls.globals = biffSst(book.header.size() + book.strings, [&book](qint64 i) { return tableString(book, i); });
    xls.sheets << BiffSheet{QStringLiteral("Data"), records};
    return writeXls(path, xls);
}

// Output is made from 96 fixed phrases built once from state 7, so every run and seed draws on the
// same phrases; only the sequence of picks depends on `seed`.
QString wordsText(quint64 seed, int length)
{
    static const char* const words[] = {
        "jalan",  "gang",   "nomor",      "rumah",     "dekat",   "pasar",   "masjid",   "sekolah",
        "rt",     "rw",     "kelurahan",  "kecamatan", "kota",    "desa",    "blok",     "perumahan",
        "indah",  "raya",   "baru",       "lama",      "keluhan", "batuk",   "demam",    "pusing",
        "mual",   "nyeri",  "sendi",      "perut",     "kepala",  "sejak",   "hari",     "minggu",
        "bulan",  "lalu",   "riwayat",    "alergi",    "obat",    "kontrol", "tekanan",  "darah",
        "normal", "tinggi", "disarankan", "istirahat", "minum",   "air",     "putih",    "kembali",
        "jika",   "tidak",  "membaik",    "pasien",    "datang",  "dengan",  "keluarga", "dan",
        "anak",   "ibu",    "bapak",      "pagi",      "sore",    "malam",   "makan",    "teratur"};
    constexpr int n = int(sizeof words / sizeof words[0]);
    // Phrases of two to five words, as notes and addresses repeat them.
    static const QStringList phrases = [] {
        QStringList out;
        quint64 state = 7;
        for (int p = 0; p < 96; ++p) {
            state = mix(state);
            QStringList phrase;
            // Each phrase has 2 + state % 4 words, that is 2 to 5.
            for (int w = 0, count = 2 + int(state % 4); w < count; ++w) {
                state = mix(state);
                phrase << QLatin1String(words[state % n]);
            }
            out << phrase.join(QLatin1Char(' '));
        }
        return out;
    }();
    QString out;
    // Extra room because the last phrase usually runs past `length` before truncation.
    out.reserve(length + 32);
    quint64 state = mix(seed + 1);
    // Appends phrases joined by ", " until `length` is reached or passed; with length <= 0 the
    // loop never runs and the result is empty.
    while (out.size() < length) {
        state = mix(state);
        if (!out.isEmpty())
            out += QLatin1String(", ");
        out += phrases.at(int(state % quint64(phrases.size())));
    }
    // Cuts to exactly `length` characters, which may split a word.
    out.truncate(length);
    return out;
}

// The positions matter to the generators: 0 Kode, 1 Nama, 2 Alamat, 8 Telpon and 12 keterangan
// hold each row's own texts.
QStringList patientHeader()
{
    return {QStringLiteral("Kode"),           QStringLiteral("Nama"),
            QStringLiteral("Alamat"),         QStringLiteral("Alergi"),
            QStringLiteral("Umur"),           QStringLiteral("Kelamin"),
            QStringLiteral("LahirTempat"),    QStringLiteral("LahirTanggal"),
            QStringLiteral("Telpon"),         QStringLiteral("Pekerjaan"),
            QStringLiteral("StatusNikah"),    QStringLiteral("GolonganDarah"),
            QStringLiteral("keterangan"),     QStringLiteral("TanggalRegistrasi"),
            QStringLiteral("BiayaRegistrasi")};
}

namespace {

// Patients with an address and a note of their own, each `least` to `least + spread - 1`
// characters; with `nonLatin`, each of them naming a person whose name has a letter beyond
// Latin-1.
SharedStringsBook patientTexts(int rows, int least, int spread, bool nonLatin);

} // namespace

SharedStringsBook patientsWithLongTexts(int rows)
{
    // least 250 with spread 301 gives lengths of 250 + (0 to 300), that is 250 to 550.
    return patientTexts(rows, 250, 301, false);
}

SharedStringsBook patientsWithNonLatinNotes(int rows)
{
    // 200 + (0 to 1300), so 200 to 1,500 characters.
    return patientTexts(rows, 200, 1301, true);
}

namespace {

SharedStringsBook patientTexts(int rows, int least, int spread, bool nonLatin)
{
    // The table: small sets of texts that many rows share, then each row's own five (code,
    // name, address, telephone, note).
    struct Set {
        int column;
        int size;
    };
    // Each entry is a column and how many shared texts it draws from; together with the five own
    // columns they cover all 15 header columns.
    static const Set sets[] = {{3, 5},  {4, 90}, {5, 2},  {6, 10},    {7, 10000},
                               {9, 10}, {10, 3}, {11, 4}, {13, 3650}, {14, 3}};
    // Prefix sums of the set sizes: 0, 5, 95, 97, 107, 10107, 10117, 10120, 10124, 13774 and
    // 13777, so shared = 13,777.
    static const auto start = [] {
        std::vector<qint64> at;
        qint64 n = 0;
        for (const Set& s : sets) {
            at.push_back(n);
            n += s.size;
        }
        at.push_back(n);
        return at;
    }();
    const qint64 shared = start.back();
    constexpr int own = 5;
    SharedStringsBook book;
    book.header = patientHeader();
    book.rows = rows;
    book.strings = shared + qint64(rows) * own;
    book.text = [shared, own, least, spread, nonLatin](qint64 i) -> QString {
        if (i >= shared) {
            // Row r's own strings sit at shared + 5r through shared + 5r + 4, in the order code,
            // name, address, telephone, note; for example i = shared + 7 is row 1's address.
            const qint64 row = (i - shared) / own;
            switch ((i - shared) % own) {
            case 0:
                // Row 0 gives "P000001".
                return QStringLiteral("P%1").arg(row + 1, 6, 10, QLatin1Char('0'));
            case 1:
                // Names are 12 to 25 characters long.
                return wordsText(quint64(i), 12 + int(mix(quint64(i)) % 14));
            case 3:
                // "08" followed by exactly 10 digits, zero-padded.
                return QStringLiteral("08%1").arg(mix(quint64(i)) % 10000000000ULL, 10, 10, QLatin1Char('0'));
            // Slots 2 and 4, address and note, share this length rule.
            default: {
                const int length = least + int(mix(quint64(i)) % quint64(spread));
                if (!nonLatin)
                    return wordsText(quint64(i), length);
                static const QStringList names{QString::fromUtf8("Nguyễn"), QString::fromUtf8("Trần"),
                                               QString::fromUtf8("Đặng"),   QString::fromUtf8("Şahin"),
                                               QString::fromUtf8("Łucja"),  QString::fromUtf8("Ōtsuka")};
                const QString name = names.at(int(mix(quint64(i) + 7) % quint64(names.size())));
                // The "rujukan dr. name, " prefix is far shorter than the 200-character minimum,
                // so left(length) never cuts the non-Latin name out.
                return (QStringLiteral("rujukan dr. ") + name + QStringLiteral(", ") + wordsText(quint64(i), length))
                    .left(length);
            }
            }
        }
        size_t s = 0;
        // Linear scan for the set with start[s] <= i < start[s + 1]; i < shared guarantees it
        // stops before the last boundary.
        while (start[s + 1] <= i)
            ++s;
        const int k = int(i - start[s]);
        switch (sets[s].column) {
        case 3:
            return QStringList{"-", "debu", "udang", "penisilin", "dingin"}.at(k);
        case 4:
            return QString::number(k + 1);
        case 5:
            return k ? QStringLiteral("P") : QStringLiteral("L");
        case 6:
            return QStringLiteral("Kota %1").arg(k + 1);
        case 7:
            // 10,000 dates three days apart starting 1940-01-01, written month/day/year without
            // padding.
            return QDate(1940, 1, 1).addDays(k * 3).toString(QStringLiteral("M/d/yyyy"));
        case 9:
            return QStringLiteral("Pekerjaan %1").arg(k + 1);
        case 10:
            return QStringList{"Menikah", "Belum", "Cerai"}.at(k);
        case 11:
            return QStringList{"A", "B", "AB", "O"}.at(k);
        case 13:
            return QDate(2016, 1, 1).addDays(k).toString(QStringLiteral("M/d/yyyy"));
        // Column 14, the registration fee: 25000, 50000, 75000.
        default:
            return QString::number(25000 * (k + 1));
        }
    };
    book.cell = [shared, own](int row, int col) -> qint64 {
        const qint64 mine = shared + qint64(row) * own;
        switch (col) {
        case 0:
            return mine;
        case 1:
            return mine + 1;
        case 2:
            return mine + 2;
        case 8:
            return mine + 3;
        case 12:
            return mine + 4;
        default:
            break;
        }
        for (size_t s = 0; s < std::size(sets); ++s)
            if (sets[s].column == col)
                return start[s] + qint64((quint64(row) * 7 + quint64(row / 97) + quint64(col)) % quint64(sets[s].size));
        // Reached only for columns outside the header's 15.
        return -1;
    };
    return book;
}

} // namespace

QString filledDownAddress(int i)
{
    return wordsText(1000 + quint64(i), 540);
}

QString filledDownNote(int i)
{
    return wordsText(2000 + quint64(i), 1000);
}

QString longNote(int noteLength)
{
    return wordsText(3000, noteLength);
}

namespace {

// Rows with a code and a name of their own, then the texts every row names one of.
SharedStringsBook filledDown(int rows, const QStringList& texts, const std::function<qint64(int row, int col)>& pick)
{
    // The table is the `few` texts followed by two strings per row, so row r's code is at few + 2r
    // and its name at few + 2r + 1.
    const qint64 few = texts.size();
    SharedStringsBook book;
    book.header = patientHeader();
    book.rows = rows;
    book.strings = few + 2 * qint64(rows);
    book.text = [texts, few](qint64 i) -> QString {
        if (i < few)
            return texts.at(int(i));
        const qint64 row = (i - few) / 2;
        // Odd offsets are names ("Pasien 1"), even offsets are codes ("P000001").
        return (i - few) % 2 ? QStringLiteral("Pasien %1").arg(row + 1)
                             : QStringLiteral("P%1").arg(row + 1, 6, 10, QLatin1Char('0'));
    };
    book.cell = [few, pick](int row, int col) -> qint64 {
        if (col < 2)
            return few + 2 * qint64(row) + col;
        // `pick` returns an index into `texts`, below `few`, or -1 for an empty cell.
        return pick(row, col);
    };
    return book;
}

} // namespace

SharedStringsBook filledDownPatients(int rows)
{
    QStringList texts;
    // Indices 0 to 4 are the addresses and 5 to 7 are the notes, which is what the picker below
    // counts on.
    for (int i = 0; i < 5; ++i)
        texts << filledDownAddress(i);
    for (int i = 0; i < 3; ++i)
        texts << filledDownNote(i);
    // Row 7, for example, gets address 7 % 5 = 2 and note 5 + 7 % 3 = 6, that is
    // filledDownNote(1); every other column is empty.
    return filledDown(rows, texts, [](int row, int col) -> qint64 {
        if (col == 2)
            return row % 5;
        if (col == 12)
            return 5 + row % 3;
        return -1;
    });
}

SharedStringsBook longNotePatients(int rows, int noteLength)
{
    // The single text is index 0, named only by column 12, the note.
    return filledDown(rows, {longNote(noteLength)}, [](int, int col) -> qint64 { return col == 12 ? 0 : -1; });
}

} // namespace kliniva::testing

namespace kliniva::testing {

QStringList visitHeader()
{
    return {QStringLiteral("Faktur"),
            QStringLiteral("Tanggal"),
            QStringLiteral("PasienKode"),
            QStringLiteral("PasienNama"),
            QStringLiteral("RegistrasiBiaya"),
            QStringLiteral("AnamnesaKode"),
            QStringLiteral("AnamnesaNama"),
            QStringLiteral("AnamnesaBiaya"),
            QStringLiteral("PemeriksaanFisikNama"),
            QStringLiteral("PemeriksaanFisikKode"),
            QStringLiteral("PemeriksaanFisikBiaya"),
            QStringLiteral("DiagNosisKode"),
            QStringLiteral("DiagnosisNama"),
            QStringLiteral("DiagNosisBiaya"),
            QStringLiteral("TindakanKode"),
            QStringLiteral("TindakanNama"),
            QStringLiteral("TindakanBiaya"),
            QStringLiteral("LayananTambahanKode"),
            QStringLiteral("LayananTambahanNama"),
            QStringLiteral("LayananTambahanBiaya"),
            QStringLiteral("Catatan"),
            QStringLiteral("TotalBiaya"),
            QStringLiteral("Keterangan")};
}

// Visits: the shared strings are grouped by sheet column in `columns` order, followed by one visit
// number per row.
SharedStringsBook visitsWithShortColumns(int rows)
{
    // Each column but the visit number names one of a few texts (the patient's name the one
    // of the patient its code names).
    struct Column {
        int size;
        std::function<QString(int)> text;
    };
    static const auto kode = [](const char* awal, int k) { return QString::fromLatin1(awal) + QString::number(k + 1); };
    static const auto biaya = [](int k) { return QString::number(5000 * (k % 40 + 1)); };
    // Indexed by sheet column; column 0 has size 0 because each visit number is the row's own
    // string.
    static const std::vector<Column> columns{
        {0, {}},
        {3650, [](int k) { return QDate(2015, 1, 1).addDays(k).toString(QStringLiteral("M/d/yyyy")); }},
        {20000, [](int k) { return QStringLiteral("P%1").arg(k + 1, 6, 10, QLatin1Char('0')); }},
        {20000, [](int k) { return wordsText(5000 + quint64(k), 8 + k % 9); }},
        {5, biaya},
        {200, [](int k) { return kode("A", k); }},
        {200, [](int k) { return wordsText(6000 + quint64(k), 6 + k % 10); }},
        {200, biaya},
        {100, [](int k) { return wordsText(7000 + quint64(k), 6 + k % 8); }},
        {100, [](int k) { return kode("F", k); }},
        {100, biaya},
        {300, [](int k) { return kode("J", k); }},
        {300, [](int k) { return wordsText(8000 + quint64(k), 6 + k % 12); }},
        {300, biaya},
        {100, [](int k) { return kode("T", k); }},
        {100, [](int k) { return wordsText(9000 + quint64(k), 6 + k % 10); }},
        {100, biaya},
        {50, [](int k) { return kode("L", k); }},
        {50, [](int k) { return wordsText(10000 + quint64(k), 5 + k % 8); }},
        {50, biaya},
        {1000, [](int k) { return wordsText(11000 + quint64(k), 4 + k % 16); }},
        {500, [](int k) { return QString::number(10000 * (k + 1)); }},
        {20, [](int k) { return k ? wordsText(12000 + quint64(k), 3 + k % 6) : QStringLiteral("-"); }},
    };
    static const std::vector<qint64> start = [] {
        std::vector<qint64> at;
        qint64 n = 0;
        for (const Column& c : columns) {
            at.push_back(n);
            n += c.size;
        }
        at.push_back(n);
        return at;
    }();
    const qint64 shared = start.back();
    SharedStringsBook book;
    book.header = visitHeader();
    book.rows = rows;
    book.strings = shared + rows;
    book.text = [shared](qint64 i) -> QString {
        if (i >= shared)
            return QStringLiteral("F%1").arg(i - shared + 1, 7, 10, QLatin1Char('0'));
        size_t c = 0;
        while (start[c + 1] <= i)
            ++c;
        return columns[c].text(int(i - start[c]));
    };
    book.cell = [shared](int row, int col) -> qint64 {
        if (col == 0)
            return shared + row;
        // The patient's name goes with its code.
        const int set = col == 3 ? 2 : col;
        const quint64 pick = mix(quint64(row) * 31 + quint64(set)) % quint64(columns[size_t(set)].size);
        return start[size_t(col)] + qint64(pick);
    };
    return book;
}

SharedStringsBook distinctShortStrings(qint64 strings, int length, int rows)
{
    SharedStringsBook book;
    book.header = patientHeader();
    book.rows = rows;
    book.strings = strings;
    book.text = [length](qint64 i) {
        // Padded with 'x' and truncated to exactly `length` characters: length 14, i = 3 gives
        // "catatan 3 xxxx".
        return QStringLiteral("catatan %1 ").arg(i).leftJustified(length, QLatin1Char('x'), true);
    };
    // Row r's code and name name strings 2r and 2r + 1, so `strings` must be at least 2 * rows for
    // every cell to name a string that exists; all other columns are empty.
    book.cell = [](int row, int col) -> qint64 { return col < 2 ? qint64(row) * 2 + col : -1; };
    return book;
}

} // namespace kliniva::testing
