// The languages a face supports as fontconfig judges them: the language
// tags ("en", "de", "zh-cn", "und-zsye") of the orthographies whose every
// character the face maps.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace typeglass {

class FontLanguages {
public:
    virtual ~FontLanguages() = default;
    // The languages of face `face` of a font file held whole in `bytes`,
    // sorted, each once: those fontconfig's query of the face gives, as
    // fc-query gives them for the file. Empty when fontconfig does not take
    // the face for a font. Reads nothing but `bytes`; safe on any thread.
    virtual std::vector<std::string> LanguagesOf(std::span<const std::uint8_t> bytes, std::uint32_t face) const = 0;
};

// Whether a face of `languages` supports `language` as fontconfig's listing
// judges it (fc-list :lang=LANGUAGE): one of its tags is the language
// itself, or one of the two lacks the territory the other adds after a '-'
// ("zh" is supported by a face of "zh-cn", "pt-br" by one of "pt"), letters
// in any case. Other spellings are not taken for the same ("zh_CN" is
// nothing), as fontconfig takes none.
inline bool SupportsLanguage(const std::vector<std::string> &languages, std::string_view language)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c; };
    const auto contains = [&lower](std::string_view tag, std::string_view wanted) {
        std::size_t n = 0;
        while (n < tag.size() && n < wanted.size() && lower(tag[n]) == lower(wanted[n]))
            ++n;
        if (n == tag.size() && n == wanted.size())
            return true;
        // One ends where the other goes on with a territory.
        return (n == wanted.size() && tag[n] == '-') || (n == tag.size() && wanted[n] == '-');
    };
    if (language.empty())
        return false;
    for (const std::string &tag : languages) {
        if (contains(tag, language))
            return true;
    }
    return false;
}

} // namespace typeglass
