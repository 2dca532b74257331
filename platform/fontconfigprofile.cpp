#include "fontconfigprofile.h"

#include "fontfiles/namereader.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>

namespace typeglass {

namespace {
constexpr std::string_view FontsSection = "fonts";
constexpr std::string_view KeySuffix = " (TrueType)";
} // namespace

FontconfigProfile::FontconfigProfile() = default;

FontconfigProfile::~FontconfigProfile()
{
    if (m_config)
        FcConfigDestroy(m_config);
}

void FontconfigProfile::Reload()
{
    FcInitReinitialize();
    ensureCurrent();
}

void FontconfigProfile::ensureCurrent()
{
    // FcInitBringUptoDate looks for changes at most once per rescan interval
    // and swaps in a new configuration when it finds any. Holding a reference
    // to the one the keys came from keeps its address from being reused.
    if (m_config)
        FcInitBringUptoDate();
    FcConfig *current = FcConfigGetCurrent();
    if (current == m_config)
        return;
    if (m_config)
        FcConfigDestroy(m_config);
    m_config = FcConfigReference(current);
    build();
}

void FontconfigProfile::addKey(const std::string &fullName, const std::string &file)
{
    m_fonts.emplace(FoldProfileName(fullName + std::string(KeySuffix)), file);
}

void FontconfigProfile::build()
{
    m_fonts.clear();
    m_files.clear();
    m_haveReaderNames = false;
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FONTFORMAT, reinterpret_cast<const FcChar8 *>("TrueType"));
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, FC_FULLNAME, nullptr);
    FcFontSet *set = FcFontList(m_config, pattern, objects);
    for (int i = 0; set && i < set->nfont; ++i) {
        FcChar8 *file = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
            continue;
        const std::string path(reinterpret_cast<const char *>(file));
        m_files.insert(path);
        FcChar8 *fullName = nullptr;
        for (int n = 0; FcPatternGetString(set->fonts[i], FC_FULLNAME, n, &fullName) == FcResultMatch; ++n)
            addKey(reinterpret_cast<const char *>(fullName), path);
    }
    if (set)
        FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
}

void FontconfigProfile::addReaderNames()
{
    // Fontconfig often prefers another record than the reader does; the
    // reader's own name must find the file too. An empty name (a collection,
    // an unreadable file) adds nothing, or every unreadable font would count
    // as installed.
    m_haveReaderNames = true;
    NameReader reader;
    for (const std::string &file : m_files) {
        reader.ReadFontName(file);
        if (!reader.FontName().empty())
            addKey(reader.FontName(), file);
    }
}

std::vector<std::string> FontconfigProfile::FilesProviding(const std::string &fullName)
{
    ensureCurrent();
    if (!m_haveReaderNames)
        addReaderNames();
    std::vector<std::string> files;
    const auto [first, last] = m_fonts.equal_range(FoldProfileName(fullName + std::string(KeySuffix)));
    for (auto entry = first; entry != last; ++entry) {
        if (std::find(files.begin(), files.end(), entry->second) == files.end())
            files.push_back(entry->second);
    }
    return files;
}

std::string FontconfigProfile::GetProfileString(std::string_view section, std::string_view key,
                                                std::string_view defaultValue)
{
    if (FoldProfileName(section) != FontsSection)
        return std::string(defaultValue);
    ensureCurrent();
    const std::string folded = FoldProfileName(key);
    auto found = m_fonts.find(folded);
    // The reader's names are only needed for a key fontconfig's names lack,
    // so a folder of installed fonts never pays for reading them.
    if (found == m_fonts.end() && !m_haveReaderNames) {
        addReaderNames();
        found = m_fonts.find(folded);
    }
    return found == m_fonts.end() ? std::string(defaultValue) : found->second;
}

} // namespace typeglass
