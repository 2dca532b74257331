// The text of the font information window: every fact of a font file's
// information in readable lines, damaged tables said to be damaged.
#pragma once

#include "fontfiles/fontinfo.h"

#include <QString>

namespace typeglass {

QString FontInfoText(const FontInfo &info, const QString &path, const QString &sampleText);

} // namespace typeglass
