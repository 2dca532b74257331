#include "processlimits.h"

#include <sys/resource.h>

#include <algorithm>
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

} // namespace

Status LimitThisProcess()
{
    if (Status core = Lower(RLIMIT_CORE, 0, 0, "core file"); !core.Ok())
        return core;
    if (Status time = Lower(RLIMIT_CPU, ProcessorSeconds, ProcessorSeconds + 1, "processor time"); !time.Ok())
        return time;
    if (BoundsAddressSpace)
        return Lower(RLIMIT_AS, AddressSpaceLimit, AddressSpaceLimit, "memory");
    return Status::Done();
}

} // namespace typeglass
