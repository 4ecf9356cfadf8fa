// own
#include "playmaker.h"
#include "playkernels.h"
#include "positiontable.h"

namespace vantrel {

PlayMaker::PlayMaker(const JumpList &jumps, PlayPath path)
    : table_(std::make_shared<const PositionTable>(jumps)), path_(available(path) ? path : PlayPath::Portable)
{
}

PlayMaker::~PlayMaker() = default;
PlayMaker::PlayMaker(const PlayMaker &) = default;
PlayMaker &PlayMaker::operator=(const PlayMaker &) = default;

std::size_t PlayMaker::positions() const { return table_->positions; }
std::size_t PlayMaker::tableBytes() const { return table_->bytes(); }

PlayPath PlayMaker::bestPath()
{
    // Not AVX2: its 4 lanes, with no 64-bit multiply, lane masks or lane popcount, make
    // fewer plays than one play at a time with BMI2 (3.4 M against 4.6 M a second on the
    // processor measured), so it runs only when asked for.
    for (const PlayPath path : {PlayPath::Avx512, PlayPath::Bmi2, PlayPath::Popcnt}) {
        if (available(path))
            return path;
    }
    return PlayPath::Portable;
}

bool PlayMaker::available(PlayPath path)
{
    switch (path) {
    case PlayPath::Portable:
        return true;
    case PlayPath::Popcnt:
        return __builtin_cpu_supports("popcnt");
    case PlayPath::Bmi2:
        return __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi2");
    case PlayPath::Avx2:
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
    case PlayPath::Avx512:
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq")
               && __builtin_cpu_supports("avx512vpopcntdq") && __builtin_cpu_supports("avx512vbmi2")
               && __builtin_cpu_supports("bmi2")
               && __builtin_cpu_supports("popcnt");
    }
    return false;
}

std::string_view PlayMaker::name(PlayPath path)
{
    switch (path) {
    case PlayPath::Portable:
        return "portable";
    case PlayPath::Popcnt:
        return "popcnt";
    case PlayPath::Bmi2:
        return "bmi2";
    case PlayPath::Avx2:
        return "avx2";
    case PlayPath::Avx512:
        return "avx512";
    }
    return "unknown";
}

void PlayMaker::make(std::uint64_t seed, std::uint64_t first, std::size_t count, PackedPlay *out) const
{
    const PositionTable &table = *table_;
    const playkernels::Tables tables{table.entries.data(), table.childBoards.data(), table.starts, table.needMasks};
    switch (path_) {
    case PlayPath::Portable:
        playkernels::makePortable(tables, seed, first, count, out);
        return;
    case PlayPath::Avx2:
        playkernels::makeAvx2(tables, seed, first, count, out);
        return;
    case PlayPath::Popcnt:
        playkernels::makePopcnt(tables, seed, first, count, out);
        return;
    case PlayPath::Bmi2:
        playkernels::makeBmi2(tables, seed, first, count, out);
        return;
    case PlayPath::Avx512:
        playkernels::makeAvx512(tables, seed, first, count, out);
        return;
    }
}

} // namespace vantrel
