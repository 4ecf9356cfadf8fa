// Seeded random user actions on the sequential window, made while its search runs.

// own
#include "monkey.h"

// Qt
#include <QApplication>
#include <QTest>

using namespace vantrel;
using namespace vantrel::reliability;

namespace {

// Runs one monkey on a fresh window; empty when nothing went wrong.
std::string runMonkey(const MonkeyBudget &budget, const std::optional<Setting> &placeOdometerAt,
                      std::vector<std::string> *actions = nullptr, double *tries = nullptr)
{
    ObservedMainS window;
    MonkeyScene scene;
    scene.sequential = &window;
    scene.placeOdometerAt = placeOdometerAt;
    Monkey monkey(budget, scene);
    std::string report = monkey.runToRest();
    qInfo("seed %llu: %d actions (%d inside the search), %.0f tries, %d plays recorded, odometer at hole %d",
          static_cast<unsigned long long>(budget.seed), monkey.actionsMade(), monkey.actionsInsideASearch(),
          window.search().Tries(), window.search().recording().PlayCount(), window.search().EmptyHole());
    if (report.empty() && QTest::currentTestFailed())
        report = "the list model failed a check; replay with --seed " + std::to_string(budget.seed) + "\n";
    if (actions)
        *actions = monkey.actions();
    if (tries)
        *tries = window.search().Tries();
    return report;
}

} // namespace

class FrmMainSMonkey : public QObject {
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
        const std::string report = runMonkey(budgetFor(seed, 25000, 5, commandLine()), std::nullopt);
        if (!report.empty())
            std::fputs(report.c_str(), stdout);
        QVERIFY2(report.empty(), "a monkey found a fault; its report is above");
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
        const std::string report = runMonkey(budgetFor(seed, 25000, 5, commandLine()), hole5);
        if (!report.empty())
            std::fputs(report.c_str(), stdout);
        QVERIFY2(report.empty(), "a monkey found a fault; its report is above");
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
        const std::string report = runMonkey(budgetFor(seed, 6000, 4, commandLine()), Setting{hole, setting});
        if (!report.empty())
            std::fputs(report.c_str(), stdout);
        QVERIFY2(report.empty(), "a monkey found a fault; its report is above");
    }

    // A failure's seed must bring back the same run: the same actions at the same tries.
    void theSameSeedMakesTheSameRun()
    {
        const MonkeyBudget budget = budgetFor(5, 3000, 60, commandLine());
        std::vector<std::string> first;
        std::vector<std::string> second;
        double firstTries = 0;
        double secondTries = 0;
        const std::string report1 = runMonkey(budget, std::nullopt, &first, &firstTries);
        const std::string report2 = runMonkey(budget, std::nullopt, &second, &secondTries);
        QVERIFY2(report1.empty() && report2.empty(), (report1 + report2).c_str());
        for (std::size_t i = 0; i < std::min(first.size(), second.size()); ++i)
            QVERIFY2(first[i] == second[i], ("action #" + std::to_string(i + 1) + ": " + first[i] +
                                             " the first time, " + second[i] + " the second")
                                                .c_str());
        QCOMPARE(second.size(), first.size());
        QCOMPARE(secondTries, firstTries);
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    commandLine() = takeMonkeyArguments(app.arguments());
    FrmMainSMonkey test;
    return QTest::qExec(&test, commandLine().rest);
}

#include "frmmains_monkey.moc"
