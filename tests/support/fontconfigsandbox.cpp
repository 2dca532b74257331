/*
 * Builds a throwaway folder tree with a fonts.conf of its own and points the process's environment
 * at it, so that a fontconfig loaded afterwards reads that configuration and the two font folders
 * it names. Fonts then arrive through install, which writes into the first folder only.
 */
#include "fontconfigsandbox.h"

#include <cstdlib>
#include <filesystem>

namespace typeglass::test {

FontconfigSandbox::FontconfigSandbox()
    : m_fontDir(m_root.file("fonts")), m_systemDir(m_root.file("system")), m_configFile(m_root.file("fonts.conf")),
      m_configHome(m_root.file("config"))
{
    // Only the font folders are made here. The cache folder and the configuration home are just
    // paths so far, and ignore_missing lets the include find no conf.d.
    std::filesystem::create_directory(m_fontDir);
    std::filesystem::create_directory(m_systemDir);
    const std::string config = "<?xml version=\"1.0\"?>\n"
                               "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                               "<fontconfig>\n"
                               "  <dir>" + m_fontDir + "</dir>\n"
                               "  <dir>" + m_systemDir + "</dir>\n"
                               "  <cachedir>" + m_root.file("cache") + "</cachedir>\n"
                               "  <include ignore_missing=\"yes\" prefix=\"xdg\">fontconfig/conf.d</include>\n"
                               "</fontconfig>\n";
    WriteFile(m_configFile, BytesOf(config));
    ::setenv("FONTCONFIG_FILE", m_configFile.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", m_configHome.c_str(), 1);
}

std::string FontconfigSandbox::install(const std::string &source, const std::string &name)
{
    return install(ReadFile(source), name);
}

std::string FontconfigSandbox::install(const Bytes &bytes, const std::string &name)
{
    const std::string path = m_fontDir + "/" + name;
    // Nothing tells fontconfig of the new file.
    WriteFile(path, bytes);
    return path;
}

std::string SystemFont(const std::string &relativeToTrueType)
{
    const std::string path = "/usr/share/fonts/truetype/" + relativeToTrueType;
    // An empty result lets a test tell a missing font from a path.
    return std::filesystem::exists(path) ? path : std::string();
}

} // namespace typeglass::test
