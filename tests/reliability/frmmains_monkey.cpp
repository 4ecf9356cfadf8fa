// Seeded random user actions on the sequential window, made while its search runs.

// own
#include "solvermonkey.h"
#include "monkeytest.h"

using namespace vantrel;
using namespace vantrel::reliability;

namespace {

MonkeyScene placedAt(const Setting &setting)
{
    MonkeyScene scene;
    scene.placeOdometerAt = setting;
    return scene;
}

} // namespace

class FrmMainSMonkey : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initMonkeyTest(); }

    void randomActionsFromTheFirstLoad_data() { addSeedRows({1, 2, 3}); }
    void randomActionsFromTheFirstLoad()
    {
        QFETCH(quint64, seed);
        // Some 35 million tries; hole 1's first play comes later than that.
        const SolverMonkeyRun run =
            runSolverMonkey<ObservedMainS>(budgetFor(seed, 8000), {}, ProgressFloor{.made = 10'000'000});
        QVERIFY2(run.report.empty(), "a monkey found a fault; its report is above");
    }

    // From the start of hole 5, where plays are recorded every million tries or so, so that
    // the list fills while the clicks go on.
    void randomActionsWithPlaysComing_data() { addSeedRows({21, 22}); }
    void randomActionsWithPlaysComing()
    {
        QFETCH(quint64, seed);
        Setting hole5;
        hole5.emptyHole = 5;
        hole5.settingSlots.fill(1);
        // Some 8 million tries and 9 plays recorded.
        const SolverMonkeyRun run = runSolverMonkey<ObservedMainS>(budgetFor(seed, 4000), placedAt(hole5),
                                                                   ProgressFloor{.made = 3'000'000, .recorded = 4});
        QVERIFY2(run.report.empty(), "a monkey found a fault; its report is above");
    }

    // The odometer placed shortly before its last setting: "No more plays!" comes within the
    // run, and the clicks go on around it.
    void randomActionsThroughNoMorePlays_data() { addSeedRows({11, 12}); }
    void randomActionsThroughNoMorePlays()
    {
        QFETCH(quint64, seed);
        // A few thousand hand-overs before the last setting.
        const SettingIndex last = settingIndex(SequentialSearch::LastStartHole, [] {
            MoveSlotArray all36;
            all36.fill(JumpCount);
            return all36;
        }());
        const auto [hole, setting] = settingAt(last - 36ull * 36 * 36 * 36 * (1 + seed % 40) + 1);
        // Some 7.8 million tries and 8 plays recorded.
        const SolverMonkeyRun run = runSolverMonkey<ObservedMainS>(budgetFor(seed, 3500), placedAt(Setting{hole, setting}),
                                                                   ProgressFloor{.made = 3'000'000, .recorded = 4});
        QVERIFY2(run.report.empty(), "a monkey found a fault; its report is above");
    }

    // A failure's seed must bring back the same run: the same actions at the same tries.
    void theSameSeedMakesTheSameRun()
    {
        const MonkeyBudget budget = budgetFor(5, 3000);
        const ProgressFloor floor{.made = 4'000'000}; // some 12.7 million tries
        const std::string differs =
            sameRun(runSolverMonkey<ObservedMainS>(budget, {}, floor), runSolverMonkey<ObservedMainS>(budget, {}, floor));
        QVERIFY2(differs.empty(), differs.c_str());
    }
};

int main(int argc, char **argv) { return monkeyTestMain<FrmMainSMonkey>(argc, argv); }

#include "frmmains_monkey.moc"
