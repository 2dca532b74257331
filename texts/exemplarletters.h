// The letters a script is written with, as its most likely language writes
// it: the exemplar characters CLDR gives that language, through ICU, so that
// no table of our own says what Arabic or Thai is written with.
#pragma once

#include <string>

namespace typeglass {

// The standard exemplar letters of `script` (one of ICU's script codes), as
// single characters of that script: of the language ICU's likely subtags
// give "und-" and the script's ISO 15924 code ("und-Arab": ar_Arab_EG), or
// of that language alone where ICU has no data for the pair (zh_Hani_CN:
// zh). Letters without a canonical decomposition come first, each part in
// the exemplars' order, so that a line starts with the plain letters (α
// before ά). Empty when ICU has no exemplars of the script. Looked up once
// per script and kept; safe to call from several threads.
const std::u32string &ExemplarLetters(int script);

// The standard exemplar letters CLDR gives the language of a language tag
// ("de", "zh-cn", "sr"), of every script, plain letters first as above.
// Empty when ICU has none. Safe to call from several threads.
std::u32string LanguageLetters(const std::string &tag);

} // namespace typeglass
