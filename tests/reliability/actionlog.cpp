// GCC 12 warns wrongly about std::string's operator+ once inlined (its bug 105651).
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

// own
#include "actionlog.h"

// Std
#include <cstdio>
#include <cstdlib>

namespace vantrel::reliability {

// Keeps a run's actions as text and turns the first fault into a report that can be replayed.
// add() appends an entry or folds it into the one before, fail() stores the fault with the number
// of entries at that moment, and report() combines the two. Returned places count from 0, printed
// ones from 1.
std::size_t ActionLog::add(const std::string &entry)
{
    if (!entries_.empty() && entry == "idle" && entries_.back().rfind("idle", 0) == 0) {
        // The count starts at offset 6, after "idle x": "idle x12" gives 12 and becomes "idle
        // x13". A bare "idle" counts as 1, so the second makes "idle x2".
        const int run = entries_.back() == "idle" ? 1 : std::atoi(entries_.back().c_str() + 6);
        entries_.back() = "idle x" + std::to_string(run + 1);
    } else {
        entries_.push_back(entry);
    }
    if (trace_) {
        std::printf("#%zu %s\n", entries_.size(), entry.c_str());
        std::fflush(stdout);
    }
    return entries_.size() - 1;
}

void ActionLog::fail(const std::string &fault)
{
    if (!fault_.empty())
        return;
    fault_ = fault;
    // The size is also the number, counted from 1, of the latest entry, which report() marks with
    // "<-".
    faultAt_ = entries_.size();
    // At once too: should the fault bring the process down before the report, it is said.
    std::printf("monkey seed %llu: %s, after action #%zu\n", static_cast<unsigned long long>(seed_), fault_.c_str(),
                faultAt_);
    std::fflush(stdout);
}

std::string ActionLog::report() const
{
    if (fault_.empty())
        return {};
    std::string text = "monkey seed " + std::to_string(seed_) + ": " + fault_ + "\n  after action #" +
                       std::to_string(faultAt_) + " of " + std::to_string(entries_.size()) + "; replay with --seed " +
                       std::to_string(seed_) + " --actions " + std::to_string(faultAt_ + 1) +
                       " (add --trace to see each action as it is made)\n  actions:";
    std::size_t column = 80;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const std::string item = "#" + std::to_string(i + 1) + " " + entries_[i] + (i + 1 == faultAt_ ? " <-" : "");
        if (column + item.size() > 110) {
            text += "\n    ";
            column = 4;
        } else {
            text += "  ";
        }
        text += item;
        column += item.size() + 2;
    }
    return text + "\n";
}

} // namespace vantrel::reliability
