// own
#include "randomsearch.h"
#include "search/plays/kernels/playmaker.h"
#include "search/plays/playclasses.h"

// platform
#include "platform/wallclock.h"
#include "platform/workerthreads.h"

// Std
#include <algorithm>
#include <cassert>
#include <chrono>
#include <exception>
#include <limits>

namespace vantrel {

namespace {

// The longest the window's thread waits for its workers before it offers the window its
// turn again: no longer than the random window's hand-over interval, so that a question of
// a screen reader is not held up by the wait.
constexpr std::chrono::microseconds WaitForWorkers{50};
// The most plays taken between two looks at the window, made here when there is no worker.
constexpr std::uint32_t TakeAtOnce = 1024;

} // namespace

RandomSearch::RandomSearch(std::optional<std::uint32_t> seed, std::optional<int> workers,
                           std::optional<PlayPath> path, PlayPipelineHooks hooks)
    : fixedSeed_(seed), workers_(workers ? std::max(*workers, 0) : DefaultWorkers()), path_(path),
      hooks_(std::move(hooks))
{
}

PlayPath RandomSearch::path() const
{
    return pipeline_ ? pipeline_->path() : PlayMaker::runs(path_);
}

std::string RandomSearch::describe(const PathChoice &choice) { return choice.text(); }

RandomSearch::~RandomSearch() = default;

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
    pipeline_ = std::make_unique<PlayPipeline>(jumpList_, *classes_, seed_, workers_, path_, PlayPipelineShape{},
                                               std::move(hooks_));
}

void RandomSearch::runSteps(SearchWindow &window)
{
    if (!wakeAsked_) {
        // Asked once: the workers may call it until the search goes.
        wakeAsked_ = true;
        std::function<void()> wake = window.wakeCallback();
        windowSleeps_ = static_cast<bool>(wake);
        pipeline_->setWake(std::move(wake));
    }
    for (;;) {
        // Held: the window's turn, over and over, until let go or stopped.
        while (held_) {
            if (stopRequested_)
                return;
            const auto point = windowSleeps_ ? SearchWindow::PumpPoint::Sleep : SearchWindow::PumpPoint::Wait;
            if (window.pumpEvents(point).endProgram)
                return;
        }
        if (complete()) {
            endWith(window, SearchWindow::Message::EveryPlayFound);
            return;
        }
        // The plays up to the window's next turn, as far as they are ready, a bounded
        // number at a time (with no worker this thread makes them); after a Stop that
        // came before any play was taken, the one play that ends it.
        const std::uint32_t due = gate_.remaining();
        const std::uint32_t want = stopRequested_ ? 1 : std::min(due, TakeAtOnce);
        std::uint32_t taken = 0;
        try {
            taken = takeAndRecord(window, want);
        } catch (...) {
            endFailed(window, std::current_exception());
            return;
        }
        // The play that completes the census ends the search.
        if (complete()) {
            endWith(window, SearchWindow::Message::EveryPlayFound);
            return;
        }
        if (taken == due) {
            gate_.skip(due - 1);
            gate_.due();
            if (!handOver(window))
                return;
        } else {
            gate_.skip(taken);
            // Fewer than asked for: the rest is not ready yet.
            if (taken < want && !waitPoint(window))
                return;
        }
        // A Stop takes effect at the end of a play: of the last one taken, or, when it
        // came while this thread waited for the next, of that one.
        if (stopRequested_ && taken > 0)
            return;
    }
}

std::uint32_t RandomSearch::takeAndRecord(const SearchWindow &window, std::uint32_t want)
{
    // Left by a recording that failed: they come first.
    recordNew(window);
    // A window that sleeps is woken when plays are ready: its thread does not wait here,
    // but for the one play that ends a Stop, as long as a hand-over, so that a window whose
    // event loop never rests (a zero-interval timer) does not spin through that wait.
    const bool waitHere = !windowSleeps_ || stopRequested_;
    const auto taken = static_cast<std::uint32_t>(
        pipeline_->take(want, newPlays_, waitHere ? WaitForWorkers : std::chrono::microseconds{0}));
    recordNew(window);
    if (const std::exception_ptr failure = pipeline_->takeFailure())
        std::rethrow_exception(failure);
    return taken;
}

void RandomSearch::recordNew(const SearchWindow &window)
{
    if (newPlays_.empty())
        return;
    std::size_t recorded = 0;
    const auto captionFollows = [&] {
        if (recorded > 0)
            caption_ = window.isMinimized() ? Caption::counted(recording_.PlayCount())
                                            : Caption::fixed(Caption::Text::Title);
    };
    try {
        while (recorded < newPlays_.size()) {
            const PlayPipeline::NewPlay &made = newPlays_[recorded];
            const std::int32_t n = RecordPlay(recording_, made.play);
            // Counted as recorded before the history takes it: a play is never recorded twice.
            ++recorded;
            history_.add(made.number + 1, static_cast<std::uint64_t>(n));
        }
    } catch (...) {
        newPlays_.erase(newPlays_.begin(), newPlays_.begin() + static_cast<std::ptrdiff_t>(recorded));
        captionFollows();
        throw;
    }
    newPlays_.clear();
    captionFollows();
}

std::int32_t RandomSearch::recordOpenedPlays(std::span<const std::uint32_t> words)
{
    if (!pipeline_ || !classes_)
        return 0;
    std::int32_t recorded = 0;
    for (const std::uint32_t word : words) {
        const std::uint32_t number = PlayClasses::classOf(word);
        if (pipeline_->isFound(number))
            continue;
        // Recorded first: a recording that throws leaves its class to be found again.
        RecordPlay(recording_, classes_->play(word));
        pipeline_->markFound(number);
        ++recorded;
    }
    // On the chart the opened plays come at the plays made so far (at least one, as it counts from 1).
    if (recorded > 0)
        history_.add(std::max<std::uint64_t>(playsTaken(), 1), static_cast<std::uint64_t>(recording_.PlayCount()));
    return recorded;
}

bool RandomSearch::waitPoint(SearchWindow &window)
{
    // A window that sleeps does so until the next plays are ready or an event comes: as
    // many plays as half the workers' ring holds, so that it wakes seldom and they never
    // run out of room, or after a Stop the one play that ends it.
    if (windowSleeps_ && pipeline_->wakeWhenReady(stopRequested_ ? 1 : std::numeric_limits<std::uint64_t>::max())) {
        const bool ending = window.pumpEvents(SearchWindow::PumpPoint::Sleep).endProgram;
        pipeline_->cancelWake();
        return !ending;
    }
    return !window.pumpEvents(SearchWindow::PumpPoint::Wait).endProgram;
}

void RandomSearch::endFailed(SearchWindow &window, const std::exception_ptr &failure)
{
    try {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception &error) {
            failure_ = error.what();
        } catch (...) {
            failure_ = "unknown failure";
        }
    } catch (...) {
        failure_.clear(); // not even the memory for its words
    }
    // The new plays taken before the failure are recorded before the window is told, as
    // far as that can be done now; the rest wait for the next Start.
    try {
        recordNew(window);
    } catch (...) {
    }
    endWith(window, SearchWindow::Message::SearchFailed);
}

void RandomSearch::endWith(SearchWindow &window, SearchWindow::Message message)
{
    stopRequested_ = true;
    window.showMessage(message);
}

} // namespace vantrel
