// The engine's own speed and memory, one core, with a window that does nothing
// but let the search run for a set time. Prints one figure a line: `name: value unit`.

// own
#include "figures.h"

// search
#include "search/randomsearch.h"
#include "search/sequentialsearch.h"

// Std
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string_view>

namespace {

using namespace vantrel;
using namespace vantrel::bench;

void sequential(double seconds, std::uint32_t nextAfter, const char *rateName, bool firstRecord)
{
    SequentialSearch search;
    TimedWindow window(nextAfter);
    const Clock::time_point begin = Clock::now();
    double firstRecordAt = 0;
    Clock::time_point loopBegin{};
    SequentialSearch::TryCount triesAtLoop = 0;
    window.probe = [&] {
        if (loopBegin == Clock::time_point{} && search.jumpList().isBuilt()) {
            loopBegin = Clock::now();
            triesAtLoop = search.Tries();
        }
        if (firstRecordAt == 0 && search.recording().PlayCount() > 0)
            firstRecordAt = secondsSince(begin);
        if (secondsSince(begin) >= seconds && (!firstRecord || firstRecordAt > 0))
            search.setStopRequested(true);
    };
    search.FormLoad(window);
    figure(rateName, static_cast<double>(search.Tries() - triesAtLoop) / secondsSince(loopBegin), "tries/s");
    if (firstRecord)
        figure("seq_first_record_s", firstRecordAt, "s");
}

void random(double seconds)
{
    RandomSearch search(20261218u);
    TimedWindow window(4096);
    Clock::time_point begin{};
    std::uint64_t playsAtLastSecond = 0;
    double lastSecondBegin = 0;
    window.probe = [&] {
        if (begin == Clock::time_point{}) {
            if (search.jumpList().isBuilt())
                begin = Clock::now();
            return;
        }
        const double t = secondsSince(begin);
        if (lastSecondBegin == 0 && t >= seconds - 1) {
            lastSecondBegin = t;
            playsAtLastSecond = search.playsMade();
        }
        if (t >= seconds)
            search.setStopRequested(true);
    };
    search.FormLoad(window);
    const double total = secondsSince(begin);
    const auto plays = static_cast<double>(search.playsMade());
    const std::int32_t distinct = search.recording().PlayCount();
    figure("rnd_core_plays_per_s", plays / total, "plays/s");
    figure("rnd_core_plays_per_s_last_second",
           static_cast<double>(search.playsMade() - playsAtLastSecond) / (total - lastSecondBegin), "plays/s");
    figure(seconds == 10 ? "rnd_distinct_after_10s" : "rnd_distinct", distinct, "plays");
    const double bytes = static_cast<double>(search.recording().log.bytesUsed() + search.indexBytes());
    figure("bytes_per_recorded_play", bytes / distinct, "bytes");
}

} // namespace

int main(int argc, char **argv)
{
    // --quick: short runs, for a smoke test of the benchmark itself.
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    sequential(quick ? 0.3 : 3.0, 4096, "seq_core_tries_per_s", true);
    sequential(quick ? 0.3 : 2.0, 1, "seq_core_tries_per_s_window_every_try", false);
    random(quick ? 1.5 : 10.0);
    return 0;
}
