#pragma once

// own
#include "search/collectionhistory.h"
#include "search/plays/playpipeline.h"
#include "searchdriver.h"

// board
#include "board/playcensus.h"
#include "board/rotations.h"

// platform
#include "platform/workerthreads.h"

// Std
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

class PlayClasses;

// The random search of frmMainR: random plays from random start holes, each kept
// only when it is new up to the two rotations of the board. Its step is a play.
//
// The plays are made ahead by a PlayPipeline's workers; the window's thread takes them
// in the order of their numbers and records the new ones, so the recording is the one
// thread's sequence with any number of workers. Each play taken is a pump point. With a
// window that can sleep, its thread sleeps while it waits for the workers.
//
// The search ends by itself as at a Stop, and says why, when every play there is has
// been found, and when something fails (a worker, or a recording for want of memory);
// what was recorded stays, and after a failure a Start goes on where it stopped.
class RandomSearch : public SearchDriver {
public:
    // Without a seed the plays are seeded from the seconds since midnight at the first
    // load. workers: the threads that make plays ahead, with none the window's thread makes
    // them itself; by default one a processor this process may use. path: how plays are
    // made, for tests and the benchmark; by default the fastest measured on this processor. hooks: for tests and the benchmark (PlayPipelineHooks).
    explicit RandomSearch(std::optional<std::uint32_t> seed = std::nullopt, std::optional<int> workers = std::nullopt,
                          std::optional<PlayPath> path = std::nullopt, PlayPipelineHooks hooks = {});
    ~RandomSearch() override;

    // The plays taken since the first load, recorded or dropped.
    std::uint64_t playsTaken() const { return pipeline_ ? pipeline_->taken() : 0; }
    // The threads that make plays ahead: those asked for until the first load, then those
    // that started.
    int workers() const { return pipeline_ ? pipeline_->workers() : workers_; }
    // How the plays are made now: the path asked for, or the one measured fastest on this
    // processor once a worker has measured them, until then the one that runs unmeasured.
    PlayPath path() const;
    // A choice of path as the log says it: the path, and the rates measured where it was.
    static std::string describe(const PathChoice &choice);
    // The distinct plays there are in each tally class: known from the first load's set-up.
    const std::optional<PlayCensus> &census() const { return census_; }
    // Every play there is has been found: the search has ended for good.
    bool complete() const { return pipeline_ && pipeline_->complete() && newPlays_.empty(); }
    // The failure the search last stopped on, in the engine's words; empty when none.
    const std::string &failure() const { return failure_; }
    // The duplicate index and the class tables; the workers' buffers apart.
    std::size_t indexBytes() const { return pipeline_ ? pipeline_->indexBytes() : 0; }
    std::size_t bufferBytes() const { return pipeline_ ? pipeline_->bufferBytes() : 0; }
    const PlayPipeline *pipeline() const { return pipeline_.get(); }
    // The distinct plays recorded against the plays made, since the first load.
    const CollectionHistory &history() const { return history_; }
    // The tables the set-up built, for what is worked out from them.
    const StartRotationals &startRotationals() const { return startRotationals_; }
    // The class numbers of plays: from the first load's set-up on, null before.
    const PlayClasses *classes() const { return classes_.get(); }

    // While held, the steps make and take no play: they hand over to the window and wait,
    // as while a collection is opened into it, and go on where they were when let go.
    void holdSteps(bool held) { held_ = held; }
    bool stepsHeld() const { return held_; }
    // Records the plays of these words (PlayClasses::word), in order, as found before the plays
    // still to take, each unless its class is found already; from the first load's set-up on.
    // Returns how many were recorded; what the search then makes is new to all of them.
    std::int32_t recordOpenedPlays(std::span<const std::uint32_t> words);

private:
    void startFirstLoad() override;
    bool buildOwnTables(SearchWindow &window) override;
    void finishFirstLoad() override;
    void runSteps(SearchWindow &window) override;

    // Takes the plays up to the window's next turn and records the new ones; a failure
    // on the way, a worker's included, is thrown.
    std::uint32_t takeAndRecord(const SearchWindow &window, std::uint32_t want);
    // Records the new plays taken and not yet recorded; the caption follows the last one.
    void recordNew(const SearchWindow &window);
    // The window's turn while the workers catch up; false when the program is ending.
    bool waitPoint(SearchWindow &window);
    // Ends the steps as a Stop does, with the window told why.
    void endWith(SearchWindow &window, SearchWindow::Message message);
    void endFailed(SearchWindow &window, const std::exception_ptr &failure);

    const std::optional<std::uint32_t> fixedSeed_;
    const int workers_;
    const std::optional<PlayPath> path_;
    PlayPipelineHooks hooks_;
    std::uint32_t seed_ = 0;
    StartRotationals startRotationals_;
    Rotationals rotationals_;
    std::optional<PlayCensus> census_;
    std::unique_ptr<PlayClasses> classes_;
    // Taken and new, not yet recorded: a recording that failed leaves the rest here.
    std::vector<PlayPipeline::NewPlay> newPlays_;
    std::string failure_;
    bool wakeAsked_ = false;
    bool windowSleeps_ = false;
    bool held_ = false;
    CollectionHistory history_;
    // Last: its workers are stopped and joined before the tables they read go.
    std::unique_ptr<PlayPipeline> pipeline_;
};

} // namespace vantrel
