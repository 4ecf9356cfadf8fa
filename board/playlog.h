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

class PlayLogView;

// The recorded plays of a window, numbered 1 to PlayCount. It always holds
// max(1, PlayCount) records: before the first recording, one blank record 1.
// Records live in chunks of a fixed size, so growing never moves or copies what is there.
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
        return chunks_[i >> ChunkShift][i & ChunkMask];
    }

    // Raises PlayCount to n and returns record n, blank unless n is 1 (then the
    // blank record of the first load, which the caller fills).
    PlayRecord &grow();

    // Plays 1 to count (at most PlayCount) as they are now; see PlayLogView.
    PlayLogView firstPlays(std::int32_t count) const;

    // Memory the log holds, spare capacity included.
    std::size_t bytesUsed() const;

private:
    friend class PlayLogView;
    static constexpr int ChunkShift = 10;
    static constexpr std::size_t ChunkSize = std::size_t{1} << ChunkShift;
    static constexpr std::size_t ChunkMask = ChunkSize - 1;

    // Shared with the views, which may outlive the log.
    std::vector<std::shared_ptr<PlayRecord[]>> chunks_;
    std::int32_t playCount_ = 0;
};

// The first plays of a log, for another thread to read while the log's own thread goes on
// recording: recorded plays never change or move, and the view holds the chunks they sit in,
// so neither the log's growth (which moves its list of chunks) nor its end touches what the
// view reads. Plays past its count are not the view's: the log's thread writes them.
class PlayLogView {
public:
    PlayLogView() = default;

    std::int32_t PlayCount() const { return playCount_; }
    const PlayRecord &operator[](std::int32_t n) const
    {
        assert(n >= 1 && n <= playCount_);
        const auto i = static_cast<std::size_t>(n - 1);
        return chunks_[i >> PlayLog::ChunkShift][i & PlayLog::ChunkMask];
    }

private:
    friend class PlayLog;
    std::vector<std::shared_ptr<const PlayRecord[]>> chunks_;
    std::int32_t playCount_ = 0;
};

} // namespace vantrel
