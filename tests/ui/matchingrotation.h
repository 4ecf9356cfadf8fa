#pragma once

// The filter tests' reference for which rotation of a play a filter shows.

// ui
#include "playfilter.h"

// board
#include "board/playrecord.h"
#include "board/rotations.h"

namespace vantrel::uitest {

// The rotation in which a play matches a filter, found by turning its moves and replaying
// them: its own rotation first, -1 when none matches.
inline int matchingRotation(const ui::PlayFilter &filter, const PlayRecord &play)
{
    for (int q = 0; q <= RotationCount; ++q) {
        const PlayRecord turned = RotatedPlay(q, play);
        if (filter.matches(turned.PegsLeft, turned.StartHole, LastPegHole(turned)))
            return q;
    }
    return -1;
}

} // namespace vantrel::uitest
