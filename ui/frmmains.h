#pragma once

// own
#include "solverwindow.h"

// search
#include "search/formats.h"
#include "search/sequentialsearch.h"

namespace vantrel::ui {

// The sequential solver window: the odometer search with its progress and run statistics.
class frmMainS : public SolverWindow {
    Q_OBJECT
public:
    explicit frmMainS(QWidget *parent = nullptr);

    void Form_Load() override;
    // The tries, the tries per second and the time run, at a Stop.
    void ShowRunStatistics();
    void showRunStatistics(const RunStatisticsTexts &texts);

    SequentialSearch &search() { return search_; }
    const Recording &recording() const override { return search_.recording(); }
    const JumpList &jumpList() const override { return search_.jumpList(); }
    bool searchActive() const override { return search_.isActive(); }
    bool stopRequested() const override { return search_.StopRequested(); }

    QLabel *lblEmpty;
    QLabel *lblSet17;
    QLabel *lblSet813;
    QLabel *lblTimeRun;
    QLabel *lblTries;
    QLabel *lblPerSec;

protected:
    const Caption &caption() const override { return search_.caption(); }
    void setStopRequested(bool requested) override { search_.setStopRequested(requested); }
    void bringSearchTextsUpToDate() override;
    void afterStop() override { ShowRunStatistics(); }
    // A try takes about a nanosecond: the clock is read every 16384 of them.
    std::uint32_t pumpBatch() const override { return 1u << 14; }

private:
    SequentialSearch search_;
    std::int32_t shownEmptyHole_ = 1;
    std::optional<MoveSlotArray> shownSetting_;
};

} // namespace vantrel::ui
