// own
#include "playlog.h"

// Std
#include <algorithm>
#include <limits>

namespace vantrel {

void PlayLog::reset()
{
    chunks_.clear();
    // A new chunk rather than the old one blanked, since views may still be reading the old one.
    chunks_.push_back(std::make_shared<PlayRecord[]>(ChunkSize));
    playCount_ = 0;
}

PlayRecord &PlayLog::grow()
{
    assert(playCount_ < std::numeric_limits<std::int32_t>::max());
    // The count before the raise is the new record's index from 0: play 1025 has i = 1024, which
    // is chunk 1, slot 0.
    const auto i = static_cast<std::size_t>(playCount_);
    // The chunk first: when there is no memory for it, the log stays as it was.
    if ((i >> ChunkShift) == chunks_.size())
        chunks_.push_back(std::make_shared<PlayRecord[]>(ChunkSize));
    ++playCount_;
    return chunks_[i >> ChunkShift][i & ChunkMask];
}

PlayLogView PlayLog::firstPlays(std::int32_t count) const
{
    PlayLogView view;
    view.playCount_ = std::clamp(count, 0, playCount_);
    // Rounds up to whole chunks: 0 plays need none, 1024 need one and 1025 need two.
    const std::size_t chunks = (static_cast<std::size_t>(view.playCount_) + ChunkMask) >> ChunkShift;
    view.chunks_.assign(chunks_.begin(), chunks_.begin() + static_cast<std::ptrdiff_t>(chunks));
    return view;
}

std::size_t PlayLog::bytesUsed() const
{
    return chunks_.size() * ChunkSize * sizeof(PlayRecord) + chunks_.capacity() * sizeof(chunks_[0]);
}

} // namespace vantrel
