/*
 * Turns what is read from font files into the facts the sheet searches, sorts and draws by. Read
 * makes a record for each face from the file's summary and passes on the file's identity, the kind
 * of value SameBytes starts from to find files with equal bytes. ReadLanguages reads the whole
 * file for itself, as judging languages needs its bytes. ReadLanguages and SameBytes take a
 * callback for cancelling, and may then return with part of the work done.
 */
#include "ui/sheet/sheetfaces.h"

#include "texts/shownpath.h"
#include "texts/unicodenames.h"

#include "drawing/drawlimits.h"
#include "drawing/facereasons.h"

#include "fontfiles/sha256.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace typeglass {

namespace {

// `None` leaves the switch for the empty text, which means no problem. The WholeFile values hold
// no bytes and only carry the problem to the shared wording.
QString Problem(SummaryProblem problem, int error)
{
    switch (problem) {
    case SummaryProblem::None:
        break;
    case SummaryProblem::CannotOpen:
        return reasons::CannotBeRead(WholeFile{{}, WholeFile::Problem::CannotOpen, error}, LargestFontFileSize);
    case SummaryProblem::NotRegular:
        return reasons::CannotBeRead(WholeFile{{}, WholeFile::Problem::NotRegular, 0}, LargestFontFileSize);
    case SummaryProblem::Empty:
        return reasons::EmptyFile();
    case SummaryProblem::WebFont:
        return reasons::WebFont();
    case SummaryProblem::NotSfnt:
        return reasons::NotSfnt();
    case SummaryProblem::NoDirectory:
        return reasons::Damaged();
    }
    return {};
}

QString Shown(const std::string &name)
{
    return VisibleText(QString::fromUtf8(name));
}

} // namespace

SheetFaceReader::SheetFaceReader()
{
    // Digits compare as numbers, so that Face 9 sorts before Face 10.
    m_collator.setNumericMode(true);
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

SheetFileFaces SheetFaceReader::Read(const SheetFile &file)
{
    FileSummary read = m_faces.Read(file.path, file.faces);
    SheetFileFaces facts{file.firstRow, {}, read.identity};
    facts.faces.reserve(read.faces.size());
    for (std::size_t face = 0; face < read.faces.size(); ++face) {
        FaceSummary &from = read.faces[face];
        SheetFace made;
        made.problem = Problem(from.problem, read.error);
        made.fontName = from.names.fullName;
        made.fullName = Shown(from.names.fullName);
        made.family = Shown(from.names.family);
        made.style = Shown(from.names.style);
        made.designer = Shown(from.names.designer);
        made.foundry = Shown(from.names.foundry);
        // Only decoded, not put through Shown: this is text for ChooseSampleLine to choose from.
        made.ownSampleText = QString::fromUtf8(from.names.sampleText);
        // Line breaks keep the end of one name from running into the start of the next. The text
        // is case-folded, so the words sought must be too. `faceTexts` needs an entry for each
        // face read.
        made.searchText = QStringList{made.fullName, file.faceTexts[face], made.family, made.style, made.designer, made.foundry}
                              .join(QLatin1Char('\n'))
                              .toCaseFolded();
        made.fullNameKey = m_collator.sortKey(made.fullName);
        made.familyKey = m_collator.sortKey(made.family);
        made.styleKey = m_collator.sortKey(made.style);
        made.kinds = from.kinds;
        // Before the next line moves the character map out of `from`.
        made.scripts = WrittenScripts(from.characters);
        made.characters = std::make_shared<const CharacterMap>(std::move(from.characters));
        made.features = std::move(from.features);
        // The smaller of the two, so that a longer list is cut and a shorter one is not padded
        // with empty entries.
        made.features.resize(std::min(made.features.size(), std::size_t(limits::MaxListedFeatures)));
        made.axes = std::move(from.axes);
        made.axes.resize(std::min(made.axes.size(), std::size_t(limits::MaxListedAxes)));
        facts.faces.push_back(std::move(made));
    }
    return facts;
}

void ReadLanguages(const FontLanguages &judge, SheetFileLanguages &file, const std::function<bool()> &cancelled)
{
    // A null stays for each face not judged, whether the file could not be read or the work was
    // cancelled, and the list keeps the length of `faces`.
    file.languages.assign(file.faces.size(), nullptr);
    const WholeFile whole = ReadWholeFile(file.path, LargestFontFileSize);
    if (!whole.Ok())
        return;
    for (std::size_t face = 0; face < file.faces.size() && !cancelled(); ++face)
        file.languages[face] = std::make_shared<const LanguageList>(judge.LanguagesOf(whole.bytes, file.faces[face]));
}

// Groups hold indices into `paths`, with which `identities` runs in step. If 0 and 1 are two names
// of one file, 2 a copy and 3 of another size, the result is one group of 0, 1 and 2, with two
// files hashed and 3 not read.
std::vector<std::vector<std::size_t>> SameBytes(const std::vector<std::string> &paths,
                                                const std::vector<std::optional<FileIdentity>> &identities,
                                                const std::function<bool()> &cancelled)
{
    // By size, then by file: the names of one file hold its bytes at once.
    using FileKey = std::tuple<std::uint64_t, std::uint64_t, std::uint64_t>; // size, device, inode
    // Ordered with the size first, so that files of one size stand side by side for the walk
    // below.
    std::map<FileKey, std::vector<std::size_t>> byFile;
    for (std::size_t i = 0; i < identities.size(); ++i) {
        if (identities[i] && identities[i]->regular)
            byFile[{identities[i]->size, identities[i]->device, identities[i]->inode}].push_back(i);
    }
    std::vector<std::vector<std::size_t>> groups;
    for (auto file = byFile.begin(); file != byFile.end();) {
        const std::uint64_t size = std::get<0>(file->first);
        auto end = std::find_if(file, byFile.end(), [size](const auto &other) { return std::get<0>(other.first) != size; });
        if (std::next(file) == end) {
            // The only file of its size: the same bytes only under its own names.
            if (file->second.size() > 1)
                groups.push_back(file->second);
            file = end;
            continue;
        }
        std::map<Sha256Digest, std::vector<std::size_t>> byHash;
        for (; file != end; ++file) {
            const std::size_t first = file->second.front();
            // One hash serves all names of a file. Without one, as for a file over the limit, only
            // the file's own names are grouped, since nothing shows it equal to another.
            const auto hash = size > LargestFontFileSize ? std::nullopt : Sha256OfFile(paths[first], *identities[first], cancelled);
            if (hash) {
                auto &group = byHash[*hash];
                group.insert(group.end(), file->second.begin(), file->second.end());
            } else if (file->second.size() > 1) {
                groups.push_back(file->second);
            }
        }
        for (auto &[hash, group] : byHash) {
            if (group.size() > 1)
                groups.push_back(std::move(group));
        }
    }
    return groups;
}

} // namespace typeglass
