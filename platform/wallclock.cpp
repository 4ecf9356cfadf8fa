// own
#include "wallclock.h"

// Std
#include <ctime>

namespace vantrel {

namespace {

std::tm localNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

} // namespace

std::uint32_t SecondsSinceMidnight()
{
    const std::tm local = localNow();
    // Worked from the local clock's reading, not from elapsed time: 01:02:03 gives 3600 + 120 + 3
    // = 3723.
    return static_cast<std::uint32_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
}

} // namespace vantrel
