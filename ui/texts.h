#pragma once

// search
#include "search/caption.h"
#include "text/formats.h"
#include "search/pegtally.h"
#include "search/plays/playcensus.h"
#include "search/searchwindow.h"

// Qt
#include <QCoreApplication>
#include <QString>

// Std
#include <cstdint>
#include <string>

namespace vantrel::ui {

// Every sentence the windows show, in the user's language: the engine gives numbers and
// states, these put them into words. One translation context for all, so that a
// translator sees the program's whole wording in one place.
class Texts {
    Q_DECLARE_TR_FUNCTIONS(vantrel::ui::Texts)
public:
    static QString title();
    static QString caption(const Caption &caption);
    static QString message(SearchWindow::Message message);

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
    // The tool tip of the move number: how many moves the play being replayed has.
    static QString moveOfMoves(std::int32_t move, std::int32_t moves, std::int32_t play);
    static QString playColumn();
    static QString pegsLeftColumn();
    static QString playsName();
    static QString holeName(int hole);

    // The count labels, as the recording leaves them.
    struct CountLabels {
        QString numTried;
        QString oneLeft;
        QString twoLeft;
        QString threeLeft;
        QString fourOrMoreLeft;
    };
    static CountLabels countLabels(std::int32_t playCount, const PegTally &tally);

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

    // How far the random search has come in each tally class and in all: the count labels'
    // tool tips, such as "57,155 of 146,328 plays that leave one peg (39.1 %)".
    enum class CensusClass { All, OneLeft, TwoLeft, ThreeLeft, FourOrMoreLeft };
    static QString censusTip(CensusClass censusClass, std::uint64_t found, std::uint64_t total,
                             const NumberSeparators &separators = {});
    struct CensusTips {
        QString numTried;
        QString oneLeft;
        QString twoLeft;
        QString threeLeft;
        QString fourOrMoreLeft;
    };
    static CensusTips censusTips(const PegTally &found, const PlayCensus &census,
                                 const NumberSeparators &separators = {});
};

} // namespace vantrel::ui
