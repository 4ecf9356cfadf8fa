#pragma once

// Std
#include <cstdint>
#include <vector>

namespace vantrel {

// The distinct plays found against the plays made, as a curve to draw on a logarithmic scale of
// plays made: a point for each new play while the plays made are few, then only where the plays
// made have grown by a small share since the last point kept, so that a run of any length keeps
// a few thousand points.
class CollectionHistory {
public:
    struct Point {
        std::uint64_t plays = 0;
        std::uint64_t found = 0;
        friend bool operator==(const Point &, const Point &) = default;
    };

    // A new distinct play, the found-th, came with play number plays (counted from 1).
    void add(std::uint64_t plays, std::uint64_t found)
    {
        if (!points_.empty() && plays < points_.back().plays + points_.back().plays / Share) {
            // Within the share of the last point kept: the latest point stands for it.
            latest_ = {plays, found};
            return;
        }
        if (latest_.plays > 0 && (points_.empty() || latest_.plays > points_.back().plays))
            points_.push_back(latest_);
        points_.push_back({plays, found});
        latest_ = {};
    }

    // The points in order of plays made, the latest new play among them.
    std::vector<Point> points() const
    {
        std::vector<Point> out = points_;
        if (latest_.plays > 0)
            out.push_back(latest_);
        return out;
    }
    std::size_t size() const { return points_.size() + (latest_.plays > 0 ? 1 : 0); }

private:
    // A point is kept when the plays made have grown by a 256th since the last kept.
    static constexpr std::uint64_t Share = 256;
    std::vector<Point> points_;
    Point latest_;
};

} // namespace vantrel
