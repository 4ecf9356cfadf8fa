// own
#include "randomsearch.h"
#include "clocktext.h"
#include "legalranks.h"

namespace vantrel {

RandomSearch::RandomSearch(std::optional<std::uint32_t> seed) : fixedSeed_(seed) {}

void RandomSearch::startFirstLoad() { generator_.seed(fixedSeed_ ? *fixedSeed_ : SecondsSinceMidnight()); }

bool RandomSearch::buildOwnTables(SearchWindow &window)
{
    if (!showSetUpCaption(window, Caption::Text::InitializingStartRotationals))
        return false;
    BuildStartRotationals(startRotationals_);
    if (!showSetUpCaption(window, Caption::Text::InitializingRotationals))
        return false;
    BuildRotationals(rotationals_);
    return true;
}

void RandomSearch::finishFirstLoad() { index_.clear(); }

void RandomSearch::runSteps(SearchWindow &window)
{
    do {
        if (!makePlay(window))
            return;
        ++playsMade_;
        if (!pumpPoint(window))
            return;
        recordIfNew(window);
    } while (!stopRequested_);
}

bool RandomSearch::makePlay(SearchWindow &window)
{
    currentPlay_.Moves.fill(0);
    const Hole startHole = positionFrom(generator_.next(), HoleCount);
    SetStartPosition(board_, startHole);
    currentPlay_.StartHole = startHole;
    int moveCount = 0;
    for (;;) {
        const std::uint64_t legal = jumpList_.legalJumps(board_);
        if (legal == 0)
            return drawEveryCandidate(window);
        // Candidates, the jumps not yet tried for this move, start as 1 to 36 in
        // order; they are kept as their count and the places of the legal ones.
        // While a jump is legal here the last entry left is legal, so the move is made.
        LegalRanks Candidates(legal);
        int count = JumpCount;
        for (;;) {
            if (!pumpPoint(window))
                return false;
            const int k = positionFrom(generator_.next(), count);
            const int j = Candidates.jumpAt(k);
            if (j != 0) {
                jumpList_.apply(board_, j);
                currentPlay_.Moves[++moveCount] = j;
                break;
            }
            Candidates.removeAt(k);
            --count;
        }
    }
}

bool RandomSearch::drawEveryCandidate(SearchWindow &window)
{
    std::uint32_t left = JumpCount;
    while (left > 0) {
        if (gate_.remaining() > left) {
            gate_.skip(left);
            generator_.discard(left);
            return true;
        }
        // The window's turn comes before draw k.
        const std::uint32_t k = gate_.remaining();
        generator_.discard(k - 1);
        gate_.skip(k - 1);
        gate_.due();
        if (!handOver(window))
            return false;
        generator_.next();
        left -= k;
    }
    return true;
}

void RandomSearch::recordIfNew(const SearchWindow &window)
{
    const PlayIndex::Key key = PlayIndex::classKey(currentPlay_, startRotationals_, rotationals_);
    if (index_.contains(key))
        return;
    const std::int32_t n = RecordPlay(recording_, board_, currentPlay_.StartHole, currentPlay_.Moves, MoveSlotCount);
    index_.insert(key);
    caption_ = window.isMinimized() ? Caption::counted(n) : Caption::fixed(Caption::Text::Title);
}

} // namespace vantrel
