// own
#include "playchecks.h"
#include "referenceplays.h"

// search
#include "search/plays/playclasses.h"
#include "search/plays/playpipeline.h"
#include "search/plays/workerthreads.h"

// Std
#include <gtest/gtest.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <iostream>
#include <random>
#include <stdexcept>
#include <thread>

#ifdef __linux__
#include <unistd.h>
#endif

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

// By a set of the plain class names: beyond a full ring of the largest shape tested.
constexpr std::uint64_t SetPlays = 240'000;
const std::vector<ReferenceNewPlay> &setReference()
{
    static const std::vector<ReferenceNewPlay> found = testing::ReferenceNewPlays(Seed, SetPlays, false);
    return found;
}

// The new plays among the first plays of a reference.
std::size_t newAmongFirst(const std::vector<ReferenceNewPlay> &reference, std::uint64_t plays)
{
    std::size_t n = 0;
    while (n < reference.size() && reference[n].number < plays)
        ++n;
    return n;
}

PlayRecord recordOf(const PackedPlay &packed)
{
    PlayRecord play;
    play.StartHole = packed.startHole;
    for (int m = 1; m <= MoveSlotCount; ++m)
        play.Moves[m] = packed.moves[m - 1];
    play.PegsLeft = 14 - play.moveCount();
    return play;
}

class PlayPipelineTest : public ::testing::Test, protected testing::BuiltTables {
protected:
    // The class tables, built once for every test.
    const PlayClasses &classes()
    {
        static const PlayClasses built = [this] {
            PlayCounts every(jumps);
            return PlayClasses(jumps, startRotationals, rotationals, every);
        }();
        return built;
    }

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
            const std::size_t foundBefore = found.size();
            const std::uint64_t got = pipeline.take(want, found, std::chrono::milliseconds(1));
            ASSERT_LE(got, want);
            ASSERT_EQ(pipeline.taken(), before + got);
            ASSERT_LE(found.size() - foundBefore, got);
        }
    }

    // With the consumer not asking, every worker ends up asleep; then a take of all they
    // made, without waiting, gets all of it: the ring full but for what was taken of the
    // block in hand.
    static void waitUntilAsleep(PlayPipeline &pipeline, std::vector<PlayPipeline::NewPlay> *found = nullptr)
    {
        const Clock::time_point guard = Clock::now() + std::chrono::seconds(60);
        while (pipeline.sleepingWorkers() < pipeline.workers()) {
            ASSERT_LT(Clock::now(), guard) << "workers still awake";
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (found == nullptr || pipeline.workers() == 0)
            return;
        const std::uint64_t blockPlays = pipeline.shape().blockPlays;
        const std::uint64_t made = pipeline.slotCount() * blockPlays - pipeline.taken() % blockPlays;
        ASSERT_EQ(pipeline.take(made, *found), made) << "asleep, the workers had not made all";
    }

    static void expectSame(const std::vector<PlayPipeline::NewPlay> &found,
                           const std::vector<ReferenceNewPlay> &expected, std::size_t count)
    {
        ASSERT_GE(found.size(), count);
        ASSERT_GE(expected.size(), count);
        for (std::size_t n = 0; n < count; ++n) {
            ASSERT_EQ(found[n].number, expected[n].number) << "new play " << n;
            ASSERT_EQ(recordOf(found[n].play), expected[n].play) << "new play " << n;
            ASSERT_EQ(found[n].play.endBits, expected[n].board.bits()) << "new play " << n;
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
    const PlayPipelineShape tiny{16, 2};
    const PlayPipelineShape onePlay{1, 1};
    const PlayPipelineShape twoSlots{1000, 1};
    const PipelineCase cases[] = {{0, standard}, {1, standard}, {2, standard},  {3, standard},  {14, standard},
                                  {0, tiny},     {1, tiny},     {3, tiny},      {14, tiny},     {0, onePlay},
                                  {1, onePlay},  {2, onePlay},  {14, onePlay},  {0, twoSlots},  {2, twoSlots},
                                  {14, twoSlots}};
    std::mt19937 schedule(5);
    for (const PipelineCase &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.workers << " workers, blocks of " << c.shape.blockPlays << ", "
                                          << c.shape.slotsPerWorker << " slots a worker");
        PlayPipeline pipeline(jumps, classes(), Seed, c.workers, PlayPath::Portable, c.shape);
        ASSERT_EQ(pipeline.workers(), c.workers);
        std::vector<PlayPipeline::NewPlay> found;
        while (pipeline.taken() < ScannedPlays) {
            const std::uint64_t stopAt = std::min<std::uint64_t>(ScannedPlays, pipeline.taken() + 1 + schedule() % 3000);
            ASSERT_NO_FATAL_FAILURE(takeUntil(pipeline, stopAt, schedule, found));
            ASSERT_EQ(pipeline.taken(), stopAt);
            ASSERT_EQ(found.size(), newAmongFirst(expected, stopAt)) << "stopped at play " << stopAt;
            ASSERT_NO_FATAL_FAILURE(expectSame(found, expected, found.size()));
            ASSERT_EQ(pipeline.classesFound(), found.size());
            if (schedule() % 3 == 0) {
                ASSERT_NO_FATAL_FAILURE(waitUntilAsleep(pipeline));
            }
        }
        // Asleep, the workers have made every block of the ring, and a take gets them all.
        ASSERT_NO_FATAL_FAILURE(waitUntilAsleep(pipeline, &found));
        ASSERT_LE(pipeline.taken(), SetPlays);
        ASSERT_EQ(found.size(), newAmongFirst(setReference(), pipeline.taken()));
        ASSERT_NO_FATAL_FAILURE(expectSame(found, setReference(), found.size()));
        EXPECT_EQ(pipeline.classesFound(), found.size());
    }
}

// Over a longer run, many workers on small blocks give what the consumer alone
// gives, and both what a set of the plain class names gives; so does every way of
// making plays that the processor has.
TEST_F(PlayPipelineTest, ManyWorkersAgreeWithNoneOverALongRunOnEveryPath)
{
    constexpr std::uint64_t Plays = 50'000;
    const std::vector<ReferenceNewPlay> &expected = setReference();
    for (const PlayPath path : PlayMaker::paths()) {
        if (!PlayMaker::available(path)) {
            std::cout << "[ SKIPPED  ] path " << PlayMaker::name(path) << ": not available on this machine\n";
            continue;
        }
        for (const PipelineCase &c : {PipelineCase{0, {}}, PipelineCase{14, {64, 4}}}) {
            SCOPED_TRACE(::testing::Message() << "path " << PlayMaker::name(path) << ", " << c.workers << " workers");
            PlayPipeline pipeline(jumps, classes(), Seed, c.workers, path, c.shape);
            ASSERT_EQ(pipeline.path(), path);
            std::vector<PlayPipeline::NewPlay> found;
            std::mt19937 schedule(static_cast<std::uint32_t>(c.workers));
            ASSERT_NO_FATAL_FAILURE(takeUntil(pipeline, Plays, schedule, found));
            ASSERT_EQ(found.size(), newAmongFirst(expected, Plays));
            ASSERT_LT(found.size(), Plays * 9 / 10) << "too few duplicates to test";
            ASSERT_NO_FATAL_FAILURE(expectSame(found, expected, found.size()));
            for (const PlayPipeline::NewPlay &made : found)
                ASSERT_EQ(testing::playFault(jumps, recordOf(made.play)), "") << "play " << made.number;
        }
    }
}

// A shape that would loop or never hand over is refused in every build.
TEST_F(PlayPipelineTest, RefusesShapesThatCannotWork)
{
    struct Case {
        int workers;
        PlayPipelineShape shape;
    };
    const Case cases[] = {{2, {0, 8}},
                          {0, {0, 8}},
                          {2, {PlayPipelineShape::MaxBlockPlays + 1, 8}},
                          {2, {2048, 0}},
                          {0, {2048, 0}},
                          {-1, {}}};
    for (const Case &c : cases)
        EXPECT_THROW(PlayPipeline(jumps, classes(), Seed, c.workers, PlayPath::Portable, c.shape),
                     std::invalid_argument)
            << c.workers << " workers, blocks of " << c.shape.blockPlays << ", " << c.shape.slotsPerWorker
            << " slots a worker";
    EXPECT_NO_THROW(PlayPipeline(jumps, classes(), Seed, 1, PlayPath::Portable, {1, 1}));
}

#ifdef __linux__
// Each of this process's threads: its name and its nice value.
struct ThreadState {
    std::string name;
    int niceness = 0;
};
std::map<long, ThreadState> threadStates()
{
    std::map<long, ThreadState> threads;
    for (const auto &entry : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream stat(entry.path() / "stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // The name in parentheses, then the state and fields 4 to 19, of which 19 is the nice value.
        ThreadState &state = threads[std::stol(entry.path().filename().string())];
        state.name = text.substr(text.find('(') + 1, text.rfind(')') - text.find('(') - 1);
        std::istringstream rest(text.substr(text.rfind(')') + 2));
        std::string field;
        for (int n = 3; n <= 19 && rest >> field; ++n)
            if (n == 19)
                state.niceness = std::stoi(field);
    }
    return threads;
}

// The workers run behind the thread that takes their plays, the window's in the program.
TEST_F(PlayPipelineTest, WorkersRunAtALowerPriorityThanTheConsumer)
{
    const int own = threadStates().at(static_cast<long>(gettid())).niceness;
    PlayPipeline pipeline(jumps, classes(), Seed, 3, PlayPath::Portable, {64, 1});
    ASSERT_NO_FATAL_FAILURE(waitUntilAsleep(pipeline));
    int workers = 0;
    for (const auto &[thread, state] : threadStates()) {
        if (state.name != WorkerThreadName)
            continue;
        ++workers;
        EXPECT_GT(state.niceness, std::min(own, 18)) << "thread " << thread;
    }
    EXPECT_EQ(workers, 3);
    EXPECT_EQ(threadStates().at(static_cast<long>(gettid())).niceness, own) << "the consumer's own priority changed";
}
#endif

// Ending joins the workers from any state: never taken, running, asleep.
TEST_F(PlayPipelineTest, EndingJoinsTheWorkersFromAnyState)
{
    std::vector<PlayPipeline::NewPlay> found;
    for (int state = 0; state < 3; ++state) {
        PlayPipeline pipeline(jumps, classes(), Seed, 14, PlayPath::Portable, {32, 2});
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
