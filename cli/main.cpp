// typeglass-list: prints the catalogue of each directory given, of every
// folder of its tree, or every installed face, one line per font (a face of a
// collection, or a file): FILE, FULL NAME and installed state, separated by
// tabs; with --covers TEXT, only the faces that map every character of TEXT;
// with --lang LANG, only those fontconfig judges to support LANG.
#include "fieldescape.h"
#include "fontfiles/folderwalk.h"
#include "optiontable.h"
#include "output.h"

#include "fontfiles/directoryscan.h"
#include "fontfiles/facesummary.h"
#include "fontfiles/installedfont.h"
#include "fontfiles/namereader.h"
#include "platform/fontconfiglanguages.h"
#include "platform/fontconfigprofile.h"
#include "platform/fontconfigswitch.h"
#include "platform/posixdirectorysearch.h"
#include "platform/userfontinstaller.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace typeglass {
namespace {

constexpr const char *Program = "typeglass-list";

// Folders below a DIR that holds no font looked at, at most, to learn
// whether -r would list some: enough for the system's font folder, and
// little time wherever DIR is.
constexpr int FoldersLookedAtForFonts = 256;

constexpr std::size_t FlushSize = 1 << 16;

void Flush(std::string &out)
{
    WriteOut(out);
    out.clear();
}

// What says a face's state: the installed fonts, and those turned off.
struct States {
    Profile &profile;
    FontSwitch &fonts;
};

// Turned off before installed: fontconfig lists a face turned off no longer,
// though another file may still provide its name.
const char *StateOf(const std::string &path, std::uint32_t face, const std::string &fullName, States &states)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error).lexically_normal();
    if (!error && states.fonts.IsTurnedOff(absolute.string(), face))
        return "turned off";
    return IsFontInstalled(fullName, states.profile) ? "installed" : "not installed";
}

// One line: the face as FILE shows it, its full name and its state.
void AppendLine(std::string &out, const std::string &shown, const std::string &path, std::uint32_t face,
                const std::string &fullName, States &states)
{
    AppendEscapedField(out, shown);
    out += '\t';
    AppendEscapedField(out, fullName);
    out += '\t';
    out += StateOf(path, face, fullName, states);
    out += '\n';
    if (out.size() >= FlushSize)
        Flush(out);
}

// What is listed of each folder: every face, or those covering the text,
// or those of the language, or both.
struct Listing {
    bool recursive = false;
    bool installed = false;
    std::optional<std::u32string> covers;
    std::optional<std::string> language;
};

// The faces of one file to be listed, with the FILE of each.
struct ListedFile {
    std::string path;
    std::vector<std::uint32_t> faces;
    std::vector<std::string> shown;
    // fontconfig's languages of each face, when its list gave them; empty
    // when they are to be read from the file.
    std::vector<std::vector<std::string>> languages;
};

// The readers every file is read with, made once.
struct Readers {
    NameReader names;
    FaceSummaryReader summaries;
    FontconfigLanguages languages;
};

// The lines of the faces of `file` that the listing keeps. The file is read
// once: names alone for every face, its summary for --covers, and the whole
// file, bounded, when the languages are to be learnt from its bytes.
void AppendFile(const ListedFile &file, const Listing &listing, Readers &readers, States &states, std::string &out)
{
    if (!listing.covers && !listing.language) {
        for (std::size_t face = 0; face < file.faces.size(); ++face) {
            readers.names.ReadFontName(file.path, file.faces[face]);
            AppendLine(out, file.shown[face], file.path, file.faces[face], readers.names.FontName(), states);
        }
        return;
    }
    const bool languagesToRead = listing.language && file.languages.empty();
    WholeFile whole;
    if (languagesToRead) {
        whole = ReadWholeFile(file.path, LargestFontFileSize);
        // A file that cannot be read supports no language.
        if (!whole.Ok())
            return;
    }
    MemorySource held(whole.bytes);
    const FileSummary facts = languagesToRead ? readers.summaries.Read(held, file.faces)
                                              : readers.summaries.Read(file.path, file.faces);
    for (std::size_t face = 0; face < file.faces.size(); ++face) {
        const FaceSummary &read = facts.faces[face];
        if (listing.covers && (read.problem != SummaryProblem::None || !Covers(read.characters, *listing.covers)))
            continue;
        if (listing.language
            && !SupportsLanguage(languagesToRead ? readers.languages.LanguagesOf(whole.bytes, file.faces[face]) : file.languages[face],
                                 *listing.language))
            continue;
        AppendLine(out, file.shown[face], file.path, file.faces[face], read.names.fullName, states);
    }
}

// Every face of the catalogue that the listing keeps, each file read once
// for all its faces the catalogue lists.
void AppendFaces(const std::string &prefix, const TFontCollection &fonts, const Listing &listing, Readers &readers,
                 States &states, std::string &out)
{
    for (int position = 0; position < fonts.Count();) {
        const TFontItem &first = fonts.At(position);
        ListedFile file{prefix + first.FileName, {}, {}, {}};
        for (; position < fonts.Count() && fonts.At(position).FileName == first.FileName; ++position) {
            file.faces.push_back(fonts.At(position).Face);
            file.shown.push_back(prefix + FontItemText(fonts.At(position)));
        }
        AppendFile(file, listing, readers, states, out);
    }
}

// A line about `shown` on standard error, after the lines written before it.
void Note(std::string &out, const std::string &shown, const std::string &note)
{
    Flush(out);
    FlushOut();
    std::fprintf(stderr, "%s: %s: %s\n", Program, EscapedField(shown).c_str(), note.c_str());
}

// What a folder's scan has to say besides its lines: the catalogue or a
// collection cut short, and why the folder could not be read. Yields false
// when it could not.
bool ReportScan(const std::string &shown, const std::string &prefix, const ScanResult &result, std::string &out)
{
    if (result.truncated)
        Note(out, shown, "more than " + std::to_string(TFontCollection::MaxCount) + " fonts; only the first "
                             + std::to_string(TFontCollection::MaxCount) + " are listed");
    for (const CutCollection &cut : result.cutCollections)
        Note(out, prefix + cut.fileName, "the collection holds " + std::to_string(cut.facesHeld) + " faces; only the first "
                                             + std::to_string(cut.facesListed) + " are listed, "
                                             + std::to_string(cut.facesHeld - cut.facesListed) + " left out");
    if (result.error) {
        Note(out, shown, std::strerror(result.error));
        return false;
    }
    return true;
}

// Whether a folder below `top` holds a font file, looking at no more than
// FoldersLookedAtForFonts of them; folders that cannot be read are passed over.
bool SubfoldersHoldFonts(const std::string &top, DirectorySearch &search)
{
    bool found = false;
    int looked = 0;
    WalkFolders(top, search, [&](WalkedFolder &folder) {
        if (folder.relative.empty())
            return true;
        found = folder.scan.fonts->Count() > 0;
        return !found && ++looked < FoldersLookedAtForFonts;
    });
    return found;
}

// One DIR as given, or the current directory.
struct Listed {
    std::string shown;  // in messages: as given, or "."
    std::string prefix; // before each FILE: DIR with a '/' at its end, or nothing
    std::string path;   // what is scanned
};

Listed ListedDirectory(const std::string *directory)
{
    if (!directory)
        return {".", "", "./"};
    return {*directory, WithTrailingSlash(*directory), WithTrailingSlash(*directory)};
}

// Lists one directory; yields false when it could not be read.
bool ListDirectory(const Listed &listed, const Listing &listing, DirectorySearch &search, Readers &readers, States &states,
                   std::string &out)
{
    const ScanResult result = ScanDirectory(listed.path, search);
    AppendFaces(listed.prefix, *result.fonts, listing, readers, states, out);
    const bool read = ReportScan(listed.shown, listed.prefix, result, out);
    if (read && result.fonts->Count() == 0 && SubfoldersHoldFonts(listed.path, search))
        Note(out, listed.shown, "no font files here, but its subfolders hold some: -r lists them");
    return read;
}

// Lists one directory and every folder below it; yields false when any of
// them could not be read.
bool ListTree(const Listed &listed, const Listing &listing, DirectorySearch &search, Readers &readers, States &states,
              std::string &out)
{
    bool allRead = true;
    WalkFolders(listed.path, search, [&](WalkedFolder &folder) {
        const std::string prefix = listed.prefix + folder.relative;
        AppendFaces(prefix, *folder.scan.fonts, listing, readers, states, out);
        const std::string shown = folder.relative.empty() ? listed.shown : prefix.substr(0, prefix.size() - 1);
        allRead = ReportScan(shown, prefix, folder.scan, out) && allRead;
        return true;
    });
    return allRead;
}

bool List(const std::string *directory, const Listing &listing, DirectorySearch &search, Readers &readers, States &states,
          std::string &out)
{
    const Listed listed = ListedDirectory(directory);
    bool read = false;
    if (directory && directory->empty()) // "" names no directory, not the root
        Note(out, listed.shown, std::strerror(ENOENT));
    else
        read = listing.recursive ? ListTree(listed, listing, search, readers, states, out)
                                 : ListDirectory(listed, listing, search, readers, states, out);
    Flush(out);
    FlushOut();
    return read;
}

// Every installed face, each file's faces read as a folder's are; FILE is
// the file's path, with '#' and the face's index when fontconfig lists
// several faces of it or a face other than its first.
void ListInstalled(const std::vector<ListedFace> &installed, const Listing &listing, Readers &readers, States &states,
                   std::string &out)
{
    for (std::size_t first = 0; first < installed.size();) {
        std::size_t end = first;
        while (end < installed.size() && installed[end].file == installed[first].file)
            ++end;
        ListedFile file{installed[first].file, {}, {}, {}};
        for (std::size_t face = first; face < end; ++face) {
            // A face of another language is not read at all.
            if (listing.language && !SupportsLanguage(installed[face].languages, *listing.language))
                continue;
            file.faces.push_back(installed[face].face);
            file.shown.push_back(FontItemText(TFontItem(installed[face].file, installed[face].face, std::uint32_t(end - first))));
            file.languages.push_back(installed[face].languages);
        }
        if (!file.faces.empty())
            AppendFile(file, listing, readers, states, out);
        first = end;
    }
    Flush(out);
    FlushOut();
}

// `text` as code points; nothing when it is not UTF-8.
std::optional<std::u32string> CodePoints(std::string_view text)
{
    std::u32string points;
    while (!text.empty()) {
        const std::size_t length = Utf8SequenceLength(text);
        if (length == 0)
            return std::nullopt;
        points += CodePointOf(text.substr(0, length));
        text.remove_prefix(length);
    }
    return points;
}

// The program's options, each setting `listing`.
OptionTable CommandOptions(Listing &listing)
{
    OptionTable table;
    table.program = Program;
    table.operands = "[DIR]...";
    table.about = "List the font files (*.ttf, *.otf, *.ttc, *.otc, in any case) of each DIR, or\n"
                  "of the current directory, one line per font in catalogue order:\n"
                  "\n"
                  "    FILE<TAB>FULL NAME<TAB>STATE\n"
                  "\n"
                  "A collection (.ttc, .otc) of several faces has a line for each face it holds,\n"
                  "in index order, whose FILE is the file's followed by '#' and the face's index\n"
                  "from 0 (fonts.ttc#1). A file's own FILE always ends in its extension, so a\n"
                  "FILE that ends in '#' and digits is a face. A face whose header entry points\n"
                  "outside the file, where another face's does, or at no font table directory\n"
                  "that fits in the file is not there and has no line. Of a collection of more\n"
                  "than " + std::to_string(MaxFacesPerFile) + " faces the first " + std::to_string(MaxFacesPerFile)
                  + " are listed, and a note on standard error says\n"
                    "how many were left out.\n"
                    "\n"
                    "FILE is joined to DIR when a DIR is given; FULL NAME is read from the file's\n"
                    "naming table; STATE is 'installed', 'not installed', or 'turned off' for a\n"
                    "font installed but turned off for this user (fontconfig lists it no longer,\n"
                    "whether or not another file provides its name). In FILE and FULL NAME\n"
                    "a backslash, tab and newline are written \\\\, \\t and \\n, and every other\n"
                    "control character, line or paragraph separator, bidirectional control,\n"
                    "invisible format character (U+200B to U+200D, U+2060 to U+2064, U+FEFF)\n"
                    "or byte that is not UTF-8 as \\xHH, one per byte.\n"
                    "\n"
                    "With -r the folders below each DIR are listed too: each folder's fonts, then\n"
                    "each of its subfolders in name order with everything below it; FILE is then\n"
                    "the path below DIR (truetype/dejavu/DejaVuSans.ttf), joined to DIR as above.\n"
                    "Hidden folders are passed over, and a folder reached again through a link\n"
                    "is listed once. Without -r, a DIR that holds no font file but whose\n"
                    "subfolders do gets a note on standard error.\n"
                    "\n"
                    "With --installed every installed face is listed instead, as fontconfig lists\n"
                    "them (fc-list :outline=true), of the files above, each face once; FILE is\n"
                    "the file's full path, and a face's index follows it after '#' where\n"
                    "fontconfig lists several faces of the file.";
    table.options = {
        {{"-r", "--recursive"}, {}, "list the fonts of the folders below each DIR too",
         [&listing](const std::vector<std::string> &) {
             listing.recursive = true;
             return std::string();
         }},
        {{"--covers"}, {"TEXT"},
         "list only the faces that map every character of TEXT\n"
         "(UTF-8; a space is a character too), as the face's\n"
         "character map ('cmap') has it; a file that is no font\n"
         "maps none",
         [&listing](const std::vector<std::string> &text) {
             listing.covers = CodePoints(text[0]);
             return listing.covers ? std::string() : "the TEXT of '--covers' is not UTF-8";
         }},
        {{"--lang"}, {"LANG"},
         "list only the faces that support the language LANG\n"
         "(a tag such as ar, de or zh-cn) as fontconfig\n"
         "judges it, as fc-list :lang=LANG lists them",
         [&listing](const std::vector<std::string> &language) {
             listing.language = language[0];
             return language[0].empty() ? "the LANG of '--lang' is empty" : std::string();
         }},
        {{"--installed"}, {},
         "list every installed face rather than a DIR's; takes\n"
         "no DIR and no -r",
         [&listing](const std::vector<std::string> &) {
             listing.installed = true;
             return std::string();
         }},
        HelpOption(),
        VersionOption(),
    };
    table.exitStatus = "Exit status: 0 when every DIR (with -r, every folder below it) was read and\n"
                       "the list written, 1 when one could not be read or the output could not be\n"
                       "written, 2 on bad usage.";
    return table;
}

int Run(const std::vector<std::string> &arguments)
{
    Listing listing;
    const OptionTable table = CommandOptions(listing);
    const ReadArguments read = ReadOptions(table, arguments);
    if (const auto answered = AnswerWithoutRunning(table, read))
        return *answered;

    if (listing.installed && (listing.recursive || !read.operands.empty()))
        return AnswerBadUsage(table, "'--installed' lists the installed faces; it takes no DIR and no '-r'");

    PosixDirectorySearch search;
    FontconfigProfile profile;
    Readers readers;
    FontconfigSwitch fonts(profile);
    States states{profile, fonts};
    std::string out;
    if (listing.installed) {
        ListInstalled(UserFontInstaller(profile).EveryInstalledFace(), listing, readers, states, out);
        return 0;
    }
    bool allRead = true;
    if (read.operands.empty()) {
        allRead = List(nullptr, listing, search, readers, states, out);
    } else {
        for (const std::string &directory : read.operands)
            allRead = List(&directory, listing, search, readers, states, out) && allRead;
    }
    return allRead ? 0 : 1;
}

} // namespace
} // namespace typeglass

int main(int argc, char **argv)
{
    const int status = typeglass::Run(std::vector<std::string>(argv + 1, argv + argc));
    return typeglass::FinishOutput(typeglass::Program) ? status : 1;
}
