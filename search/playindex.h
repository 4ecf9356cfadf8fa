#pragma once

// board
#include "board/playrecord.h"
#include "board/rotations.h"

// Std
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantrel {

// The recorded plays by rotation class, so that the duplicate test costs the same
// with a million plays recorded as with one. Each slot holds a class's smallest
// form in full (start hole and 13 slots in 82 bits), so a lookup is exact without
// reading the play log.
class PlayIndex {
public:
    PlayIndex() { clear(); }

    void clear();

    // A play's start hole and slots, packed.
    struct Key {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        friend bool operator==(const Key &, const Key &) = default;
    };
    // The smallest of the packed forms of play and its two rotated copies.
    static Key classKey(const PlayRecord &play, const StartRotationals &startRotationals,
                        const Rotationals &rotationals);

    bool contains(const Key &key) const;
    // Adds a key that is not yet there.
    void insert(const Key &key);

    std::size_t size() const { return size_; }
    std::size_t bytesUsed() const { return slots_.capacity() * sizeof(Key); }

private:
    void grow();
    std::size_t home(const Key &key) const;

    std::vector<Key> slots_; // a zero key is an empty slot: a real one has a start hole
    std::size_t mask_ = 0;
    std::size_t size_ = 0;
};

} // namespace vantrel
