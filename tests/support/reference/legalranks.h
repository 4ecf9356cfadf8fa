#pragma once

// Std
#include <bit>
#include <cstdint>

namespace vantrel {

// Where the legal jumps of a position stand in the random search's Candidates
// sequence. Candidates start as 1 to 36 and lose only illegal entries, so the
// sequence is fixed by these places alone: a draw of place k hits a legal jump
// exactly when k is one of them, and a miss removes an illegal entry at k, which
// moves every place above k down by one. Up to 12 jumps are ever legal at once;
// their places sit one a byte in two words, tested and moved together.
class LegalRanks {
public:
    // legal: bits 1 to 36, the jumps legal in the position.
    explicit LegalRanks(std::uint64_t legal)
    {
        int lane = 0;
        while (legal != 0) {
            const int j = std::countr_zero(legal);
            legal &= legal - 1;
            jumps_[lane] = static_cast<std::uint8_t>(j);
            (lane < 8 ? low_ : high_) |= static_cast<std::uint64_t>(j) << (8 * (lane % 8));
            ++lane;
        }
    }

    // The legal jump at place k, or 0 when the entry there is illegal.
    int jumpAt(int k) const
    {
        const std::uint64_t kk = static_cast<std::uint64_t>(k) * Ones;
        const std::uint64_t lowHit = zeroBytes(low_ ^ kk);
        if (lowHit != 0)
            return jumps_[std::countr_zero(lowHit) >> 3];
        const std::uint64_t highHit = zeroBytes(high_ ^ kk);
        if (highHit != 0)
            return jumps_[8 + (std::countr_zero(highHit) >> 3)];
        return 0;
    }

    // The illegal entry at place k leaves the sequence.
    void removeAt(int k)
    {
        const std::uint64_t above = static_cast<std::uint64_t>(k + 1) * Ones;
        low_ -= (((low_ | Highs) - above) & Highs) >> 7;
        high_ -= (((high_ | Highs) - above) & Highs) >> 7;
    }

private:
    static constexpr std::uint64_t Ones = 0x0101010101010101ULL;
    static constexpr std::uint64_t Highs = 0x8080808080808080ULL;

    // High bit of each zero byte; the lowest one found is exact, and the places are
    // distinct, so there is never more than one.
    static std::uint64_t zeroBytes(std::uint64_t x) { return (x - Ones) & ~x & Highs; }

    std::uint64_t low_ = 0;  // places of legal jumps 1 to 8 (0 in unused bytes)
    std::uint64_t high_ = 0; // places of legal jumps 9 to 12
    std::uint8_t jumps_[16] = {};
};

} // namespace vantrel
