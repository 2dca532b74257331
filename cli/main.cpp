// typeglass-list: prints the catalogue of each directory given, one line per
// font (a face of a collection, or a file): FILE, FULL NAME and installed
// state, separated by tabs; with --covers TEXT, only the faces that map every
// character of TEXT.
#include "fieldescape.h"
#include "output.h"

#include "fontfiles/directoryscan.h"
#include "fontfiles/facefacts.h"
#include "fontfiles/installedfont.h"
#include "fontfiles/namereader.h"
#include "platform/fontconfigprofile.h"
#include "platform/posixdirectorysearch.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifndef TYPEGLASS_VERSION
#define TYPEGLASS_VERSION "0"
#endif

namespace typeglass {
namespace {

constexpr const char *Program = "typeglass-list";

void PrintUsage(std::FILE *to)
{
    std::fprintf(to, "Usage: %s [--covers TEXT] [--] [DIR]...\n", Program);
}

void PrintHelp()
{
    PrintUsage(stdout);
    std::printf("List the font files (*.ttf, *.otf, *.ttc, *.otc, in any case) of each DIR, or\n"
                "of the current directory, one line per font in catalogue order:\n"
                "\n"
                "    FILE<TAB>FULL NAME<TAB>STATE\n"
                "\n"
                "A collection (.ttc, .otc) of several faces has a line for each face, in index\n"
                "order, whose FILE is the file's followed by '#' and the face's index from 0\n"
                "(fonts.ttc#1). A file's own FILE always ends in its extension, so a FILE that\n"
                "ends in '#' and digits is a face.\n"
                "\n"
                "FILE is joined to DIR when a DIR is given; FULL NAME is read from the file's\n"
                "naming table; STATE is 'installed' or 'not installed'. In FILE and FULL NAME\n"
                "a backslash, tab and newline are written \\\\, \\t and \\n, and every other\n"
                "control character, line or paragraph separator, bidirectional control,\n"
                "invisible format character (U+200B to U+200D, U+2060 to U+2064, U+FEFF)\n"
                "or byte that is not UTF-8 as \\xHH, one per byte.\n"
                "\n"
                "  --covers TEXT  list only the faces that map every character of TEXT\n"
                "                 (UTF-8; a space is a character too), as the face's\n"
                "                 character map ('cmap') has it; a file that is no font\n"
                "                 maps none\n"
                "  -h, --help     show this help and exit\n"
                "  --version      show the version and exit\n"
                "\n"
                "Exit status: 0 when every DIR was read and the list written, 1 when a DIR\n"
                "could not be read or the output could not be written, 2 on bad usage.\n");
}

constexpr std::size_t FlushSize = 1 << 16;

void Flush(std::string &out)
{
    WriteOut(out);
    out.clear();
}

void AppendLine(std::string &out, const std::string &file, const std::string &fullName, Profile &profile)
{
    AppendEscapedField(out, file);
    out += '\t';
    AppendEscapedField(out, fullName);
    out += IsFontInstalled(fullName, profile) ? "\tinstalled\n" : "\tnot installed\n";
    if (out.size() >= FlushSize)
        Flush(out);
}

// The catalogue's lines, each with the face's full name and installed state.
void AppendListing(const std::string &prefix, const TFontCollection &fonts, Profile &profile, std::string &out)
{
    NameReader reader;
    for (int position = 0; position < fonts.Count(); ++position) {
        const TFontItem &item = fonts.At(position);
        reader.ReadFontName(prefix + item.FileName, item.Face);
        AppendLine(out, prefix + FontItemText(item), reader.FontName(), profile);
    }
}

// The lines of the faces that map every character of `text`: each file
// read once for all its faces.
void AppendCovering(const std::string &prefix, const TFontCollection &fonts, std::u32string_view text, Profile &profile,
                    std::string &out)
{
    FaceFactsReader reader;
    for (int position = 0; position < fonts.Count();) {
        const TFontItem &first = fonts.At(position);
        int faces = 1;
        while (position + faces < fonts.Count() && fonts.At(position + faces).FileName == first.FileName)
            ++faces;
        const FileFacts facts = reader.Read(prefix + first.FileName, std::uint32_t(faces));
        for (int face = 0; face < faces; ++face) {
            const FaceFacts &read = facts.faces[std::size_t(face)];
            if (read.problem == FactsProblem::None && Covers(read.characters, text))
                AppendLine(out, prefix + FontItemText(fonts.At(position + face)), read.names.fullName, profile);
        }
        position += faces;
    }
}

// Lists one directory, every face or those covering `covers`; yields false
// when it could not be read.
bool ListDirectory(const std::string *directory, DirectorySearch &search, Profile &profile,
                   const std::optional<std::u32string> &covers, std::string &out)
{
    const std::string shown = directory ? *directory : ".";
    ScanResult result;
    if (directory && directory->empty())
        result.error = ENOENT; // "" names no directory, not the root
    else
        result = ScanDirectory(directory ? *directory : std::string("./"), search);
    const std::string prefix = directory ? WithTrailingSlash(*directory) : std::string();
    if (covers)
        AppendCovering(prefix, *result.fonts, *covers, profile, out);
    else
        AppendListing(prefix, *result.fonts, profile, out);
    Flush(out);
    FlushOut();
    if (result.truncated)
        std::fprintf(stderr, "%s: %s: more than %d fonts; only the first %d are listed\n", Program,
                     EscapedField(shown).c_str(), TFontCollection::MaxCount, TFontCollection::MaxCount);
    if (result.error) {
        std::fprintf(stderr, "%s: %s: %s\n", Program, EscapedField(shown).c_str(), std::strerror(result.error));
        return false;
    }
    return true;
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

int BadUsage(const std::string &problem)
{
    std::fprintf(stderr, "%s: %s\n", Program, EscapedField(problem).c_str());
    PrintUsage(stderr);
    return 2;
}

int Run(int argc, char **argv)
{
    std::vector<std::string> directories;
    std::optional<std::u32string> covers;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument == "--covers") {
            if (i + 1 == argc)
                return BadUsage("option '--covers' needs a TEXT");
            covers = CodePoints(argv[++i]);
            if (!covers)
                return BadUsage("the TEXT of '--covers' is not UTF-8");
        } else if (!optionsEnded && (argument == "--help" || argument == "-h")) {
            PrintHelp();
            return 0;
        } else if (!optionsEnded && argument == "--version") {
            std::printf("%s %s\n", Program, TYPEGLASS_VERSION);
            return 0;
        } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            return BadUsage("unknown option '" + argument + "'");
        } else {
            directories.push_back(argument);
        }
    }

    PosixDirectorySearch search;
    FontconfigProfile profile;
    std::string out;
    bool allRead = true;
    if (directories.empty()) {
        allRead = ListDirectory(nullptr, search, profile, covers, out);
    } else {
        for (const std::string &directory : directories)
            allRead = ListDirectory(&directory, search, profile, covers, out) && allRead;
    }
    return allRead ? 0 : 1;
}

} // namespace
} // namespace typeglass

int main(int argc, char **argv)
{
    const int status = typeglass::Run(argc, argv);
    return typeglass::FinishOutput(typeglass::Program) ? status : 1;
}
