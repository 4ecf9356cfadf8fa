#pragma once

// board
#include "board/bypegsleft.h"

// Std
#include <cstdint>

namespace vantrel {

// Recorded plays by pegs left; the four always add up to PlayCount.
using PegTally = ByPegsLeft<std::int32_t>;

} // namespace vantrel
