// Why a file could not be read whole, in words for a message.
#pragma once

#include "fontfiles/bytesource.h"

#include <QString>

#include <cstdint>

namespace typeglass {

// "not a regular file", "larger than 256 MiB", or the system's reason
// ("Permission denied"); empty when the file was read. `maxSize` is the limit
// it was read with.
QString ReadProblemText(const WholeFile &file, std::uint64_t maxSize);

} // namespace typeglass
