#pragma once

// Std
#include <cstdint>
#include <functional>

namespace vantrel {

// What a test puts into a pipeline: a head start, and faults at the points where the
// program can fail. The program passes none.
struct PlayPipelineHooks {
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
