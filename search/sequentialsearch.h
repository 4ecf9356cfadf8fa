#pragma once

// own
#include "searchdriver.h"

// Std
#include <chrono>
#include <cstdint>
#include <optional>

namespace vantrel {

// The odometer search of the sequential window: 13 move slots, slot 1 fastest, over start
// holes 1 to 5. Its step is a try; once the odometer has run out it shows its closing message.
class SequentialSearch : public SearchDriver {
public:
    // A count of tries, one a setting. Exact: a floating-point count would stop counting
    // single tries past 2^53, and the batched runs would then decide what it shows.
    using TryCount = std::uint64_t;

    SequentialSearch();

    const MoveSlotArray &MoveSlots() const { return moveSlots_; }
    std::int32_t EmptyHole() const { return emptyHole_; }
    TryCount Tries() const { return tries_; }
    // The moment of the first load, on a monotonic clock: the time run is counted from it, and
    // a local time would go wrong across a change of the clock.
    std::chrono::steady_clock::time_point StartTime() const { return startTime_; }

    // The setting the window's odometer labels show; nothing while they are still blank. They
    // are rewritten at the end of every try, after the window's turn, so during a turn they
    // still show the setting of the try in progress.
    const std::optional<MoveSlotArray> &odometerShown() const { return shown_; }

    // Places the odometer for the next try (tests start near a chosen setting), and the
    // count of tries made before it.
    void setOdometer(Hole emptyHole, const MoveSlotArray &slots);
    void setTries(TryCount tries) { tries_ = tries; }

    static constexpr Hole LastStartHole = 5;

private:
    static constexpr int LastJump = JumpCount;

    void startFirstLoad() override;
    void runSteps(SearchWindow &window) override;
    // The tries, until a Stop is seen at the end of one, the program ends or the odometer has
    // run out.
    void runTries(SearchWindow &window);
    // Moves the odometer on by count settings, more than one only over a run of illegal
    // first jumps, which never wraps slot 1; true when slot 13 wrapped and the start hole
    // moved on.
    bool advance(std::uint32_t count)
    {
        moveSlots_[1] += static_cast<int>(count);
        return moveSlots_[1] > LastJump && carry();
    }
    // Slot 1 has passed the last jump: it wraps and carries into the slots above.
    bool carry();

    enum class TryEnd { Next, HoleDone, Stop, ProgramEnding };
    // Ends count tries made from the odometer's setting, a run over illegal first jumps
    // when there are more than one: the advance past each, the window's turn when it is
    // due at the end of the last, and Tries counts them. A Stop seen at their end ends
    // the steps.
    TryEnd endTries(SearchWindow &window, std::uint32_t count);
    // Ends count tries of a run over illegal first jumps before the try that holds the
    // window's next turn: only slot 1, the gate and Tries move on.
    void passTries(std::uint32_t count)
    {
        gate_.skip(count);
        moveSlots_[1] += static_cast<int>(count);
        tries_ += count;
    }
    // The same as endTries when the window's turn comes at the end of the last.
    TryEnd endAtTurn(SearchWindow &window, std::uint32_t count);
    // After the count: a Stop seen, or the next try.
    TryEnd endOfTries(bool holeDone);

    MoveSlotArray moveSlots_;
    std::optional<MoveSlotArray> shown_;
    std::int32_t emptyHole_ = 1;
    // The caption's mark, flipped at every carry out of slot 2.
    bool marked_ = false;
    TryCount tries_ = 0;
    std::chrono::steady_clock::time_point startTime_{};
};

} // namespace vantrel
