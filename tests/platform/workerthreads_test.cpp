// platform
#include "platform/workerthreads.h"

// Std
#include <gtest/gtest.h>
#include <optional>
#include <string_view>

namespace vantrel {
namespace {

// One worker a processor the process may use, at least one: the affinity mask and the cgroup's quota both bound it; the standard library's
// count only when neither is known.
TEST(WorkerThreadsTest, CountsWorkersFromTheMaskAndTheQuota)
{
    struct Case {
        std::optional<int> mask;
        std::optional<std::string_view> cpuMax;
        unsigned hardware;
        int workers;
    };
    const Case cases[] = {
        {15, std::nullopt, 15, 15},
        {2, std::nullopt, 15, 2},
        {1, std::nullopt, 15, 1},
        {3, std::nullopt, 15, 3},
        {15, "max 100000\n", 15, 15},
        {15, "200000 100000\n", 15, 2},
        {15, "150000 100000", 15, 2},   // 1.5 processors' time: two workers
        {15, "250000 100000\n", 15, 3}, // 2.5: three
        {15, "50000 100000\n", 15, 1},  // half a processor: still one worker
        {15, "800000 100000\n", 15, 8},
        {4, "800000 100000\n", 15, 4},  // the mask is tighter
        {std::nullopt, "400000 100000\n", 15, 4},
        {std::nullopt, "max 100000\n", 15, 15},
        {std::nullopt, std::nullopt, 15, 15},
        {std::nullopt, std::nullopt, 1, 1},
        {std::nullopt, std::nullopt, 0, 1}, // the standard library does not know
        {0, std::nullopt, 8, 8},            // an empty mask is no answer
        {15, "", 15, 15},                   // nor is a text that cannot be read
        {15, "fast 100000", 15, 15},
        {15, "200000", 15, 15},
        {15, "0 100000", 15, 15},
        {15, "200000 0", 15, 15},
        {15, "-200000 100000", 15, 15},
        {15, "200000 100000 7", 15, 15},
        {15, " 300000 100000 \n", 15, 3},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DefaultWorkers(c.mask, c.cpuMax, c.hardware), c.workers)
            << "mask " << (c.mask ? std::to_string(*c.mask) : "unknown") << ", cpu.max \""
            << (c.cpuMax ? std::string(*c.cpuMax) : "none") << "\", " << c.hardware << " hardware threads";
}

TEST(WorkerThreadsTest, ThisProcessStartsAtLeastOneWorker) { EXPECT_GE(DefaultWorkers(), 1); }

} // namespace
} // namespace vantrel
