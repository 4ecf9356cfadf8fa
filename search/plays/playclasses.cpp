// own
#include "playclasses.h"
#include "search/plays/kernels/playmaker.h"

// Std
#include <algorithm>
#include <bit>
#include <cassert>
#include <stdexcept>

namespace vantrel {

namespace {

// Converts between a finished play and a compact 32-bit word by way of precomputed tables. The
// constructor fills the jump masks and rotation tables first, because the numbering of start holes
// and the walk over positions both read them, and takes its play counts from the PlayCounts it is
// handed. play() walks those tables down from a word to moves, while word() hands them to the
// ranking kernel for the opposite direction. After construction the tables stay unchanged, which
// keeps the raw pointers from rankTables() usable.
constexpr std::uint32_t bitOf(Hole h) { return 1u << (h - 1); }
constexpr std::uint32_t startBits(Hole h) { return Board::FullBits & ~bitOf(h); }

} // namespace

PlayClasses::PlayClasses(const JumpList &jumps, const StartRotationals &startRotationals,
                         const Rotationals &rotationals, PlayCounts &every)
    : jumps_(jumps), placeOf_(std::size_t{1} << HoleCount, 0)
{
    for (int j = 1; j <= JumpCount; ++j) {
        // A legal jump empties From and Over and fills To, so XOR with this one mask plays it. The
        // XOR does not check legality: callers pick jumps from legalJumps() first.
        needs_[j] = static_cast<std::uint16_t>(bitOf(jumps[j].From) | bitOf(jumps[j].Over) | bitOf(jumps[j].To));
        // Row 0 is the identity, so play() can index by rotation without a special case for an
        // unturned play.
        turns_[0][j] = static_cast<std::uint8_t>(j);
        for (int q = 1; q <= RotationCount; ++q)
            turns_[q][j] = static_cast<std::uint8_t>(rotationals(q, j));
    }
    for (Hole h = 1; h <= HoleCount; ++h) {
        holeTurns_[0][h] = static_cast<std::uint8_t>(h);
        for (int q = 1; q <= RotationCount; ++q)
            holeTurns_[q][h] = static_cast<std::uint8_t>(startRotationals(q, h));
    }

    // The class forms start from the smallest hole of each three; their numbers follow
    // one another in the order of those holes.
    std::uint64_t offset = 0;
    for (Hole h = 1; h <= HoleCount; ++h) {
        StartForm &form = forms_[h];
        const Hole one = startRotationals(1, h);
        const Hole two = startRotationals(2, h);
        form.classStart = static_cast<std::uint8_t>(std::min({h, one, two}));
        // Rotations 1 and 2 undo each other.
        form.toClass = static_cast<std::uint8_t>(form.classStart == h ? 0 : form.classStart == one ? 1 : 2);
        // The way back from the class form: a hole that reaches it by rotation 1 is reached from
        // it by rotation 2 (2 + 1 - 1), and the reverse.
        form.rotation = static_cast<std::uint8_t>(form.toClass == 0 ? 0 : RotationCount + 1 - form.toClass);
        form.classStartBits = startBits(form.classStart);
        if (form.classStart == h) {
            form.offset = static_cast<std::uint32_t>(offset);
            offset += every.total(Board::fromBits(static_cast<std::uint16_t>(form.classStartBits)));
        }
    }
    // The total must equal Count, since PlayPipeline sizes its bit set and detects completion by
    // that constant.
    assert(offset == Count);
    for (Hole h = 1; h <= HoleCount; ++h)
        forms_[h].offset = forms_[forms_[h].classStart].offset;

    // The positions a class's form can pass through, and a node for each that has a move.
    std::vector<bool> reached(placeOf_.size(), false);
    std::vector<std::uint32_t> todo;
    for (Hole h = 1; h <= HoleCount; ++h)
        if (forms_[h].classStart == h)
            todo.push_back(startBits(h));
    // Many move orders meet in one position, so it can be pushed several times; the check after
    // the pop expands it once. Each jump removes a peg, so the walk ends.
    while (!todo.empty()) {
        const std::uint32_t bits = todo.back();
        todo.pop_back();
        if (reached[bits])
            continue;
        reached[bits] = true;
        for (std::uint64_t moves = jumps.legalJumps(Board::fromBits(static_cast<std::uint16_t>(bits))); moves != 0;
             moves &= moves - 1)
            todo.push_back(bits ^ needs_[std::countr_zero(moves)]);
    }
    for (std::uint32_t bits = 0; bits < placeOf_.size(); ++bits) {
        const std::uint64_t legal = jumps.legalJumps(Board::fromBits(static_cast<std::uint16_t>(bits)));
        if (!reached[bits] || legal == 0)
            continue;
        // The places are 16 bits: a larger table would rank plays wrongly in any build.
        if (nodes_.size() > 0xffff)
            throw std::length_error("PlayClasses: more nodes than 16 bits place");
        // Positions without a node keep place 0, which is also the first node's place. A lookup is
        // therefore meaningful only once the position is known to have a legal jump.
        placeOf_[bits] = static_cast<std::uint16_t>(nodes_.size());
        nodes_.push_back(static_cast<std::uint32_t>(legal));
        nodes_.push_back(static_cast<std::uint32_t>(legal >> 32));
        std::uint64_t below = 0;
        for (std::uint64_t moves = legal; moves != 0; moves &= moves - 1) {
            // Stores the count before adding this jump's own plays. If jumps 3 and 7 are legal
            // with 5 and 2 plays below them, the node holds 0 and 5: ranks 0 to 4 go through jump
            // 3, ranks 5 and 6 through jump 7.
            nodes_.push_back(static_cast<std::uint32_t>(below));
            below += every.total(Board::fromBits(static_cast<std::uint16_t>(bits ^ needs_[std::countr_zero(moves)])));
        }
        assert(below < (std::uint64_t{1} << 32));
    }
    nodes_.shrink_to_fit();
}

PackedPlay PlayClasses::play(std::uint32_t word) const
{
    const std::uint32_t number = classOf(word);
    const int rotation = rotationOf(word);
    assert(number < Count && rotation <= RotationCount);
    // The class start whose numbers hold it: the last one that begins at or below it.
    Hole start = 0;
    // Offsets do not fall as h rises, so the last match is the greatest offset not above the
    // number.
    for (Hole h = 1; h <= HoleCount; ++h)
        if (forms_[h].classStart == h && forms_[h].offset <= number)
            start = h;
    std::uint32_t rank = number - forms_[start].offset;
    std::uint32_t bits = forms_[start].classStartBits;

    PackedPlay out;
    out.startHole = holeTurns_[rotation][start];
    // Two boards advance together: bits follows the class form, which the nodes are keyed by, and
    // end follows the turned play that is returned.
    std::uint32_t end = startBits(out.startHole);
    int m = 0;
    for (std::uint64_t legal = jumps_.legalJumps(Board::fromBits(static_cast<std::uint16_t>(bits))); legal != 0;
         legal = jumps_.legalJumps(Board::fromBits(static_cast<std::uint16_t>(bits)))) {
        // The range holding the rank: the last legal jump whose range begins at or below it.
        const std::uint32_t *node = &nodes_[placeOf_[bits]];
        int chosen = 0;
        std::uint32_t begins = 0;
        int k = 0;
        for (std::uint64_t moves = legal; moves != 0; moves &= moves - 1, ++k) {
            // k counts legal jumps from the lowest up, the order in which the constructor wrote
            // the ranges.
            if (node[2 + k] <= rank) {
                chosen = std::countr_zero(moves);
                begins = node[2 + k];
            }
        }
        // What remains is the rank among the plays from the next position. With ranges beginning
        // at 0 and 5, rank 6 picks the second jump and goes on as 1.
        rank -= begins;
        bits ^= needs_[chosen];
        const int j = turns_[rotation][chosen];
        out.moves[m++] = static_cast<std::uint8_t>(j);
        end ^= needs_[j];
    }
    // A position with no legal jump holds just one finished play, the empty continuation, so
    // nothing of the rank may be left.
    assert(rank == 0);
    out.endBits = static_cast<std::uint16_t>(end);
    return out;
}

std::uint32_t PlayClasses::word(const PackedPlay &play) const
{
    std::uint32_t out = 0;
    // A batch of one, ranked over the same tables that play() reads, so the two directions agree
    // on the numbering.
    playkernels::rankPortable(rankTables(), &play, 1, &out);
    return out;
}

std::size_t PlayClasses::bytesUsed() const
{
    // sizeof covers the fixed arrays inside the object; the vectors' heap storage is added by
    // capacity, which is what they actually hold.
    return sizeof(*this) + placeOf_.capacity() * sizeof(placeOf_[0]) + nodes_.capacity() * sizeof(nodes_[0]);
}

} // namespace vantrel
