#pragma once

// The rows of the table of paths, as the build lists them from the paths' own lines.
#include "search/plays/kernels/kernelrows.h"

namespace vantrel {

// The paths of making plays on this processor family, each giving the same plays of the
// random search's stream. What each needs of the processor and its entry points are its
// row of the table of paths, which its own file defines.
enum class PlayPath {
#define VANTREL_KERNEL_ROW(Name) Name,
    VANTREL_KERNEL_ROWS(VANTREL_KERNEL_ROW)
#undef VANTREL_KERNEL_ROW
};

} // namespace vantrel
