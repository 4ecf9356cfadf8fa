// own
#include "playpipeline.h"
#include "playblocks.h"
#include "workerblocks.h"
#include "workerthreads.h"

// Std
#include <algorithm>
#include <stdexcept>

namespace vantrel {

using playblocks::Block;
using playblocks::BlockMaker;
using playblocks::BlockSource;
using playblocks::LineBytes;

namespace {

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

constexpr std::size_t FoundWords = (PlayClasses::Count + 63) / 64;

} // namespace

// The consumer's side: it takes the blocks from its source in order and tests each
// candidate against its bit set over the class numbers, in the order of the plays, so
// the first play of a class is the one a single thread finds first; the new plays it
// copies as their makers kept them. Late in a run nearly every play is a duplicate, the
// makers keep almost no candidate, and the consumer reads almost nothing.
class PlayPipeline::Impl {
public:
    Impl(const JumpList &jumps, const PlayClasses &classes, std::uint64_t seed, int workers,
         std::optional<PlayPath> path, Shape shape, Hooks hooks)
        : classes_(classes), shape_(shape), hooks_(std::move(hooks)),
          requestedSlots_(checkedSlotCount(workers, shape)), found_(new std::atomic<std::uint64_t>[FoundWords]()),
          maker_(jumps, classes, seed, path, shape.blockPlays, found_.get(), hooks_)
    {
        if (hooks_.foundBefore) {
            for (std::uint32_t number = 0; number < PlayClasses::Count; ++number) {
                if (!hooks_.foundBefore(number))
                    continue;
                // Relaxed: no worker runs yet; starting one orders this before its reads.
                found_[number >> 6].fetch_or(std::uint64_t{1} << (number & 63), std::memory_order_relaxed);
                ++classesFound_;
            }
        }
        if (workers > 0 && !complete()) {
            auto onWorkers = std::make_unique<playblocks::WorkerBlocks>(maker_, requestedSlots_, workers, hooks_);
            if (onWorkers->workers() > 0)
                source_ = std::move(onWorkers);
        }
        if (!source_)
            source_ = std::make_unique<playblocks::OwnBlocks>(maker_);
    }

    std::uint64_t take(std::uint64_t maxPlays, std::vector<NewPlay> &newPlays, std::chrono::microseconds maxWait)
    {
        std::uint64_t count = 0;
        std::uint64_t budget = maxPlays;
        bool waited = false;
        while (count < maxPlays && !complete()) {
            const std::uint64_t before = budget;
            if (const Block *block = source_->ready(takeBlock_, budget)) {
                count += takeFrom(*block, maxPlays - count, newPlays);
                continue;
            }
            if (budget != before) {
                // Plays made here, the block not yet whole.
                if (budget == 0)
                    break;
                continue;
            }
            // Waits only while it has nothing, and once.
            if (count > 0 || waited || maxWait.count() <= 0)
                break;
            waited = true;
            source_->waitFor(takeBlock_, maxWait);
        }
        return count;
    }

    bool wakeWhenReady(std::uint64_t plays)
    {
        if (complete())
            return false;
        // No further than half the ring: the workers go on filling the rest meanwhile.
        const std::uint64_t halfRing = std::max<std::size_t>(1, source_->slotCount() / 2);
        const std::uint64_t wanted = std::clamp<std::uint64_t>(plays, 1, halfRing * shape_.blockPlays);
        const std::uint64_t ahead = std::min<std::uint64_t>(halfRing - 1, (takePlace_ + wanted - 1) / shape_.blockPlays);
        return source_->wakeWhenReady(takeBlock_, takeBlock_ + ahead);
    }

    std::uint64_t taken() const { return takeBlock_ * shape_.blockPlays + takePlace_; }
    std::uint64_t classesFound() const { return classesFound_; }
    bool complete() const { return classesFound_ == PlayClasses::Count; }
    bool markFound(std::uint32_t number)
    {
        std::atomic<std::uint64_t> &bits = found_[number >> 6];
        const std::uint64_t bit = std::uint64_t{1} << (number & 63);
        // Relaxed, as in takeFrom: this thread is the only writer, and a maker that reads the
        // word before the bit only keeps a candidate that the take then drops.
        const std::uint64_t now = bits.load(std::memory_order_relaxed);
        if ((now & bit) != 0)
            return false;
        bits.store(now | bit, std::memory_order_relaxed);
        if (++classesFound_ == PlayClasses::Count)
            source_->stop();
        return true;
    }
    bool isFound(std::uint32_t number) const
    {
        return (found_[number >> 6].load(std::memory_order_relaxed) >> (number & 63) & 1) != 0;
    }
    BlockSource &source() const { return *source_; }
    PlayPath path() const { return maker_.path(); }
    const Shape &shape() const { return shape_; }
    std::size_t indexBytes() const { return FoundWords * sizeof(found_[0]) + classes_.bytesUsed(); }

private:
    std::uint64_t takeFrom(const Block &block, std::uint64_t budget, std::vector<NewPlay> &newPlays);

    const PlayClasses &classes_;
    const Shape shape_;
    const Hooks hooks_;
    const std::size_t requestedSlots_;
    // A bit a class, set when found: written by the consumer alone, read by the makers of
    // blocks through their own copy of the pointer.
    const std::unique_ptr<std::atomic<std::uint64_t>[]> found_;
    const BlockMaker maker_;

    // The consumer's own state.
    alignas(LineBytes) std::uint64_t takeBlock_ = 0;
    std::size_t takePlace_ = 0;
    std::size_t takeCandidate_ = 0;
    std::uint64_t classesFound_ = 0;

    std::unique_ptr<BlockSource> source_; // last: its workers are joined before the rest goes
};

std::uint64_t PlayPipeline::Impl::takeFrom(const Block &block, std::uint64_t budget, std::vector<NewPlay> &newPlays)
{
    std::size_t end = static_cast<std::size_t>(std::min<std::uint64_t>(shape_.blockPlays, takePlace_ + budget));
    const std::uint64_t *candidates = block.candidates.get();
    const std::uint64_t first = takeBlock_ * shape_.blockPlays;
    for (; takeCandidate_ < block.candidateCount; ++takeCandidate_) {
        const std::uint64_t candidate = candidates[takeCandidate_];
        const auto place = static_cast<std::size_t>(candidate >> 32);
        if (place >= end)
            break;
        const auto word = static_cast<std::uint32_t>(candidate);
        const std::uint32_t number = PlayClasses::classOf(word);
        std::atomic<std::uint64_t> &bits = found_[number >> 6];
        const std::uint64_t bit = std::uint64_t{1} << (number & 63);
        // This thread is the only writer: relaxed loads and stores keep its own order, and
        // a maker needs no more than some value the word has had (see BlockMaker::fill).
        const std::uint64_t now = bits.load(std::memory_order_relaxed);
        if ((now & bit) != 0)
            continue;
        // Kept first, then marked found: a push that throws leaves the play untaken and its
        // class unfound, so the next take finds it new again.
        try {
            if (hooks_.keepingPlay)
                hooks_.keepingPlay(first + place);
            newPlays.push_back({first + place, block.plays[takeCandidate_]});
        } catch (...) {
            takePlace_ = place;
            throw;
        }
        bits.store(now | bit, std::memory_order_relaxed);
        if (++classesFound_ == PlayClasses::Count) {
            // Nothing after this play can be new: the take ends with it, and the workers.
            end = place + 1;
            ++takeCandidate_;
            source_->stop();
            break;
        }
    }
    const std::uint64_t count = end - takePlace_;
    takePlace_ = end;
    if (takePlace_ == shape_.blockPlays) {
        takePlace_ = 0;
        takeCandidate_ = 0;
        source_->release(takeBlock_);
        ++takeBlock_;
    }
    return count;
}

PlayPipeline::PlayPipeline(const JumpList &jumps, const PlayClasses &classes, std::uint64_t seed,
                           std::optional<int> workers, std::optional<PlayPath> path, Shape shape, Hooks hooks)
    : impl_(std::make_unique<Impl>(jumps, classes, seed, workers ? *workers : DefaultWorkers(),
                                   path, shape, std::move(hooks)))
{
}

PlayPipeline::~PlayPipeline() = default;

std::uint64_t PlayPipeline::take(std::uint64_t maxPlays, std::vector<NewPlay> &newPlays,
                                 std::chrono::microseconds maxWait)
{
    return impl_->take(maxPlays, newPlays, maxWait);
}

std::uint64_t PlayPipeline::taken() const { return impl_->taken(); }
std::uint64_t PlayPipeline::classesFound() const { return impl_->classesFound(); }
bool PlayPipeline::complete() const { return impl_->complete(); }
bool PlayPipeline::markFound(std::uint32_t classNumber) { return impl_->markFound(classNumber); }
bool PlayPipeline::isFound(std::uint32_t classNumber) const { return impl_->isFound(classNumber); }
int PlayPipeline::workers() const { return impl_->source().workers(); }
int PlayPipeline::liveWorkers() const { return impl_->source().liveWorkers(); }
int PlayPipeline::sleepingWorkers() const { return impl_->source().sleepingWorkers(); }
std::exception_ptr PlayPipeline::takeFailure() { return impl_->source().takeFailure(); }
void PlayPipeline::setWake(std::function<void()> wake) { impl_->source().setWake(std::move(wake)); }
bool PlayPipeline::wakeWhenReady(std::uint64_t plays) { return impl_->wakeWhenReady(plays); }
void PlayPipeline::cancelWake() { impl_->source().cancelWake(); }
PlayPath PlayPipeline::path() const { return impl_->path(); }
const PlayPipeline::Shape &PlayPipeline::shape() const { return impl_->shape(); }
std::size_t PlayPipeline::slotCount() const { return impl_->source().slotCount(); }
std::size_t PlayPipeline::indexBytes() const { return impl_->indexBytes(); }
std::size_t PlayPipeline::bufferBytes() const { return impl_->source().bufferBytes(); }

} // namespace vantrel
