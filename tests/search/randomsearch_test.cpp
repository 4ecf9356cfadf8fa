// own
#include "nearlycomplete.h"
#include "playchecks.h"
#include "referenceplays.h"
#include "scriptedwindow.h"
#include "workerleash.h"

// board
#include "board/packedplay.h"

// search
#include "search/plays/playclasses.h"
#include "search/randomsearch.h"

// Std
#include <gtest/gtest.h>
#include <chrono>
#include <new>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <thread>

namespace vantrel {
namespace {

using testing::ReferenceNewPlay;
using testing::ScanIsDuplicatePlay;
using testing::ScriptedWindow;

PlayRecord playOf(Hole start, std::initializer_list<int> moves)
{
    PlayRecord play;
    play.StartHole = start;
    int i = 1;
    for (int j : moves)
        play.Moves[i++] = j;
    play.PegsLeft = static_cast<std::int16_t>(14 - static_cast<int>(moves.size()));
    return play;
}

class RandomSearchTest : public ::testing::Test {
protected:
    // Stops at the given loop pump, or never.
    void runUntilStopAt(std::uint64_t pump)
    {
        window.onPump = [this, pump](std::uint64_t n, auto) {
            if (n == pump)
                search.setStopRequested(true);
        };
        search.setStopRequested(false);
        search.run(window);
    }

    RandomSearch search{12345u};
    ScriptedWindow window;
};

// The recording is the reference's new plays among the first `plays`.
std::string recordingFault(const Recording &recording, const std::vector<ReferenceNewPlay> &reference,
                           std::uint64_t plays)
{
    PegTally tally;
    std::int32_t n = 0;
    for (const ReferenceNewPlay &expected : reference) {
        if (expected.number >= plays)
            break;
        ++n;
        if (n > recording.PlayCount())
            return std::to_string(recording.PlayCount()) + " plays recorded, expected more";
        if (!(recording.log[n] == expected.play))
            return "record " + std::to_string(n) + " is not play " + std::to_string(expected.number);
        tally.count(expected.play.PegsLeft);
    }
    if (n != recording.PlayCount())
        return std::to_string(recording.PlayCount()) + " plays recorded, expected " + std::to_string(n);
    if (!(tally == recording.tally))
        return "the tally differs";
    return {};
}

TEST_F(RandomSearchTest, FirstLoadInitialisesOnceAndRecordsTheFirstPlay)
{
    std::vector<Caption> captions;
    window.onPump = [&](std::uint64_t n, SearchWindow::PumpPoint point) {
        if (point == SearchWindow::PumpPoint::SetUp)
            captions.push_back(search.caption());
        if (n == 1)
            search.setStopRequested(true);
    };
    search.run(window);
    EXPECT_EQ(captions, (std::vector<Caption>{Caption::fixed(Caption::Text::InitializingStartRotationals),
                                              Caption::fixed(Caption::Text::InitializingRotationals),
                                              Caption::fixed(Caption::Text::InitializingJumpList), Caption()}));
    EXPECT_EQ(window.shows, 1);
    // The stop came at the end of the first play, which is recorded, being the first.
    EXPECT_EQ(search.playsTaken(), 1u);
    EXPECT_EQ(search.recording().PlayCount(), 1);
    EXPECT_EQ(testing::playFault(search.jumpList(), search.recording().log[1]), "");
    // The census is known from the set-up on (its own test counts it independently).
    ASSERT_TRUE(search.census().has_value());
    EXPECT_EQ(search.census()->total(), 2'445'130u);

    runUntilStopAt(window.loopPumps + 5000);
    EXPECT_EQ(window.shows, 1);
    EXPECT_EQ(window.setUpPumps, 4);
    EXPECT_EQ(search.playsTaken(), 5001u);
    EXPECT_GT(search.recording().PlayCount(), 1);
}

// With any number of workers, Stops at the same plays leave the same recording: the new
// plays of the one-thread sequence, which the plain scan of every record finds too. And
// once stopped, the workers sleep.
TEST_F(RandomSearchTest, RecordsTheOneThreadSequenceWithAnyNumberOfWorkers)
{
    constexpr std::uint32_t Seed = 2026;
    constexpr std::uint64_t Plays = 20'000;
    static const std::vector<ReferenceNewPlay> scanned = testing::ReferenceNewPlays(Seed, 6000, true);
    static const std::vector<ReferenceNewPlay> reference = testing::ReferenceNewPlays(Seed, Plays + 6000, false);
    ASSERT_EQ(recordingFault([] {
                  Recording plain;
                  plain.reset();
                  for (const ReferenceNewPlay &found : scanned)
                      plain.log.grow() = found.play, plain.tally.count(found.play.PegsLeft);
                  return plain;
              }(),
                             reference, 6000),
              "");
    std::vector<std::uint64_t> firstStops;
    for (const int workers : {0, 1, 2, 3, 14}) {
        RandomSearch fast(Seed, workers);
        ScriptedWindow scripted;
        std::mt19937 schedule(1);
        const std::uint32_t nextAfters[] = {1, 2, 5, 36, 100, 999, 5000};
        scripted.onPump = [&](std::uint64_t, SearchWindow::PumpPoint point) {
            if (point != SearchWindow::PumpPoint::Loop)
                return;
            scripted.nextAfter = nextAfters[schedule() % 7];
            if (schedule() % 6 == 0)
                fast.setStopRequested(true);
        };
        std::vector<std::uint64_t> stops;
        while (fast.playsTaken() < Plays) {
            fast.setStopRequested(false);
            fast.run(scripted);
            stops.push_back(fast.playsTaken());
            ASSERT_EQ(recordingFault(fast.recording(), reference, fast.playsTaken()), "")
                << workers << " workers, stop " << stops.size();
        }
        if (firstStops.empty())
            firstStops = stops;
        EXPECT_EQ(stops, firstStops) << workers << " workers";
        EXPECT_EQ(fast.workers(), workers);
        EXPECT_EQ(testing::logFault(fast.jumpList(), fast.recording().log, fast.recording().tally), "");
        // A hang guard only; between looks the workers have the processors to themselves.
        const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (fast.pipeline()->sleepingWorkers() < workers) {
            ASSERT_LT(std::chrono::steady_clock::now(), guard) << "workers still awake";
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    EXPECT_GE(firstStops.size(), 8u);
}

// A collection opened into a search that has plays of its own: its plays are recorded after
// them, each once up to rotation, and the search then goes on with its own stream, recording
// exactly the plays of it that are new to the whole collection, with any number of workers.
TEST_F(RandomSearchTest, OpenedPlaysCountAsFoundAndOnlyNewPlaysFollow)
{
    constexpr std::uint32_t Seed = 404;
    constexpr std::uint64_t OpenedAt = 3000;
    constexpr std::uint64_t Plays = 20'000;
    static const std::vector<ReferenceNewPlay> reference = testing::ReferenceNewPlays(Seed, Plays + 6000, false);
    // The collection opened: the new plays of another seed's first 10,000.
    std::vector<PlayRecord> opened;
    for (const ReferenceNewPlay &found : testing::ReferenceNewPlays(77, 10'000, false))
        opened.push_back(found.play);

    for (const int workers : {0, 3}) {
        RandomSearch going(Seed, workers);
        ScriptedWindow scripted;
        scripted.onPump = [&](std::uint64_t, SearchWindow::PumpPoint point) {
            if (point == SearchWindow::PumpPoint::Loop && going.playsTaken() >= OpenedAt)
                going.setStopRequested(true);
        };
        going.run(scripted);
        ASSERT_EQ(going.playsTaken(), OpenedAt);
        const std::int32_t before = going.recording().PlayCount();
        ASSERT_GT(before, 0);

        const PlayClasses &classes = *going.classes();
        std::vector<std::uint32_t> words;
        std::set<std::uint32_t> classesBefore;
        for (std::int32_t n = 1; n <= before; ++n)
            classesBefore.insert(PlayClasses::classOf(classes.word(PackedOf(testing::withEnd(going.recording().log[n])))));
        std::vector<PlayRecord> expected;
        std::set<std::uint32_t> openedClasses;
        for (const PlayRecord &play : opened) {
            words.push_back(classes.word(PackedOf(testing::withEnd(play))));
            const std::uint32_t number = PlayClasses::classOf(words.back());
            openedClasses.insert(number);
            if (!classesBefore.contains(number))
                expected.push_back(play);
        }
        // Twice: the second time every play is there already.
        ASSERT_EQ(going.recordOpenedPlays(words), static_cast<std::int32_t>(expected.size()));
        ASSERT_EQ(going.recordOpenedPlays(words), 0);
        ASSERT_LT(expected.size(), opened.size()) << "no play of the collection was in the search already";
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(going.recording().log[before + 1 + static_cast<std::int32_t>(i)], expected[i]) << i;
        // The search goes on: of its own stream, the new plays whose class the collection lacks.
        scripted.onPump = [&](std::uint64_t, SearchWindow::PumpPoint point) {
            if (point == SearchWindow::PumpPoint::Loop && going.playsTaken() >= Plays)
                going.setStopRequested(true);
        };
        going.setStopRequested(false);
        going.run(scripted);
        ASSERT_EQ(going.playsTaken(), Plays);
        std::int32_t n = before + static_cast<std::int32_t>(expected.size());
        std::int32_t skipped = 0;
        for (const ReferenceNewPlay &found : reference) {
            if (found.number < OpenedAt || found.number >= Plays)
                continue;
            if (openedClasses.contains(PlayClasses::classOf(classes.word(PackedOf(testing::withEnd(found.play)))))) {
                ++skipped;
                continue;
            }
            ++n;
            ASSERT_LE(n, going.recording().PlayCount()) << workers << " workers";
            ASSERT_EQ(going.recording().log[n], found.play) << "record " << n << ", " << workers << " workers";
        }
        EXPECT_EQ(n, going.recording().PlayCount()) << workers << " workers";
        EXPECT_GT(skipped, 0) << "the collection kept no play of the stream out";
        EXPECT_EQ(testing::logFault(going.jumpList(), going.recording().log, going.recording().tally), "");
        EXPECT_EQ(going.pipeline()->classesFound(), static_cast<std::uint64_t>(going.recording().PlayCount()));
    }
}

// While held, the steps take no play; let go, they go on where they were.
TEST_F(RandomSearchTest, HeldStepsTakeNoPlay)
{
    runUntilStopAt(window.loopPumps + 100);
    const std::uint64_t made = search.playsTaken();
    search.holdSteps(true);
    std::uint64_t heldPumps = 0;
    bool tookWhileHeld = false;
    window.onWait = [&] {
        if (!search.stepsHeld())
            return;
        tookWhileHeld = tookWhileHeld || search.playsTaken() != made;
        if (++heldPumps == 50)
            search.holdSteps(false);
    };
    runUntilStopAt(window.loopPumps + 100);
    EXPECT_EQ(heldPumps, 50u);
    EXPECT_FALSE(tookWhileHeld);
    EXPECT_EQ(search.playsTaken(), made + 100);
}

TEST_F(RandomSearchTest, MinimizedWindowCountsPlaysInTheCaption)
{
    window.minimized = true;
    runUntilStopAt(1);
    EXPECT_EQ(search.caption(), Caption::counted(1));
    window.minimized = false;
    // Restored, the caption keeps the count until the next recording.
    EXPECT_EQ(search.caption(), Caption::counted(1));
    const auto before = search.recording().PlayCount();
    while (search.recording().PlayCount() == before)
        runUntilStopAt(window.loopPumps + 1);
    EXPECT_EQ(search.caption(), Caption());
}

// Ending the program at a pump: the search returns there, nothing more is taken, and the
// workers are joined when it goes.
TEST_F(RandomSearchTest, EndingTheProgramReturnsAtOnce)
{
    for (const int workers : {0, 3}) {
        RandomSearch ending(99u, workers);
        ScriptedWindow scripted;
        scripted.onPump = [&](std::uint64_t n, auto) {
            if (n == 3)
                scripted.endProgramAt = true;
        };
        ending.run(scripted);
        EXPECT_FALSE(ending.isActive());
        EXPECT_EQ(ending.playsTaken(), 3u) << workers << " workers";
        EXPECT_EQ(recordingFault(ending.recording(), testing::ReferenceNewPlays(99u, 3, true), 3), "");
    }
}

// Waits (a hang guard only) until the search's workers have all ended.
void waitUntilEnded(const RandomSearch &search)
{
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (search.pipeline()->liveWorkers() > 0) {
        ASSERT_LT(std::chrono::steady_clock::now(), guard) << "workers still running";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// With every class found but three, the search records the first play of each, ends by
// itself at the last as at a Stop, says that every play has been found, and its workers
// end; a Start after that says so again and plays nothing.
TEST_F(RandomSearchTest, EndsAndSaysSoWhenEveryPlayIsFound)
{
    constexpr std::uint32_t Seed = 2026;
    static const std::vector<ReferenceNewPlay> reference = testing::ReferenceNewPlays(Seed, 6000, false);
    const std::vector<PlayRecord> last = testing::playsOf(reference, {1, 10, 2500});
    PlayPipelineHooks hooks;
    hooks.foundBefore = testing::EveryClassFoundBut(last);
    for (const bool sleeps : {false, true}) {
        for (const int workers : {0, 3}) {
            SCOPED_TRACE(::testing::Message() << workers << " workers, " << (sleeps ? "a window that sleeps" : ""));
            RandomSearch ending(Seed, workers, std::nullopt, hooks);
            ScriptedWindow scripted;
            scripted.sleeps = sleeps;
            scripted.nextAfter = 100;
            ending.run(scripted);
            EXPECT_EQ(scripted.messages, std::vector<SearchWindow::Message>{SearchWindow::Message::EveryPlayFound});
            EXPECT_TRUE(ending.complete());
            EXPECT_TRUE(ending.stopRequested());
            EXPECT_FALSE(ending.isActive());
            EXPECT_EQ(ending.playsTaken(), reference[2500].number + 1);
            ASSERT_EQ(ending.recording().PlayCount(), 3);
            for (std::int32_t n = 1; n <= 3; ++n)
                EXPECT_EQ(ending.recording().log[n], last[static_cast<std::size_t>(n - 1)]) << "record " << n;
            EXPECT_EQ(testing::logFault(ending.jumpList(), ending.recording().log, ending.recording().tally), "");
            ASSERT_NO_FATAL_FAILURE(waitUntilEnded(ending));
            EXPECT_EQ(scripted.lostWakes, 0u);

            const std::uint64_t loopPumps = scripted.loopPumps;
            ending.setStopRequested(false);
            ending.run(scripted);
            EXPECT_EQ(scripted.messages.size(), 2u);
            EXPECT_EQ(scripted.messages.back(), SearchWindow::Message::EveryPlayFound);
            EXPECT_EQ(ending.playsTaken(), reference[2500].number + 1);
            EXPECT_EQ(ending.recording().PlayCount(), 3);
            EXPECT_EQ(scripted.loopPumps, loopPumps);
        }
    }
}

// A failure, in a worker or in keeping a new play, stops the search at the end of a
// play and is told; what was recorded stays, and a Start goes on with the same sequence.
TEST_F(RandomSearchTest, AFailureStopsTheSearchAndLosesNothing)
{
    constexpr std::uint32_t Seed = 31;
    constexpr std::uint64_t Plays = 30'000;
    static const std::vector<ReferenceNewPlay> reference = testing::ReferenceNewPlays(Seed, Plays + 6000, false);
    struct Case {
        const char *name;
        int workers;
        bool inWorker; // else in keeping new play 100
    };
    const Case cases[] = {{"a worker fails", 3, true},
                          {"the only worker fails", 1, true},
                          {"a push fails, no worker", 0, false},
                          {"a push fails, three workers", 3, false}};
    for (const bool sleeps : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << (sleeps ? ", a window that sleeps" : ""));
            std::atomic<bool> failed{false};
            PlayPipelineHooks hooks;
            if (c.inWorker) {
                hooks.makingBlock = [&](std::uint64_t block) {
                    if (block == 2 && !failed.exchange(true))
                        throw std::bad_alloc();
                };
            } else {
                hooks.keepingPlay = [&](std::uint64_t play) {
                    if (play == reference[100].number && !failed.exchange(true))
                        throw std::bad_alloc();
                };
            }
            RandomSearch failing(Seed, c.workers, std::nullopt, hooks);
            ScriptedWindow scripted;
            scripted.sleeps = sleeps;
            scripted.nextAfter = 50;
            scripted.onPump = [&](std::uint64_t, SearchWindow::PumpPoint) {
                if (failing.playsTaken() >= Plays)
                    failing.setStopRequested(true);
            };
            failing.run(scripted);
            ASSERT_EQ(scripted.messages, std::vector<SearchWindow::Message>{SearchWindow::Message::SearchFailed});
            EXPECT_EQ(failing.failure(), std::bad_alloc().what());
            EXPECT_TRUE(failing.stopRequested());
            EXPECT_FALSE(failing.complete());
            ASSERT_EQ(recordingFault(failing.recording(), reference, failing.playsTaken()), "");
            if (!c.inWorker) {
                EXPECT_EQ(failing.playsTaken(), reference[100].number);
                EXPECT_EQ(failing.recording().PlayCount(), 100);
            }
            // Started again, it goes on where it stopped, the failed worker's plays made all the same.
            failing.setStopRequested(false);
            failing.run(scripted);
            EXPECT_EQ(scripted.messages.size(), 1u);
            EXPECT_GE(failing.playsTaken(), Plays);
            ASSERT_EQ(recordingFault(failing.recording(), reference, failing.playsTaken()), "");
            EXPECT_EQ(scripted.lostWakes, 0u);
        }
    }
}

// A window that sleeps while the search waits for its workers is always woken: the
// one-thread sequence comes with any number of workers, Stops included, and a Stop
// during a sleep ends the search at the next play. The workers are held back until the
// window sleeps, so that it does.
TEST_F(RandomSearchTest, AWindowThatSleepsIsWokenWhenThePlaysAreReady)
{
    constexpr std::uint32_t Seed = 77;
    constexpr std::uint64_t Plays = 60'000;
    static const std::vector<ReferenceNewPlay> reference = testing::ReferenceNewPlays(Seed, Plays + 6000, false);
    const std::uint64_t blockPlays = PlayPipelineShape{}.blockPlays;
    for (const int workers : {1, 2, 3}) {
        SCOPED_TRACE(::testing::Message() << workers << " workers");
        testing::WorkerLeash leash;
        PlayPipelineHooks hooks;
        hooks.makingBlock = [&](std::uint64_t block) { leash.hold(block); };
        RandomSearch sleeping(Seed, workers, std::nullopt, hooks);
        const testing::WorkerLeash::LetGoAtEnd letGo{leash};
        ScriptedWindow scripted;
        scripted.sleeps = true;
        // Asleep, the window lets the workers make what its search may wait for: half
        // the ring (four slots a worker) and a few blocks more.
        scripted.onSleep = [&] {
            leash.letOutTo(sleeping.playsTaken() / blockPlays + 4 * static_cast<std::uint64_t>(workers) + 2);
        };
        std::mt19937 schedule(8);
        const std::uint32_t nextAfters[] = {1, 7, 256, 5000};
        scripted.onPump = [&](std::uint64_t, SearchWindow::PumpPoint point) {
            if (point != SearchWindow::PumpPoint::Loop)
                return;
            scripted.nextAfter = nextAfters[schedule() % 4];
            if (schedule() % 50 == 0 || sleeping.playsTaken() >= Plays)
                sleeping.setStopRequested(true);
        };
        // Now and then a Stop while asleep: the play it waits for ends the search.
        scripted.onWait = [&] {
            if (schedule() % 20 == 0)
                sleeping.setStopRequested(true);
        };
        int stops = 0;
        while (sleeping.playsTaken() < Plays) {
            const std::uint64_t before = sleeping.playsTaken();
            sleeping.setStopRequested(false);
            sleeping.run(scripted);
            ++stops;
            EXPECT_GT(sleeping.playsTaken(), before);
            ASSERT_EQ(recordingFault(sleeping.recording(), reference, sleeping.playsTaken()), "") << "stop " << stops;
        }
        EXPECT_GE(scripted.sleepPumps, 2u);
        EXPECT_EQ(scripted.lostWakes, 0u);
        EXPECT_FALSE(leash.heldTooLong());
        EXPECT_TRUE(scripted.messages.empty());
    }
}

// A bit set over the class numbers gives what the scan of every record gives, on plays
// found by random walks and on their rotated copies and mirror images.
class PlayClassIndexTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BuildJumpList(jumps);
        BuildStartRotationals(startRotationals);
        BuildRotationals(rotationals);
        PlayCounts every(jumps);
        classes.emplace(jumps, startRotationals, rotationals, every);
        seen.assign(PlayClasses::Count, false);
    }
    std::uint32_t classOf(const PlayRecord &play) const
    {
        PackedPlay packed;
        packed.startHole = static_cast<std::uint8_t>(play.StartHole);
        for (int m = 1; m <= MoveSlotCount; ++m)
            packed.moves[m - 1] = static_cast<std::uint8_t>(play.Moves[m]);
        return PlayClasses::classOf(classes->word(packed));
    }
    PlayRecord randomPlay(std::mt19937 &random) const
    {
        PlayRecord play;
        play.StartHole = static_cast<Hole>(random() % 15) + 1;
        Board board;
        SetStartPosition(board, play.StartHole);
        for (int m = 1;; ++m) {
            std::vector<int> legal;
            for (int j = 1; j <= JumpCount; ++j)
                if (IsLegalJump(jumps, board, j))
                    legal.push_back(j);
            if (legal.empty())
                break;
            const int j = legal[random() % legal.size()];
            ApplyJump(jumps, board, j);
            play.Moves[m] = j;
        }
        play.PegsLeft = static_cast<std::int16_t>(CountPegs(board));
        play.EndBits = board.bits();
        return play;
    }
    PlayRecord rotated(const PlayRecord &play, int q) const
    {
        PlayRecord image = play;
        image.StartHole = startRotationals(q, play.StartHole);
        for (int m = 1; m <= MoveSlotCount; ++m)
            image.Moves[m] = play.Moves[m] ? rotationals(q, play.Moves[m]) : 0;
        return image;
    }
    PlayRecord mirrored(const PlayRecord &play) const
    {
        auto mirrorHole = [](Hole h) { return holeAt(rowOf(h), rowOf(h) - positionOf(h) + 1); };
        PlayRecord image = play;
        image.StartHole = mirrorHole(play.StartHole);
        for (int m = 1; m <= MoveSlotCount; ++m) {
            if (!play.Moves[m])
                continue;
            const Jump &jump = jumps[play.Moves[m]];
            for (int j = 1; j <= JumpCount; ++j)
                if (jumps[j] == Jump{mirrorHole(jump.From), mirrorHole(jump.Over), mirrorHole(jump.To)})
                    image.Moves[m] = j;
        }
        return image;
    }
    // Records play when the index calls it new, after checking the index against the scan.
    void offer(const PlayRecord &play)
    {
        const bool scan = ScanIsDuplicatePlay(play, log, startRotationals, rotationals);
        const std::uint32_t number = classOf(play);
        ASSERT_EQ(seen[number], scan) << "play from hole " << play.StartHole;
        if (!scan) {
            log.grow() = play;
            seen[number] = true;
            ++found;
        }
    }

    JumpList jumps;
    StartRotationals startRotationals;
    Rotationals rotationals;
    std::optional<PlayClasses> classes;
    PlayLog log;
    std::vector<bool> seen;
    std::int32_t found = 0;
};

TEST_F(PlayClassIndexTest, RotatedCopiesAreDuplicatesAndMirrorImagesAreNot)
{
    const PlayRecord fromFive = playOf(5, {25, 17, 13, 3, 1, 12, 10, 34, 15});
    const PlayRecord fromNine = playOf(9, {33, 5, 1, 12, 10, 15, 13, 24, 3});
    const PlayRecord fromEight = playOf(8, {23, 8, 10, 15, 13, 3, 1, 26, 12});
    EXPECT_EQ(rotated(fromFive, 1), fromNine);
    EXPECT_EQ(rotated(fromFive, 2), fromEight);
    for (const PlayRecord &recorded : {fromFive, fromNine, fromEight}) {
        PlayLog one;
        one.grow() = recorded;
        for (const PlayRecord &tested : {fromFive, fromNine, fromEight}) {
            EXPECT_TRUE(ScanIsDuplicatePlay(tested, one, startRotationals, rotationals));
            EXPECT_EQ(classOf(tested), classOf(recorded));
        }
    }

    const PlayRecord play = playOf(1, {6, 4, 18, 16, 9, 7, 22, 11, 19, 8, 10});
    const PlayRecord mirror = playOf(1, {12, 10, 15, 13, 3, 1, 24, 5, 20, 2, 4});
    EXPECT_EQ(mirrored(play), mirror);
    offer(play);
    offer(mirror);
    EXPECT_EQ(log.PlayCount(), 2);
    offer(play);
    EXPECT_EQ(log.PlayCount(), 2);
}

TEST_F(PlayClassIndexTest, AgreesWithTheScanOverThousandsOfPlays)
{
    std::mt19937 random(99);
    for (int i = 0; i < 6000; ++i) {
        const PlayRecord play = randomPlay(random);
        ASSERT_NO_FATAL_FAILURE(offer(play));
        ASSERT_NO_FATAL_FAILURE(offer(rotated(play, 1 + static_cast<int>(random() % 2))));
        ASSERT_NO_FATAL_FAILURE(offer(mirrored(play)));
        if (i % 7 == 0 && log.PlayCount() > 0) {
            const auto n = 1 + static_cast<std::int32_t>(random() % static_cast<std::uint32_t>(log.PlayCount()));
            ASSERT_NO_FATAL_FAILURE(offer(rotated(log[n], 2)));
        }
    }
    EXPECT_GT(log.PlayCount(), 3000);
    EXPECT_EQ(found, log.PlayCount());
}

} // namespace
} // namespace vantrel
