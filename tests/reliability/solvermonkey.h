#pragma once

// One runner for both solver windows: a monkey on a fresh window of its own, and the check
// that a seed brings back the same run.

// own
#include "monkey.h"

// Qt
#include <QTest>

// Std
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>

namespace vantrel::reliability {

// What a run leaves: its report (empty when nothing went wrong), its actions, and how far
// the search got (tries, or plays made).
struct SolverMonkeyRun {
    std::string report;
    std::vector<std::string> actions;
    std::uint64_t progress = 0;
};

// The least a run's search must do for the run to have tested it: a search that stood still
// under the actions (a refresh that never gave it its turn back) passes every check. made:
// tries in the sequential window, plays made in the random one; recorded: plays recorded. Set
// for the test's own budget, so a run with --actions of its own is not held to it.
struct ProgressFloor {
    std::uint64_t made = 0;
    std::int32_t recorded = 0;
};

// Empty when the search got at least as far as the floor; else what it fell short of.
inline std::string shortOf(const ProgressFloor &floor, std::uint64_t made, std::int32_t recorded, const char *madeName)
{
    if (commandLine().actions)
        return {};
    std::ostringstream shortfall;
    if (made < floor.made)
        shortfall << ' ' << made << ' ' << madeName << " of at least " << floor.made;
    if (recorded < floor.recorded)
        shortfall << ' ' << recorded << " plays recorded of at least " << floor.recorded;
    return shortfall.view().empty() ? std::string() : "the search under the actions hardly moved:" + shortfall.str() + '\n';
}

// Window is ObservedMainS or ObservedMainR. scene: the random window's seed, or where the
// sequential odometer is placed; the runner adds the window.
template <class Window>
SolverMonkeyRun runSolverMonkey(const MonkeyBudget &budget, MonkeyScene scene, const ProgressFloor &floor)
{
    std::unique_ptr<Window> window;
    if constexpr (std::is_same_v<Window, ObservedMainS>) {
        window = std::make_unique<Window>();
        scene.sequential = window.get();
    } else {
        window = std::make_unique<Window>(std::optional<std::uint32_t>(scene.randomSeed), scene.randomWorkers);
        scene.random = window.get();
    }
    Monkey monkey(budget, scene);
    SolverMonkeyRun run;
    run.report = monkey.runToRest();
    run.actions = monkey.actions();
    const auto &search = window->search();
    if constexpr (std::is_same_v<Window, ObservedMainS>) {
        run.progress = search.Tries();
        qInfo("seed %llu: %d actions (%d inside the search), %llu tries, %d plays recorded, odometer at hole %d",
              static_cast<unsigned long long>(budget.seed), monkey.actionsMade(), monkey.actionsInsideASearch(),
              static_cast<unsigned long long>(search.Tries()), search.recording().PlayCount(), search.EmptyHole());
    } else {
        run.progress = search.playsTaken();
        qInfo("seed %llu: %d actions (%d inside the search), %llu plays made, %d recorded",
              static_cast<unsigned long long>(budget.seed), monkey.actionsMade(), monkey.actionsInsideASearch(),
              static_cast<unsigned long long>(search.playsTaken()), search.recording().PlayCount());
    }
    if (run.report.empty() && QTest::currentTestFailed())
        run.report = "the list model failed a check; replay with --seed " + std::to_string(budget.seed) + "\n";
    if (run.report.empty())
        run.report = shortOf(floor, run.progress, search.recording().PlayCount(),
                             std::is_same_v<Window, ObservedMainS> ? "tries" : "plays made");
    if (!run.report.empty())
        std::fputs(run.report.c_str(), stdout);
    return run;
}

// Empty when both runs made the same actions and got as far; else what differs.
inline std::string sameRun(const SolverMonkeyRun &first, const SolverMonkeyRun &second)
{
    if (!first.report.empty() || !second.report.empty())
        return first.report + second.report;
    for (std::size_t i = 0; i < std::min(first.actions.size(), second.actions.size()); ++i)
        if (first.actions[i] != second.actions[i])
            return "action #" + std::to_string(i + 1) + ": " + first.actions[i] + " the first time, " +
                   second.actions[i] + " the second";
    if (first.actions.size() != second.actions.size())
        return std::to_string(first.actions.size()) + " actions the first time, " +
               std::to_string(second.actions.size()) + " the second";
    if (first.progress != second.progress)
        return "the search got to " + std::to_string(first.progress) + " the first time, " +
               std::to_string(second.progress) + " the second";
    return {};
}

} // namespace vantrel::reliability
