#pragma once

// own
#include "actionlog.h"
#include "actionstack.h"
#include "chooserrules.h"
#include "commandline.h"
#include "monkeyactions.h"
#include "referenceruns.h"
#include "solverchecks.h"
#include "solverwindows.h"

// Qt
#include <QObject>

// Std
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <span>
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

// What the monkey plays with: either a solver window of its own (opened as the chooser
// would open it) or the chooser, which creates the windows.
struct MonkeyScene {
    ui::frmIntro *chooser = nullptr;
    ObservedMainS *sequential = nullptr;
    ObservedMainR *random = nullptr;
    std::uint32_t randomSeed = 0;
    // The random window's workers: when they come to hand a play over, and so when the
    // monkey's steps fall, depends on the threads' timing; with none it is the same in
    // every run.
    int randomWorkers = DefaultWorkers();
    // Places the sequential odometer at this setting at the first set-up pump: near the end
    // of hole 5, so that "No more plays!" comes within the run, or where plays are recorded
    // more often than in the first billion tries for hole 1.
    std::optional<Setting> placeOdometerAt;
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
    // Acts until the program ends, with an ending action at the latest when the budget is
    // spent; QApplication::exec() runs the event loop. Returns the report of the first
    // fault, empty when none; exitCode is what exec returned.
    std::string runToEnd(int &exitCode);

    int actionsMade() const { return static_cast<int>(log_.size()); }
    // Actions made while a search was active: at its pump points.
    int actionsInsideASearch() const { return actionsInsideASearch_; }
    // Actions the monkey made only once the search running in that window had done a step of
    // work since the action before (TriesAStep tries, RecordedAStep plays recorded).
    int actionsAfterAStepOf(Target target) const { return target == Target::Sequential ? pacedS_ : pacedR_; }
    static constexpr std::uint64_t TriesAStep = 1000;
    static constexpr std::int64_t RecordedAStep = 20;
    const std::vector<std::string> &actions() const { return log_.entries(); }

    // For the actions: runs one action on target, logged as name, with the re-entrancy
    // checks around it.
    void perform(Target target, const std::string &name, const std::function<void()> &action);
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(dice_); }
    bool chance(int percent) { return pick(100) < percent; }
    // A user's click: nothing on a disabled or hidden button.
    void click(QAbstractButton *button);
    void fail(const std::string &fault) { log_.fail(fault); }
    void chooserClosedByItsBox() { chooserRules_.closedByItsBox(); }

protected:
    void customEvent(QEvent *event) override;

private:
    enum class Mode { Acting, WindingDown, Ended, Done };

    void post();
    void step();
    void act();
    void windDown();
    void actOnBox(QWidget *box);
    void actOnChooser();
    void actOnWindow(ui::SolverWindow &window, Target target);
    void endTheProgram();
    void placeOdometerIfDue();
    // Whether a running search has yet to do a step of work since the last action: a monkey
    // that acts faster than the search works would test an idle search wherever its
    // workers get little of the processors. Fails the run after a hang guard without work.
    bool waitingForTheSearch();
    template <class Turn> const Action<Turn> &choose(std::span<const Action<Turn>> actions);

    void checkAll(bool inner);
    std::string finalCheck(bool ended);

    ui::frmMainS *sequential() const;
    ui::frmMainR *random() const;
    ui::SolverWindow *window(Target target) const;
    bool loaded(Target target) const;
    bool active(Target target) const;
    SolverChecker *checkerFor(Target target);

    MonkeyBudget budget_;
    MonkeyScene scene_;
    std::mt19937_64 dice_;
    QEventLoop *loop_ = nullptr;
    ActionLog log_;
    ActionStack stack_;
    ChooserRules chooserRules_;
    std::unique_ptr<SolverChecker> checkS_;
    std::unique_ptr<SolverChecker> checkR_;
    std::optional<Setting> placedAt_;
    bool placed_ = false;

    Mode mode_ = Mode::Acting;
    bool toEnd_ = false;
    bool endingSeen_ = false;
    qint64 windDownStart_ = 0;
    int steps_ = 0;
    int actionsInsideASearch_ = 0;
    // The searches' work when the last action began, and since when the monkey waits for more.
    std::uint64_t triesAtLastAction_ = 0;
    std::int64_t recordedAtLastAction_ = 0;
    qint64 waitingSince_ = 0;
    int pacedS_ = 0;
    int pacedR_ = 0;

    // A hang guard only: no event handled for a long time.
    std::atomic<qint64> heartbeat_{0};
    std::atomic<bool> watching_{true};
    std::thread watchdog_;
};

} // namespace vantrel::reliability
