// own
#include "workerblocks.h"
#include "workerthreads.h"

// Std
#include <algorithm>
#include <utility>

namespace vantrel::playblocks {

// Memory orders. Two handshakes between a worker and the consumer are of the form "I
// write mine, then read yours", where one side at least must see the other's write: a
// sleeping worker's count against the consumer's release (claim, release), and the
// consumer's arming of its wake against a worker's publishing a block, or abandoning it,
// failing and ending (wakeWhenReady, publish, end). Acquire and release cannot order a
// write before a later read, so the operations of these handshakes are sequentially
// consistent: in the one order of all of them, whichever side comes second sees the first.

struct WorkerBlocks::WorkerOwn {
    // Where it makes a block: its own until it settles the block, when the slot's block,
    // released by the consumer, becomes its own in turn.
    Block *spare;
    Scratch scratch;
};

WorkerBlocks::WorkerBlocks(const BlockMaker &maker, std::size_t slotCount, int workers,
                           const PlayPipelineHooks &hooks)
    : maker_(maker), hooks_(hooks), slotCount_(slotCount), slots_(new Slot[slotCount])
{
    blocks_.reserve(slotCount_ + static_cast<std::size_t>(std::max(workers, 0)));
    for (std::size_t s = 0; s < slotCount_; ++s) {
        blocks_.push_back(std::make_unique<Block>(maker_.blockPlays()));
        // Relaxed: no worker runs yet; starting one orders this before its reads.
        slots_[s].block.store(blocks_.back().get(), std::memory_order_relaxed);
    }
    failures_.reserve(static_cast<std::size_t>(workers));
    threads_.reserve(static_cast<std::size_t>(workers));
    for (int w = 0; w < workers; ++w) {
        bool counted = false;
        try {
            if (hooks_.startingWorker)
                hooks_.startingWorker(w);
            // Counted before it starts, since it may end at once; relaxed: the thread's
            // start orders this before anything the thread does.
            live_.fetch_add(1, std::memory_order_relaxed);
            counted = true;
            blocks_.push_back(std::make_unique<Block>(maker_.blockPlays()));
            threads_.emplace_back([this, spare = blocks_.back().get()](std::stop_token stop) { work(stop, spare); });
        } catch (...) {
            // A thread the system will not start (std::system_error), or no memory for it.
            if (counted)
                live_.fetch_sub(1, std::memory_order_relaxed); // it never ran
            break;
        }
    }
}

WorkerBlocks::~WorkerBlocks() { stop(); }

void WorkerBlocks::stop()
{
    // Every worker is told first, so that none makes a block while another is joined.
    for (std::jthread &thread : threads_)
        thread.request_stop();
    // A sleeper loads releases_ before it looks at its stop token: the change makes its
    // wait return.
    releases_.fetch_add(1, std::memory_order_seq_cst);
    releases_.notify_all();
}

void WorkerBlocks::work(const std::stop_token &stop, Block *spare)
{
    std::uint64_t block = NoBlock;
    std::exception_ptr failure;
    try {
        NameThisThreadAsWorker();
        LowerThisThreadsPriority();
        WorkerOwn own{spare, Scratch(maker_.scratchPlays())};
        const std::size_t plays = maker_.blockPlays();
        while (claim(stop, block, own)) {
            if (hooks_.makingBlock)
                hooks_.makingBlock(block);
            if (maker_.fill(*own.spare, block, 0, plays, own.scratch, &stop) < plays)
                break;
            // Whether its copy or a helper's goes in the slot, it has a spare again.
            (void)settle(block, &own);
            block = NoBlock;
            // After a block, so that the consumer's first plays wait for no measuring.
            maker_.chooseOnWorker();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Moved: the consumer holds the failure's last reference, so the exception is freed on
    // its thread, under the lock that handed it over.
    end(block, std::move(failure));
}

bool WorkerBlocks::claim(const std::stop_token &stop, std::uint64_t &block, WorkerOwn &own)
{
    std::uint64_t next = nextToMake_.load(std::memory_order_relaxed);
    for (;;) {
        // Loaded before the looks at the stop and at the ring: a release or a stop after
        // them changes it, and the wait below returns.
        const std::uint32_t seen = releases_.load(std::memory_order_seq_cst);
        if (stop.stop_requested())
            return false;
        // Acquire: the slot of `next` held a block the consumer has released, and this
        // thread is about to overwrite it.
        if (next - released_.load(std::memory_order_acquire) < slotCount_) {
            // Relaxed: only the number is claimed; the slot was acquired just above.
            if (nextToMake_.compare_exchange_weak(next, next + 1, std::memory_order_relaxed)) {
                block = next;
                return true;
            }
            continue; // next holds the number another worker left
        }
        if (help(stop, own)) {
            next = nextToMake_.load(std::memory_order_relaxed);
            continue;
        }
        sleeping_.fetch_add(1, std::memory_order_seq_cst);
        if (next - released_.load(std::memory_order_seq_cst) >= slotCount_ && !stop.stop_requested())
            releases_.wait(seen, std::memory_order_seq_cst);
        // Relaxed: a consumer that still counts this thread only notifies once more.
        sleeping_.fetch_sub(1, std::memory_order_relaxed);
        next = nextToMake_.load(std::memory_order_relaxed);
    }
}

bool WorkerBlocks::help(const std::stop_token &stop, WorkerOwn &own)
{
    // The consumer's next block: it releases them one by one in order.
    const std::uint64_t head = released_.load(std::memory_order_acquire);
    // Relaxed: a look only; a block claimed since is one more it may help with next time.
    if (head >= nextToMake_.load(std::memory_order_relaxed))
        return false;
    Slot &slot = slotOf(head);
    // Relaxed: a look only; settle decides who puts the block in the slot.
    const std::uint64_t state = slot.state.load(std::memory_order_relaxed);
    if ((state & ~Slot::Abandoned) == head + 1)
        return false;
    // One helper a block. Relaxed: only the number is claimed, as in claim.
    std::uint64_t helped = slot.helped.load(std::memory_order_relaxed);
    if (helped >= head + 1 || !slot.helped.compare_exchange_strong(helped, head + 1, std::memory_order_relaxed))
        return false;
    if (hooks_.makingBlock)
        hooks_.makingBlock(head);
    return maker_.fill(*own.spare, head, 0, maker_.blockPlays(), own.scratch, &stop) == maker_.blockPlays() &&
           settle(head, &own);
}

bool WorkerBlocks::settle(std::uint64_t number, WorkerOwn *own)
{
    Slot &slot = slotOf(number);
    // The block before it in this slot was settled before the consumer released it, and so
    // before this block's claim: the one value a first settler finds.
    std::uint64_t before = number < slotCount_ ? 0 : number - slotCount_ + 1;
    // Relaxed: it only decides who goes on; what it made reaches the consumer through state.
    if (!slot.settled.compare_exchange_strong(before, number + 1, std::memory_order_relaxed))
        return false;
    if (own == nullptr) {
        slot.state.store((number + 1) | Slot::Abandoned, std::memory_order_seq_cst);
        return true;
    }
    // Relaxed: the block made reaches the consumer through the store to state in publish,
    // which it acquires. The block it replaces held a block the consumer has released, which
    // this thread acquired (claim, help) before it settled.
    own->spare = slot.block.exchange(own->spare, std::memory_order_relaxed);
    publish(number);
    return true;
}

void WorkerBlocks::publish(std::uint64_t block)
{
    // Also the release of the block's candidates to the consumer's acquiring load in ready().
    slotOf(block).state.store(block + 1, std::memory_order_seq_cst);
    if (block == wakeAt_.load(std::memory_order_seq_cst) &&
        wakeAt_.exchange(NoWake, std::memory_order_seq_cst) != NoWake)
        wakeConsumer();
}

void WorkerBlocks::end(std::uint64_t block, std::exception_ptr failure)
{
    // The failure first: a consumer that finds the block abandoned then hears why.
    if (failure) {
        {
            const std::lock_guard lock(failuresMutex_);
            failures_.push_back(std::move(failure));
        }
        failuresPending_.fetch_add(1, std::memory_order_seq_cst);
    }
    // Unless a helper made it first.
    if (block != NoBlock)
        (void)settle(block, nullptr);
    live_.fetch_sub(1, std::memory_order_seq_cst);
    // Whatever the consumer waits for, it must look again: its block may be the one
    // abandoned, or no worker may be left to make it.
    if (wakeAt_.exchange(NoWake, std::memory_order_seq_cst) != NoWake)
        wakeConsumer();
}

void WorkerBlocks::wakeConsumer()
{
    {
        const std::lock_guard lock(waitMutex_);
        woken_ = true;
    }
    waitCv_.notify_one();
    if (wake_)
        wake_();
}

const Block *WorkerBlocks::ready(std::uint64_t number, std::uint64_t &budget)
{
    Slot &slot = slotOf(number);
    // Acquire: pairs with the worker's store in publish, so its block and candidates are seen.
    const std::uint64_t state = slot.state.load(std::memory_order_acquire);
    if (state == number + 1)
        return slot.block.load(std::memory_order_relaxed); // stored before state (settle)
    const bool ownToMake = (here_ && here_->holds(number)) || state == ((number + 1) | Slot::Abandoned) ||
                           claimHere(number);
    if (!ownToMake)
        return nullptr;
    if (!here_)
        here_ = std::make_unique<OwnBlocks>(maker_);
    return here_->ready(number, budget);
}

bool WorkerBlocks::claimHere(std::uint64_t number)
{
    // Acquire: a worker's end comes after its last claim, so with none left the count
    // of claims below is final.
    if (live_.load(std::memory_order_acquire) > 0)
        return false;
    std::uint64_t expected = number;
    // Relaxed: no worker reads it any more.
    return nextToMake_.compare_exchange_strong(expected, number + 1, std::memory_order_relaxed);
}

void WorkerBlocks::release(std::uint64_t)
{
    released_.fetch_add(1, std::memory_order_seq_cst);
    if (sleeping_.load(std::memory_order_seq_cst) > 0) {
        // Relaxed: the change only ends the sleepers' waits; each then looks at the ring
        // with the orders of claim.
        releases_.fetch_add(1, std::memory_order_relaxed);
        // One slot is free, so one sleeper is woken: waking them all at every block had them
        // scramble for it, and bounded the pipeline once they outran the consumer.
        releases_.notify_one();
    }
}

bool WorkerBlocks::workerWillMake(std::uint64_t number) const
{
    const std::uint64_t state = slotOf(number).state.load(std::memory_order_seq_cst);
    return state != number + 1 && state != ((number + 1) | Slot::Abandoned) && !(here_ && here_->holds(number)) &&
           live_.load(std::memory_order_seq_cst) > 0 && failuresPending_.load(std::memory_order_seq_cst) == 0;
}

bool WorkerBlocks::wakeWhenReady(std::uint64_t first, std::uint64_t last)
{
    // Relaxed: a first look only; workerWillMake and ready() look again in their orders.
    const auto isMade = [this](std::uint64_t n) { return slotOf(n).state.load(std::memory_order_relaxed) == n + 1; };
    // The last block asked for: the workers make the blocks about in order, so when it is
    // made nearly all before it are. When it is made already, the first before it that is not.
    std::uint64_t number = last;
    if (isMade(last)) {
        number = first;
        while (number < last && isMade(number))
            ++number;
        if (number == last)
            return false;
    }
    if (!workerWillMake(number))
        return false;
    wakeAt_.store(number, std::memory_order_seq_cst);
    if (workerWillMake(number))
        return true;
    cancelWake();
    return false;
}

void WorkerBlocks::cancelWake()
{
    // Relaxed: a worker's exchange reads the latest value in any order, so once this is
    // stored none takes the wake; one that took it before calls it all the same.
    wakeAt_.store(NoWake, std::memory_order_relaxed);
}

void WorkerBlocks::waitFor(std::uint64_t number, std::chrono::microseconds maxWait)
{
    {
        const std::lock_guard lock(waitMutex_);
        woken_ = false;
    }
    if (!wakeWhenReady(number, number))
        return;
    {
        std::unique_lock lock(waitMutex_);
        waitCv_.wait_for(lock, maxWait, [this] { return woken_; });
    }
    cancelWake();
}

std::exception_ptr WorkerBlocks::takeFailure()
{
    // Acquire: pairs with the count's increment, made after the failure was recorded.
    if (failuresPending_.load(std::memory_order_acquire) == 0)
        return {};
    std::exception_ptr failure;
    {
        const std::lock_guard lock(failuresMutex_);
        failure = std::move(failures_.front());
        failures_.erase(failures_.begin());
    }
    // Relaxed: only this thread takes failures; a look at the count that misses this only
    // keeps the consumer awake once more.
    failuresPending_.fetch_sub(1, std::memory_order_relaxed);
    return failure;
}

// Relaxed in both: counts to look at, for tests and the benchmark; what a worker made is
// read only through take(), which acquires it.
int WorkerBlocks::liveWorkers() const { return live_.load(std::memory_order_relaxed); }

int WorkerBlocks::sleepingWorkers() const
{
    // Released first: on the consumer's thread, which took every block it released after
    // the block's claim, it never passes nextToMake_, so the difference stays at 0 or more.
    const std::uint64_t released = released_.load(std::memory_order_relaxed);
    const std::uint64_t inUse = nextToMake_.load(std::memory_order_relaxed) - released;
    // A sleeper that a free slot has woken, or is about to, can still run.
    const auto freeSlots = static_cast<std::int64_t>(slotCount_) - static_cast<std::int64_t>(inUse);
    return static_cast<int>(std::max<std::int64_t>(0, sleeping_.load(std::memory_order_relaxed) - freeSlots));
}

std::size_t WorkerBlocks::bufferBytes() const
{
    return blocks_.size() * maker_.blockBytes() + threads_.size() * maker_.scratchBytes() +
           (here_ ? here_->bufferBytes() : 0);
}

} // namespace vantrel::playblocks
