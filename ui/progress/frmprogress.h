#pragma once

// search
#include "search/collectionprogress.h"

// Qt
#include <QDialog>
#include <QTimer>

// Std
#include <cstdint>

class QAction;
class QLabel;
class QProgressBar;

namespace vantrel {
class RandomSearch;
}

namespace vantrel::ui {

class CollectionChart;

// How far the random search has come in finding every distinct play, as CollectionProgress
// works it out: found of possible for each count of pegs left and in all, the plays made and
// their rate, the plays still expected from the chances of the plays missing and the time they
// take at the current rate, and a chart of distinct plays against plays made beside the curve
// the chances predict. A window of its own beside the random window, brought up to date four
// times a second while it is open, with the recorded plays counted in turns between.
class frmProgress : public QDialog {
    Q_OBJECT
public:
    frmProgress(const RandomSearch &search, QWidget *window);
    ~frmProgress() override;

    // "Collection Progress…" with its key, for the list's menu and the window.
    QAction *openAction() const { return open_; }
    void open();

    // Reads the search and shows what it finds; the window's timer calls it while it is open.
    void refresh();
    // What refresh shows, from figures of any collection.
    void showFigures(const CollectionFigures &figures);
    const CollectionFigures &figures() const { return figures_; }
    // The recorded plays counted into the estimate so far.
    std::int32_t countedPlays() const { return progress_.countedPlays(); }

    // The time to complete as the window words it: "about 4 min 48 s".
    static QString timeText(double seconds);
    // A time of the likely range, rounded to its largest unit or two: "12 min", "1 h 5 min".
    static QString spanText(double seconds);
    // The plays still expected as the window shows them: to three significant digits.
    static std::uint64_t roundedPlays(double plays);

    QProgressBar *barOneLeft;
    QProgressBar *barTwoLeft;
    QProgressBar *barThreeLeft;
    QProgressBar *barFourOrMoreLeft;
    QProgressBar *barAll;
    QLabel *lblOneLeft;
    QLabel *lblTwoLeft;
    QLabel *lblThreeLeft;
    QLabel *lblFourOrMoreLeft;
    QLabel *lblAll;
    QLabel *lblPlaysMade;
    QLabel *lblRate;
    QLabel *lblToGo;
    QLabel *lblTimeLeft;
    QLabel *lblLikely;
    QLabel *lblStatus;
    CollectionChart *chart;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void updateChart();
    void placeBesideWindow();

    QAction *open_;
    CollectionProgress progress_;
    CollectionFigures figures_;
    QTimer refreshTimer_;
    QTimer countTimer_;
    bool placed_ = false;
};

} // namespace vantrel::ui
