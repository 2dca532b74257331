#include "processlimits.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string>

namespace typeglass {

namespace {

// AddressSanitizer reserves terabytes of address space for its shadow
// memory before main starts, so a build with it bounds only time.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool BoundsAddressSpace = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool BoundsAddressSpace = false;
#else
constexpr bool BoundsAddressSpace = true;
#endif
#else
constexpr bool BoundsAddressSpace = true;
#endif

// Lowers resource `resource` to `soft`, and its hard limit to `hard`; a
// limit already lower stays.
Status Lower(int resource, rlim_t soft, rlim_t hard, const char *what)
{
    rlimit limit{};
    if (::getrlimit(resource, &limit) != 0)
        return Status::Failed(std::string("cannot bound its ") + what + ": " + std::strerror(errno));
    limit.rlim_max = std::min(limit.rlim_max, hard);
    limit.rlim_cur = std::min({limit.rlim_cur, soft, limit.rlim_max});
    if (::setrlimit(resource, &limit) != 0)
        return Status::Failed(std::string("cannot bound its ") + what + ": " + std::strerror(errno));
    return Status::Done();
}

// The line said when the processor time runs out, held where the signal
// handler can write it without allocating.
std::array<char, 8192> StoppedLine{};
std::size_t StoppedLineLength = 0;

// Only async-signal-safe calls: the line as it was set, then the exit.
extern "C" void SayStoppedAndExit(int)
{
    std::size_t written = 0;
    while (written < StoppedLineLength) {
        const ssize_t step = ::write(STDERR_FILENO, StoppedLine.data() + written, StoppedLineLength - written);
        if (step <= 0)
            break;
        written += std::size_t(step);
    }
    ::_exit(1);
}

Status SayWhenStopped(const std::string &line)
{
    // A line longer than the room is cut, and still ends the line.
    StoppedLineLength = std::min(line.size(), StoppedLine.size() - 1);
    std::copy_n(line.begin(), StoppedLineLength, StoppedLine.begin());
    if (StoppedLineLength == StoppedLine.size() - 1)
        StoppedLine[StoppedLineLength++] = '\n';
    struct sigaction action{};
    action.sa_handler = SayStoppedAndExit;
    sigemptyset(&action.sa_mask);
    if (::sigaction(SIGXCPU, &action, nullptr) != 0)
        return Status::Failed(std::string("cannot say why it stops: ") + std::strerror(errno));
    return Status::Done();
}

} // namespace

Status LimitThisProcess(const std::string &stoppedLine)
{
    if (Status said = SayWhenStopped(stoppedLine); !said.Ok())
        return said;
    if (Status core = Lower(RLIMIT_CORE, 0, 0, "core file"); !core.Ok())
        return core;
    if (Status time = Lower(RLIMIT_CPU, ProcessorSeconds, ProcessorSeconds + 1, "processor time"); !time.Ok())
        return time;
    if (BoundsAddressSpace)
        return Lower(RLIMIT_AS, AddressSpaceLimit, AddressSpaceLimit, "memory");
    return Status::Done();
}

} // namespace typeglass
