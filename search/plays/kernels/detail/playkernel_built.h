#pragma once

// What the file that includes this is built with, read from the compiler's own macros.
// Internal linkage: each file built for a processor has its own answer, which the table of
// paths holds beside what it checks, so that a flag given to a file and not checked shows.

// own
#include "instructionsets.h"

namespace vantrel::playkernels {
namespace {

constexpr InstructionSets builtWith()
{
    InstructionSets sets;
    const auto add = [&sets](InstructionSet set) { sets = sets | set; };
#ifdef __POPCNT__
    add(InstructionSet::Popcnt);
#endif
#ifdef __BMI__
    add(InstructionSet::Bmi1);
#endif
#ifdef __BMI2__
    add(InstructionSet::Bmi2);
#endif
#ifdef __SSE4_2__
    add(InstructionSet::Sse42);
#endif
#ifdef __AVX__
    add(InstructionSet::Avx);
#endif
#ifdef __AVX2__
    add(InstructionSet::Avx2);
#endif
#ifdef __FMA__
    add(InstructionSet::Fma);
#endif
#ifdef __F16C__
    add(InstructionSet::F16c);
#endif
#ifdef __AVX512F__
    add(InstructionSet::Avx512f);
#endif
#ifdef __AVX512DQ__
    add(InstructionSet::Avx512dq);
#endif
#ifdef __AVX512BW__
    add(InstructionSet::Avx512bw);
#endif
#ifdef __AVX512VL__
    add(InstructionSet::Avx512vl);
#endif
#ifdef __AVX512VPOPCNTDQ__
    add(InstructionSet::Avx512vpopcntdq);
#endif
#ifdef __AVX512VBMI2__
    add(InstructionSet::Avx512vbmi2);
#endif
#ifdef __ARM_FEATURE_SVE
    add(InstructionSet::Sve);
#endif
    (void)add;
    return sets;
}

} // namespace
} // namespace vantrel::playkernels
