#include "platform/workbookreader.h"

#include "platform/cellescape.h"
#include "platform/filebiasa.h"
#include "platform/jalankandiam.h"
#include "platform/sharedstrings.h"
#include "platform/timeformat.h"
#include "platform/workbookrefusal.h"
#include "platform/xlsbook.h"
#include "platform/xmlscanner.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIODevice>
#include <QLocale>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <sys/stat.h>
#include <zip.h>

namespace kliniva::platform {

namespace {

QString megabytes(qint64 bytes)
{
    return QLocale(QLocale::Indonesian).toString(bytes >> 20);
}

QString count(qint64 n)
{
    return QLocale(QLocale::Indonesian).toString(n);
}

} // namespace

void refuseTooManyCells(const QString& sheet)
{
    throw WorkbookRefusal{WorkbookFault::TooLarge,
                          QStringLiteral("Sheet \"%1\" memuat lebih dari %2 sel berisi, lebih banyak daripada yang "
                                         "dapat dibaca sekaligus; sheet ini tidak dibaca.")
                              .arg(sheet, count(workbookLimits::maxCells))};
}

void refuseTooManyStrings()
{
    throw WorkbookRefusal{WorkbookFault::TooLarge,
                          QStringLiteral("Tabel teks (shared strings) workbook ini memuat lebih dari %1 teks, lebih "
                                         "banyak daripada yang dapat dibaca sekaligus; berkas ini tidak dibaca.")
                              .arg(count(workbookLimits::maxSharedStrings))};
}

void refuseBeyondSheet(const QString& sheet)
{
    const QString who = sheet.isEmpty() ? QStringLiteral("Workbook ini") : QStringLiteral("Sheet \"%1\"").arg(sheet);
    throw WorkbookRefusal{
        WorkbookFault::Damaged,
        QStringLiteral("%1 menyebut sel di luar batas sheet (%2 baris, %3 kolom); berkas ini tidak dibaca.")
            .arg(who, count(workbookLimits::maxRows))
            .arg(workbookLimits::maxColumns)};
}

void refuseTooMuchText()
{
    throw WorkbookRefusal{WorkbookFault::TooLarge,
                          QStringLiteral("Workbook ini memuat lebih dari %1 karakter teks, lebih banyak daripada "
                                         "yang dapat dibaca; berkas ini tidak dibaca.")
                              .arg(count(workbookLimits::maxTextChars))};
}

void refuseUnlessReadable(const FileBiasa& file)
{
    switch (file.keadaan()) {
    case FileBiasa::Terbuka:
        break;
    case FileBiasa::TakTerbuka:
        throw WorkbookRefusal{WorkbookFault::NotOpened,
                              QStringLiteral("Berkas tidak ada, atau program tidak diizinkan membacanya.")};
    case FileBiasa::BukanBiasa:
        throw WorkbookRefusal{WorkbookFault::NotOpened,
                              QStringLiteral("Yang dipilih bukan berkas biasa (sebuah folder, perangkat atau pipa).")};
    }
    if (file.ukuran() > workbookLimits::maxFileBytes)
        throw WorkbookRefusal{WorkbookFault::TooLarge,
                              QStringLiteral("Berkas ini lebih dari %1 MB; terlalu besar untuk dibaca.")
                                  .arg(megabytes(workbookLimits::maxFileBytes))};
}

QString pesanWorkbookTakTerbaca(const QString& path, WorkbookFault fault, const QString& why)
{
    QString awal;
    switch (fault) {
    case WorkbookFault::NotOpened:
        awal = QStringLiteral("File ini tidak dapat dibuka:");
        break;
    case WorkbookFault::TooLarge:
        awal = QStringLiteral("Workbook ini lebih besar daripada yang dapat dibaca program sekaligus:");
        break;
    case WorkbookFault::None:
    case WorkbookFault::Damaged:
        awal = QStringLiteral("File ini tidak dapat dibaca sebagai file Excel:");
        break;
    }
    QString pesan = awal + QStringLiteral("\r\n") + path;
    if (!why.isEmpty())
        pesan += QStringLiteral("\r\n\r\n") + why;
    return pesan;
}

namespace {

namespace lim = workbookLimits;

// A reason to stop reading a workbook at once.
using Refusal = WorkbookRefusal;

// The refusal's message for the operator; what a library or the scanner said goes to the
// event log, with the file it was said of.
QString refusalMessage(const QString& path, const Refusal& r)
{
    if (!r.detail.isEmpty())
        catatGagal("WorkbookReader", path + QStringLiteral(": ") + r.detail);
    return r.message;
}

// The parts unpack to more than any workbook within the bounds takes: larger than the
// program reads at once, whatever else is wrong with it.
[[noreturn]] void refuseTooLarge()
{
    throw Refusal{WorkbookFault::TooLarge,
                  QStringLiteral("Isi workbook ini lebih dari %1 MB setelah dibuka, lebih besar daripada workbook "
                                 "mana pun dalam batas yang dapat dibaca (%2 sel berisi dalam satu sheet, %3 "
                                 "karakter teks); berkas ini tidak dibaca.")
                      .arg(megabytes(lim::maxUnpackedBytes), count(lim::maxCells), count(lim::maxTextChars))};
}

// A part or a file that is broken, or of another kind.
[[noreturn]] void refuseDamaged(const QString& message, const QString& detail = {})
{
    throw Refusal{WorkbookFault::Damaged, message, detail};
}

enum class Kind { Xlsx, Xls };

// The kind of workbook the file holds, told from its content. Refuses a file that cannot be
// opened (a folder, a device or a named pipe is not opened at all) or is too large to read.
// Every reading of a file passes here first.
Kind kindOf(const QString& path)
{
    FileBiasa f(path);
    refuseUnlessReadable(f);
    return f.baca(8).startsWith("PK") ? Kind::Xlsx : Kind::Xls;
}

// What is read so far of the whole workbook.
struct Budget {
    qint64 unpacked = 0; // bytes unpacked from the archive
    qint64 text = 0;     // characters of text held: each shared string once, each cell's own text

    void holdText(qint64 chars)
    {
        text += chars;
        if (text > lim::maxTextChars)
            refuseTooMuchText();
    }
};

// A date that cannot be told for sure.
QVariant unsureDate()
{
    return QVariant(QDate());
}

// ---- .xlsx -------------------------------------------------------------------------

// One part of the archive, unpacked as it is read, within the workbook's budget. It stops
// (and says why) when the part unpacks to more than the archive declares for it, or holds
// a run of text without markup longer than any cell or attribute can be: such a run would
// otherwise be gathered whole into one token by the XML reader.
class ZipEntry final : public QIODevice {
public:
    enum Fault { None, OverBudget, LargerThanDeclared, LongRun, Broken };

    ZipEntry(zip_file_t* file, qint64 declared, Budget& budget)
        : file_(file)
        , declared_(declared)
        , budget_(budget)
    {
        open(QIODevice::ReadOnly);
    }
    ~ZipEntry() override { zip_fclose(file_); }
    bool isSequential() const override { return true; }
    Fault fault() const { return fault_; }

    // Far more than the longest text a cell holds (32,767 characters of up to 4 bytes each).
    static constexpr qint64 kLongestRun = 1 << 20;

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (done_)
            return -1;
        if (maxSize <= 0)
            return 0;
        const qint64 room = lim::maxUnpackedBytes - budget_.unpacked;
        // A block never longer than the longest run, so only runs that cross blocks can be too long.
        const zip_int64_t got = zip_fread(file_, data, zip_uint64_t(std::min({maxSize, room + 1, kLongestRun})));
        if (got < 0)
            return stop(Broken);
        if (got == 0) {
            done_ = true;
            return -1;
        }
        budget_.unpacked += got;
        read_ += got;
        if (budget_.unpacked > lim::maxUnpackedBytes)
            return stop(OverBudget);
        if (declared_ >= 0 && read_ > declared_)
            return stop(LargerThanDeclared);
        const auto markup = [](char c) { return c == '<' || c == '>'; };
        const char* end = data + got;
        const char* first = std::find_if(static_cast<const char*>(data), end, markup);
        if (first == end) {
            run_ += got;
        } else {
            if (run_ + (first - data) > kLongestRun)
                return stop(LongRun);
            const char* last = end;
            while (!markup(last[-1]))
                --last;
            run_ = end - last;
        }
        if (run_ > kLongestRun)
            return stop(LongRun);
        return got;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 stop(Fault f)
    {
        fault_ = f;
        done_ = true;
        return -1;
    }

    zip_file_t* file_;
    qint64 declared_;
    Budget& budget_;
    qint64 read_ = 0;
    qint64 run_ = 0;
    bool done_ = false;
    Fault fault_ = None;
};

class ZipArchive {
public:
    explicit ZipArchive(const QString& path)
    {
        int err = 0;
        zip_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    }
    ~ZipArchive()
    {
        if (zip_)
            zip_discard(zip_);
    }
    bool ok() const { return zip_ != nullptr; }

    // The part of that name, or nullptr when the archive has none. A part that declares
    // more than the budget has left is refused before anything of it is unpacked.
    std::unique_ptr<ZipEntry> open(const QString& name, Budget& budget) const
    {
        const QByteArray n = name.toUtf8();
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(zip_, n.constData(), 0, &st) != 0)
            return nullptr;
        if ((st.valid & ZIP_STAT_SIZE) && qint64(st.size) > lim::maxUnpackedBytes - budget.unpacked)
            refuseTooLarge();
        zip_file_t* f = zip_fopen(zip_, n.constData(), 0);
        if (!f)
            refuseDamaged(QStringLiteral("Bagian %1 workbook ini rusak atau tidak lengkap.").arg(name));
        return std::make_unique<ZipEntry>(f, (st.valid & ZIP_STAT_SIZE) ? qint64(st.size) : -1, budget);
    }

private:
    zip_t* zip_ = nullptr;
};

// A part that is no well-formed XML: the operator reads which part, the log what the
// scanner found wrong with it.
[[noreturn]] void refuseMalformed(const QString& part, const QString& why)
{
    refuseDamaged(QStringLiteral("Bagian %1 workbook ini rusak atau tidak lengkap; berkas ini tidak dibaca.").arg(part),
                  part + QStringLiteral(": ") + why);
}

// The text of a cell gathered by a handler: never longer than a run without markup may be.
constexpr std::size_t kLongestText = std::size_t(ZipEntry::kLongestRun);

[[noreturn]] void refuseLongText(const QString& part)
{
    refuseDamaged(QStringLiteral("Bagian %1 workbook ini memuat teks tanpa tanda yang lebih panjang daripada "
                                 "isi sel mana pun; berkas ini tidak dibaca.")
                      .arg(part));
}

// The attributes of the general XML reader's start element, as the scanner gives them.
class ReaderAttributes final : public XmlAttributes {
public:
    explicit ReaderAttributes(const QXmlStreamAttributes& attrs)
    {
        for (const QXmlStreamAttribute& a : attrs)
            list_.emplace_back(a.qualifiedName().toUtf8().toStdString(), a.value().toUtf8().toStdString());
    }
    int count() const override { return int(list_.size()); }
    std::string_view qualifiedName(int i) const override { return list_[size_t(i)].first; }
    void valueAt(int i, std::string& out) const override { out = list_[size_t(i)].second; }

private:
    std::vector<std::pair<std::string, std::string>> list_;
};

// Reads an XML part from `device` into `handler`: a part in UTF-8 with the scanner, block
// by block as it is unpacked; any other with the general XML reader.
XmlResult readXml(QIODevice& device, XmlHandler& handler)
{
    XmlResult result;
    const QByteArray head = device.peek(4096);
    if (XmlScanner::isUtf8Document(std::string_view(head.constData(), size_t(head.size())))) {
        XmlScanner scanner(handler);
        std::vector<char> block(64 << 10);
        bool going = true;
        while (going) {
            const qint64 got = device.read(block.data(), qint64(block.size()));
            going = got > 0 ? scanner.feed(block.data(), size_t(got)) : false;
            if (got <= 0)
                scanner.finish();
        }
        result.stop = scanner.stop();
        result.error = scanner.errorString();
        return result;
    }
    QXmlStreamReader xml(&device);
    while (!xml.atEnd()) {
        xml.readNext();
        // A document type definition has no place in a workbook; with it come entity
        // expansion and entities from outside.
        if (xml.tokenType() == QXmlStreamReader::DTD) {
            result.stop = XmlScanner::Stop::DocumentType;
            return result;
        }
        if (xml.hasError())
            break;
        if (xml.isStartElement())
            handler.startElement(xml.name().toUtf8().toStdString(), ReaderAttributes(xml.attributes()));
        else if (xml.isEndElement())
            handler.endElement(xml.name().toUtf8().toStdString());
        else if (xml.isCharacters())
            handler.text(xml.text().toUtf8().toStdString());
    }
    if (xml.hasError()) {
        result.stop = XmlScanner::Stop::Malformed;
        result.error = xml.errorString();
    }
    return result;
}

// The whole XML part `name` handed to `handler`; any fault of the part refuses the workbook.
void readPart(const ZipArchive& zip, const QString& name, Budget& budget, bool required, XmlHandler& handler)
{
    const std::unique_ptr<ZipEntry> entry = zip.open(name, budget);
    if (!entry) {
        if (required)
            refuseDamaged(QStringLiteral("Workbook tidak memuat daftar sheet"));
        return;
    }
    const XmlResult result = readXml(*entry, handler);
    switch (entry->fault()) {
    case ZipEntry::OverBudget: refuseTooLarge();
    case ZipEntry::LargerThanDeclared:
        refuseDamaged(QStringLiteral("Bagian %1 workbook ini rusak: isinya lebih besar daripada yang dinyatakan "
                                     "arsipnya; berkas ini tidak dibaca.")
                          .arg(name));
    case ZipEntry::LongRun: refuseLongText(name);
    case ZipEntry::Broken:
        refuseDamaged(
            QStringLiteral("Bagian %1 workbook ini rusak atau tidak lengkap (isi terkompresi rusak).").arg(name));
    case ZipEntry::None: break;
    }
    switch (result.stop) {
    case XmlScanner::Stop::DocumentType:
        refuseDamaged(QStringLiteral("Bagian %1 workbook ini memuat definisi dokumen (DTD) yang tidak dipakai "
                                     "workbook biasa; berkas ini tidak dibaca.")
                          .arg(name));
    case XmlScanner::Stop::Malformed: refuseMalformed(name, result.error);
    case XmlScanner::Stop::None: break;
    }
}

// The handlers below read the parts as the elements and texts come, each in a few states.
// Elements are taken by their local name wherever they stand.

// A whole number or a decimal number in its plain form: the quick conversions give the same
// as the general ones for these, which take any other text.
bool plainNumber(std::string_view t, bool decimal)
{
    size_t i = 0;
    if (i < t.size() && t[i] == '-')
        ++i;
    const size_t digits = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9')
        ++i;
    if (i == digits || i > 30)
        return false;
    if (!decimal)
        return i == t.size();
    if (i < t.size() && t[i] == '.') {
        const size_t frac = ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            ++i;
        if (i == frac)
            return false;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            ++i;
        const size_t exp = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            ++i;
        if (i == exp)
            return false;
    }
    return i == t.size() && t.size() <= 64;
}

QString fromUtf8(std::string_view t)
{
    return QString::fromUtf8(t.data(), qsizetype(t.size()));
}

qint64 toLongLong(std::string_view t, bool* ok)
{
    if (plainNumber(t, false))
        return QByteArrayView(t.data(), qsizetype(t.size())).toLongLong(ok);
    return fromUtf8(t).toLongLong(ok);
}

int toInt(std::string_view t, bool* ok = nullptr)
{
    if (plainNumber(t, false))
        return QByteArrayView(t.data(), qsizetype(t.size())).toInt(ok);
    return fromUtf8(t).toInt(ok);
}

double toDouble(std::string_view t, bool* ok)
{
    if (plainNumber(t, true))
        return QByteArrayView(t.data(), qsizetype(t.size())).toDouble(ok);
    return fromUtf8(t).toDouble(ok);
}

enum class Ref { Missing, Inside, Beyond };

// "AB12" -> column 27 (0-based), row 11 (0-based). Beyond: a place outside the largest sheet.
Ref parseRef(std::string_view ref, int* row, int* col)
{
    if (ref.empty())
        return Ref::Missing;
    qint64 c = 0;
    size_t i = 0;
    const auto letter = [](char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); };
    while (i < ref.size() && letter(ref[i])) {
        c = c * 26 + ((ref[i] & ~0x20) - 'A' + 1);
        if (c > lim::maxColumns)
            return Ref::Beyond;
        ++i;
    }
    if (i == 0 || i == ref.size())
        return Ref::Missing;
    qint64 r = 0;
    for (; i < ref.size(); ++i) {
        if (ref[i] < '0' || ref[i] > '9')
            return Ref::Missing;
        r = r * 10 + (ref[i] - '0');
        if (r > lim::maxRows)
            return Ref::Beyond;
    }
    if (r < 1)
        return Ref::Missing;
    *col = int(c - 1);
    *row = int(r - 1);
    return Ref::Inside;
}

// The number formats of a workbook's cell styles, each format read once however many
// styles name it. What they hold is counted in the reading's text, as texts are: each code's
// characters (counted as the workbook spells it, or by whoever read it), the parts a time
// format keeps of its code, and each style's format.
class StyleFormats {
public:
    // `codes`: the codes already read, and counted, by number.
    explicit StyleFormats(Budget& budget, QHash<int, QString> codes = {})
        : budget_(budget)
        , codes_(std::move(codes))
    {
    }
    // The code of format `id` as the workbook spells it.
    void define(int id, const QString& code)
    {
        budget_.holdText(code.size());
        codes_.insert(id, code);
    }
    // The next cell style, which shows numbers by format `id`.
    void style(int id)
    {
        auto it = read_.constFind(id);
        if (it == read_.cend()) {
            const NumberFormat format = NumberFormat::of(id, codes_.value(id));
            budget_.holdText(chars(format.heldBytes()));
            it = read_.insert(id, format);
        }
        budget_.holdText(chars(sizeof(NumberFormat)));
        styles_.push_back(*it);
    }
    // The formats by cell style; the codes are let go.
    std::vector<NumberFormat> take()
    {
        codes_.clear();
        read_.clear();
        return std::move(styles_);
    }

private:
    static qint64 chars(qint64 bytes) { return (bytes + lim::heldCharBytes - 1) / lim::heldCharBytes; }

    Budget& budget_;
    QHash<int, QString> codes_;
    QHash<int, NumberFormat> read_;
    std::vector<NumberFormat> styles_;
};

QString resolveTarget(const QString& target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    QString t = target;
    QString base = QStringLiteral("xl/");
    while (t.startsWith(QLatin1String("../"))) {
        t = t.mid(3);
        base.clear();
    }
    return base + t;
}

// The text of an <si> or <is> element: every <t> that is not inside phonetic runs, with
// whatever stands inside it.
class RichText {
public:
    explicit RichText(const QString& part)
        : part_(part)
    {
    }
    void begin()
    {
        phonetic_ = 0;
        inT_ = 0;
        text_.clear();
    }
    void start(std::string_view name)
    {
        if (inT_ > 0) {
            ++inT_;
        } else if (name == "rPh") {
            ++phonetic_;
        } else if (name == "t" && phonetic_ == 0) {
            inT_ = 1;
            t_.clear();
        }
    }
    // True at the end of the element the text began with (`endName`).
    bool end(std::string_view name, std::string_view endName)
    {
        if (inT_ > 0) {
            if (--inT_ == 0)
                text_ += unescapeCellText(fromUtf8(t_));
            return false;
        }
        if (name == "rPh")
            --phonetic_;
        return name == endName;
    }
    void text(std::string_view piece)
    {
        if (inT_ == 0)
            return;
        if (t_.size() + piece.size() > kLongestText)
            refuseLongText(part_);
        t_ += piece;
    }
    const QString& result() const { return text_; }

private:
    const QString& part_;
    int phonetic_ = 0;
    int inT_ = 0; // depth inside a <t> being read
    std::string t_;
    QString text_;
};

struct XlsxContext {
    SharedStrings sharedStrings;
    std::vector<NumberFormat> styleFormats; // by cellXfs index
    bool date1904 = false;
};

// A number as a date: the day and time it stands for, or a date that cannot be told.
QVariant dateValue(double d, bool date1904)
{
    const QDateTime dt = serialToDateTime(d, date1904);
    if (dt.isValid())
        return dt;
    // Before 1 March 1900 (also below zero, as some programs write older dates) the
    // number means different days to different programs.
    if (!date1904 && std::isfinite(d) && d < 61)
        return unsureDate();
    return d;
}

// A number as its cell's format shows it: a date, a time of day, a span of time, a section's
// words or a plain number.
QVariant numberValue(double d, const NumberFormat& format, bool date1904)
{
    switch (format.kind()) {
    case NumberFormat::Kind::Plain: return d;
    case NumberFormat::Kind::Date: return dateValue(d, date1904);
    case NumberFormat::Kind::BySection: {
        NumberFormat::Shown shown = format.show(d);
        switch (shown.what) {
        case NumberFormat::Shown::What::Number: return d;
        case NumberFormat::Shown::What::Date: return dateValue(shown.number, date1904);
        case NumberFormat::Shown::What::Text: return QVariant::fromValue(ShownTime{d, std::move(shown.text)});
        }
    }
    }
    return d;
}

QVariant numberCell(std::string_view v, const NumberFormat& format, bool date1904)
{
    bool ok = false;
    const double d = toDouble(v, &ok);
    if (!ok)
        return fromUtf8(v);
    return numberValue(d, format, date1904);
}

const NumberFormat& plainFormat()
{
    static const NumberFormat plain;
    return plain;
}

// The characters of text a cell's value holds.
qint64 textLength(const QVariant& value)
{
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<QString>())
        return static_cast<const QString*>(value.constData())->size();
    if (type == QMetaType::fromType<CellWithoutValue>())
        return static_cast<const CellWithoutValue*>(value.constData())->error.size();
    if (type == QMetaType::fromType<ShownTime>())
        return static_cast<const ShownTime*>(value.constData())->text.size();
    return 0;
}

// A value of no characters, or of blanks and line breaks alone.
bool blank(std::string_view v)
{
    return std::all_of(v.begin(), v.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

// One worksheet part: every cell that holds a value, with the place it names, handed to
// `put` as it is read.
class SheetReader final : public XmlHandler {
public:
    using Put = std::function<void(int row, int col, QVariant value)>;

    SheetReader(const QString& part, const QString& sheet, const XlsxContext& ctx, Budget& budget, Put put)
        : part_(part)
        , sheet_(sheet)
        , ctx_(ctx)
        , budget_(budget)
        , put_(std::move(put))
        , rich_(part)
    {
    }

    void startElement(std::string_view name, const XmlAttributes& attrs) override
    {
        switch (mode_) {
        case Mode::Outside:
            if (name == "row")
                startRow(attrs);
            else if (name == "c")
                startCell(attrs);
            break;
        case Mode::Cell:
            // Of what a cell holds only its value and its inline text count; anything else is passed over.
            if (name == "v") {
                value_.clear();
                hasValue_ = true;
                mode_ = Mode::Value;
            } else if (name == "is") {
                rich_.begin();
                mode_ = Mode::Rich;
            } else {
                hasFormula_ = hasFormula_ || name == "f";
                skip_ = 1;
                mode_ = Mode::Skip;
            }
            break;
        case Mode::Value: refuseMalformed(part_, QStringLiteral("Expected character data."));
        case Mode::Skip: ++skip_; break;
        case Mode::Rich: rich_.start(name); break;
        }
    }

    void endElement(std::string_view name) override
    {
        switch (mode_) {
        case Mode::Outside: break;
        case Mode::Cell:
            if (name == "c") {
                endCell();
                mode_ = Mode::Outside;
            }
            break;
        case Mode::Value: mode_ = Mode::Cell; break;
        case Mode::Skip:
            if (--skip_ == 0)
                mode_ = Mode::Cell;
            break;
        case Mode::Rich:
            if (rich_.end(name, "is")) {
                inline_ = rich_.result();
                hasInline_ = true;
                mode_ = Mode::Cell;
            }
            break;
        }
    }

    void text(std::string_view piece) override
    {
        if (mode_ == Mode::Value) {
            if (value_.size() + piece.size() > kLongestText)
                refuseLongText(part_);
            value_ += piece;
        } else if (mode_ == Mode::Rich) {
            rich_.text(piece);
        }
    }

private:
    enum class Mode { Outside, Cell, Value, Skip, Rich };

    void startRow(const XmlAttributes& attrs)
    {
        bool ok = false;
        const qint64 n = attrs.value("r", scratch_) ? toLongLong(scratch_, &ok) : 0;
        if (ok && (n < 1 || n > lim::maxRows))
            refuseBeyondSheet(sheet_);
        rowIndex_ = ok ? int(n - 1) : rowIndex_ + 1;
        if (rowIndex_ >= lim::maxRows)
            refuseBeyondSheet(sheet_);
        nextCol_ = 0;
    }

    void startCell(const XmlAttributes& attrs)
    {
        row_ = rowIndex_;
        col_ = nextCol_;
        switch (parseRef(attrs.value("r", scratch_) ? std::string_view(scratch_) : std::string_view(), &row_, &col_)) {
        case Ref::Beyond: refuseBeyondSheet(sheet_);
        case Ref::Missing:
            row_ = rowIndex_;
            col_ = nextCol_;
            break;
        case Ref::Inside: break;
        }
        if (col_ >= lim::maxColumns)
            refuseBeyondSheet(sheet_);
        nextCol_ = col_ + 1;
        if (!attrs.value("t", type_))
            type_.clear();
        style_ = attrs.value("s", scratch_) ? toInt(scratch_) : 0;
        value_.clear();
        inline_.clear();
        hasInline_ = false;
        hasValue_ = false;
        hasFormula_ = false;
        mode_ = Mode::Cell;
    }

    void endCell()
    {
        QVariant cell;
        bool shared = false;
        if (hasFormula_ && !hasInline_ && (!hasValue_ || (blank(value_) && type_ != "str"))) {
            // A formula saved without its result: some programs write only the formula, some
            // an empty value beside it, or blanks. Only a text result can be empty or blank
            // (a formula giving "" or " ").
            cell = QVariant::fromValue(CellWithoutValue{});
        } else if (type_ == "s") {
            bool ok = false;
            const int idx = toInt(value_, &ok);
            if (ok && idx >= 0 && idx < ctx_.sharedStrings.size())
                cell = ctx_.sharedStrings.at(idx);
            shared = true;
        } else if (type_ == "inlineStr") {
            if (hasInline_)
                cell = inline_;
        } else if (type_ == "str") {
            cell = fromUtf8(value_);
        } else if (type_ == "e") {
            cell = QVariant::fromValue(CellWithoutValue{fromUtf8(value_).trimmed()});
        } else if (type_ == "b") {
            cell = fromUtf8(value_).trimmed() == QLatin1String("1");
        } else if (type_ == "d") {
            const QString v = fromUtf8(value_);
            const QDateTime dt = QDateTime::fromString(v, Qt::ISODate);
            cell = dt.isValid() ? QVariant(dt) : QVariant(v);
        } else if (!value_.empty()) {
            const auto& styles = ctx_.styleFormats;
            const NumberFormat& format =
                style_ >= 0 && size_t(style_) < styles.size() ? styles[size_t(style_)] : plainFormat();
            cell = numberCell(value_, format, ctx_.date1904);
        }
        if (cell.isValid() && row_ >= 0) {
            if (++cells_ > lim::maxCells)
                refuseTooManyCells(sheet_);
            // A cell's own text is held by whoever takes it; a shared string's is held once.
            if (!shared)
                budget_.holdText(textLength(cell));
            put_(row_, col_, std::move(cell));
        }
    }

    const QString& part_;
    const QString& sheet_;
    const XlsxContext& ctx_;
    Budget& budget_;
    Put put_;
    Mode mode_ = Mode::Outside;
    qint64 cells_ = 0; // cells holding a value read so far
    int skip_ = 0;
    int rowIndex_ = -1;
    int nextCol_ = 0;
    // The cell being read.
    int row_ = 0;
    int col_ = 0;
    int style_ = 0;
    std::string type_;
    std::string value_;
    RichText rich_;
    QString inline_;
    bool hasInline_ = false;
    bool hasValue_ = false;   // the cell has a <v> element
    bool hasFormula_ = false; // the cell has an <f> element
    std::string scratch_;
};

// The shared strings: never more of them than a reading takes, their text held once within
// the workbook's text.
class SharedStringsReader final : public XmlHandler {
public:
    SharedStringsReader(const QString& part, SharedStrings& strings, Budget& budget)
        : strings_(strings)
        , budget_(budget)
        , rich_(part)
    {
    }
    void startElement(std::string_view name, const XmlAttributes& attrs) override
    {
        if (inside_) {
            rich_.start(name);
        } else if (name == "sst") {
            std::string v;
            bool ok = false;
            const qint64 declared = attrs.value("uniqueCount", v) ? toLongLong(v, &ok) : 0;
            if (ok)
                strings_.reserve(declared, lim::maxSharedStrings);
        } else if (name == "si") {
            if (strings_.size() >= lim::maxSharedStrings)
                refuseTooManyStrings();
            rich_.begin();
            inside_ = true;
        }
    }
    void endElement(std::string_view name) override
    {
        if (inside_ && rich_.end(name, "si")) {
            budget_.holdText(rich_.result().size());
            strings_.append(rich_.result());
            inside_ = false;
        }
    }
    void text(std::string_view piece) override
    {
        if (inside_)
            rich_.text(piece);
    }

private:
    SharedStrings& strings_;
    Budget& budget_;
    RichText rich_;
    bool inside_ = false;
};

// A small part read by its start elements alone.
class StartElements final : public XmlHandler {
public:
    using Start = std::function<void(std::string_view name, const XmlAttributes& attrs)>;
    using End = std::function<void(std::string_view name)>;
    explicit StartElements(Start start, End end = {})
        : start_(std::move(start))
        , end_(std::move(end))
    {
    }
    void startElement(std::string_view name, const XmlAttributes& attrs) override { start_(name, attrs); }
    void endElement(std::string_view name) override
    {
        if (end_)
            end_(name);
    }
    void text(std::string_view) override {}

private:
    Start start_;
    End end_;
};

// The value of the attribute of that qualified name as a text (empty when it has none).
QString attribute(const XmlAttributes& attrs, std::string_view name)
{
    std::string v;
    return attrs.value(name, v) ? fromUtf8(v) : QString();
}

void readSheet(const ZipArchive& zip, const QString& part, const QString& name, const XlsxContext& ctx,
               Budget& budget, SheetReader::Put put)
{
    SheetReader reader(part, name, ctx, budget, std::move(put));
    readPart(zip, part, budget, false, reader);
}

// What tells a file apart from the same name holding other content: a file changed in
// place or replaced has another.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    qint64 modified = 0; // ns
    qint64 changed = 0;  // ns
    bool operator==(const FileStamp&) const = default;

    static FileStamp of(const QString& path)
    {
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) != 0)
            return {};
        return {st.st_dev, st.st_ino, st.st_size, qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
    }
};

// An .xlsx opened: its archive, its sheet list and, once a sheet's cells were wanted, its
// shared strings and cell styles, kept for every later reading of the same file.
class XlsxBook {
public:
    // The sheet list. False, with `error`, when the file is no workbook; throws a Refusal
    // for a workbook beyond the bounds.
    bool open(const QString& path, QString& error)
    {
        *this = XlsxBook();
        stamp_ = FileStamp::of(path);
        zip_ = std::make_unique<ZipArchive>(path);
        if (!zip_->ok()) {
            error = QStringLiteral("Berkas bukan workbook yang dapat dibaca");
            return false;
        }
        // Relationships: id -> part name.
        QHash<QString, QString> targets;
        StartElements rels([&](std::string_view name, const XmlAttributes& attrs) {
            if (name == "Relationship")
                targets.insert(attribute(attrs, "Id"), resolveTarget(attribute(attrs, "Target")));
        });
        readPart(*zip_, QStringLiteral("xl/_rels/workbook.xml.rels"), read_, false, rels);

        // Sheets in workbook order.
        StartElements book([&](std::string_view name, const XmlAttributes& attrs) {
            if (name == "workbookPr") {
                const QString v = attribute(attrs, "date1904").toLower();
                ctx_.date1904 = v == QLatin1String("1") || v == QLatin1String("true");
            } else if (name == "sheet") {
                // The relationship's id under whatever prefix the workbook gives it.
                QString rid;
                std::string v;
                for (int i = 0; i < attrs.count(); ++i) {
                    const std::string_view q = attrs.qualifiedName(i);
                    const size_t colon = q.find(':');
                    if ((colon == std::string_view::npos ? q : q.substr(colon + 1)) == "id") {
                        attrs.valueAt(i, v);
                        rid = fromUtf8(v);
                    }
                }
                sheets_.append({attribute(attrs, "name"), targets.value(rid)});
            }
        });
        readPart(*zip_, QStringLiteral("xl/workbook.xml"), read_, true, book);
        return true;
    }

    QStringList sheetNames() const
    {
        QStringList names;
        for (const auto& s : sheets_)
            names << s.first;
        return names;
    }

    // The sheets in the workbook's order to `sink`, each wanted one read as it is handed on.
    // Throws a Refusal when the parts or the cells read pass the bounds.
    bool read(WorkbookSink& sink)
    {
        // What this reading takes: the parts read at the opening and for the context, and
        // the sheets' parts it unpacks now.
        std::optional<Budget> budget;
        for (const auto& [name, part] : sheets_) {
            if (!sink.sheet(name) || part.isEmpty())
                continue;
            if (!contextRead_)
                readContext();
            if (!budget)
                budget = read_;
            readSheet(*zip_, part, name, ctx_, *budget,
                      [&sink](int row, int col, QVariant value) { sink.cell(row, col, value); });
        }
        return true;
    }

    // The file still holds what was opened: neither changed in place nor replaced since.
    bool unchanged(const QString& path) const { return stamp_.size >= 0 && FileStamp::of(path) == stamp_; }

private:
    // The shared strings and the number formats of the cell styles.
    void readContext()
    {
        XlsxContext ctx;
        ctx.date1904 = ctx_.date1904;
        Budget budget = read_;
        const QString sharedPart = QStringLiteral("xl/sharedStrings.xml");
        SharedStringsReader shared(sharedPart, ctx.sharedStrings, budget);
        readPart(*zip_, sharedPart, budget, false, shared);
        ctx.sharedStrings.squeeze();

        StyleFormats formats(budget);
        bool inCellXfs = false;
        StartElements styles(
            [&](std::string_view name, const XmlAttributes& attrs) {
                if (name == "numFmt") {
                    formats.define(attribute(attrs, "numFmtId").toInt(), attribute(attrs, "formatCode"));
                } else if (name == "cellXfs") {
                    inCellXfs = true;
                } else if (inCellXfs && name == "xf") {
                    formats.style(attribute(attrs, "numFmtId").toInt());
                }
            },
            [&](std::string_view name) {
                if (name == "cellXfs")
                    inCellXfs = false;
            });
        readPart(*zip_, QStringLiteral("xl/styles.xml"), budget, false, styles);
        ctx.styleFormats = formats.take();
        ctx_ = std::move(ctx);
        read_ = budget;
        contextRead_ = true;
    }

    FileStamp stamp_;
    std::unique_ptr<ZipArchive> zip_;
    QList<QPair<QString, QString>> sheets_; // name, part
    XlsxContext ctx_;
    bool contextRead_ = false;
    Budget read_; // what the opening and the context took
};

// ---- .xls --------------------------------------------------------------------------

// An .xls as XlsBook holds it: the workbook stream taken in at the opening, so a file once
// opened is read again from memory.
class XlsFile {
public:
    // False, with `error`, when the file cannot be read; throws a Refusal for a file beyond
    // the bounds.
    bool open(const QString& path, QString& error)
    {
        if (!book_.open(path, error))
            return false;
        // The shared strings and the format codes, counted as the book read them.
        Budget budget;
        budget.holdText(book_.textChars());
        StyleFormats formats(budget, book_.takeFormatCodes());
        for (quint16 format : book_.styleFormats())
            formats.style(format);
        formats_ = formats.take();
        held_ = budget.text;
        return true;
    }

    QStringList sheetNames() const
    {
        QStringList names;
        for (const XlsBook::Sheet& s : book_.sheets())
            names << s.name;
        return names;
    }

    // The sheets in the workbook's order to `sink`, each only when it is wanted. Throws a
    // Refusal when the cells read pass the bounds.
    bool read(WorkbookSink& sink, QString& error) const
    {
        Budget budget;
        budget.holdText(held_);
        const auto& sheets = book_.sheets();
        for (size_t i = 0; i < sheets.size(); ++i) {
            if (!sink.sheet(sheets[i].name))
                continue;
            qint64 cells = 0;
            const bool ok = book_.cells(
                int(i),
                [&](const XlsCell& c) {
                    if (++cells > lim::maxCells)
                        refuseTooManyCells(sheets[i].name);
                    const QVariant v = value(c);
                    // A cell's own text is held by whoever takes it; a shared string's is held once.
                    if (!c.shared)
                        budget.holdText(textLength(v));
                    sink.cell(c.row, c.col, v);
                },
                error);
            if (!ok)
                return false;
        }
        return true;
    }

private:
    QVariant value(const XlsCell& c) const
    {
        switch (c.kind) {
        case XlsCell::Kind::Number:
            return numberValue(c.number, c.xf < formats_.size() ? formats_[c.xf] : plainFormat(), book_.date1904());
        case XlsCell::Kind::Text: return c.text;
        case XlsCell::Kind::Boolean: return c.boolean;
        case XlsCell::Kind::Error: return QVariant::fromValue(CellWithoutValue{xlsErrorText(c.error)});
        case XlsCell::Kind::NoResult: return QVariant::fromValue(CellWithoutValue{});
        }
        return {};
    }

    XlsBook book_;
    std::vector<NumberFormat> formats_; // by cell style
    qint64 held_ = 0;                   // the text the opening holds (Budget::text)
};

} // namespace

QDateTime serialToDateTime(double serial, bool date1904)
{
    if (!std::isfinite(serial) || serial < 0 || serial > 2958466.0)
        return {};
    // The 1900 system counts a 29 February 1900 that never was; before it, spreadsheet
    // programs disagree by a day, so those numbers name no sure date.
    if (!date1904 && serial < 61)
        return {};
    const QDate base = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    const double s = serial;
    qint64 days = qint64(std::floor(s));
    qint64 ms = qRound64((s - double(days)) * 86400000.0);
    if (ms >= 86400000) {
        ++days;
        ms -= 86400000;
    }
    // The wall-clock day and time the number stands for, made at once: one local-time
    // conversion, and no shift on a day whose clock is put forward or back.
    return QDateTime(base.addDays(days), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

struct OpenedWorkbook::Held {
    QString path;
    QStringList names;
    std::unique_ptr<XlsFile> xls;   // an .xls, or
    std::unique_ptr<XlsxBook> xlsx; // an .xlsx

    // Reads the file's sheet list (an .xls whole). False, with `why` and `fault`, when it
    // cannot be read or is refused; it then holds no workbook (the names listed before stay).
    bool open(QString& why, WorkbookFault& fault)
    {
        xls.reset();
        xlsx.reset();
        try {
            if (kindOf(path) == Kind::Xlsx ? take(xlsx, why) : take(xls, why))
                return true;
            fault = WorkbookFault::Damaged;
        } catch (const Refusal& r) {
            why = refusalMessage(path, r);
            fault = r.fault;
        }
        return false;
    }

private:
    template <typename Book>
    bool take(std::unique_ptr<Book>& into, QString& why)
    {
        auto book = std::make_unique<Book>();
        if (!book->open(path, why))
            return false;
        names = book->sheetNames();
        into = std::move(book);
        return true;
    }
};

OpenedWorkbook::OpenedWorkbook() = default;
OpenedWorkbook::~OpenedWorkbook() = default;
OpenedWorkbook::OpenedWorkbook(OpenedWorkbook&&) noexcept = default;
OpenedWorkbook& OpenedWorkbook::operator=(OpenedWorkbook&&) noexcept = default;

bool OpenedWorkbook::open(const QString& path, QString* error, WorkbookFault* fault)
{
    held_.reset();
    auto held = std::make_unique<Held>();
    held->path = path;
    QString why;
    WorkbookFault what = WorkbookFault::None;
    if (!held->open(why, what)) {
        if (error)
            *error = why;
        if (fault)
            *fault = what;
        return false;
    }
    held_ = std::move(held);
    return true;
}

const QStringList& OpenedWorkbook::sheetNames() const
{
    static const QStringList none;
    return held_ ? held_->names : none;
}

bool OpenedWorkbook::read(WorkbookSink& sink, QString* error, WorkbookFault* fault) const
{
    QString why = QStringLiteral("Berkas tidak dapat dibuka");
    WorkbookFault what = WorkbookFault::NotOpened;
    bool ok = false;
    if (held_) {
        // An .xlsx whose file changed since it was read is read as the file is now (and kept
        // so); an .xls is held as it was opened.
        ok = held_->xls || (held_->xlsx && held_->xlsx->unchanged(held_->path)) || held_->open(why, what);
        try {
            if (ok) {
                ok = held_->xls ? held_->xls->read(sink, why) : held_->xlsx->read(sink);
                what = WorkbookFault::Damaged;
            }
        } catch (const Refusal& r) {
            why = refusalMessage(held_->path, r);
            what = r.fault;
            ok = false;
        }
    }
    if (!ok && error)
        *error = why;
    if (!ok && fault)
        *fault = what;
    return ok;
}

bool readWorkbook(const QString& path, WorkbookSink& sink, QString* error, WorkbookFault* fault)
{
    OpenedWorkbook book;
    return book.open(path, error, fault) && book.read(sink, error, fault);
}

} // namespace kliniva::platform
