// own
#include "sequentialsearch.h"

// Std
#include <algorithm>
#include <array>
#include <cstdint>

namespace vantrel {

SequentialSearch::SequentialSearch() { moveSlots_.fill(1); }

void SequentialSearch::startFirstLoad()
{
    startTime_ = std::chrono::steady_clock::now();
    tries_ = 0;
    emptyHole_ = 1;
    moveSlots_.fill(1);
    marked_ = false;
}

inline SequentialSearch::TryEnd SequentialSearch::endTries(SearchWindow &window, std::uint32_t count)
{
    if (gate_.remaining() == count) [[unlikely]]
        return endAtTurn(window, count);
    gate_.skip(count);
    const bool holeDone = advance(count);
    tries_ += count;
    // Only a turn or the search's return reads the labels: between turns they are written
    // only for the try that holds the next one.
    if (gate_.remaining() == 1) [[unlikely]]
        shown_ = moveSlots_;
    return endOfTries(holeDone);
}

void SequentialSearch::runSteps(SearchWindow &window)
{
    // The mark is the running search's heartbeat: it flips with the odometer while the search
    // runs, and a search that has returned shows the plain title. The flips go on from where
    // they were at the next Start.
    caption_ = Caption::fixed(marked_ ? Caption::Text::TitleMarked : Caption::Text::Title);
    runTries(window);
    caption_ = Caption::fixed(Caption::Text::Title);
}

void SequentialSearch::runTries(SearchWindow &window)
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
                // The tries of the run end at once, up to the window's turn when it
                // comes first. A run that ends before the try holding the next turn
                // moves nothing but slot 1, the gate and the count.
                count = static_cast<std::uint32_t>(runEnd[v] - v);
                if (gate_.remaining() > count + 1) [[likely]] {
                    passTries(count);
                    continue;
                }
                count = std::min(count, gate_.remaining());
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
    window.showMessage(SearchWindow::Message::NoMorePlays);
}

bool SequentialSearch::carry()
{
    moveSlots_[1] = 1;
    for (int i = 2; i <= MoveSlotCount; ++i) {
        if (++moveSlots_[i] <= LastJump)
            return false;
        moveSlots_[i] = 1;
        if (i == 2) {
            marked_ = !marked_;
            caption_ = Caption::fixed(marked_ ? Caption::Text::TitleMarked : Caption::Text::Title);
        }
    }
    ++emptyHole_;
    return true;
}

SequentialSearch::TryEnd SequentialSearch::endAtTurn(SearchWindow &window, std::uint32_t count)
{
    if (count > 1) {
        // The tries before the last are counted, and the labels show the setting of the
        // last during the turn.
        moveSlots_[1] += static_cast<int>(count - 1);
        tries_ += count - 1;
        shown_ = moveSlots_;
    }
    const bool holeDone = advance(1);
    if (!handOver(window))
        return TryEnd::ProgramEnding;
    tries_ += 1;
    shown_ = moveSlots_;
    return endOfTries(holeDone);
}

SequentialSearch::TryEnd SequentialSearch::endOfTries(bool holeDone)
{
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
