// own
#include "playblocks.h"

namespace vantrel::playblocks {

BlockMaker::BlockMaker(const JumpList &jumps, const PlayClasses &classes, std::uint64_t seed,
                       std::optional<PlayPath> path, std::size_t blockPlays, const std::atomic<std::uint64_t> *found,
                       const PlayPipelineHooks &hooks)
    : jumps_(jumps), classes_(classes), forced_(path ? path : PlayMaker::forcedPath()), hooks_(hooks),
      unmeasured_(jumps, classes.rankTables(), PlayMaker::runs(forced_)), current_(&unmeasured_), seed_(seed),
      blockPlays_(blockPlays), found_(found)
{
}

void BlockMaker::chooseOnWorker() const
{
    // Relaxed: only which thread chooses is decided here; the maker goes through current_.
    if (chosen_.exchange(true, std::memory_order_relaxed))
        return;
    PathChoice choice{unmeasured_.path(), true, {}};
    if (!forced_) {
        measured_.emplace(PlayMaker::chosen(jumps_, classes_.rankTables(), std::nullopt, choice));
        // Release: the maker is whole before any thread that finds it here uses it.
        current_.store(&*measured_, std::memory_order_release);
    }
    if (hooks_.pathChosen)
        hooks_.pathChosen(choice);
}

std::size_t BlockMaker::fill(Block &block, std::uint64_t number, std::size_t from, std::size_t to, Scratch &scratch,
                             const std::stop_token *stop) const
{
    if (from == 0)
        block.candidateCount = 0;
    std::uint64_t *candidates = block.candidates.get();
    PackedPlay *plays = block.plays.get();
    std::size_t n = block.candidateCount;
    const std::uint64_t first = number * blockPlays_;
    std::size_t p = from;
    // Acquire: pairs with the store of the measured maker (chooseOnWorker).
    const PlayMaker &maker = *current_.load(std::memory_order_acquire);
    while (p < to) {
        if (stop != nullptr && stop->stop_requested())
            break;
        const std::size_t count = std::min(to - p, scratch.plays.size());
        if (hooks_.makePlays)
            hooks_.makePlays(first + p, count, scratch.plays.data(), scratch.words.data());
        else
            maker.fill(seed_, first + p, count, scratch.plays.data(), scratch.words.data());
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

const Block *OwnBlocks::ready(std::uint64_t number, std::uint64_t &budget)
{
    const std::size_t plays = maker_.blockPlays();
    if (number_ != number) {
        number_ = number;
        madeTo_ = 0;
    }
    if (madeTo_ < plays && budget > 0) {
        // At least a run of FillAtOnce: the block is ready only once whole, and a path that
        // carries plays in lanes makes a few plays at a time many times slower.
        const std::uint64_t run = std::max<std::uint64_t>(budget, BlockMaker::FillAtOnce);
        const auto to = static_cast<std::size_t>(std::min<std::uint64_t>(plays, madeTo_ + run));
        budget -= std::min<std::uint64_t>(budget, to - madeTo_);
        madeTo_ = maker_.fill(block_, number, madeTo_, to, scratch_, nullptr);
    }
    return madeTo_ == plays ? &block_ : nullptr;
}

} // namespace vantrel::playblocks
