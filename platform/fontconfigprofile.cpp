#include "fontconfigprofile.h"

#include "fontfiles/namereader.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <numeric>
#include <string_view>

namespace typeglass {

namespace {
constexpr std::string_view FontsSection = "fonts";
constexpr std::string_view KeySuffix = " (TrueType)";

// The formats of fonts in sfnt files, as fontconfig names them: TrueType
// outlines, and PostScript outlines in OpenType (.otf, .otc).
bool IsSfntFormat(const char *format)
{
    return std::string_view(format) == "TrueType" || std::string_view(format) == "CFF";
}

std::string FoldedKey(const std::string &fullName)
{
    return FoldProfileName(fullName + std::string(KeySuffix));
}

// The reader's full name of each face, by position. The faces are read in
// the order of their files; a face listed more than once (a variable font's
// named instances share their face) is read once and its name given to the
// first of them only. Stops early, leaving the rest empty, when asked to.
std::vector<std::string> ReadNames(const std::vector<InstalledFace> &faces, const std::atomic<bool> &stop)
{
    std::vector<std::size_t> order(faces.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    const auto fileAndFace = [&faces](std::size_t a, std::size_t b) {
        return std::make_pair(std::string_view(faces[a].file), faces[a].Face())
            < std::make_pair(std::string_view(faces[b].file), faces[b].Face());
    };
    std::stable_sort(order.begin(), order.end(), fileAndFace);
    std::vector<std::string> names(faces.size());
    NameReader reader;
    for (std::size_t n = 0; n < order.size() && !stop; ++n) {
        const std::size_t position = order[n];
        if (n > 0 && !fileAndFace(order[n - 1], position))
            continue;
        reader.ReadFontName(faces[position].file, faces[position].Face());
        names[position] = reader.FontName();
    }
    return names;
}

} // namespace

FontconfigProfile::FontconfigProfile()
{
    EnsureCurrent();
}

FontconfigProfile::~FontconfigProfile()
{
    StopReadingNames();
    if (m_config)
        FcConfigDestroy(m_config);
}

void FontconfigProfile::Reload()
{
    const std::lock_guard guard(m_lock);
    FcInitReinitialize();
    EnsureCurrent();
}

void FontconfigProfile::BringUpToDate()
{
    const std::lock_guard guard(m_lock);
    if (m_config && FcConfigUptoDate(m_config) == FcFalse)
        FcInitReinitialize();
    EnsureCurrent();
}

void FontconfigProfile::EnsureCurrent()
{
    // FcInitBringUptoDate looks for changes at most once per rescan interval
    // and swaps in a new configuration when it finds any. Holding a reference
    // to the one the keys came from keeps its address from being reused.
    if (m_config)
        FcInitBringUptoDate();
    // Taken with a reference in one step, as a reload elsewhere may free
    // the configuration between a look at it and a reference to it.
    FcConfig *current = FcConfigReference(nullptr);
    if (current == m_config) {
        if (current)
            FcConfigDestroy(current);
        return;
    }
    if (m_config)
        FcConfigDestroy(m_config);
    m_config = current;
    Build();
}

void FontconfigProfile::AddKey(const std::string &fullName, std::size_t face)
{
    m_keys.emplace(FoldedKey(fullName), face);
}

void FontconfigProfile::Build()
{
    StopReadingNames();
    m_faces.clear();
    m_keys.clear();
    FcPattern *pattern = FcPatternCreate();
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FONTFORMAT, FC_FULLNAME, nullptr);
    FcFontSet *set = FcFontList(m_config, pattern, objects);
    for (int i = 0; set && i < set->nfont; ++i) {
        FcChar8 *file = nullptr;
        FcChar8 *format = nullptr;
        int index = 0;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch
            || FcPatternGetString(set->fonts[i], FC_FONTFORMAT, 0, &format) != FcResultMatch
            || !IsSfntFormat(reinterpret_cast<const char *>(format)))
            continue;
        FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
        m_faces.push_back({reinterpret_cast<const char *>(file), std::uint32_t(index)});
        FcChar8 *fullName = nullptr;
        for (int n = 0; FcPatternGetString(set->fonts[i], FC_FULLNAME, n, &fullName) == FcResultMatch; ++n)
            AddKey(reinterpret_cast<const char *>(fullName), m_faces.size() - 1);
    }
    if (set)
        FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    StartReadingNames();
}

void FontconfigProfile::StartReadingNames()
{
    // The thread reads m_faces, which only a new configuration changes, once
    // the thread is stopped; where no thread can be started the names are
    // read at the first wait.
    m_stopReading = false;
    m_readerNames = std::async(std::launch::async | std::launch::deferred,
                               [&faces = m_faces, &stop = m_stopReading] { return ReadNames(faces, stop); });
}

void FontconfigProfile::StopReadingNames()
{
    if (!m_readerNames.valid())
        return;
    m_stopReading = true;
    m_readerNames.wait();
    m_readerNames = {};
}

void FontconfigProfile::AddReaderNames()
{
    // Fontconfig often prefers another record than the reader does; the
    // reader's own name must find the face too. An empty name (an unreadable
    // file) adds nothing, or every unreadable font would count as installed.
    if (!m_readerNames.valid())
        return;
    const std::vector<std::string> names = m_readerNames.get();
    for (std::size_t position = 0; position < names.size(); ++position) {
        if (!names[position].empty())
            AddKey(names[position], position);
    }
}

std::vector<InstalledFace> FontconfigProfile::FacesProviding(const std::string &fullName)
{
    const std::lock_guard guard(m_lock);
    EnsureCurrent();
    AddReaderNames();
    std::vector<std::size_t> positions;
    const auto [first, last] = m_keys.equal_range(FoldedKey(fullName));
    for (auto entry = first; entry != last; ++entry)
        positions.push_back(entry->second);
    std::sort(positions.begin(), positions.end());
    std::vector<InstalledFace> faces;
    for (const std::size_t position : positions) {
        if (std::find(faces.begin(), faces.end(), m_faces[position]) == faces.end())
            faces.push_back(m_faces[position]);
    }
    return faces;
}

std::vector<std::string> FontconfigProfile::FilesProviding(const std::string &fullName)
{
    const std::lock_guard guard(m_lock);
    std::vector<std::string> files;
    for (const InstalledFace &face : FacesProviding(fullName)) {
        if (std::find(files.begin(), files.end(), face.file) == files.end())
            files.push_back(face.file);
    }
    return files;
}

std::string FontconfigProfile::GetProfileString(std::string_view section, std::string_view key,
                                                std::string_view defaultValue)
{
    const std::lock_guard guard(m_lock);
    if (FoldProfileName(section) != FontsSection)
        return std::string(defaultValue);
    EnsureCurrent();
    const std::string folded = FoldProfileName(key);
    // The reader's names are only needed for a key fontconfig's names lack,
    // so a folder of installed fonts never waits for them.
    if (!m_keys.contains(folded))
        AddReaderNames();
    const auto [first, last] = m_keys.equal_range(folded);
    if (first == last)
        return std::string(defaultValue);
    // Of several faces, the one fontconfig lists first.
    const auto listedFirst = std::min_element(first, last, [](const auto &a, const auto &b) { return a.second < b.second; });
    return m_faces[listedFirst->second].file;
}

} // namespace typeglass
