// own
#include "sequentialsearch.h"
#include "activation.h"
#include "clocktext.h"

// Std
#include <array>
#include <cstdint>

namespace vantrel {

namespace {

constexpr int LastJump = JumpCount;

} // namespace

SequentialSearch::SequentialSearch() { moveSlots_.fill(1); }

void SequentialSearch::FormLoad(SearchWindow &window)
{
    const Activation activation(active_);
    if (!initialised_ && !setUp(window))
        return;
    gate_.reset(1);
    searchLoop(window);
}

bool SequentialSearch::setUp(SearchWindow &window)
{
    startTime_ = LocalDateTimeText();
    startInstant_ = std::chrono::steady_clock::now();
    tries_ = 0;
    emptyHole_ = 1;
    moveSlots_.fill(1);
    stopRequested_ = false;
    initialised_ = true;
    window.showWindow();
    caption_ = Caption::fixed(Caption::Text::InitializingJumpList);
    if (window.pumpEvents(SearchWindow::PumpPoint::SetUp).endProgram)
        return false;
    BuildJumpList(jumpList_);
    caption_ = Caption::fixed(Caption::Text::Title);
    if (window.pumpEvents(SearchWindow::PumpPoint::SetUp).endProgram)
        return false;
    recording_.reset();
    return true;
}

void SequentialSearch::searchLoop(SearchWindow &window)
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
            const int v = moveSlots_[1];
            if (!stopRequested_ && v < LastJump && !((firstLegal >> v) & 1)) {
                const int end = runEnd[v];
                const auto run = static_cast<std::uint32_t>(end - v);
                if (gate_.remaining() > run) {
                    gate_.skip(run);
                    tries_ += run;
                    moveSlots_[1] = end;
                    labelsWritten_ = true;
                    continue;
                }
                // The window's turn comes at the end of try v + k - 1 of this run.
                const std::uint32_t k = gate_.remaining();
                tries_ += k - 1;
                if (k > 1)
                    labelsWritten_ = true;
                moveSlots_[1] = v + static_cast<int>(k);
                gate_.skip(k - 1);
                gate_.due();
                if (!pumpInTry(window))
                    return;
                tries_ += 1;
                labelsWritten_ = true;
                if (stopRequested_)
                    return;
                continue;
            }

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
            const bool holeDone = advance();
            if (gate_.due() && !pumpInTry(window))
                return;
            tries_ += 1;
            labelsWritten_ = true;
            if (stopRequested_)
                return;
            if (holeDone)
                break;
        }
    }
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

bool SequentialSearch::pumpInTry(SearchWindow &window)
{
    inTryPump_ = true;
    const SearchWindow::PumpResult result = window.pumpEvents(SearchWindow::PumpPoint::Loop);
    inTryPump_ = false;
    if (result.endProgram)
        return false;
    gate_.reset(result.nextAfter);
    return true;
}

std::optional<MoveSlotArray> SequentialSearch::odometerShown() const
{
    if (!labelsWritten_)
        return std::nullopt;
    if (!inTryPump_)
        return moveSlots_;
    // The setting before this try's advance: count the odometer back by one.
    MoveSlotArray shown = moveSlots_;
    for (int i = 1; i <= MoveSlotCount; ++i) {
        if (shown[i] > 1) {
            --shown[i];
            return shown;
        }
        shown[i] = LastJump;
    }
    return shown;
}

void SequentialSearch::setOdometer(Hole emptyHole, const MoveSlotArray &slots)
{
    emptyHole_ = emptyHole;
    moveSlots_ = slots;
}

} // namespace vantrel
