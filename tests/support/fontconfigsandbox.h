// A fontconfig configuration of its own for one test process: two font
// folders and a cache folder inside a temporary directory, and the user's
// configuration folder ($XDG_CONFIG_HOME/fontconfig/conf.d, included as the
// system's 50-user.conf includes it). It must be made before anything in
// the process uses fontconfig.
#pragma once

#include "sfntbuilder.h"

#include <string>

namespace typeglass::test {

class FontconfigSandbox {
public:
    FontconfigSandbox();

    const std::string &fontDir() const { return m_fontDir; }
    // A second font folder, standing for the fonts of the whole system.
    const std::string &systemDir() const { return m_systemDir; }
    const std::string &configFile() const { return m_configFile; }
    // The XDG_CONFIG_HOME it sets.
    const std::string &configHome() const { return m_configHome; }
    // Copies a file into the font folder under `name`; yields its path.
    std::string install(const std::string &source, const std::string &name);
    std::string install(const Bytes &bytes, const std::string &name);

private:
    TempDir m_root;
    std::string m_fontDir;
    std::string m_systemDir;
    std::string m_configFile;
    std::string m_configHome;
};

// A real font of Debian's packages, or empty when it is not installed.
std::string SystemFont(const std::string &relativeToTrueType);

} // namespace typeglass::test
