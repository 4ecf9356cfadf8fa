#pragma once

// Std
#include <optional>
#include <string_view>

namespace vantrel {

// How many workers the random search starts: one a processor this process may use, at
// least one. The window's thread sleeps while they work, and they run behind it. maskProcessors: the processors in its
// affinity mask, when known; cpuMax: the text of its cgroup's cpu.max ("max 100000", or a
// quota and a period in microseconds, "200000 100000"), when there is one, which allows
// ceil(quota / period) processors' time; hardwareThreads: what the standard library
// reports, used only when neither of the others says anything.
int DefaultWorkers(std::optional<int> maskProcessors, std::optional<std::string_view> cpuMax,
                   unsigned hardwareThreads);

// The same from what this process reads of its system now.
int DefaultWorkers();

// Names the calling thread in top, ps and debuggers, in at most 15 characters; where that
// cannot be done, the thread keeps the process's name.
void NameThisThread(std::string_view name);

// The name a worker thread goes by.
inline constexpr std::string_view WorkerThreadName = "vantrel-worker";
void NameThisThreadAsWorker();

// Puts the calling thread behind the window's thread and the rest of the desktop in the
// scheduler's order; where that cannot be done, nothing changes.
void LowerThisThreadsPriority();

} // namespace vantrel
