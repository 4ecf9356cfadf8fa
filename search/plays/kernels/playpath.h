#pragma once

namespace vantrel {

// The ways of making plays on this processor family, each bit-identical to MakePlay over
// a PlayStream. What each needs of the processor, its entry points and the order in which
// they are preferred are the table of kernels (playmaker.cpp).
#if defined(__x86_64__)
enum class PlayPath { Portable, Popcnt, Bmi2, Avx2, Avx512bw, Avx512 };
#else
enum class PlayPath { Portable, Neon, Sve };
#endif

} // namespace vantrel
