#pragma once

// own
#include "playblocks.h"
#include "playpipelinehooks.h"

// Std
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vantrel::playblocks {

// The blocks made ahead on worker threads, in a ring of fixed size: when the consumer
// stops taking, the workers fill it and then sleep, and what they made stays for the
// next take. The consumer never waits on a worker: the counters are atomic, it wakes a
// sleeper for each slot it frees (through the futex of an atomic, with no lock) only when
// one sleeps, and it takes a lock only to wait itself, in waitFor.
//
// A worker that fails or is stopped abandons the block it was making; the consumer makes
// such a block itself when it comes to it, and every block once no worker is left.
//
// The blocks are taken in order, so a worker that the system holds back (another program
// on its processor, or the window's thread) would hold up every other once the ring is
// full. So every worker makes its blocks in a spare of its own, and one that finds the ring
// full makes the block the consumer waits for again: whichever of the two finishes first
// puts its copy in the slot, since the plays of a block depend on its number alone.
class WorkerBlocks final : public BlockSource {
public:
    // Starts up to `workers` threads: the first that cannot be started ends the starting,
    // and the source goes on with those that did.
    WorkerBlocks(const BlockMaker &maker, std::size_t slotCount, int workers, const PlayPipelineHooks &hooks);
    // Stops and joins the workers.
    ~WorkerBlocks() override;

    const Block *ready(std::uint64_t number, std::uint64_t &budget) override;
    void release(std::uint64_t number) override;

    void waitFor(std::uint64_t number, std::chrono::microseconds maxWait) override;
    bool wakeWhenReady(std::uint64_t first, std::uint64_t last) override;
    void cancelWake() override;
    void setWake(std::function<void()> wake) override { wake_ = std::move(wake); }

    void stop() override;
    std::exception_ptr takeFailure() override;
    int workers() const override { return static_cast<int>(threads_.size()); }
    int liveWorkers() const override;
    int sleepingWorkers() const override;
    std::size_t slotCount() const override { return slotCount_; }
    std::size_t bufferBytes() const override;

private:
    static constexpr std::uint64_t NoWake = ~std::uint64_t{0};

    // A place in the ring: the block made there, and who has made it.
    struct alignas(LineBytes) Slot {
        // A worker abandoned the block: it began it and will not finish it.
        static constexpr std::uint64_t Abandoned = std::uint64_t{1} << 63;
        // The block's number + 1 once made; with Abandoned, once abandoned.
        std::atomic<std::uint64_t> state{0};
        // The block made there, read once state says so; exchanged only by whoever settles it.
        std::atomic<Block *> block{nullptr};
        // The number + 1 of the last block settled there: made or abandoned, by one thread.
        std::atomic<std::uint64_t> settled{0};
        // The number + 1 of the last block a second worker began to make again.
        std::atomic<std::uint64_t> helped{0};
    };
    // A worker's own: its spare block and its buffers.
    struct WorkerOwn;

    Slot &slotOf(std::uint64_t number) const { return slots_[number % slotCount_]; }

    void work(const std::stop_token &stop, Block *spare);
    // Claims the next block number to make; false when stopping. While the ring is full it
    // may first make the block the consumer waits for again (help).
    bool claim(const std::stop_token &stop, std::uint64_t &block, WorkerOwn &own);
    // Makes block `head`, the consumer's next, when its maker has fallen behind the rest
    // of the ring; false when there is nothing to do.
    bool help(const std::stop_token &stop, WorkerOwn &own);
    // The one thread that settles block `number`, made in own's spare (or abandoned, with
    // none): true for it, which puts its copy in the slot and takes the slot's block for
    // its spare; false for any other, whose copy stays its spare.
    bool settle(std::uint64_t number, WorkerOwn *own);
    void publish(std::uint64_t block);
    // A worker's end: its unfinished block abandoned, its failure (if any) recorded, and
    // the consumer woken if it sleeps.
    void end(std::uint64_t block, std::exception_ptr failure);
    // The consumer's: whether block `number`, not yet made, will be made by a worker.
    bool workerWillMake(std::uint64_t number) const;
    // The consumer's: block `number` is its own to make, no worker being left to make it.
    bool claimHere(std::uint64_t number);
    void wakeConsumer();

    const BlockMaker &maker_;
    const PlayPipelineHooks &hooks_;
    const std::size_t slotCount_;
    std::unique_ptr<Slot[]> slots_;
    // The slots' blocks and a spare for each worker; they change hands, never number.
    std::vector<std::unique_ptr<Block>> blocks_;
    // Made when first needed: the blocks no worker will make.
    std::unique_ptr<OwnBlocks> here_;
    // Given before the first take, then only read.
    std::function<void()> wake_;

    // Written by the workers as they claim.
    alignas(LineBytes) std::atomic<std::uint64_t> nextToMake_{0};
    // Written by the consumer as it releases: blocks taken in full, and the word a
    // sleeping worker waits on, changed when a sleeper is to look again.
    alignas(LineBytes) std::atomic<std::uint64_t> released_{0};
    std::atomic<std::uint32_t> releases_{0};
    // Written by the workers as they sleep, wake and end.
    alignas(LineBytes) std::atomic<int> sleeping_{0};
    std::atomic<int> live_{0};
    std::atomic<int> failuresPending_{0};
    // The block whose making wakes the consumer; NoWake when it does not sleep.
    alignas(LineBytes) std::atomic<std::uint64_t> wakeAt_{NoWake};

    alignas(LineBytes) std::mutex failuresMutex_;
    std::vector<std::exception_ptr> failures_; // reserved for one a worker: recording never allocates

    // Where the consumer waits in waitFor.
    std::mutex waitMutex_;
    std::condition_variable waitCv_;
    bool woken_ = false; // under waitMutex_

    std::vector<std::jthread> threads_; // last: joined before the rest goes
};

} // namespace vantrel::playblocks
