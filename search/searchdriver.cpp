// own
#include "searchdriver.h"

namespace vantrel {

namespace {

// Marks a search as active for as long as one call of its run lasts.
class Activation {
public:
    explicit Activation(bool &flag) : flag_(flag) { flag_ = true; }
    // Clears the flag on every way out of run, including the early return when the set-up is cut
    // short.
    ~Activation() { flag_ = false; }
    Activation(const Activation &) = delete;
    Activation &operator=(const Activation &) = delete;

private:
    bool &flag_;
};

} // namespace

void SearchDriver::run(SearchWindow &window)
{
    const Activation activation(active_);
    if (!initialised_ && !setUp(window))
        return;
    // Makes the first pump point of each run due at once, whatever countdown an earlier run left
    // behind.
    gate_.reset(1);
    runSteps(window);
}

bool SearchDriver::setUp(SearchWindow &window)
{
    startFirstLoad();
    stopRequested_ = false;
    initialised_ = true;
    window.showWindow();
    if (!buildOwnTables(window) || !showSetUpCaption(window, Caption::Text::InitializingJumpList))
        return false;
    BuildJumpList(jumpList_);
    if (!showSetUpCaption(window, Caption::Text::Title))
        return false;
    recording_.reset();
    finishFirstLoad();
    return true;
}

bool SearchDriver::showSetUpCaption(SearchWindow &window, Caption::Text text)
{
    // Set before the pump, because the window reads its texts from the search's state while it
    // handles events.
    caption_ = Caption::fixed(text);
    return !window.pumpEvents(SearchWindow::PumpPoint::SetUp).endProgram;
}

} // namespace vantrel
