#pragma once

// Drives the program as a user would, one step at each hand-over to Qt: the driver posts
// itself an event, handled at the next pass of whichever event loop runs, the searches'
// pumps included. A script is a list of steps, each waiting for its moment and then acting.
// An action may itself run an event loop (a click that starts a search): the steps after
// it then run inside it. Header only, so that the ending script loaded into the real
// program shares it.

// Qt
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QString>

// Std
#include <cstdio>
#include <functional>
#include <vector>

namespace vantrel::reliability {

class ScriptDriver : public QObject {
public:
    using Action = std::function<void()>;
    using Condition = std::function<bool()>;

    explicit ScriptDriver(const QString &name) : name_(name) {}

    // At the next hand-over.
    ScriptDriver &then(Action act) { return add({}, 1, std::move(act)); }
    // Right after the step before, at the same hand-over.
    ScriptDriver &now(Action act) { return add({}, 0, std::move(act)); }
    // At the n-th hand-over from now.
    ScriptDriver &after(int handovers, Action act) { return add({}, handovers, std::move(act)); }
    // At the first hand-over where ready holds; whileWaiting runs at each one before.
    ScriptDriver &when(Condition ready, Action act, Action whileWaiting = {})
    {
        add(std::move(ready), 1, std::move(act));
        steps_.back().whileWaiting = std::move(whileWaiting);
        return *this;
    }
    // Where the next step added will stand: for expectAt.
    std::size_t next() const { return steps_.size(); }

    void start() { post(); }
    bool ended() const { return ended_; }
    // After an action that ran the steps after it inside: the script must wait at step.
    void expectAt(std::size_t step, const char *otherwise)
    {
        if (!ended_ && at_ != step)
            fail(QString::fromLatin1(otherwise));
    }
    // Just before the ending action: says so on standard output and stops the script.
    void announce()
    {
        ended_ = true;
        std::printf("ending: %s\n", qPrintable(name_));
        std::fflush(stdout);
    }
    // The program did not behave: says so on standard error and leaves with status 9.
    void fail(const QString &what)
    {
        if (ended_)
            return;
        ended_ = true;
        std::fprintf(stderr, "script %s: %s\n", qPrintable(name_), qPrintable(what));
        std::fflush(stderr);
        QCoreApplication::exit(9);
    }

protected:
    void customEvent(QEvent *) override { tick(); }

private:
    struct Step {
        Condition ready;
        int handovers = 1;
        Action act;
        Action whileWaiting;
    };

    ScriptDriver &add(Condition ready, int handovers, Action act)
    {
        steps_.push_back({std::move(ready), handovers, std::move(act), {}});
        return *this;
    }
    void post() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }

    void tick()
    {
        if (ended_)
            return;
        post();
        if (at_ >= steps_.size()) {
            fail(QStringLiteral("the script ran out of steps"));
            return;
        }
        Step &step = steps_[at_];
        if (++waited_ < step.handovers)
            return;
        if (step.ready && !step.ready()) {
            if (step.whileWaiting)
                step.whileWaiting();
            return;
        }
        run(step);
        while (!ended_ && at_ < steps_.size() && steps_[at_].handovers == 0)
            run(steps_[at_]);
    }
    void run(const Step &step)
    {
        // On to the next step first: the action may run the event loop.
        ++at_;
        waited_ = 0;
        if (step.act)
            step.act();
    }

    QString name_;
    std::vector<Step> steps_;
    std::size_t at_ = 0;
    int waited_ = 0;
    bool ended_ = false;
};

} // namespace vantrel::reliability
