// own
#include "playpipeline.h"
#include "makeplay.h"
#include "playstream.h"

// Std
#include <algorithm>
#include <cassert>

namespace vantrel {

namespace {

// Checked for a stop this often while a block is made.
constexpr std::size_t StopCheckPlays = 256;

} // namespace

// Makes plays in blocks, tests them for duplicates and hands the new ones out in play order.
// Blocks go through a ring of reused slots: a worker claims a block, makes its plays and publishes
// it sorted by shard, the shards are tested, and take consumes it and frees the slot. A full ring
// puts workers to sleep, so the consumer's pace bounds them. Without workers, take does the making
// and testing itself. Each shard goes through blocks and their plays in order, so which play
// counts as new does not depend on thread timing.
int PlayPipeline::defaultWorkers()
{
    // hardware_concurrency may return 0 when the number is unknown; the result is then still one
    // worker.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()) - 1);
}

// The extra entry in shardBegin lets shard s span shardBegin[s] up to shardBegin[s + 1], the last
// shard included.
PlayPipeline::Block::Block(const Shape &shape)
    : keys(shape.blockPlays), plays(shape.blockPlays), isNew(shape.blockPlays), byShard(shape.blockPlays),
      shardBegin(shape.shards + 1), shardOfPlay(shape.blockPlays)
{
}

PlayPipeline::PlayPipeline(const JumpList &jumps, const StartRotationals &startRotationals,
                           const Rotationals &rotationals, std::uint64_t seed, int workers, Shape shape)
    : jumps_(jumps), startRotationals_(startRotationals), rotationals_(rotationals), seed_(seed), shape_(shape),
      slotCount_(std::max<std::size_t>(2, shape.slotsPerWorker * static_cast<std::size_t>(std::max(workers, 0)))),
      shards_(std::make_unique<Shard[]>(shape.shards))
{
    // Places in a block and shard numbers are stored in 16 bits, hence the limits of 65536.
    assert(shape.blockPlays >= 1 && shape.blockPlays <= 65536 && shape.shards >= 1 && shape.shards <= 65536);
    assert(workers >= 0);
    slots_.reserve(slotCount_);
    for (std::size_t s = 0; s < slotCount_; ++s)
        slots_.push_back(std::make_unique<Block>(shape_));
    for (std::size_t s = 0; s < shape_.shards; ++s)
        shards_[s].bytes.store(shards_[s].index.bytesUsed(), std::memory_order_relaxed);
    // The threads start last, because a worker uses the slots and shards at once.
    threads_.reserve(static_cast<std::size_t>(std::max(workers, 0)));
    for (int w = 0; w < workers; ++w)
        threads_.emplace_back([this, w](std::stop_token stop) { work(stop, static_cast<std::size_t>(w)); });
}

PlayPipeline::~PlayPipeline()
{
    // Every worker is told first, so that none makes a block while another is joined.
    for (std::jthread &thread : threads_)
        thread.request_stop();
}

bool PlayPipeline::isMade(std::uint64_t block) const
{
    // The mark is the block number plus one, so a slot that still holds an earlier block does not
    // match.
    return slotOf(block).madeAs.load(std::memory_order_seq_cst) == block + 1;
}

void PlayPipeline::work(std::stop_token stop, std::size_t firstShard)
{
    std::uint64_t block = 0;
    while (claim(stop, block)) {
        // A stop cut the block short; it stays unpublished, so no shard tests it.
        if (makePlays(block, 0, shape_.blockPlays, &stop) < shape_.blockPlays)
            return;
        publish(block);
        testShards(firstShard);
    }
}

bool PlayPipeline::claim(std::stop_token stop, std::uint64_t &block)
{
    std::unique_lock lock(mutex_);
    // Claimed blocks that are not yet released fill the ring: with 12 slots, 17 claimed and 5
    // released leave no room.
    const auto hasRoom = [this] { return nextToMake_ - released_ < slotCount_; };
    if (!hasRoom()) {
        ++sleeping_;
        slotFreed_.wait(lock, stop, hasRoom);
        --sleeping_;
    }
    // Checked after the wait, which also ends on a stop request while there is still no room.
    if (stop.stop_requested())
        return false;
    block = nextToMake_++;
    // The slot was released by the consumer under the lock, so its last use is over.
    Block &slot = slotOf(block);
    // Relaxed stores are enough here, since the later store to madeAs in publish makes them
    // visible to the testing threads.
    slot.shardsLeft.store(shape_.shards, std::memory_order_relaxed);
    slot.newCount.store(0, std::memory_order_relaxed);
    return true;
}

std::size_t PlayPipeline::makePlays(std::uint64_t block, std::size_t from, std::size_t to,
                                    const std::stop_token *stop)
{
    Block &slot = slotOf(block);
    const std::uint64_t first = block * shape_.blockPlays;
    for (std::size_t p = from; p < to; ++p) {
        // With a stop token, the first check comes at the 256th play. The place returned is then
        // below to, which tells the caller that the block is incomplete.
        if (stop != nullptr && (p - from) % StopCheckPlays == StopCheckPlays - 1 && stop->stop_requested())
            return p;
        PlayStream draws(seed_, first + p);
        Board board;
        const PlayRecord play = MakePlay(jumps_, draws, board);
        slot.keys[p] = PlayIndex::classKey(play, startRotationals_, rotationals_);
        PackedPlay &packed = slot.plays[p];
        packed.endBits = board.bits();
        packed.startHole = static_cast<std::uint8_t>(play.StartHole);
        for (int m = 1; m <= MoveSlotCount; ++m)
            packed.moves[m - 1] = static_cast<std::uint8_t>(play.Moves[m]);
    }
    return to;
}

// Equal keys get the same shard, so duplicates meet in one index and no other needs searching.
std::size_t PlayPipeline::shardOf(const PlayIndex::Key &key) const
{
    // A hash of its own, apart from the one the index places keys by.
    const std::uint64_t h = (key.low * 0x9e3779b97f4a7c15ULL) ^ (key.high * 0xc2b2ae3d27d4eb4fULL);
    // Scales the upper 32 bits to the shard count without a division: with 4 shards, 0x80000000
    // gives shard 2.
    return static_cast<std::size_t>(((h >> 32) * shape_.shards) >> 32);
}

void PlayPipeline::publish(std::uint64_t block)
{
    Block &slot = slotOf(block);
    std::fill(slot.shardBegin.begin(), slot.shardBegin.end(), 0u);
    for (std::size_t p = 0; p < shape_.blockPlays; ++p) {
        const std::size_t s = shardOf(slot.keys[p]);
        slot.shardOfPlay[p] = static_cast<std::uint16_t>(s);
        // Counted one place up, so that the running sum yields each shard's begin: counts 3, 0 and
        // 2 become bounds 0, 3, 3, 5.
        ++slot.shardBegin[s + 1];
    }
    for (std::size_t s = 0; s < shape_.shards; ++s)
        slot.shardBegin[s + 1] += slot.shardBegin[s];
    // Counting sort: each shard's bound serves as its fill cursor.
    std::vector<std::uint32_t> &bounds = slot.shardBegin;
    // Ascending places keep each shard's list in play order, so of two equal plays in a block the
    // earlier one is tested first.
    for (std::size_t p = 0; p < shape_.blockPlays; ++p) {
        const std::size_t s = slot.shardOfPlay[p];
        slot.byShard[bounds[s]++] = static_cast<std::uint16_t>(p);
    }
    // Each bound has moved to its shard's end, the next one's begin: shift them back.
    for (std::size_t s = shape_.shards; s > 0; --s)
        bounds[s] = bounds[s - 1];
    bounds[0] = 0;
    // This comes last, as it opens the slot to threads that read its keys and lists without a
    // lock.
    slot.madeAs.store(block + 1, std::memory_order_seq_cst);
}

void PlayPipeline::testShards(std::size_t firstShard)
{
    // Workers begin at different shards, so they are less likely to meet at the same one.
    for (std::size_t n = 0; n < shape_.shards; ++n)
        testShard((firstShard + n) % shape_.shards);
}

void PlayPipeline::testShard(std::size_t s)
{
    Shard &shard = shards_[s];
    for (;;) {
        // Whoever holds the shard tests every block made by then; a block made while
        // it lets go is seen by the check after it has let go.
        if (shard.busy.exchange(true, std::memory_order_seq_cst))
            return;
        // nextBlock rises by one at a time, so a block finished early waits until those before it
        // are tested.
        while (isMade(shard.nextBlock))
            testBlock(s, shard.nextBlock++);
        // Read while the shard is still held; after the release another thread may advance
        // nextBlock.
        const std::uint64_t next = shard.nextBlock;
        shard.size.store(shard.index.size(), std::memory_order_relaxed);
        shard.bytes.store(shard.index.bytesUsed(), std::memory_order_relaxed);
        // A publisher stores madeAs and then tries busy, while this thread clears busy and then
        // reads madeAs. Sequentially consistent order means at least one sees the other, so a
        // block made in between is not left untested.
        shard.busy.store(false, std::memory_order_seq_cst);
        if (!isMade(next))
            return;
    }
}

void PlayPipeline::testBlock(std::size_t s, std::uint64_t block)
{
    Block &slot = slotOf(block);
    PlayIndex &index = shards_[s].index;
    std::uint32_t found = 0;
    for (std::uint32_t at = slot.shardBegin[s]; at < slot.shardBegin[s + 1]; ++at) {
        const std::uint16_t p = slot.byShard[at];
        const PlayIndex::Key &key = slot.keys[p];
        const bool isNew = !index.contains(key);
        if (isNew) {
            index.insert(key);
            ++found;
        }
        slot.isNew[p] = isNew ? 1 : 0;
    }
    if (found != 0)
        slot.newCount.fetch_add(found, std::memory_order_relaxed);
    // The thread that takes the count from 1 to 0 finishes the block. Acquire-release order shows
    // it the results of the other shards before it marks the block as checked.
    if (slot.shardsLeft.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        slot.checkedAs.store(block + 1, std::memory_order_release);
        // Under the lock, so that a consumer about to wait cannot miss it.
        { const std::lock_guard lock(mutex_); }
        checked_.notify_one();
    }
}

std::uint64_t PlayPipeline::makeHere(std::uint64_t budget)
{
    // The own block is kept between calls, so it can be made in parts: a block of 1000 with
    // budgets of 400 takes 400, 400 and 200.
    if (!ownClaimed_) {
        const std::lock_guard lock(mutex_);
        // With no worker only the block being taken is ever in the ring.
        assert(nextToMake_ - released_ < slotCount_);
        ownBlock_ = nextToMake_++;
        Block &slot = slotOf(ownBlock_);
        slot.shardsLeft.store(shape_.shards, std::memory_order_relaxed);
        slot.newCount.store(0, std::memory_order_relaxed);
        ownMade_ = 0;
        ownClaimed_ = true;
    }
    const std::size_t to = static_cast<std::size_t>(
        std::min<std::uint64_t>(shape_.blockPlays, ownMade_ + budget));
    const std::uint64_t made = to - ownMade_;
    ownMade_ = makePlays(ownBlock_, ownMade_, to, nullptr);
    // Only a full block is published, since publish sorts all its places.
    if (ownMade_ == shape_.blockPlays) {
        ownClaimed_ = false;
        publish(ownBlock_);
        testShards(0);
    }
    return made;
}

std::uint64_t PlayPipeline::takeFrom(Block &slot, std::uint64_t budget, std::vector<NewPlay> &newPlays)
{
    const std::size_t end =
        static_cast<std::size_t>(std::min<std::uint64_t>(shape_.blockPlays, takePlace_ + budget));
    // A block without new plays is passed over without looking at each place.
    if (slot.newCount.load(std::memory_order_relaxed) != 0) {
        const std::uint64_t first = takeBlock_ * shape_.blockPlays;
        for (std::size_t p = takePlace_; p < end; ++p) {
            if (!slot.isNew[p])
                continue;
            const PackedPlay &packed = slot.plays[p];
            NewPlay &made = newPlays.emplace_back();
            made.number = first + p;
            made.play.StartHole = packed.startHole;
            int moves = 0;
            for (int m = 1; m <= MoveSlotCount; ++m) {
                made.play.Moves[m] = packed.moves[m - 1];
                moves += packed.moves[m - 1] != 0 ? 1 : 0;
            }
            // Each move takes one peg off the 14 at the start, so 13 moves leave 1.
            made.play.PegsLeft = 14 - moves;
            made.board = Board::fromBits(packed.endBits);
        }
    }
    const std::uint64_t count = end - takePlace_;
    takePlace_ = end;
    if (takePlace_ == shape_.blockPlays) {
        takePlace_ = 0;
        ++takeBlock_;
        {
            const std::lock_guard lock(mutex_);
            ++released_;
        }
        // One slot became free, so waking one worker is enough.
        slotFreed_.notify_one();
    }
    return count;
}

// Returns the number of plays gone through, new or not, so newPlays may grow by less; new plays
// are appended to what it holds.
std::uint64_t PlayPipeline::take(std::uint64_t maxPlays, std::vector<NewPlay> &newPlays,
                                 std::chrono::microseconds maxWait)
{
    std::uint64_t count = 0;
    // Kept apart from count, because plays made here cannot be taken until their block is full. It
    // limits the making done in one call.
    std::uint64_t makeBudget = maxPlays;
    bool waited = false;
    while (count < maxPlays) {
        Block &slot = slotOf(takeBlock_);
        const std::uint64_t expected = takeBlock_ + 1;
        if (slot.checkedAs.load(std::memory_order_acquire) == expected) {
            count += takeFrom(slot, maxPlays - count, newPlays);
            continue;
        }
        if (threads_.empty()) {
            if (makeBudget == 0)
                break;
            makeBudget -= makeHere(makeBudget);
            continue;
        }
        // One wait at most per call, so maxWait is not spent again for each block.
        if (waited || maxWait.count() <= 0)
            break;
        waited = true;
        std::unique_lock lock(mutex_);
        checked_.wait_for(lock, maxWait,
                          [&] { return slot.checkedAs.load(std::memory_order_acquire) == expected; });
    }
    return count;
}

int PlayPipeline::sleepingWorkers() const
{
    const std::lock_guard lock(mutex_);
    return sleeping_;
}

// Adds the sizes the shards last posted, without stopping them, so the sum can lag while workers
// run.
std::uint64_t PlayPipeline::classesFound() const
{
    std::uint64_t sum = 0;
    for (std::size_t s = 0; s < shape_.shards; ++s)
        sum += shards_[s].size.load(std::memory_order_relaxed);
    return sum;
}

std::size_t PlayPipeline::indexBytes() const
{
    std::size_t sum = 0;
    for (std::size_t s = 0; s < shape_.shards; ++s)
        sum += shards_[s].bytes.load(std::memory_order_relaxed);
    return sum;
}

std::size_t PlayPipeline::bufferBytes() const
{
    // The single byte is the isNew flag, and the two 16-bit entries are byShard and shardOfPlay.
    const std::size_t perPlay = sizeof(PlayIndex::Key) + sizeof(PackedPlay) + 1 + 2 * sizeof(std::uint16_t);
    return slotCount_ * (sizeof(Block) + shape_.blockPlays * perPlay + (shape_.shards + 1) * sizeof(std::uint32_t));
}

} // namespace vantrel
