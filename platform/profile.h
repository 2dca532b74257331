// The profile: sections of key=value entries, read by section and key with
// letter case ignored in both.
#pragma once

#include <string>
#include <string_view>

namespace typeglass {

class Profile {
public:
    virtual ~Profile() = default;
    // The value of `key` in `section`, or `defaultValue` when the section or
    // the key is absent.
    virtual std::string GetProfileString(std::string_view section, std::string_view key,
                                         std::string_view defaultValue) = 0;
    // Looks now for entries other programs changed, rather than when the
    // profile would next look by itself; called before acting on an entry.
    virtual void BringUpToDate() = 0;
};

// Section and key matching: ASCII letters compare without regard to case.
inline std::string FoldProfileName(std::string_view name)
{
    std::string folded(name);
    for (char &c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = char(c + ('a' - 'A'));
    }
    return folded;
}

} // namespace typeglass
