// Seeded random user actions on the random window, made while its search runs.

// own
#include "solvermonkey.h"
#include "windowsystem.h"

// Qt
#include <QApplication>
#include <QTest>

using namespace vantrel;
using namespace vantrel::reliability;

namespace {

// The random search's own seed, from the monkey's.
MonkeyScene seededFrom(std::uint64_t monkeySeed)
{
    MonkeyScene scene;
    scene.randomSeed = static_cast<std::uint32_t>(monkeySeed * 2654435761u);
    return scene;
}

} // namespace

class FrmMainRMonkey : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        quietOffscreenNotices();
        // Every pump point that reaches the window hands over to Qt, and so to the monkey.
        ui::SolverWindow::setHandoverInterval(std::chrono::microseconds(0));
    }

    void randomActionsFromTheFirstLoad_data() { addSeedRows({1, 2, 3}); }
    void randomActionsFromTheFirstLoad()
    {
        QFETCH(quint64, seed);
        const MonkeyBudget budget = budgetFor(seed, 1800);
        const SolverMonkeyRun run = runSolverMonkey<ObservedMainR>(budget, seededFrom(budget.seed));
        QVERIFY2(run.report.empty(), "a monkey found a fault; its report is above");
    }

    // A failure's seed must bring back the same run: the same actions at the same plays.
    void theSameSeedMakesTheSameRun()
    {
        const MonkeyBudget budget = budgetFor(5, 1500);
        const std::string differs = sameRun(runSolverMonkey<ObservedMainR>(budget, seededFrom(budget.seed)),
                                            runSolverMonkey<ObservedMainR>(budget, seededFrom(budget.seed)));
        QVERIFY2(differs.empty(), differs.c_str());
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    commandLine() = takeMonkeyArguments(app.arguments());
    FrmMainRMonkey test;
    return QTest::qExec(&test, commandLine().rest);
}

#include "frmmainr_monkey.moc"
