#pragma once

// own
#include "playclasses.h"
#include "search/plays/kernels/playmaker.h"

// board
#include "board/jumplist.h"

// Std
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace vantrel {

// The sizes of a PlayPipeline's buffers; the plays it hands over do not depend on them.
struct PlayPipelineShape {
    std::size_t blockPlays = 2048;  // plays a block, 1 to MaxBlockPlays
    std::size_t slotsPerWorker = 8; // ring slots a worker, at least 1 (and 2 in all)

    static constexpr std::size_t MaxBlockPlays = std::size_t{1} << 20;
};

// The random search's plays made ahead on worker threads and handed to one consumer
// (the window's thread) in the order of their numbers, each marked new exactly when
// no play of a lower number is in its rotation class: the same sequence with any
// number of workers.
//
// Workers make plays in blocks of consecutive numbers and keep of each only its class
// word (PlayClasses), and of those only the candidates: the plays whose class the
// consumer had not yet marked found when the worker looked (a class once found stays
// found, so the others are duplicates whatever comes). The consumer takes the blocks in
// order and tests each candidate against its bit set over the class numbers, in the
// order of the plays, so the first play of a class is the one a single thread finds
// first; only the new plays are rebuilt from their words. Late in a run nearly every
// play is a duplicate and the consumer reads almost nothing. The blocks sit in a ring of fixed size: when the consumer stops taking,
// the workers fill it and then sleep, and what they made stays for the next take. With
// no worker the consumer makes the plays itself, in the same steps.
class PlayPipeline {
public:
    using Shape = PlayPipelineShape;

    // A play that is new up to rotation.
    struct NewPlay {
        std::uint64_t number = 0; // 0 for the first play of the stream
        PackedPlay play;
    };

    // One a processor this process may use, less one for the window's thread, at least one.
    static int defaultWorkers();

    // jumps and classes must outlive the pipeline. Throws std::invalid_argument for a
    // negative number of workers or a shape outside the bounds above.
    PlayPipeline(const JumpList &jumps, const PlayClasses &classes, std::uint64_t seed,
                 int workers = defaultWorkers(), PlayPath path = PlayMaker::chosenPath(), Shape shape = {});
    // Stops and joins the workers.
    ~PlayPipeline();

    PlayPipeline(const PlayPipeline &) = delete;
    PlayPipeline &operator=(const PlayPipeline &) = delete;

    // Takes the next plays, at most maxPlays, in order, and appends the new ones among
    // them to newPlays; returns how many were taken. Takes what is ready; only when
    // nothing is, it waits at most maxWait for more. With no worker it makes plays itself,
    // maxPlays or a run of a few hundred, whichever is more (never past the block's end),
    // and takes those that are ready: a block's plays are ready when the whole block is made.
    std::uint64_t take(std::uint64_t maxPlays, std::vector<NewPlay> &newPlays,
                       std::chrono::microseconds maxWait = std::chrono::microseconds{0});

    // The number of the next play to take: plays taken so far.
    std::uint64_t taken() const { return takeBlock_ * shape_.blockPlays + takePlace_; }
    int workers() const { return static_cast<int>(threads_.size()); }
    PlayPath path() const { return maker_.path(); }
    const Shape &shape() const { return shape_; }
    std::size_t slotCount() const { return slotCount_; }
    // Workers asleep that cannot go on: the ring holds nothing for them to fill.
    int sleepingWorkers() const;
    // The classes found in the plays taken so far; the consumer's to read.
    std::uint64_t classesFound() const { return classesFound_; }
    // The duplicate index: its bit set and the class tables.
    std::size_t indexBytes() const;
    std::size_t bufferBytes() const;

private:
    // What workers write lives on lines of its own: no line holds two threads' writes.
    static constexpr std::size_t LineBytes = 64;

    struct WordsDelete {
        void operator()(std::uint64_t *words) const { ::operator delete[](words, std::align_val_t{LineBytes}); }
    };

    struct alignas(LineBytes) Block {
        explicit Block(std::size_t plays);
        std::atomic<std::uint64_t> madeAs{0}; // block number + 1, once made
        std::size_t candidateCount = 0;       // written before madeAs, read after it
        // The candidates in order of place: place in the block << 32 | class word.
        std::unique_ptr<std::uint64_t[], WordsDelete> candidates;
    };

    // A maker's buffers for a run of plays.
    struct Scratch {
        explicit Scratch(std::size_t count) : plays(count), words(count) {}
        std::vector<PackedPlay> plays;
        std::vector<std::uint32_t> words;
    };

    Block &slotOf(std::uint64_t block) { return *slots_[block % slotCount_]; }

    void work(std::stop_token stop);
    // Claims the next block number to make; false when stopping.
    bool claim(std::stop_token stop, std::uint64_t &block);
    // Makes plays [from, to) of the block and adds their candidates; returns the place
    // reached (short of to on a stop).
    std::size_t makePlays(std::uint64_t block, std::size_t from, std::size_t to, Scratch &scratch,
                          const std::stop_token *stop);
    void publish(std::uint64_t block);
    // The consumer makes plays itself (no worker); returns how many.
    std::uint64_t makeHere(std::uint64_t budget);
    std::uint64_t takeFrom(Block &block, std::uint64_t budget, std::vector<NewPlay> &newPlays);

    const PlayClasses &classes_;
    const PlayMaker maker_;
    const std::uint64_t seed_;
    const Shape shape_;
    const std::size_t slotCount_;
    std::vector<std::unique_ptr<Block>> slots_;

    alignas(LineBytes) mutable std::mutex mutex_;
    std::condition_variable_any slotFreed_; // workers wait here while the ring is full
    std::condition_variable made_;          // the consumer waits here for its block
    std::uint64_t nextToMake_ = 0;          // under mutex_
    std::uint64_t released_ = 0;            // blocks taken in full; under mutex_
    int sleeping_ = 0;                      // under mutex_
    bool consumerWaits_ = false;            // under mutex_

    // The consumer's own state.
    alignas(LineBytes) std::uint64_t takeBlock_ = 0;
    std::size_t takePlace_ = 0;
    std::size_t takeCandidate_ = 0;
    std::uint64_t classesFound_ = 0;
    // A bit a class, set when found: written by the consumer alone, read by the workers.
    std::vector<std::atomic<std::uint64_t>> found_;
    std::uint64_t ownBlock_ = 0; // with no worker: the block the consumer is making
    std::size_t ownMade_ = 0;
    bool ownClaimed_ = false;
    std::unique_ptr<Scratch> ownScratch_;

    std::vector<std::jthread> threads_; // last: joined before the rest goes
};

} // namespace vantrel
