#include "platform/sharedstrings.h"

#include "platform/workbookreader.h"

#include <algorithm>

namespace kliniva::platform {

void SharedStrings::append(const QString& s)
{
    if (s.size() >= kLong) {
        entries_.push_back(kLongBit | quint64(long_.size()));
        // A text read into a buffer that grew as it came keeps no room to spare.
        QString own = s;
        if (own.capacity() > own.size())
            own.squeeze();
        long_.push_back(std::move(own));
        return;
    }
    // A block never fills to its end, so that every string, an empty one too, begins
    // inside the block that holds it.
    if (blocks_.empty() || blocks_.back().size() + s.size() >= kBlock) {
        blocks_.emplace_back();
        blocks_.back().reserve(kBlock);
    }
    QString& block = blocks_.back();
    const quint64 at = quint64(blocks_.size() - 1) * quint64(kBlock) + quint64(block.size());
    block.append(s);
    entries_.push_back((at << 8) | quint64(s.size()));
}

void SharedStrings::reserve(qint64 count, qint64 most)
{
    entries_.reserve(size_t(std::clamp<qint64>(count, 0, std::min(most, workbookLimits::maxSharedStrings))));
}

void SharedStrings::squeeze()
{
    if (!blocks_.empty())
        blocks_.back().squeeze();
    if (entries_.capacity() > entries_.size() + entries_.size() / 4)
        entries_.shrink_to_fit();
}

} // namespace kliniva::platform
