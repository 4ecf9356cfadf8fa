// The engine's own speed and memory, with a window that does nothing but let the
// search run for a set time. Prints one figure a line: `name: value unit`.

// own
#include "figures.h"

// search
#include "search/collectionestimate.h"
#include "search/plays/playclasses.h"
#include "search/plays/kernels/playkernels.h"
#include "search/plays/kernels/playmaker.h"
#include "search/plays/playpipeline.h"
#include "search/randomsearch.h"
#include "search/sequentialsearch.h"

// reference
#include "reference/drawsource.h"
#include "reference/makeplay.h"
#include "reference/playstream.h"

// board
#include "board/playcensus.h"

// Std
#include <sys/resource.h>
#include <time.h>
#include <chrono>
#include <thread>
#include <vector>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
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
    search.run(window);
    figure(rateName, static_cast<double>(search.Tries() - triesAtLoop) / secondsSince(loopBegin), "tries/s");
    if (firstRecord)
        figure("seq_first_record_s", firstRecordAt, "s");
}

// The window's thread alone, as the program ran before it had workers; plays made by the
// given way, or by the one chosen at run time.
void random(double seconds, std::optional<PlayPath> forced)
{
    RandomSearch search(20261218u, 0, forced);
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
            playsAtLastSecond = search.playsTaken();
        }
        if (t >= seconds)
            search.setStopRequested(true);
    };
    search.run(window);
    const double total = secondsSince(begin);
    const auto plays = static_cast<double>(search.playsTaken());
    const std::int32_t distinct = search.recording().PlayCount();
    if (forced) {
        const std::string name = "rnd_core_plays_per_s_one_thread_" + std::string(PlayMaker::name(*forced));
        figure(name.c_str(), plays / total, "plays/s");
        return;
    }
    figure("rnd_core_plays_per_s_one_thread", plays / total, "plays/s");
    figure("rnd_core_plays_per_s_last_second",
           static_cast<double>(search.playsTaken() - playsAtLastSecond) / (total - lastSecondBegin), "plays/s");
    figure(seconds == 10 ? "rnd_distinct_after_10s" : "rnd_distinct", distinct, "plays");
    const double bytes = static_cast<double>(search.recording().log.bytesUsed() + search.indexBytes());
    figure("bytes_per_recorded_play", bytes / distinct, "bytes");
    // The bit set over the class numbers and the tables that rank and rebuild plays.
    figure("rnd_index_bytes", static_cast<double>(search.indexBytes()), "bytes");
}

void randomOnEveryPath(double seconds)
{
    for (const PlayPath path : PlayMaker::paths())
        if (PlayMaker::available(path))
            random(seconds, path);
}

struct Tables {
    JumpList jumps;
    StartRotationals startRotationals;
    Rotationals rotationals;
    Tables()
    {
        BuildJumpList(jumps);
        BuildStartRotationals(startRotationals);
        BuildRotationals(rotationals);
    }
};

// Draws a second, each depending on the last as they do inside a play.
template <typename MakeDraws>
double drawsPerSecond(double seconds, MakeDraws makeDraws)
{
    std::uint64_t draws = 0;
    std::uint32_t last = 0;
    const Clock::time_point begin = Clock::now();
    for (std::uint64_t play = 0; secondsSince(begin) < seconds; ++play) {
        auto &&stream = makeDraws(play);
        for (int k = 0; k < 120; ++k)
            last = stream.next() ^ (last >> 31);
        draws += 120;
    }
    volatile std::uint32_t sink = last;
    (void)sink;
    return static_cast<double>(draws) / secondsSince(begin);
}

template <typename Make>
double playsPerSecond(double seconds, Make make)
{
    std::uint64_t plays = 0;
    std::int32_t sum = 0;
    const Clock::time_point begin = Clock::now();
    while (secondsSince(begin) < seconds) {
        for (int n = 0; n < 1024; ++n)
            sum += make(plays++).Moves[1];
    }
    volatile std::int32_t sink = sum;
    (void)sink;
    return static_cast<double>(plays) / secondsSince(begin);
}

void draws(double seconds)
{
    const Tables tables;
    DrawSource lcg(1);
    figure("rnd_draws_per_s_lcg", drawsPerSecond(seconds, [&lcg](std::uint64_t) -> DrawSource & { return lcg; }),
           "draws/s");
    figure("rnd_draws_per_s_play_stream",
           drawsPerSecond(seconds, [](std::uint64_t play) { return PlayStream(1, play); }), "draws/s");
    figure("rnd_make_plays_per_s_lcg", playsPerSecond(seconds, [&](std::uint64_t) {
               Board board;
               return MakePlay(tables.jumps, lcg, board);
           }),
           "plays/s");
    figure("rnd_make_plays_per_s_play_stream", playsPerSecond(seconds, [&](std::uint64_t play) {
               PlayStream stream(1, play);
               Board board;
               return MakePlay(tables.jumps, stream, board);
           }),
           "plays/s");
}

// The kernel alone on one thread, in blocks of 2048 consecutive plays as the workers ask;
// with words, their class words too.
double makerPlaysPerSecond(const PlayMaker &maker, double seconds, bool withWords = false)
{
    constexpr std::size_t Block = 2048;
    std::vector<PackedPlay> plays(Block);
    std::vector<std::uint32_t> words(Block);
    std::uint64_t first = 0;
    std::uint32_t sum = 0;
    const Clock::time_point begin = Clock::now();
    while (secondsSince(begin) < seconds) {
        maker.fill(20261218u, first, Block, plays.data(), withWords ? words.data() : nullptr);
        first += Block;
        sum += plays[Block - 1].endBits + words[Block - 1];
    }
    volatile std::uint32_t sink = sum;
    (void)sink;
    return static_cast<double>(first) / secondsSince(begin);
}

void kernels(double seconds)
{
    const Tables tables;
    for (const PlayPath path : PlayMaker::paths()) {
        if (!PlayMaker::available(path))
            continue;
        const std::string name = "rnd_make_plays_per_s_" + std::string(PlayMaker::name(path));
        figure(name.c_str(), makerPlaysPerSecond(PlayMaker(tables.jumps, path), seconds), "plays/s");
    }
    const PlayMaker best(tables.jumps, PlayMaker::bestPath());
    figure("rnd_make_plays_per_s_best", makerPlaysPerSecond(best, seconds), "plays/s");
    // The plays with their class words, as the workers make them: by the kernel as it goes,
    // or ranked after it where its row says it does not.
    PlayCounts every(tables.jumps);
    const PlayClasses classes(tables.jumps, tables.startRotationals, tables.rotationals, every);
    for (const PlayPath path : PlayMaker::paths()) {
        if (!PlayMaker::available(path))
            continue;
        const std::string name = "rnd_make_words_plays_per_s_" + std::string(PlayMaker::name(path));
        figure(name.c_str(), makerPlaysPerSecond(PlayMaker(tables.jumps, classes.rankTables(), path), seconds, true),
               "plays/s");
    }
    // The choice a search's first worker makes: each path measured on the same short stretch
    // of plays with words, and how long the whole of it took.
    const Clock::time_point choosing = Clock::now();
    PathChoice choice;
    (void)PlayMaker::chosen(tables.jumps, classes.rankTables(), std::nullopt, choice);
    figure("rnd_path_choice_ms", secondsSince(choosing) * 1000, "ms");
    for (const PathRate &rate : choice.rates)
        figure(("rnd_path_measured_plays_per_s_" + std::string(PlayMaker::name(rate.path))).c_str(),
               rate.playsPerSecond, "plays/s");
    figure(("rnd_path_chosen_" + std::string(PlayMaker::name(choice.path))).c_str(), 1, "path");
    figure("rnd_make_table_positions", static_cast<double>(best.positions()), "positions");
    figure("rnd_make_table_bytes", static_cast<double>(best.tableBytes()), "bytes");
}

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The pipeline's consumer as the window's thread would be: take what is ready, in
// chunks, never waiting more than a millisecond.
double pipelinePlaysPerSecond(const Tables &tables, int workers, double seconds, bool report,
                              PlayPipelineHooks hooks = {})
{
    PlayCounts every(tables.jumps);
    const PlayClasses classes(tables.jumps, tables.startRotationals, tables.rotationals, every);
    PlayPipeline pipeline(tables.jumps, classes, 20261218u, workers, std::nullopt, PlayPipelineShape{}, std::move(hooks));
    std::vector<PlayPipeline::NewPlay> newPlays;
    std::uint64_t distinct = 0;
    const double cpuBegin = processCpuSeconds();
    const double ownCpuBegin = threadCpuSeconds();
    const Clock::time_point begin = Clock::now();
    while (secondsSince(begin) < seconds) {
        pipeline.take(4096, newPlays, std::chrono::milliseconds(1));
        distinct += newPlays.size();
        newPlays.clear();
    }
    const double rate = static_cast<double>(pipeline.taken()) / secondsSince(begin);
    const double ownCpu = threadCpuSeconds() - ownCpuBegin;
    if (!report)
        return rate;
    // What the window's thread spends on each play: the bit test, and rebuilding the new ones.
    figure("rnd_consumer_cpu_ns_per_play", 1e9 * ownCpu / static_cast<double>(pipeline.taken()), "ns");
    // Other programs on the machine take cores from the workers; per CPU second it shows.
    const double cpu = processCpuSeconds() - cpuBegin;
    figure("rnd_pipeline_cores_used", cpu / secondsSince(begin), "cores");
    figure("rnd_pipeline_plays_per_cpu_s", static_cast<double>(pipeline.taken()) / cpu, "plays/s");
    figure("rnd_pipeline_distinct", static_cast<double>(distinct), "plays");
    figure("rnd_pipeline_buffer_bytes", static_cast<double>(pipeline.bufferBytes()), "bytes");
    figure("rnd_pipeline_classes_found", static_cast<double>(pipeline.classesFound()), "plays");
    // Stopped: the consumer asks for nothing; once the ring is full the workers sleep.
    const Clock::time_point stopped = Clock::now();
    while (pipeline.sleepingWorkers() < pipeline.workers())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    figure("rnd_pipeline_fill_after_stop_ms", secondsSince(stopped) * 1000, "ms");
    const double cpuBefore = processCpuSeconds();
    const Clock::time_point quietBegin = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    figure("rnd_stopped_cpu_percent", 100 * (processCpuSeconds() - cpuBefore) / secondsSince(quietBegin), "%");
    return rate;
}

// The pipeline's own limit: its workers hand out again the plays of a few blocks made once,
// so that making a play costs next to nothing and what bounds the plays a second is the
// pipeline itself.
// heldBack: one worker is held back, as by another program on its processor, a
// millisecond every run of plays it makes.
double pipelineCeiling(const Tables &tables, int workers, double seconds, bool heldBack = false)
{
    PlayCounts every(tables.jumps);
    const PlayClasses classes(tables.jumps, tables.startRotationals, tables.rotationals, every);
    const PlayMaker maker(tables.jumps, classes.rankTables());
    constexpr std::size_t Plays = std::size_t{1} << 16;
    auto plays = std::make_shared<std::vector<PackedPlay>>(Plays);
    auto words = std::make_shared<std::vector<std::uint32_t>>(Plays);
    maker.fill(20261218u, 0, Plays, plays->data(), words->data());
    PlayPipelineHooks hooks;
    auto held = std::make_shared<std::atomic<std::thread::id>>();
    hooks.makePlays = [plays, words, held, heldBack](std::uint64_t first, std::size_t count, PackedPlay *outPlays,
                                                     std::uint32_t *outWords) {
        if (heldBack) {
            std::thread::id none;
            if (held->compare_exchange_strong(none, std::this_thread::get_id()) ||
                held->load() == std::this_thread::get_id())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const std::size_t from = static_cast<std::size_t>(first % Plays);
        const std::size_t run = std::min(count, Plays - from);
        std::copy_n(plays->data() + from, run, outPlays);
        std::copy_n(words->data() + from, run, outWords);
        if (run < count) {
            std::copy_n(plays->data(), count - run, outPlays + run);
            std::copy_n(words->data(), count - run, outWords + run);
        }
    };
    return pipelinePlaysPerSecond(tables, workers, seconds, false, std::move(hooks));
}

void pipeline(double seconds, int workers = DefaultWorkers())
{
    const Tables tables;
    figure("rnd_threads", workers + 1, "threads");
    figure("rnd_pipeline_plays_per_s_no_workers", pipelinePlaysPerSecond(tables, 0, seconds / 4, false), "plays/s");
    figure("rnd_core_plays_per_s", pipelinePlaysPerSecond(tables, workers, seconds, true), "plays/s");
    figure("rnd_pipeline_ceiling_plays_per_s", pipelineCeiling(tables, workers, seconds / 2), "plays/s");
    figure("rnd_pipeline_ceiling_plays_per_s_one_worker", pipelineCeiling(tables, 1, seconds / 4), "plays/s");
    if (workers > 1)
        figure("rnd_pipeline_ceiling_plays_per_s_one_held_back", pipelineCeiling(tables, workers, seconds / 4, true),
               "plays/s");
}

// The class word of a play made (by the chosen path's ranking), and a play rebuilt from
// its word, each alone.
void ranking(double seconds)
{
    const Tables tables;
    PlayCounts every(tables.jumps);
    const PlayClasses classes(tables.jumps, tables.startRotationals, tables.rotationals, every);
    const PlayMaker maker(tables.jumps);
    std::vector<PackedPlay> plays(1 << 16);
    maker.fill(20261218u, 0, plays.size(), plays.data());
    std::vector<std::uint32_t> words(plays.size());
    std::uint64_t ranked = 0;
    Clock::time_point begin = Clock::now();
    while (secondsSince(begin) < seconds) {
        playkernels::tableRow(maker.path()).rank(classes.rankTables(), plays.data(), plays.size(), words.data());
        ranked += plays.size();
    }
    figure(("rnd_rank_plays_per_s_" + std::string(PlayMaker::name(maker.path()))).c_str(), static_cast<double>(ranked) / secondsSince(begin), "plays/s");
    std::uint64_t rebuilt = 0;
    std::uint32_t sum = 0;
    begin = Clock::now();
    while (secondsSince(begin) < seconds) {
        for (const std::uint32_t word : words)
            sum += classes.play(word).endBits;
        rebuilt += words.size();
    }
    volatile std::uint32_t sink = sum;
    (void)sink;
    figure("rnd_unrank_plays_per_s", static_cast<double>(rebuilt) / secondsSince(begin), "plays/s");
    figure("rnd_class_tables_bytes", static_cast<double>(classes.bytesUsed()), "bytes");
}

void census()
{
    const Tables tables;
    const Clock::time_point begin = Clock::now();
    const PlayCensus counted = CountPlayClasses(tables.jumps, tables.startRotationals, tables.rotationals);
    figure("census_ms", secondsSince(begin) * 1000, "ms");
    figure("census_total", static_cast<double>(counted.total()), "plays");
}

// The chances of the classes of plays, and what the progress window works out from them: the
// plays expected until every class is found, from the start and with a few rare ones left.
void chances()
{
    const Tables tables;
    Clock::time_point begin = Clock::now();
    const ClassChances table(tables.jumps, tables.startRotationals);
    figure("class_chances_ms", secondsSince(begin) * 1000, "ms");
    figure("class_chance_groups", static_cast<double>(table.groups().size()), "groups");
    begin = Clock::now();
    const CollectionEstimate fresh(table);
    const double fromStart = fresh.expectedPlaysToComplete();
    figure("expected_plays_estimate_ms", secondsSince(begin) * 1000, "ms");
    figure("expected_plays_to_complete_from_start", fromStart, "plays");
    std::vector<ChanceGroup> rarest(table.groups().begin(), table.groups().begin() + 20);
    figure("expected_plays_for_the_20_rarest_groups", ExpectedPlaysToFindAll(rarest), "plays");
    figure("expected_distinct_after_1e8_plays", ExpectedClassesFound(table.groups(), 1e8), "plays");
}

} // namespace

int main(int argc, char **argv)
{
    // --quick: short runs, for a smoke test of the benchmark itself.
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    // --kernels: the play kernels' figures alone.
    if (argc > 1 && std::strcmp(argv[1], "--kernels") == 0) {
        kernels(1.0);
        return 0;
    }
    // --pipeline [SECONDS [WORKERS]]: the pipeline's figures alone.
    if (argc > 1 && std::strcmp(argv[1], "--pipeline") == 0) {
        if (argc > 3)
            pipeline(std::atof(argv[2]), std::atoi(argv[3]));
        else
            pipeline(argc > 2 ? std::atof(argv[2]) : 4.0);
        return 0;
    }
    sequential(quick ? 0.3 : 3.0, 4096, "seq_core_tries_per_s", true);
    sequential(quick ? 0.3 : 2.0, 1, "seq_core_tries_per_s_window_every_try", false);
    random(quick ? 1.5 : 10.0, std::nullopt);
    randomOnEveryPath(quick ? 1.0 : 4.0);
    draws(quick ? 0.2 : 1.0);
    ranking(quick ? 0.2 : 1.0);
    kernels(quick ? 0.2 : 1.0);
    pipeline(quick ? 1.5 : 10.0);
    census();
    chances();
    return 0;
}
