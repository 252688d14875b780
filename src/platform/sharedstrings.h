#pragma once
// The shared strings of a workbook (the table of texts that its cells name by number), held
// for as long as the workbook is open in little more memory than their text, whatever the
// format they were read from (.xls or .xlsx): the short ones one after another in blocks,
// each long one (a text that many cells may name) as a text of its own, which every cell
// naming it shares. A million short strings cost no million allocations.

#include <QString>

#include <vector>

namespace kliniva::platform {

class SharedStrings {
public:
    // From this length on a string is kept as a text of its own.
    static constexpr qsizetype kLong = 256;

    qsizetype size() const { return qsizetype(entries_.size()); }

    void append(const QString& s);

    // The string at `index` (a copy of a short one, the shared text of a long one); the
    // index is below size().
    QString at(qsizetype index) const
    {
        const quint64 e = entries_[size_t(index)];
        if (e & kLongBit)
            return long_[size_t(e & ~kLongBit)];
        const quint64 at = (e & ~kLongBit) >> 8;
        return QString(blocks_[size_t(at / kBlock)].constData() + at % kBlock, qsizetype(e & 0xFF));
    }

    // Room for the strings a table declares, never more than a reading takes
    // (workbookLimits::maxSharedStrings) nor `most`.
    void reserve(qint64 count, qint64 most);

    // Room left unused at the end of the blocks, or for strings declared and not given, is
    // given back.
    void squeeze();

private:
    static constexpr quint64 kLongBit = quint64(1) << 63;
    static constexpr qsizetype kBlock = 1 << 20; // characters

    // Short: where it begins among the blocks' characters, and its length (below kLong);
    // long: kLongBit and its place in long_.
    std::vector<quint64> entries_;
    std::vector<QString> blocks_;
    std::vector<QString> long_;
};

} // namespace kliniva::platform
