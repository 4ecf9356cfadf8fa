#pragma once

// own
#include "solveroptions.h"

// Qt
#include <QDialog>

// Std
#include <cstdint>
#include <memory>
#include <optional>

class QPushButton;

namespace vantrel::ui {

class SolverWindow;
class frmMainR;
class frmMainS;

// The mode chooser: opens either solver window, or ends the program. A start button's
// show returns only when that window's first Form_Load does, so the chooser stays open
// over the running search until its first Stop; its start buttons stay disabled
// meanwhile, so that one search never runs suspended under the other.
class frmIntro : public QDialog {
    Q_OBJECT
public:
    // randomSeed and windows: for tests; the program seeds the random search from the time of
    // day, and its windows keep their own pace.
    explicit frmIntro(std::optional<std::uint32_t> randomSeed = std::nullopt, const SolverOptions &windows = {},
                      QWidget *parent = nullptr);
    ~frmIntro() override;

    void showCentred();

    void cmdRandom_Click();
    void cmdSequential_Click();
    void cmdExit_Click();

    // The solver windows, created on the first start click (null before).
    frmMainR *randomWindow() const { return random_.get(); }
    frmMainS *sequentialWindow() const { return sequential_.get(); }

    QPushButton *cmdRandom;
    QPushButton *cmdSequential;
    QPushButton *cmdExit;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void start(SolverWindow &window);

    std::optional<std::uint32_t> randomSeed_;
    SolverOptions windows_;
    std::unique_ptr<frmMainR> random_;
    std::unique_ptr<frmMainS> sequential_;
};

} // namespace vantrel::ui
