#pragma once

// What the benchmarks share: the figure printer and a window that lets a search run.

// search
#include "search/searchwindow.h"

// Std
#include <chrono>
#include <cstdio>
#include <functional>
#include <string_view>

namespace vantrel::bench {

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// One figure a line: `name: value unit`.
inline void figure(const char *name, double value, const char *unit)
{
    std::printf("%s: %.6g %s\n", name, value, unit);
    std::fflush(stdout);
}

// Lets the search run; at each call it runs the probe, which may ask for a Stop.
class TimedWindow : public SearchWindow {
public:
    explicit TimedWindow(std::uint32_t nextAfter, std::function<void()> probeAtEachCall = {})
        : probe(std::move(probeAtEachCall)), nextAfter_(nextAfter)
    {
    }
    std::function<void()> probe;
    PumpResult pumpEvents(PumpPoint) override
    {
        if (probe)
            probe();
        return {false, nextAfter_};
    }
    void showWindow() override {}
    bool isMinimized() const override { return false; }
    void showMessage(Message) override {}

private:
    std::uint32_t nextAfter_;
};

} // namespace vantrel::bench
