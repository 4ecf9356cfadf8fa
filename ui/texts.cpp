// own
#include "texts.h"

// Qt
#include <QStringList>

namespace vantrel::ui {

namespace {

QString text(const std::string &engineText) { return QString::fromStdString(engineText); }

QString decimal(std::int64_t n) { return text(DecimalText(n)); }

} // namespace

QString Texts::title() { return tr("Vantrel"); }

QString Texts::caption(const Caption &caption)
{
    switch (caption.text()) {
    case Caption::Text::Title:
        return title();
    case Caption::Text::TitleMarked:
        //: The title while the sequential search runs: the marks come and go as its odometer turns.
        return tr("Vantrel **");
    case Caption::Text::InitializingJumpList:
        return tr("Initializing jump list...");
    case Caption::Text::InitializingStartRotationals:
        return tr("Initializing start rotationals list...");
    case Caption::Text::InitializingRotationals:
        return tr("Initializing rotationals list...");
    case Caption::Text::Counted:
        //: The title of the minimized random window: the number of plays recorded.
        return tr("Vantrel (%1)").arg(decimal(caption.count()));
    }
    return title();
}

QString Texts::message(SearchWindow::Message message, const std::string &failure)
{
    switch (message) {
    case SearchWindow::Message::NoMorePlays:
        return tr("No more plays!");
    case SearchWindow::Message::EveryPlayFound:
        //: The random search has found every distinct play there is, and has ended.
        return tr("Every play has been found!");
    case SearchWindow::Message::SearchFailed:
        //: %1 is the failure as the program's engine names it, in English (such as std::bad_alloc).
        return tr("The search has stopped because of an error: %1\nThe plays found so far are kept.")
            .arg(text(failure));
    }
    return {};
}

QString Texts::startRandom() { return tr("Start &Random"); }
QString Texts::startSequential() { return tr("Start &Sequential"); }
QString Texts::exit() { return tr("E&xit"); }

//: Stands left of the counts by pegs left: "Number with" / "1 left: 5".
QString Texts::numberWith() { return tr("Number with"); }
//: The name of the search, beside the Stop button of its window.
QString Texts::sequentialName() { return tr("Sequential"); }
//: The name of the search, beside the Stop button of its window.
QString Texts::randomName() { return tr("Random"); }
QString Texts::stop() { return tr("&Stop"); }
QString Texts::start() { return tr("&Start"); }
//: The replay's step back: the previous move.
QString Texts::prev() { return tr("&Prev"); }
//: The replay's step forward: the next move.
QString Texts::next() { return tr("&Next"); }
//: The number of moves the board shows of the play being replayed.
QString Texts::moveNumber(std::int32_t move) { return tr("Move #%1").arg(decimal(move)); }
//: The move number's tool tip: the moves the board shows of all the moves of the play replayed.
QString Texts::moveOfMoves(std::int32_t move, std::int32_t moves, std::int32_t play, std::optional<Jump> shown)
{
    if (!shown)
        return tr("Move %1 of %2 (play %3)").arg(decimal(move), decimal(moves), decimal(play));
    //: %3 is the move just shown as the holes it jumps from, over and to, such as 4-2-1.
    return tr("Move %1 of %2: %3 (play %4)")
        .arg(decimal(move), decimal(moves),
             QStringLiteral("%1-%2-%3").arg(decimal(shown->From), decimal(shown->Over), decimal(shown->To)),
             decimal(play));
}
//: The list's column of play numbers.
QString Texts::playColumn() { return tr("Play #"); }
//: The list's column of the pegs a play leaves on the board.
QString Texts::pegsLeftColumn() { return tr("Pegs Left"); }
//: The list of plays, as assistive technology names it.
QString Texts::playsName() { return tr("Plays"); }
//: A hole of the board, as assistive technology names it.
QString Texts::holeName(int hole) { return tr("Hole %1").arg(decimal(hole)); }

QString Texts::copyPlay() { return tr("&Copy Play"); }
QString Texts::savePlaysAs() { return tr("Save Plays &As…"); }

QString Texts::saveShownPlaysAs() { return tr("Save &Shown Plays As…"); }
QString Texts::saveDialogTitle() { return tr("Save Plays As"); }
QString Texts::suggestedFileName() { return tr("plays.csv", "the file name offered"); }
QString Texts::saveShownDialogTitle() { return tr("Save Shown Plays As"); }

QString Texts::suggestedShownFileName(const PlayFilter &filter)
{
    // Words joined by hyphens, as a file name needs no quoting: plays-1-left-start-1.csv.
    QStringList parts;
    using Pegs = PlayFilter::Pegs;
    switch (filter.pegs) {
    case Pegs::Any:
        break;
    case Pegs::One:
    case Pegs::Two:
    case Pegs::Three:
        //: In the file name offered for the shown plays: the pegs left that the filter asks for.
        parts << tr("%1-left", "file name").arg(static_cast<int>(filter.pegs));
        break;
    case Pegs::FourOrMore:
        parts << tr("4-or-more-left", "file name");
        break;
    }
    if (filter.startHole != 0)
        parts << tr("start-%1", "file name").arg(filter.startHole);
    if (filter.lastPegHole == PlayFilter::AtStart)
        //: In the file name offered: the last peg stands in the start hole.
        parts << tr("ends-at-start", "file name");
    else if (filter.lastPegHole != 0)
        parts << tr("last-%1", "file name").arg(filter.lastPegHole);
    //: The file name offered for the plays a filter shows; %1 says the filter, such as 1-left-start-1.
    return tr("plays-%1.csv", "the file name offered for the shown plays").arg(parts.join(QLatin1Char('-')));
}
QString Texts::saveFilters() { return tr("CSV files (*.csv)") + QStringLiteral(";;") + tr("All files (*)"); }
QString Texts::savingPlays(std::int32_t count) { return tr("Saving %Ln plays…", nullptr, count); }

QString Texts::savingPlaysBeforeEnd(std::int32_t count)
{
    return tr("Saving %Ln plays…\n%1 ends when they are saved.", nullptr, count).arg(title());
}
QString Texts::saveFailed(const QString &fileName) { return tr("The plays could not be saved to %1.").arg(fileName); }
QString Texts::diskFull() { return tr("The disk is full."); }
QString Texts::noMemoryToSave() { return tr("There was not enough memory to write the file. The plays are still in the window."); }
QString Texts::openPlays() { return tr("&Open Plays…"); }
QString Texts::openDialogTitle() { return tr("Open Plays"); }
QString Texts::openingPlays() { return tr("Opening and checking the plays…"); }
QString Texts::addingPlays(std::int32_t count) { return tr("Adding %Ln plays…", nullptr, count); }
QString Texts::openFailed(const QString &fileName) { return tr("The plays of %1 could not be opened.").arg(fileName); }

QString Texts::csvProblem(std::int64_t line, const PlaysCsvProblem &problem, const QString &column, int columns)
{
    const QString at = decimal(line);
    switch (problem.fault) {
    case PlaysCsvFault::Empty:
        return tr("The file is empty.");
    case PlaysCsvFault::NotOurHeader:
        return tr("Line %1: the file is not one of saved plays; its first line is not their header.").arg(at);
    case PlaysCsvFault::TooLong:
        return tr("Line %1: the line is longer than any play's.").arg(at);
    case PlaysCsvFault::Truncated:
        return tr("Line %1: the line has no end; the file seems cut short.").arg(at);
    case PlaysCsvFault::ColumnCount:
        //: %2: the fields of the line, %3: the columns of the header.
        return tr("Line %1: %2 fields where the header has %3 columns.")
            .arg(at, decimal(problem.value), decimal(columns));
    case PlaysCsvFault::NotANumber:
        return tr("Line %1, column %2: not a number.").arg(at, column);
    case PlaysCsvFault::PlayNumberOrder:
        return tr("Line %1, column %2: the play number is not above the one before, %3.")
            .arg(at, column, decimal(problem.value));
    case PlaysCsvFault::StartHole:
        return tr("Line %1, column %2: not a hole from 1 to 15.").arg(at, column);
    case PlaysCsvFault::JumpNumber:
        return tr("Line %1, column %2: not a jump number from 0 to 36.").arg(at, column);
    case PlaysCsvFault::MoveAfterEnd:
        return tr("Line %1, column %2: a move after the play's last move.").arg(at, column);
    case PlaysCsvFault::IllegalMove:
        return tr("Line %1, column %2: jump %3 is not possible at that point of the play.")
            .arg(at, column, decimal(problem.value));
    case PlaysCsvFault::JumpLeft:
        return tr("Line %1: the play ends where a jump is still possible.").arg(at);
    case PlaysCsvFault::PegsLeft:
        return tr("Line %1, column %2: the moves leave %n pegs.", nullptr, problem.value).arg(at, column);
    case PlaysCsvFault::MoveHoles:
        return tr("Line %1, column %2: not the holes of the move.").arg(at, column);
    case PlaysCsvFault::LastPegHole:
        return tr("Line %1, column %2: not where the moves leave the last peg.").arg(at, column);
    }
    return {};
}

QString Texts::csvDuplicate(std::int64_t line, std::int64_t firstLine)
{
    return tr("Line %1: the same play as line %2, up to rotation.").arg(decimal(line), decimal(firstLine));
}
QString Texts::fileUnreadable(const QString &error) { return tr("The file could not be read: %1").arg(error); }
QString Texts::noMemoryToOpen() { return tr("There was not enough memory to read the file."); }
QString Texts::nothingAdded() { return tr("Nothing was added: the window's plays are as they were."); }
QString Texts::saveStopped() { return tr("The save stopped on an unexpected error. The plays are still in the window."); }

Texts::CountTexts Texts::countLabels(std::int32_t playCount, const PegTally &tally)
{
    using enum PegsLeftBand;
    CountTexts texts;
    //: The number of plays recorded.
    texts.numTried = tr("Number tried: %1").arg(decimal(playCount));
    texts.pegsLeft[OneLeft] = tr("1 left: %1").arg(decimal(tally[OneLeft]));
    texts.pegsLeft[TwoLeft] = tr("2 left: %1").arg(decimal(tally[TwoLeft]));
    texts.pegsLeft[ThreeLeft] = tr("3 left: %1").arg(decimal(tally[ThreeLeft]));
    texts.pegsLeft[FourOrMoreLeft] = tr("4 or more left: %1").arg(decimal(tally[FourOrMoreLeft]));
    return texts;
}

//: A count of tries, its digits grouped; for none the count is empty and only the word shows.
QString Texts::tries(std::uint64_t tries, const NumberSeparators &separators)
{
    return tr("%1 tries").arg(text(GroupedCount(tries, separators)));
}

QString Texts::perSec(const std::string &rate) { return tr("%1 tries/sec").arg(text(rate)); }

QString Texts::elapsedTime(std::int64_t seconds)
{
    const ElapsedTime elapsed = SplitElapsedTime(seconds);
    switch (elapsed.shape) {
    case ElapsedTime::Shape::Seconds:
        return tr("%1 second(s)").arg(text(elapsed.clock));
    case ElapsedTime::Shape::Clock:
        return text(elapsed.clock);
    case ElapsedTime::Shape::DaysAndClock:
        //: Whole days run, then the hours, minutes and seconds as H:MM:SS.
        return tr("%1 day(s) %2").arg(decimal(elapsed.days), text(elapsed.clock));
    }
    return {};
}

Texts::RunStatistics Texts::runStatistics(std::uint64_t triesMade, std::int64_t elapsedSeconds, double exactSeconds,
                                          const NumberSeparators &separators)
{
    return {tries(triesMade, separators), perSec(RunRateText(triesMade, elapsedSeconds, exactSeconds, separators)),
            elapsedTime(elapsedSeconds)};
}

QString Texts::censusTip(std::optional<PegsLeftBand> pegsLeft, std::uint64_t found, std::uint64_t total,
                         const NumberSeparators &separators)
{
    using enum PegsLeftBand;
    const QString all = text(CensusCountText(total, separators));
    if (found >= total) {
        if (!pegsLeft)
            return tr("All %1 distinct plays found").arg(all);
        switch (*pegsLeft) {
        case OneLeft:
            return tr("All %1 plays that leave one peg found").arg(all);
        case TwoLeft:
            return tr("All %1 plays that leave two pegs found").arg(all);
        case ThreeLeft:
            return tr("All %1 plays that leave three pegs found").arg(all);
        case FourOrMoreLeft:
            return tr("All %1 plays that leave four or more pegs found").arg(all);
        }
        return {};
    }
    const QString some = text(CensusCountText(found, separators));
    const QString share = text(ShareText(found, total, separators));
    if (!pegsLeft) {
        //: Found of all distinct plays, and the share found in per cent.
        return tr("%1 of %2 distinct plays (%3 %)").arg(some, all, share);
    }
    switch (*pegsLeft) {
    case OneLeft:
        return tr("%1 of %2 plays that leave one peg (%3 %)").arg(some, all, share);
    case TwoLeft:
        return tr("%1 of %2 plays that leave two pegs (%3 %)").arg(some, all, share);
    case ThreeLeft:
        return tr("%1 of %2 plays that leave three pegs (%3 %)").arg(some, all, share);
    case FourOrMoreLeft:
        return tr("%1 of %2 plays that leave four or more pegs (%3 %)").arg(some, all, share);
    }
    return {};
}

Texts::CountTexts Texts::censusTips(const PegTally &found, const PlayCensus &census,
                                    const NumberSeparators &separators)
{
    CountTexts tips;
    tips.numTried = censusTip(std::nullopt, static_cast<std::uint64_t>(found.total()), census.total(), separators);
    for (const PegsLeftBand c : PegsLeftBands)
        tips.pegsLeft[c] = censusTip(c, static_cast<std::uint64_t>(found[c]), census[c], separators);
    return tips;
}

} // namespace vantrel::ui
