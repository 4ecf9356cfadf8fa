// The searches as the user runs them: the solver windows shown (offscreen, or on the
// display when one is set), their labels, caption and list updating. Each live rate is
// printed beside the engine's own rate measured in the same run, with a window that does
// nothing. One figure a line: `name: value unit`.
//   --long    also the long run: the random window until two million plays are recorded
//   --census  only the random window until every class of plays is complete, and the
//             processor it takes after that
//   --list    only the list of 2.4 million plays: a reorder, batches of new plays, keys
//   --resting only the random window's thread at the start and late in a census, and the
//             processor the program takes once every play is found
//   --save    only the save of 2.4 million plays
//   --open    only the opening of a saved census, every one of its 2,445,130 plays
//   --latency only the events' waits while the windows search
//   --endings only the table of where one peg ends: at 2.4 million plays, and while the search runs

// own
#include "figures.h"

// ui
#include "frmendings.h"
#include "frmfilter.h"
#include "frmmainr.h"
#include "frmmains.h"
#include "frmprogress.h"
#include "lastpegtablemodel.h"
#include "openplays.h"
#include "playfilter.h"
#include "playlistactions.h"
#include "playlistmodel.h"
#include "playlistview.h"
#include "playsaver.h"

// search
#include "search/plays/playclasses.h"
#include "search/plays/playpipeline.h"
#include "search/randomsearch.h"
#include "search/sequentialsearch.h"

// text
#include "text/playexport.h"

// reference
#include "reference/drawposition.h"
#include "reference/drawsource.h"

// Qt
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

// Std
#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <pthread.h>
#include <sys/resource.h>
#include <string>
#include <thread>
#include <time.h>
#include <vector>

namespace {

using namespace vantrel;
using namespace vantrel::bench;

// A window that lets the search run for a set time.
TimedWindow timedFor(std::uint32_t batch, double seconds, const std::function<void()> &stop)
{
    const Clock::time_point begin = Clock::now();
    return TimedWindow(batch, [=] {
        if (secondsSince(begin) >= seconds)
            stop();
    });
}

double engineSequentialRate(double seconds)
{
    SequentialSearch search;
    TimedWindow window = timedFor(1u << 14, seconds, [&] { search.setStopRequested(true); });
    search.run(window);
    return static_cast<double>(search.Tries()) / seconds;
}

double engineRandomRate(double seconds)
{
    RandomSearch search(7u);
    TimedWindow window = timedFor(1024, seconds, [&] { search.setStopRequested(true); });
    search.run(window);
    return static_cast<double>(search.playsTaken()) / seconds;
}

// A user's click, posted from another thread at a chosen moment, as the window system would.
void postClick(QWidget *button)
{
    const QPointF at(button->width() / 2.0, button->height() / 2.0);
    const QPointF global = button->mapToGlobal(at);
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
}

// Runs the window's search (first load, or a Start) until a click on Stop posted after
// runFor; returns the milliseconds from the click to the search's return.
double runAndStop(ui::SolverWindow &window, double runFor, bool firstLoad)
{
    std::atomic<bool> posted{false};
    Clock::time_point clickAt{};
    std::thread user([&] {
        std::this_thread::sleep_for(std::chrono::duration<double>(runFor));
        clickAt = Clock::now();
        posted = true;
        postClick(window.cmdStopStart);
    });
    if (firstLoad)
        window.showFromChooser();
    else
        window.cmdStopStart_Click();
    const Clock::time_point returned = Clock::now();
    user.join();
    return std::chrono::duration<double, std::milli>(returned - clickAt).count();
}

// An event stamped when another thread posted it.
class StampedEvent : public QEvent {
public:
    static QEvent::Type type()
    {
        static const auto registered = static_cast<QEvent::Type>(QEvent::registerEventType());
        return registered;
    }
    StampedEvent() : QEvent(type()), postedAt(Clock::now()) {}
    const Clock::time_point postedAt;
};

class LatencyProbe : public QObject {
public:
    double worstMs = 0;
    int handled = 0;
    bool event(QEvent *event) override
    {
        if (event->type() != StampedEvent::type())
            return QObject::event(event);
        const auto &stamped = *static_cast<StampedEvent *>(event);
        worstMs = std::max(worstMs, std::chrono::duration<double, std::milli>(Clock::now() - stamped.postedAt).count());
        ++handled;
        return true;
    }
};

// The worst time from an event posted by another thread to its handling while the window's
// search runs (its first load, or a Start), as a screen reader's question waits for its answer;
// the window is then stopped.
double eventLatencyMs(ui::SolverWindow &window, bool firstLoad = true)
{
    LatencyProbe probe;
    constexpr int Events = 200;
    std::thread asker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        for (int i = 0; i < Events; ++i) {
            QCoreApplication::postEvent(&probe, new StampedEvent);
            std::this_thread::sleep_for(std::chrono::microseconds(4700));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        postClick(window.cmdStopStart);
    });
    if (firstLoad)
        window.showFromChooser();
    else
        window.cmdStopStart_Click();
    asker.join();
    QCoreApplication::processEvents();
    return probe.handled == Events ? probe.worstMs : -1;
}

void eventLatency()
{
    ui::frmMainS sequential;
    const double seq = eventLatencyMs(sequential);
    ui::frmMainR random(std::optional<std::uint32_t>(5u));
    const double rnd = eventLatencyMs(random);
    figure("seq_event_latency_ms", seq, "ms");
    figure("rnd_event_latency_ms", rnd, "ms");
    figure("event_latency_ms", std::max(seq, rnd), "ms");
    // A filter set before the search starts, the list sorted by pegs left: the plays from
    // hole 1 join the list all over it while the rest wait behind the filter.
    ui::frmMainR filtered(std::optional<std::uint32_t>(5u));
    filtered.filterWindow()->setFilter({ui::PlayFilter::Pegs::Any, 1, 0});
    filtered.lsvPlays_ColumnClick(2);
    figure("rnd_event_latency_filtered_ms", eventLatencyMs(filtered), "ms");
}

long residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4096;
}

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The processor time of one thread so far, read from any thread.
class ThreadCpuClock {
public:
    ThreadCpuClock() { pthread_getcpuclockid(pthread_self(), &clock_); }
    double seconds() const
    {
        timespec now{};
        clock_gettime(clock_, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
    }

private:
    clockid_t clock_{};
};

// The share of a processor the window's thread takes while its search runs (its first
// load, or a Start): over [from, from + seconds] after the call, then the window is stopped.
double windowThreadCpuPercent(ui::SolverWindow &window, double from, double seconds, bool firstLoad)
{
    const ThreadCpuClock windowThread;
    double percent = -1;
    std::thread user([&] {
        std::this_thread::sleep_for(std::chrono::duration<double>(from));
        const double cpuBefore = windowThread.seconds();
        const Clock::time_point begin = Clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        percent = 100 * (windowThread.seconds() - cpuBefore) / secondsSince(begin);
        postClick(window.cmdStopStart);
    });
    if (firstLoad)
        window.showFromChooser();
    else
        window.cmdStopStart_Click();
    user.join();
    return percent;
}

// Answers the search's closing message with OK whenever one is shown, as the user would.
class MessageAnswerer {
public:
    MessageAnswerer()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                ++answered;
                box->button(QMessageBox::Ok)->click();
            }
        });
        timer_.start(20);
    }
    int answered = 0;

private:
    QTimer timer_;
};

// The tables and the class numbers of plays, built as a random search builds them.
template <typename Table>
Table built(void (*build)(Table &))
{
    Table table;
    build(table);
    return table;
}

// The tables are built in their own initialisers: the members after them are made from them.
struct BuiltClasses {
    JumpList jumps = built<JumpList>(BuildJumpList);
    StartRotationals startRotationals = built<StartRotationals>(BuildStartRotationals);
    Rotationals rotationals = built<Rotationals>(BuildRotationals);
    PlayCounts every{jumps};
    const PlayClasses classes{jumps, startRotationals, rotationals, every};
};

// The census of a seed's stream after its first `plays` plays: found before, for the
// window's search, are all classes but those of the new plays among them.
std::function<bool(std::uint32_t)> foundAllButTheNewAmong(std::uint32_t seed, std::uint64_t plays)
{
    const BuiltClasses built;
    const JumpList &jumps = built.jumps;
    const PlayClasses &classes = built.classes;
    PlayPipeline pipeline(jumps, classes, seed);
    std::vector<PlayPipeline::NewPlay> found;
    while (pipeline.taken() < plays)
        pipeline.take(std::min<std::uint64_t>(1 << 20, plays - pipeline.taken()), found, std::chrono::milliseconds(1));
    auto before = std::make_shared<std::vector<bool>>(PlayClasses::Count, true);
    for (const PlayPipeline::NewPlay &play : found)
        (*before)[PlayClasses::classOf(classes.word(play.play))] = false;
    return [before](std::uint32_t number) { return bool((*before)[number]); };
}

// Late in a census the classes left are the least likely: found before, for the window's
// search, are all classes but the least likely ones that together come up about once in
// `playsPerNew` plays.
std::function<bool(std::uint32_t)> foundAllButTheLeastLikely(double playsPerNew)
{
    const BuiltClasses built;
    const JumpList &jumps = built.jumps;
    const PlayClasses &classes = built.classes;
    // A play's chance: its start hole one in 15, then each move one of the legal jumps,
    // all alike; a class is its three rotated copies.
    std::vector<std::pair<double, std::uint32_t>> chances(PlayClasses::Count);
    for (std::uint32_t number = 0; number < PlayClasses::Count; ++number) {
        const PackedPlay play = classes.play(number << 2);
        Board board;
        SetStartPosition(board, play.startHole);
        double chance = 3.0 / 15;
        for (int m = 0; m < MoveSlotCount && play.moves[m] != 0; ++m) {
            chance /= std::popcount(jumps.legalJumps(board));
            jumps.apply(board, play.moves[m]);
        }
        chances[number] = {chance, number};
    }
    std::sort(chances.begin(), chances.end());
    auto before = std::make_shared<std::vector<bool>>(PlayClasses::Count, true);
    double left = 0;
    for (const auto &[chance, number] : chances) {
        if (left + chance > 1 / playsPerNew)
            break;
        left += chance;
        (*before)[number] = false;
    }
    return [before](std::uint32_t number) { return bool((*before)[number]); };
}

// The process's share of a processor while the window waits in its event loop.
double idleCpuPercent(double seconds)
{
    const double cpuBefore = processCpuSeconds();
    const Clock::time_point quietBegin = Clock::now();
    QEventLoop idle;
    QTimer::singleShot(static_cast<int>(seconds * 1000), &idle, &QEventLoop::quit);
    idle.exec();
    return 100 * (processCpuSeconds() - cpuBefore) / secondsSince(quietBegin);
}

// The random window's thread while the workers run: at the start of a census, where
// many plays are new, and late in one, where a new play comes once in a few hundred
// million. Then a census that the search completes:
// the processor the program takes once it has ended by itself and said so.
void randomWindowThread()
{
    {
        ui::frmMainR window(std::optional<std::uint32_t>(7u));
        figure("rnd_window_thread_cpu_percent_start", windowThreadCpuPercent(window, 0.5, 3.0, true), "%");
        figure("rnd_window_thread_start_recorded_plays", window.search().recording().PlayCount(), "plays");
    }
    {
        PlayPipelineHooks late;
        late.foundBefore = foundAllButTheLeastLikely(3e8);
        ui::frmMainR window(std::optional<std::uint32_t>(7u), std::nullopt, ui::SolverOptions{}, late);
        const double percent = windowThreadCpuPercent(window, 0.5, 3.0, true);
        figure("rnd_window_thread_cpu_percent_late", percent, "%");
        figure("rnd_window_thread_late_plays_per_s", static_cast<double>(window.search().playsTaken()) / 3.5,
               "plays/s");
        figure("rnd_window_thread_late_recorded_plays", window.search().recording().PlayCount(), "plays");
    }
    {
        PlayPipelineHooks nearlyComplete;
        nearlyComplete.foundBefore = foundAllButTheNewAmong(13u, 20'000'000);
        ui::frmMainR window(std::optional<std::uint32_t>(13u), std::nullopt, ui::SolverOptions{}, nearlyComplete);
        const Clock::time_point begin = Clock::now();
        int answered = 0;
        {
            MessageAnswerer answerer;
            window.showFromChooser(); // returns when the search has ended by itself
            answered = answerer.answered;
        }
        figure("rnd_complete_after_s", window.search().complete() ? secondsSince(begin) : -1, "s");
        figure("rnd_complete_messages", answered, "messages");
        const double percent = idleCpuPercent(2.0);
        figure("rnd_complete_cpu_percent", percent, "%");
        figure("rnd_complete_live_workers", window.search().pipeline()->liveWorkers(), "threads");
    }
}

// The random window's log, its index and its list, for each play recorded.
double bytesPerRecordedPlay(ui::frmMainR &window)
{
    const RandomSearch &search = window.search();
    return static_cast<double>(search.recording().log.bytesUsed() + search.indexBytes() +
                               window.playListModel()->bytesUsed()) /
           search.recording().PlayCount();
}

void sequentialLive()
{
    const double seconds = 4;
    ui::frmMainS window;
    // The first record: when it is in the list.
    const Clock::time_point shown = Clock::now();
    double firstRecordAt = -1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (firstRecordAt < 0 && window.playListModel()->rowCount() > 0)
            firstRecordAt = secondsSince(shown);
    });
    poll.start(1);
    const double latency = runAndStop(window, seconds, true);
    const double elapsed = secondsSince(shown);
    poll.stop();
    const double live = static_cast<double>(window.search().Tries()) / elapsed;
    const double engine = engineSequentialRate(2);
    figure("seq_live_tries_per_s", live, "tries/s");
    figure("seq_engine_tries_per_s_same_run", engine, "tries/s");
    figure("seq_live_share_of_engine", 100 * live / engine, "%");
    figure("seq_first_record_in_list_s", firstRecordAt, "s");
    figure("seq_stop_latency_ms", latency, "ms");
}

void randomLive()
{
    const double seconds = 6;
    ui::frmMainR window(std::optional<std::uint32_t>(7u));
    const long rssBefore = residentBytes();
    const Clock::time_point shown = Clock::now();
    std::vector<double> latencies;
    latencies.push_back(runAndStop(window, seconds, true));
    const double elapsed = secondsSince(shown);
    const double live = static_cast<double>(window.search().playsTaken()) / elapsed;
    for (int i = 0; i < 4; ++i)
        latencies.push_back(runAndStop(window, 0.3, false));
    const double engine = engineRandomRate(seconds);
    figure("rnd_live_plays_per_s", live, "plays/s");
    figure("rnd_engine_plays_per_s_same_run", engine, "plays/s");
    figure("rnd_live_share_of_engine", 100 * live / engine, "%");
    figure("stop_latency_ms", *std::max_element(latencies.begin(), latencies.end()), "ms");
    const auto &search = window.search();
    const double plays = search.recording().PlayCount();
    figure("rnd_live_recorded_plays", plays, "plays");
    figure("bytes_per_recorded_play_with_list", bytesPerRecordedPlay(window), "bytes");
    figure("rnd_worker_buffer_bytes", static_cast<double>(search.bufferBytes()), "bytes");
    figure("rss_growth_per_recorded_play", static_cast<double>(residentBytes() - rssBefore) / plays, "bytes");
    // Stopped, the window waits in the event loop; the workers fill their ring and sleep.
    while (search.pipeline()->sleepingWorkers() < search.workers())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    figure("rnd_stopped_cpu_percent", idleCpuPercent(2.0), "%");
}

// Distinct plays found in the first minute, the window shown.
void randomMinute()
{
    ui::frmMainR window(std::optional<std::uint32_t>(13u));
    runAndStop(window, 60.0, true);
    const RandomSearch &search = window.search();
    const double total = static_cast<double>(search.census()->total());
    const double found = search.recording().PlayCount();
    figure("rnd_threads", search.workers() + 1, "threads");
    figure("rnd_distinct_after_60s_live", found, "plays");
    figure("census_total", total, "plays");
    figure("rnd_distinct_after_60s_share_of_census", 100 * found / total, "%");
    figure("rnd_plays_in_60s_live", static_cast<double>(search.playsTaken()), "plays");
}

// The progress window opened on a random window stopped after some seconds: its first show
// (every class's chance worked out, the expected curve drawn), the turns of the event loop until
// every recorded play is counted into the estimate, and an event's wait while the search runs
// on with the window open.
void progressWindow()
{
    ui::frmMainR window(std::optional<std::uint32_t>(19u));
    runAndStop(window, 4.0, true);
    ui::frmProgress *progress = window.progressWindow();
    Clock::time_point begin = Clock::now();
    progress->open();
    figure("progress_open_ms", secondsSince(begin) * 1000, "ms");
    begin = Clock::now();
    const std::int32_t recorded = window.search().recording().PlayCount();
    LatencyProbe probe;
    while (progress->countedPlays() < recorded && secondsSince(begin) < 60) {
        QCoreApplication::postEvent(&probe, new StampedEvent);
        QCoreApplication::processEvents();
    }
    figure("progress_count_recorded_plays", recorded, "plays");
    figure("progress_count_recorded_ms", secondsSince(begin) * 1000, "ms");
    figure("progress_count_event_latency_ms", probe.worstMs, "ms");
    figure("rnd_event_latency_progress_ms", eventLatencyMs(window, false), "ms");
}

// The random window until every class of plays is complete.
void censusRun()
{
    ui::frmMainR window(std::optional<std::uint32_t>(17u));
    MessageAnswerer answerer;
    const Clock::time_point begin = Clock::now();
    runAndStop(window, 1.0, true);
    const RandomSearch &search = window.search();
    const auto complete = [&] {
        return static_cast<std::uint64_t>(search.recording().tally.total()) == search.census()->total();
    };
    // Checked at Stops a second apart: the time is good to about a second.
    for (int second = 1; !complete() && secondsSince(begin) < 7200; ++second) {
        runAndStop(window, 1.0, false);
        // Progress, for a run that takes many minutes: not a figure, so on standard error.
        if (second % 60 == 0)
            std::fprintf(stderr, "census run: %.0f s, %lld of %llu distinct plays\n", secondsSince(begin),
                         static_cast<long long>(search.recording().tally.total()),
                         static_cast<unsigned long long>(search.census()->total()));
    }
    figure("rnd_census_complete_s", complete() ? secondsSince(begin) : -1, "s");
    figure("rnd_census_complete_plays", static_cast<double>(search.playsTaken()), "plays");
    // The search has ended by itself and said so; the window waits for the user.
    figure("rnd_census_complete_messages", answerer.answered, "messages");
    figure("rnd_census_complete_cpu_percent", idleCpuPercent(2.0), "%");
}

// Random plays, duplicates and all: only their number, their length and their pegs matter here.
void recordRandomPlays(Recording &recording, const JumpList &jumps, DrawSource &draws, std::int32_t count)
{
    const std::int32_t until = recording.PlayCount() + count;
    while (recording.PlayCount() < until) {
        Board board;
        PlayRecord play;
        play.StartHole = positionFrom(draws.next(), HoleCount);
        SetStartPosition(board, play.StartHole);
        int moves = 0;
        for (std::uint64_t legal = jumps.legalJumps(board); legal != 0; legal = jumps.legalJumps(board)) {
            for (int skip = positionFrom(draws.next(), std::popcount(legal)); skip > 1; --skip)
                legal &= legal - 1;
            const int j = std::countr_zero(legal);
            jumps.apply(board, j);
            play.Moves[++moves] = j;
        }
        RecordPlay(recording, board, play.StartHole, play.Moves, moves);
    }
}

// So many random plays recorded from draws of seed, and more on asking.
struct RandomLog {
    RandomLog(std::uint64_t seed, std::int32_t plays) : draws(seed)
    {
        BuildJumpList(jumps);
        record(plays);
    }
    void record(std::int32_t plays) { recordRandomPlays(recording, jumps, draws, plays); }

    Recording recording;
    JumpList jumps;
    DrawSource draws;
};

// A list of plays at its place in a host of the random window's size, shown, every row announced.
struct ListOnAHost {
    explicit ListOnAHost(const PlayLog &log) : view(&host), model(log)
    {
        host.resize(312, 311);
        view.setGeometry(0, 208, 313, 105);
        view.setModel(&model);
        model.announce();
        host.show();
    }

    QWidget host;
    ui::PlayListView view;
    ui::PlayListModel model;
};

// A header click on a list of 2.4 million plays: reorder and repaint. Then batches of new
// plays joining that list, as the window announces them, in play order (at the end) and by
// pegs left (all over the list): the rows added and the list repainted.
void largeList()
{
    RandomLog plays(3, 2400000);
    ListOnAHost list(plays.recording.log);
    ui::PlayListView &view = list.view;
    ui::PlayListModel &model = list.model;
    view.selectionModel()->setCurrentIndex(model.index(1234567, 0),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view.scrollTo(model.index(1234567, 0));
    QCoreApplication::processEvents();
    double worst = 0;
    const std::pair<int, Qt::SortOrder> orders[] = {{0, Qt::DescendingOrder},
                                                    {1, Qt::AscendingOrder},
                                                    {1, Qt::DescendingOrder},
                                                    {0, Qt::AscendingOrder}};
    // The worst of the first round, and the median of three, to set beside the filter's.
    std::vector<double> sorts;
    for (int round = 0; round < 3; ++round) {
        for (const auto &[key, order] : orders) {
            const Clock::time_point begin = Clock::now();
            model.setSort(key, order);
            view.scrollTo(view.currentIndex());
            view.viewport()->repaint();
            QCoreApplication::processEvents();
            sorts.push_back(secondsSince(begin) * 1000);
            if (round == 0)
                worst = std::max(worst, sorts.back());
        }
    }
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    figure("sort_2m4_ms", worst, "ms");
    figure("sort_2m4_median_ms", median(sorts), "ms");

    // The filter changed and cleared on the same list, in both orders: the rows shown, the
    // selection kept where its play stays, the view scrolled to it and repainted; twelve
    // changes, as many as the sorts above. Each filter is timed under both sorts.
    const auto timeFilters = [&](std::initializer_list<ui::PlayFilter> steps) {
        std::vector<double> times;
        for (const int key : {0, 1}) {
            model.setSort(key, Qt::AscendingOrder);
            QCoreApplication::processEvents();
            for (const ui::PlayFilter &filter : steps) {
                const Clock::time_point begin = Clock::now();
                model.setFilter(filter);
                if (view.currentIndex().isValid())
                    view.scrollTo(view.currentIndex());
                view.viewport()->repaint();
                QCoreApplication::processEvents();
                times.push_back(secondsSince(begin) * 1000);
            }
        }
        return times;
    };
    using Pegs = ui::PlayFilter::Pegs;
    const std::vector<double> filters = timeFilters(
        {{Pegs::One, 0, 0}, {Pegs::One, 0, 13}, {Pegs::Any, 5, 0}, {}, {Pegs::FourOrMore, 0, 0}, {}});
    figure("filter_2m4_ms", *std::max_element(filters.begin(), filters.end()), "ms");
    figure("filter_2m4_median_ms", median(filters), "ms");

    // The choices whose holes are asked of every rotation, and the ends where they began.
    const std::vector<double> turned =
        timeFilters({{Pegs::One, 1, 1}, {Pegs::Any, 11, 0}, {Pegs::One, 0, ui::PlayFilter::AtStart},
                     {Pegs::Any, 4, 13}, {Pegs::One, 15, ui::PlayFilter::AtStart}, {}});
    figure("filter_rotations_2m4_ms", *std::max_element(turned.begin(), turned.end()), "ms");
    figure("filter_rotations_2m4_median_ms", median(turned), "ms");
    model.setSort(0, Qt::AscendingOrder);

    // A batch is what about 16 ms of the random search on every core records early in a run.
    constexpr std::int32_t Batch = 20000;
    for (const int key : {0, 1}) {
        model.setSort(key, Qt::AscendingOrder);
        view.scrollTo(view.currentIndex());
        QCoreApplication::processEvents();
        double worstBatch = 0;
        for (int batch = 0; batch < 5; ++batch) {
            plays.record(Batch);
            const Clock::time_point begin = Clock::now();
            model.announce();
            QCoreApplication::processEvents();
            worstBatch = std::max(worstBatch, secondsSince(begin) * 1000);
        }
        figure(key == 0 ? "list_batch_2m4_ms" : "list_batch_2m4_sorted_by_pegs_ms", worstBatch, "ms");
    }
}

// Every key the list takes, in a list of 10 plays and of 2.4 million, in each order: the time
// from the key to the list repainted, each key's median over five rounds (a busy machine's
// scheduler adds its own waits to single ones), the worst key's. Typing digits goes to the
// play of that number.
void listKeys()
{
    struct Key {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char *text;
    };
    const Key keys[] = {
        {Qt::Key_Down, Qt::NoModifier, ""},        {Qt::Key_Up, Qt::NoModifier, ""},
        {Qt::Key_PageDown, Qt::NoModifier, ""},    {Qt::Key_PageUp, Qt::NoModifier, ""},
        {Qt::Key_End, Qt::NoModifier, ""},         {Qt::Key_Home, Qt::NoModifier, ""},
        {Qt::Key_End, Qt::ControlModifier, ""},    {Qt::Key_Home, Qt::ControlModifier, ""},
        {Qt::Key_Down, Qt::ShiftModifier, ""},     {Qt::Key_Down, Qt::ControlModifier, ""},
        {Qt::Key_Right, Qt::NoModifier, ""},       {Qt::Key_Left, Qt::NoModifier, ""},
        {Qt::Key_Space, Qt::NoModifier, " "},      {Qt::Key_Space, Qt::ControlModifier, " "},
        {Qt::Key_A, Qt::NoModifier, "a"},          {Qt::Key_Z, Qt::ShiftModifier, "Z"},
        {Qt::Key_A, Qt::ControlModifier, "\x01"}, {Qt::Key_C, Qt::ControlModifier, "\x03"},
        {Qt::Key_4, Qt::NoModifier, "4"},          {Qt::Key_2, Qt::NoModifier, "2"},
        {Qt::Key_0, Qt::NoModifier, "0"},          {Qt::Key_Backspace, Qt::NoModifier, "\b"},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b"}, {Qt::Key_F2, Qt::NoModifier, ""},
        {Qt::Key_Return, Qt::NoModifier, "\r"},   {Qt::Key_Asterisk, Qt::NoModifier, "*"},
    };
    double worstBySize[2] = {0, 0};
    const std::int32_t sizes[2] = {10, 2400000};
    for (int s = 0; s < 2; ++s) {
        const RandomLog plays(3, sizes[s]);
        ListOnAHost list(plays.recording.log);
        ui::PlayListView &view = list.view;
        ui::PlayListModel &model = list.model;
        view.setFocus();
        QCoreApplication::processEvents();
        std::string worstKey;
        constexpr int Rounds = 5;
        for (const auto &[key, order] : {std::pair{0, Qt::AscendingOrder}, std::pair{0, Qt::DescendingOrder},
                                         std::pair{1, Qt::AscendingOrder}}) {
            model.setSort(key, order);
            const int middle = sizes[s] / 2;
            view.selectionModel()->setCurrentIndex(model.index(middle, 0),
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            view.scrollTo(model.index(middle, 0));
            QCoreApplication::processEvents();
            std::vector<std::vector<double>> times(std::size(keys));
            for (int round = 0; round < Rounds; ++round)
                for (std::size_t i = 0; i < std::size(keys); ++i) {
                    const Key &k = keys[i];
                    const QString text = QString::fromUtf8(k.text);
                    const Clock::time_point begin = Clock::now();
                    QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, text);
                    QCoreApplication::sendEvent(&view, &press);
                    QKeyEvent release(QEvent::KeyRelease, k.key, k.modifiers, text);
                    QCoreApplication::sendEvent(&view, &release);
                    view.viewport()->repaint();
                    QCoreApplication::processEvents();
                    times[i].push_back(secondsSince(begin) * 1000);
                }
            for (std::size_t i = 0; i < std::size(keys); ++i) {
                std::nth_element(times[i].begin(), times[i].begin() + Rounds / 2, times[i].end());
                const double median = times[i][Rounds / 2];
                if (median > worstBySize[s]) {
                    worstBySize[s] = median;
                    worstKey = QKeySequence(keys[i].key | keys[i].modifiers).toString().toStdString();
                }
            }
        }
        std::fprintf(stderr, "list keys, %d plays: the worst was %s\n", sizes[s], worstKey.c_str());
    }
    figure("list_key_worst_10_ms", worstBySize[0], "ms");
    figure("list_key_worst_2m4_ms", worstBySize[1], "ms");
}

// The random window until two million plays are recorded; Stop latency and a header
// click at the end as at the start, and an event's wait while the search goes on with the
// list in play order and then by pegs left, where new rows go all over the list.
void longRun()
{
    ui::frmMainR window(std::optional<std::uint32_t>(11u));
    const Clock::time_point begin = Clock::now();
    const double startLatency = runAndStop(window, 1.0, true);
    while (window.search().recording().PlayCount() < 2000000 && secondsSince(begin) < 3600)
        runAndStop(window, 20.0, false);
    const double endLatency = runAndStop(window, 0.5, false);
    const auto &search = window.search();
    const double plays = search.recording().PlayCount();
    figure("long_run_s", secondsSince(begin), "s");
    figure("long_run_recorded_plays", plays, "plays");
    figure("long_run_stop_latency_start_ms", startLatency, "ms");
    figure("long_run_stop_latency_end_ms", endLatency, "ms");
    figure("long_run_bytes_per_recorded_play_with_list", bytesPerRecordedPlay(window), "bytes");
    figure("long_run_event_latency_ms", eventLatencyMs(window, false), "ms");
    const Clock::time_point sortBegin = Clock::now();
    window.lsvPlays_ColumnClick(2);
    window.lsvPlays->viewport()->repaint();
    QCoreApplication::processEvents();
    figure("long_run_header_click_ms", secondsSince(sortBegin) * 1000, "ms");
    figure("rnd_event_latency_sorted_by_pegs_ms", eventLatencyMs(window, false), "ms");
    figure("long_run_stop_latency_sorted_by_pegs_ms", runAndStop(window, 0.5, false), "ms");
    figure("long_run_recorded_plays_at_end", search.recording().PlayCount(), "plays");
}

// "Save Plays As…" of 2.4 million plays to a file in /tmp, the window stopped, without the
// file dialog: the seconds to the end of the save, and the worst wait of an event posted
// meanwhile, the writer on its own thread.
void saveLargeLog()
{
    constexpr std::int32_t Plays = 2400000;
    // Random plays, duplicates and all: a row's length is what matters here.
    const RandomLog plays(5, Plays);
    const Recording &recording = plays.recording;
    // A solver window, stopped, as the progress dialog's parent: its texts are drawn, and the
    // fonts they need loaded, long before a save, as in the program.
    ui::frmMainR window(std::optional<std::uint32_t>(5u), 0);
    window.show();
    // Shown and painted before the save begins, and its list's menu opened and closed, as the
    // user reaches "Save Plays As…" (the menu's texts, and the file dialog's, load the
    // desktop's own font, which the progress dialog shares).
    const auto settle = [] {
        QEventLoop settling;
        QTimer::singleShot(300, &settling, &QEventLoop::quit);
        settling.exec();
    };
    settle();
    window.playListActions()->menu()->popup(window.mapToGlobal(QPoint(40, 250)));
    settle();
    window.playListActions()->menu()->hide();
    settle();
    const QString path = QStringLiteral("/tmp/vantrel_bench_plays_%1.csv").arg(QCoreApplication::applicationPid());
    ui::PlaySaver saver(recording.log, Plays, path, &window);
    LatencyProbe probe;
    std::atomic<bool> saving{true};
    std::thread asker([&] {
        while (saving) {
            QCoreApplication::postEvent(&probe, new StampedEvent);
            std::this_thread::sleep_for(std::chrono::microseconds(1000));
        }
    });
    QEventLoop loop;
    bool saved = false;
    QObject::connect(&saver, &ui::PlaySaver::finished, &loop, [&](ui::PlaySaver::Outcome outcome) {
        saved = outcome == ui::PlaySaver::Outcome::Saved;
        loop.quit();
    });
    const Clock::time_point begin = Clock::now();
    saver.start();
    loop.exec();
    const double seconds = secondsSince(begin);
    saving = false;
    asker.join();
    QCoreApplication::processEvents();
    figure("save_2m4_plays_s", saved ? seconds : -1, "s");
    figure("save_2m4_event_latency_ms", probe.worstMs, "ms");
    figure("save_2m4_file_bytes", static_cast<double>(QFileInfo(path).size()), "bytes");
    QFile::remove(path);
}

// The table of where one peg ends over a list of 2.4 million plays: its opening (the census
// counted), a refresh after a batch of new plays, each with the table repainted, and a
// click on a cell (the list filtered to it and repainted), the median of the cells clicked.
// Then the random window's search running with the table open, refreshed four times a second,
// and a cell clicked now and then: an event's worst wait.
void endingsTable()
{
    Recording recording;
    JumpList jumps;
    BuildJumpList(jumps);
    DrawSource draws(3);
    recordRandomPlays(recording, jumps, draws, 2400000);
    QWidget host;
    host.resize(312, 311);
    ui::PlayListView view(&host);
    view.setGeometry(0, 208, 313, 105);
    ui::PlayListModel model(recording.log);
    view.setModel(&model);
    model.announce();
    host.show();
    ui::frmFilter filter(model, view, &host);
    ui::frmEndings endings(model, jumps, filter, &host);
    QTableView &table = *endings.tblEndings;
    Clock::time_point opened = Clock::now();
    endings.open();
    table.viewport()->repaint();
    QCoreApplication::processEvents();
    figure("endings_open_2m4_ms", secondsSince(opened) * 1000, "ms");
    const auto refreshed = [&] {
        const Clock::time_point begin = Clock::now();
        endings.refresh();
        table.viewport()->repaint();
        QCoreApplication::processEvents();
        return secondsSince(begin) * 1000;
    };
    double worstRefresh = 0;
    for (int batch = 0; batch < 5; ++batch) {
        recordRandomPlays(recording, jumps, draws, 20000);
        model.announce();
        QCoreApplication::processEvents();
        worstRefresh = std::max(worstRefresh, refreshed());
    }
    figure("endings_refresh_2m4_ms", worstRefresh, "ms");
    std::vector<double> clicks;
    const std::pair<int, int> cells[] = {{0, 0}, {3, 3}, {12, 0}, {5, 10}, {14, 14}, {0, 1}, {8, 3}, {10, 5}};
    for (const auto &[row, column] : cells) {
        const QModelIndex cell = endings.tableModel()->index(row, column);
        const Clock::time_point begin = Clock::now();
        endings.chooseCell(cell);
        view.viewport()->repaint();
        table.viewport()->repaint();
        QCoreApplication::processEvents();
        clicks.push_back(secondsSince(begin) * 1000);
    }
    std::vector<double> sorted = clicks;
    std::sort(sorted.begin(), sorted.end());
    figure("endings_click_2m4_ms", sorted.back(), "ms");
    figure("endings_click_2m4_median_ms", sorted[sorted.size() / 2], "ms");

    // The search running with the table open and cells clicked, as a user would while it runs.
    ui::frmMainR window(std::optional<std::uint32_t>(23u));
    runAndStop(window, 1.0, true);
    window.endingsWindow()->open();
    QTimer clicker;
    int clicked = 0;
    QObject::connect(&clicker, &QTimer::timeout, &window, [&] {
        window.endingsWindow()->chooseCell(window.endingsWindow()->tableModel()->index(clicked % 15, (clicked * 7) % 15));
        ++clicked;
    });
    clicker.start(100);
    figure("rnd_event_latency_endings_ms", eventLatencyMs(window, false), "ms");
    figure("rnd_event_latency_endings_clicks", clicked, "clicks");
}

// "Open Plays…" of a saved census, one play of each of the 2,445,130 classes, into a random
// window stopped after its first load: the seconds until every play is in the window and the
// list, and the worst wait of an event posted meanwhile, the file read and checked on a thread
// of its own and the plays added in parts.
void openCensus()
{
    ui::frmMainR window(std::optional<std::uint32_t>(5u), 0);
    bool stopped = false;
    QTimer stopper;
    QObject::connect(&stopper, &QTimer::timeout, &window, [&] {
        if (!stopped && window.search().recording().PlayCount() > 0 && window.offersStop()) {
            stopped = true;
            window.cmdStopStart_Click();
        }
    });
    stopper.start(0);
    window.showFromChooser();
    stopper.stop();
    const PlayClasses &classes = *window.search().classes();
    const QString path = QStringLiteral("/tmp/vantrel_bench_census_%1.csv").arg(QCoreApplication::applicationPid());
    {
        std::string bytes(PlaysCsvHeader());
        for (std::uint32_t c = 0; c < PlayClasses::Count; ++c) {
            AppendPlaysCsvRow(bytes, static_cast<std::int32_t>(c + 1), RecordOf(classes.play(c << 2 | c % 3)));
        }
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
                                                    static_cast<qint64>(bytes.size()))
            std::fprintf(stderr, "the census could not be written to %s\n", qPrintable(path));
    }
    const auto settle = [] {
        QEventLoop settling;
        QTimer::singleShot(300, &settling, &QEventLoop::quit);
        settling.exec();
    };
    settle();
    LatencyProbe probe;
    std::atomic<bool> opening{true};
    std::thread asker([&] {
        while (opening) {
            QCoreApplication::postEvent(&probe, new StampedEvent);
            std::this_thread::sleep_for(std::chrono::microseconds(1000));
        }
    });
    ui::OpenPlays *open = window.openPlays();
    QEventLoop loop;
    QObject::connect(open, &ui::OpenPlays::done, &loop, &QEventLoop::quit);
    const Clock::time_point begin = Clock::now();
    open->openFile(path);
    loop.exec();
    // Then the list and the labels, a part at a turn.
    while (open->refreshing())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    const double seconds = secondsSince(begin);
    opening = false;
    asker.join();
    QCoreApplication::processEvents();
    const bool whole = window.search().pipeline()->complete() &&
                       window.playListModel()->rowCount() == static_cast<int>(PlayClasses::Count);
    figure("open_census_s", whole ? seconds : -1, "s");
    figure("open_census_event_latency_ms", probe.worstMs, "ms");
    figure("open_census_file_bytes", static_cast<double>(QFileInfo(path).size()), "bytes");
    figure("open_census_plays", window.search().recording().PlayCount(), "plays");
    QFile::remove(path);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Made on the window's thread: the clicks posted from other threads use it.
    QPointingDevice::primaryPointingDevice();
    const bool longToo = argc > 1 && std::strcmp(argv[1], "--long") == 0;
    const bool censusToo = argc > 1 && std::strcmp(argv[1], "--census") == 0;
    const bool listOnly = argc > 1 && std::strcmp(argv[1], "--list") == 0;
    const bool restingOnly = argc > 1 && std::strcmp(argv[1], "--resting") == 0;
    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));
    if (listOnly) {
        largeList();
        listKeys();
        return 0;
    }
    if (restingOnly) {
        randomWindowThread();
        return 0;
    }
    // The census takes many minutes on all cores: alone.
    if (censusToo) {
        censusRun();
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--latency") == 0) {
        eventLatency();
        progressWindow();
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--save") == 0) {
        saveLargeLog();
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--endings") == 0) {
        endingsTable();
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--open") == 0) {
        openCensus();
        return 0;
    }
    sequentialLive();
    randomLive();
    eventLatency();
    randomWindowThread();
    progressWindow();
    randomMinute();
    largeList();
    listKeys();
    endingsTable();
    saveLargeLog();
    openCensus();
    if (longToo)
        longRun();
    return 0;
}
