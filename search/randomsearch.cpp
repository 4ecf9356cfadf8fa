// own
#include "randomsearch.h"
#include "activation.h"
#include "legalranks.h"
#include "clocktext.h"

// Std

namespace vantrel {

RandomSearch::RandomSearch(std::optional<std::uint32_t> seed) : fixedSeed_(seed) {}

void RandomSearch::FormLoad(SearchWindow &window)
{
    const Activation activation(active_);
    if (!initialised_ && !initialise(window))
        return;
    gate_.reset(1);
    playLoop(window);
}

bool RandomSearch::initialise(SearchWindow &window)
{
    generator_.seed(fixedSeed_ ? *fixedSeed_ : SecondsSinceMidnight());
    stopRequested_ = false;
    initialised_ = true;
    window.showWindow();
    const auto setUpPump = [&window] { return !window.pumpEvents(SearchWindow::PumpPoint::SetUp).endProgram; };
    caption_ = Caption::fixed(Caption::Text::InitializingStartRotationals);
    if (!setUpPump())
        return false;
    BuildStartRotationals(startRotationals_);
    caption_ = Caption::fixed(Caption::Text::InitializingRotationals);
    if (!setUpPump())
        return false;
    BuildRotationals(rotationals_);
    caption_ = Caption::fixed(Caption::Text::InitializingJumpList);
    if (!setUpPump())
        return false;
    BuildJumpList(jumpList_);
    caption_ = Caption::fixed(Caption::Text::Title);
    if (!setUpPump())
        return false;
    recording_.reset();
    index_.clear();
    return true;
}

bool RandomSearch::pump(SearchWindow &window)
{
    const SearchWindow::PumpResult result = window.pumpEvents(SearchWindow::PumpPoint::Loop);
    if (result.endProgram)
        return false;
    gate_.reset(result.nextAfter);
    return true;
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
        if (!pump(window))
            return false;
        generator_.next();
        left -= k;
    }
    return true;
}

bool RandomSearch::playLoop(SearchWindow &window)
{
    do {
        currentPlay_.Moves.fill(0);
        const Hole startHole = positionFrom(generator_.next(), HoleCount);
        SetStartPosition(board_, startHole);
        currentPlay_.StartHole = startHole;
        int moveCount = 0;
        for (;;) {
            const std::uint64_t legal = jumpList_.legalJumps(board_);
            if (legal == 0) {
                if (!drawEveryCandidate(window))
                    return false;
                break;
            }
            // Candidates, the jumps not yet tried for this move, start as 1 to 36 in
            // order; they are kept as their count and the places of the legal ones.
            // While a jump is legal here the last entry left is legal, so the move is made.
            LegalRanks Candidates(legal);
            int count = JumpCount;
            for (;;) {
                if (gate_.due() && !pump(window))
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
        ++playsMade_;
        if (gate_.due() && !pump(window))
            return false;
        const PlayIndex::Key key = PlayIndex::classKey(currentPlay_, startRotationals_, rotationals_);
        if (!index_.contains(key)) {
            const std::int32_t n = RecordPlay(recording_, board_, startHole, currentPlay_.Moves, MoveSlotCount);
            index_.insert(key);
            caption_ = window.isMinimized() ? Caption::counted(n) : Caption::fixed(Caption::Text::Title);
        }
    } while (!stopRequested_);
    return true;
}

bool RandomSearch::IsDuplicatePlay() const
{
    // While nothing is recorded, record 1 is the blank record and nothing is compared.
    if (recording_.log[1].PegsLeft == 0)
        return false;
    return index_.contains(PlayIndex::classKey(currentPlay_, startRotationals_, rotationals_));
}

} // namespace vantrel
