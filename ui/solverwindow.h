#pragma once

// search
#include "search/caption.h"
#include "search/searchdriver.h"
#include "search/searchwindow.h"

// board
#include "board/board.h"

// Qt
#include <QWidget>

// Std
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace vantrel::ui {

class BoardDisplay;
class HoleIndicator;
class frmFilter;
class PlayListActions;
class PlayListModel;
class PlayListView;

// What frmMainS and frmMainR share: the layout, run control, the replay, the list and
// the window's side of the search interface. The search runs inside Form_Load and
// calls pumpEvents at its pump points; the window hands over to Qt only every few
// milliseconds, bringing its widgets up to date from the search's state first.
class SolverWindow : public QWidget, public SearchWindow {
    Q_OBJECT
public:
    ~SolverWindow() override;

    // The chooser's show: the first one creates the window's search and runs Form_Load,
    // returning when it returns; a later one only brings the window forward.
    void showFromChooser();
    bool isLoaded() const { return loaded_; }

    // The load handler: runs the window's search (the set-up on the first call, then its
    // steps until a Stop), then brings the widgets up to date. Virtual only so that a
    // test can watch the activations.
    virtual void Form_Load();

    // The window's search; each window's own type hides it with its search's own.
    SearchDriver &search() { return search_; }
    const SearchDriver &search() const { return search_; }

    void cmdStopStart_Click();
    void cmdPrev_Click();
    void cmdNext_Click();
    void lsvPlays_Click();
    // column: 1 for "Play #", 2 for "Pegs Left".
    void lsvPlays_ColumnClick(int column);

    std::int32_t ShownMove() const { return shownMove_; }
    std::int32_t SelectedPlay() const { return selectedPlay_; }
    // The list's sort key: a header click sets both at once, so the model keeps the one value.
    std::int32_t SortColumn() const;

    HoleIndicator *optPyramid(int hole) const;
    QWidget *pctPyramid(int index) const;
    PlayListModel *playListModel() const { return model_; }
    // Copy Play and Save Plays As… on the list.
    PlayListActions *playListActions() const { return listActions_; }
    // The list's filter window.
    frmFilter *filterWindow() const { return filterWindow_; }

    // SearchWindow
    PumpResult pumpEvents(PumpPoint point) override;
    void showWindow() override;
    bool isMinimized() const override;
    void showMessage(Message message) override;

    // Brings every widget up to date with the search's state.
    void bringUpToDate();

    // How often a running search hands over to Qt, how often the widgets are then rewritten,
    // and how often the title takes up the flip of the caption's mark.
    struct Pace {
        std::chrono::microseconds handover{1000};
        std::chrono::microseconds refresh{16000};
        std::chrono::microseconds heartbeat{500000};
        // The random window's thread only takes what its workers made, so it can hand over
        // twenty times as often at no cost to the search: a screen reader's question waits
        // a few tens of microseconds rather than up to a millisecond.
        std::chrono::microseconds workersHandover{50};
    };
    static void setPace(const Pace &pace);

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
    // search: the derived window's own, not yet constructed here. pumpBatch: the pump
    // points the search may pass between two looks at the clock.
    SolverWindow(const QString &name, const QString &searchName, int label2Width, SearchDriver &search,
                 std::uint32_t pumpBatch, QWidget *parent);

    // The labels of the window's own search.
    virtual void bringSearchTextsUpToDate() {}
    // What the window shows at a Stop besides the caption of cmdStopStart.
    virtual void afterStop() {}
    // Virtual only so that a test can make the search hand over at chosen points.
    virtual std::uint32_t pumpBatch() const { return pumpBatch_; }
    // Whether the search's work is done by worker threads rather than at the pump points.
    virtual bool searchRunsOnWorkers() const { return false; }

    // The last of a derived window's constructor: attaches the list to the search's log.
    void attachPlayList();
    void closeEvent(QCloseEvent *event) override;

    static void setLabelText(QLabel *label, const QString &text);

private:
    // The selected play's position after ShownMove moves, as the engine plays them, with
    // From and To of move greyedMove greyed (none for 0).
    void showMove(std::int32_t greyedMove);
    // The move number's tool tip: the moves shown of the play's moves.
    void showMoveTotal();

    SearchDriver &search_;
    const std::uint32_t pumpBatch_;
    std::unique_ptr<BoardDisplay> board_;
    PlayListModel *model_ = nullptr;
    PlayListActions *listActions_ = nullptr;
    frmFilter *filterWindow_ = nullptr;
    bool loaded_ = false;

    std::int32_t shownMove_ = 0;
    std::int32_t selectedPlay_ = 0;

    std::chrono::steady_clock::time_point lastHandover_{};
    std::chrono::steady_clock::time_point lastRefresh_{};
    std::optional<Caption> shownCaption_;
    std::chrono::steady_clock::time_point captionShownAt_{};
    std::int32_t shownCount_ = 0;
};

} // namespace vantrel::ui
