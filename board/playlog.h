#pragma once

// own
#include "playrecord.h"

// Std
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace vantrel {

// The recorded plays of a window, numbered 1 to PlayCount. It always holds
// max(1, PlayCount) records: before the first recording, one blank record 1.
// Records live in fixed blocks, so growing never moves or copies what is there.
class PlayLog {
public:
    PlayLog() { reset(); }

    // Exactly one blank record, PlayCount 0.
    void reset();

    std::int32_t PlayCount() const { return playCount_; }
    // Records held: max(1, PlayCount).
    std::int32_t recordCount() const { return playCount_ > 0 ? playCount_ : 1; }

    const PlayRecord &operator[](std::int32_t n) const
    {
        assert(n >= 1 && n <= recordCount());
        const auto i = static_cast<std::size_t>(n - 1);
        return blocks_[i >> BlockShift][i & BlockMask];
    }

    // Raises PlayCount to n and returns record n, blank unless n is 1 (then the
    // blank record of the first load, which the caller fills).
    PlayRecord &grow();

    // Memory the log holds, spare capacity included.
    std::size_t bytesUsed() const;

private:
    static constexpr int BlockShift = 10;
    static constexpr std::size_t BlockSize = std::size_t{1} << BlockShift;
    static constexpr std::size_t BlockMask = BlockSize - 1;

    std::vector<std::unique_ptr<PlayRecord[]>> blocks_;
    std::int32_t playCount_ = 0;
};

} // namespace vantrel
