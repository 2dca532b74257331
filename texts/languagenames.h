// Languages as a reader knows them: a language tag as fontconfig writes it
// ("zh-cn", "und-zsye") named in the window's language, and a line of the
// language's own letters to try a font with, both from CLDR through ICU.
#pragma once

#include <QLocale>
#include <QString>

#include <string>

namespace typeglass {

// `tag` named in the language of `locale`: "Chinese (China)" for "zh-cn",
// the script alone for an undetermined language ("Emoji" for "und-zsye");
// the tag itself where ICU knows no name for it.
QString LanguageName(const std::string &tag, const QLocale &locale);

// The first letters of the language's exemplars, as a sample text: a
// letter of two cases as its capital and its small letter ("AaBbCc…"), at
// most `letters` of them. Empty when ICU has no exemplars of the language.
QString LanguageSampleText(const std::string &tag, int letters);

} // namespace typeglass
