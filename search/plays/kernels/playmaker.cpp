// own
#include "playmaker.h"
#include "playkernels.h"
#include "positiontable.h"

// Highway's target numbers
#include <hwy/detect_targets.h>

// Std
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace vantrel {

namespace playkernels {

namespace {

using IS = InstructionSet;
using Layout = PositionTable::Layout;

// The ways of making plays, fastest first: the first this processor has is chosen, but for
// those kept for when asked by name. Each row needs what its files are built with (see
// kernels/CMakeLists.txt), and the tests hold it to that; a Highway target is built with
// Highway's own attributes, which Highway checks, and the row says what they enable.
#if defined(__x86_64__)
constexpr InstructionSets Popcnt = IS::Popcnt;
constexpr InstructionSets Bmi = IS::Popcnt | IS::Bmi1 | IS::Bmi2;
constexpr InstructionSets HighwayAvx2 = Bmi | IS::Sse42 | IS::Avx | IS::Avx2 | IS::Fma | IS::F16c;
constexpr InstructionSets HighwayAvx3 = HighwayAvx2 | IS::Avx512f | IS::Avx512dq | IS::Avx512bw | IS::Avx512vl;
const Kernel table[] = {
    // Hand-written: it counts the ranks in the lanes (VPOPCNTDQ) and shifts each move into a
    // trail across two words (VBMI2), which Highway's AVX-512 target leaves out.
    {PlayPath::Avx512, "avx512",
     Bmi | IS::Sse42 | IS::Avx | IS::Avx2 | IS::Avx512f | IS::Avx512dq | IS::Avx512vpopcntdq | IS::Avx512vbmi2,
     &builtWithAvx512, 0, Layout::PlacesLow, false, false, &makeAvx512, &rankPopcnt},
    {PlayPath::Avx512bw, "avx512bw", HighwayAvx3, &HighwayAvx3, HWY_AVX3, Layout::PlacesHigh, false, true, &makeLanesAvx3,
     &rankPopcnt},
    // Its 4 lanes, with a 64-bit multiply made of three 32-bit ones and, on Intel's cores,
    // blends of two micro-operations each, made about as many plays as BMI2 where measured:
    // only when asked for.
    {PlayPath::Avx2, "avx2", HighwayAvx2, &HighwayAvx2, HWY_AVX2, Layout::PlacesHigh, true, true, &makeLanesAvx2,
     &rankPopcnt},
    {PlayPath::Bmi2, "bmi2", Bmi, &builtWithBmi2, 0, Layout::PlacesLow, false, true, &makeBmi2, &rankPopcnt},
    {PlayPath::Popcnt, "popcnt", Popcnt, &builtWithPopcnt, 0, Layout::PlacesLow, false, true, &makePopcnt, &rankPopcnt},
    {PlayPath::Portable, "portable", {}, &builtWithPortable, 0, Layout::PlacesLow, false, true, &makePortable,
     &rankPortable},
};
#else
// Not measured on arm64 hardware yet: the lanes only when asked for, the scalar kernel,
// which counts bits with the base instruction set's own instruction, otherwise.
constexpr InstructionSets None{};
constexpr InstructionSets Sve = IS::Sve;
const Kernel table[] = {
    {PlayPath::Sve, "sve", Sve, &Sve, HWY_SVE, Layout::PlacesHigh, true, true, &makeLanesSve, &rankPortable},
    {PlayPath::Neon, "neon", None, &None, HWY_NEON, Layout::PlacesHigh, true, true, &makeLanesNeon, &rankPortable},
    {PlayPath::Portable, "portable", {}, &builtWithPortable, 0, Layout::PlacesLow, false, true, &makePortable,
     &rankPortable},
};
#endif

} // namespace

std::span<const Kernel> kernels() { return table; }

const Kernel &kernelOf(PlayPath path)
{
    for (const Kernel &kernel : table) {
        if (kernel.path == path)
            return kernel;
    }
    return table[std::size(table) - 1]; // the enum has no other values
}

} // namespace playkernels

namespace {
const playkernels::Kernel &kernelFor(PlayPath path)
{
    return playkernels::kernelOf(PlayMaker::available(path) ? path : PlayPath::Portable);
}
} // namespace

PlayMaker::PlayMaker(const JumpList &jumps, PlayPath path) : kernel_(&kernelFor(path))
{
    table_ = std::make_shared<const PositionTable>(jumps, kernel_->layout);
}

PlayMaker::PlayMaker(const JumpList &jumps, const playkernels::RankTables &classes, PlayPath path)
    : kernel_(&kernelFor(path)), classes_(std::make_shared<const playkernels::RankTables>(classes))
{
    auto table = std::make_shared<PositionTable>(jumps, kernel_->layout);
    if (kernel_->makesWords)
        table->addWords(jumps, classes);
    table_ = std::move(table);
}

PlayMaker::~PlayMaker() = default;
PlayMaker::PlayMaker(const PlayMaker &) = default;
PlayMaker &PlayMaker::operator=(const PlayMaker &) = default;

PlayPath PlayMaker::path() const { return kernel_->path; }
std::size_t PlayMaker::positions() const { return table_->positions; }
std::size_t PlayMaker::tableBytes() const { return table_->bytes(); }

const std::vector<PlayPath> &PlayMaker::paths()
{
    static const std::vector<PlayPath> all = [] {
        std::vector<PlayPath> listed;
        for (const playkernels::Kernel &kernel : playkernels::kernels())
            listed.push_back(kernel.path);
        return listed;
    }();
    return all;
}

bool PlayMaker::available(PlayPath path)
{
    const playkernels::Kernel &kernel = playkernels::kernelOf(path);
    return InstructionSets::ofThisProcessor().contains(kernel.needs | *kernel.builtWith)
           && (kernel.highwayTarget == 0 || playkernels::highwayHas(kernel.highwayTarget));
}

PlayPath PlayMaker::bestPath()
{
    for (const playkernels::Kernel &kernel : playkernels::kernels()) {
        if (!kernel.onlyWhenAsked && available(kernel.path))
            return kernel.path;
    }
    return PlayPath::Portable;
}

PlayPath PlayMaker::choosePath(const char *forced, std::string &message)
{
    message.clear();
    const PlayPath best = bestPath();
    if (forced == nullptr || *forced == '\0')
        return best;
    const std::optional<PlayPath> path = named(forced);
    if (!path) {
        std::string known;
        for (const PlayPath each : paths())
            known += (known.empty() ? "" : ", ") + std::string(name(each));
        message = "VANTREL_PLAY_PATH=" + std::string(forced) + ": no such way of making plays (there are " + known
                  + "); the " + std::string(name(best)) + " path runs";
        return best;
    }
    if (!available(*path)) {
        const InstructionSets missing = needs(*path).without(InstructionSets::ofThisProcessor());
        message = "VANTREL_PLAY_PATH=" + std::string(forced) + ": this processor lacks " + missing.names() + "; the "
                  + std::string(name(best)) + " path runs";
        return best;
    }
    return *path;
}

PlayPath PlayMaker::chosenPath()
{
    static const PlayPath chosen = [] {
        std::string message;
        const PlayPath path = choosePath(std::getenv("VANTREL_PLAY_PATH"), message);
        if (!message.empty())
            std::fprintf(stderr, "%s\n", message.c_str());
        return path;
    }();
    return chosen;
}

std::string_view PlayMaker::name(PlayPath path) { return playkernels::kernelOf(path).name; }

std::optional<PlayPath> PlayMaker::named(std::string_view name)
{
    for (const playkernels::Kernel &kernel : playkernels::kernels()) {
        if (kernel.name == name)
            return kernel.path;
    }
    return std::nullopt;
}

InstructionSets PlayMaker::needs(PlayPath path)
{
    const playkernels::Kernel &kernel = playkernels::kernelOf(path);
    return kernel.needs | *kernel.builtWith;
}

void PlayMaker::make(std::uint64_t seed, std::uint64_t first, std::size_t count, PackedPlay *out,
                     std::uint32_t *words) const
{
    if (words != nullptr && classes_ == nullptr)
        throw std::logic_error("PlayMaker: class words asked of a maker made without PlayClasses' tables");
    const PositionTable &table = *table_;
    const playkernels::Tables tables{table.entries.data(), table.childBoards.data(), table.starts, table.needMasks,
                                     table.hasWords() ? &table.words : nullptr};
    kernel_->make(tables, seed, first, count, out, table.hasWords() ? words : nullptr);
    if (words != nullptr && !table.hasWords())
        kernel_->rank(*classes_, out, count, words);
}

} // namespace vantrel
