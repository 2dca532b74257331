// typeglass-list: prints the catalogue of each directory given, one line per
// font (a face of a collection, or a file): FILE, FULL NAME and installed
// state, separated by tabs.
#include "fieldescape.h"
#include "output.h"

#include "fontfiles/directoryscan.h"
#include "fontfiles/installedfont.h"
#include "fontfiles/namereader.h"
#include "platform/fontconfigprofile.h"
#include "platform/posixdirectorysearch.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#ifndef TYPEGLASS_VERSION
#define TYPEGLASS_VERSION "0"
#endif

namespace typeglass {
namespace {

constexpr const char *Program = "typeglass-list";

void PrintUsage(std::FILE *to)
{
    std::fprintf(to, "Usage: %s [--] [DIR]...\n", Program);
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
                "  -h, --help  show this help and exit\n"
                "  --version   show the version and exit\n"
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

// The catalogue's lines, each with the face's full name and installed state.
void AppendListing(const std::string &prefix, const TFontCollection &fonts, Profile &profile, std::string &out)
{
    NameReader reader;
    for (int position = 0; position < fonts.Count(); ++position) {
        const TFontItem &item = fonts.At(position);
        reader.ReadFontName(prefix + item.FileName, item.Face);
        AppendEscapedField(out, prefix + FontItemText(item));
        out += '\t';
        AppendEscapedField(out, reader.FontName());
        out += IsFontInstalled(reader.FontName(), profile) ? "\tinstalled\n" : "\tnot installed\n";
        if (out.size() >= FlushSize)
            Flush(out);
    }
}

// Lists one directory; yields false when it could not be read.
bool ListDirectory(const std::string *directory, DirectorySearch &search, Profile &profile, std::string &out)
{
    const std::string shown = directory ? *directory : ".";
    ScanResult result;
    if (directory && directory->empty())
        result.error = ENOENT; // "" names no directory, not the root
    else
        result = ScanDirectory(directory ? *directory : std::string("./"), search);
    AppendListing(directory ? WithTrailingSlash(*directory) : std::string(), *result.fonts, profile, out);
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

int Run(int argc, char **argv)
{
    std::vector<std::string> directories;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (argument == "--help" || argument == "-h")) {
            PrintHelp();
            return 0;
        } else if (!optionsEnded && argument == "--version") {
            std::printf("%s %s\n", Program, TYPEGLASS_VERSION);
            return 0;
        } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            std::fprintf(stderr, "%s: unknown option '%s'\n", Program, EscapedField(argument).c_str());
            PrintUsage(stderr);
            return 2;
        } else {
            directories.push_back(argument);
        }
    }

    PosixDirectorySearch search;
    FontconfigProfile profile;
    std::string out;
    bool allRead = true;
    if (directories.empty()) {
        allRead = ListDirectory(nullptr, search, profile, out);
    } else {
        for (const std::string &directory : directories)
            allRead = ListDirectory(&directory, search, profile, out) && allRead;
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
