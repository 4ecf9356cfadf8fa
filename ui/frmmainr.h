#pragma once

// own
#include "solverwindow.h"

// search
#include "search/randomsearch.h"

namespace vantrel::ui {

class frmProgress;

// The random solver window: random plays, each kept when it is new up to rotation. The
// count labels' tool tips tell how many of each class there are and how many are found.
class frmMainR : public SolverWindow {
    Q_OBJECT
public:
    // Without a seed the search seeds itself from the time of day at its first load.
    // workers: for tests and the benchmark; the program makes plays on the processors it
    // may use, less one for this window's thread.
    explicit frmMainR(std::optional<std::uint32_t> seed = std::nullopt,
                      int workers = PlayPipeline::defaultWorkers(), QWidget *parent = nullptr);

    RandomSearch &search() { return search_; }
    const RandomSearch &search() const { return search_; }

    // The first show centres the window on the screen.
    void showWindow() override;

    // How far the collection of distinct plays has come.
    frmProgress *progressWindow() const { return progress_; }

protected:
    // The tool tips and accessible descriptions of the count labels, with the labels.
    void bringSearchTextsUpToDate() override;
    bool searchRunsOnWorkers() const override { return search_.workers() > 0; }

private:
    RandomSearch search_;
    frmProgress *progress_ = nullptr;
    bool centred_ = false;
    std::optional<std::int32_t> tipsCount_;
};

} // namespace vantrel::ui
