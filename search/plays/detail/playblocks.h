#pragma once

// The pipeline's insides, which only its own source files include: the blocks of plays,
// the maker that fills them, and the sources a consumer takes them from.

// own
#include "playclasses.h"
#include "playpipelinehooks.h"
#include "search/plays/kernels/playmaker.h"

// Std
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <stop_token>
#include <vector>

namespace vantrel::playblocks {

// What different threads write lives on lines of its own: no line holds two threads' writes.
inline constexpr std::size_t LineBytes = 64;

inline constexpr std::uint64_t NoBlock = ~std::uint64_t{0};

template <typename T> struct LinesDelete {
    void operator()(T *items) const { ::operator delete[](items, std::align_val_t{LineBytes}); }
};
// Room for count items on whole lines of their own, not initialised: each item is
// written before it is read.
template <typename T> using OnLines = std::unique_ptr<T[], LinesDelete<T>>;
template <typename T> OnLines<T> onLines(std::size_t count)
{
    const std::size_t bytes = (count * sizeof(T) + LineBytes - 1) / LineBytes * LineBytes;
    return OnLines<T>(static_cast<T *>(::operator new[](bytes, std::align_val_t{LineBytes})));
}

// A block of consecutive plays as the consumer reads it: only the candidates, the plays
// whose class was not yet found when the block was made (a class once found stays found,
// so the others are duplicates), each with its class word and the play itself, so that
// the consumer copies a new play rather than rebuilding it from its word.
struct alignas(LineBytes) Block {
    explicit Block(std::size_t count) : candidates(onLines<std::uint64_t>(count)), plays(onLines<PackedPlay>(count)) {}

    std::size_t candidateCount = 0;
    // The candidates in order of place: place in the block << 32 | class word; and their plays.
    OnLines<std::uint64_t> candidates;
    OnLines<PackedPlay> plays;
};

// A maker's buffers for a run of plays.
struct Scratch {
    explicit Scratch(std::size_t count) : plays(count), words(count) {}
    std::vector<PackedPlay> plays;
    std::vector<std::uint32_t> words;
};

// Makes the plays of blocks, for workers and consumer alike. Where no path is asked for,
// it starts with the one that runs unmeasured, and the first worker to finish a block
// measures every path and switches to the fastest (chooseOnWorker): every path makes the
// same plays, so the blocks before the switch are the same as after. Nothing else in it
// changes once made, and it sits on lines of its own, so the workers' reads of it (the bit
// set's data pointer above all) never share a line with what the consumer writes.
class alignas(LineBytes) BlockMaker {
public:
    // Plays filled at a time: their packed forms stay in the first-level cache until ranked,
    // and a stop is seen within a fraction of a millisecond.
    static constexpr std::size_t FillAtOnce = 512;

    // found: the consumer's bit set over the class numbers, which it alone writes. path:
    // none to measure them, unless VANTREL_PLAY_PATH forces one. jumps, classes and hooks
    // must outlive it.
    BlockMaker(const JumpList &jumps, const PlayClasses &classes, std::uint64_t seed, std::optional<PlayPath> path,
               std::size_t blockPlays, const std::atomic<std::uint64_t> *found, const PlayPipelineHooks &hooks);

    // Fills plays [from, to) of block `number` into block and adds their candidates;
    // returns the place reached, short of to when stop is asked.
    std::size_t fill(Block &block, std::uint64_t number, std::size_t from, std::size_t to, Scratch &scratch,
                     const std::stop_token *stop) const;

    // On a worker's thread, once it has made a block: the first that comes measures the
    // paths (a few milliseconds each), switches to the fastest and tells the hooks; the
    // rest, and every call after, do nothing. Where a path was asked for, it only tells.
    void chooseOnWorker() const;

    std::size_t blockPlays() const { return blockPlays_; }
    // The path the plays are made by now.
    PlayPath path() const { return current_.load(std::memory_order_acquire)->path(); }
    std::size_t scratchPlays() const { return std::min(blockPlays_, FillAtOnce); }
    std::size_t scratchBytes() const { return scratchPlays() * (sizeof(PackedPlay) + sizeof(std::uint32_t)); }
    std::size_t blockBytes() const { return sizeof(Block) + blockPlays_ * (sizeof(std::uint64_t) + sizeof(PackedPlay)); }

private:
    const JumpList &jumps_;
    const PlayClasses &classes_;
    const std::optional<PlayPath> forced_; // the path asked for, or forced by name
    const PlayPipelineHooks &hooks_;
    const PlayMaker unmeasured_;
    // The maker measured fastest, made once by the worker that measures; current_ points
    // at it from then on.
    mutable std::optional<PlayMaker> measured_;
    mutable std::atomic<const PlayMaker *> current_;
    mutable std::atomic<bool> chosen_{false};
    const std::uint64_t seed_;
    const std::size_t blockPlays_;
    const std::atomic<std::uint64_t> *const found_;
};

// Where the consumer takes its blocks from, in order of their numbers: made on workers,
// or by the consumer itself as it asks.
class BlockSource {
public:
    virtual ~BlockSource() = default;

    // Block `number` once it is ready (whole), else nullptr. A source that makes plays on
    // the calling thread first fills some, with a budget left: that many or a run of
    // FillAtOnce, whichever is more, never past the block's end; it takes what it filled
    // off budget, down to 0 at most.
    virtual const Block *ready(std::uint64_t number, std::uint64_t &budget) = 0;
    // The consumer is done with block `number`, the lowest it had.
    virtual void release(std::uint64_t number) = 0;

    // Waits at most maxWait until block `number` is ready (or a worker fails).
    virtual void waitFor(std::uint64_t, std::chrono::microseconds) {}
    // Arms the wake for when block `last` is ready (when it is, the first before it that is
    // not), or a worker fails; false, arming nothing, when all are ready or the consumer
    // makes the one it would wait for.
    virtual bool wakeWhenReady(std::uint64_t /*first*/, std::uint64_t /*last*/) { return false; }
    virtual void cancelWake() {}
    virtual void setWake(std::function<void()>) {}

    // The workers end: every class is found.
    virtual void stop() {}
    virtual std::exception_ptr takeFailure() { return {}; }
    virtual int workers() const { return 0; }
    virtual int liveWorkers() const { return 0; }
    virtual int sleepingWorkers() const { return 0; }
    virtual std::size_t slotCount() const = 0;
    virtual std::size_t bufferBytes() const = 0;
};

// The blocks made on the calling thread, a run at a time as the consumer asks: the
// pipeline with no worker, and a worker pipeline's blocks that no worker will make.
class OwnBlocks final : public BlockSource {
public:
    explicit OwnBlocks(const BlockMaker &maker);

    const Block *ready(std::uint64_t number, std::uint64_t &budget) override;
    void release(std::uint64_t) override {}
    std::size_t slotCount() const override { return 1; }
    std::size_t bufferBytes() const override { return maker_.blockBytes() + maker_.scratchBytes(); }

    // Whether block `number` is the one this thread is making, or made last.
    bool holds(std::uint64_t number) const { return number_ == number; }

private:
    const BlockMaker &maker_;
    Block block_;
    Scratch scratch_;
    std::uint64_t number_ = NoBlock;
    std::size_t madeTo_ = 0;
};

} // namespace vantrel::playblocks
