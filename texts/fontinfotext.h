// The text of the font information window: every fact of a font file's
// information in readable lines, damaged tables said to be damaged.
#pragma once

#include "fontfiles/fontinfo.h"

#include <QString>

namespace typeglass {

// How text that came from outside (the file's names and vendor ID, the
// characters of the sample text) is shown: as it is in the window; a console
// program escapes what would act on the terminal.
using ShowOutsideText = QString (*)(const QString &text);

// `path` is shown as given; the characters of `sampleText` the font lacks
// are listed, none when it is empty.
QString FontInfoText(const FontInfo &info, const QString &path, const QString &sampleText,
                     ShowOutsideText show = nullptr);

} // namespace typeglass
