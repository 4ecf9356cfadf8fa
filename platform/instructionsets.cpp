// own
#include "instructionsets.h"

#if defined(__aarch64__) && defined(__linux__)
#include <sys/auxv.h>
#endif

namespace vantrel {

namespace {

struct Named {
    InstructionSet set;
    const char *name;
};

// names() walks this table from the top, so its order is the order of the text, and a set without
// a row here would be missing from that text.
constexpr Named names[] = {
    {InstructionSet::Popcnt, "popcnt"},     {InstructionSet::Bmi1, "bmi"},
    {InstructionSet::Bmi2, "bmi2"},         {InstructionSet::Sse42, "sse4.2"},
    {InstructionSet::Avx, "avx"},           {InstructionSet::Avx2, "avx2"},
    {InstructionSet::Fma, "fma"},           {InstructionSet::F16c, "f16c"},
    {InstructionSet::Avx512f, "avx512f"},   {InstructionSet::Avx512dq, "avx512dq"},
    {InstructionSet::Avx512bw, "avx512bw"}, {InstructionSet::Avx512vl, "avx512vl"},
    {InstructionSet::Avx512vpopcntdq, "avx512vpopcntdq"},
    {InstructionSet::Avx512vbmi2, "avx512vbmi2"},
    {InstructionSet::Sve, "sve"},
};

// The target decides which branch is built; where neither applies, nothing is added and the result
// is the empty set.
InstructionSets read()
{
    InstructionSets found;
    // The | operator returns a new value, so each hit is assigned back to found. Where neither
    // branch is built nothing calls this lambda, and the cast to void below counts as its use.
    const auto add = [&found](bool has, InstructionSet set) {
        if (has)
            found = found | set;
    };
#if defined(__x86_64__) || defined(__i386__)
    // __builtin_cpu_supports wants its name as a literal: one line a set.
    add(__builtin_cpu_supports("popcnt"), InstructionSet::Popcnt);
    add(__builtin_cpu_supports("bmi"), InstructionSet::Bmi1);
    add(__builtin_cpu_supports("bmi2"), InstructionSet::Bmi2);
    add(__builtin_cpu_supports("sse4.2"), InstructionSet::Sse42);
    add(__builtin_cpu_supports("avx"), InstructionSet::Avx);
    add(__builtin_cpu_supports("avx2"), InstructionSet::Avx2);
    add(__builtin_cpu_supports("fma"), InstructionSet::Fma);
    add(__builtin_cpu_supports("f16c"), InstructionSet::F16c);
    add(__builtin_cpu_supports("avx512f"), InstructionSet::Avx512f);
    add(__builtin_cpu_supports("avx512dq"), InstructionSet::Avx512dq);
    add(__builtin_cpu_supports("avx512bw"), InstructionSet::Avx512bw);
    add(__builtin_cpu_supports("avx512vl"), InstructionSet::Avx512vl);
    add(__builtin_cpu_supports("avx512vpopcntdq"), InstructionSet::Avx512vpopcntdq);
    add(__builtin_cpu_supports("avx512vbmi2"), InstructionSet::Avx512vbmi2);
#elif defined(__aarch64__) && defined(__linux__) && defined(HWCAP_SVE)
    add((getauxval(AT_HWCAP) & HWCAP_SVE) != 0, InstructionSet::Sve);
#endif
    (void)add;
    return found;
}

} // namespace

InstructionSets InstructionSets::ofThisProcessor()
{
    // A local static is initialized on the first call only, and threads arriving meanwhile wait
    // for it; later calls copy the stored value.
    static const InstructionSets sets = read();
    return sets;
}

// Inside this member, plain names would mean the function itself, so the loop names the table with
// its namespace.
std::string InstructionSets::names() const
{
    std::string text;
    for (const Named &named : vantrel::names) {
        if (!contains(named.set))
            continue;
        // The blank goes before each name but the first: Popcnt with Avx2 gives "popcnt avx2",
        // with no blank at either end.
        if (!text.empty())
            text += ' ';
        text += named.name;
    }
    return text;
}

} // namespace vantrel
