// own
#include "workerthreads.h"

// Std
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace vantrel {

namespace {

// How many nice levels below the window's thread the workers run: the scheduler then
// gives the window's thread about nine times a worker's share of a processor they share.
constexpr int WorkerNiceness = 10;

std::string_view trimmed(std::string_view text)
{
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

// The processors' time cpu.max allows, rounded up; nothing for "max" or a text it cannot read.
std::optional<int> quotaProcessors(std::string_view text)
{
    text = trimmed(text);
    const std::size_t gap = text.find(' ');
    if (gap == std::string_view::npos)
        return std::nullopt;
    const std::string_view quotaText = text.substr(0, gap);
    const std::string_view periodText = trimmed(text.substr(gap + 1));
    if (quotaText == "max")
        return std::nullopt;
    const auto number = [](std::string_view digits) -> std::optional<std::uint64_t> {
        std::uint64_t value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (error != std::errc{} || end != digits.data() + digits.size() || value == 0)
            return std::nullopt;
        return value;
    };
    const std::optional<std::uint64_t> quota = number(quotaText);
    const std::optional<std::uint64_t> period = number(periodText);
    if (!quota || !period)
        return std::nullopt;
    const std::uint64_t processors = (*quota + *period - 1) / *period;
    return static_cast<int>(std::min<std::uint64_t>(processors, 1u << 20));
}

#ifdef __linux__
std::optional<std::string> fileText(const std::string &path)
{
    std::ifstream file(path);
    if (!file)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The cpu.max of this process's own cgroup (v2), else of the hierarchy's root as a
// container sees it.
std::optional<std::string> cpuMaxText()
{
    if (const std::optional<std::string> groups = fileText("/proc/self/cgroup")) {
        std::string_view rest = *groups;
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            const std::string_view line = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
            if (line.substr(0, 3) != "0::")
                continue;
            const std::string_view path = trimmed(line.substr(3));
            if (path.empty() || path == "/" || path.find("..") != std::string_view::npos)
                break;
            if (std::optional<std::string> text = fileText("/sys/fs/cgroup" + std::string(path) + "/cpu.max"))
                return text;
            break;
        }
    }
    return fileText("/sys/fs/cgroup/cpu.max");
}

std::optional<int> maskProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0)
        return std::nullopt;
    const int count = CPU_COUNT(&set);
    return count > 0 ? std::optional<int>(count) : std::nullopt;
}
#endif

} // namespace

int DefaultWorkers(std::optional<int> maskProcessors, std::optional<std::string_view> cpuMax, unsigned hardwareThreads)
{
    std::optional<int> processors;
    if (maskProcessors && *maskProcessors > 0)
        processors = *maskProcessors;
    if (cpuMax) {
        if (const std::optional<int> quota = quotaProcessors(*cpuMax))
            processors = processors ? std::min(*processors, *quota) : *quota;
    }
    const int count = processors ? *processors : static_cast<int>(std::min<unsigned>(hardwareThreads, 1u << 20));
    return std::max(1, count);
}

int DefaultWorkers()
{
#ifdef __linux__
    const std::optional<std::string> cpuMax = cpuMaxText();
    return DefaultWorkers(maskProcessors(), cpuMax ? std::optional<std::string_view>(*cpuMax) : std::nullopt,
                        std::thread::hardware_concurrency());
#else
    return DefaultWorkers(std::nullopt, std::nullopt, std::thread::hardware_concurrency());
#endif
}

void NameThisThread(std::string_view name)
{
#ifdef __linux__
    // A failure (a name over 15 characters) leaves the process's name.
    (void)pthread_setname_np(pthread_self(), std::string(name).c_str());
#else
    (void)name;
#endif
}

void NameThisThreadAsWorker() { NameThisThread(WorkerThreadName); }

void LowerThisThreadsPriority()
{
#ifdef __linux__
    // On Linux a nice value belongs to a thread, named by its thread id.
    const auto self = static_cast<id_t>(gettid());
    errno = 0;
    const int now = getpriority(PRIO_PROCESS, self);
    if (now == -1 && errno != 0)
        return;
    // A refusal (a sandbox, say) only leaves the thread where it was.
    (void)setpriority(PRIO_PROCESS, self, std::min(19, now + WorkerNiceness));
#endif
}

} // namespace vantrel
