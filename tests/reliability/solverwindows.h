#pragma once

// The one place where the harness reaches the solver windows beyond their controls and
// handlers: their searches, and a count of the calls of their search driver.

// ui
#include "frmmainr.h"
#include "frmmains.h"

// Std
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>

namespace vantrel::reliability {

// A solver window's search, through the concrete window's search().
class SearchOf {
public:
    explicit SearchOf(const ui::SolverWindow &window)
        : sequential_(qobject_cast<ui::frmMainS *>(const_cast<ui::SolverWindow *>(&window))),
          random_(qobject_cast<ui::frmMainR *>(const_cast<ui::SolverWindow *>(&window)))
    {
    }
    bool isActive() const { return sequential_ ? sequential_->search().isActive() : random_->search().isActive(); }
    bool stopRequested() const
    {
        return sequential_ ? sequential_->search().stopRequested() : random_->search().stopRequested();
    }
    bool isInitialised() const
    {
        return sequential_ ? sequential_->search().isInitialised() : random_->search().isInitialised();
    }
    const Recording &recording() const
    {
        return sequential_ ? sequential_->search().recording() : random_->search().recording();
    }
    const JumpList &jumpList() const
    {
        return sequential_ ? sequential_->search().jumpList() : random_->search().jumpList();
    }

private:
    ui::frmMainS *sequential_;
    ui::frmMainR *random_;
};

inline bool searchActive(const ui::SolverWindow *window) { return window && SearchOf(*window).isActive(); }

// A solver window's options for the monkeys: every pump point that reaches the window hands over
// to Qt, and so to the monkey; watch, when given, sees each call of Form_Load begin and return.
inline ui::SolverOptions monkeyOptions(std::function<void(bool)> watch = {})
{
    using std::chrono::microseconds;
    return {{microseconds(0), microseconds(0), microseconds(0), microseconds(0), microseconds(0)}, {}, std::move(watch)};
}

// A solver window that counts the calls of its search driver under way, so that a second
// activation on top of the first shows at once.
template <class Window> class Observed : public Window {
public:
    Observed() : Window(monkeyOptions(watcher())) {}
    Observed(std::optional<std::uint32_t> seed, int workers) : Window(seed, workers, monkeyOptions(watcher())) {}
    int depth = 0;
    int maxDepth = 0;

private:
    std::function<void(bool)> watcher()
    {
        return [this](bool entering) {
            if (!entering) {
                --depth;
                return;
            }
            ++depth;
            maxDepth = std::max(maxDepth, depth);
            // Said at once too: the nested search may bring the process down before any check.
            if (depth > 1) {
                std::printf("monkey: %s's Form_Load was entered again before it returned\n",
                            qPrintable(this->objectName()));
                std::fflush(stdout);
            }
        };
    }
};
using ObservedMainS = Observed<ui::frmMainS>;
using ObservedMainR = Observed<ui::frmMainR>;

} // namespace vantrel::reliability
