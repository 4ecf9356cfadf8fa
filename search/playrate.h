#pragma once

// Std
#include <cstdint>
#include <deque>

namespace vantrel {

// Plays a second over the last few seconds, from the plays made as sampled at given times: it
// follows the search as it speeds up, slows down or stops, which an average since the start
// would hide.
class PlayRate {
public:
    explicit PlayRate(double spanSeconds = 2.0) : span_(spanSeconds) {}

    // At seconds (never less than at the sample before), plays made in all.
    void sample(double seconds, std::uint64_t plays)
    {
        samples_.push_back({seconds, plays});
        // The oldest kept is the last at or before the span's start, so the span is covered.
        while (samples_.size() > 2 && samples_[1].seconds <= seconds - span_)
            samples_.pop_front();
    }

    // 0 until two samples lie apart in time.
    double perSecond() const
    {
        if (samples_.size() < 2)
            return 0;
        const Sample &first = samples_.front();
        const Sample &last = samples_.back();
        const double seconds = last.seconds - first.seconds;
        if (!(seconds > 0) || last.plays < first.plays)
            return 0;
        return static_cast<double>(last.plays - first.plays) / seconds;
    }

private:
    struct Sample {
        double seconds;
        std::uint64_t plays;
    };
    double span_;
    std::deque<Sample> samples_;
};

} // namespace vantrel
