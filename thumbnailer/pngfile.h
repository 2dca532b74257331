// A picture written as a PNG file whole or not at all: encoded in memory,
// written to a hidden temporary file in the destination's folder, and given
// the destination's name only once complete, in place of a file of that
// name. A run that fails or is killed part-way leaves no partial picture.
#pragma once

#include "platform/status.h"

#include <QImage>

#include <string>

namespace typeglass {

Status WritePngFile(const QImage &image, const std::string &path);

} // namespace typeglass
