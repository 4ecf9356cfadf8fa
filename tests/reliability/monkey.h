#pragma once

// own
#include "referenceruns.h"
#include "solverchecks.h"

// ui
#include "ui/frmmainr.h"
#include "ui/frmmains.h"

// Qt
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QStringList>

// Std
#include <atomic>
#include <initializer_list>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

class QAbstractButton;
class QEventLoop;
class QWidget;

namespace vantrel::ui {
class frmIntro;
}

namespace vantrel::reliability {

// How long a monkey goes on: whichever limit comes first.
struct MonkeyBudget {
    std::uint64_t seed = 1;
    int actions = 5000;
    double seconds = 5;
    bool trace = false; // print every action as it is made
};

// --seed N, --actions N, --seconds S and --trace, taken out of arguments; the rest stays.
struct MonkeyArguments {
    std::optional<std::uint64_t> seed;
    std::optional<int> actions;
    std::optional<double> seconds;
    bool trace = false;
    QStringList rest;
};
MonkeyArguments takeMonkeyArguments(const QStringList &arguments);
// The arguments the test executable was started with, once taken apart.
MonkeyArguments &commandLine();
// The seeds to run: the one given with --seed, else the defaults; a Qt Test data table.
void addSeedRows(std::initializer_list<std::uint64_t> defaults);
// Drops the offscreen platform's notices that it cannot raise a window or pass a dialog's
// size hints on (a desktop does both silently) and passes every other message on.
void quietOffscreenNotices();
// A close request as the window system makes it: through the window, not the widget.
void closeFromTheWindowSystem(QWidget *widget);
// The budget for one run: the defaults, overridden by what the command line gave.
MonkeyBudget budgetFor(std::uint64_t seed, int actions, double seconds, const MonkeyArguments &given);

// Windows that count the activations of their search driver, so that a second activation
// on top of the first shows at once.
class ObservedMainS : public ui::frmMainS {
public:
    void Form_Load() override;
    int depth = 0;
    int maxDepth = 0;
};

class ObservedMainR : public ui::frmMainR {
public:
    explicit ObservedMainR(std::uint32_t seed) : ui::frmMainR(seed) {}
    void Form_Load() override;
    int depth = 0;
    int maxDepth = 0;
};

// What the monkey plays with: either a solver window of its own (opened as the chooser
// would open it) or the chooser, which creates the windows.
struct MonkeyScene {
    ui::frmIntro *chooser = nullptr;
    ObservedMainS *sequential = nullptr;
    ObservedMainR *random = nullptr;
    std::uint32_t randomSeed = 0;
    // Places the sequential odometer at this setting at the first set-up pump: near the end
    // of hole 5, so that "No more plays!" comes within the run, or where plays are recorded
    // more often than in the first billion tries for hole 1.
    std::optional<Setting> placeOdometerAt;
    // Model faults abort the process (child processes) instead of failing the Qt test.
    bool fatalModelFaults = false;
};

// Seeded random user actions, one each time the search hands over to Qt (and one per pass
// of the event loop while no search runs), with every invariant checked after each. A
// failure is reported with the seed and the actions made, which replay exactly.
class Monkey : public QObject {
public:
    Monkey(const MonkeyBudget &budget, const MonkeyScene &scene);
    ~Monkey() override;

    // In-process: acts until the budget is spent, then stops every search and checks the end
    // state; returns the report of the first fault, empty when none.
    std::string runToRest();
    // In a process of its own: acts until the program ends, with an ending action at the
    // latest when the budget is spent; QApplication::exec() runs the event loop. Returns
    // the report of the first fault, empty when none; exitCode is what exec returned.
    std::string runToEnd(int &exitCode);

    int actionsMade() const { return static_cast<int>(log_.size()); }
    // Actions made while a search was active: at its pump points.
    int actionsInsideASearch() const { return actionsInsideASearch_; }
    const std::vector<std::string> &actions() const { return log_; }
    // Milliseconds from the start of the action that ended the program to the return of exec.
    qint64 endingMilliseconds() const { return endingMs_; }

protected:
    void customEvent(QEvent *event) override;

private:
    enum class Target { None, Chooser, Sequential, Random, Box };
    struct Frame {
        Target target = Target::None;
        bool targetActiveAtEntry = false;
        std::size_t action = 0;
    };

    void post();
    void step();
    void act();
    void windDown();
    void actOnBox(QWidget *box);
    void actOnChooser();
    void actOnWindow(ui::SolverWindow &window, Target target);
    void endTheProgram();
    void placeOdometerIfDue();

    // Runs one action on target, with the re-entrancy checks around it.
    template <typename F> void perform(Target target, const std::string &name, F &&action);

    void checkAll(bool inner);
    std::string checkChooser();
    std::string finalCheck(bool ended);
    void fail(const std::string &fault);
    std::string report() const;

    ui::frmMainS *sequential() const;
    ui::frmMainR *random() const;
    bool active(Target target) const;
    SolverChecker *checkerFor(Target target);
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(dice_); }
    bool chance(int percent) { return pick(100) < percent; }
    void click(QAbstractButton *button);

    MonkeyBudget budget_;
    MonkeyScene scene_;
    std::mt19937_64 dice_;
    QElapsedTimer clock_;
    QEventLoop *loop_ = nullptr;
    std::vector<std::string> log_;
    std::vector<Frame> frames_;
    std::unique_ptr<SolverChecker> checkS_;
    std::unique_ptr<SolverChecker> checkR_;
    std::optional<Setting> placedAt_;
    bool placed_ = false;

    enum class Mode { Acting, WindingDown, Ended, Done } mode_ = Mode::Acting;
    bool toEnd_ = false;
    std::string fault_;
    std::size_t faultAt_ = 0;
    qint64 windDownStart_ = 0;
    qint64 endingStart_ = -1;
    qint64 endingMs_ = -1;
    int chooserStarts_ = 0;      // start clicks the chooser took
    bool chooserClosed_ = false; // by its close box
    bool chooserStartReturned_ = false;
    int steps_ = 0;
    int actionsInsideASearch_ = 0;

    std::atomic<qint64> heartbeat_{0};
    std::atomic<bool> watching_{true};
    std::thread watchdog_;
};

} // namespace vantrel::reliability
