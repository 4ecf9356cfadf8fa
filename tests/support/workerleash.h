#pragma once

// Std
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <mutex>

namespace vantrel::testing {

// Holds a pipeline's workers back, through PlayPipelineHooks::makingBlock: block b is made
// only once the test has let the leash out to b, so that a test knows which blocks can be
// made whatever the threads' timing. The leash must outlive the pipeline, and be let go
// before the pipeline ends (a LetGoAtEnd declared after the pipeline does it).
class WorkerLeash {
public:
    explicit WorkerLeash(std::uint64_t upTo = 0) : upTo_(upTo) {}

    // For makingBlock: waits until block is let out; a hang guard ends the wait after a
    // minute, which heldTooLong() then says.
    void hold(std::uint64_t block)
    {
        std::unique_lock lock(mutex_);
        if (!out_.wait_for(lock, std::chrono::minutes(1), [&] { return block <= upTo_; }))
            heldTooLong_ = true;
    }
    void letOutTo(std::uint64_t block)
    {
        {
            const std::lock_guard lock(mutex_);
            upTo_ = std::max(upTo_, block);
        }
        out_.notify_all();
    }
    void letGo() { letOutTo(std::numeric_limits<std::uint64_t>::max()); }
    bool heldTooLong() const
    {
        const std::lock_guard lock(mutex_);
        return heldTooLong_;
    }

    struct LetGoAtEnd {
        WorkerLeash &leash;
        ~LetGoAtEnd() { leash.letGo(); }
    };

private:
    mutable std::mutex mutex_;
    std::condition_variable out_;
    std::uint64_t upTo_;
    bool heldTooLong_ = false;
};

} // namespace vantrel::testing
