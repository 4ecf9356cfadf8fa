#pragma once

// own
#include "playfilter.h"

// board
#include "board/jump.h"

// text
#include "text/playimport.h"

// search
#include "search/caption.h"
#include "search/pegtally.h"
#include "search/searchwindow.h"

// text
#include "text/formats.h"

// board
#include "board/playcensus.h"

// Qt
#include <QCoreApplication>
#include <QString>

// Std
#include <cstdint>
#include <optional>
#include <string>

namespace vantrel::ui {

// Every sentence the chooser and the solver windows show, in the user's language: the engine
// gives numbers and states, these put them into words. One translation context for them all,
// so that a translator sees their whole wording in one place. The filter and progress
// windows, each a window of its own, keep their texts in their own classes and contexts.
class Texts {
    Q_DECLARE_TR_FUNCTIONS(vantrel::ui::Texts)
public:
    static QString title();
    static QString caption(const Caption &caption);
    // failure: what SearchFailed tells, in the engine's words.
    static QString message(SearchWindow::Message message, const std::string &failure = {});

    // The chooser's buttons.
    static QString startRandom();
    static QString startSequential();
    static QString exit();

    // The solver windows' fixed texts.
    static QString numberWith();
    static QString sequentialName();
    static QString randomName();
    static QString stop();
    static QString start();
    static QString prev();
    static QString next();
    static QString moveNumber(std::int32_t move);
    // The tool tip of the move number: how many moves the play being replayed has, and the
    // holes of the move just shown (none at move 0).
    static QString moveOfMoves(std::int32_t move, std::int32_t moves, std::int32_t play,
                               std::optional<Jump> shown = std::nullopt);
    static QString playColumn();
    static QString pegsLeftColumn();
    static QString playsName();
    static QString holeName(int hole);

    // What the user takes away from the list: the actions, the file dialog, the save's progress
    // and its failure.
    static QString copyPlay();
    static QString savePlaysAs();
    static QString saveShownPlaysAs();
    static QString saveDialogTitle();
    static QString suggestedFileName();
    // The same for the plays a filter shows: the name says the filter.
    static QString saveShownDialogTitle();
    static QString suggestedShownFileName(const PlayFilter &filter);
    // The file dialog's filters, as QFileDialog takes them.
    static QString saveFilters();
    static QString savingPlays(std::int32_t count);
    // The same, once the user has asked the program to end.
    static QString savingPlaysBeforeEnd(std::int32_t count);
    static QString saveFailed(const QString &fileName);
    // Why a save failed, where the file gives no text of its own.
    static QString diskFull();
    static QString noMemoryToSave();
    static QString saveStopped();

    // Opening a file of plays into the random window: the action, the dialog, the progress,
    // and why a file is refused, by its line.
    static QString openPlays();
    static QString openDialogTitle();
    static QString openingPlays();
    static QString addingPlays(std::int32_t count);
    static QString openFailed(const QString &fileName);
    // column: the name of the column at fault; columns: how many the file's header has.
    static QString csvProblem(std::int64_t line, const PlaysCsvProblem &problem, const QString &column, int columns);
    static QString csvDuplicate(std::int64_t line, std::int64_t firstLine);
    static QString fileUnreadable(const QString &error);
    static QString noMemoryToOpen();
    static QString nothingAdded();

    // A text for each count label: lblNumTried for every play, lbl1 to lbl4 by pegs left.
    struct CountTexts {
        QString numTried;
        ByPegsLeft<QString> pegsLeft;
    };
    // The count labels, as the recording leaves them.
    static CountTexts countLabels(std::int32_t playCount, const PegTally &tally);

    // The run statistics of frmMainS.
    struct RunStatistics {
        QString tries;   // lblTries
        QString perSec;  // lblPerSec
        QString timeRun; // lblTimeRun
    };
    static QString tries(std::uint64_t tries, const NumberSeparators &separators = {});
    // rate: the engine's text of the rate.
    static QString perSec(const std::string &rate);
    static QString elapsedTime(std::int64_t seconds);
    // elapsedSeconds is the whole seconds run; exactSeconds the same time with its fraction.
    static RunStatistics runStatistics(std::uint64_t tries, std::int64_t elapsedSeconds, double exactSeconds,
                                       const NumberSeparators &separators = {});

    // How far the random search has come in a band of pegs left, or in all (none): a count
    // label's tool tip, such as "57,155 of 146,328 plays that leave one peg (39.1 %)".
    static QString censusTip(std::optional<PegsLeftBand> pegsLeft, std::uint64_t found, std::uint64_t total,
                             const NumberSeparators &separators = {});
    // The count labels' tool tips.
    static CountTexts censusTips(const PegTally &found, const PlayCensus &census,
                                 const NumberSeparators &separators = {});
};

} // namespace vantrel::ui
