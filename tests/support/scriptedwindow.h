#pragma once

// search
#include "search/searchwindow.h"

// Std
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vantrel::testing {

// A window for the engine tests: counts the pump calls, runs a script at each one,
// and says how many pump points may pass before the next call.
class ScriptedWindow : public SearchWindow {
public:
    // Called at each pump with its 1-based number among the loop pumps (0 for set-up pumps).
    std::function<void(std::uint64_t loopPump, PumpPoint point)> onPump;
    // Called at each pump while the search waits for its workers; how many come depends
    // on the threads' timing.
    std::function<void()> onWait;
    std::uint32_t nextAfter = 1;
    bool minimized = false;
    bool endProgramAt = false; // the next pump reports the program ending

    std::uint64_t loopPumps = 0;
    int setUpPumps = 0;
    std::uint64_t waitPumps = 0;
    int shows = 0;
    std::vector<Message> messages;

    PumpResult pumpEvents(PumpPoint point) override
    {
        if (point == PumpPoint::Wait) {
            ++waitPumps;
            if (onWait)
                onWait();
            return {endProgramAt, nextAfter};
        }
        if (point == PumpPoint::Loop)
            ++loopPumps;
        else
            ++setUpPumps;
        if (onPump)
            onPump(point == PumpPoint::Loop ? loopPumps : 0, point);
        return {endProgramAt, nextAfter};
    }
    void showWindow() override { ++shows; }
    bool isMinimized() const override { return minimized; }
    void showMessage(Message message) override { messages.push_back(message); }
};

} // namespace vantrel::testing
