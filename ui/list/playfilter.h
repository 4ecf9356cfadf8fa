#pragma once

// board
#include "board/hole.h"

namespace vantrel::ui {

// Which plays the list shows: by the pegs they leave, the hole they start from and, for plays
// that leave one peg, the hole that peg stands in. The default shows every play.
struct PlayFilter {
    enum class Pegs { Any, One, Two, Three, FourOrMore };

    Pegs pegs = Pegs::Any;
    Hole startHole = 0;   // 0 for any
    Hole lastPegHole = 0; // 0 for any; a hole shows only plays that leave one peg there

    bool isActive() const { return pegs != Pegs::Any || startHole != 0 || lastPegHole != 0; }

    // lastPeg: the hole of the one peg left, 0 for a play that leaves more.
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
        return lastPegHole == 0 || (pegsLeft == 1 && lastPeg == lastPegHole);
    }

    friend bool operator==(const PlayFilter &, const PlayFilter &) = default;
};

} // namespace vantrel::ui
