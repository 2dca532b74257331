#include "memorysettings.h"

#include <malloc.h>

namespace typeglass {

namespace {

constexpr int LargeBuffer = 256 * 1024;

} // namespace

void ReturnLargeBuffersToTheSystem()
{
    // Setting the threshold also stops glibc from moving it.
    mallopt(M_MMAP_THRESHOLD, LargeBuffer);
}

} // namespace typeglass
