#pragma once

// own
#include "caption.h"
#include "recordplay.h"
#include "searchwindow.h"

// board
#include "board/jumplist.h"

// Std
#include <chrono>
#include <optional>
#include <string>

namespace vantrel {

// The odometer search of frmMainS: 13 move slots, slot 1 fastest, over start holes 1 to 5.
class SequentialSearch {
public:
    SequentialSearch();

    // Form_Load: the set-up on the first call, then one try after another until a Stop is
    // seen at the end of a try, or, once the odometer has run out, "No more plays!".
    void FormLoad(SearchWindow &window);

    // True from entry to FormLoad until it returns.
    bool isActive() const { return active_; }

    bool StopRequested() const { return stopRequested_; }
    void setStopRequested(bool requested) { stopRequested_ = requested; }
    bool Initialised() const { return initialised_; }

    const MoveSlotArray &MoveSlots() const { return moveSlots_; }
    std::int32_t EmptyHole() const { return emptyHole_; }
    double Tries() const { return tries_; }
    const std::string &StartTime() const { return startTime_; }
    std::chrono::steady_clock::time_point startInstant() const { return startInstant_; }

    const JumpList &jumpList() const { return jumpList_; }
    const Recording &recording() const { return recording_; }

    // What the window shows.
    const Caption &caption() const { return caption_; }
    // The setting lblSet17 and lblSet813 show; nothing while they are still blank.
    // Inside the pump of a try they still show that try's setting, since the labels
    // are rewritten only after the pump.
    std::optional<MoveSlotArray> odometerShown() const;

    // Places the odometer for the next try (tests start near a chosen setting).
    void setOdometer(Hole emptyHole, const MoveSlotArray &slots);

    static constexpr Hole LastStartHole = 5;
    static constexpr const char *NoMorePlaysText = "No more plays!";

private:
    bool setUp(SearchWindow &window);
    void searchLoop(SearchWindow &window);
    // Step 4 of a try; true when slot 13 wrapped and the start hole moved on.
    bool advance();
    // Step 5 at the window's turn; false when the program is ending.
    bool pumpInTry(SearchWindow &window);

    JumpList jumpList_;
    Recording recording_;
    MoveSlotArray moveSlots_;
    std::int32_t emptyHole_ = 1;
    double tries_ = 0;
    std::string startTime_;
    std::chrono::steady_clock::time_point startInstant_{};
    bool stopRequested_ = false;
    bool initialised_ = false;

    Caption caption_;
    bool labelsWritten_ = false;
    bool inTryPump_ = false;
    bool active_ = false;
    PumpGate gate_;
};

} // namespace vantrel
