// Bounds this process sets on itself before it reads anything, since file
// managers run it on every font file that arrives, unasked: its address
// space, its processor time, and no core file when a bound ends it. The
// drawing layer's own limits keep every real and every known hostile file
// far inside them; these hold for the ones nobody has thought of.
#pragma once

#include "platform/status.h"

#include <cstdint>
#include <string>

namespace typeglass {

// Address space: the drawing layer reads a file of up to 256 MiB and gives
// FreeType 192 MiB; real fonts take a few tens of megabytes.
constexpr std::uint64_t AddressSpaceLimit = std::uint64_t(512) << 20;
// Processor time, in seconds: a drawing stops after one second of work, and
// a real font takes a few tens of milliseconds from start to end. At the
// limit the kernel ends the process (SIGXCPU), a second later for certain
// (SIGKILL).
constexpr std::uint64_t ProcessorSeconds = 5;

// Sets the bounds, never raising one already lower; why not, when the
// system refuses. At the processor time's bound the process writes
// `stoppedLine` (one line, said in full before any file is read) to its
// standard error and exits with status 1.
Status LimitThisProcess(const std::string &stoppedLine);

} // namespace typeglass
