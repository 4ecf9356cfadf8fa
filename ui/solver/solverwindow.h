#pragma once

// own
#include "partedrefresh.h"
#include "replay.h"
#include "texts.h"
#include "searchpump.h"
#include "solveroptions.h"

// search
#include "search/pegtally.h"
#include "search/searchdriver.h"

// Qt
#include <QWidget>

// Std
#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace vantrel::ui {

class BoardDisplay;
class HoleIndicator;
class frmFilter;
class PlayListActions;
class PlayListModel;
class PlayListView;

// What frmMainS and frmMainR share: the layout, run control, the replay and the list, and the
// widgets' side of the search's pump. The search runs inside Form_Load and hands over to Qt
// through the pump, which brings the widgets up to date from the search's state first, whole
// or, while the search runs, in the parts of a PartedRefresh.
class SolverWindow : public QWidget, private SearchPump::Host, private PartedRefresh::Host {
    Q_OBJECT
public:
    ~SolverWindow() override;

    // The chooser's show: the first one runs Form_Load, returning when it returns; a later
    // one only brings the window forward.
    void showFromChooser();
    bool isLoaded() const { return loaded_; }

    // The load handler: runs the window's search (the set-up on the first call, then its
    // steps until a Stop), then brings the widgets up to date.
    void Form_Load();

    // The window's search; each window's own type hides it with its search's own type.
    SearchDriver &search() { return *search_; }
    const SearchDriver &search() const { return *search_; }

    void cmdStopStart_Click();
    void cmdPrev_Click();
    void cmdNext_Click();
    void lsvPlays_Click();
    // column: 1 for "Play #", 2 for "Pegs Left".
    void lsvPlays_ColumnClick(int column);

    // True while cmdStopStart offers a Stop: the search has not been asked to stop. The
    // caption follows it.
    bool offersStop() const { return !search_->stopRequested(); }

    std::int32_t ShownMove() const { return replay_.shownMove(); }
    std::int32_t SelectedPlay() const { return replay_.selectedPlay(); }
    // The list's sort key: a header click sets both at once, so the model keeps the one value.
    std::int32_t SortColumn() const;

    // lbl1 to lbl4: the count of plays that leave pegs of the band.
    QLabel *pegsLeftLabel(PegsLeftBand pegsLeft) const { return pegsLeftLabels_[pegsLeft]; }
    HoleIndicator *optPyramid(int hole) const;
    QWidget *pctPyramid(int index) const;
    PlayListModel *playListModel() const { return model_; }
    // Copy Play and Save Plays As… on the list.
    PlayListActions *playListActions() const { return listActions_; }
    // The list's filter window.
    frmFilter *filterWindow() const { return filterWindow_; }

    // Brings every widget up to date with the search's state.
    void bringUpToDate() override;
    // A part of that, while the search runs: true while parts are left.
    bool bringPartUpToDate() override;
    bool isMinimized() const override { return QWidget::isMinimized(); }

    QLabel *lblNumTried;
    QLabel *Label1;
    QLabel *lbl1;
    QLabel *lbl2;
    QLabel *lbl3;
    QLabel *lbl4;
    QPushButton *cmdStopStart;
    QLabel *Label2;
    QLabel *lblMoveNum;
    QPushButton *cmdPrev;
    QPushButton *cmdNext;
    PlayListView *lsvPlays;

protected:
    // How a derived window's search hands over: the pump points it may pass between two looks
    // at the clock, and whether workers make its steps.
    struct PumpShape {
        std::uint32_t batch = 1;
        bool onWorkers = false;
    };
    // search: the derived window's own, made before the window so that every part of it can
    // bind to the search from the start.
    SolverWindow(const QString &name, const QString &searchName, int label2Width, std::unique_ptr<SearchDriver> search,
                 PumpShape shape, const SolverOptions &options, QWidget *parent);

    // The labels of the window's own search.
    virtual void bringSearchTextsUpToDate() {}
    // What the window shows at a Stop besides the caption of cmdStopStart.
    virtual void afterStop() {}

    // SearchPump::Host
    void showWindow() override;
    void showMessage(SearchWindow::Message message) override;

    void closeEvent(QCloseEvent *event) override;

    static void setLabelText(QLabel *label, const QString &text);
    // cmdStopStart's caption, from the run control's state.
    void showRunControl();

private:
    // SearchPump::Host
    bool ending() const override;
    void handOver() override;
    void handOverAndSleep() override;
    void handOverPosted() override;

    // PartedRefresh::Host
    void showCaption() override;
    void showNumTried(const QString &text) override;
    void showPegsLeft(PegsLeftBand pegsLeft, const QString &text) override;
    void showSearchTexts() override;
    bool announceRows(std::int32_t rows) override;

    // The loaded play as the replay stands: its position on the board with the holes of the
    // last step greyed, the move number, and Next and Prev enabled where there is a move.
    void showReplay();

    const std::unique_ptr<SearchDriver> search_;
    SearchPump pump_;
    Replay replay_;
    PartedRefresh refresh_;
    const std::function<void(bool)> watchFormLoad_;
    ByPegsLeft<QLabel *> pegsLeftLabels_;
    std::unique_ptr<BoardDisplay> board_;
    PlayListModel *model_ = nullptr;
    PlayListActions *listActions_ = nullptr;
    frmFilter *filterWindow_ = nullptr;
    bool loaded_ = false;
};

} // namespace vantrel::ui
