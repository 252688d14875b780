// The compound file's headers (GLib's among them) come before Qt's: GLib names members
// that Qt's keyword macros would change.
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-utils.h>

#include "platform/xlsbook.h"

#include "platform/filebiasa.h"
#include "platform/workbookreader.h"
#include "platform/workbookrefusal.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include <unistd.h>

namespace kliniva::platform {

namespace {

namespace lim = workbookLimits;

// Record numbers.
constexpr quint16 kBof = 0x0809;
constexpr quint16 kEof = 0x000A;
constexpr quint16 kContinue = 0x003C;
constexpr quint16 kFilePass = 0x002F;
constexpr quint16 kCodePage = 0x0042;
constexpr quint16 kDateMode = 0x0022;
constexpr quint16 kFormat = 0x041E;
constexpr quint16 kFormatBiff5 = 0x001E;
constexpr quint16 kXf = 0x00E0;
constexpr quint16 kBoundSheet = 0x0085;
constexpr quint16 kSst = 0x00FC;
constexpr quint16 kDimensions = 0x0200;
constexpr quint16 kNumber = 0x0203;
constexpr quint16 kRk = 0x027E;
constexpr quint16 kMulRk = 0x00BD;
constexpr quint16 kBoolErr = 0x0205;
constexpr quint16 kLabelSst = 0x00FD;
constexpr quint16 kLabel = 0x0204;
constexpr quint16 kRString = 0x00D6;
constexpr quint16 kFormula = 0x0006;
constexpr quint16 kString = 0x0207;
constexpr quint16 kArray = 0x0221;
constexpr quint16 kSharedFormula = 0x04BC;
constexpr quint16 kTable = 0x0236;
constexpr quint16 kRecalcId = 0x01C1;

quint16 u16(const uchar* p)
{
    return quint16(p[0] | (p[1] << 8));
}

quint32 u32(const uchar* p)
{
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

double f64(const uchar* p)
{
    quint64 bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | p[i];
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// An RK number: a double cut to its high 32 bits, or a 30-bit integer, either perhaps
// multiplied by 100.
double rkNumber(quint32 rk)
{
    double d;
    if (rk & 2) {
        d = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&d, &bits, sizeof d);
    }
    return (rk & 1) ? d / 100.0 : d;
}

QString broken()
{
    return QStringLiteral("Berkas .xls ini rusak atau tidak lengkap; berkas ini tidak dibaca.");
}

QString notXls()
{
    return QStringLiteral("Berkas bukan workbook .xls yang dapat dibaca");
}

QString tooOld()
{
    return QStringLiteral("Berkas .xls ini berformat lama (Excel 4 atau sebelumnya). Simpanlah sebagai "
                          "\"Excel 97-2003\" (.xls) atau .xlsx, lalu pilih lagi.");
}

struct Record {
    quint16 id = 0;
    const uchar* data = nullptr;
    quint32 size = 0;
};

// The records of a workbook stream, one after another: of a stream held in memory from a
// place on up to another, or of a stream read from the file as the records are wanted (never
// more of it at hand than the records being read). A record's data stays where it is until
// the next record is read.
class Records {
public:
    // The records of `stream` from `from` up to `to` (the stream's end when negative).
    Records(const QByteArray& stream, qint64 from, qint64 to = -1)
        : s_(reinterpret_cast<const uchar*>(stream.constData()))
        , n_(to < 0 ? stream.size() : std::min<qint64>(to, stream.size()))
        , pos_(from)
    {
    }
    // The records of `input` from its beginning.
    explicit Records(GsfInput* input)
        : input_(input)
        , left_(gsf_input_remaining(input))
        , window_(kWindow, Qt::Uninitialized)
    {
        s_ = reinterpret_cast<const uchar*>(window_.constData());
    }
    Records(const Records&) = delete;
    Records& operator=(const Records&) = delete;

    // False at the end of the stream, or at a record that runs past it or cannot be read
    // (then broken()).
    bool next(Record& r)
    {
        if (!have(4)) {
            broken_ = pos_ < n_ || failed_;
            return false;
        }
        const quint16 id = u16(s_ + pos_);
        const quint16 size = u16(s_ + pos_ + 2);
        if (!have(4 + qint64(size))) {
            broken_ = true;
            return false;
        }
        r.id = id;
        r.size = size;
        r.data = s_ + pos_ + 4;
        pos_ += 4 + size;
        return true;
    }
    // The record after the one read last is a CONTINUE record: read it as well.
    bool nextContinue(Record& r)
    {
        if (!have(4) || u16(s_ + pos_) != kContinue)
            return false;
        return next(r);
    }
    bool broken() const { return broken_; }
    // Where the next record begins in the stream.
    qint64 position() const { return base_ + pos_; }

    // What is left of a stream read from the file, from the next record on, taken in whole;
    // empty and broken() when it cannot be read.
    QByteArray rest()
    {
        const qint64 kept = n_ - pos_;
        QByteArray out(qsizetype(kept + left_), Qt::Uninitialized);
        std::memcpy(out.data(), s_ + pos_, size_t(kept));
        if (left_ > 0 && !gsf_input_read(input_, size_t(left_), reinterpret_cast<guint8*>(out.data() + kept))) {
            failed_ = broken_ = true;
            return {};
        }
        pos_ = n_;
        left_ = 0;
        return out;
    }

private:
    // Room for the longest record and its header, and more.
    static constexpr qint64 kWindow = 1 << 17;

    // `count` bytes from the next record's place on are at hand; a stream read from the
    // file brings its next bytes when they are not.
    bool have(qint64 count)
    {
        if (pos_ + count <= n_)
            return true;
        if (!input_ || left_ == 0 || failed_)
            return false;
        const qint64 kept = n_ - pos_;
        std::memmove(window_.data(), window_.constData() + pos_, size_t(kept));
        base_ += pos_;
        pos_ = 0;
        n_ = kept;
        const qint64 take = std::min(left_, kWindow - n_);
        if (!gsf_input_read(input_, size_t(take), reinterpret_cast<guint8*>(window_.data() + n_))) {
            failed_ = true;
            return false;
        }
        n_ += take;
        left_ -= take;
        return pos_ + count <= n_;
    }

    const uchar* s_ = nullptr;
    qint64 n_ = 0;   // the bytes at hand
    qint64 pos_ = 0; // the next record among them
    bool broken_ = false;
    // A stream read from the file:
    GsfInput* input_ = nullptr;
    qint64 left_ = 0; // its bytes not yet read
    qint64 base_ = 0; // where the bytes at hand begin in it
    bool failed_ = false;
    QByteArray window_;
};

// A record with the CONTINUE records that carry on its data, read as one run of bytes, each
// CONTINUE record when it is reached. A text that carries on into the next record starts it
// with a new option byte.
class Pieces {
public:
    Pieces(const Record& first, Records& records, qsizetype skip = 0)
        : records_(records)
        , part_(first)
    {
        skipped(quint64(skip));
    }

    bool byte(quint8& v)
    {
        if (!ready())
            return false;
        v = part_.data[off_++];
        return true;
    }
    bool u16(quint16& v)
    {
        quint8 a, b;
        if (!byte(a) || !byte(b))
            return false;
        v = quint16(a | (b << 8));
        return true;
    }
    bool u32(quint32& v)
    {
        quint16 a, b;
        if (!u16(a) || !u16(b))
            return false;
        v = quint32(a) | (quint32(b) << 16);
        return true;
    }
    // True when no byte is left in the record or the records carrying it on.
    bool atEnd() { return !ready(); }
    bool skipped(quint64 n)
    {
        while (n > 0) {
            if (!ready())
                return false;
            const quint64 take = std::min<quint64>(n, part_.size - off_);
            off_ += quint32(take);
            n -= take;
        }
        return true;
    }

    // `count` characters appended to `out`, one or two bytes each by `wide`; in a record
    // that carries on, the next one's option byte says anew.
    bool chars(quint32 count, bool wide, QString& out)
    {
        while (count > 0) {
            if (off_ >= part_.size) {
                if (!nextPart())
                    return false;
                quint8 options;
                if (!byte(options))
                    return false;
                wide = options & 1;
            }
            const uchar* p = part_.data + off_;
            const quint32 room = (part_.size - off_) / (wide ? 2 : 1);
            if (room == 0)
                return false; // half a character before the record ends
            const quint32 take = std::min(count, room);
            const qsizetype at = out.size();
            out.resize(at + take);
            QChar* dst = out.data() + at;
            if (wide) {
                for (quint32 k = 0; k < take; ++k)
                    dst[k] = QChar(char16_t(p[2 * k] | (p[2 * k + 1] << 8)));
            } else {
                for (quint32 k = 0; k < take; ++k)
                    dst[k] = QChar(char16_t(p[k]));
            }
            off_ += take * (wide ? 2 : 1);
            count -= take;
        }
        return true;
    }

    // A text of the BIFF8 records: its length (one or two bytes), its option byte, the
    // counts of its formatting runs and phonetic data when it has them, its characters;
    // the runs and phonetic data are passed over.
    bool unicodeString(bool shortLength, QString& out)
    {
        quint32 count = 0;
        if (shortLength) {
            quint8 n;
            if (!byte(n))
                return false;
            count = n;
        } else {
            quint16 n;
            if (!u16(n))
                return false;
            count = n;
        }
        quint8 options;
        if (!byte(options))
            return false;
        quint16 runs = 0;
        quint32 phonetic = 0;
        if ((options & 0x08) && !u16(runs))
            return false;
        if ((options & 0x04) && !u32(phonetic))
            return false;
        if (!chars(count, options & 1, out))
            return false;
        // Runs cut short leave the text whole; what follows them is then missing anyway.
        skipped(quint64(runs) * 4 + phonetic);
        return true;
    }

private:
    // The next CONTINUE record, when one follows.
    bool nextPart()
    {
        Record next;
        if (ended_ || !records_.nextContinue(next)) {
            ended_ = true;
            off_ = part_.size;
            return false;
        }
        part_ = next;
        off_ = 0;
        return true;
    }
    // True when a byte is left, moving to the next record when this one is used up.
    bool ready()
    {
        while (off_ >= part_.size)
            if (!nextPart())
                return false;
        return true;
    }

    Records& records_;
    Record part_;
    quint32 off_ = 0;
    bool ended_ = false;
};

const char* codepageName(quint16 cp)
{
    switch (cp) {
    case 874: return "windows-874";
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    case 1250: return "windows-1250";
    case 1251: return "windows-1251";
    case 1253: return "windows-1253";
    case 1254: return "windows-1254";
    case 1255: return "windows-1255";
    case 1256: return "windows-1256";
    case 1257: return "windows-1257";
    case 1258: return "windows-1258";
    case 10000:
    case 32768: return "macintosh";
    default: return "windows-1252";
    }
}

void initGsf()
{
    static std::once_flag once;
    std::call_once(once, [] {
        gsf_init();
        // A damaged compound file makes libgsf complain on the error stream besides failing;
        // the failure is what is reported, as the file's message.
        for (const char* domain : {"libgsf", "libgsf:msole"})
            g_log_set_handler(domain, GLogLevelFlags(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL),
                              [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
    });
}

template <typename T>
struct GObjectRef {
    T* p = nullptr;
    ~GObjectRef()
    {
        if (p)
            g_object_unref(p);
    }
};

} // namespace

QString xlsErrorText(quint8 code)
{
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    default: return QStringLiteral("#N/A");
    }
}

QString XlsBook::decode8(const char* data, qsizetype n) const
{
    if (codepage_ == 367 || codepage_ == 1252 || codepage_ == 0) {
        // Latin-1 differs from code page 1252 only in 0x80-0x9F.
        bool plain = true;
        for (qsizetype k = 0; k < n && plain; ++k)
            plain = uchar(data[k]) < 0x80 || uchar(data[k]) >= 0xA0;
        if (plain)
            return QString::fromLatin1(data, n);
    }
    QStringDecoder decoder(codepageName(codepage_));
    if (!decoder.isValid())
        return QString::fromLatin1(data, n);
    return decoder.decode(QByteArrayView(data, n));
}

bool XlsBook::open(const QString& path, QString& error)
{
    *this = XlsBook();
    initGsf();
    // The file is read through its checked handle (a regular file only: a device never
    // ends, a named pipe holds the opening), never mapped into memory: a file mapped would
    // end the process if another program cut it short meanwhile, where a read that fails
    // only makes the file broken.
    FileBiasa file(path);
    refuseUnlessReadable(file);
    char head[8] = {};
    const bool compound = ::pread(file.deskriptor(), head, sizeof head, 0) == qint64(sizeof head)
        && std::memcmp(head, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", sizeof head) == 0;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stdio(
        [&]() -> std::FILE* {
            const int fd = ::dup(file.deskriptor());
            std::FILE* f = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
            if (!f && fd >= 0)
                ::close(fd);
            return f;
        }(),
        &std::fclose);
    if (!stdio)
        throw WorkbookRefusal(WorkbookFault::NotOpened, QStringLiteral("Berkas tidak dapat dibuka."));
    // Let go before the file is closed.
    GObjectRef<GsfInput> input;
    GObjectRef<GsfInfile> ole;
    GObjectRef<GsfInput> book;
    input.p = gsf_input_stdio_new_FILE(QFile::encodeName(path).constData(), stdio.get(), TRUE);
    if (!input.p) {
        error = notXls();
        return false;
    }
    ole.p = gsf_infile_msole_new(input.p, nullptr);
    if (!ole.p) {
        // A compound file that cannot be read is damaged; anything else is no workbook.
        error = compound ? broken() : notXls();
        return false;
    }
    // The workbook stream: "Workbook" from Excel 97 on, "Book" before.
    for (int i = 0, n = gsf_infile_num_children(ole.p); i < n && !book.p; ++i) {
        const char* child = gsf_infile_name_by_index(ole.p, i);
        if (child && (qstricmp(child, "Workbook") == 0 || qstricmp(child, "Book") == 0))
            book.p = gsf_infile_child_by_index(ole.p, i);
    }
    if (!book.p) {
        error = notXls();
        return false;
    }
    const gsf_off_t size = gsf_input_size(book.p);
    // The stream lies in the file: a larger size is a lie of a broken or hostile file.
    if (size < 4 || size > file.ukuran() || size > lim::maxFileBytes) {
        error = broken();
        return false;
    }

    Records records(book.p);
    Record r;
    if (!records.next(r) || r.id != kBof || r.size < 4) {
        // The beginning records of Excel 2.1, 3 and 4.
        if (r.id == 0x0009 || r.id == 0x0209 || r.id == 0x0409)
            error = tooOld();
        else
            error = broken();
        return false;
    }
    const quint16 version = u16(r.data);
    if (version != 0x0600 && version != 0x0500) {
        error = tooOld();
        return false;
    }
    biff8_ = version == 0x0600;

    // Where every sheet begins in the stream, charts and modules included.
    std::vector<qint64> starts;
    // The records of the whole workbook, up to its end record.
    bool ended = false;
    while (!ended && records.next(r)) {
        switch (r.id) {
        case kEof: ended = true; break;
        case kFilePass:
            error = QStringLiteral("Workbook ini dilindungi kata sandi. Simpanlah tanpa kata sandi, lalu pilih lagi.");
            return false;
        case kCodePage:
            if (r.size >= 2)
                codepage_ = u16(r.data);
            break;
        case kDateMode:
            if (r.size >= 2)
                date1904_ = u16(r.data) == 1;
            break;
        case kRecalcId: calculated_ = true; break;
        case kXf:
            if (r.size >= 4)
                styleFormats_.push_back(u16(r.data + 2));
            break;
        case kFormat:
        case kFormatBiff5: {
            if (r.size < 3)
                break;
            const int id = u16(r.data);
            QString code;
            if (biff8_) {
                Pieces p(r, records, 2);
                if (!p.unicodeString(false, code))
                    break;
            } else {
                const int n = std::min<int>(r.data[2], int(r.size) - 3);
                code = decode8(reinterpret_cast<const char*>(r.data + 3), n);
            }
            // Held until the styles are read: counted with the text.
            textChars_ += code.size();
            if (textChars_ > lim::maxTextChars)
                refuseTooMuchText();
            formatCodes_.insert(id, code);
            break;
        }
        case kBoundSheet: {
            if (r.size < 7)
                break;
            Sheet sheet;
            sheet.offset = u32(r.data);
            starts.push_back(sheet.offset);
            const quint8 type = r.data[5];
            if (biff8_) {
                Pieces p(r, records, 6);
                if (!p.unicodeString(true, sheet.name)) {
                    error = broken();
                    return false;
                }
            } else {
                const int n = std::min<int>(r.data[6], int(r.size) - 7);
                sheet.name = decode8(reinterpret_cast<const char*>(r.data + 7), n);
            }
            // Worksheets only: charts and macro modules hold no cells.
            if (type == 0)
                sheets_.push_back(sheet);
            break;
        }
        case kSst: {
            if (r.size < 8)
                break;
            const quint32 declared = u32(r.data + 4);
            Pieces p(r, records, 8);
            // Room for the strings declared, never for more than the stream holds: each
            // takes three bytes at least.
            sst_.reserve(declared, size / 3);
            // A table whose records end where a string would begin holds fewer strings than
            // it declares, and ends there. A string that begins but runs out makes the file
            // broken, as a broken text cell does: the cells of the strings after it would
            // come without their texts.
            QString text;
            for (quint32 k = 0; k < declared && !p.atEnd(); ++k) {
                if (sst_.size() >= lim::maxSharedStrings)
                    refuseTooManyStrings();
                text.resize(0);
                if (!p.unicodeString(false, text)) {
                    error = broken();
                    return false;
                }
                textChars_ += text.size();
                if (textChars_ > lim::maxTextChars)
                    refuseTooMuchText();
                sst_.append(text);
            }
            sst_.squeeze();
            break;
        }
        default: break;
        }
    }
    if (!ended) {
        error = broken();
        return false;
    }

    // The sheets' records, after the workbook's own: taken in whole, where the sheets are
    // read from.
    const qint64 base = records.position();
    stream_ = records.rest();
    if (records.broken()) {
        error = broken();
        return false;
    }

    // Each sheet's records lie between its beginning and the next sheet's: sheets that
    // share their records, or overlap, would have the same records read again and again.
    std::sort(starts.begin(), starts.end());
    if (std::adjacent_find(starts.begin(), starts.end()) != starts.end()
        || (!starts.empty() && starts.front() < base)) {
        error = broken();
        return false;
    }
    for (Sheet& sheet : sheets_) {
        const auto next = std::upper_bound(starts.begin(), starts.end(), sheet.offset);
        sheet.end = (next == starts.end() ? base + stream_.size() : *next) - base;
        sheet.offset -= base;
        Records sheetRecords(stream_, sheet.offset, sheet.end);
        Record first;
        if (sheet.offset >= stream_.size() || !sheetRecords.next(first) || first.id != kBof) {
            error = broken();
            return false;
        }
    }

    // A workbook that names the calculation that last calculated it was calculated; one that
    // names none was when any formula of it has a result that only a calculation gives (a
    // number, true or false, an error, a text of its own record). One that neither names it
    // nor holds such a formula was written with an empty text in place of every formula's
    // result (as Python's xlwt writes them) and never calculated since.
    Records all(stream_, 0);
    while (!calculated_ && all.next(r)) {
        if (r.id != kFormula || r.size < 20)
            continue;
        const uchar* v = r.data + 6;
        calculated_ = !(v[6] == 0xFF && v[7] == 0xFF) || v[0] <= 2;
    }
    return true;
}

bool XlsBook::cells(int index, const std::function<void(const XlsCell&)>& cell, QString& error) const
{
    const Sheet& sheet = sheets_.at(size_t(index));
    Records records(stream_, sheet.offset, sheet.end);
    Record r;
    if (!records.next(r) || r.id != kBof) {
        error = broken();
        return false;
    }
    XlsCell c;
    // A formula whose text result comes in the STRING record after it.
    bool waiting = false;
    int waitingRow = 0;
    int waitingCol = 0;
    quint16 waitingXf = 0;
    const auto place = [&](const uchar* d) {
        c.row = u16(d);
        c.col = u16(d + 2);
        c.xf = u16(d + 4);
        if (c.col >= lim::maxColumns)
            refuseBeyondSheet(sheet.name);
    };
    const auto noResult = [&] {
        if (!waiting)
            return;
        waiting = false;
        c.row = waitingRow;
        c.col = waitingCol;
        c.xf = waitingXf;
        c.kind = XlsCell::Kind::NoResult;
        cell(c);
    };
    const auto tooShort = [&](quint32 least) {
        if (r.size >= least)
            return false;
        error = broken();
        return true;
    };
    int depth = 1;
    while (records.next(r)) {
        if (r.id == kBof) {
            ++depth; // an embedded chart, with records of its own
            continue;
        }
        if (r.id == kEof) {
            if (--depth == 0) {
                noResult();
                return true;
            }
            continue;
        }
        if (depth != 1)
            continue;
        switch (r.id) {
        case kString: {
            if (!waiting)
                break;
            waiting = false;
            c.row = waitingRow;
            c.col = waitingCol;
            c.xf = waitingXf;
            c.kind = XlsCell::Kind::Text;
            c.text.clear();
            Pieces p(r, records);
            bool ok;
            if (biff8_) {
                ok = p.unicodeString(false, c.text);
            } else {
                ok = r.size >= 2 && u16(r.data) <= r.size - 2;
                if (ok)
                    c.text = decode8(reinterpret_cast<const char*>(r.data + 2), u16(r.data));
            }
            if (!ok) {
                error = broken();
                return false;
            }
            cell(c);
            break;
        }
        case kArray:
        case kSharedFormula:
        case kTable: break; // may stand between a formula and its STRING record
        case kNumber:
            noResult();
            if (tooShort(14))
                return false;
            place(r.data);
            c.kind = XlsCell::Kind::Number;
            c.number = f64(r.data + 6);
            cell(c);
            break;
        case kRk:
            noResult();
            if (tooShort(10))
                return false;
            place(r.data);
            c.kind = XlsCell::Kind::Number;
            c.number = rkNumber(u32(r.data + 6));
            cell(c);
            break;
        case kMulRk: {
            noResult();
            if (tooShort(12))
                return false;
            const int row = u16(r.data);
            const int first = u16(r.data + 2);
            const quint32 count = (r.size - 6) / 6;
            if (first + int(count) > lim::maxColumns)
                refuseBeyondSheet(sheet.name);
            c.kind = XlsCell::Kind::Number;
            for (quint32 k = 0; k < count; ++k) {
                const uchar* p = r.data + 4 + 6 * k;
                c.row = row;
                c.col = first + int(k);
                c.xf = u16(p);
                c.number = rkNumber(u32(p + 2));
                cell(c);
            }
            break;
        }
        case kBoolErr:
            noResult();
            if (tooShort(8))
                return false;
            place(r.data);
            if (r.data[7]) {
                c.kind = XlsCell::Kind::Error;
                c.error = r.data[6];
            } else {
                c.kind = XlsCell::Kind::Boolean;
                c.boolean = r.data[6] != 0;
            }
            cell(c);
            break;
        case kLabelSst: {
            noResult();
            if (tooShort(10))
                return false;
            place(r.data);
            // An index past the table names no text: the cell holds none.
            const quint32 index = u32(r.data + 6);
            if (index >= quint64(sst_.size()))
                break;
            c.text = sst_.at(qsizetype(index));
            c.kind = XlsCell::Kind::Text;
            c.shared = true;
            cell(c);
            c.shared = false;
            break;
        }
        case kLabel:
        case kRString: {
            noResult();
            if (tooShort(8))
                return false;
            place(r.data);
            c.kind = XlsCell::Kind::Text;
            c.text.clear();
            bool ok;
            if (biff8_) {
                Pieces p(r, records, 6);
                ok = p.unicodeString(false, c.text);
            } else {
                const quint32 n = u16(r.data + 6);
                ok = n <= r.size - 8;
                if (ok)
                    c.text = decode8(reinterpret_cast<const char*>(r.data + 8), qsizetype(n));
            }
            if (!ok) {
                error = broken();
                return false;
            }
            cell(c);
            break;
        }
        case kFormula: {
            noResult();
            if (tooShort(20))
                return false;
            place(r.data);
            const uchar* v = r.data + 6;
            if (v[6] == 0xFF && v[7] == 0xFF) {
                switch (v[0]) {
                case 0: // the text follows in a STRING record
                    waiting = true;
                    waitingRow = c.row;
                    waitingCol = c.col;
                    waitingXf = c.xf;
                    continue;
                case 1:
                    c.kind = XlsCell::Kind::Boolean;
                    c.boolean = v[2] != 0;
                    break;
                case 2:
                    c.kind = XlsCell::Kind::Error;
                    c.error = v[2];
                    break;
                case 3:
                    // An empty text: the result a calculation gave (a formula giving ""), or,
                    // where none was ever made, what stands in place of the result.
                    if (calculated_) {
                        c.kind = XlsCell::Kind::Text;
                        c.text.clear();
                    } else {
                        c.kind = XlsCell::Kind::NoResult;
                    }
                    break;
                default: c.kind = XlsCell::Kind::NoResult; break;
                }
            } else {
                c.kind = XlsCell::Kind::Number;
                c.number = f64(v);
            }
            cell(c);
            break;
        }
        default: break;
        }
    }
    if (records.broken()) {
        error = broken();
        return false;
    }
    // The stream ends without the sheet's end record: what was read stands.
    noResult();
    return true;
}

} // namespace kliniva::platform
