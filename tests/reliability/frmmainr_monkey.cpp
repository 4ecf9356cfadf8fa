// Seeded random user actions on the random window, made while its search runs.

// own
#include "solvermonkey.h"
#include "monkeytest.h"

using namespace vantrel;
using namespace vantrel::reliability;

namespace {

// The random search's own seed, from the monkey's.
MonkeyScene seededFrom(std::uint64_t monkeySeed, int workers = DefaultWorkers())
{
    MonkeyScene scene;
    scene.randomSeed = static_cast<std::uint32_t>(monkeySeed * 2654435761u);
    scene.randomWorkers = workers;
    return scene;
}

} // namespace

class FrmMainRMonkey : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initMonkeyTest(); }

    void randomActionsFromTheFirstLoad_data() { addSeedRows({1, 2, 3}); }
    void randomActionsFromTheFirstLoad()
    {
        QFETCH(quint64, seed);
        const MonkeyBudget budget = budgetFor(seed, 1800);
        // About 40,000 plays are recorded in such a run, with workers or without.
        const SolverMonkeyRun run =
            runSolverMonkey<ObservedMainR>(budget, seededFrom(budget.seed), ProgressFloor{.recorded = 10'000});
        QVERIFY2(run.report.empty(), "a monkey found a fault; its report is above");
    }

    // A failure's seed must bring back the same run: the same actions at the same plays.
    // Workers hand plays over when their threads get to them, so the steps fall at the
    // same plays only with the window's thread alone (the plays are the same with any).
    void theSameSeedMakesTheSameRun()
    {
        const MonkeyBudget budget = budgetFor(5, 1500);
        const ProgressFloor floor{.recorded = 10'000};
        const std::string differs = sameRun(runSolverMonkey<ObservedMainR>(budget, seededFrom(budget.seed, 0), floor),
                                            runSolverMonkey<ObservedMainR>(budget, seededFrom(budget.seed, 0), floor));
        QVERIFY2(differs.empty(), differs.c_str());
    }
};

int main(int argc, char **argv) { return monkeyTestMain<FrmMainRMonkey>(argc, argv); }

#include "frmmainr_monkey.moc"
