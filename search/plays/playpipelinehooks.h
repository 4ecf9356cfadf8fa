#pragma once

// board
#include "board/packedplay.h"

// Std
#include <cstddef>
#include <cstdint>
#include <functional>

namespace vantrel {

struct PathChoice;

// What a test puts into a pipeline: a head start, and faults at the points where the
// program can fail; what the benchmark puts in to see the pipeline's own limit; and what
// the window hears of the path chosen.
struct PlayPipelineHooks {
    // On the worker's thread that chose the path the plays are made by, once: how it was
    // chosen (with no worker, nothing is measured and this is not called).
    std::function<void(const PathChoice &choice)> pathChosen;
    // On a worker's thread, in place of the path: plays first to first + count - 1 and
    // their class words. Whatever it gives is taken as those plays.
    std::function<void(std::uint64_t first, std::size_t count, PackedPlay *plays, std::uint32_t *words)> makePlays;
    // The classes counted as found before the first play, as late in a census.
    std::function<bool(std::uint32_t classNumber)> foundBefore;
    // On the constructing thread, before worker w's thread starts: a throw is that start failing.
    std::function<void(int worker)> startingWorker;
    // On a worker's thread, before it makes a block: a throw is that worker failing.
    std::function<void(std::uint64_t block)> makingBlock;
    // On the consumer's thread, as a new play is kept: a throw is that push failing.
    std::function<void(std::uint64_t play)> keepingPlay;
};

} // namespace vantrel
