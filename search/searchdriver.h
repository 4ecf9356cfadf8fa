#pragma once

// own
#include "caption.h"
#include "recordplay.h"
#include "searchwindow.h"

// board
#include "board/jumplist.h"

namespace vantrel {

// What both searches share: the first load's set-up, the flags of the run control, the
// caption, the jump list and the recording, and the handing over to the window. A search
// adds its own tables and state and its steps.
class SearchDriver {
public:
    virtual ~SearchDriver() = default;
    SearchDriver(const SearchDriver &) = delete;
    SearchDriver &operator=(const SearchDriver &) = delete;

    // The search as the window's load handler runs it: the set-up on the first call, then one
    // step after another until a Stop is seen at the end of one (or the sequential search has
    // run out).
    void run(SearchWindow &window);
    // True from entry to run until it returns. A Start while it is true leaves the
    // running activation to go on: a second one would interleave with it on the same state.
    bool isActive() const { return active_; }

    bool stopRequested() const { return stopRequested_; }
    void setStopRequested(bool requested) { stopRequested_ = requested; }
    bool isInitialised() const { return initialised_; }

    const JumpList &jumpList() const { return jumpList_; }
    const Recording &recording() const { return recording_; }
    // What the window shows as its title.
    const Caption &caption() const { return caption_; }

protected:
    SearchDriver() = default;

    // The search's own state at the first load, before the window is shown.
    virtual void startFirstLoad() = 0;
    // The search's tables besides the jump list, built on the first load before it, each
    // after its caption has been shown; false when the program is ending.
    virtual bool buildOwnTables(SearchWindow &) { return true; }
    // The search's own state once every table is built and the recording is reset.
    virtual void finishFirstLoad() {}
    // The steps, until a Stop is seen at the end of one, the program is ending or the
    // search has nothing left to try.
    virtual void runSteps(SearchWindow &window) = 0;

    // A caption of the set-up, handed over at once so that it is really shown; false when
    // the program is ending.
    bool showSetUpCaption(SearchWindow &window, Caption::Text text);
    // The window's turn at a pump point of the steps, once the gate says it is due; false
    // when the program is ending.
    bool handOver(SearchWindow &window)
    {
        const SearchWindow::PumpResult result = window.pumpEvents(SearchWindow::PumpPoint::Loop);
        if (result.endProgram)
            return false;
        gate_.reset(result.nextAfter);
        return true;
    }

    JumpList jumpList_;
    Recording recording_;
    Caption caption_;
    PumpGate gate_;
    bool stopRequested_ = false;

private:
    bool setUp(SearchWindow &window);

    bool initialised_ = false;
    bool active_ = false;
};

} // namespace vantrel
