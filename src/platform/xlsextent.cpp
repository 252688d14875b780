#include "platform/xlsextent.h"

#include <QByteArray>
#include <QFile>
#include <QVector>

#include <algorithm>
#include <cstring>

namespace kliniva::platform {

namespace {

constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFreeSector = 0xFFFFFFFF;

quint16 u16(const uchar* p)
{
    return quint16(p[0] | (p[1] << 8));
}

quint32 u32(const uchar* p)
{
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

// The compound file (the container of an .xls) as laid out in memory.
class CompoundFile {
public:
    CompoundFile(const uchar* data, qint64 size)
        : p_(data)
        , n_(size)
    {
    }

    bool load()
    {
        static const uchar magic[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
        if (n_ < 512 || memcmp(p_, magic, sizeof magic) != 0)
            return false;
        shift_ = u16(p_ + 0x1E);
        if ((shift_ != 9 && shift_ != 12) || u16(p_ + 0x20) != 6)
            return false;
        sector_ = 1 << shift_;
        const qint64 sectors = n_ / sector_;
        const quint32 fatCount = u32(p_ + 0x2C);
        if (fatCount > sectors)
            return false;
        QVector<quint32> fatSectors;
        for (int i = 0; i < 109 && quint32(fatSectors.size()) < fatCount; ++i)
            fatSectors << u32(p_ + 0x4C + 4 * i);
        quint32 difat = u32(p_ + 0x44);
        for (qint64 guard = 0; difat != kEndOfChain && difat != kFreeSector && quint32(fatSectors.size()) < fatCount;
             ++guard) {
            const uchar* s = at(difat);
            if (!s || guard > sectors)
                return false;
            for (int j = 0; j < sector_ / 4 - 1 && quint32(fatSectors.size()) < fatCount; ++j)
                fatSectors << u32(s + 4 * j);
            difat = u32(s + sector_ - 4);
        }
        if (quint32(fatSectors.size()) < fatCount)
            return false;
        for (quint32 fs : std::as_const(fatSectors)) {
            const uchar* s = at(fs);
            if (!s)
                return false;
            for (int j = 0; j < sector_ / 4; ++j)
                fat_ << u32(s + 4 * j);
        }
        return true;
    }

    // The sectors of a chain, cut to `size` bytes (the whole chain when size < 0).
    bool chain(quint32 start, qint64 size, QByteArray& out) const
    {
        out.clear();
        qint64 guard = 0;
        for (quint32 s = start; s != kEndOfChain; s = fat_[s]) {
            if (size >= 0 && out.size() >= size)
                break;
            const uchar* d = at(s);
            if (!d || s >= quint32(fat_.size()) || ++guard > fat_.size())
                return false;
            out.append(reinterpret_cast<const char*>(d), sector_);
        }
        if (size >= 0) {
            if (out.size() < size)
                return false;
            out.truncate(size);
        }
        return true;
    }

    // The workbook stream ("Workbook", or "Book" of older files).
    bool workbookStream(QByteArray& out) const
    {
        QByteArray dir;
        if (!chain(u32(p_ + 0x30), -1, dir) || dir.size() < 128)
            return false;
        const auto* d = reinterpret_cast<const uchar*>(dir.constData());
        auto sizeOf = [&](const uchar* e) -> qint64 {
            // Version 3 files keep only the low half of the size.
            const qint64 low = u32(e + 120);
            return shift_ == 9 ? low : low | (qint64(u32(e + 124)) << 32);
        };
        const uchar* root = d;
        if (root[66] != 5)
            return false;
        for (qsizetype off = 0; off + 128 <= dir.size(); off += 128) {
            const uchar* e = d + off;
            const int nameBytes = u16(e + 64);
            if (e[66] != 2 || nameBytes < 2 || nameBytes > 64)
                continue;
            QString name;
            for (int k = 0; k + 1 < nameBytes - 1; k += 2)
                name.append(QChar(u16(e + k)));
            if (name != QLatin1String("Workbook") && name != QLatin1String("Book"))
                continue;
            const qint64 size = sizeOf(e);
            if (size < 0 || size > n_)
                return false;
            if (size >= u32(p_ + 0x38))
                return chain(u32(e + 116), size, out);
            // A small stream lies in the mini stream, in 64-byte pieces with a table of their own.
            QByteArray mini;
            QByteArray miniFat;
            const qint64 miniSize = sizeOf(root);
            if (miniSize < 0 || miniSize > n_ || !chain(u32(root + 116), miniSize, mini)
                || !chain(u32(p_ + 0x3C), -1, miniFat))
                return false;
            const qsizetype entries = miniFat.size() / 4;
            const auto* mf = reinterpret_cast<const uchar*>(miniFat.constData());
            out.clear();
            qint64 guard = 0;
            for (quint32 s = u32(e + 116); s != kEndOfChain && out.size() < size; s = u32(mf + 4 * qsizetype(s))) {
                if (s >= quint32(entries) || ++guard > entries || qint64(s + 1) * 64 > mini.size())
                    return false;
                out.append(mini.constData() + qsizetype(s) * 64, 64);
            }
            if (out.size() < size)
                return false;
            out.truncate(size);
            return true;
        }
        return false;
    }

private:
    const uchar* at(quint32 s) const
    {
        const qint64 off = (qint64(s) + 1) << shift_;
        if (s >= kEndOfChain - 1 || off + sector_ > n_)
            return nullptr;
        return p_ + off;
    }

    const uchar* p_;
    qint64 n_;
    int shift_ = 9;
    int sector_ = 512;
    QVector<quint32> fat_;
};

} // namespace

XlsExtent scanXlsExtent(const QString& path)
{
    XlsExtent x;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() == 0)
        return x;
    const uchar* data = f.map(0, f.size());
    if (!data)
        return x;
    CompoundFile cf(data, f.size());
    QByteArray stream;
    if (!cf.load() || !cf.workbookStream(stream))
        return x;
    const auto* s = reinterpret_cast<const uchar*>(stream.constData());
    for (qsizetype pos = 0; pos + 4 <= stream.size();) {
        const quint16 id = u16(s + pos);
        const quint16 len = u16(s + pos + 2);
        const uchar* d = s + pos + 4;
        if (pos + 4 + len > stream.size())
            break;
        if (id == 0x0200) {
            // DIMENSIONS: the first unused row and column (row numbers are 32 bits from BIFF8 on).
            quint32 rows = 0;
            quint32 cols = 0;
            if (len >= 14) {
                rows = u32(d + 4);
                cols = u16(d + 10);
            } else if (len >= 8) {
                rows = u16(d + 2);
                cols = u16(d + 6);
            }
            x.cells += qint64(rows) * qint64(cols);
            x.maxRows = std::max(x.maxRows, rows);
            x.maxColumns = std::max(x.maxColumns, cols);
        } else if (id == 0x00FC && len >= 8) {
            // SST: the total and the unique count of shared strings.
            x.strings = std::max(x.strings, u32(d + 4));
        }
        pos += 4 + len;
    }
    x.ok = true;
    return x;
}

} // namespace kliniva::platform
