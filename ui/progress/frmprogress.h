#pragma once

// search
#include "search/pegtally.h"
#include "search/collectionestimate.h"
#include "search/playrate.h"

// board
#include "board/playcensus.h"

// Qt
#include <QDialog>
#include <QTimer>

// Std
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

class QAction;
class QLabel;
class QProgressBar;

namespace vantrel {
class RandomSearch;
}

namespace vantrel::ui {

class CollectionChart;

// What the progress window shows of a collection.
struct CollectionFigures {
    PegTally found;
    PlayCensus possible;
    std::uint64_t playsMade = 0;
    double playsPerSecond = 0;
    // The plays still expected until every distinct play is found; none while it is worked out.
    std::optional<double> playsToGo;
    // The plays within which every distinct play is found with chance 1 in 10, and 9 in 10.
    std::optional<std::pair<double, double>> playsToGoRange;
};

// How far the random search has come in finding every distinct play: found of possible for each
// count of pegs left and in all, the plays made and their rate, the plays still expected from
// the chances of the plays missing and the time they take at the current rate, and a chart of
// distinct plays against plays made beside the curve the chances predict. A window of its own
// beside the random window, brought up to date four times a second while it is open.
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
    std::int32_t countedPlays() const { return counted_; }

    // The time to complete as the window words it: "about 4 min 48 s".
    static QString timeText(double seconds);
    // A time of the likely range, rounded to its largest unit or two: "12 min", "1 h 5 min".
    static QString spanText(double seconds);
    // The plays still expected as the window shows them: to three significant digits.
    static std::uint64_t roundedPlays(double plays);
    // The chances the likely range lies between.
    static constexpr double RangeLow = 0.1;
    static constexpr double RangeHigh = 0.9;
    // The stretch the rate is taken over: long enough that the time left does not swing with
    // the scheduler's moods, short enough to follow a change of speed within the minute.
    static constexpr double RateSeconds = 30;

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
    // Counts the plays recorded since the last call into the estimate, for a few milliseconds
    // at most; true when none is left.
    bool countNewPlays();
    // The plays counted call for a new estimate.
    bool estimateDue(std::chrono::steady_clock::time_point now) const;
    void updateChart();
    void placeBesideWindow();

    const RandomSearch &search_;
    QAction *open_;
    CollectionFigures figures_;
    std::unique_ptr<ClassChances> chances_;
    std::unique_ptr<CollectionEstimate> estimate_;
    std::int32_t counted_ = 0; // plays of the log counted into the estimate
    PlayRate rate_{RateSeconds};
    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::time_point estimatedAt_{};
    std::uint64_t estimatedFound_ = 0;
    std::optional<double> playsToGo_;
    std::optional<std::pair<double, double>> playsToGoRange_;
    bool wasActive_ = false;
    double expectedRange_ = 0; // the plays made the expected curve was drawn to
    QTimer refreshTimer_;
    QTimer countTimer_;
    bool placed_ = false;
};

} // namespace vantrel::ui
