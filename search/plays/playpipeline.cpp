// own
#include "playpipeline.h"
#include "workerthreads.h"

// Std
#include <algorithm>
#include <cassert>
#include <new>
#include <stdexcept>

namespace vantrel {

namespace {

// Plays made at a time: their packed forms stay in the first-level cache until ranked,
// and a stop is seen within a fraction of a millisecond.
constexpr std::size_t MakeAtOnce = 512;

std::size_t checkedSlotCount(int workers, const PlayPipelineShape &shape)
{
    if (workers < 0)
        throw std::invalid_argument("PlayPipeline: a negative number of workers");
    if (shape.blockPlays == 0 || shape.blockPlays > PlayPipelineShape::MaxBlockPlays)
        throw std::invalid_argument("PlayPipeline: plays a block out of bounds");
    if (shape.slotsPerWorker == 0 || shape.slotsPerWorker > (std::size_t{1} << 16))
        throw std::invalid_argument("PlayPipeline: ring slots a worker out of bounds");
    return std::max<std::size_t>(2, shape.slotsPerWorker * static_cast<std::size_t>(workers));
}

} // namespace

int PlayPipeline::defaultWorkers() { return DefaultWorkers(); }

PlayPipeline::Block::Block(std::size_t plays)
{
    // Rounded up to whole lines, so that the next allocation starts on a line of its own.
    const std::size_t bytes = (plays * sizeof(std::uint64_t) + LineBytes - 1) / LineBytes * LineBytes;
    candidates.reset(static_cast<std::uint64_t *>(::operator new[](bytes, std::align_val_t{LineBytes})));
}

PlayPipeline::PlayPipeline(const JumpList &jumps, const PlayClasses &classes, std::uint64_t seed, int workers,
                           PlayPath path, Shape shape)
    : classes_(classes), maker_(jumps, path), seed_(seed), shape_(shape),
      slotCount_(checkedSlotCount(workers, shape)), found_((PlayClasses::Count + 63) / 64)
{
    slots_.reserve(slotCount_);
    for (std::size_t s = 0; s < slotCount_; ++s)
        slots_.push_back(std::make_unique<Block>(shape_.blockPlays));
    if (workers == 0)
        ownScratch_ = std::make_unique<Scratch>(std::min(shape_.blockPlays, MakeAtOnce));
    threads_.reserve(static_cast<std::size_t>(workers));
    for (int w = 0; w < workers; ++w)
        threads_.emplace_back([this](std::stop_token stop) { work(stop); });
}

PlayPipeline::~PlayPipeline()
{
    // Every worker is told first, so that none makes a block while another is joined.
    for (std::jthread &thread : threads_)
        thread.request_stop();
    // A sleeper wakes on its stop token; told here as well, under the lock so that none is
    // between its look at the token and its wait, in case a library's wait does not wake.
    {
        const std::lock_guard lock(mutex_);
        slotFreed_.notify_all();
    }
}

void PlayPipeline::work(std::stop_token stop)
{
    NameThisThreadAsWorker();
    LowerThisThreadsPriority();
    Scratch scratch(std::min(shape_.blockPlays, MakeAtOnce));
    std::uint64_t block = 0;
    while (claim(stop, block)) {
        if (makePlays(block, 0, shape_.blockPlays, scratch, &stop) < shape_.blockPlays)
            return;
        publish(block);
    }
}

bool PlayPipeline::claim(std::stop_token stop, std::uint64_t &block)
{
    std::unique_lock lock(mutex_);
    const auto hasRoom = [this] { return nextToMake_ - released_ < slotCount_; };
    if (!hasRoom()) {
        ++sleeping_;
        slotFreed_.wait(lock, stop, hasRoom);
        --sleeping_;
    }
    if (stop.stop_requested())
        return false;
    // The slot was released by the consumer under the lock, so its last use is over.
    block = nextToMake_++;
    return true;
}

std::size_t PlayPipeline::makePlays(std::uint64_t block, std::size_t from, std::size_t to, Scratch &scratch,
                                    const std::stop_token *stop)
{
    Block &slot = slotOf(block);
    if (from == 0)
        slot.candidateCount = 0;
    std::uint64_t *candidates = slot.candidates.get();
    std::size_t n = slot.candidateCount;
    const std::uint64_t first = block * shape_.blockPlays;
    for (std::size_t p = from; p < to;) {
        if (stop != nullptr && stop->stop_requested())
            return p;
        const std::size_t count = std::min(to - p, scratch.plays.size());
        maker_.make(seed_, first + p, count, scratch.plays.data());
        classes_.words(scratch.plays.data(), count, scratch.words.data(), maker_.path());
        for (std::size_t k = 0; k < count; ++k) {
            const std::uint32_t word = scratch.words[k];
            const std::uint32_t number = PlayClasses::classOf(word);
            // Relaxed: a bit the consumer has just set and this thread does not see yet
            // only makes the play a candidate, which the consumer then finds found.
            const std::uint64_t bits = found_[number >> 6].load(std::memory_order_relaxed);
            if ((bits >> (number & 63) & 1) == 0)
                candidates[n++] = static_cast<std::uint64_t>(p + k) << 32 | word;
        }
        p += count;
    }
    slot.candidateCount = n;
    return to;
}

void PlayPipeline::publish(std::uint64_t block)
{
    // Release: the consumer that sees the number sees the block's candidates.
    slotOf(block).madeAs.store(block + 1, std::memory_order_release);
    bool wake = false;
    {
        // Under the lock, so that a consumer about to wait cannot miss it.
        const std::lock_guard lock(mutex_);
        wake = consumerWaits_;
    }
    if (wake)
        made_.notify_one();
}

std::uint64_t PlayPipeline::makeHere(std::uint64_t budget)
{
    if (!ownClaimed_) {
        const std::lock_guard lock(mutex_);
        // With no worker only the block being taken is ever in the ring.
        assert(nextToMake_ - released_ < slotCount_);
        ownBlock_ = nextToMake_++;
        ownMade_ = 0;
        ownClaimed_ = true;
    }
    // At least a run of MakeAtOnce: the block is ready only once whole, and a kernel that
    // carries plays in lanes makes a few plays at a time many times slower.
    const std::uint64_t run = std::max<std::uint64_t>(budget, MakeAtOnce);
    const std::size_t to = static_cast<std::size_t>(std::min<std::uint64_t>(shape_.blockPlays, ownMade_ + run));
    const std::uint64_t made = to - ownMade_;
    ownMade_ = makePlays(ownBlock_, ownMade_, to, *ownScratch_, nullptr);
    if (ownMade_ == shape_.blockPlays) {
        ownClaimed_ = false;
        slotOf(ownBlock_).madeAs.store(ownBlock_ + 1, std::memory_order_relaxed); // this thread's own
    }
    return made;
}

std::uint64_t PlayPipeline::takeFrom(Block &slot, std::uint64_t budget, std::vector<NewPlay> &newPlays)
{
    const std::size_t end = static_cast<std::size_t>(std::min<std::uint64_t>(shape_.blockPlays, takePlace_ + budget));
    const std::uint64_t *candidates = slot.candidates.get();
    const std::uint64_t first = takeBlock_ * shape_.blockPlays;
    for (; takeCandidate_ < slot.candidateCount && (candidates[takeCandidate_] >> 32) < end; ++takeCandidate_) {
        const auto word = static_cast<std::uint32_t>(candidates[takeCandidate_]);
        const std::uint32_t number = PlayClasses::classOf(word);
        std::atomic<std::uint64_t> &bits = found_[number >> 6];
        const std::uint64_t bit = std::uint64_t{1} << (number & 63);
        // This thread is the only writer: relaxed loads and stores keep its own order, and
        // a worker needs no more than some value the word has had (see makePlays).
        const std::uint64_t now = bits.load(std::memory_order_relaxed);
        if ((now & bit) != 0)
            continue;
        bits.store(now | bit, std::memory_order_relaxed);
        ++classesFound_;
        newPlays.push_back({first + (candidates[takeCandidate_] >> 32), classes_.play(word)});
    }
    const std::uint64_t count = end - takePlace_;
    takePlace_ = end;
    if (takePlace_ == shape_.blockPlays) {
        takePlace_ = 0;
        takeCandidate_ = 0;
        ++takeBlock_;
        {
            const std::lock_guard lock(mutex_);
            ++released_;
        }
        slotFreed_.notify_one();
    }
    return count;
}

std::uint64_t PlayPipeline::take(std::uint64_t maxPlays, std::vector<NewPlay> &newPlays,
                                 std::chrono::microseconds maxWait)
{
    std::uint64_t count = 0;
    std::uint64_t makeBudget = maxPlays;
    bool waited = false;
    while (count < maxPlays) {
        Block &slot = slotOf(takeBlock_);
        const std::uint64_t expected = takeBlock_ + 1;
        // Acquire: pairs with the worker's release in publish.
        if (slot.madeAs.load(std::memory_order_acquire) == expected) {
            count += takeFrom(slot, maxPlays - count, newPlays);
            continue;
        }
        if (threads_.empty()) {
            if (makeBudget == 0)
                break;
            makeBudget -= std::min(makeBudget, makeHere(makeBudget));
            continue;
        }
        // Waits only while it has nothing, and once.
        if (count > 0 || waited || maxWait.count() <= 0)
            break;
        waited = true;
        std::unique_lock lock(mutex_);
        consumerWaits_ = true;
        made_.wait_for(lock, maxWait, [&] { return slot.madeAs.load(std::memory_order_acquire) == expected; });
        consumerWaits_ = false;
    }
    return count;
}

int PlayPipeline::sleepingWorkers() const
{
    const std::lock_guard lock(mutex_);
    // A sleeper that a free slot has woken, or is about to, can still run.
    const auto freeSlots = static_cast<std::int64_t>(slotCount_ - (nextToMake_ - released_));
    return static_cast<int>(std::max<std::int64_t>(0, sleeping_ - freeSlots));
}

std::size_t PlayPipeline::indexBytes() const { return found_.capacity() * sizeof(found_[0]) + classes_.bytesUsed(); }

std::size_t PlayPipeline::bufferBytes() const
{
    const std::size_t scratch = std::min(shape_.blockPlays, MakeAtOnce) * (sizeof(PackedPlay) + sizeof(std::uint32_t));
    return slotCount_ * (sizeof(Block) + shape_.blockPlays * sizeof(std::uint64_t)) +
           std::max<std::size_t>(threads_.size(), 1) * scratch;
}

} // namespace vantrel
