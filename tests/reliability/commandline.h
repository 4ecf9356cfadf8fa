#pragma once

// Qt
#include <QStringList>

// Std
#include <cstdint>
#include <initializer_list>
#include <optional>

namespace vantrel::reliability {

// How long a monkey goes on: a fixed number of seeded actions, the same on every machine.
struct MonkeyBudget {
    std::uint64_t seed = 1;
    int actions = 5000;
    bool trace = false; // print every action as it is made
};

// --seed N, --actions N and --trace, taken out of arguments; the rest stays.
struct MonkeyArguments {
    std::optional<std::uint64_t> seed;
    std::optional<int> actions;
    bool trace = false;
    QStringList rest;

    // The same options again, for a child process.
    QStringList passedOn() const;
};
MonkeyArguments takeMonkeyArguments(const QStringList &arguments);
// The arguments the test executable was started with, once taken apart.
MonkeyArguments &commandLine();
// The seeds to run: the one given with --seed, else the defaults; a Qt Test data table.
void addSeedRows(std::initializer_list<std::uint64_t> defaults);
// The budget for one run: the defaults, overridden by what the command line gave.
MonkeyBudget budgetFor(std::uint64_t seed, int actions);

} // namespace vantrel::reliability
