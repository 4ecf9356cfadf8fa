// GCC 12 warns wrongly about std::string's operator+ once inlined (its bug 105651).
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

// own
#include "referenceruns.h"
#include "scriptedwindow.h"

// search
#include "search/randomsearch.h"
#include "search/sequentialsearch.h"

// Std
#include <algorithm>

namespace vantrel::reliability {

namespace {

// Copies what a finished run left in its recording. The log counts plays from 1 and the vector
// from 0, so play n lands at records[n - 1]. emptyHole and moveSlots keep their defaults unless
// the caller fills them.
template <typename Search> Undisturbed recordsOf(const Search &search)
{
    Undisturbed result;
    const Recording &recording = search.recording();
    for (std::int32_t n = 1; n <= recording.PlayCount(); ++n)
        result.records.push_back(recording.log[n]);
    result.tally = recording.tally;
    return result;
}

std::string describe(const PlayRecord &play)
{
    std::string text = "hole " + std::to_string(play.StartHole) + " moves";
    // A move of 0 ends the play, so the text stops there: moves 3, 20, 0 read "moves 3 20".
    for (int m = 1; m <= MoveSlotCount && play.Moves[m] != 0; ++m)
        text += " " + std::to_string(play.Moves[m]);
    return text + ", " + std::to_string(play.PegsLeft) + " left";
}

} // namespace

Undisturbed undisturbedSequential(std::uint64_t tries, const std::optional<Setting> &placedAt)
{
    SequentialSearch search;
    testing::ScriptedWindow window;
    bool placed = false;
    window.onPump = [&](std::uint64_t, SearchWindow::PumpPoint point) {
        if (point == SearchWindow::PumpPoint::SetUp) {
            // Placed once only: a later set-up pump, after run() is called again, must not put the
            // odometer back.
            if (placedAt && !placed)
                search.setOdometer(placedAt->emptyHole, placedAt->settingSlots);
            placed = true;
            return;
        }
        // This is the pump of try Tries + 1; the next one comes nextAfter tries later.
        const auto current = static_cast<std::uint64_t>(search.Tries()) + 1;
        if (current >= tries) {
            search.setStopRequested(true);
            window.nextAfter = 1;
            return;
        }
        // Sleeps until the pump of the last try wanted: with tries 10 and current 1 the step is 9,
        // and try 10 asks for the Stop. The cap keeps the 64-bit remainder from losing its high
        // bits in the cast; a capped step just leads to one more pump here.
        window.nextAfter = static_cast<std::uint32_t>(std::min<std::uint64_t>(tries - current, 1u << 30));
    };
    // The callback leaves the stop request set, so it is cleared before each run. The second
    // condition ends the loop when the odometer runs out before `tries` is reached. With tries 0
    // nothing runs, and placedAt is not applied.
    while (static_cast<std::uint64_t>(search.Tries()) < tries &&
           search.EmptyHole() <= SequentialSearch::LastStartHole) {
        search.setStopRequested(false);
        search.run(window);
    }
    Undisturbed result = recordsOf(search);
    result.emptyHole = search.EmptyHole();
    result.moveSlots = search.MoveSlots();
    return result;
}

Undisturbed undisturbedRandom(std::uint32_t seed, std::uint64_t plays)
{
    // The window's thread alone: the same plays as with any number of workers.
    RandomSearch search(seed, 0);
    testing::ScriptedWindow window;
    window.onPump = [&](std::uint64_t, SearchWindow::PumpPoint point) {
        if (point == SearchWindow::PumpPoint::SetUp)
            return;
        // Each play taken is a pump point, and this one is at the end of the last taken.
        const std::uint64_t made = search.playsTaken();
        // The goal is counted in playsTaken(), as in the loop below: with plays 5 and 2 made, the
        // next pump is asked for 3 plays on.
        if (made >= plays) {
            search.setStopRequested(true);
            window.nextAfter = 1;
            return;
        }
        window.nextAfter = static_cast<std::uint32_t>(std::min<std::uint64_t>(plays - made, 1u << 20));
    };
    while (search.playsTaken() < plays) {
        search.setStopRequested(false);
        search.run(window);
    }
    return recordsOf(search);
}

std::string compareRecords(const std::vector<PlayRecord> &got, const Undisturbed &want, std::size_t mayLack)
{
    // Added to got rather than subtracted from want, as an unsigned difference would wrap below
    // zero. With 10 wanted and mayLack 1, sizes 9 and 10 pass, 8 and 11 do not.
    if (got.size() > want.records.size() || got.size() + mayLack < want.records.size())
        return std::to_string(got.size()) + " plays recorded, the undisturbed search recorded " +
               std::to_string(want.records.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        if (!(got[i] == want.records[i]))
            return "play " + std::to_string(i + 1) + " is " + describe(got[i]) + ", the undisturbed search's is " +
                   describe(want.records[i]);
    return {};
}

} // namespace vantrel::reliability
