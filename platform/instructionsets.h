#pragma once

// Std
#include <cstdint>
#include <string>

namespace vantrel {

// The instruction sets beyond a processor family's base that a way of making plays may
// use, as a set of bits.
enum class InstructionSet : std::uint32_t {
    Popcnt = 1u << 0,
    Bmi1 = 1u << 1,
    Bmi2 = 1u << 2,
    Sse42 = 1u << 3,
    Avx = 1u << 4,
    Avx2 = 1u << 5,
    Fma = 1u << 6,
    F16c = 1u << 7,
    Avx512f = 1u << 8,
    Avx512dq = 1u << 9,
    Avx512bw = 1u << 10,
    Avx512vl = 1u << 11,
    Avx512vpopcntdq = 1u << 12,
    Avx512vbmi2 = 1u << 13,
    Sve = 1u << 14,
};

class InstructionSets {
public:
    constexpr InstructionSets() = default;
    constexpr InstructionSets(InstructionSet one) : bits_(static_cast<std::uint32_t>(one)) {}

    // The sets of this processor, read once.
    static InstructionSets ofThisProcessor();

    constexpr bool contains(InstructionSets other) const { return (bits_ & other.bits_) == other.bits_; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr InstructionSets without(InstructionSets other) const { return fromBits(bits_ & ~other.bits_); }
    // Their names as the compiler's flags spell them, "popcnt bmi bmi2"; "" for none.
    std::string names() const;

    friend constexpr InstructionSets operator|(InstructionSets a, InstructionSets b) { return fromBits(a.bits_ | b.bits_); }
    friend constexpr bool operator==(InstructionSets, InstructionSets) = default;

private:
    static constexpr InstructionSets fromBits(std::uint32_t bits)
    {
        InstructionSets sets;
        sets.bits_ = bits;
        return sets;
    }
    std::uint32_t bits_ = 0;
};

constexpr InstructionSets operator|(InstructionSet a, InstructionSet b) { return InstructionSets(a) | b; }

} // namespace vantrel
