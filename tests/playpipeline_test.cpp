// own
#include "playchecks.h"
#include "referenceplays.h"

// search
#include "search/playpipeline.h"

// Std
#include <gtest/gtest.h>
#include <chrono>
#include <random>
#include <thread>

namespace vantrel {
namespace {

using testing::ReferenceNewPlay;
using Clock = std::chrono::steady_clock;

constexpr std::uint64_t Seed = 86'399;
// The scan compares every play with every recorded one: a few thousand plays.
constexpr std::uint64_t ScannedPlays = 8000;

const std::vector<ReferenceNewPlay> &scannedReference()
{
    static const std::vector<ReferenceNewPlay> found = testing::ReferenceNewPlays(Seed, ScannedPlays, true);
    return found;
}

class PlayPipelineTest : public ::testing::Test, protected testing::BuiltTables {
protected:

    // Takes until target plays are taken, in chunks drawn from the schedule; a hang
    // guard only, the verdict does not depend on the clock.
    void takeUntil(PlayPipeline &pipeline, std::uint64_t target, std::mt19937 &schedule,
                   std::vector<PlayPipeline::NewPlay> &found)
    {
        const std::uint64_t chunks[] = {1, 2, 7, 16, 100, 999, 2048, 5000};
        const Clock::time_point guard = Clock::now() + std::chrono::seconds(60);
        while (pipeline.taken() < target) {
            ASSERT_LT(Clock::now(), guard) << "no plays came";
            const std::uint64_t want = std::min(chunks[schedule() % 8], target - pipeline.taken());
            const std::uint64_t before = pipeline.taken();
            const std::uint64_t got = pipeline.take(want, found, std::chrono::milliseconds(1));
            ASSERT_LE(got, want);
            ASSERT_EQ(pipeline.taken(), before + got);
        }
    }

    // With the consumer not asking, every worker ends up asleep.
    static void waitUntilAsleep(const PlayPipeline &pipeline)
    {
        const Clock::time_point guard = Clock::now() + std::chrono::seconds(60);
        while (pipeline.sleepingWorkers() < pipeline.workers()) {
            ASSERT_LT(Clock::now(), guard) << "workers still awake";
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    static void expectSame(const std::vector<PlayPipeline::NewPlay> &found,
                           const std::vector<ReferenceNewPlay> &expected, std::size_t count)
    {
        ASSERT_GE(found.size(), count);
        ASSERT_GE(expected.size(), count);
        for (std::size_t n = 0; n < count; ++n) {
            ASSERT_EQ(found[n].number, expected[n].number) << "new play " << n;
            ASSERT_EQ(found[n].play, expected[n].play) << "new play " << n;
            ASSERT_EQ(found[n].board, expected[n].board) << "new play " << n;
        }
    }
};

struct PipelineCase {
    int workers;
    PlayPipelineShape shape;
};

// Every worker count and a few buffer shapes give the plain scan's sequence of new
// plays, taken in chunks of every size, with the consumer stopping at random plays
// while the workers run ahead and fall asleep.
TEST_F(PlayPipelineTest, NewPlaysAreThePlainScansWithAnyNumberOfWorkers)
{
    const std::vector<ReferenceNewPlay> &expected = scannedReference();
    ASSERT_GT(expected.size(), 1000u);
    ASSERT_LT(expected.size(), ScannedPlays - 500) << "too few duplicates to test";
    const PlayPipelineShape standard;
    const PlayPipelineShape tiny{16, 2, 3};
    const PlayPipelineShape oneShard{1000, 1, 1};
    const PipelineCase cases[] = {{0, standard}, {1, standard}, {2, standard}, {3, standard}, {14, standard},
                                  {0, tiny},     {1, tiny},     {3, tiny},     {14, tiny},    {0, oneShard},
                                  {2, oneShard}, {14, oneShard}};
    std::mt19937 schedule(5);
    for (const PipelineCase &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.workers << " workers, blocks of " << c.shape.blockPlays << ", "
                                          << c.shape.shards << " shards");
        PlayPipeline pipeline(jumps, startRotationals, rotationals, Seed, c.workers, c.shape);
        ASSERT_EQ(pipeline.workers(), c.workers);
        std::vector<PlayPipeline::NewPlay> found;
        while (pipeline.taken() < ScannedPlays) {
            const std::uint64_t stopAt = std::min<std::uint64_t>(ScannedPlays, pipeline.taken() + 1 + schedule() % 3000);
            ASSERT_NO_FATAL_FAILURE(takeUntil(pipeline, stopAt, schedule, found));
            ASSERT_EQ(pipeline.taken(), stopAt);
            std::size_t expectedSoFar = 0;
            while (expectedSoFar < expected.size() && expected[expectedSoFar].number < stopAt)
                ++expectedSoFar;
            ASSERT_EQ(found.size(), expectedSoFar) << "stopped at play " << stopAt;
            ASSERT_NO_FATAL_FAILURE(expectSame(found, expected, found.size()));
            if (schedule() % 3 == 0) {
                ASSERT_NO_FATAL_FAILURE(waitUntilAsleep(pipeline));
            }
        }
        // Asleep, the workers have tested every block they made, and no more.
        ASSERT_NO_FATAL_FAILURE(waitUntilAsleep(pipeline));
        EXPECT_GE(pipeline.classesFound(), expected.size());
    }
}

// Over a longer run, many workers on small blocks give what the consumer alone
// gives, and both what a set of the plain class names gives.
TEST_F(PlayPipelineTest, ManyWorkersAgreeWithNoneOverALongRun)
{
    constexpr std::uint64_t Plays = 50'000;
    const std::vector<ReferenceNewPlay> expected = testing::ReferenceNewPlays(Seed, Plays, false);
    for (const PipelineCase &c : {PipelineCase{0, {}}, PipelineCase{14, {64, 4, 16}}}) {
        PlayPipeline pipeline(jumps, startRotationals, rotationals, Seed, c.workers, c.shape);
        std::vector<PlayPipeline::NewPlay> found;
        std::mt19937 schedule(static_cast<std::uint32_t>(c.workers));
        ASSERT_NO_FATAL_FAILURE(takeUntil(pipeline, Plays, schedule, found));
        ASSERT_EQ(found.size(), expected.size()) << c.workers << " workers";
        ASSERT_LT(found.size(), Plays * 9 / 10) << "too few duplicates to test";
        ASSERT_NO_FATAL_FAILURE(expectSame(found, expected, found.size()));
        for (const PlayPipeline::NewPlay &made : found)
            ASSERT_EQ(testing::playFault(jumps, made.play), "") << "play " << made.number;
    }
}

// Ending joins the workers from any state: never taken, running, asleep.
TEST_F(PlayPipelineTest, EndingJoinsTheWorkersFromAnyState)
{
    std::vector<PlayPipeline::NewPlay> found;
    for (int state = 0; state < 3; ++state) {
        PlayPipeline pipeline(jumps, startRotationals, rotationals, Seed, 14, {32, 2, 4});
        if (state >= 1)
            pipeline.take(500, found, std::chrono::milliseconds(5));
        if (state == 2) {
            ASSERT_NO_FATAL_FAILURE(waitUntilAsleep(pipeline));
        }
    }
    EXPECT_GT(PlayPipeline::defaultWorkers(), 0);
}

} // namespace
} // namespace vantrel
