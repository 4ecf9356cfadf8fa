#pragma once

// Std
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace vantrel {

// The classes of pegs left that plays are counted in: 1, 2, 3, and 4 or more.
enum class PegsLeftClass : std::uint8_t { OneLeft, TwoLeft, ThreeLeft, FourOrMoreLeft };

inline constexpr std::array<PegsLeftClass, 4> PegsLeftClasses{PegsLeftClass::OneLeft, PegsLeftClass::TwoLeft,
                                                               PegsLeftClass::ThreeLeft, PegsLeftClass::FourOrMoreLeft};

// The class of a play that leaves pegsLeft pegs, 1 to 14.
constexpr PegsLeftClass PegsLeftClassOf(int pegsLeft)
{
    return pegsLeft < 4 ? static_cast<PegsLeftClass>(pegsLeft - 1) : PegsLeftClass::FourOrMoreLeft;
}

// A value for each class of pegs left: a count of plays, or what the windows show of one.
template <typename T> struct ByPegsLeft {
    std::array<T, PegsLeftClasses.size()> values{};

    T &operator[](PegsLeftClass c) { return values[static_cast<std::size_t>(c)]; }
    const T &operator[](PegsLeftClass c) const { return values[static_cast<std::size_t>(c)]; }

    // Counts one more play that left pegsLeft pegs.
    void count(int pegsLeft) { ++(*this)[PegsLeftClassOf(pegsLeft)]; }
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
