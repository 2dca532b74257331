// What a specimen says of a face besides its lines: its full name, version
// and licence, as a reader is shown them first.
#pragma once

#include "fontfiles/fontinfo.h"

#include <QString>

namespace typeglass {

struct SpecimenFacts {
    QString fullName; // the catalogue's full name; empty when the face has none
    QString version;  // name ID 5
    QString licence;  // name ID 13, on one line
    QString licenceUrl; // name ID 14
};

SpecimenFacts SpecimenFactsOf(const FontInfo &info);

} // namespace typeglass
