// own
#include "playlog.h"

// Std
#include <limits>

namespace vantrel {

void PlayLog::reset()
{
    blocks_.clear();
    blocks_.push_back(std::make_unique<PlayRecord[]>(BlockSize));
    playCount_ = 0;
}

PlayRecord &PlayLog::grow()
{
    assert(playCount_ < std::numeric_limits<std::int32_t>::max());
    const auto i = static_cast<std::size_t>(playCount_);
    // The block first: when there is no memory for it, the log stays as it was.
    if ((i >> BlockShift) == blocks_.size())
        blocks_.push_back(std::make_unique<PlayRecord[]>(BlockSize));
    ++playCount_;
    return blocks_[i >> BlockShift][i & BlockMask];
}

std::size_t PlayLog::bytesUsed() const
{
    return blocks_.size() * BlockSize * sizeof(PlayRecord) + blocks_.capacity() * sizeof(blocks_[0]);
}

} // namespace vantrel
