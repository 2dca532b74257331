// typeglass-list: prints the catalogue of each directory given, or of every
// folder of its tree, one line per font (a face of a collection, or a file):
// FILE, FULL NAME and installed state (or turned off), separated by tabs; with --covers TEXT,
// only the faces that map every character of TEXT.
#include "fieldescape.h"
#include "folderwalk.h"
#include "optiontable.h"
#include "output.h"

#include "fontfiles/directoryscan.h"
#include "fontfiles/facesummary.h"
#include "fontfiles/installedfont.h"
#include "fontfiles/namereader.h"
#include "platform/fontconfigprofile.h"
#include "platform/fontconfigswitch.h"
#include "platform/posixdirectorysearch.h"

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
const char *StateOf(const TFontItem &item, const std::string &prefix, const std::string &fullName, States &states)
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(prefix + item.FileName, error).lexically_normal();
    if (!error && states.fonts.IsTurnedOff(path.string(), item.Face))
        return "turned off";
    return IsFontInstalled(fullName, states.profile) ? "installed" : "not installed";
}

void AppendLine(std::string &out, const std::string &prefix, const TFontItem &item, const std::string &fullName, States &states)
{
    AppendEscapedField(out, prefix + FontItemText(item));
    out += '\t';
    AppendEscapedField(out, fullName);
    out += '\t';
    out += StateOf(item, prefix, fullName, states);
    out += '\n';
    if (out.size() >= FlushSize)
        Flush(out);
}

// The catalogue's lines, each with the face's full name and installed state.
void AppendListing(const std::string &prefix, const TFontCollection &fonts, States &states, std::string &out)
{
    NameReader reader;
    for (int position = 0; position < fonts.Count(); ++position) {
        const TFontItem &item = fonts.At(position);
        reader.ReadFontName(prefix + item.FileName, item.Face);
        AppendLine(out, prefix, item, reader.FontName(), states);
    }
}

// The lines of the faces that map every character of `text`: each file
// read once for all its faces the catalogue lists.
void AppendCovering(const std::string &prefix, const TFontCollection &fonts, std::u32string_view text, States &states,
                    std::string &out)
{
    FaceSummaryReader reader;
    std::vector<std::uint32_t> faces;
    for (int position = 0; position < fonts.Count();) {
        const TFontItem &first = fonts.At(position);
        faces.clear();
        while (position + int(faces.size()) < fonts.Count() && fonts.At(position + int(faces.size())).FileName == first.FileName)
            faces.push_back(fonts.At(position + int(faces.size())).Face);
        const FileSummary facts = reader.Read(prefix + first.FileName, faces);
        for (std::size_t face = 0; face < faces.size(); ++face) {
            const FaceSummary &read = facts.faces[face];
            if (read.problem == SummaryProblem::None && Covers(read.characters, text))
                AppendLine(out, prefix, fonts.At(position + int(face)), read.names.fullName, states);
        }
        position += int(faces.size());
    }
}

// Every face of the catalogue, or those covering `covers`.
void AppendFaces(const std::string &prefix, const TFontCollection &fonts, const std::optional<std::u32string> &covers,
                 States &states, std::string &out)
{
    if (covers)
        AppendCovering(prefix, fonts, *covers, states, out);
    else
        AppendListing(prefix, fonts, states, out);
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

// What is listed of each folder: every face, or those covering the text.
struct Listing {
    bool recursive = false;
    std::optional<std::u32string> covers;
};

// Lists one directory; yields false when it could not be read.
bool ListDirectory(const Listed &listed, const Listing &listing, DirectorySearch &search, States &states, std::string &out)
{
    const ScanResult result = ScanDirectory(listed.path, search);
    AppendFaces(listed.prefix, *result.fonts, listing.covers, states, out);
    const bool read = ReportScan(listed.shown, listed.prefix, result, out);
    if (read && result.fonts->Count() == 0 && SubfoldersHoldFonts(listed.path, search))
        Note(out, listed.shown, "no font files here, but its subfolders hold some: -r lists them");
    return read;
}

// Lists one directory and every folder below it; yields false when any of
// them could not be read.
bool ListTree(const Listed &listed, const Listing &listing, DirectorySearch &search, States &states, std::string &out)
{
    bool allRead = true;
    WalkFolders(listed.path, search, [&](WalkedFolder &folder) {
        const std::string prefix = listed.prefix + folder.relative;
        AppendFaces(prefix, *folder.scan.fonts, listing.covers, states, out);
        const std::string shown = folder.relative.empty() ? listed.shown : prefix.substr(0, prefix.size() - 1);
        allRead = ReportScan(shown, prefix, folder.scan, out) && allRead;
        return true;
    });
    return allRead;
}

bool List(const std::string *directory, const Listing &listing, DirectorySearch &search, States &states, std::string &out)
{
    const Listed listed = ListedDirectory(directory);
    bool read = false;
    if (directory && directory->empty()) // "" names no directory, not the root
        Note(out, listed.shown, std::strerror(ENOENT));
    else
        read = listing.recursive ? ListTree(listed, listing, search, states, out)
                                 : ListDirectory(listed, listing, search, states, out);
    Flush(out);
    FlushOut();
    return read;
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
                    "subfolders do gets a note on standard error.";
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

    PosixDirectorySearch search;
    FontconfigProfile profile;
    FontconfigSwitch fonts(profile);
    States states{profile, fonts};
    std::string out;
    bool allRead = true;
    if (read.operands.empty()) {
        allRead = List(nullptr, listing, search, states, out);
    } else {
        for (const std::string &directory : read.operands)
            allRead = List(&directory, listing, search, states, out) && allRead;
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
