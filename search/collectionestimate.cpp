// own
#include "collectionestimate.h"

// Std
#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

namespace vantrel {

namespace {

// log(1 - e^(-x)) for x > 0, accurate at both ends.
double logOneMinusExp(double x)
{
    return x < std::numbers::ln2 ? std::log(-std::expm1(-x)) : std::log1p(-std::exp(-x));
}

// The groups in ascending order of chance, with what remains from each one on.
class MissingClasses {
public:
    explicit MissingClasses(std::span<const ChanceGroup> groups)
    {
        for (const ChanceGroup &group : groups)
            if (group.classes > 0)
                groups_.push_back(group);
        std::sort(groups_.begin(), groups_.end(),
                  [](const ChanceGroup &a, const ChanceGroup &b) { return a.chance < b.chance; });
        rest_.resize(groups_.size() + 1, 0.0);
        for (std::size_t i = groups_.size(); i-- > 0;)
            rest_[i] = rest_[i + 1] + static_cast<double>(groups_[i].classes);
    }

    bool empty() const { return groups_.empty(); }
    bool unreachable() const { return !groups_.empty() && !(groups_.front().chance > 0); }
    double smallest() const { return groups_.front().chance; }
    double largest() const { return groups_.back().chance; }
    double classes() const { return rest_.front(); }

    // The log of the chance that every class has come up by a Poisson time t, to full precision.
    double logAllFound(double t) const
    {
        double sum = 0;
        for (std::size_t i = 0; i < groups_.size(); ++i) {
            const double x = groups_[i].chance * t;
            // As below: the larger chances to come add nothing a double can show.
            if (x > 40 && rest_[i] * std::exp(-x) < 1e-17 * -sum)
                break;
            sum += static_cast<double>(groups_[i].classes) * logOneMinusExp(x);
        }
        return sum;
    }

    // The chance that some class is still missing after a Poisson time t: 1 - prod(1 - e^(-pt))^m.
    double stillMissing(double t) const
    {
        double logAllFound = 0;
        for (std::size_t i = 0; i < groups_.size(); ++i) {
            const double x = groups_[i].chance * t;
            // The groups to come have larger chances still: once what they could add is
            // far below the sum so far, they change nothing a double can show.
            if (x > 40 && rest_[i] * std::exp(-x) < 1e-17 * -logAllFound)
                break;
            logAllFound += static_cast<double>(groups_[i].classes) * logOneMinusExp(x);
            if (logAllFound < -60)
                return 1.0;
        }
        return -std::expm1(logAllFound);
    }

private:
    std::vector<ChanceGroup> groups_;
    std::vector<double> rest_;
};

// Gauss-Kronrod 7-15 on [a, b]: the Kronrod value and the gap to the Gauss one.
struct Quadrature {
    double value;
    double error;
};

template <typename F>
Quadrature gaussKronrod(const F &f, double a, double b)
{
    static constexpr double nodes[8] = {0.991455371120812639206854697526329, 0.949107912342758524526189684047851,
                                        0.864864423359769072789712788640926, 0.741531185599394439863864773280788,
                                        0.586087235467691130294144845693013, 0.405845151377397166906606412076961,
                                        0.207784955007898467600689403773245, 0.0};
    static constexpr double kronrod[8] = {0.022935322010529224963732008058970, 0.063092092629978553290700663189204,
                                          0.104790010322250183839876322541518, 0.140653259715525918745189590510238,
                                          0.169004726639267902826583426598550, 0.190350578064785409913256402421014,
                                          0.204432940075298892414161999234649, 0.209482141084727828012999174891714};
    // The Gauss weights of the odd nodes above.
    static constexpr double gauss[4] = {0.129484966168869693270611432679082, 0.279705391489276667901467771423780,
                                        0.381830050505118944950369775488975, 0.417959183673469387755102040816327};
    const double centre = (a + b) / 2;
    const double half = (b - a) / 2;
    const double middle = f(centre);
    double k = kronrod[7] * middle;
    double g = gauss[3] * middle;
    for (int i = 0; i < 7; ++i) {
        const double sum = f(centre - half * nodes[i]) + f(centre + half * nodes[i]);
        k += kronrod[i] * sum;
        if (i % 2 == 1)
            g += gauss[i / 2] * sum;
    }
    return {k * half, std::abs(k - g) * half};
}

// Halves [a, b] until each part's gap is within its share of the tolerance; whole is the rule's
// result on [a, b].
template <typename F>
double adaptive(const F &f, double a, double b, const Quadrature &whole, double tolerance, int depth)
{
    if (whole.error <= tolerance || depth == 0)
        return whole.value;
    const double middle = (a + b) / 2;
    return adaptive(f, a, middle, gaussKronrod(f, a, middle), tolerance / 2, depth - 1) +
           adaptive(f, middle, b, gaussKronrod(f, middle, b), tolerance / 2, depth - 1);
}

} // namespace

double ExpectedPlaysToFindAll(std::span<const ChanceGroup> groups, double relativeTolerance)
{
    const MissingClasses missing(groups);
    if (missing.empty())
        return 0;
    if (missing.unreachable())
        return std::numeric_limits<double>::infinity();
    // Below tLow every class is still missing all but certainly, so the integral there is
    // tLow itself; beyond tHigh the chance that one is missing is below e^-60. Between them
    // the integrand, taken over log t, rises with t and then falls steeply once the classes
    // of each chance are likely found: adaptive quadrature follows each of those falls.
    const double tLow = 1e-9 / missing.largest();
    const double tHigh = (std::log(missing.classes()) + 60) / missing.smallest();
    const auto overLogT = [&missing](double u) {
        const double t = std::exp(u);
        return missing.stillMissing(t) * t;
    };
    const double uLow = std::log(tLow);
    const double uHigh = std::log(tHigh);
    constexpr int Panels = 32;
    const double width = (uHigh - uLow) / Panels;
    // A first pass for the size of the whole, then each panel to its share of the tolerance.
    Quadrature panels[Panels];
    double rough = tLow;
    for (int i = 0; i < Panels; ++i) {
        panels[i] = gaussKronrod(overLogT, uLow + i * width, uLow + (i + 1) * width);
        rough += panels[i].value;
    }
    const double tolerance = relativeTolerance * rough / Panels;
    double sum = tLow;
    for (int i = 0; i < Panels; ++i)
        sum += adaptive(overLogT, uLow + i * width, uLow + (i + 1) * width, panels[i], tolerance, 40);
    return sum;
}

double ChanceAllFoundWithin(std::span<const ChanceGroup> groups, double plays)
{
    const MissingClasses missing(groups);
    if (missing.empty())
        return 1;
    if (!(plays > 0) || missing.unreachable())
        return 0;
    return std::exp(missing.logAllFound(plays));
}

double PlaysToFindAllQuantile(std::span<const ChanceGroup> groups, double chance, double relativeTolerance)
{
    const MissingClasses missing(groups);
    if (missing.empty())
        return 0;
    if (missing.unreachable() || !(chance < 1))
        return std::numeric_limits<double>::infinity();
    if (!(chance > 0))
        return 0;
    // The chance that all are found rises with the plays: halved on a logarithmic scale of
    // them, between bounds where it is all but 0 and all but 1, until the bounds' ratio is within
    // the tolerance (some thirty halvings at the default, a few milliseconds in all).
    const double target = std::log(chance);
    const auto logAllFound = [&missing](double t) { return missing.logAllFound(t); };
    double low = std::log(std::min(1e-9, chance * 1e-3) / missing.largest());
    double high = std::log((std::log(missing.classes()) - std::log1p(-chance) + 60) / missing.smallest());
    const double width = std::max(relativeTolerance, 1e-15);
    for (int i = 0; i < 200 && high - low > width; ++i) {
        const double middle = (low + high) / 2;
        if (logAllFound(std::exp(middle)) < target)
            low = middle;
        else
            high = middle;
    }
    return std::exp((low + high) / 2);
}

double ExpectedClassesFound(std::span<const ChanceGroup> groups, double plays)
{
    if (!(plays > 0))
        return 0;
    double sum = 0;
    for (const ChanceGroup &group : groups)
        sum += static_cast<double>(group.classes) * -std::expm1(plays * std::log1p(-group.chance));
    return sum;
}

namespace {

// By position, the plays from there to where no jump is left, counted by the product of the
// choices along them, in ascending order of product. Many move orders meet in one position, so
// each position is counted once.
class ChoiceCounts {
public:
    using Counts = std::vector<std::pair<std::uint64_t, std::uint64_t>>;

    explicit ChoiceCounts(const JumpList &jumps) : jumps_(jumps), memo_(std::size_t{1} << HoleCount) {}

    const Counts &from(Board board)
    {
        Counts &known = memo_[board.bits()];
        if (!known.empty())
            return known;
        const std::uint64_t legal = jumps_.legalJumps(board);
        if (legal == 0) {
            known.emplace_back(1, 1);
            return known;
        }
        const auto choices = static_cast<std::uint64_t>(std::popcount(legal));
        Counts all;
        for (std::uint64_t moves = legal; moves != 0; moves &= moves - 1) {
            Board next = board;
            jumps_.apply(next, std::countr_zero(moves));
            for (const auto &[product, plays] : from(next))
                all.emplace_back(product * choices, plays);
        }
        std::sort(all.begin(), all.end());
        Counts counts;
        for (const auto &[product, plays] : all) {
            if (!counts.empty() && counts.back().first == product)
                counts.back().second += plays;
            else
                counts.emplace_back(product, plays);
        }
        // The memo of this position is filled only now, so the recursion above never saw it half made.
        memo_[board.bits()] = std::move(counts);
        return memo_[board.bits()];
    }

private:
    const JumpList &jumps_;
    std::vector<Counts> memo_;
};

} // namespace

ClassChances::ClassChances(const JumpList &jumps, const StartRotationals &startRotationals)
    : jumps_(jumps), choices_(std::size_t{1} << HoleCount)
{
    for (std::size_t bits = 0; bits < choices_.size(); ++bits)
        choices_[bits] = static_cast<std::uint8_t>(
            std::popcount(jumps.legalJumps(Board::fromBits(static_cast<std::uint16_t>(bits)))));
    ChoiceCounts counts(jumps);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> all;
    for (Hole h = 1; h <= HoleCount; ++h) {
        // A class's form starts from the smallest hole of the three its plays start from.
        if (h > startRotationals(1, h) || h > startRotationals(2, h))
            continue;
        Board start;
        SetStartPosition(start, h);
        const auto &fromStart = counts.from(start);
        all.insert(all.end(), fromStart.begin(), fromStart.end());
    }
    // In descending order of product: ascending chance.
    std::sort(all.begin(), all.end(), std::greater<>());
    for (const auto &[product, classes] : all) {
        if (!products_.empty() && products_.back() == product) {
            groups_.back().classes += classes;
        } else {
            products_.push_back(product);
            groups_.push_back({1.0 / (5.0 * static_cast<double>(product)), classes});
        }
        classCount_ += classes;
    }
    // A play's group by its product: a binary search over the groups mispredicts a branch at
    // nearly every step, while a table at most a quarter full finds it at the first look.
    while ((std::size_t{1} << slotBits_) < 4 * products_.size())
        ++slotBits_;
    slots_.assign(std::size_t{1} << slotBits_, 0);
    for (std::size_t g = 0; g < products_.size(); ++g) {
        std::size_t at = slotOf(products_[g]);
        while (slots_[at] != 0)
            at = (at + 1) & (slots_.size() - 1);
        slots_[at] = static_cast<std::uint32_t>(g + 1);
    }
}

std::optional<std::size_t> ClassChances::groupOf(const PlayRecord &play) const
{
    if (play.StartHole < 1 || play.StartHole > HoleCount)
        return std::nullopt;
    Board board;
    SetStartPosition(board, play.StartHole);
    std::uint64_t product = 1;
    for (int slot = 1; slot <= MoveSlotCount && play.Moves[slot] != 0; ++slot) {
        const int j = play.Moves[slot];
        if (j < 1 || j > JumpCount || !jumps_.isLegal(board, j))
            return std::nullopt;
        product *= choices_[board.bits()];
        jumps_.apply(board, j);
    }
    if (choices_[board.bits()] != 0)
        return std::nullopt;
    for (std::size_t at = slotOf(product);; at = (at + 1) & (slots_.size() - 1)) {
        const std::uint32_t group = slots_[at];
        if (group == 0)
            return std::nullopt;
        if (products_[group - 1] == product)
            return group - 1;
    }
}

std::size_t ClassChances::slotOf(std::uint64_t product) const
{
    return static_cast<std::size_t>((product * 0x9E3779B97F4A7C15ULL) >> (64 - slotBits_));
}

std::optional<double> ClassChances::playChance(const PlayRecord &play) const
{
    const std::optional<std::size_t> group = groupOf(play);
    if (!group)
        return std::nullopt;
    return groups_[*group].chance / 3;
}

CollectionEstimate::CollectionEstimate(const ClassChances &chances)
    : chances_(chances), foundByGroup_(chances.groups().size(), 0)
{
}

void CollectionEstimate::addFound(const PlayRecord &play)
{
    const std::optional<std::size_t> group = chances_.groupOf(play);
    if (!group || foundByGroup_[*group] >= chances_.groups()[*group].classes)
        return;
    ++foundByGroup_[*group];
    ++found_;
    expected_.reset();
}

std::vector<ChanceGroup> CollectionEstimate::missing() const
{
    std::vector<ChanceGroup> out;
    const std::vector<ChanceGroup> &groups = chances_.groups();
    for (std::size_t g = 0; g < groups.size(); ++g)
        if (foundByGroup_[g] < groups[g].classes)
            out.push_back({groups[g].chance, groups[g].classes - foundByGroup_[g]});
    return out;
}

double CollectionEstimate::expectedPlaysToComplete() const
{
    if (!expected_)
        expected_ = ExpectedPlaysToFindAll(missing(), 1e-7);
    return *expected_;
}

} // namespace vantrel
