// own
#include "search/collectionprogress.h"
#include "search/randomsearch.h"

// Std
#include <algorithm>
#include <cmath>

namespace vantrel {

// Turns what a search has recorded so far into figures and curves, by polling it through a const
// reference. Each refresh samples the play rate, builds the chance table and the estimate once the
// census is there, counts a slice of the log, and works out the plays to go only when that slice
// reached the log's end. Until then the results of the last estimate are returned again. The
// expected curve needs the chance table, so a refresh that saw the census must come before
// extendExpected.
CollectionProgress::CollectionProgress(const RandomSearch &search, Now now)
    : search_(search), now_(std::move(now)), started_(now_())
{
}

CollectionProgress::~CollectionProgress() = default;

bool CollectionProgress::countNewPlays()
{
    if (!estimate_) {
        countingLeft_ = false;
        return true;
    }
    const Recording &recording = search_.recording();
    const Clock::time_point until = now_() + CountingTurn;
    // The clock is read every few thousand plays: a play costs well under a microsecond.
    while (counted_ < recording.PlayCount()) {
        // Log entries count from 1, so counted_ is also the last entry done: with 8192 counted and
        // 10000 recorded, this batch is 8193 to 10000.
        const std::int32_t last = std::min(recording.PlayCount(), counted_ + 4096);
        for (std::int32_t n = counted_ + 1; n <= last; ++n)
            estimate_->addFound(recording.log[n]);
        counted_ = last;
        // Tested after a batch, so even a turn that overruns at once moves the count forward.
        if (now_() >= until)
            break;
    }
    countingLeft_ = counted_ != recording.PlayCount();
    return !countingLeft_;
}

CollectionFigures CollectionProgress::refresh()
{
    const std::optional<PlayCensus> &census = search_.census();
    const Recording &recording = search_.recording();
    CollectionFigures figures;
    figures.found = recording.tally;
    figures.playsMade = search_.playsTaken();
    const Clock::time_point now = now_();
    // A stopped search makes no plays: its rate is none, and a Start measures afresh.
    const bool active = search_.isActive();
    // A fresh window on each start keeps the idle time of a pause from pulling the rate down.
    if (active && !wasActive_)
        rate_ = PlayRate(RateSeconds);
    wasActive_ = active;
    rate_.sample(std::chrono::duration<double>(now - started_).count(), figures.playsMade);
    figures.playsPerSecond = active ? rate_.perSecond() : 0;
    if (!census) {
        // The search has not set up yet: nothing to count against.
        countingLeft_ = false;
        return figures;
    }
    figures.possible = *census;
    if (!chances_) {
        // Once, a few tens of milliseconds: every class's chance, from the search's own tables.
        chances_ = std::make_unique<ClassChances>(search_.jumpList(), search_.startRotationals());
        // The estimate keeps a reference to the table, so chances_ must be neither replaced nor
        // destroyed before it.
        estimate_ = std::make_unique<CollectionEstimate>(*chances_);
    }
    if (countNewPlays() && estimateDue(now)) {
        playsToGo_ = estimate_->expectedPlaysToComplete();
        playsToGoRange_ = {estimate_->playsToCompleteQuantile(RangeLow), estimate_->playsToCompleteQuantile(RangeHigh)};
        estimatedFound_ = estimate_->found();
        estimatedAt_ = now;
    }
    figures.playsToGo = playsToGo_;
    figures.playsToGoRange = playsToGoRange_;
    return figures;
}

bool CollectionProgress::estimateDue() const { return estimateDue(now_()); }

bool CollectionProgress::estimateDue(Clock::time_point now) const
{
    if (!estimate_)
        return false;
    // Stopped, the estimate is that of the plays recorded; running, it may lag a second.
    const bool due = !search_.isActive() || now - estimatedAt_ >= EstimateEvery;
    // With 500 found at the last estimate and 503 now, a running search waits out the second,
    // while a stopped one is due at once.
    return !playsToGo_ || (estimate_->found() != estimatedFound_ && due);
}

bool CollectionProgress::extendExpected()
{
    const auto made = static_cast<double>(search_.playsTaken());
    if (reach_ != 0 && made <= reach_)
        return false;
    const double end = std::max(3 * ExpectedPlaysToFindAll(chances_->groups(), 1e-6), 1.5 * made);
    // Rounds up to a power of ten, at least 10: an end of 6,000,000 gives 10,000,000, and passing
    // that gives 100,000,000.
    reach_ = std::pow(10.0, std::ceil(std::log10(std::max(end, 10.0))));
    expected_.clear();
    expected_.reserve(ExpectedSamples + 1);
    for (int i = 0; i <= ExpectedSamples; ++i) {
        // Even steps in the exponent: from 1 play at i = 0 to reach_ at the last, with 10,000
        // halfway to 100,000,000.
        const double plays = std::pow(reach_, static_cast<double>(i) / ExpectedSamples);
        expected_.push_back({plays, ExpectedClassesFound(chances_->groups(), plays)});
    }
    return true;
}

double CollectionProgress::distinctPlays() const { return chances_ ? static_cast<double>(chances_->classCount()) : 0; }

std::vector<CollectionProgress::CurvePoint> CollectionProgress::found() const
{
    const std::vector<CollectionHistory::Point> points = search_.history().points();
    const std::uint64_t made = search_.playsTaken();
    std::vector<CurvePoint> curve;
    curve.reserve(points.size() + 1);
    for (const CollectionHistory::Point &point : points)
        curve.push_back({static_cast<double>(point.plays), static_cast<double>(point.found)});
    // Carries the curve level from the last find to the present.
    if (made > 0)
        curve.push_back({static_cast<double>(made), static_cast<double>(search_.recording().PlayCount())});
    return curve;
}

} // namespace vantrel
