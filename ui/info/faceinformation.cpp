#include "ui/info/faceinformation.h"

#include "texts/shownpath.h"

#include "fontfiles/namereader.h"
#include "fontfiles/namestring.h"
#include "fontfiles/sfnt.h"
#include "platform/fontlanguages.h"

#include <QCoreApplication>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <future>

namespace typeglass {

namespace {

// Lower is better; records of other platforms are never chosen.
int Preference(const NameRecord &record)
{
    if (record.platformID == PlatformID::Windows)
        return record.languageID == WindowsLanguageID::EnglishUnitedStates ? 0 : 1;
    if (record.platformID == PlatformID::Unicode)
        return 2;
    if (record.platformID == PlatformID::Macintosh)
        return record.languageID == MacLanguageID::English ? 3 : 4;
    return 5;
}

// The first faces of `file`, up to MaxNamedFaces, and face `shown`, each
// with its full name read from its own naming table.
std::vector<FaceInformation::OfferedFace> OfferedFaces(const FontBytes &file, int faceCount, int shown)
{
    std::vector<FaceInformation::OfferedFace> faces;
    NameReader reader;
    const auto offer = [&](int face) {
        MemorySource bytes(file);
        reader.ReadFontName(bytes, std::uint32_t(face));
        faces.push_back({face, reader.FontName()});
    };
    const int first = std::min(faceCount, MaxNamedFaces);
    for (int face = 0; face < first; ++face)
        offer(face);
    if (shown >= first)
        offer(shown);
    return faces;
}

} // namespace

std::shared_ptr<const FaceInformation> ReadFaceInformation(const std::string &path, int faceIndex, const FaceAtHand &source,
                                               RenderingChoice rendering, const FontLanguages *languages)
{
    auto facts = std::make_shared<FaceInformation>();
    facts->path = path;
    facts->faceIndex = faceIndex;
    FaceLoad load;
    if (source.face && source.face->FaceIndex() == faceIndex)
        load = {source.face, QString(), source.file};
    else if (source.file)
        load = LoadedFace::FromBytes(source.file, faceIndex, rendering);
    else
        load = LoadedFace::FromFile(path, faceIndex, rendering);
    if (!load.file) {
        facts->readError = load.error;
        return facts;
    }
    facts->file = load.file;
    facts->faceError = load.error;
    facts->face = load.face;
    // The engine's lists of the face and fontconfig's languages take as
    // long together as the parse of the whole file, which sums every byte:
    // the two run side by side, on bytes neither changes.
    auto lists = std::async(std::launch::async | std::launch::deferred, [facts = facts.get(), faceIndex, languages] {
        if (languages)
            facts->languages = languages->LanguagesOf(*facts->file, std::uint32_t(faceIndex));
        if (!facts->face)
            return;
        facts->faceCount = facts->face->FaceCount();
        facts->features = FeaturesOf(*facts->face);
        facts->axes = AxesOf(*facts->face);
        facts->instances = NamedInstancesOf(*facts->face);
        facts->colours = ColoursOf(*facts->face);
    });
    facts->info = ReadFontInfo(*facts->file, std::uint32_t(faceIndex));
    facts->scripts = ScriptsOf(MappedCharacters(facts->info));
    lists.wait();
    // A face the engine cannot load leaves the file's other faces to choose,
    // and itself, which may be one the file does not hold.
    if (!facts->face) {
        const std::int64_t choices = std::max<std::int64_t>(facts->info.faceCount, std::int64_t(faceIndex) + 1);
        facts->faceCount = int(std::min<std::int64_t>(choices, INT_MAX));
    }
    if (facts->faceCount > 1)
        facts->offeredFaces = OfferedFaces(*facts->file, facts->faceCount, faceIndex);
    return facts;
}

QString FaceInformation::NotAFont() const
{
    if (!readError.isEmpty())
        return readError;
    // A face the engine refuses is still a font when its file begins as one
    // (a damaged face, a collection's other faces): its tables are shown.
    if (face || info.collection || sfnt::IsSfntVersion(info.sfntVersion))
        return {};
    return faceError;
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
    return best ? QString::fromUtf8(best->text).remove(QChar(0)) : QString();
}

QString ShownFullName(const FaceInformation &facts)
{
    return VisibleText(QString::fromUtf8(facts.info.fullName));
}

const CharacterMap &MappedCharacters(const FontInfo &info)
{
    static const CharacterMap none;
    return info.cmap.value ? info.cmap.value->map : none;
}

} // namespace typeglass
