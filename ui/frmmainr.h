#pragma once

// own
#include "solverwindow.h"

// search
#include "search/randomsearch.h"

namespace vantrel::ui {

// The random solver window: random plays, each kept when it is new up to rotation.
class frmMainR : public SolverWindow {
    Q_OBJECT
public:
    // Without a seed the search seeds itself from the time of day at its first load.
    explicit frmMainR(std::optional<std::uint32_t> seed = std::nullopt, QWidget *parent = nullptr);

    RandomSearch &search() { return search_; }
    const RandomSearch &search() const { return search_; }

    // The first show centres the window on the screen.
    void showWindow() override;

private:
    RandomSearch search_;
    bool centred_ = false;
};

} // namespace vantrel::ui
