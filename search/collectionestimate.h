#pragma once

// board
#include "board/jumplist.h"
#include "board/playrecord.h"
#include "board/rotations.h"

// Std
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vantrel {

// Classes of plays that a random play finds with one and the same chance each.
struct ChanceGroup {
    double chance = 0;         // that a play falls in one given class of the group
    std::uint64_t classes = 0; // how many such classes

    friend bool operator==(const ChanceGroup &, const ChanceGroup &) = default;
};

// The expected number of plays until every class of the groups has come up at least once,
// when each play falls in at most one of them. Counting the plays as a Poisson stream of rate
// one makes the classes come up independently, so the expectation is the integral over t of
// 1 - prod over the groups of (1 - e^(-chance t))^classes: worked out here to about ten
// significant digits, or to the relative tolerance asked. Groups in any order; 0 when there is
// no class.
double ExpectedPlaysToFindAll(std::span<const ChanceGroup> groups, double relativeTolerance = 1e-12);

// The expected number of the groups' classes that have come up at least once in `plays` plays.
double ExpectedClassesFound(std::span<const ChanceGroup> groups, double plays);

// The chance that every class of the groups has come up within `plays` plays, from the same
// Poisson stream: the product over the groups of (1 - e^(-chance plays))^classes.
double ChanceAllFoundWithin(std::span<const ChanceGroup> groups, double plays);
// The plays within which every class has come up with the chance asked (0 < chance < 1): that
// quantile of the plays still to make, to the relative tolerance asked. 0 when there is no
// class, infinity when one cannot come up.
double PlaysToFindAllQuantile(std::span<const ChanceGroup> groups, double chance, double relativeTolerance = 1e-9);

// The chance of each rotation class of plays in the random search, grouped by equal chance.
// A play starts from one of the 15 holes and at every move takes one of the legal jumps, each
// alike; so a play's chance is 1/15 times, over its moves, one over the number of legal jumps,
// and the three plays of a class, which rotate into one another, have the same chance.
class ClassChances {
public:
    // Walks every class once (a few tens of milliseconds). jumps must outlive the table.
    ClassChances(const JumpList &jumps, const StartRotationals &startRotationals);

    // In ascending order of chance, no two with the same chance.
    const std::vector<ChanceGroup> &groups() const { return groups_; }
    std::uint64_t classCount() const { return classCount_; }

    // The group of a finished play's class; none for a record that is not a play that
    // ends where no jump is left.
    std::optional<std::size_t> groupOf(const PlayRecord &play) const;
    // The chance of the play itself: a third of its class's.
    std::optional<double> playChance(const PlayRecord &play) const;

private:
    const JumpList &jumps_;
    // By position, the number of legal jumps: a table small enough to stay in the cache while
    // a log of plays is looked up.
    std::vector<std::uint8_t> choices_;
    // Over a class's moves, the product of the number of legal jumps: a class's chance is
    // 3 / (15 times it). By group, so in descending order.
    std::vector<std::uint64_t> products_;
    std::vector<ChanceGroup> groups_;
    // Open addressing by product: group + 1, 0 for a free slot.
    std::size_t slotOf(std::uint64_t product) const;
    std::vector<std::uint32_t> slots_;
    int slotBits_ = 1;
    std::uint64_t classCount_ = 0;
};

// How far a collection of classes has come: the classes still missing, by chance group, and
// the plays they are expected to take.
class CollectionEstimate {
public:
    // Every class missing. chances must outlive the estimate.
    explicit CollectionEstimate(const ClassChances &chances);

    // Counts the class of a play found for the first time.
    void addFound(const PlayRecord &play);

    std::uint64_t found() const { return found_; }
    std::uint64_t missingCount() const { return chances_.classCount() - found_; }
    // The groups with classes still missing, those classes only.
    std::vector<ChanceGroup> missing() const;
    // The plays expected until every missing class is found, to about six digits; worked out
    // again only after a find.
    double expectedPlaysToComplete() const;
    // The plays within which the missing classes are all found with the chance asked.
    double playsToCompleteQuantile(double chance) const { return PlaysToFindAllQuantile(missing(), chance); }
    // The distinct plays expected after `plays` plays from the start.
    double expectedFoundAfter(double plays) const { return ExpectedClassesFound(chances_.groups(), plays); }

    const ClassChances &chances() const { return chances_; }

private:
    const ClassChances &chances_;
    std::vector<std::uint64_t> foundByGroup_;
    std::uint64_t found_ = 0;
    mutable std::optional<double> expected_;
};

} // namespace vantrel
