/*
 * Turns a language tag into a name to show and into a short line of that language's letters, both
 * by way of ICU. A name is found in two steps: the tag becomes an ICU locale ID, and the ID is
 * then named in the language of the given QLocale. Where either step fails the tag itself comes
 * back, so a caller has text to show for any tag that has some.
 */
#include "texts/languagenames.h"

#include "texts/exemplarletters.h"

#include <unicode/uchar.h>
#include <unicode/uloc.h>

#include <array>

namespace typeglass {

namespace {

// ICU's locale ID of a language tag; empty when it takes none.
std::string LocaleOf(const std::string &tag)
{
    std::array<char, ULOC_FULLNAME_CAPACITY> locale{};
    UErrorCode error = U_ZERO_ERROR;
    uloc_forLanguageTag(tag.c_str(), locale.data(), int32_t(locale.size()), nullptr, &error);
    // The array is read below as a C string, so an ID that fills it with no room for the
    // terminator counts as a failure.
    if (U_FAILURE(error) || error == U_STRING_NOT_TERMINATED_WARNING)
        return {};
    return locale.data();
}

} // namespace

QString LanguageName(const std::string &tag, const QLocale &locale)
{
    const std::string id = LocaleOf(tag);
    if (id.empty())
        return QString::fromStdString(tag);
    const std::string display = locale.name().toStdString();
    std::array<char, ULOC_LANG_CAPACITY> language{};
    UErrorCode error = U_ZERO_ERROR;
    uloc_getLanguage(id.c_str(), language.data(), int32_t(language.size()), &error);
    const bool undetermined = U_SUCCESS(error) && (std::string_view(language.data()) == "und" || language[0] == '\0');
    std::array<UChar, 256> name{};
    // ICU functions return at once when handed a failed code, so the code is cleared before the
    // next call.
    error = U_ZERO_ERROR;
    const int32_t length = undetermined ? uloc_getDisplayScript(id.c_str(), display.c_str(), name.data(), int32_t(name.size()), &error)
                                        : uloc_getDisplayName(id.c_str(), display.c_str(), name.data(), int32_t(name.size()), &error);
    if (U_FAILURE(error) || error == U_STRING_NOT_TERMINATED_WARNING || length <= 0)
        return QString::fromStdString(tag);
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(name.data()), length);
}

QString LanguageSampleText(const std::string &tag, int letters)
{
    QString text;
    int taken = 0;
    for (const char32_t letter : LanguageLetters(tag)) {
        if (taken == letters)
            break;
        const UChar32 capital = u_toupper(UChar32(letter));
        // A capital of the exemplars comes with its small letter already.
        if (UChar32(letter) != u_tolower(UChar32(letter)))
            continue;
        if (capital != UChar32(letter)) {
            const char32_t shown = char32_t(capital);
            text += QString::fromUcs4(&shown, 1);
        }
        text += QString::fromUcs4(&letter, 1);
        // A pair counts once: with `letters` at 3 the line can be "AaBbCc", six characters long.
        ++taken;
    }
    return text;
}

} // namespace typeglass
