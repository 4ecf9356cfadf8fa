#pragma once

// Std
#include <cstdint>
#include <functional>

namespace vantrel {

// What a search needs of its window. The window implements it; so do the tests
// and the benchmark, without a window.
class SearchWindow {
public:
    struct PumpResult {
        // The program is ending: the search returns at once, its step unfinished.
        bool endProgram = false;
        // Pump points that may pass before the next call, at least 1; not read after a Wait.
        std::uint32_t nextAfter = 1;
    };

    // The messages a search shows; the window words them.
    enum class Message {
        NoMorePlays,    // the sequential search has run out of settings
        EveryPlayFound, // the random search has found every play there is, and has ended
        SearchFailed,   // the random search has stopped on a failure, which it tells
    };

    enum class PumpPoint {
        SetUp, // a caption of the set-up: hand over, so that it is really shown
        Loop,  // a pump point of the search loop: hand over when due
        Wait,  // the search waits for its workers between pump points: hand over when due
        // The search has nothing to do until its workers call the wake callback: hand over,
        // and sleep until an event comes or the wake. Only with a wake callback.
        Sleep,
    };

    virtual ~SearchWindow() = default;

    // Handle the pending events of every window; the search's texts are read from
    // its state, so a window brings its widgets up to date before it hands over.
    virtual PumpResult pumpEvents(PumpPoint point) = 0;
    virtual void showWindow() = 0;
    virtual bool isMinimized() const = 0;
    // Modal; returns when closed.
    virtual void showMessage(Message message) = 0;
    // What ends a pump's sleep at a Sleep point: callable from any thread, at any time while
    // the search lives. None when the window cannot sleep there; the search then waits for
    // its workers itself, between Wait points.
    virtual std::function<void()> wakeCallback() { return {}; }
};

// Counts the pump points of a search loop down, so that the window is called only
// when its own countdown runs out: a call per try would cost more than the try.
class PumpGate {
public:
    // True when the window is to be called at this pump point.
    bool due() { return --countdown_ == 0; }
    std::uint32_t remaining() const { return countdown_; }
    // Lets n pump points pass at once; n is less than remaining().
    void skip(std::uint32_t n) { countdown_ -= n; }
    void reset(std::uint32_t nextAfter) { countdown_ = nextAfter > 0 ? nextAfter : 1; }

private:
    std::uint32_t countdown_ = 1;
};

} // namespace vantrel
