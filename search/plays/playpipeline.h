#pragma once

// own
#include "playpipelinehooks.h"

// board
#include "board/packedplay.h"

// Std
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vantrel {

class JumpList;
class PlayClasses;
enum class PlayPath;

// The sizes of a PlayPipeline's buffers; the plays it hands over do not depend on them.
struct PlayPipelineShape {
    std::size_t blockPlays = 2048;  // plays a block, 1 to MaxBlockPlays
    std::size_t slotsPerWorker = 8; // ring slots a worker, at least 1 (and 2 in all)

    static constexpr std::size_t MaxBlockPlays = std::size_t{1} << 20;
};

// The random search's plays made ahead on worker threads and handed to one consumer
// (the window's thread) in the order of their numbers, each marked new exactly when
// no play of a lower number is in its rotation class: the same sequence with any
// number of workers, or with none, when the consumer makes the plays itself.
//
// A worker that fails ends alone: the consumer hears of it (takeFailure), and the
// plays it did not make are made by the others, or by the consumer once none is left.
// A worker that cannot be started is done without. Once every class is found nothing
// more can be new: the pipeline is complete, its workers end, and it takes no more.
class PlayPipeline {
public:
    using Shape = PlayPipelineShape;
    using Hooks = PlayPipelineHooks;

    // A play that is new up to rotation.
    struct NewPlay {
        std::uint64_t number = 0; // 0 for the first play of the stream
        PackedPlay play;
    };

    // jumps and classes must outlive the pipeline. workers: DefaultWorkers() when not
    // given; path: when not given, the one VANTREL_PLAY_PATH forces, else the fastest
    // measured on this processor by the first worker to finish a block (until then, and
    // with no worker, the one that runs unmeasured: PlayMaker::chosenPath()). Throws
    // std::invalid_argument for a negative number of workers or a shape outside the
    // bounds above.
    PlayPipeline(const JumpList &jumps, const PlayClasses &classes, std::uint64_t seed,
                 std::optional<int> workers = std::nullopt, std::optional<PlayPath> path = std::nullopt,
                 Shape shape = {}, Hooks hooks = {});
    // Stops and joins the workers.
    ~PlayPipeline();

    PlayPipeline(const PlayPipeline &) = delete;
    PlayPipeline &operator=(const PlayPipeline &) = delete;

    // Takes the next plays, at most maxPlays, in order, and appends the new ones among
    // them to newPlays; returns how many were taken. Takes what is ready; only when
    // nothing is, it waits at most maxWait for more. With no worker it makes plays itself,
    // maxPlays or a run of a few hundred, whichever is more (never past the block's end),
    // and takes those that are ready: a block's plays are ready when the whole block is made.
    // Stops at the play that completes the census. When a push throws, the plays before
    // that one are taken and it is not: the next take finds it new again.
    std::uint64_t take(std::uint64_t maxPlays, std::vector<NewPlay> &newPlays,
                       std::chrono::microseconds maxWait = std::chrono::microseconds{0});

    // The number of the next play to take: plays taken so far.
    std::uint64_t taken() const;
    // The classes found in the plays taken so far (and before them); the consumer's to read.
    std::uint64_t classesFound() const;
    // Every class is found: no play can be new, and nothing more is taken.
    bool complete() const;
    // Counts a class as found before the plays still to take, as a collection opened from a
    // file does; false when it was found already. On the consumer's thread, between takes.
    bool markFound(std::uint32_t classNumber);
    bool isFound(std::uint32_t classNumber) const;

    // Workers started.
    int workers() const;
    // Workers started that have not ended (by a failure, or as the census completed).
    int liveWorkers() const;
    // Workers asleep that cannot go on: the ring holds nothing for them to fill. On the
    // consumer's thread.
    int sleepingWorkers() const;
    // A worker's failure not yet taken, oldest first; null when there is none.
    std::exception_ptr takeFailure();

    // How the consumer sleeps elsewhere (in a window's event loop, say) until plays are
    // ready: wake is called on a worker's thread, at any time, to end such a sleep; it is
    // given once, before the first wakeWhenReady. wakeWhenReady(plays) arms it for when
    // the next plays, about `plays` of them but no more than half the ring holds, are
    // made, or a worker fails; false, arming nothing, when they are ready now or no worker
    // will make them (take makes them itself). cancelWake disarms it after the sleep; a
    // wake may still come after that, which the sleeper takes as a look for nothing.
    void setWake(std::function<void()> wake);
    bool wakeWhenReady(std::uint64_t plays);
    void cancelWake();

    // The path the plays are made by now.
    PlayPath path() const;
    const Shape &shape() const;
    std::size_t slotCount() const;
    // The duplicate index: its bit set and the class tables.
    std::size_t indexBytes() const;
    std::size_t bufferBytes() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace vantrel
