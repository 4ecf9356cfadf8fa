#pragma once

// own
#include "search/collectionestimate.h"
#include "search/pegtally.h"
#include "search/playrate.h"

// board
#include "board/playcensus.h"

// Std
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vantrel {

class RandomSearch;

// What the progress window shows of a collection.
struct CollectionFigures {
    PegTally found;
    PlayCensus possible;
    std::uint64_t playsMade = 0;
    double playsPerSecond = 0;
    // The plays still expected until every distinct play is found; none while it is worked out.
    std::optional<double> playsToGo;
    // The plays within which every distinct play is found with chance 1 in 10, and 9 in 10.
    std::optional<std::pair<double, double>> playsToGoRange;
};

// How far the random search has come in finding every distinct play, read from it on its own
// thread: the figures, the recorded plays counted into the estimate a short turn at a time (a
// look opened late in a run has millions to count, and the search goes on meanwhile), the
// estimate worked out again at most once a second while the search runs, and the curves of
// distinct plays against plays made, found and expected.
class CollectionProgress {
public:
    using Clock = std::chrono::steady_clock;
    // The clock it reads: the steady clock, or one a test moves.
    using Now = std::function<Clock::time_point()>;

    // search must outlive it.
    explicit CollectionProgress(const RandomSearch &search, Now now = &Clock::now);
    ~CollectionProgress();

    // Reads the search: the tallies and census, the plays made and their rate, and, once the
    // census is known, the estimate, with a turn of counting first. The estimate is that of
    // the plays counted when it was last due.
    CollectionFigures refresh();
    // A turn of counting the plays recorded since the last into the estimate; true when none is
    // left (and when there is no estimate yet to count into).
    bool countNewPlays();
    // Plays recorded are left to count after the last refresh or turn of counting.
    bool countingLeft() const { return countingLeft_; }
    // The plays counted call for a new estimate.
    bool estimateDue() const;
    // The recorded plays counted into the estimate so far.
    std::int32_t countedPlays() const { return counted_; }
    // The chances are known (from the first refresh after the census): the curves can be drawn.
    bool hasChances() const { return chances_ != nullptr; }

    // A point of a curve: distinct plays found after plays made.
    struct CurvePoint {
        double plays = 0;
        double found = 0;
        friend bool operator==(const CurvePoint &, const CurvePoint &) = default;
    };
    // Brings the reach of the expected curve past the plays made: beyond the expected end of the
    // collection, a decade further whenever the search passes it. True when the curve and the
    // reach are new. Only once the chances are known.
    bool extendExpected();
    // The expected curve to the reach, on a logarithmic scale of plays made.
    const std::vector<CurvePoint> &expected() const { return expected_; }
    // The plays made the curves reach to, and the distinct plays there are.
    double reach() const { return reach_; }
    double distinctPlays() const;
    // The distinct plays recorded against the plays made, ending at the plays made now.
    std::vector<CurvePoint> found() const;

    // The chances the likely range lies between.
    static constexpr double RangeLow = 0.1;
    static constexpr double RangeHigh = 0.9;
    // The stretch the rate is taken over: long enough that the time left does not swing with
    // the scheduler's moods, short enough to follow a change of speed within the minute.
    static constexpr double RateSeconds = 30;
    // The longest a turn spends counting recorded plays into the estimate.
    static constexpr auto CountingTurn = std::chrono::microseconds(500);
    // The estimate is worked out again at most this often while the search runs: it takes
    // milliseconds, and it changes by little between two finds.
    static constexpr auto EstimateEvery = std::chrono::seconds(1);
    // The points of the expected curve, one more than this.
    static constexpr int ExpectedSamples = 240;

private:
    bool estimateDue(Clock::time_point now) const;

    const RandomSearch &search_;
    const Now now_;
    std::unique_ptr<ClassChances> chances_;
    std::unique_ptr<CollectionEstimate> estimate_;
    std::int32_t counted_ = 0; // plays of the log counted into the estimate
    bool countingLeft_ = false;
    PlayRate rate_{RateSeconds};
    Clock::time_point started_;
    Clock::time_point estimatedAt_{};
    std::uint64_t estimatedFound_ = 0;
    std::optional<double> playsToGo_;
    std::optional<std::pair<double, double>> playsToGoRange_;
    bool wasActive_ = false;
    double reach_ = 0; // the plays made the expected curve was drawn to
    std::vector<CurvePoint> expected_;
};

} // namespace vantrel
