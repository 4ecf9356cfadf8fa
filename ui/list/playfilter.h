#pragma once

// board
#include "board/hole.h"
#include "board/rotations.h"

namespace vantrel::ui {

// Which plays the list shows: by the pegs they leave, the hole they start from and, for plays
// that leave one peg, the hole that peg stands in. The default shows every play.
//
// The holes are asked of a play up to rotation: a play is kept in the rotation it was found in,
// which is chance, so it matches when any of its three rotations does, and is shown in that one.
struct PlayFilter {
    enum class Pegs { Any, One, Two, Three, FourOrMore };

    // For lastPegHole: the one peg left stands in the hole that was empty at the start.
    static constexpr Hole AtStart = -1;

    Pegs pegs = Pegs::Any;
    Hole startHole = 0;   // 0 for any
    Hole lastPegHole = 0; // 0 for any; a hole (or AtStart) shows only plays that leave one peg there

    bool isActive() const { return pegs != Pegs::Any || startHole != 0 || lastPegHole != 0; }
    bool asksHoles() const { return startHole != 0 || lastPegHole != 0; }

    // The rotation (0 for the play's own, then 1 and 2) in which a play matches, its own when
    // that does; -1 when none does. lastPeg: the hole of the one peg left, 0 for a play that leaves more.
    int matchingRotation(int pegsLeft, Hole start, Hole lastPeg) const
    {
        for (int q = 0; q <= RotationCount; ++q)
            if (matches(pegsLeft, RotatedHole(q, start), RotatedHole(q, lastPeg)))
                return q;
        return -1;
    }

    // The play as it stands, in this one rotation.
    bool matches(int pegsLeft, Hole start, Hole lastPeg) const
    {
        switch (pegs) {
        case Pegs::Any:
            break;
        case Pegs::One:
            if (pegsLeft != 1)
                return false;
            break;
        case Pegs::Two:
            if (pegsLeft != 2)
                return false;
            break;
        case Pegs::Three:
            if (pegsLeft != 3)
                return false;
            break;
        case Pegs::FourOrMore:
            if (pegsLeft < 4)
                return false;
            break;
        }
        if (startHole != 0 && start != startHole)
            return false;
        if (lastPegHole == 0)
            return true;
        return pegsLeft == 1 && lastPeg != 0 && lastPeg == (lastPegHole == AtStart ? start : lastPegHole);
    }

    friend bool operator==(const PlayFilter &, const PlayFilter &) = default;
};

} // namespace vantrel::ui
