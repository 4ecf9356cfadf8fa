#pragma once

// own
#include "searchdriver.h"

// Std
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace vantrel {

// The odometer search of frmMainS: 13 move slots, slot 1 fastest, over start holes 1 to 5.
// Its step is a try; once the odometer has run out it shows "No more plays!".
class SequentialSearch : public SearchDriver {
public:
    // A count of tries; one a setting, so it goes past the range of 32 bits.
    using TryCount = double;

    SequentialSearch();

    const MoveSlotArray &MoveSlots() const { return moveSlots_; }
    std::int32_t EmptyHole() const { return emptyHole_; }
    TryCount Tries() const { return tries_; }
    const std::string &StartTime() const { return startTime_; }
    std::chrono::steady_clock::time_point startInstant() const { return startInstant_; }

    // The setting lblSet17 and lblSet813 show; nothing while they are still blank. They are
    // rewritten at the end of every try, after the window's turn, so during a turn they
    // still show the setting of the try in progress.
    const std::optional<MoveSlotArray> &odometerShown() const { return shown_; }

    // Places the odometer for the next try (tests start near a chosen setting).
    void setOdometer(Hole emptyHole, const MoveSlotArray &slots);

    static constexpr Hole LastStartHole = 5;
    static constexpr const char *NoMorePlaysText = "No more plays!";

private:
    void startFirstLoad() override;
    void runSteps(SearchWindow &window) override;
    // Moves the odometer on past the try just made; true when slot 13 wrapped and the
    // start hole moved on.
    bool advance();

    enum class TryEnd { Next, HoleDone, Stop, ProgramEnding };
    // Ends count tries made on the odometer's setting, a run over illegal first jumps when
    // there are more than one, which move only slot 1 on: the advance past each, the
    // window's turn when it is due at the end of the last, and Tries counts them. A Stop
    // seen at their end ends the steps.
    TryEnd endTries(SearchWindow &window, std::uint32_t count);

    MoveSlotArray moveSlots_;
    std::optional<MoveSlotArray> shown_;
    std::int32_t emptyHole_ = 1;
    TryCount tries_ = 0;
    std::string startTime_;
    std::chrono::steady_clock::time_point startInstant_{};
};

} // namespace vantrel
