#pragma once

// own
#include "solverwindow.h"
#include "texts.h"

// search
#include "text/formats.h"
#include "search/sequentialsearch.h"

namespace vantrel::ui {

// The sequential solver window: the odometer search with its progress and run statistics.
class frmMainS : public SolverWindow {
    Q_OBJECT
public:
    explicit frmMainS(QWidget *parent = nullptr);

    // The tries, the tries per second and the time run, at a Stop.
    void ShowRunStatistics();
    void showRunStatistics(const Texts::RunStatistics &texts);

    SequentialSearch &search() { return search_; }
    const SequentialSearch &search() const { return search_; }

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
    SequentialSearch search_;
    std::int32_t shownEmptyHole_ = 1;
    std::optional<MoveSlotArray> shownSetting_;
};

} // namespace vantrel::ui
