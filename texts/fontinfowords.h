// Words for the facts of a font file's information, shared by its plain text
// and the information window's tables.
#pragma once

#include "fontfiles/fontinfo.h"

#include <QString>

#include <cstdint>
#include <string_view>

namespace typeglass {

// UTF-8 text of the reader's as a string to show.
QString Words(std::string_view text);
// "0x" and `digits` upper-case hex digits.
QString Hex(quint32 value, int digits);
// Words of a font's facts that the file reader gives (fontfiles/fontwords.h),
// in the user's language.
QString FontWords(std::string_view words);
// `value`, and in brackets what it means when there are fact words for it.
QString Described(std::uint16_t value, std::string_view words);
// The words for a table that is not whole, or nothing.
QString StateWords(TableState state);

// The registered name of a variation axis in the user's language ("Weight"
// for "wght"); empty for a tag the registry lacks.
QString RegisteredAxisName(const QString &tag);

// What name ID `nameID` of `info` names: its meaning where the naming table
// defines one, else what the face's tables use it for ("Weight (fvar axis
// wght)"), else that it is not defined.
QString NameMeaning(const FontInfo &info, std::uint16_t nameID);

} // namespace typeglass
