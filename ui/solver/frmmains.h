#pragma once

// own
#include "solverwindow.h"
#include "texts.h"

// search
#include "search/sequentialsearch.h"

// text
#include "text/formats.h"

namespace vantrel::ui {

// The sequential solver window: the odometer search with its progress and run statistics.
class frmMainS : public SolverWindow {
    Q_OBJECT
public:
    explicit frmMainS(const SolverOptions &options = {}, QWidget *parent = nullptr);

    // The tries, the tries per second and the time run, at a Stop.
    void ShowRunStatistics();
    // The statistics labels with these texts.
    void showStatisticsTexts(const Texts::RunStatistics &texts);

    SequentialSearch &search() { return static_cast<SequentialSearch &>(SolverWindow::search()); }
    const SequentialSearch &search() const { return static_cast<const SequentialSearch &>(SolverWindow::search()); }

    QLabel *lblEmpty;
    QLabel *lblSet17;
    QLabel *lblSet813;
    QLabel *lblTimeRun;
    QLabel *lblTries;
    QLabel *lblPerSec;

protected:
    void bringSearchTextsUpToDate() override;
    void afterStop() override { ShowRunStatistics(); }

private:
    std::int32_t shownEmptyHole_ = 1;
    std::optional<MoveSlotArray> shownSetting_;
};

} // namespace vantrel::ui
