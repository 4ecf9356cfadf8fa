// Seeded random user actions on the chooser and the window it opens, each run in a process
// of its own: a run ends as the user ends the program (Exit, Esc, closing a window), at a
// random moment, and the process must then leave at once with status 0.

// own
#include "childprocess.h"
#include "monkey.h"

// ui
#include "ui/frmintro.h"

// Qt
#include <QApplication>
#include <QTest>

using namespace vantrel;
using namespace vantrel::reliability;

namespace {

std::uint32_t searchSeed(std::uint64_t monkeySeed) { return static_cast<std::uint32_t>(monkeySeed * 2246822519u); }

// The child: the program as main() starts it, with the monkey at the controls.
int runChild()
{
    const MonkeyBudget budget = budgetFor(1, 3000, 2, commandLine());
    QApplication::setQuitOnLastWindowClosed(false);
    ui::SolverWindow::setHandoverInterval(std::chrono::microseconds(0));
    ui::frmIntro chooser(searchSeed(budget.seed));
    chooser.showCentred();
    MonkeyScene scene;
    scene.chooser = &chooser;
    scene.randomSeed = searchSeed(budget.seed);
    scene.fatalModelFaults = true;
    Monkey monkey(budget, scene);
    int exitCode = -1;
    const std::string report = monkey.runToEnd(exitCode);
    std::printf("exec returned %d, %lld ms after the ending action began; %d actions, %d inside a search\n", exitCode,
                static_cast<long long>(monkey.endingMilliseconds()), monkey.actionsMade(),
                monkey.actionsInsideASearch());
    if (!report.empty()) {
        std::fputs(report.c_str(), stdout);
        return 1;
    }
    if (monkey.endingMilliseconds() > 1000) {
        std::printf("monkey seed %llu: the event loops took %lld ms to unwind\n",
                    static_cast<unsigned long long>(budget.seed), static_cast<long long>(monkey.endingMilliseconds()));
        return 1;
    }
    return exitCode;
}

} // namespace

class FrmIntroMonkey : public QObject {
    Q_OBJECT

private slots:
    void randomActionsUntilTheProgramEnds_data() { addSeedRows({1, 2, 3, 4, 5, 6, 7, 8}); }
    void randomActionsUntilTheProgramEnds()
    {
        QFETCH(quint64, seed);
        QStringList arguments{QStringLiteral("--child"), QStringLiteral("--seed"), QString::number(seed)};
        if (commandLine().actions)
            arguments << QStringLiteral("--actions") << QString::number(*commandLine().actions);
        if (commandLine().seconds)
            arguments << QStringLiteral("--seconds") << QString::number(*commandLine().seconds);
        if (commandLine().trace)
            arguments << QStringLiteral("--trace");
        // The child checks its own unwinding (exec returns within a second of the ending
        // action), then compares its records with an undisturbed search, which takes a while.
        const ChildRun run =
            runChild(QCoreApplication::applicationFilePath(), arguments, "ending with action", 300000, 120000);
        for (const QByteArray &line : run.out.split('\n'))
            if (line.startsWith("ending with") || line.startsWith("exec returned"))
                qInfo("seed %llu: %s", static_cast<unsigned long long>(seed), line.constData());
        const QString faults = run.faults(120000);
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("seed %1: ").arg(seed) + faults));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    commandLine() = takeMonkeyArguments(app.arguments());
    if (commandLine().rest.contains(QStringLiteral("--child")))
        return runChild();
    app.setAttribute(Qt::AA_Use96Dpi, true);
    FrmIntroMonkey test;
    return QTest::qExec(&test, commandLine().rest);
}

#include "frmintro_monkey.moc"
