// own
#include "searchpump.h"

// Std
#include <utility>

namespace vantrel::ui {

namespace {

bool isHeartbeat(const Caption &caption)
{
    return caption.text() == Caption::Text::Title || caption.text() == Caption::Text::TitleMarked;
}

} // namespace

SearchPump::SearchPump(Host &host, Settings settings)
    : host_(host), settings_(std::move(settings)),
      handover_(settings_.onWorkers ? settings_.pace.workersHandover : settings_.pace.handover)
{
}

SearchWindow::PumpResult SearchPump::pumpEvents(PumpPoint point)
{
    if (host_.ending())
        return {true, 1};
    const Clock::time_point now = settings_.now();
    // A search with nothing to do until its workers wake this thread hands over and sleeps.
    const bool sleep = point == PumpPoint::Sleep;
    if (point != PumpPoint::SetUp && !sleep && now - lastHandover_ < handover_) {
        if (now - lastPostedHandover_ < settings_.pace.postedHandover)
            return {false, batch()};
        host_.handOverPosted();
        lastPostedHandover_ = settings_.now();
        return {host_.ending(), batch()};
    }
    // A caption of the set-up is always shown; the search's other texts at the display's rate,
    // in parts with the events posted to the window's thread handled between them (a screen
    // reader's question), so that none waits for the whole refresh.
    if (point == PumpPoint::SetUp) {
        host_.bringUpToDate();
        lastRefresh_ = now;
    } else if (now - lastRefresh_ >= settings_.pace.refresh) {
        for (bool more = true; more;) {
            more = host_.bringPartUpToDate();
            if (more) {
                host_.handOverPosted();
                if (host_.ending())
                    return {true, 1};
            }
        }
        lastRefresh_ = now;
    }
    if (sleep)
        host_.handOverAndSleep();
    else
        host_.handOver();
    lastHandover_ = lastPostedHandover_ = settings_.now();
    return {host_.ending(), batch()};
}

std::optional<Caption> SearchPump::titleChange(const Caption &caption, bool searchActive)
{
    if (shownCaption_ && *shownCaption_ == caption)
        return std::nullopt;
    const Clock::time_point now = settings_.now();
    const bool markOnly = shownCaption_ && isHeartbeat(caption) && isHeartbeat(*shownCaption_);
    if (markOnly && searchActive && now - captionShownAt_ < settings_.pace.heartbeat)
        return std::nullopt;
    shownCaption_ = caption;
    captionShownAt_ = now;
    return caption;
}

} // namespace vantrel::ui
