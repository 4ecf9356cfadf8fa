// GCC 12 warns wrongly about std::string's operator+ once inlined (its bug 105651).
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

// own
#include "monkey.h"

// ui
#include "ui/frmintro.h"
#include "ui/holeindicator.h"
#include "ui/playlistmodel.h"
#include "ui/playlistview.h"
#include "ui/programend.h"

// Qt
#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

// Std
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace vantrel::reliability {

namespace {

const QEvent::Type StepEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

const QString StopCaption = QStringLiteral("&Stop");

qint64 steadyMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int32_t playInText(const QString &text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? n : 0;
}

const char *targetName(int target)
{
    static const char *const names[] = {"", "chooser", "S", "R", "box"};
    return names[target];
}

} // namespace

MonkeyArguments takeMonkeyArguments(const QStringList &arguments)
{
    MonkeyArguments result;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == QStringLiteral("--seed") && hasValue)
            result.seed = arguments[++i].toULongLong();
        else if (argument == QStringLiteral("--actions") && hasValue)
            result.actions = arguments[++i].toInt();
        else if (argument == QStringLiteral("--seconds") && hasValue)
            result.seconds = arguments[++i].toDouble();
        else if (argument == QStringLiteral("--trace"))
            result.trace = true;
        else
            result.rest << argument;
    }
    return result;
}

namespace {
QtMessageHandler passOn = nullptr;
void dropOffscreenNotices(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message == QLatin1String("This plugin does not support raise()") ||
        message == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    if (passOn)
        passOn(type, context, message);
}
} // namespace

void quietOffscreenNotices() { passOn = qInstallMessageHandler(dropOffscreenNotices); }

// A close request as the window system makes it: through the window, not the widget.
void closeFromTheWindowSystem(QWidget *widget)
{
    if (QWindow *window = widget->windowHandle()) {
        QCloseEvent event;
        QCoreApplication::sendEvent(window, &event);
    } else {
        widget->close();
    }
}


MonkeyArguments &commandLine()
{
    static MonkeyArguments arguments;
    return arguments;
}

void addSeedRows(std::initializer_list<std::uint64_t> defaults)
{
    QTest::addColumn<quint64>("seed");
    if (commandLine().seed) {
        QTest::addRow("seed %llu", static_cast<unsigned long long>(*commandLine().seed))
            << quint64{*commandLine().seed};
        return;
    }
    for (const std::uint64_t seed : defaults)
        QTest::addRow("seed %llu", static_cast<unsigned long long>(seed)) << quint64{seed};
}

MonkeyBudget budgetFor(std::uint64_t seed, int actions, double seconds, const MonkeyArguments &given)
{
    MonkeyBudget budget;
    budget.seed = given.seed.value_or(seed);
    budget.actions = given.actions.value_or(actions);
    budget.seconds = given.seconds.value_or(seconds);
    budget.trace = given.trace;
    return budget;
}

void ObservedMainS::Form_Load()
{
    ++depth;
    maxDepth = std::max(maxDepth, depth);
    frmMainS::Form_Load();
    --depth;
}

void ObservedMainR::Form_Load()
{
    ++depth;
    maxDepth = std::max(maxDepth, depth);
    frmMainR::Form_Load();
    --depth;
}

Monkey::Monkey(const MonkeyBudget &budget, const MonkeyScene &scene)
    : budget_(budget), scene_(scene), dice_(budget.seed)
{
    // A hang shows as no event handled for a long time; the searches pump far more often.
    watchdog_ = std::thread([this] {
        while (watching_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const qint64 beat = heartbeat_.load();
            if (beat != 0 && steadyMilliseconds() - beat > 60000) {
                std::fprintf(stderr, "monkey seed %llu: no event handled for 60 s: the program hangs\n",
                             static_cast<unsigned long long>(budget_.seed));
                std::fflush(stderr);
                std::_Exit(3);
            }
        }
    });
}

Monkey::~Monkey()
{
    watching_ = false;
    watchdog_.join();
}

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

bool Monkey::active(Target target) const
{
    if (target == Target::Sequential)
        return sequential() && sequential()->search().isActive();
    if (target == Target::Random)
        return random() && random()->search().isActive();
    return false;
}

SolverChecker *Monkey::checkerFor(Target target)
{
    return target == Target::Sequential ? checkS_.get() : target == Target::Random ? checkR_.get() : nullptr;
}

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
    clock_.start();
    post();
    loop.exec();
    loop_ = nullptr;
    heartbeat_ = 0;
    return fault_.empty() ? std::string() : report();
}

std::string Monkey::runToEnd(int &exitCode)
{
    toEnd_ = true;
    clock_.start();
    post();
    exitCode = QApplication::exec();
    heartbeat_ = 0;
    if (endingStart_ >= 0)
        endingMs_ = clock_.elapsed() - endingStart_;
    if (fault_.empty()) {
        if (endingStart_ < 0)
            fail("the event loop returned without an ending action");
        else if (const std::string fault = finalCheck(true); !fault.empty())
            fail(fault);
    }
    return fault_.empty() ? std::string() : report();
}

void Monkey::step()
{
    heartbeat_ = steadyMilliseconds();
    ++steps_;
    if (mode_ == Mode::Done || mode_ == Mode::Ended)
        return;
    if (ui::programEnding()) {
        mode_ = Mode::Ended;
        return;
    }
    // The next step comes with the next pass of the event loop: also inside a search that
    // this step's action starts.
    post();
    checkAll(!frames_.empty());
    placeOdometerIfDue();
    const bool spent = static_cast<int>(log_.size()) >= budget_.actions ||
                       static_cast<double>(clock_.elapsed()) > budget_.seconds * 1000.0;
    if (mode_ == Mode::Acting && (spent || !fault_.empty())) {
        if (toEnd_) {
            endTheProgram();
            return;
        }
        mode_ = Mode::WindingDown;
        windDownStart_ = clock_.elapsed();
    }
    if (mode_ == Mode::Acting)
        act();
    else if (mode_ == Mode::WindingDown)
        windDown();
}

void Monkey::placeOdometerIfDue()
{
    ui::frmMainS *window = sequential();
    if (!scene_.placeOdometerAt || placed_ || !window || !window->search().Initialised() || !checkS_)
        return;
    placed_ = true;
    const Setting &at = *scene_.placeOdometerAt;
    window->search().setOdometer(at.emptyHole, at.settingSlots);
    checkS_->placedOdometerAt(at.emptyHole, at.settingSlots);
    placedAt_ = at;
    log_.push_back("S.placeOdometer(" + settingText(at.emptyHole, at.settingSlots) + ")");
}

template <typename F> void Monkey::perform(Target target, const std::string &name, F &&action)
{
    Frame frame;
    frame.target = target;
    const bool anyLoaded = (sequential() && sequential()->isLoaded()) || (random() && random()->isLoaded());
    switch (target) {
    case Target::Chooser:
        // The chooser opens a window only while none is open; else it must not run a search.
        frame.targetActiveAtEntry = anyLoaded;
        break;
    case Target::Sequential:
    case Target::Random: frame.targetActiveAtEntry = active(target); break;
    case Target::None:
    case Target::Box: frame.targetActiveAtEntry = true; break;
    }
    std::string entry = std::string(targetName(static_cast<int>(target))) + (target == Target::None ? "" : ".") + name;
    if (!log_.empty() && entry == "idle" && log_.back().rfind("idle", 0) == 0) {
        // Runs of idle steps are one entry: "idle x12".
        const int run = log_.back() == "idle" ? 1 : std::atoi(log_.back().c_str() + 6);
        log_.back() = "idle x" + std::to_string(run + 1);
    } else {
        log_.push_back(entry);
    }
    frame.action = log_.size() - 1;
    if (active(Target::Sequential) || active(Target::Random))
        ++actionsInsideASearch_;
    if (budget_.trace) {
        std::printf("#%zu %s\n", log_.size(), entry.c_str());
        std::fflush(stdout);
    }
    const qint64 start = clock_.elapsed();
    frames_.push_back(frame);
    action();
    frames_.pop_back();
    if (ui::programEnding()) {
        if (endingStart_ < 0) {
            endingStart_ = start;
            std::printf("ending with action #%zu %s\n", frame.action + 1, entry.c_str());
            std::fflush(stdout);
        }
        mode_ = Mode::Ended;
        return;
    }
    if (target == Target::Chooser && !anyLoaded &&
        ((sequential() && sequential()->isLoaded()) || (random() && random()->isLoaded())))
        chooserStartReturned_ = true;
    checkAll(false);
}

void Monkey::fail(const std::string &fault)
{
    if (!fault_.empty())
        return;
    fault_ = fault;
    faultAt_ = log_.size();
}

std::string Monkey::report() const
{
    std::string text = "monkey seed " + std::to_string(budget_.seed) + ": " + fault_ + "\n  after action #" +
                       std::to_string(faultAt_) + " of " + std::to_string(log_.size()) + "; replay with --seed " +
                       std::to_string(budget_.seed) + " --actions " + std::to_string(faultAt_ + 1) +
                       " (add --trace to see each action as it is made)\n  actions:";
    std::size_t column = 80;
    for (std::size_t i = 0; i < log_.size(); ++i) {
        const std::string item = "#" + std::to_string(i + 1) + " " + log_[i] + (i + 1 == faultAt_ ? " <-" : "");
        if (column + item.size() > 110) {
            text += "\n    ";
            column = 4;
        } else {
            text += "  ";
        }
        text += item;
        column += item.size() + 2;
    }
    return text + "\n";
}

void Monkey::checkAll(bool inner)
{
    if (!fault_.empty() || ui::programEnding())
        return;
    if (QTest::currentTestFailed()) {
        fail("the list model tester found a fault: see the messages above");
        return;
    }
    if (sequential() && !checkS_)
        checkS_ = std::make_unique<SolverChecker>(*sequential(), sequential(), nullptr, scene_.fatalModelFaults);
    if (random() && !checkR_)
        checkR_ = std::make_unique<SolverChecker>(*random(), nullptr, random(), scene_.fatalModelFaults);

    // Only an action that starts a search may run the event loop inside it; one that finds
    // its search running must return at once, or it has started a second activation.
    if (inner) {
        for (const Frame &frame : frames_) {
            if (frame.targetActiveAtEntry) {
                fail("events were handled inside action #" + std::to_string(frame.action + 1) + " (" +
                     log_[frame.action] + "), which found " +
                     (frame.target == Target::Chooser ? std::string("a solver window open")
                                                      : std::string("its search running")) +
                     ": a second activation");
                return;
            }
        }
    }
    for (const Target target : {Target::Sequential, Target::Random}) {
        bool held = false;
        for (const Frame &frame : frames_) {
            if (frame.target == target && !frame.targetActiveAtEntry)
                held = true;
            if (frame.target == Target::Chooser && !frame.targetActiveAtEntry)
                held = held || (target == Target::Sequential ? sequential() && sequential()->isLoaded()
                                                             : random() && random()->isLoaded());
        }
        if (active(target) != held) {
            fail(std::string("the search of ") + targetName(static_cast<int>(target)) +
                 (held ? " is not active inside the action that started it"
                       : " is active with no action that started it on the stack"));
            return;
        }
    }
    // The windows of their own count the calls of their search driver.
    const auto countFault = [](const char *window, int depth, int maxDepth, bool searchActive) -> std::string {
        if (maxDepth > 1)
            return std::string(window) + "'s Form_Load was entered again before it returned";
        if (depth != (searchActive ? 1 : 0))
            return std::string(window) + "'s search is " + (searchActive ? "" : "not ") + "active with " +
                   std::to_string(depth) + " calls of Form_Load under way";
        return {};
    };
    std::string countFaults;
    if (scene_.sequential)
        countFaults =
            countFault("frmMainS", scene_.sequential->depth, scene_.sequential->maxDepth, active(Target::Sequential));
    if (scene_.random && countFaults.empty())
        countFaults = countFault("frmMainR", scene_.random->depth, scene_.random->maxDepth, active(Target::Random));
    if (!countFaults.empty()) {
        fail(countFaults);
        return;
    }
    if (const std::string fault = checkChooser(); !fault.empty()) {
        fail(fault);
        return;
    }
    const bool full = steps_ % 512 == 0;
    for (SolverChecker *checker : {checkS_.get(), checkR_.get()}) {
        if (!checker)
            continue;
        std::string fault = checker->check();
        if (fault.empty() && full)
            fault = checker->fullCheck();
        if (!fault.empty()) {
            fail((checker == checkS_.get() ? "frmMainS: " : "frmMainR: ") + fault);
            return;
        }
    }
}

std::string Monkey::checkChooser()
{
    ui::frmIntro *chooser = scene_.chooser;
    if (!chooser)
        return {};
    const bool loadedS = sequential() && sequential()->isLoaded();
    const bool loadedR = random() && random()->isLoaded();
    if (loadedS && loadedR)
        return "both solver windows are open";
    const bool expectVisible = !chooserClosed_ && !chooserStartReturned_;
    if (chooser->isVisible() != expectVisible)
        return std::string("the chooser is ") + (chooser->isVisible() ? "open" : "closed") +
               (chooserStartReturned_ ? " after the first search returned" : " while the first search runs");
    if ((loadedS || loadedR) && (chooser->cmdRandom->isEnabled() || chooser->cmdSequential->isEnabled()))
        return "the chooser's start buttons are live while a solver window is open";
    if (!chooser->cmdExit->isEnabled())
        return "E&xit is disabled";
    return {};
}

void Monkey::click(QAbstractButton *button)
{
    // A click on a disabled or hidden button does nothing at all.
    if (!button->isEnabled() || !button->isVisible())
        return;
    QWidget *window = button->window();
    // Pressing the mouse on a window makes it the active one.
    if (QApplication::activeWindow() != window)
        window->activateWindow();
    QTest::mouseClick(button, Qt::LeftButton);
}

void Monkey::act()
{
    if (QWidget *modal = QApplication::activeModalWidget()) {
        actOnBox(modal);
        return;
    }
    ui::frmIntro *chooser = scene_.chooser;
    ui::frmMainS *s = sequential();
    ui::frmMainR *r = random();
    if (toEnd_ && pick(2000) == 0) {
        endTheProgram();
        return;
    }
    if (!chooser) {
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
    const bool loadedS = s && s->isLoaded();
    const bool loadedR = r && r->isLoaded();
    if (chooser && chooser->isVisible() && ((!loadedS && !loadedR) || chance(12))) {
        actOnChooser();
        return;
    }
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
    if (!box || !s) {
        fail("an unexpected modal window: " + std::string(modal->metaObject()->className()));
        return;
    }
    if (box->text() != QStringLiteral("No more plays!") || box->buttons().size() != 1 ||
        !box->button(QMessageBox::Ok)) {
        fail("the closing message reads \"" + box->text().toStdString() + "\" or has other buttons than OK");
        return;
    }
    if (!s->search().isActive() || s->search().EmptyHole() <= SequentialSearch::LastStartHole) {
        fail("\"No more plays!\" is shown while the odometer has settings left or no search is active");
        return;
    }
    switch (pick(8)) {
    case 0: perform(Target::Box, "OK", [this, box] { click(box->button(QMessageBox::Ok)); }); break;
    case 1: perform(Target::Box, "Enter", [box] { QTest::keyClick(box, Qt::Key_Return); }); break;
    case 2: perform(Target::Box, "Esc", [box] { QTest::keyClick(box, Qt::Key_Escape); }); break;
    case 3: perform(Target::Box, "close", [box] { closeFromTheWindowSystem(box); }); break;
    default: perform(Target::None, "idle", [] {}); break;
    }
}

void Monkey::actOnChooser()
{
    ui::frmIntro *chooser = scene_.chooser;
    auto focused = [chooser]() -> QWidget * {
        QWidget *focus = chooser->focusWidget();
        return focus ? focus : chooser;
    };
    const bool searching = active(Target::Sequential) || active(Target::Random);
    // Exit, Esc, and Enter or Space on the focused E&xit end the program: rare while a search
    // runs, so that the runs last; endTheProgram ends every run in the end anyway.
    const bool mayEnd = pick(searching ? 60 : 30) == 0;
    const QWidget *focus = chooser->focusWidget();
    const bool focusOnExit = focus == chooser->cmdExit;
    switch (pick(9)) {
    case 0: perform(Target::Chooser, "click(cmdRandom)", [this, chooser] { click(chooser->cmdRandom); }); break;
    case 1: perform(Target::Chooser, "click(cmdSequential)", [this, chooser] { click(chooser->cmdSequential); }); break;
    case 2:
        if (mayEnd)
            perform(Target::Chooser, "click(cmdExit)", [this, chooser] { click(chooser->cmdExit); });
        else
            perform(Target::Chooser, "Tab", [focused] { QTest::keyClick(focused(), Qt::Key_Tab); });
        break;
    case 3:
        if (mayEnd)
            perform(Target::Chooser, "Esc", [focused] { QTest::keyClick(focused(), Qt::Key_Escape); });
        else
            perform(Target::Chooser, "Backtab", [focused] { QTest::keyClick(focused(), Qt::Key_Backtab); });
        break;
    case 4:
        if (!focusOnExit || mayEnd)
            perform(Target::Chooser, "Enter", [focused] { QTest::keyClick(focused(), Qt::Key_Return); });
        else
            perform(Target::Chooser, "Tab", [focused] { QTest::keyClick(focused(), Qt::Key_Tab); });
        break;
    case 5:
        if (!focusOnExit || mayEnd)
            perform(Target::Chooser, "Space", [focused] { QTest::keyClick(focused(), Qt::Key_Space); });
        else
            perform(Target::Chooser, "Backtab", [focused] { QTest::keyClick(focused(), Qt::Key_Backtab); });
        break;
    case 6: {
        const bool solverOpen = (sequential() && sequential()->isLoaded()) || (random() && random()->isLoaded());
        if (solverOpen || mayEnd) {
            perform(Target::Chooser, "close", [this, chooser] {
                closeFromTheWindowSystem(chooser);
                if (!ui::programEnding() && !chooser->isVisible())
                    chooserClosed_ = true;
            });
        } else {
            perform(Target::Chooser, "activate", [chooser] { chooser->activateWindow(); });
        }
        break;
    }
    case 7: perform(Target::Chooser, "activate", [chooser] { chooser->activateWindow(); }); break;
    default: perform(Target::None, "idle", [] {}); break;
    }
}

void Monkey::actOnWindow(ui::SolverWindow &w, Target target)
{
    SolverChecker *checker = checkerFor(target);
    ui::PlayListView *view = w.lsvPlays;
    ui::PlayListModel *model = w.playListModel();
    const int rows = model->rowCount();
    // What the user sees: the view lays out new rows at its next pass of the event loop.
    view->doItemsLayout();
    auto chooseRow = [&]() {
        switch (pick(4)) {
        case 0: return pick(2) == 0 ? 0 : rows - 1;
        case 1:
        case 2: { // a row on the screen
            const QModelIndex top = view->indexAt(QPoint(1, 1));
            const QModelIndex bottom = view->indexAt(QPoint(1, view->viewport()->height() - 2));
            const int first = top.isValid() ? top.row() : 0;
            const int last = bottom.isValid() ? bottom.row() : rows - 1;
            return first + pick(std::max(1, last - first + 1));
        }
        default: return pick(rows);
        }
    };
    auto rowLabel = [&](int row) {
        return std::to_string(row) + ": " + model->index(row, 0).data().toString().toStdString();
    };

    if (w.isMinimized()) {
        // Nothing of a minimized window can be clicked: restore it, or wait.
        if (chance(25))
            perform(target, "restore", [&w] { w.showNormal(); });
        else
            perform(Target::None, "idle", [] {});
        return;
    }
    const QString caption = w.cmdStopStart->text();
    const std::string captionName = caption == StopCaption ? "Stop" : "Start";
    // Weights of the actions, in the order of the cases below.
    static const int weights[] = {14, 10, 5, 3, 2, 8, 6, 2, 4, 3, 9, 6, 2, 2, 2, 5, 3, 1, 1, 2, 1, 2, 1, 2, 2};
    int total = 0;
    for (const int weight : weights)
        total += weight;
    int roll = pick(total);
    int choice = 0;
    while (roll >= weights[choice])
        roll -= weights[choice++];
    // While the first load builds its tables, Stop and Start are what matter most.
    if (w.windowTitle().startsWith(QLatin1String("Initializing")) && chance(70))
        choice = 1 + pick(4);

    switch (choice) {
    case 0: perform(Target::None, "idle", [] {}); break;
    case 1: perform(target, "click(cmdStopStart " + captionName + ")", [&] { click(w.cmdStopStart); }); break;
    case 2:
        perform(target, "click(cmdStopStart " + captionName + ") twice", [&] {
            click(w.cmdStopStart);
            if (!ui::programEnding())
                click(w.cmdStopStart);
        });
        break;
    case 3:
        perform(target, "Space(cmdStopStart " + captionName + ")",
                [&] { QTest::keyClick(w.cmdStopStart, Qt::Key_Space); });
        break;
    case 4: perform(target, "cmdStopStart_Click(" + captionName + ")", [&] { w.cmdStopStart_Click(); }); break;
    case 5: { // a mouse click on a row
        if (rows == 0) {
            perform(target, "click(empty list)", [&] {
                checker->listClicked(0);
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
            });
            break;
        }
        const int row = chooseRow();
        view->scrollTo(model->index(row, 0));
        const int column = pick(2);
        const QPoint at = view->visualRect(model->index(row, column)).center();
        const std::int32_t play = playInText(model->index(row, 0).data().toString());
        if (!view->viewport()->rect().contains(at)) {
            fail("row " + std::to_string(row) + " is not on the screen after scrolling to it");
            break;
        }
        perform(target, "click(row " + rowLabel(row) + ")", [&] {
            checker->listClicked(play);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        });
        break;
    }
    case 6: { // select a row, then the list's click
        if (rows == 0) {
            perform(target, "lsvPlays_Click(no row)", [&] {
                checker->listClicked(0);
                w.lsvPlays_Click();
            });
            break;
        }
        const int row = chooseRow();
        const std::int32_t play = playInText(model->index(row, 0).data().toString());
        perform(target, "select+lsvPlays_Click(row " + rowLabel(row) + ")", [&] {
            view->selectionModel()->select(model->index(row, 0),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            checker->listClicked(play);
            w.lsvPlays_Click();
        });
        break;
    }
    case 7: { // a click where no row is
        const int y = rows == 0 ? 2 : view->visualRect(model->index(rows - 1, 0)).bottom() + 3;
        if (y < view->viewport()->height() && chance(50)) {
            perform(target, "click(below the rows)", [&] {
                checker->listClicked(0);
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(10, y));
            });
        } else {
            perform(target, "clear+lsvPlays_Click", [&] {
                view->selectionModel()->clearSelection();
                checker->listClicked(0);
                w.lsvPlays_Click();
            });
        }
        break;
    }
    case 8: {
        static const Qt::Key keys[] = {Qt::Key_Up,   Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown,
                                       Qt::Key_Home, Qt::Key_End,  Qt::Key_Space};
        static const char *const names[] = {"Up", "Down", "PageUp", "PageDown", "Home", "End", "Space"};
        const int k = pick(7);
        perform(target, std::string("key(list ") + names[k] + ")", [&, k] { QTest::keyClick(view, keys[k]); });
        break;
    }
    case 9: {
        // Enter means the selected row, or, when none is, the row with the focus frame.
        const QModelIndexList selected = view->selectionModel()->selectedRows(0);
        const QModelIndex row = selected.isEmpty() ? view->currentIndex() : selected.first();
        const std::int32_t play = row.isValid() ? playInText(model->index(row.row(), 0).data().toString()) : 0;
        perform(target, "Enter(list, play " + std::to_string(play) + ")", [&] {
            checker->listClicked(play);
            QTest::keyClick(view, Qt::Key_Return);
        });
        break;
    }
    case 10: perform(target, "click(cmdNext)", [&] { click(w.cmdNext); }); break;
    case 11: perform(target, "click(cmdPrev)", [&] { click(w.cmdPrev); }); break;
    case 12:
        perform(target, "Space(cmdNext)", [&] {
            if (w.cmdNext->isEnabled())
                QTest::keyClick(w.cmdNext, Qt::Key_Space);
        });
        break;
    case 13: perform(target, "cmdNext_Click", [&] { w.cmdNext_Click(); }); break;
    case 14: perform(target, "cmdPrev_Click", [&] { w.cmdPrev_Click(); }); break;
    case 15: {
        const int column = 1 + pick(2);
        QHeaderView *header = view->header();
        const QPoint at(header->sectionViewportPosition(column - 1) + header->sectionSize(column - 1) / 2,
                        header->height() / 2);
        perform(target, "click(header " + std::to_string(column) + ")", [&, column, header, at] {
            checker->headerClicked(column);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        });
        break;
    }
    case 16: {
        const int column = 1 + pick(2);
        perform(target, "lsvPlays_ColumnClick(" + std::to_string(column) + ")", [&, column] {
            checker->headerClicked(column);
            w.lsvPlays_ColumnClick(column);
        });
        break;
    }
    case 17: perform(target, "minimize", [&w] { w.showMinimized(); }); break;
    case 18: perform(target, "activate", [&w] { w.activateWindow(); }); break;
    case 19: {
        QScrollBar *bar = view->verticalScrollBar();
        const int value = pick(bar->maximum() + 1);
        perform(target, "scroll(" + std::to_string(value) + ")", [bar, value] { bar->setValue(value); });
        break;
    }
    case 20: perform(target, "paint", [&w] { (void)w.grab(); }); break;
    case 21: { // a double click on a row
        if (rows == 0)
            break;
        const int row = chooseRow();
        view->scrollTo(model->index(row, 0));
        const QPoint at = view->visualRect(model->index(row, 0)).center();
        const std::int32_t play = playInText(model->index(row, 0).data().toString());
        perform(target, "doubleClick(row " + rowLabel(row) + ")", [&] {
            checker->listClicked(play);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
        });
        break;
    }
    case 22: { // the wheel over the list
        const int delta = pick(2) == 0 ? 120 : -120;
        perform(target, "wheel(list " + std::to_string(delta) + ")", [view, delta] {
            const QPoint at = view->viewport()->rect().center();
            QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(view->viewport(), &wheel);
        });
        break;
    }
    case 23: { // a click on a hole of the board, through the window as the window system delivers it
        const Hole hole = 1 + pick(HoleCount);
        perform(target, "click(hole " + std::to_string(hole) + ")", [&w, hole] {
            QWidget *indicator = w.optPyramid(hole);
            const QPointF at = indicator->mapTo(&w, indicator->rect().center());
            QWindow *window = w.windowHandle();
            if (!window)
                return;
            const QPointF global = window->mapToGlobal(at);
            QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(window, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(window, &release);
        });
        break;
    }
    default: { // Tab or Backtab moves the focus
        const bool back = pick(2) == 0;
        perform(target, back ? "Backtab" : "Tab", [&w, back] {
            QWidget *focus = w.focusWidget() ? w.focusWidget() : &w;
            QTest::keyClick(focus, back ? Qt::Key_Backtab : Qt::Key_Tab);
        });
        break;
    }
    }
}

void Monkey::endTheProgram()
{
    ui::frmIntro *chooser = scene_.chooser;
    std::vector<std::pair<std::string, std::function<void()>>> endings;
    if (QWidget *modal = QApplication::activeModalWidget()) {
        // With "No more plays!" open nothing else takes a click: acknowledge it first.
        perform(Target::Box, "OK (to end)", [this, modal] {
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                click(box->button(QMessageBox::Ok));
        });
        return;
    }
    if (chooser && chooser->isVisible()) {
        endings.emplace_back("click(cmdExit)", [this, chooser] { click(chooser->cmdExit); });
        endings.emplace_back("Esc", [chooser] {
            QWidget *focus = chooser->focusWidget();
            QTest::keyClick(focus ? focus : chooser, Qt::Key_Escape);
        });
        const bool solverOpen = (sequential() && sequential()->isLoaded()) || (random() && random()->isLoaded());
        if (!solverOpen)
            endings.emplace_back("close", [chooser] { closeFromTheWindowSystem(chooser); });
    }
    std::vector<std::pair<Target, std::string>> windows;
    if (sequential() && sequential()->isLoaded())
        windows.emplace_back(Target::Sequential, "close");
    if (random() && random()->isLoaded())
        windows.emplace_back(Target::Random, "close");
    const int choices = static_cast<int>(endings.size() + windows.size());
    if (choices == 0) {
        fail("nothing is left to end the program with");
        QCoreApplication::exit(1);
        return;
    }
    const int k = pick(choices);
    if (k < static_cast<int>(endings.size())) {
        perform(Target::Chooser, endings[static_cast<std::size_t>(k)].first,
                endings[static_cast<std::size_t>(k)].second);
    } else {
        const Target target = windows[static_cast<std::size_t>(k) - endings.size()].first;
        ui::SolverWindow *window = target == Target::Sequential ? static_cast<ui::SolverWindow *>(sequential())
                                                                : static_cast<ui::SolverWindow *>(random());
        perform(target, "close", [window] { closeFromTheWindowSystem(window); });
    }
    if (!ui::programEnding() && mode_ != Mode::Ended)
        fail("the ending action " + log_.back() + " did not end the program");
}

void Monkey::windDown()
{
    if (clock_.elapsed() - windDownStart_ > 20000) {
        fail("the searches do not stop");
        std::fprintf(stderr, "%s", report().c_str());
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
        ui::SolverWindow *window = target == Target::Sequential ? static_cast<ui::SolverWindow *>(sequential())
                                                                : static_cast<ui::SolverWindow *>(random());
        if (window->cmdStopStart->text() == StopCaption)
            perform(target, "click(cmdStopStart Stop) (wind down)", [window] { window->cmdStopStart_Click(); });
        return;
    }
    if (!frames_.empty())
        return;
    mode_ = Mode::Done;
    heartbeat_ = 0;
    if (fault_.empty())
        if (const std::string fault = finalCheck(false); !fault.empty())
            fail(fault);
    if (loop_)
        loop_->quit();
}

std::string Monkey::finalCheck(bool ended)
{
    for (const Target target : {Target::Sequential, Target::Random})
        if (active(target))
            return std::string("the search of ") + targetName(static_cast<int>(target)) + " is still active at the end";
    if (ended) {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible())
                return "window " + window->objectName().toStdString() + " is still open after the program ended";
    }
    if (ui::frmMainS *s = sequential(); s && checkS_) {
        if (!ended)
            if (std::string fault = checkS_->check(); !fault.empty())
                return "frmMainS: " + fault;
        if (std::string fault = checkS_->fullCheck(); !fault.empty())
            return "frmMainS: " + fault;
        if (s->isLoaded() && s->search().Initialised()) {
            // Ending inside a pump leaves the try there uncounted, its record made.
            const auto tries = static_cast<std::uint64_t>(s->search().Tries()) + (ended ? 1 : 0);
            const Undisturbed undisturbed = undisturbedSequential(tries, placedAt_);
            if (std::string fault = compareRecords(checkS_->records(), undisturbed, ended ? 1 : 0); !fault.empty())
                return "frmMainS: " + fault;
            if (!ended && (undisturbed.emptyHole != s->search().EmptyHole() ||
                           !(undisturbed.moveSlots == s->search().MoveSlots())))
                return "frmMainS: the odometer stands at " +
                       settingText(s->search().EmptyHole(), s->search().MoveSlots()) +
                       ", the undisturbed search's at " + settingText(undisturbed.emptyHole, undisturbed.moveSlots);
        }
    }
    if (ui::frmMainR *r = random(); r && checkR_) {
        if (!ended)
            if (std::string fault = checkR_->check(); !fault.empty())
                return "frmMainR: " + fault;
        if (std::string fault = checkR_->fullCheck(); !fault.empty())
            return "frmMainR: " + fault;
        if (r->isLoaded() && r->search().playsMade() > 0) {
            // The play at whose end the program ended is counted but never recorded.
            const Undisturbed undisturbed = undisturbedRandom(scene_.randomSeed, r->search().playsMade());
            if (std::string fault = compareRecords(checkR_->records(), undisturbed, ended ? 1 : 0); !fault.empty())
                return "frmMainR: " + fault;
        }
    }
    return {};
}

} // namespace vantrel::reliability
