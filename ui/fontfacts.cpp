#include "fontfacts.h"
#include "readproblem.h"

#include <QCoreApplication>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <future>

namespace typeglass {

namespace {

constexpr std::uint16_t WindowsPlatform = 3;
constexpr std::uint16_t UnicodePlatform = 0;
constexpr std::uint16_t MacintoshPlatform = 1;
constexpr std::uint16_t EnglishUnitedStates = 0x0409;

// Lower is better; records of other platforms are never chosen.
int Preference(const NameRecord &record)
{
    if (record.platformID == WindowsPlatform)
        return record.languageID == EnglishUnitedStates ? 0 : 1;
    if (record.platformID == UnicodePlatform)
        return 2;
    if (record.platformID == MacintoshPlatform)
        return record.languageID == 0 ? 3 : 4;
    return 5;
}

} // namespace

std::shared_ptr<const FontFacts> ReadFontFacts(const std::string &path, int faceIndex)
{
    auto facts = std::make_shared<FontFacts>();
    facts->path = path;
    facts->faceIndex = faceIndex;
    const WholeFile whole = ReadWholeFile(path, LargestFontFileSize);
    if (!whole.Ok()) {
        facts->readError = QCoreApplication::translate("FontInfoDialog", "cannot be read: %1")
                               .arg(ReadProblemText(whole, LargestFontFileSize));
        return facts;
    }
    facts->file = QByteArray(reinterpret_cast<const char *>(whole.bytes.data()), qsizetype(whole.bytes.size()));
    // The engine's face and its layout features take as long as the parse
    // of the whole file: the two run side by side, on bytes neither changes.
    auto face = std::async(std::launch::async | std::launch::deferred, [file = facts->file, faceIndex, facts = facts.get()] {
        SampleFace::Loaded loaded = SampleFace::FromBytes(file, faceIndex);
        facts->faceError = loaded.error;
        if (loaded.face) {
            facts->faceCount = loaded.face->FaceCount();
            facts->features = loaded.face->Features();
            facts->axes = loaded.face->Axes();
            facts->instances = loaded.face->NamedInstances();
            facts->colours = loaded.face->Colours();
            facts->face = std::move(loaded.face);
        }
    });
    facts->info = ReadFontInfo(std::span(reinterpret_cast<const std::uint8_t *>(facts->file.constData()),
                                         std::size_t(facts->file.size())),
                               std::uint32_t(faceIndex));
    facts->scripts = ScriptsOf(MappedCharacters(facts->info));
    face.wait();
    // A face the engine cannot load leaves the file's other faces to choose,
    // and itself, which may be one the file does not hold.
    if (!facts->face) {
        const std::int64_t choices = std::max<std::int64_t>(facts->info.faceCount, std::int64_t(faceIndex) + 1);
        facts->faceCount = int(std::min<std::int64_t>(choices, INT_MAX));
    }
    return facts;
}

QString BestName(const FontInfo &info, std::uint16_t nameID)
{
    if (!info.names.value)
        return {};
    const NameInfo *best = nullptr;
    for (const NameInfo &name : *info.names.value) {
        if (name.record.nameID != nameID || name.text.empty() || Preference(name.record) > 4)
            continue;
        if (!best || Preference(name.record) < Preference(best->record))
            best = &name;
    }
    return best ? QString::fromUtf8(best->text) : QString();
}

const CharacterMap &MappedCharacters(const FontInfo &info)
{
    static const CharacterMap none;
    return info.cmap.value ? info.cmap.value->map : none;
}

} // namespace typeglass
