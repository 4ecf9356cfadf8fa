#pragma once

// own
#include "search/plays/playcensus.h"
#include "search/plays/playclasses.h"
#include "search/plays/playpipeline.h"
#include "searchdriver.h"

// board
#include "board/rotations.h"

// Std
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vantrel {

// The random search of frmMainR: random plays from random start holes, each kept
// only when it is new up to the two rotations of the board. Its step is a play.
//
// The plays are made ahead by a PlayPipeline's workers; the window's thread takes them
// in the order of their numbers and records the new ones, so the recording is the one
// thread's sequence with any number of workers. Each play taken is a pump point.
class RandomSearch : public SearchDriver {
public:
    // Without a seed the plays are seeded from the seconds since midnight at the first
    // load. workers: the threads that make plays ahead; with none the window's thread
    // makes them itself. path: how plays are made, for tests and the benchmark.
    explicit RandomSearch(std::optional<std::uint32_t> seed = std::nullopt,
                          int workers = PlayPipeline::defaultWorkers(), PlayPath path = PlayMaker::chosenPath());

    // The plays taken since the first load, recorded or dropped.
    std::uint64_t playsMade() const { return pipeline_ ? pipeline_->taken() : 0; }
    int workers() const { return workers_; }
    // How the plays are made: the path asked for, or the portable one where the processor lacks it.
    PlayPath path() const { return PlayMaker::available(path_) ? path_ : PlayPath::Portable; }
    // The distinct plays there are in each tally class: known from the first load's set-up.
    const std::optional<PlayCensus> &census() const { return census_; }
    // The duplicate index and the class tables; the workers' buffers apart.
    std::size_t indexBytes() const { return pipeline_ ? pipeline_->indexBytes() : 0; }
    std::size_t bufferBytes() const { return pipeline_ ? pipeline_->bufferBytes() : 0; }
    const PlayPipeline *pipeline() const { return pipeline_.get(); }

private:
    void startFirstLoad() override;
    bool buildOwnTables(SearchWindow &window) override;
    void finishFirstLoad() override;
    void runSteps(SearchWindow &window) override;

    // Records the new plays just taken; the caption follows the last one.
    void recordNew(const SearchWindow &window);
    // The window's turn while the workers catch up, when its clock says it is due; false
    // when the program is ending.
    bool waitPoint(SearchWindow &window);

    const std::optional<std::uint32_t> fixedSeed_;
    const int workers_;
    const PlayPath path_;
    std::uint32_t seed_ = 0;
    StartRotationals startRotationals_;
    Rotationals rotationals_;
    std::optional<PlayCensus> census_;
    std::unique_ptr<PlayClasses> classes_;
    std::vector<PlayPipeline::NewPlay> newPlays_;
    // Last: its workers are stopped and joined before the tables they read go.
    std::unique_ptr<PlayPipeline> pipeline_;
};

} // namespace vantrel
