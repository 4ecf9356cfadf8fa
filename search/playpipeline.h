#pragma once

// own
#include "playindex.h"

// board
#include "board/jumplist.h"
#include "board/playrecord.h"
#include "board/rotations.h"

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
    std::size_t blockPlays = 2048;  // plays a block, at most 65536
    std::size_t slotsPerWorker = 8; // ring slots, at least 2 in all
    std::size_t shards = 16;
};

// The random search's plays made ahead on worker threads and handed to one consumer
// (the window's thread) in the order of their numbers, each marked new exactly when
// no play of a lower number is in its rotation class: the same sequence with any
// number of workers.
//
// Workers make plays in blocks of consecutive numbers, each with its class key. The
// index of keys seen is split into shards by the key; a shard tests the keys of each
// block in block order, so the first play of a class is the one a single thread
// finds first. A block is handed over once every shard has tested it. The blocks sit
// in a ring of fixed size: when the consumer stops taking, the workers fill it and
// then sleep, and what they made stays for the next take. With no worker the
// consumer makes and tests the plays itself, in the same steps.
class PlayPipeline {
public:
    using Shape = PlayPipelineShape;

    // A play that is new up to rotation.
    struct NewPlay {
        std::uint64_t number = 0; // 0 for the first play of the stream
        PlayRecord play;
        Board board; // where it ended
    };

    // The hardware threads less one, at least one.
    static int defaultWorkers();

    PlayPipeline(const JumpList &jumps, const StartRotationals &startRotationals, const Rotationals &rotationals,
                 std::uint64_t seed, int workers = defaultWorkers(), Shape shape = {});
    // Stops and joins the workers.
    ~PlayPipeline();

    PlayPipeline(const PlayPipeline &) = delete;
    PlayPipeline &operator=(const PlayPipeline &) = delete;

    // Takes the next plays, at most maxPlays, in order, and appends the new ones among
    // them to newPlays; returns how many were taken. Takes what is ready, waiting at
    // most maxWait for more when nothing is. With no worker it makes at most maxPlays
    // plays itself and takes those that are ready: a block's plays are ready when the
    // whole block is made.
    std::uint64_t take(std::uint64_t maxPlays, std::vector<NewPlay> &newPlays,
                       std::chrono::microseconds maxWait = std::chrono::microseconds{0});

    // The number of the next play to take: plays taken so far.
    std::uint64_t taken() const { return takeBlock_ * shape_.blockPlays + takePlace_; }
    int workers() const { return static_cast<int>(threads_.size()); }
    const Shape &shape() const { return shape_; }
    std::size_t slotCount() const { return slotCount_; }
    // Workers asleep because the ring is full.
    int sleepingWorkers() const;
    // The classes found so far, over all shards; settles once the workers sleep.
    std::uint64_t classesFound() const;
    std::size_t indexBytes() const;
    std::size_t bufferBytes() const;

private:
    // A play as a block keeps it: start hole, moves and the last position.
    struct PackedPlay {
        std::uint16_t endBits = 0;
        std::uint8_t startHole = 0;
        std::uint8_t moves[MoveSlotCount] = {};
    };

    struct Block {
        explicit Block(const Shape &shape);
        std::atomic<std::uint64_t> madeAs{0};    // block number + 1, once made
        std::atomic<std::uint64_t> checkedAs{0}; // block number + 1, once every shard has tested it
        std::atomic<std::size_t> shardsLeft{0};
        std::atomic<std::uint32_t> newCount{0};
        std::vector<PlayIndex::Key> keys;
        std::vector<PackedPlay> plays;
        std::vector<std::uint8_t> isNew;
        std::vector<std::uint16_t> byShard;     // places of the block's plays, grouped by shard
        std::vector<std::uint32_t> shardBegin;  // shards + 1 bounds into byShard
        std::vector<std::uint16_t> shardOfPlay;
    };

    struct Shard {
        std::atomic<bool> busy{false};
        std::uint64_t nextBlock = 0; // the next block it tests; read and written only while busy
        PlayIndex index;
        std::atomic<std::uint64_t> size{0};
        std::atomic<std::size_t> bytes{0};
    };

    Block &slotOf(std::uint64_t block) { return *slots_[block % slotCount_]; }
    const Block &slotOf(std::uint64_t block) const { return *slots_[block % slotCount_]; }
    bool isMade(std::uint64_t block) const;

    void work(std::stop_token stop, std::size_t firstShard);
    // Claims the next block number to make; false when stopping.
    bool claim(std::stop_token stop, std::uint64_t &block);
    // Makes plays [from, to) of the block; returns the place reached (short of to on a stop).
    std::size_t makePlays(std::uint64_t block, std::size_t from, std::size_t to, const std::stop_token *stop);
    // Groups the block's plays by shard and marks it made.
    void publish(std::uint64_t block);
    void testShards(std::size_t firstShard);
    void testShard(std::size_t shard);
    void testBlock(std::size_t shard, std::uint64_t block);
    std::size_t shardOf(const PlayIndex::Key &key) const;
    // The consumer makes plays itself (no worker); returns how many.
    std::uint64_t makeHere(std::uint64_t budget);
    std::uint64_t takeFrom(Block &block, std::uint64_t budget, std::vector<NewPlay> &newPlays);

    const JumpList jumps_;
    const StartRotationals startRotationals_;
    const Rotationals rotationals_;
    const std::uint64_t seed_;
    const Shape shape_;
    const std::size_t slotCount_;
    std::vector<std::unique_ptr<Block>> slots_;
    std::unique_ptr<Shard[]> shards_;

    mutable std::mutex mutex_;
    std::condition_variable_any slotFreed_; // workers wait here while the ring is full
    std::condition_variable checked_;       // the consumer waits here for its block
    std::uint64_t nextToMake_ = 0;          // under mutex_
    std::uint64_t released_ = 0;            // blocks taken in full; under mutex_
    int sleeping_ = 0;                      // under mutex_

    // The consumer's own state.
    std::uint64_t takeBlock_ = 0;
    std::size_t takePlace_ = 0;
    std::uint64_t ownBlock_ = 0; // with no worker: the block the consumer is making
    std::size_t ownMade_ = 0;
    bool ownClaimed_ = false;

    std::vector<std::jthread> threads_; // last: joined before the rest goes
};

} // namespace vantrel
