/*
 * Collects from ICU's locale data the letters a language or a script is ordinarily written with.
 * Both entry points end in the same walk over one locale's standard exemplar set and the same
 * reordering, which puts letters without a decomposition first. A language tag is converted
 * straight to its locale, while a script must first be resolved to its likeliest one. Answers for
 * scripts are kept behind a lock; those for languages are worked out on each call. Where ICU has
 * no data to give, the answer is empty.
 */
#include "texts/exemplarletters.h"

#include <unicode/uchar.h>
#include <unicode/uloc.h>
#include <unicode/ulocdata.h>
#include <unicode/unorm2.h>
#include <unicode/uscript.h>
#include <unicode/uset.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace typeglass {

namespace {

struct SetCloser {
    void operator()(USet *set) const { uset_close(set); }
};
struct LocaleDataCloser {
    void operator()(ULocaleData *data) const { ulocdata_close(data); }
};

// The letters of `script` (of any script for USCRIPT_INVALID_CODE) among
// the standard exemplars of `locale`, in the set's order; its strings ("ch"
// of some languages) are left out.
std::u32string LettersOfLocale(const char *locale, UScriptCode script)
{
    UErrorCode error = U_ZERO_ERROR;
    const std::unique_ptr<ULocaleData, LocaleDataCloser> data(ulocdata_open(locale, &error));
    if (U_FAILURE(error))
        return {};
    const std::unique_ptr<USet, SetCloser> set(uset_openEmpty());
    ulocdata_getExemplarSet(data.get(), set.get(), 0, ULOCDATA_ES_STANDARD, &error);
    if (U_FAILURE(error))
        return {};
    std::u32string letters;
    const int32_t items = uset_getItemCount(set.get());
    for (int32_t item = 0; item < items; ++item) {
        UChar32 first = 0;
        UChar32 last = 0;
        // Fresh for each item: a string item measured against no buffer leaves an overflow error,
        // and ICU calls handed a failed code do nothing.
        UErrorCode itemError = U_ZERO_ERROR;
        // A string item has a length; a range has none.
        if (uset_getItem(set.get(), item, &first, &last, nullptr, 0, &itemError) != 0 || U_FAILURE(itemError))
            continue;
        for (UChar32 c = first; c <= last; ++c) {
            UErrorCode scriptError = U_ZERO_ERROR;
            // Marks and other non-letters in the set are dropped too. With a script given, so are
            // letters ICU assigns to another one.
            if (u_isalpha(c) && (script == USCRIPT_INVALID_CODE || (uscript_getScript(c, &scriptError) == script && U_SUCCESS(scriptError))))
                letters += char32_t(c);
        }
    }
    return letters;
}

bool Decomposes(char32_t c)
{
    UErrorCode error = U_ZERO_ERROR;
    const UNormalizer2 *nfd = unorm2_getNFDInstance(&error);
    std::array<UChar, 32> decomposition{};
    // The length is negative for a character with no decomposition: "ä" gives 2 and counts, "æ"
    // does not.
    return U_SUCCESS(error) && unorm2_getDecomposition(nfd, UChar32(c), decomposition.data(), int32_t(decomposition.size()), &error) > 0;
}

void PlainLettersFirst(std::u32string &letters)
{
    // Stable, so each group keeps the set's order: a, z, ä, æ becomes a, z, æ, ä.
    std::stable_partition(letters.begin(), letters.end(), [](char32_t c) { return !Decomposes(c); });
}

std::u32string LookUpExemplarLetters(UScriptCode script)
{
    const char *code = uscript_getShortName(script);
    if (!code)
        return {};
    // Cyrillic gives "und-Cyrl", which likely subtags fill out to "ru_Cyrl_RU".
    const std::string undetermined = std::string("und-") + code;
    std::array<char, ULOC_FULLNAME_CAPACITY> likely{};
    UErrorCode error = U_ZERO_ERROR;
    uloc_addLikelySubtags(undetermined.c_str(), likely.data(), int32_t(likely.size()), &error);
    // A result that exactly fills the buffer is only a warning to ICU, but has no terminator and
    // can't be passed on as a C string.
    if (U_FAILURE(error) || error == U_STRING_NOT_TERMINATED_WARNING)
        return {};
    std::u32string letters = LettersOfLocale(likely.data(), script);
    // The full locale had no letters of this script, so its bare language is tried.
    if (letters.empty()) {
        std::array<char, ULOC_LANG_CAPACITY> language{};
        uloc_getLanguage(likely.data(), language.data(), int32_t(language.size()), &error);
        if (U_SUCCESS(error) && error != U_STRING_NOT_TERMINATED_WARNING)
            letters = LettersOfLocale(language.data(), script);
    }
    PlainLettersFirst(letters);
    return letters;
}

} // namespace

std::u32string LanguageLetters(const std::string &tag)
{
    std::array<char, ULOC_FULLNAME_CAPACITY> locale{};
    UErrorCode error = U_ZERO_ERROR;
    uloc_forLanguageTag(tag.c_str(), locale.data(), int32_t(locale.size()), nullptr, &error);
    if (U_FAILURE(error) || error == U_STRING_NOT_TERMINATED_WARNING)
        return {};
    std::u32string letters = LettersOfLocale(locale.data(), USCRIPT_INVALID_CODE);
    PlainLettersFirst(letters);
    return letters;
}

const std::u32string &ExemplarLetters(int script)
{
    static std::mutex lock;
    // Never erased: a reference to an entry stays good after the lock.
    static std::map<int, std::u32string> known;
    const std::lock_guard guard(lock);
    const auto found = known.find(script);
    if (found != known.end())
        return found->second;
    // Looked up with the lock held, so concurrent callers wait rather than repeat the work. An
    // empty answer is kept as well.
    return known.emplace(script, LookUpExemplarLetters(UScriptCode(script))).first->second;
}

} // namespace typeglass
