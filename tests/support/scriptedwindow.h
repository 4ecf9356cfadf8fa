#pragma once

// search
#include "search/searchwindow.h"

// Std
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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
    // Called at a Sleep point before the window sleeps.
    std::function<void()> onSleep;
    std::uint32_t nextAfter = 1;
    bool minimized = false;
    bool endProgramAt = false; // the next pump reports the program ending
    // Gives the search a wake callback, and sleeps at its Sleep points until it is called,
    // as a window's event loop does; a sleep that no wake ends within a minute (a hang
    // guard only) is counted in lostWakes.
    bool sleeps = false;

    std::uint64_t loopPumps = 0;
    int setUpPumps = 0;
    std::uint64_t waitPumps = 0;
    std::uint64_t sleepPumps = 0;
    std::uint64_t lostWakes = 0;
    int shows = 0;
    std::vector<Message> messages;

    PumpResult pumpEvents(PumpPoint point) override
    {
        if (point == PumpPoint::Wait || point == PumpPoint::Sleep) {
            if (point == PumpPoint::Sleep) {
                ++sleepPumps;
                if (onSleep)
                    onSleep();
                if (!wake_->sleep())
                    ++lostWakes;
            } else {
                ++waitPumps;
            }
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
    std::function<void()> wakeCallback() override
    {
        if (!sleeps)
            return {};
        // Shared with the callback: the search's workers may call it after this window goes.
        return [wake = wake_] { wake->wake(); };
    }

private:
    struct Wake {
        std::mutex mutex;
        std::condition_variable woken;
        bool called = false;

        void wake()
        {
            {
                const std::lock_guard lock(mutex);
                called = true;
            }
            woken.notify_one();
        }
        // False when no wake came within the guard.
        bool sleep()
        {
            std::unique_lock lock(mutex);
            const bool came = woken.wait_for(lock, std::chrono::minutes(1), [this] { return called; });
            called = false;
            return came;
        }
    };
    std::shared_ptr<Wake> wake_ = std::make_shared<Wake>();
};

} // namespace vantrel::testing
