#pragma once

// own
#include "solverwindow.h"

// search
#include "search/randomsearch.h"

namespace vantrel::ui {

class frmEndings;
class frmProgress;
class OpenPlays;

// The random solver window: random plays, each kept when it is new up to rotation. The
// count labels' tool tips tell how many of each class there are and how many are found.
// When every play is found the search ends, says so, and cannot be started again.
class frmMainR : public SolverWindow {
    Q_OBJECT
public:
    // Without a seed the search seeds itself from the time of day at its first load.
    // workers, options and hooks: for tests and the benchmark; the program makes plays on the
    // processors it may use.
    explicit frmMainR(std::optional<std::uint32_t> seed = std::nullopt, std::optional<int> workers = std::nullopt,
                      const SolverOptions &options = {}, PlayPipelineHooks hooks = {}, QWidget *parent = nullptr);

    RandomSearch &search() { return static_cast<RandomSearch &>(SolverWindow::search()); }
    const RandomSearch &search() const { return static_cast<const RandomSearch &>(SolverWindow::search()); }

    // How far the collection of distinct plays has come.
    frmProgress *progressWindow() const { return progress_; }
    // Where the plays that leave one peg end, by start hole.
    frmEndings *endingsWindow() const { return endings_; }
    // Open Plays…: a saved collection read back into the window.
    OpenPlays *openPlays() const { return open_; }

protected:
    // The first show centres the window on the screen.
    void showWindow() override;
    // The tool tips and accessible descriptions of the count labels, with the labels.
    void bringSearchTextsUpToDate() override;
    // The search's end: every play found, or a failure, shown once the search is stopped.
    void showMessage(SearchWindow::Message message) override;
    // Wakes this thread's event loop, from the workers' threads.
    std::function<void()> wakeCallback() override;

private:
    frmProgress *progress_ = nullptr;
    frmEndings *endings_ = nullptr;
    OpenPlays *open_ = nullptr;
    bool centred_ = false;
    std::optional<std::int32_t> tipsCount_;
};

} // namespace vantrel::ui
