// own
#include "nearlycomplete.h"
#include "playchecks.h"
#include "referenceplays.h"
#include "workerleash.h"

// search
#include "search/plays/playclasses.h"
#include "search/plays/kernels/playmaker.h"
#include "search/plays/playpipeline.h"

// platform
#include "platform/workerthreads.h"

// Std
#include <gtest/gtest.h>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <iostream>
#include <random>
#include <stdexcept>
#include <system_error>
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
    play.PegsLeft = static_cast<std::int16_t>(14 - play.moveCount());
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

// Waits (a hang guard only) until the pipeline's workers have all ended.
void waitUntilEnded(const PlayPipeline &pipeline)
{
    const Clock::time_point guard = Clock::now() + std::chrono::seconds(60);
    while (pipeline.liveWorkers() > 0) {
        ASSERT_LT(Clock::now(), guard) << "workers still running";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// With every class found but a few, the pipeline finds exactly the first play of each
// of those, stops taking at the one that completes the census, and its workers end.
TEST_F(PlayPipelineTest, CompletesAtTheFirstPlayOfTheLastClassAndItsWorkersEnd)
{
    const std::vector<ReferenceNewPlay> &reference = setReference();
    const std::vector<std::size_t> last = {0, 3, 50, 400, 2000};
    std::vector<ReferenceNewPlay> expected;
    std::vector<PlayRecord> plays;
    for (const std::size_t n : last) {
        expected.push_back(reference.at(n));
        plays.push_back(reference.at(n).play);
    }
    PlayPipeline::Hooks hooks;
    hooks.foundBefore = testing::EveryClassFoundBut(plays);
    for (const PipelineCase &c : {PipelineCase{0, {}}, PipelineCase{1, {}}, PipelineCase{3, {64, 2}},
                                  PipelineCase{14, {}}}) {
        SCOPED_TRACE(::testing::Message() << c.workers << " workers");
        PlayPipeline pipeline(jumps, classes(), Seed, c.workers, PlayPath::Portable, c.shape, hooks);
        EXPECT_EQ(pipeline.classesFound(), PlayClasses::Count - last.size());
        std::vector<PlayPipeline::NewPlay> found;
        std::mt19937 schedule(3);
        const Clock::time_point guard = Clock::now() + std::chrono::seconds(60);
        while (!pipeline.complete()) {
            ASSERT_LT(Clock::now(), guard) << "never complete";
            pipeline.take(1 + schedule() % 5000, found, std::chrono::milliseconds(1));
        }
        ASSERT_NO_FATAL_FAILURE(expectSame(found, expected, expected.size()));
        EXPECT_EQ(found.size(), expected.size());
        EXPECT_EQ(pipeline.taken(), expected.back().number + 1);
        EXPECT_EQ(pipeline.classesFound(), PlayClasses::Count);
        // Nothing more is taken, and no worker goes on.
        EXPECT_EQ(pipeline.take(5000, found, std::chrono::milliseconds(1)), 0u);
        EXPECT_FALSE(pipeline.wakeWhenReady(1));
        ASSERT_NO_FATAL_FAILURE(waitUntilEnded(pipeline));
        EXPECT_EQ(pipeline.takeFailure(), nullptr);
    }

    // Complete from the start: no worker starts, and nothing is taken.
    hooks.foundBefore = [](std::uint32_t) { return true; };
    PlayPipeline full(jumps, classes(), Seed, 3, PlayPath::Portable, {}, hooks);
    std::vector<PlayPipeline::NewPlay> found;
    EXPECT_TRUE(full.complete());
    EXPECT_EQ(full.workers(), 0);
    EXPECT_EQ(full.take(100, found, std::chrono::milliseconds(1)), 0u);
    EXPECT_TRUE(found.empty());
}

// A worker that throws ends alone and is heard of; the plays it did not make are made by
// the others, or by the consumer once none is left: the sequence stays the same.
TEST_F(PlayPipelineTest, AWorkerThatFailsEndsAloneAndItsPlaysAreMadeAllTheSame)
{
    constexpr std::uint64_t Plays = 50'000;
    struct Case {
        const char *name;
        int workers;
        PlayPipelineShape shape;
        int failing; // workers that end by a failure
        bool everyBlock;
    };
    const Case cases[] = {{"one of three fails at block 5", 3, {256, 4}, 1, false},
                          {"the only worker fails at its first block", 1, {256, 4}, 1, true},
                          {"every worker fails", 3, {256, 4}, 3, true},
                          {"one of fourteen fails, small blocks", 14, {16, 2}, 1, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<bool> failed{false};
        PlayPipeline::Hooks hooks;
        hooks.makingBlock = [&](std::uint64_t block) {
            if (c.everyBlock || (block == 5 && !failed.exchange(true)))
                throw std::bad_alloc();
        };
        PlayPipeline pipeline(jumps, classes(), Seed, c.workers, PlayPath::Portable, c.shape, hooks);
        std::vector<PlayPipeline::NewPlay> found;
        std::mt19937 schedule(11);
        ASSERT_NO_FATAL_FAILURE(takeUntil(pipeline, Plays, schedule, found));
        ASSERT_EQ(found.size(), newAmongFirst(setReference(), Plays));
        ASSERT_NO_FATAL_FAILURE(expectSame(found, setReference(), found.size()));
        int failures = 0;
        const Clock::time_point guard = Clock::now() + std::chrono::seconds(60);
        while (failures < c.failing) {
            ASSERT_LT(Clock::now(), guard) << failures << " failures heard of";
            if (const std::exception_ptr failure = pipeline.takeFailure()) {
                ++failures;
                EXPECT_THROW(std::rethrow_exception(failure), std::bad_alloc);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(pipeline.takeFailure(), nullptr);
        EXPECT_EQ(pipeline.workers(), c.workers);
        EXPECT_EQ(pipeline.liveWorkers(), c.workers - c.failing);
    }
}

// A thread the system will not start ends the starting: the pipeline goes on with the
// workers that started, or with none, and gives the same sequence.
TEST_F(PlayPipelineTest, AThreadThatCannotStartIsDoneWithout)
{
    constexpr std::uint64_t Plays = 20'000;
    for (const int failingStart : {0, 1, 2}) {
        SCOPED_TRACE(::testing::Message() << "worker " << failingStart << " of 3 fails to start");
        PlayPipeline::Hooks hooks;
        hooks.startingWorker = [&](int worker) {
            if (worker == failingStart)
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        };
        std::optional<PlayPipeline> pipeline;
        ASSERT_NO_THROW(pipeline.emplace(jumps, classes(), Seed, 3, PlayPath::Portable, PlayPipelineShape{}, hooks));
        EXPECT_EQ(pipeline->workers(), failingStart);
        std::vector<PlayPipeline::NewPlay> found;
        std::mt19937 schedule(2);
        ASSERT_NO_FATAL_FAILURE(takeUntil(*pipeline, Plays, schedule, found));
        ASSERT_EQ(found.size(), newAmongFirst(setReference(), Plays));
        ASSERT_NO_FATAL_FAILURE(expectSame(found, setReference(), found.size()));
        EXPECT_EQ(pipeline->takeFailure(), nullptr);
    }
}

// A new play is kept before it is marked found: when its push fails, the plays before it
// are taken, it is not, and the next take finds it new again.
TEST_F(PlayPipelineTest, APushThatFailsLosesNoPlay)
{
    constexpr std::uint64_t Plays = 20'000;
    const std::vector<ReferenceNewPlay> &expected = setReference();
    for (const int workers : {0, 3}) {
        for (const std::size_t failing : {std::size_t{0}, std::size_t{1}, std::size_t{777}}) {
            SCOPED_TRACE(::testing::Message() << workers << " workers, new play " << failing << "'s push fails");
            const std::uint64_t failingPlay = expected.at(failing).number;
            bool failed = false;
            PlayPipeline::Hooks hooks;
            hooks.keepingPlay = [&](std::uint64_t play) {
                if (play == failingPlay && !failed) {
                    failed = true;
                    throw std::bad_alloc();
                }
            };
            PlayPipeline pipeline(jumps, classes(), Seed, workers, PlayPath::Portable, {256, 4}, hooks);
            std::vector<PlayPipeline::NewPlay> found;
            const Clock::time_point guard = Clock::now() + std::chrono::seconds(60);
            bool thrown = false;
            while (pipeline.taken() < Plays) {
                ASSERT_LT(Clock::now(), guard) << "no plays came";
                try {
                    pipeline.take(std::min<std::uint64_t>(1000, Plays - pipeline.taken()), found,
                                  std::chrono::milliseconds(1));
                } catch (const std::bad_alloc &) {
                    thrown = true;
                    EXPECT_EQ(pipeline.taken(), failingPlay);
                    EXPECT_EQ(found.size(), failing);
                    EXPECT_EQ(pipeline.classesFound(), failing);
                }
            }
            EXPECT_TRUE(thrown);
            ASSERT_EQ(found.size(), newAmongFirst(expected, Plays));
            ASSERT_NO_FATAL_FAILURE(expectSame(found, expected, found.size()));
        }
    }
}

// Armed when the next plays are held back, the wake comes once they are made, whether the
// consumer waits for the next play (after a Stop) or for half the ring; with the workers
// let out, the sleep that only the wake ends always ends.
TEST_F(PlayPipelineTest, TheWakeComesOnceThePlaysAreMade)
{
    constexpr std::uint64_t Plays = 60'000;
    for (const PipelineCase &c : {PipelineCase{1, {}}, PipelineCase{3, {64, 2}}, PipelineCase{14, {16, 1}}}) {
        SCOPED_TRACE(::testing::Message() << c.workers << " workers");
        struct Wake {
            std::mutex mutex;
            std::condition_variable woken;
            bool called = false;
        } wake;
        testing::WorkerLeash leash;
        PlayPipeline::Hooks hooks;
        hooks.makingBlock = [&](std::uint64_t block) { leash.hold(block); };
        PlayPipeline pipeline(jumps, classes(), Seed, c.workers, PlayPath::Portable, c.shape, hooks);
        const testing::WorkerLeash::LetGoAtEnd letGo{leash};
        pipeline.setWake([&wake] {
            {
                const std::lock_guard lock(wake.mutex);
                wake.called = true;
            }
            wake.woken.notify_one();
        });
        const std::uint64_t blockPlays = c.shape.blockPlays;
        const std::uint64_t halfRing = pipeline.slotCount() / 2;
        std::vector<PlayPipeline::NewPlay> found;
        std::mt19937 chunks(9);
        std::mt19937 asks(10);
        std::uint64_t letOut = 0;
        int sleeps = 0;
        while (pipeline.taken() < Plays) {
            // Every block let out is taken; the next is held, so the wake must be armed.
            const Clock::time_point guard = Clock::now() + std::chrono::seconds(60);
            while (pipeline.taken() < (letOut + 1) * blockPlays) {
                ASSERT_LT(Clock::now(), guard) << "no plays came";
                pipeline.take(1 + chunks() % 3000, found, std::chrono::milliseconds(1));
            }
            const bool next = asks() % 2 == 0;
            ASSERT_TRUE(pipeline.wakeWhenReady(next ? 1 : ~std::uint64_t{0})) << "at play " << pipeline.taken();
            ++sleeps;
            letOut = pipeline.taken() / blockPlays + (next ? 0 : halfRing - 1);
            leash.letOutTo(letOut);
            {
                std::unique_lock lock(wake.mutex);
                ASSERT_TRUE(wake.woken.wait_for(lock, std::chrono::seconds(60), [&] { return wake.called; }))
                    << "no wake after " << pipeline.taken() << " plays";
                wake.called = false;
            }
            pipeline.cancelWake();
        }
        // At most half the ring is let out at a time.
        EXPECT_GE(sleeps, 5);
        EXPECT_FALSE(leash.heldTooLong());
        ASSERT_NO_FATAL_FAILURE(expectSame(found, setReference(), found.size()));
        EXPECT_EQ(found.size(), newAmongFirst(setReference(), pipeline.taken()));
    }
}

// A worker the system holds back (here: held until the end in the block it has begun)
// holds up no other: once the ring is full behind its block, another makes that block
// again, and the consumer takes every play in order all the same, many rings' worth.
TEST_F(PlayPipelineTest, AWorkerHeldBackHoldsUpNoOther)
{
    for (const PipelineCase &c : {PipelineCase{2, {64, 2}}, PipelineCase{3, {}}, PipelineCase{14, {16, 1}}}) {
        SCOPED_TRACE(::testing::Message() << c.workers << " workers");
        std::mutex mutex;
        std::condition_variable letGo;
        bool ending = false;
        std::atomic<bool> heldOne{false};
        thread_local bool isHeld = false;
        PlayPipeline::Hooks hooks;
        hooks.makingBlock = [&](std::uint64_t) {
            // The first worker to begin a block is held in it, and in nothing after.
            if (isHeld || heldOne.exchange(true))
                return;
            isHeld = true;
            std::unique_lock lock(mutex);
            letGo.wait_for(lock, std::chrono::minutes(1), [&] { return ending; });
            isHeld = false;
        };
        std::optional<PlayPipeline> pipeline;
        pipeline.emplace(jumps, classes(), Seed, c.workers, PlayPath::Portable, c.shape, hooks);
        const std::uint64_t plays = std::min<std::uint64_t>(SetPlays, 5 * pipeline->slotCount() * c.shape.blockPlays);
        std::vector<PlayPipeline::NewPlay> found;
        std::mt19937 schedule(12);
        ASSERT_NO_FATAL_FAILURE(takeUntil(*pipeline, plays, schedule, found));
        EXPECT_TRUE(heldOne.load());
        ASSERT_EQ(found.size(), newAmongFirst(setReference(), plays));
        ASSERT_NO_FATAL_FAILURE(expectSame(found, setReference(), found.size()));
        {
            const std::lock_guard lock(mutex);
            ending = true;
        }
        letGo.notify_all();
        pipeline.reset();
    }
}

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
    EXPECT_GT(DefaultWorkers(), 0);
}

} // namespace
} // namespace vantrel
