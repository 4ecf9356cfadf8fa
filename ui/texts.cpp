// own
#include "texts.h"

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

QString Texts::message(SearchWindow::Message message)
{
    switch (message) {
    case SearchWindow::Message::NoMorePlays:
        return tr("No more plays!");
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
QString Texts::moveOfMoves(std::int32_t move, std::int32_t moves, std::int32_t play)
{
    return tr("Move %1 of %2 (play %3)").arg(decimal(move), decimal(moves), decimal(play));
}
//: The list's column of play numbers.
QString Texts::playColumn() { return tr("Play #"); }
//: The list's column of the pegs a play leaves on the board.
QString Texts::pegsLeftColumn() { return tr("Pegs Left"); }
//: The list of plays, as assistive technology names it.
QString Texts::playsName() { return tr("Plays"); }
//: A hole of the board, as assistive technology names it.
QString Texts::holeName(int hole) { return tr("Hole %1").arg(decimal(hole)); }

Texts::CountLabels Texts::countLabels(std::int32_t playCount, const PegTally &tally)
{
    return {
        //: The number of plays recorded.
        tr("Number tried: %1").arg(decimal(playCount)),
        tr("1 left: %1").arg(decimal(tally.OneLeft)),
        tr("2 left: %1").arg(decimal(tally.TwoLeft)),
        tr("3 left: %1").arg(decimal(tally.ThreeLeft)),
        tr("4 or more left: %1").arg(decimal(tally.FourOrMoreLeft)),
    };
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

QString Texts::censusTip(CensusClass censusClass, std::uint64_t found, std::uint64_t total,
                         const NumberSeparators &separators)
{
    const QString all = text(CensusCountText(total, separators));
    if (found >= total) {
        switch (censusClass) {
        case CensusClass::All:
            return tr("All %1 distinct plays found").arg(all);
        case CensusClass::OneLeft:
            return tr("All %1 plays that leave one peg found").arg(all);
        case CensusClass::TwoLeft:
            return tr("All %1 plays that leave two pegs found").arg(all);
        case CensusClass::ThreeLeft:
            return tr("All %1 plays that leave three pegs found").arg(all);
        case CensusClass::FourOrMoreLeft:
            return tr("All %1 plays that leave four or more pegs found").arg(all);
        }
        return {};
    }
    const QString some = text(CensusCountText(found, separators));
    const QString share = text(ShareText(found, total, separators));
    switch (censusClass) {
    case CensusClass::All:
        //: Found of all distinct plays, and the share found in per cent.
        return tr("%1 of %2 distinct plays (%3 %)").arg(some, all, share);
    case CensusClass::OneLeft:
        return tr("%1 of %2 plays that leave one peg (%3 %)").arg(some, all, share);
    case CensusClass::TwoLeft:
        return tr("%1 of %2 plays that leave two pegs (%3 %)").arg(some, all, share);
    case CensusClass::ThreeLeft:
        return tr("%1 of %2 plays that leave three pegs (%3 %)").arg(some, all, share);
    case CensusClass::FourOrMoreLeft:
        return tr("%1 of %2 plays that leave four or more pegs (%3 %)").arg(some, all, share);
    }
    return {};
}

Texts::CensusTips Texts::censusTips(const PegTally &found, const PlayCensus &census,
                                    const NumberSeparators &separators)
{
    const auto count = [](std::int64_t n) { return static_cast<std::uint64_t>(n); };
    return {censusTip(CensusClass::All, count(found.total()), census.total(), separators),
            censusTip(CensusClass::OneLeft, count(found.OneLeft), census.OneLeft, separators),
            censusTip(CensusClass::TwoLeft, count(found.TwoLeft), census.TwoLeft, separators),
            censusTip(CensusClass::ThreeLeft, count(found.ThreeLeft), census.ThreeLeft, separators),
            censusTip(CensusClass::FourOrMoreLeft, count(found.FourOrMoreLeft), census.FourOrMoreLeft, separators)};
}

} // namespace vantrel::ui
