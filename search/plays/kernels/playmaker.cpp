// own
#include "playmaker.h"
#include "playkernels.h"
#include "positiontable.h"

// Std
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace vantrel {

namespace playkernels {

namespace {

// The rows in the order of the paths' lines in the build.
#define VANTREL_KERNEL_ROW(Name) &row##Name,
// Keeps the table of ways to make plays and decides which one a PlayMaker runs. A path comes from
// the caller, from VANTREL_PLAY_PATH, from a timing, or from table order, and passes the processor
// check before it is used. Construction settles the row first, because the row's layout shapes the
// position table, and fill() then hands that table to the row's entry points as plain pointers.
// Class words come either from play() itself or from rank() run over the finished plays.
const PathRow *const table[] = {VANTREL_KERNEL_ROWS(VANTREL_KERNEL_ROW)};
#undef VANTREL_KERNEL_ROW

} // namespace

std::span<const PathRow *const> pathRows() { return table; }

// The path's numeric value is the index of its row, so the enum and the build's list must stay in
// the same order.
const PathRow &tableRow(PlayPath path) { return *table[static_cast<std::size_t>(path)]; }

} // namespace playkernels

// A path this processor can't run becomes Portable here, so path() may differ from what was asked.
// With no class tables kept, fill() throws if words are asked of this maker.
PlayMaker::PlayMaker(const JumpList &jumps, PlayPath path) : row_(&playkernels::tableRow(runs(path)))
{
    table_ = std::make_shared<const PositionTable>(jumps, row_->layout);
}

PlayMaker::PlayMaker(const JumpList &jumps, const playkernels::RankTables &classes, PlayPath path)
    : row_(&playkernels::tableRow(runs(path))), classes_(std::make_shared<const playkernels::RankTables>(classes))
{
    // Built non-const so that addWords() can still extend it; from then on it is held as const.
    auto table = std::make_shared<PositionTable>(jumps, row_->layout);
    if (row_->wordsAsItPlays)
        table->addWords(jumps, classes);
    table_ = std::move(table);
}

PlayMaker::~PlayMaker() = default;
// Copies share the position table and the class tables through their shared pointers, so copying a
// maker builds nothing again.
PlayMaker::PlayMaker(const PlayMaker &) = default;
PlayMaker &PlayMaker::operator=(const PlayMaker &) = default;

PlayPath PlayMaker::path() const { return row_->path; }
std::size_t PlayMaker::positions() const { return table_->positions; }
std::size_t PlayMaker::tableBytes() const { return table_->bytes(); }

const std::vector<PlayPath> &PlayMaker::paths()
{
    static const std::vector<PlayPath> all = [] {
        std::vector<PlayPath> listed;
        for (const playkernels::PathRow *row : playkernels::pathRows())
            listed.push_back(row->path);
        return listed;
    }();
    return all;
}

bool PlayMaker::available(PlayPath path)
{
    const playkernels::PathRow &row = playkernels::tableRow(path);
    // Needs and build flags are both checked: an instruction set switched on for the file but
    // absent from its needs still bars the path.
    return InstructionSets::ofThisProcessor().contains(row.needs | row.builtWith)
           && (row.highwayTarget == 0 || playkernels::highwayHas(row.highwayTarget));
}

PlayPath PlayMaker::bestPath()
{
    for (const PlayPath path : paths()) {
        if (available(path))
            return path;
    }
    return PlayPath::Portable;
}

// An empty result has two meanings, told apart by message: left empty, nothing was asked; filled,
// the name was unknown or the path can't run here.
std::optional<PlayPath> PlayMaker::choosePath(const char *forced, std::string &message)
{
    message.clear();
    if (forced == nullptr || *forced == '\0')
        return std::nullopt;
    const PlayPath best = bestPath();
    const std::optional<PlayPath> path = named(forced);
    if (!path) {
        std::string known;
        for (const PlayPath each : paths())
            known += (known.empty() ? "" : ", ") + std::string(name(each));
        message = "VANTREL_PLAY_PATH=" + std::string(forced) + ": no such way of making plays (there are " + known
                  + "); the " + std::string(name(best)) + " path runs";
        return std::nullopt;
    }
    if (!available(*path)) {
        const InstructionSets missing = needs(*path).without(InstructionSets::ofThisProcessor());
        message = "VANTREL_PLAY_PATH=" + std::string(forced) + ": this processor lacks " + missing.names() + "; the "
                  + std::string(name(best)) + " path runs";
        return std::nullopt;
    }
    return path;
}

std::optional<PlayPath> PlayMaker::forcedPath()
{
    // Read once per process: a later change to the variable has no effect, and a refusal is
    // printed a single time.
    static const std::optional<PlayPath> forced = [] {
        std::string message;
        const std::optional<PlayPath> path = choosePath(std::getenv("VANTREL_PLAY_PATH"), message);
        if (!message.empty())
            std::fprintf(stderr, "%s\n", message.c_str());
        return path;
    }();
    return forced;
}

PlayPath PlayMaker::chosenPath() { return forcedPath().value_or(bestPath()); }

// No request takes the chosen path, but a request that can't be met falls to Portable, not to the
// best path available.
PlayPath PlayMaker::runs(std::optional<PlayPath> asked)
{
    if (!asked)
        return chosenPath();
    return available(*asked) ? *asked : PlayPath::Portable;
}

PlayPath PlayMaker::fastest(std::span<const PathRate> rates)
{
    if (rates.empty())
        return bestPath();
    const PathRate *best = &rates.front();
    for (const PathRate &rate : rates) {
        // Strictly greater, so a tie keeps the earlier path: of rates 5, 7, 7 the second wins.
        if (rate.playsPerSecond > best->playsPerSecond)
            best = &rate;
    }
    return best->path;
}

// With a forced path measure is never called and may be empty, as chosen() passes it. Otherwise it
// is called once for each available path, in the order of paths().
PathChoice PlayMaker::choose(std::optional<PlayPath> forced, const std::function<double(PlayPath)> &measure)
{
    if (forced)
        return {runs(forced), true, {}};
    PathChoice choice{PlayPath::Portable, false, {}};
    for (const PlayPath path : paths()) {
        if (available(path))
            choice.rates.push_back({path, measure(path)});
    }
    choice.path = fastest(choice.rates);
    return choice;
}

PlayMaker PlayMaker::chosen(const JumpList &jumps, const playkernels::RankTables &classes,
                            std::optional<PlayPath> forced, PathChoice &choice)
{
    if (forced) {
        choice = choose(forced, {});
        return PlayMaker(jumps, classes, choice.path);
    }
    // A worker's run of plays, a few rounds taken in turn and each path's fastest kept, so
    // that a moment when another program had the processor falls on no one path.
    constexpr std::size_t Plays = 512;
    constexpr int Rounds = 4;
    // Same filter and order as in choose(), so makers[m] is the path of its m-th call to measure.
    std::vector<PlayMaker> makers;
    for (const PlayPath path : paths()) {
        if (available(path))
            makers.emplace_back(jumps, classes, path);
    }
    std::vector<double> fastestSeconds(makers.size(), 0);
    std::vector<PackedPlay> plays(Plays);
    std::vector<std::uint32_t> words(Plays);
    using Clock = std::chrono::steady_clock;
    for (int round = 0; round < Rounds; ++round) {
        for (std::size_t m = 0; m < makers.size(); ++m) {
            const Clock::time_point begin = Clock::now();
            // The same seed and first play for each path, so all do equal work; asking for words
            // puts any separate ranking into the time as well.
            makers[m].fill(0, 0, Plays, plays.data(), words.data());
            const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
            // The times start at 0, which no run could beat, so round 0 always stores its own.
            if (round == 0 || seconds < fastestSeconds[m])
                fastestSeconds[m] = seconds;
        }
    }
    std::size_t next = 0;
    // The path argument is ignored: next pairs the calls with the times by order alone. 512 plays
    // in 4 microseconds give 1.28e+08 plays a second; a time of 0 gives rate 0 instead of a
    // division by zero.
    choice = choose(std::nullopt, [&](PlayPath) {
        const double seconds = fastestSeconds[next++];
        return seconds > 0 ? static_cast<double>(Plays) / seconds : 0.0;
    });
    for (PlayMaker &maker : makers) {
        // The winner is moved out with its table already built, and the other makers go when the
        // function returns.
        if (maker.path() == choice.path)
            return std::move(maker);
    }
    return PlayMaker(jumps, classes, choice.path);
}

std::string PathChoice::text() const
{
    std::string out(PlayMaker::name(path));
    if (forced)
        return out + " (asked for by name)";
    out += " (measured, plays/s:";
    for (const PathRate &rate : rates) {
        char figure[32];
        std::snprintf(figure, sizeof figure, " %.3g", rate.playsPerSecond);
        // Comparing addresses finds the first rate, which takes a space where the rest take a
        // comma.
        out += (&rate == &rates.front() ? " " : ", ") + std::string(PlayMaker::name(rate.path)) + figure;
    }
    return out + ")";
}

std::string_view PlayMaker::name(PlayPath path) { return playkernels::tableRow(path).name; }

std::optional<PlayPath> PlayMaker::named(std::string_view name)
{
    for (const playkernels::PathRow *row : playkernels::pathRows()) {
        if (row->name == name)
            return row->path;
    }
    return std::nullopt;
}

InstructionSets PlayMaker::needs(PlayPath path)
{
    const playkernels::PathRow &row = playkernels::tableRow(path);
    return row.needs | row.builtWith;
}

void PlayMaker::fill(std::uint64_t seed, std::uint64_t first, std::size_t count, PackedPlay *out,
                     std::uint32_t *words) const
{
    if (words != nullptr && classes_ == nullptr)
        throw std::logic_error("PlayMaker: class words asked of a maker made without PlayClasses' tables");
    const PositionTable &table = *table_;
    // These pointers borrow from table_, which the maker keeps alive during the call.
    const playkernels::Tables tables{table.entries.data(), table.childBoards.data(), table.starts, table.needMasks,
                                     table.hasWords() ? &table.words : nullptr};
    // A table without words gets a null pointer here even when words were asked for; rank() then
    // fills them below, reading the plays just written to out.
    row_->play(tables, seed, first, count, out, table.hasWords() ? words : nullptr);
    if (words != nullptr && !table.hasWords())
        row_->rank(*classes_, out, count, words);
}

} // namespace vantrel
