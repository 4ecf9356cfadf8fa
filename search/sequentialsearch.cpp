// own
#include "sequentialsearch.h"
#include "clocktext.h"

// Std
#include <algorithm>
#include <array>
#include <cstdint>

namespace vantrel {

namespace {

constexpr int LastJump = JumpCount;

} // namespace

SequentialSearch::SequentialSearch() { moveSlots_.fill(1); }

void SequentialSearch::startFirstLoad()
{
    startTime_ = LocalDateTimeText();
    startInstant_ = std::chrono::steady_clock::now();
    tries_ = 0;
    emptyHole_ = 1;
    moveSlots_.fill(1);
}

void SequentialSearch::runSteps(SearchWindow &window)
{
    while (emptyHole_ <= LastStartHole) {
        Board start;
        SetStartPosition(start, emptyHole_);
        const std::uint64_t firstLegal = jumpList_.legalJumps(start);
        // A try whose first jump is illegal ends on the start position, which is never
        // dead: it only advances slot 1. runEnd[v] is where such a run from v ends.
        std::array<int, LastJump + 1> runEnd{};
        runEnd[LastJump] = LastJump;
        for (int v = LastJump - 1; v >= 1; --v)
            runEnd[v] = ((firstLegal >> (v + 1)) & 1) ? v + 1 : runEnd[v + 1];

        for (;;) {
            std::uint32_t count = 1;
            const int v = moveSlots_[1];
            if (!stopRequested_ && v < LastJump && !((firstLegal >> v) & 1)) {
                // The tries of the run up to the window's turn end at once.
                count = std::min(static_cast<std::uint32_t>(runEnd[v] - v), gate_.remaining());
            } else {
                Board board = start;
                int slot = 1;
                for (; slot <= MoveSlotCount; ++slot) {
                    const int j = moveSlots_[slot];
                    if (!jumpList_.isLegal(board, j))
                        break;
                    jumpList_.apply(board, j);
                }
                if (jumpList_.legalJumps(board) == 0)
                    RecordPlay(recording_, board, emptyHole_, moveSlots_, slot - 1);
            }
            const TryEnd end = endTries(window, count);
            if (end == TryEnd::Stop || end == TryEnd::ProgramEnding)
                return;
            if (end == TryEnd::HoleDone)
                break;
        }
    }
    if (tries_ > 0)
        shown_ = moveSlots_;
    window.showMessage(NoMorePlaysText);
}

bool SequentialSearch::advance()
{
    for (int i = 1; i <= MoveSlotCount; ++i) {
        if (++moveSlots_[i] <= LastJump)
            return false;
        moveSlots_[i] = 1;
        if (i == 2) {
            caption_ = caption_ == Caption::fixed(Caption::Text::Title) ? Caption::fixed(Caption::Text::TitleMarked)
                                                                        : Caption::fixed(Caption::Text::Title);
        }
    }
    ++emptyHole_;
    return true;
}

SequentialSearch::TryEnd SequentialSearch::endTries(SearchWindow &window, std::uint32_t count)
{
    // The tries of a run before its last end with nothing but slot 1 moved on.
    moveSlots_[1] += static_cast<int>(count - 1);
    gate_.skip(count - 1);
    std::uint32_t uncounted = count;
    const bool turn = gate_.due();
    if (turn) {
        // The window's turn comes at the end of the last: the tries before it are
        // counted, and the labels still show its setting. Only a turn or the search's
        // return reads the labels, so they are written for those alone.
        tries_ += uncounted - 1;
        uncounted = 1;
        if (tries_ > 0)
            shown_ = moveSlots_;
    }
    const bool holeDone = advance();
    if (turn && !handOver(window))
        return TryEnd::ProgramEnding;
    tries_ += uncounted;
    if (stopRequested_) {
        shown_ = moveSlots_;
        return TryEnd::Stop;
    }
    return holeDone ? TryEnd::HoleDone : TryEnd::Next;
}

void SequentialSearch::setOdometer(Hole emptyHole, const MoveSlotArray &slots)
{
    emptyHole_ = emptyHole;
    moveSlots_ = slots;
    // Labels once written show the setting the next try plays.
    if (shown_)
        shown_ = slots;
}

} // namespace vantrel
