// own
#include "randomsearch.h"
#include "clocktext.h"

// Std
#include <algorithm>
#include <chrono>

namespace vantrel {

namespace {

// The longest the window's thread waits for its workers before it offers the window its
// turn again: no longer than the random window's hand-over interval, so that a question of
// a screen reader is not held up by the wait.
constexpr std::chrono::microseconds WaitForWorkers{50};
// The most plays taken between two looks at the window, made here when there is no worker.
constexpr std::uint32_t TakeAtOnce = 1024;

} // namespace

RandomSearch::RandomSearch(std::optional<std::uint32_t> seed, int workers, PlayPath path)
    : fixedSeed_(seed), workers_(std::max(workers, 0)), path_(path)
{
}

void RandomSearch::startFirstLoad() { seed_ = fixedSeed_ ? *fixedSeed_ : SecondsSinceMidnight(); }

bool RandomSearch::buildOwnTables(SearchWindow &window)
{
    if (!showSetUpCaption(window, Caption::Text::InitializingStartRotationals))
        return false;
    BuildStartRotationals(startRotationals_);
    if (!showSetUpCaption(window, Caption::Text::InitializingRotationals))
        return false;
    BuildRotationals(rotationals_);
    return true;
}

void RandomSearch::finishFirstLoad()
{
    // A few milliseconds: every finished play from every start hole, counted by class,
    // and by the same counts the class numbers.
    PlayCounts every(jumpList_);
    census_ = CountPlayClasses(every, jumpList_, startRotationals_, rotationals_);
    classes_ = std::make_unique<PlayClasses>(jumpList_, startRotationals_, rotationals_, every);
    pipeline_ = std::make_unique<PlayPipeline>(jumpList_, *classes_, seed_, workers_, path_);
}

void RandomSearch::runSteps(SearchWindow &window)
{
    for (;;) {
        // The plays up to the window's next turn, as far as they are ready, a bounded
        // number at a time (with no worker this thread makes them); after a Stop that
        // came before any play was taken, the one play that ends it.
        const std::uint32_t due = gate_.remaining();
        const std::uint32_t want = stopRequested_ ? 1 : std::min(due, TakeAtOnce);
        newPlays_.clear();
        const auto taken = static_cast<std::uint32_t>(pipeline_->take(want, newPlays_, WaitForWorkers));
        recordNew(window);
        if (taken == due) {
            gate_.skip(due - 1);
            gate_.due();
            if (!handOver(window))
                return;
        } else {
            gate_.skip(taken);
            if (!waitPoint(window))
                return;
        }
        // A Stop takes effect at the end of a play: of the last one taken, or, when it
        // came while this thread waited for the next, of that one.
        if (stopRequested_ && taken > 0)
            return;
    }
}

void RandomSearch::recordNew(const SearchWindow &window)
{
    if (newPlays_.empty())
        return;
    std::int32_t n = 0;
    for (const PlayPipeline::NewPlay &made : newPlays_) {
        n = RecordPlay(recording_, made.play);
        history_.add(made.number + 1, static_cast<std::uint64_t>(n));
    }
    caption_ = window.isMinimized() ? Caption::counted(n) : Caption::fixed(Caption::Text::Title);
}

bool RandomSearch::waitPoint(SearchWindow &window)
{
    return !window.pumpEvents(SearchWindow::PumpPoint::Wait).endProgram;
}

} // namespace vantrel
