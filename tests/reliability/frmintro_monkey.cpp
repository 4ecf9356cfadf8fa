// Seeded random user actions on the chooser and the window it opens: a run ends as the user
// ends the program (Exit, Esc, closing a window), at a random moment, and the event loop
// must then return with status 0, every window closed and every search returned, with
// nothing said on the way. The program's end is reset after each run, so that the runs
// share one process; program_ending checks the exit of the real program.

// own
#include "monkey.h"
#include "monkeytest.h"
#include "solvermonkey.h"
#include "windowsystem.h"

// ui
#include "frmintro.h"
#include "programend.h"

using namespace vantrel;
using namespace vantrel::reliability;

namespace {

std::uint32_t searchSeed(std::uint64_t monkeySeed) { return static_cast<std::uint32_t>(monkeySeed * 2246822519u); }

// Every message but the offscreen platform's notices, as it would go to standard error.
QStringList said;
void catchMessages(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (!isOffscreenNotice(message.toUtf8()))
        said << message;
}

} // namespace

class FrmIntroMonkey : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initMonkeyTest(); }
    void cleanup() { ui::ProgramEnd::current().reset(); }

    void randomActionsUntilTheProgramEnds_data() { addSeedRows({1, 2, 3, 4, 5, 6, 7, 8}); }
    void randomActionsUntilTheProgramEnds()
    {
        QFETCH(quint64, seed);
        const MonkeyBudget budget = budgetFor(seed, 3000);
        said.clear();
        int exitCode = -1;
        std::string report;
        {
            ui::frmIntro chooser(searchSeed(budget.seed), monkeyOptions());
            chooser.showCentred();
            MonkeyScene scene;
            scene.chooser = &chooser;
            scene.randomSeed = searchSeed(budget.seed);
            Monkey monkey(budget, scene);
            const QtMessageHandler before = qInstallMessageHandler(catchMessages);
            report = monkey.runToEnd(exitCode);
            qInstallMessageHandler(before);
            qInfo("seed %llu: exec returned %d; %d actions, %d inside a search", static_cast<unsigned long long>(seed),
                  exitCode, monkey.actionsMade(), monkey.actionsInsideASearch());
            // The run ends at a random moment, so the search it opened is held to a floor for each
            // action the monkey made once that search had done a step of work: some 6,000 tries or
            // 40 plays recorded come with a pass of the event loop where the workers get a processor.
            if (const ui::frmMainS *window = chooser.sequentialWindow()) {
                const auto paced = static_cast<std::uint64_t>(monkey.actionsAfterAStepOf(Target::Sequential));
                qInfo("  sequential: %llu tries, %d plays recorded, %llu actions after a step of it",
                      static_cast<unsigned long long>(window->search().Tries()), window->search().recording().PlayCount(),
                      static_cast<unsigned long long>(paced));
                if (report.empty())
                    report = shortOf({.made = Monkey::TriesAStep * paced}, window->search().Tries(), 0, "tries");
            }
            if (const ui::frmMainR *window = chooser.randomWindow()) {
                const auto paced = monkey.actionsAfterAStepOf(Target::Random);
                qInfo("  random: %llu plays made, %d recorded, %d actions after a step of it",
                      static_cast<unsigned long long>(window->search().playsTaken()), window->search().recording().PlayCount(),
                      paced);
                if (report.empty())
                    report = shortOf({.recorded = static_cast<std::int32_t>(Monkey::RecordedAStep) * paced},
                                     window->search().playsTaken(), window->search().recording().PlayCount(), "plays made");
            }
        }
        if (!report.empty())
            std::fputs(report.c_str(), stdout);
        QVERIFY2(report.empty(), "a monkey found a fault; its report is above");
        QVERIFY2(said.isEmpty(), qPrintable(QStringLiteral("the program said: ") + said.join(QLatin1Char('\n'))));
        QCOMPARE(exitCode, 0);
    }
};

int main(int argc, char **argv) { return monkeyTestMain<FrmIntroMonkey>(argc, argv); }

#include "frmintro_monkey.moc"
