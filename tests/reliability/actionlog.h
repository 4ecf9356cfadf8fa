#pragma once

// Std
#include <cstdint>
#include <string>
#include <vector>

namespace vantrel::reliability {

// The actions a monkey made and the first fault it found, and the report that replays it.
class ActionLog {
public:
    ActionLog(std::uint64_t seed, bool trace) : seed_(seed), trace_(trace) {}

    // Adds an action; a run of idle steps is one entry, "idle x12". Returns its place.
    std::size_t add(const std::string &entry);
    std::size_t size() const { return entries_.size(); }
    const std::string &operator[](std::size_t i) const { return entries_[i]; }
    const std::string &back() const { return entries_.back(); }
    const std::vector<std::string> &entries() const { return entries_; }

    // Keeps the first fault only, with the action it came after.
    void fail(const std::string &fault);
    bool failed() const { return !fault_.empty(); }
    // The seed, the fault, how to replay it and every action made; empty when no fault.
    std::string report() const;

private:
    std::uint64_t seed_;
    bool trace_;
    std::vector<std::string> entries_;
    std::string fault_;
    std::size_t faultAt_ = 0;
};

} // namespace vantrel::reliability
