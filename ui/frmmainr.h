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

    void Form_Load() override;

    RandomSearch &search() { return search_; }
    const Recording &recording() const override { return search_.recording(); }
    const JumpList &jumpList() const override { return search_.jumpList(); }
    bool searchActive() const override { return search_.isActive(); }
    bool stopRequested() const override { return search_.StopRequested(); }

    void showWindow() override;

protected:
    const Caption &caption() const override { return search_.caption(); }
    void setStopRequested(bool requested) override { search_.setStopRequested(requested); }
    // A draw takes a few nanoseconds: the clock is read every 1024 of them.
    std::uint32_t pumpBatch() const override { return 1024; }

private:
    RandomSearch search_;
    bool centred_ = false;
};

} // namespace vantrel::ui
