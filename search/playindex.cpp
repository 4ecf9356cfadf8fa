// own
#include "playindex.h"

namespace vantrel {

namespace {

// Keeps a set of plays up to rotation in a hash table with linear probing. classKey packs a play
// and its two rotated images and takes the smallest key, so all three forms meet in one; contains
// and insert then work on that key alone. The table doubles before it passes seven tenths full, so
// there is always an empty slot to end a probe.
PlayIndex::Key pack(Hole startHole, const MoveSlotArray &moves)
{
    PlayIndex::Key key;
    key.low = static_cast<std::uint64_t>(startHole);
    // The start hole takes bits 0 to 3 and each move six bits: move 1 begins at bit 4 and move 10
    // at bit 58, which fills the word.
    for (int m = 1; m <= 10; ++m)
        key.low |= static_cast<std::uint64_t>(moves[m]) << (4 + 6 * (m - 1));
    for (int m = 11; m <= MoveSlotCount; ++m)
        key.high |= static_cast<std::uint64_t>(moves[m]) << (6 * (m - 11));
    return key;
}

PlayIndex::Key packRotated(const PlayRecord &play, int q, const StartRotationals &startRotationals,
                           const Rotationals &rotationals)
{
    MoveSlotArray moves;
    for (int m = 1; m <= MoveSlotCount; ++m)
        moves[m] = play.Moves[m] != 0 ? rotationals(q, play.Moves[m]) : 0;
    return pack(startRotationals(q, play.StartHole), moves);
}

bool less(const PlayIndex::Key &a, const PlayIndex::Key &b)
{
    return a.high != b.high ? a.high < b.high : a.low < b.low;
}

std::uint64_t mix(std::uint64_t x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

constexpr std::size_t InitialSlots = 1024;

} // namespace

PlayIndex::Key PlayIndex::classKey(const PlayRecord &play, const StartRotationals &startRotationals,
                                   const Rotationals &rotationals)
{
    Key key = pack(play.StartHole, play.Moves);
    for (int q = 1; q <= RotationCount; ++q) {
        const Key image = packRotated(play, q, startRotationals, rotationals);
        if (less(image, key))
            key = image;
    }
    return key;
}

void PlayIndex::clear()
{
    slots_.assign(InitialSlots, Key{});
    // The slot count stays a power of two, as grow doubles it, so this mask can wrap positions.
    mask_ = InitialSlots - 1;
    size_ = 0;
}

std::size_t PlayIndex::home(const Key &key) const
{
    return static_cast<std::size_t>(mix(key.low ^ mix(key.high + 0x9e3779b97f4a7c15ULL))) & mask_;
}

bool PlayIndex::contains(const Key &key) const
{
    for (std::size_t pos = home(key); slots_[pos] != Key{}; pos = (pos + 1) & mask_)
        if (slots_[pos] == key)
            return true;
    return false;
}

void PlayIndex::insert(const Key &key)
{
    // With 1024 slots the 717th key doubles the table, as 7170 exceeds 7168. This comes before
    // home, which depends on the mask.
    if ((size_ + 1) * 10 > slots_.size() * 7)
        grow();
    std::size_t pos = home(key);
    while (slots_[pos] != Key{})
        pos = (pos + 1) & mask_;
    slots_[pos] = key;
    ++size_;
}

void PlayIndex::grow()
{
    std::vector<Key> old(slots_.size() * 2, Key{});
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    // A new mask changes the homes, so each key is placed anew; they are distinct, so only an
    // empty slot is sought.
    for (const Key &key : old) {
        if (key == Key{})
            continue;
        std::size_t pos = home(key);
        while (slots_[pos] != Key{})
            pos = (pos + 1) & mask_;
        slots_[pos] = key;
    }
}

} // namespace vantrel
