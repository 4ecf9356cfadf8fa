#pragma once

// Std
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace vantrel {

// The bands of pegs left that plays are counted in: 1, 2, 3, and 4 or more.
enum class PegsLeftBand : std::uint8_t { OneLeft, TwoLeft, ThreeLeft, FourOrMoreLeft };

inline constexpr std::array<PegsLeftBand, 4> PegsLeftBands{PegsLeftBand::OneLeft, PegsLeftBand::TwoLeft,
                                                               PegsLeftBand::ThreeLeft, PegsLeftBand::FourOrMoreLeft};

// The band of a play that leaves pegsLeft pegs, 1 to 14.
constexpr PegsLeftBand PegsLeftBandOf(int pegsLeft)
{
    return pegsLeft < 4 ? static_cast<PegsLeftBand>(pegsLeft - 1) : PegsLeftBand::FourOrMoreLeft;
}

// A value for each band of pegs left: a count of plays, or what the windows show of one.
template <typename T> struct ByPegsLeft {
    std::array<T, PegsLeftBands.size()> values{};

    T &operator[](PegsLeftBand c) { return values[static_cast<std::size_t>(c)]; }
    const T &operator[](PegsLeftBand c) const { return values[static_cast<std::size_t>(c)]; }

    // Counts one more play that left pegsLeft pegs.
    void count(int pegsLeft) { ++(*this)[PegsLeftBandOf(pegsLeft)]; }
    ByPegsLeft &operator+=(const ByPegsLeft &other)
    {
        for (std::size_t c = 0; c < values.size(); ++c)
            values[c] += other.values[c];
        return *this;
    }
    // The four counts added up, in a type wide enough for the sum.
    auto total() const
    {
        std::conditional_t<std::is_signed_v<T>, std::int64_t, std::uint64_t> sum = 0;
        for (const T &value : values)
            sum += value;
        return sum;
    }

    friend bool operator==(const ByPegsLeft &, const ByPegsLeft &) = default;
};

} // namespace vantrel
