#pragma once

// search
#include "search/caption.h"
#include "search/searchwindow.h"

// Std
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace vantrel::ui {

// How often a running search hands over to Qt, how often the widgets are then rewritten, and
// how often the title takes up the flip of the caption's mark.
struct PumpPace {
    // A search whose steps the window's thread makes itself.
    std::chrono::microseconds handover{1000};
    std::chrono::microseconds refresh{16000};
    std::chrono::microseconds heartbeat{500000};
    // A search whose steps are made by workers: the window's thread only takes them, so it can
    // hand over far more often at no cost to the search.
    std::chrono::microseconds workersHandover{50};
    // Between two hand-overs, the events posted to the window's thread alone: a screen reader's
    // questions come that way, one at a time, and handling them costs far less than a hand-over,
    // which also asks the window system for its events.
    std::chrono::microseconds postedHandover{50};
};

// The window's side of the search interface, apart from its widgets: when a running search
// hands over to Qt, when the widgets are brought up to date before it does, and when the title
// takes up a new caption. A hand-over with nothing pending is cheap, so it comes often: a screen
// reader or a test driver asks one question at a time and waits for each answer. Rewriting the
// widgets costs far more, so that waits for about a screen frame. The sequential caption's mark
// flips very often; taken at most twice a second it reads as a heartbeat rather than a flicker.
class SearchPump final : public SearchWindow {
public:
    using Clock = std::chrono::steady_clock;

    // What the pump does through its window.
    class Host {
    public:
        // The program is ending: the search is to return at once.
        virtual bool ending() const = 0;
        // Brings the widgets up to date with the search's state.
        virtual void bringUpToDate() = 0;
        // Brings the next part of them up to date, a bounded amount of work; true while parts
        // are left. All at once unless the window has parts.
        virtual bool bringPartUpToDate()
        {
            bringUpToDate();
            return false;
        }
        // Lets Qt handle every pending event: the user's clicks run here, on top of the search.
        virtual void handOver() = 0;
        // Lets Qt handle the events posted to the window's thread, and only those.
        virtual void handOverPosted() = 0;
        // Lets Qt handle every pending event, then sleeps until the next one comes or the wake
        // callback is called.
        virtual void handOverAndSleep() { handOver(); }
        // What ends that sleep, callable from any thread; none where the window cannot sleep.
        virtual std::function<void()> wakeCallback() { return {}; }
        virtual void showWindow() = 0;
        virtual bool isMinimized() const = 0;
        virtual void showMessage(SearchWindow::Message message) = 0;

    protected:
        ~Host() = default;
    };

    struct Settings {
        PumpPace pace;
        // The search's steps are made by workers.
        bool onWorkers = false;
        // The pump points the search may pass between two looks at the clock.
        std::uint32_t batch = 1;
        // Given batch, the number to use instead (tests make the search hand over at the points
        // they watch); none keeps batch.
        std::function<std::uint32_t(std::uint32_t)> limitBatch;
        // The clock (tests give their own).
        std::function<Clock::time_point()> now = Clock::now;
    };

    SearchPump(Host &host, Settings settings);

    // SearchWindow
    PumpResult pumpEvents(PumpPoint point) override;
    void showWindow() override { host_.showWindow(); }
    bool isMinimized() const override { return host_.isMinimized(); }
    void showMessage(Message message) override { host_.showMessage(message); }
    std::function<void()> wakeCallback() override { return host_.wakeCallback(); }

    // The caption the title is to take up now, none when it keeps what it shows: any new caption
    // at once, but a flip of the mark alone only at the heartbeat's pace while the search runs.
    std::optional<Caption> titleChange(const Caption &caption, bool searchActive);

private:
    std::uint32_t batch() const { return settings_.limitBatch ? settings_.limitBatch(settings_.batch) : settings_.batch; }

    Host &host_;
    const Settings settings_;
    const Clock::duration handover_;
    Clock::time_point lastHandover_{};
    Clock::time_point lastPostedHandover_{};
    Clock::time_point lastRefresh_{};
    std::optional<Caption> shownCaption_;
    Clock::time_point captionShownAt_{};
};

} // namespace vantrel::ui
