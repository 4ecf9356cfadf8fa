#pragma once

// Std
#include <cstddef>
#include <string>
#include <vector>

namespace vantrel::reliability {

// What an action is made on.
enum class Target { None, Chooser, Sequential, Random, Box };
const char *targetName(Target target);

// The re-entrancy bookkeeping: the actions under way, innermost last. Only an action that
// starts a search may run the event loop inside it; one that finds its search running (or,
// for the chooser, a solver window open) must return at once, or it has started a second
// activation.
class ActionStack {
public:
    struct Frame {
        Target target = Target::None;
        bool targetActiveAtEntry = false;
        std::size_t action = 0; // its place in the log
    };

    void push(const Frame &frame) { frames_.push_back(frame); }
    void pop() { frames_.pop_back(); }
    bool empty() const { return frames_.empty(); }

    // Events are being handled inside the actions under way: the first frame that found
    // its target busy, or nullptr.
    const Frame *busyAtEntry() const;
    // Whether an action under way started the search of target: its own Start, or the
    // chooser's opening of that window (loaded: the window is loaded now).
    bool holds(Target target, bool loaded) const;

private:
    std::vector<Frame> frames_;
};

} // namespace vantrel::reliability
