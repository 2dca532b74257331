/*
 * Tries each wildcard of the list in turn and stops at the first that matches. One with a full
 * stop has its two parts matched separately, and one without is matched against the whole name.
 * The matching itself is recursive and works on views of the caller's strings, so no text is
 * copied.
 */
#include "wildcard.h"

namespace typeglass {

namespace {

char FoldCase(char c)
{
    // Only A to Z are folded; other bytes are compared as they are.
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

bool MatchesPart(std::string_view text, std::string_view wildcard)
{
    if (wildcard.empty())
        return text.empty();
    if (wildcard.front() == '*') {
        // The '*' is tried against every length, from nothing up to all the remaining text, so a
        // final '*' also matches an empty rest.
        for (std::size_t skip = 0; skip <= text.size(); ++skip) {
            if (MatchesPart(text.substr(skip), wildcard.substr(1)))
                return true;
        }
        return false;
    }
    if (text.empty())
        return false;
    if (wildcard.front() != '?' && FoldCase(wildcard.front()) != FoldCase(text.front()))
        return false;
    return MatchesPart(text.substr(1), wildcard.substr(1));
}

struct Parts {
    std::string_view name;
    std::string_view extension;
    bool dotted;
};

Parts SplitAtLastDot(std::string_view text)
{
    const auto dot = text.rfind('.');
    if (dot == std::string_view::npos)
        return {text, {}, false};
    return {text.substr(0, dot), text.substr(dot + 1), true};
}

bool MatchesOne(std::string_view name, std::string_view wildcard)
{
    const Parts file = SplitAtLastDot(name);
    const Parts pattern = SplitAtLastDot(wildcard);
    // Without a full stop, "font*" also matches "font.ttf".
    if (!pattern.dotted)
        return MatchesPart(name, wildcard);
    // "*.ttf" asks for an extension: a name without one has an empty one.
    return MatchesPart(file.name, pattern.name) && MatchesPart(file.dotted ? file.extension : std::string_view{}, pattern.extension);
}

} // namespace

bool MatchesWildcard(std::string_view name, std::string_view wildcards)
{
    for (;;) {
        // An empty entry, as after a trailing ';', matches only an empty name.
        const auto separator = wildcards.find(';');
        if (MatchesOne(name, wildcards.substr(0, separator)))
            return true;
        if (separator == std::string_view::npos)
            return false;
        wildcards.remove_prefix(separator + 1);
    }
}

} // namespace typeglass
