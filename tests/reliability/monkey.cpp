// GCC 12 warns wrongly about std::string's operator+ once inlined (its bug 105651).
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

// own
#include "monkey.h"
#include "windowsystem.h"

// ui
#include "frmintro.h"
#include "playlistmodel.h"
#include "playlistview.h"
#include "programend.h"
#include "texts.h"

// Qt
#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

// Std
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace vantrel::reliability {

namespace {

// Drives the solver windows and the chooser with seeded random actions from inside the Qt event
// loop. A step event that the monkey posts to itself comes back through customEvent to step, which
// posts the next one before it checks the invariants and acts, so steps also nest inside a search
// that an action started. perform keeps each action on a stack while it runs, and checkAll
// compares that stack with the searches that are active. runToRest and runToEnd start this chain
// and close with finalCheck, which compares the records with those of an undisturbed search. A
// second thread watches the heartbeat that step writes.
const QEvent::Type StepEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// A caption of the first load's set-up, while it builds the tables.
bool isSetUpTitle(const QString &title)
{
    for (const Caption::Text text : {Caption::Text::InitializingStartRotationals, Caption::Text::InitializingRotationals,
                                     Caption::Text::InitializingJumpList})
        if (title == ui::Texts::caption(Caption::fixed(text)))
            return true;
    return false;
}

// Hang guards, far beyond what any run needs: no event handled, or searches that do not stop.
constexpr qint64 HangMs = 60000;
constexpr qint64 WindDownMs = 30000;

// A steady clock, since the guards subtract two readings: a change of the system time must not
// stretch or shrink the difference.
qint64 steadyMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

Monkey::Monkey(const MonkeyBudget &budget, const MonkeyScene &scene)
    : budget_(budget), scene_(scene), dice_(budget.seed), log_(budget.seed, budget.trace)
{
    // Started in the constructor's body, when the members the thread reads are built. It shares
    // heartbeat_ and watching_ with the main thread, both atomic, and reads budget_, which stays
    // as constructed.
    watchdog_ = std::thread([this] {
        while (watching_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const qint64 beat = heartbeat_.load();
            // Zero means that the guard is off, as before the first step and after a run.
            // Otherwise the age of the last step counts: with a beat at 5000 the limit is passed
            // once the clock reads 65001.
            if (beat != 0 && steadyMilliseconds() - beat > HangMs) {
                std::fprintf(stderr, "monkey seed %llu: no event handled for 60 s: the program hangs\n",
                             static_cast<unsigned long long>(budget_.seed));
                // _Exit runs no destructors and need not flush streams, so the message is flushed
                // first. An ordinary exit from this thread could get stuck on the main thread that
                // hangs.
                std::fflush(stderr);
                std::_Exit(3);
            }
        }
    });
}

Monkey::~Monkey()
{
    // The flag has to fall before the join, or the thread's loop would go on and the join would
    // not return. The wait is about one sleep of 200 ms at most.
    watching_ = false;
    watchdog_.join();
}

// Looked up at each call and not kept: with a chooser in the scene the window may come into being
// during the run. Callers have to reckon with null.
ui::frmMainS *Monkey::sequential() const
{
    if (scene_.sequential)
        return scene_.sequential;
    return scene_.chooser ? scene_.chooser->sequentialWindow() : nullptr;
}

ui::frmMainR *Monkey::random() const
{
    if (scene_.random)
        return scene_.random;
    return scene_.chooser ? scene_.chooser->randomWindow() : nullptr;
}

// Chooser, Box and None have no solver window and give null, which loaded turns into false.
ui::SolverWindow *Monkey::window(Target target) const
{
    if (target == Target::Sequential)
        return sequential();
    if (target == Target::Random)
        return random();
    return nullptr;
}

bool Monkey::loaded(Target target) const { return window(target) && window(target)->isLoaded(); }

bool Monkey::active(Target target) const { return searchActive(window(target)); }

// Null until checkAll has met the window and built its checker. step calls checkAll before act, so
// actOnWindow can dereference the result.
SolverChecker *Monkey::checkerFor(Target target)
{
    return target == Target::Sequential ? checkS_.get() : target == Target::Random ? checkR_.get() : nullptr;
}

// Queued and not called directly: whichever event loop runs next delivers it, the outer one or one
// inside a search. Qt owns the event once it is posted and deletes it.
void Monkey::post() { QCoreApplication::postEvent(this, new QEvent(StepEvent)); }

void Monkey::customEvent(QEvent *event)
{
    if (event->type() == StepEvent)
        step();
}

std::string Monkey::runToRest()
{
    QEventLoop loop;
    loop_ = &loop;
    // The step waits in the queue until exec runs. loop_ is set by then, because windDown ends
    // this loop through it.
    post();
    loop.exec();
    loop_ = nullptr;
    heartbeat_ = 0;
    return log_.report();
}

std::string Monkey::runToEnd(int &exitCode)
{
    // Makes step call endTheProgram instead of winding down, and lets act roll for an early
    // ending.
    toEnd_ = true;
    post();
    exitCode = QApplication::exec();
    heartbeat_ = 0;
    // The first fault is the one to report, so the end state is examined only after a run without
    // one. endingSeen_ is set in perform; if it is still false here, exec returned for some other
    // reason.
    if (!log_.failed()) {
        if (!endingSeen_)
            fail("the event loop returned without an ending action");
        else if (const std::string fault = finalCheck(true); !fault.empty())
            fail(fault);
    }
    return log_.report();
}

void Monkey::step()
{
    heartbeat_ = steadyMilliseconds();
    ++steps_;
    // Returning before post breaks the chain: no further step follows a finished run. The same
    // holds for the ending program below.
    if (mode_ == Mode::Done || mode_ == Mode::Ended)
        return;
    if (ui::programEnding()) {
        mode_ = Mode::Ended;
        return;
    }
    // The next step comes with the next pass of the event loop: also inside a search that
    // this step's action starts.
    post();
    // A stack that is not empty means that this step is being handled inside an action that has
    // not returned, the situation in which a second activation would show.
    checkAll(!stack_.empty());
    placeOdometerIfDue();
    // Tested after checkAll, so that a fault found there stops the acting within this same step.
    // The count is the size of the log, so placing the odometer takes one action of the budget as
    // well.
    const bool spent = actionsMade() >= budget_.actions;
    if (mode_ == Mode::Acting && (spent || log_.failed())) {
        // The mode stays Acting here. If endTheProgram only got as far as acknowledging a message
        // box, the next step comes back to this point and tries again.
        if (toEnd_) {
            endTheProgram();
            return;
        }
        mode_ = Mode::WindingDown;
        windDownStart_ = steadyMilliseconds();
    }
    if (mode_ == Mode::Acting) {
        if (!waitingForTheSearch())
            act();
    } else if (mode_ == Mode::WindingDown)
        windDown();
}

bool Monkey::waitingForTheSearch()
{
    // A box may hold the search up until it is answered: the monkey acts on it at once.
    if (QApplication::activeModalWidget() != nullptr) {
        // Zero stands for "not waiting", so the next wait is timed from its own start.
        waitingSince_ = 0;
        return false;
    }
    // A count that went down began again: that is work enough.
    const auto distance = [](auto now, auto before) { return now >= before ? now - before : before - now; };
    const bool runningS = active(Target::Sequential);
    const bool runningR = active(Target::Random);
    // The distance is taken in whichever direction is not negative, as the unsigned counts would
    // wrap otherwise. With 5000 tries at the last action, 5600 now is a distance of 600, below
    // TriesAStep, so the monkey waits; 6000 lets it act, and so does a count that is back at 0.
    const bool behindS = runningS && distance(sequential()->search().Tries(), triesAtLastAction_) < TriesAStep;
    const bool behindR =
        runningR &&
        distance(std::int64_t{random()->search().recording().PlayCount()}, recordedAtLastAction_) < RecordedAStep;
    // With both searches running, each must have done its step of work: one that lags holds the
    // monkey back. The paced counters go up only for searches that are running, and only on this
    // path, not when a box cut the wait short.
    if (!behindS && !behindR) {
        waitingSince_ = 0;
        pacedS_ += runningS ? 1 : 0;
        pacedR_ += runningR ? 1 : 0;
        return false;
    }
    // A hang guard only: the verdict is the work done, not the time it took.
    constexpr qint64 HangGuardMs = 120'000;
    const qint64 now = steadyMilliseconds();
    if (waitingSince_ == 0) {
        waitingSince_ = now;
    } else if (now - waitingSince_ > HangGuardMs) {
        // The sequential search is named when both lag. Returning false lets act run once more in
        // this step; the log has failed by then, so the next step leaves off acting.
        fail(std::string("a running search did no work in two minutes: the ") + (behindS ? "sequential" : "random") +
             " one");
        waitingSince_ = 0;
        return false;
    }
    return true;
}

void Monkey::placeOdometerIfDue()
{
    ui::frmMainS *window = sequential();
    if (!scene_.placeOdometerAt || placed_ || !window || !window->search().isInitialised() || !checkS_)
        return;
    // Set before the work, so that the odometer is placed once in a run. The checker must exist
    // already, because it has to be told of the jump as well as the search.
    placed_ = true;
    const Setting &at = *scene_.placeOdometerAt;
    window->search().setOdometer(at.emptyHole, at.settingSlots);
    checkS_->placedOdometerAt(at.emptyHole, at.settingSlots);
    // Kept for finalCheck, whose undisturbed search has to start from the same setting for its
    // records to be comparable.
    placedAt_ = at;
    log_.add("S.placeOdometer(" + settingText(at.emptyHole, at.settingSlots) + ")");
}

void Monkey::perform(Target target, const std::string &name, const std::function<void()> &action)
{
    ActionStack::Frame frame;
    frame.target = target;
    // Read before the action, as it is compared below with what is open afterwards.
    const bool anyLoaded = loaded(Target::Sequential) || loaded(Target::Random);
    switch (target) {
    case Target::Chooser:
        // The chooser opens a window only while none is open; else it must not run a search.
        frame.targetActiveAtEntry = anyLoaded;
        break;
    case Target::Sequential:
    case Target::Random: frame.targetActiveAtEntry = active(target); break;
    case Target::None:
    // An idle or an action on a box has no search of its own to start, so its frame counts as busy
    // from the outset: a step handled inside it is reported by checkAll.
    case Target::Box: frame.targetActiveAtEntry = true; break;
    }
    const std::string entry = std::string(targetName(target)) + (target == Target::None ? "" : ".") + name;
    frame.action = log_.add(entry);
    // Judged before the action runs: the action that starts a search is not counted, those made
    // from within it are.
    if (active(Target::Sequential) || active(Target::Random))
        ++actionsInsideASearch_;
    // The baselines for waitingForTheSearch are taken before the action, so work that a search
    // does while the action runs counts towards the next step of work.
    triesAtLastAction_ = sequential() ? sequential()->search().Tries() : 0;
    recordedAtLastAction_ = random() ? random()->search().recording().PlayCount() : 0;
    // The frame is on the stack just as long as the action runs, which may be a whole search with
    // many nested steps and performs. Their checks rely on finding it there.
    stack_.push(frame);
    action();
    stack_.pop();
    // Nested performs return innermost first, so the action that ended the program gets here
    // before those around it. endingSeen_ keeps the printed line to that one.
    if (ui::programEnding()) {
        if (!endingSeen_) {
            endingSeen_ = true;
            std::printf("ending with action #%zu %s\n", frame.action + 1, entry.c_str());
            std::fflush(stdout);
        }
        mode_ = Mode::Ended;
        return;
    }
    // True for a chooser action that began with no solver window open and left one open.
    if (target == Target::Chooser && !anyLoaded && (loaded(Target::Sequential) || loaded(Target::Random)))
        chooserRules_.firstSearchReturned();
    checkAll(false);
}

void Monkey::checkAll(bool inner)
{
    // Once a fault is logged, later ones may merely follow from it. Once the program is ending,
    // its state is left to finalCheck.
    if (log_.failed() || ui::programEnding())
        return;
    // QtTest notes a failure without stopping the code that runs, so it is polled here and turned
    // into a fault of this run, with the seed and the actions.
    if (QTest::currentTestFailed()) {
        fail("the list model tester found a fault: see the messages above");
        return;
    }
    // A list's auto-scroll runs on a wall-clock timer that a press starts: in a slow run it fires
    // between two actions and scrolls the list back to the pressed row, so that "a row on the
    // screen" would be another play than in a fast run of the same seed. Off, before any press.
    if (sequential() && !checkS_) {
        sequential()->lsvPlays->setAutoScroll(false);
        checkS_ = std::make_unique<SolverChecker>(*sequential(), sequential(), nullptr);
    }
    if (random() && !checkR_) {
        random()->lsvPlays->setAutoScroll(false);
        checkR_ = std::make_unique<SolverChecker>(*random(), nullptr, random());
    }

    if (inner) {
        // An action whose target was busy when it began has to return without handling events. A
        // step that arrives inside it shows that it went on to run an event loop of its own.
        if (const ActionStack::Frame *frame = stack_.busyAtEntry()) {
            fail("events were handled inside action #" + std::to_string(frame->action + 1) + " (" +
                 log_[frame->action] + "), which found " +
                 (frame->target == Target::Chooser ? std::string("a solver window open")
                                                   : std::string("its search running")) +
                 ": a second activation");
            return;
        }
    }
    // The two must agree in both directions: a search runs inside the call that started it, so it
    // may neither outlive that action nor be idle while the action still holds it.
    for (const Target target : {Target::Sequential, Target::Random}) {
        const bool held = stack_.holds(target, loaded(target));
        if (active(target) != held) {
            fail(std::string("the search of ") + targetName(target) +
                 (held ? " is not active inside the action that started it"
                       : " is active with no action that started it on the stack"));
            return;
        }
    }
    // The windows of their own count the calls of their search driver.
    const auto countFault = [](const char *window, int depth, int maxDepth, bool searchActive) -> std::string {
        if (maxDepth > 1)
            return std::string(window) + "'s Form_Load was entered again before it returned";
        // An active search needs one call under way, an idle one none. Depth 1 without a search,
        // for example, reads "frmMainS's search is not active with 1 calls of Form_Load under
        // way".
        if (depth != (searchActive ? 1 : 0))
            return std::string(window) + "'s search is " + (searchActive ? "" : "not ") + "active with " +
                   std::to_string(depth) + " calls of Form_Load under way";
        return {};
    };
    std::string fault;
    if (scene_.sequential)
        fault = countFault("frmMainS", scene_.sequential->depth, scene_.sequential->maxDepth, active(Target::Sequential));
    if (scene_.random && fault.empty())
        fault = countFault("frmMainR", scene_.random->depth, scene_.random->maxDepth, active(Target::Random));
    if (fault.empty() && scene_.chooser)
        fault = chooserRules_.check(*scene_.chooser, loaded(Target::Sequential), loaded(Target::Random));
    if (!fault.empty()) {
        fail(fault);
        return;
    }
    // The full check joins in whenever the count of steps stands at a multiple of 512: at 512,
    // 1024 and so on, also for the check that perform makes then.
    const bool full = steps_ % 512 == 0;
    for (SolverChecker *checker : {checkS_.get(), checkR_.get()}) {
        if (!checker)
            continue;
        fault = checker->check();
        if (fault.empty() && full)
            fault = checker->fullCheck();
        if (!fault.empty()) {
            fail((checker == checkS_.get() ? "frmMainS: " : "frmMainR: ") + fault);
            return;
        }
    }
}

void Monkey::click(QAbstractButton *button)
{
    if (!button->isEnabled() || !button->isVisible())
        return;
    QWidget *window = button->window();
    // Pressing the mouse on a window makes it the active one.
    if (QApplication::activeWindow() != window)
        window->activateWindow();
    // Returns when the button's handler does. A click that starts a search therefore comes back
    // only after that search, with further steps handled in between.
    QTest::mouseClick(button, Qt::LeftButton);
}

template <class Turn> const Action<Turn> &Monkey::choose(std::span<const Action<Turn>> actions)
{
    int total = 0;
    for (const Action<Turn> &action : actions)
        total += action.weight;
    // A draw by weight. BoxActions has the weights 1, 1, 1, 1 and 4, total 8: a roll of 5 passes
    // the first four entries, each taking 1 off, and stops with 1 at the fifth, as 1 is below 4.
    // The total must be above zero, or pick would get an empty range.
    int roll = pick(total);
    std::size_t choice = 0;
    while (roll >= actions[choice].weight)
        roll -= actions[choice++].weight;
    return actions[choice];
}

void Monkey::act()
{
    // A modal window blocks clicks on the others, so it takes the whole turn.
    if (QWidget *modal = QApplication::activeModalWidget()) {
        actOnBox(modal);
        return;
    }
    ui::frmMainS *s = sequential();
    ui::frmMainR *r = random();
    // Ends the program early in about one turn of 2000. runToRest makes no such roll, since toEnd_
    // is tested first.
    if (toEnd_ && pick(2000) == 0) {
        endTheProgram();
        return;
    }
    if (!scene_.chooser) {
        // The first action opens the window, as the chooser's start button does.
        if (s && !s->isLoaded()) {
            perform(Target::Sequential, "open", [s] { s->showFromChooser(); });
            return;
        }
        if (r && !r->isLoaded()) {
            perform(Target::Random, "open", [r] { r->showFromChooser(); });
            return;
        }
    }
    const bool loadedS = loaded(Target::Sequential);
    const bool loadedR = loaded(Target::Random);
    // With no solver window open the chooser gets the turn for certain, otherwise in 12 turns of
    // 100.
    if (scene_.chooser && scene_.chooser->isVisible() && ((!loadedS && !loadedR) || chance(12))) {
        actOnChooser();
        return;
    }
    // If neither window is open and the chooser is not visible, the idle below is still logged, so
    // the budget runs out all the same.
    if (loadedS && loadedR)
        pick(2) == 0 ? actOnWindow(*s, Target::Sequential) : actOnWindow(*r, Target::Random);
    else if (loadedS)
        actOnWindow(*s, Target::Sequential);
    else if (loadedR)
        actOnWindow(*r, Target::Random);
    else
        perform(Target::None, "idle", [] {});
}

void Monkey::actOnBox(QWidget *modal)
{
    auto *box = qobject_cast<QMessageBox *>(modal);
    ui::frmMainS *s = sequential();
    // The one modal window expected in a run is the sequential search's message box; any other is
    // a fault.
    if (!box || !s) {
        fail("an unexpected modal window: " + std::string(modal->metaObject()->className()));
        return;
    }
    if (box->text() != ui::Texts::message(SearchWindow::Message::NoMorePlays) || box->buttons().size() != 1 ||
        !box->button(QMessageBox::Ok)) {
        fail("the closing message reads \"" + box->text().toStdString() + "\" or has other buttons than OK");
        return;
    }
    // The message is right only while its search is still active and the odometer has gone past
    // the last start hole.
    if (!s->search().isActive() || s->search().EmptyHole() <= SequentialSearch::LastStartHole) {
        fail("\"No more plays!\" is shown while the odometer has settings left or no search is active");
        return;
    }
    BoxTurn turn{*this, *box};
    choose(BoxActions).act(turn);
}

void Monkey::actOnChooser()
{
    ui::frmIntro &chooser = *scene_.chooser;
    const bool searching = active(Target::Sequential) || active(Target::Random);
    // Whether this turn may end the program is rolled once, before the action is chosen: one turn
    // in 60 while a search runs, one in 30 otherwise. Endings stay rare that way, and runs get
    // long enough to test something.
    ChooserTurn turn{*this, chooser, pick(searching ? 60 : 30) == 0, chooser.focusWidget() == chooser.cmdExit,
                     loaded(Target::Sequential) || loaded(Target::Random)};
    choose(ChooserActions).act(turn);
}

void Monkey::actOnWindow(ui::SolverWindow &w, Target target)
{
    if (w.isMinimized()) {
        // Nothing of a minimized window can be clicked: restore it, or wait.
        if (chance(25))
            perform(target, "restore", [&w] { w.showNormal(); });
        else
            perform(Target::None, "idle", [] {});
        return;
    }
    // What the user sees: the view lays out new rows at its next pass of the event loop.
    w.lsvPlays->doItemsLayout();
    // The row count and the caption's name are taken before the action, which may change both. The
    // closures refer to this object, which lasts long enough because perform runs them before it
    // returns.
    WindowTurn turn{*this,
                    w,
                    target,
                    *checkerFor(target),
                    w.lsvPlays,
                    w.playListModel(),
                    w.playListModel()->rowCount(),
                    w.offersStop() ? "Stop" : "Start"};
    // The weighted choice is rolled in either case. During the set-up seven turns in ten drop it
    // for one of the four run-control actions, each as likely as the others whatever its weight.
    const Action<WindowTurn> &chosen = choose(WindowActions);
    // While the first load builds its tables, Stop and Start are what matter most.
    if (isSetUpTitle(w.windowTitle()) && chance(70))
        RunControlActions[static_cast<std::size_t>(pick(static_cast<int>(RunControlActions.size())))].act(turn);
    else
        chosen.act(turn);
}

void Monkey::endTheProgram()
{
    if (QWidget *modal = QApplication::activeModalWidget()) {
        // With "No more plays!" open nothing else takes a click: acknowledge it first.
        perform(Target::Box, "OK (to end)", [this, modal] {
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                click(box->button(QMessageBox::Ok));
        });
        return;
    }
    ui::frmIntro *chooser = scene_.chooser;
    std::vector<std::pair<std::string, std::function<void()>>> endings;
    if (chooser && chooser->isVisible()) {
        endings.emplace_back("click(cmdExit)", [this, chooser] { click(chooser->cmdExit); });
        endings.emplace_back("Esc", [chooser] {
            QWidget *focus = chooser->focusWidget();
            QTest::keyClick(focus ? focus : chooser, Qt::Key_Escape);
        });
        // The chooser's close box ends the program only while no solver window is open, so it is
        // offered as an ending only then.
        if (!loaded(Target::Sequential) && !loaded(Target::Random))
            endings.emplace_back("close", [chooser] { closeFromTheWindowSystem(chooser); });
    }
    std::vector<Target> windows;
    for (const Target target : {Target::Sequential, Target::Random})
        if (loaded(target))
            windows.push_back(target);
    const int choices = static_cast<int>(endings.size() + windows.size());
    if (choices == 0) {
        fail("nothing is left to end the program with");
        QCoreApplication::exit(1);
        return;
    }
    // One number covers both lists, the chooser's endings first. With two endings and one open
    // window there are three choices: 0 and 1 are endings, and 2 gives windows[0].
    const auto k = static_cast<std::size_t>(pick(choices));
    if (k < endings.size()) {
        perform(Target::Chooser, endings[k].first, endings[k].second);
    } else {
        const Target target = windows[k - endings.size()];
        ui::SolverWindow *solver = window(target);
        perform(target, "close", [solver] { closeFromTheWindowSystem(solver); });
    }
    // Unlike the acknowledged box above, each of these endings must have taken effect by the time
    // perform returns.
    if (!ui::programEnding() && mode_ != Mode::Ended)
        fail("the ending action " + log_.back() + " did not end the program");
}

void Monkey::windDown()
{
    // The step may itself be nested in the search that does not stop, so there is no way to return
    // to the caller. The report is printed here and the process left with 4, where the watchdog
    // uses 3.
    if (steadyMilliseconds() - windDownStart_ > WindDownMs) {
        fail("the searches do not stop");
        std::fprintf(stderr, "%s", log_.report().c_str());
        std::fflush(stderr);
        std::_Exit(4);
    }
    if (QWidget *modal = QApplication::activeModalWidget()) {
        perform(Target::Box, "OK (wind down)", [this, modal] {
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                click(box->button(QMessageBox::Ok));
            else
                modal->close();
        });
        return;
    }
    for (const Target target : {Target::Sequential, Target::Random}) {
        if (!active(target))
            continue;
        ui::SolverWindow *solver = window(target);
        // The click only asks for the stop; the search comes to its end after this step has
        // returned to it. So each step deals with one search and returns, and one that offers no
        // Stop is simply looked at again in the next step.
        if (solver->offersStop())
            perform(target, "click(cmdStopStart Stop) (wind down)", [solver] { solver->cmdStopStart_Click(); });
        return;
    }
    // No search is active, but actions are still returning. The end state is examined once they
    // all have, in a later step.
    if (!stack_.empty())
        return;
    mode_ = Mode::Done;
    // Turned off before finalCheck, which repeats the searches without handling events and could
    // otherwise pass for a hang.
    heartbeat_ = 0;
    if (!log_.failed())
        if (const std::string fault = finalCheck(false); !fault.empty())
            fail(fault);
    if (loop_)
        loop_->quit();
}

std::string Monkey::finalCheck(bool ended)
{
    for (const Target target : {Target::Sequential, Target::Random})
        if (active(target))
            return std::string("the search of ") + targetName(target) + " is still active at the end";
    // Asked only of an ended program: after runToRest the windows are meant to be open still.
    if (ended) {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible())
                return "window " + window->objectName().toStdString() + " is still open after the program ended";
    }
    // Every check but those of the widgets, gone with an ended program; then every record and row.
    const auto checkAtTheEnd = [ended](SolverChecker &checker) {
        std::string fault = ended ? std::string() : checker.check();
        return fault.empty() ? checker.fullCheck() : fault;
    };
    if (ui::frmMainS *s = sequential(); s && checkS_) {
        if (std::string fault = checkAtTheEnd(*checkS_); !fault.empty())
            return "frmMainS: " + fault;
        if (s->isLoaded() && s->search().isInitialised()) {
            // Ending inside a pump leaves the try there uncounted, its record made.
            const auto tries = static_cast<std::uint64_t>(s->search().Tries()) + (ended ? 1 : 0);
            // Repeats the search for the same number of tries from the same start. With 1000 tries
            // counted, a run that came to rest is compared with 1000 and an ended one with 1001.
            const Undisturbed undisturbed = undisturbedSequential(tries, placedAt_);
            if (std::string fault = compareRecords(checkS_->records(), undisturbed, ended ? 1 : 0); !fault.empty())
                return "frmMainS: " + fault;
            // Left out for an ended program, since the repeated search has then gone one try
            // beyond the count.
            if (!ended && (undisturbed.emptyHole != s->search().EmptyHole() ||
                           !(undisturbed.moveSlots == s->search().MoveSlots())))
                return "frmMainS: the odometer stands at " +
                       settingText(s->search().EmptyHole(), s->search().MoveSlots()) +
                       ", the undisturbed search's at " + settingText(undisturbed.emptyHole, undisturbed.moveSlots);
        }
    }
    if (ui::frmMainR *r = random(); r && checkR_) {
        if (std::string fault = checkAtTheEnd(*checkR_); !fault.empty())
            return "frmMainR: " + fault;
        // The repeat needs only the scene's seed and the number of plays taken. With none taken
        // there is nothing to compare.
        if (r->isLoaded() && r->search().playsTaken() > 0) {
            // The play at whose end the program ended is counted but never recorded.
            const Undisturbed undisturbed = undisturbedRandom(scene_.randomSeed, r->search().playsTaken());
            if (std::string fault = compareRecords(checkR_->records(), undisturbed, ended ? 1 : 0); !fault.empty())
                return "frmMainR: " + fault;
        }
    }
    return {};
}

} // namespace vantrel::reliability
