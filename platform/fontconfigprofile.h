// The profile of installed fonts, built from fontconfig: its [fonts] section
// has, for every installed file with TrueType outlines, one key
// "<full name> (TrueType)" for each full name fontconfig reports and one for
// the full name this program's own reader gives the file, with the file's
// path as value. It is rebuilt whenever fontconfig's configuration changes.
#pragma once

#include "profile.h"

#include <string>
#include <unordered_map>
#include <vector>
#include <unordered_set>

struct _FcConfig;

namespace typeglass {

class FontconfigProfile final : public Profile {
public:
    FontconfigProfile();
    ~FontconfigProfile() override;
    FontconfigProfile(const FontconfigProfile &) = delete;
    FontconfigProfile &operator=(const FontconfigProfile &) = delete;

    std::string GetProfileString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) override;

    // Reloads fontconfig's configuration now, so that fonts installed or
    // removed a moment ago are seen at the next lookup.
    void Reload();

    // Every installed file with a key for `fullName`.
    std::vector<std::string> FilesProviding(const std::string &fullName);

private:
    void ensureCurrent();
    void build();
    void addReaderNames();
    void addKey(const std::string &fullName, const std::string &file);

    _FcConfig *m_config = nullptr;
    std::unordered_multimap<std::string, std::string> m_fonts; // folded key -> file
    std::unordered_set<std::string> m_files;
    bool m_haveReaderNames = false;
};

} // namespace typeglass
