// Seeded random user actions on the random window, made while its search runs.

// own
#include "monkey.h"

// Qt
#include <QApplication>
#include <QTest>

using namespace vantrel;
using namespace vantrel::reliability;

namespace {

std::uint32_t searchSeed(std::uint64_t monkeySeed) { return static_cast<std::uint32_t>(monkeySeed * 2654435761u); }

// Runs one monkey on a fresh window; empty when nothing went wrong.
std::string runMonkey(const MonkeyBudget &budget, std::vector<std::string> *actions = nullptr,
                      std::uint64_t *plays = nullptr)
{
    ObservedMainR window(searchSeed(budget.seed));
    MonkeyScene scene;
    scene.random = &window;
    scene.randomSeed = searchSeed(budget.seed);
    Monkey monkey(budget, scene);
    std::string report = monkey.runToRest();
    qInfo("seed %llu: %d actions (%d inside the search), %llu plays made, %d recorded",
          static_cast<unsigned long long>(budget.seed), monkey.actionsMade(), monkey.actionsInsideASearch(),
          static_cast<unsigned long long>(window.search().playsMade()), window.search().recording().PlayCount());
    if (report.empty() && QTest::currentTestFailed())
        report = "the list model failed a check; replay with --seed " + std::to_string(budget.seed) + "\n";
    if (actions)
        *actions = monkey.actions();
    if (plays)
        *plays = window.search().playsMade();
    return report;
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
        const std::string report = runMonkey(budgetFor(seed, 6000, 5, commandLine()));
        if (!report.empty())
            std::fputs(report.c_str(), stdout);
        QVERIFY2(report.empty(), "a monkey found a fault; its report is above");
    }

    // A failure's seed must bring back the same run: the same actions at the same plays.
    void theSameSeedMakesTheSameRun()
    {
        const MonkeyBudget budget = budgetFor(5, 1500, 60, commandLine());
        std::vector<std::string> first;
        std::vector<std::string> second;
        std::uint64_t firstPlays = 0;
        std::uint64_t secondPlays = 0;
        const std::string report1 = runMonkey(budget, &first, &firstPlays);
        const std::string report2 = runMonkey(budget, &second, &secondPlays);
        QVERIFY2(report1.empty() && report2.empty(), (report1 + report2).c_str());
        for (std::size_t i = 0; i < std::min(first.size(), second.size()); ++i)
            QVERIFY2(first[i] == second[i], ("action #" + std::to_string(i + 1) + ": " + first[i] +
                                             " the first time, " + second[i] + " the second")
                                                .c_str());
        QCOMPARE(second.size(), first.size());
        QCOMPARE(secondPlays, firstPlays);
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
