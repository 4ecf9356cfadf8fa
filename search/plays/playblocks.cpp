// own
#include "playblocks.h"

namespace vantrel::playblocks {

BlockMaker::BlockMaker(const JumpList &jumps, const PlayClasses &classes, std::uint64_t seed,
                       std::optional<PlayPath> path, std::size_t blockPlays, const std::atomic<std::uint64_t> *found,
                       const PlayPipelineHooks &hooks)
    : jumps_(jumps), classes_(classes), path_(path), hooks_(hooks), seed_(seed), blockPlays_(blockPlays),
      found_(found)
{
}

const PlayMaker &BlockMaker::maker() const
{
    // A throw leaves it unchosen, for the next thread to try.
    std::call_once(chosenOnce_, [this] {
        PathChoice choice{PlayPath::Portable};
        maker_.emplace(PlayMaker::chosen(jumps_, classes_.rankTables(), path_ ? path_ : PlayMaker::forcedPath(), choice));
        if (hooks_.pathChosen)
            hooks_.pathChosen(choice);
    });
    return *maker_;
}

std::size_t BlockMaker::make(Block &block, std::uint64_t number, std::size_t from, std::size_t to, Scratch &scratch,
                             const std::stop_token *stop) const
{
    if (from == 0)
        block.candidateCount = 0;
    std::uint64_t *candidates = block.candidates.get();
    PackedPlay *plays = block.plays.get();
    std::size_t n = block.candidateCount;
    const std::uint64_t first = number * blockPlays_;
    std::size_t p = from;
    while (p < to) {
        if (stop != nullptr && stop->stop_requested())
            break;
        const std::size_t count = std::min(to - p, scratch.plays.size());
        if (hooks_.makePlays)
            hooks_.makePlays(first + p, count, scratch.plays.data(), scratch.words.data());
        else
            maker().make(seed_, first + p, count, scratch.plays.data(), scratch.words.data());
        for (std::size_t k = 0; k < count; ++k) {
            const std::uint32_t word = scratch.words[k];
            const std::uint32_t classNumber = PlayClasses::classOf(word);
            // Relaxed: a bit the consumer has just set and this thread does not see yet
            // only makes the play a candidate, which the consumer then finds found.
            const std::uint64_t bits = found_[classNumber >> 6].load(std::memory_order_relaxed);
            if ((bits >> (classNumber & 63) & 1) == 0) {
                plays[n] = scratch.plays[k];
                candidates[n++] = static_cast<std::uint64_t>(p + k) << 32 | word;
            }
        }
        p += count;
    }
    block.candidateCount = n;
    return p;
}

OwnBlocks::OwnBlocks(const BlockMaker &maker)
    : maker_(maker), block_(maker.blockPlays()), scratch_(maker.scratchPlays())
{
}

const Block *OwnBlocks::made(std::uint64_t number, std::uint64_t &budget)
{
    const std::size_t plays = maker_.blockPlays();
    if (number_ != number) {
        number_ = number;
        madeTo_ = 0;
    }
    if (madeTo_ < plays && budget > 0) {
        // At least a run of MakeAtOnce: the block is ready only once whole, and a kernel that
        // carries plays in lanes makes a few plays at a time many times slower.
        const std::uint64_t run = std::max<std::uint64_t>(budget, BlockMaker::MakeAtOnce);
        const auto to = static_cast<std::size_t>(std::min<std::uint64_t>(plays, madeTo_ + run));
        budget -= std::min<std::uint64_t>(budget, to - madeTo_);
        madeTo_ = maker_.make(block_, number, madeTo_, to, scratch_, nullptr);
    }
    return madeTo_ == plays ? &block_ : nullptr;
}

} // namespace vantrel::playblocks
