/*
 * Wraps a std::array so that the numbers 1 to N map to offsets 0 to N - 1, with the bounds
 * asserted on each indexed access.
 */
#pragma once

// Std
#include <array>
#include <cassert>
#include <cstddef>

namespace vantrel {

// A fixed array indexed from 1, as the puzzle numbers its holes, jumps, slots and rotations.
template <typename T, int N>
class OneBasedArray {
public:
    constexpr T &operator[](int i)
    {
        assert(i >= 1 && i <= N);
        return items_[static_cast<std::size_t>(i - 1)];
    }
    constexpr const T &operator[](int i) const
    {
        assert(i >= 1 && i <= N);
        return items_[static_cast<std::size_t>(i - 1)];
    }
    static constexpr int size() { return N; }
    constexpr void fill(const T &value) { items_.fill(value); }

    // Iteration starts at item 1; there is no unused item 0 to skip.
    constexpr auto begin() { return items_.begin(); }
    constexpr auto end() { return items_.end(); }
    constexpr auto begin() const { return items_.begin(); }
    constexpr auto end() const { return items_.end(); }

    friend constexpr bool operator==(const OneBasedArray &, const OneBasedArray &) = default;

private:
    // The braces value-initialise the items, so integer masks start at zero.
    std::array<T, N> items_{};
};

} // namespace vantrel
