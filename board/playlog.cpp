// own
#include "playlog.h"

// Std
#include <algorithm>
#include <limits>

namespace vantrel {

// Keeps plays in blocks of 1024 records held by shared pointers. Growth appends a block and a view
// copies only the block pointers it needs, so records stay in place and live as long as a view
// holds them.
void PlayLog::reset()
{
    blocks_.clear();
    // A fresh block, not a wiped one, since a view may still be reading the old.
    blocks_.push_back(std::make_shared<PlayRecord[]>(BlockSize));
    playCount_ = 0;
}

PlayRecord &PlayLog::grow()
{
    assert(playCount_ < std::numeric_limits<std::int32_t>::max());
    const auto i = static_cast<std::size_t>(playCount_);
    // The block first: when there is no memory for it, the log stays as it was.
    if ((i >> BlockShift) == blocks_.size())
        blocks_.push_back(std::make_shared<PlayRecord[]>(BlockSize));
    ++playCount_;
    return blocks_[i >> BlockShift][i & BlockMask];
}

PlayLogView PlayLog::firstPlays(std::int32_t count) const
{
    PlayLogView view;
    view.playCount_ = std::clamp(count, 0, playCount_);
    // Rounds up to whole blocks: 1024 plays need one, 1025 need two, and 0 need none.
    const std::size_t blocks = (static_cast<std::size_t>(view.playCount_) + BlockMask) >> BlockShift;
    view.blocks_.assign(blocks_.begin(), blocks_.begin() + static_cast<std::ptrdiff_t>(blocks));
    return view;
}

std::size_t PlayLog::bytesUsed() const
{
    return blocks_.size() * BlockSize * sizeof(PlayRecord) + blocks_.capacity() * sizeof(blocks_[0]);
}

} // namespace vantrel
