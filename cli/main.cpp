// typeglass-list: prints the catalogue of each directory given, one line per
// font file: FILE, FULL NAME and installed state, separated by tabs.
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
#include <memory>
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
    std::printf("List the TrueType font files (*.ttf, in any case) of each DIR, or of the\n"
                "current directory, one per line in catalogue order:\n"
                "\n"
                "    FILE<TAB>FULL NAME<TAB>STATE\n"
                "\n"
                "FILE is joined to DIR when a DIR is given; FULL NAME is read from the file's\n"
                "naming table; STATE is 'installed' or 'not installed'. In FILE and FULL NAME\n"
                "a backslash, tab and newline are written \\\\, \\t and \\n, and every other\n"
                "control character, line or paragraph separator, bidirectional control or\n"
                "byte that is not UTF-8 as \\xHH, one per byte.\n"
                "\n"
                "  --help     show this help and exit\n"
                "  --version  show the version and exit\n"
                "\n"
                "Exit status: 0 when every DIR was read and the list written, 1 when a DIR\n"
                "could not be read or the output could not be written, 2 on bad usage.\n");
}

// The font list of the catalogue, written out line by line as it is filled.
class ListingWindow final : public TCatalogueWindow {
public:
    ListingWindow(std::string prefix, Profile &profile, std::string &out)
        : m_prefix(std::move(prefix)), m_profile(profile), m_out(out)
    {
    }

    void RefillDirectoryList(const std::string &) override {}
    void ClearFontList() override {}
    void AddFontLine(const std::string &text) override
    {
        const std::string file = m_prefix + text;
        m_reader.ReadFontName(file);
        AppendEscapedField(m_out, file);
        m_out += '\t';
        AppendEscapedField(m_out, m_reader.FontName());
        m_out += IsFontInstalled(m_reader.FontName(), m_profile) ? "\tinstalled\n" : "\tnot installed\n";
        if (m_out.size() >= FlushSize)
            Flush();
    }

    void Flush()
    {
        WriteOut(m_out);
        m_out.clear();
    }

private:
    static constexpr std::size_t FlushSize = 1 << 16;

    std::string m_prefix;
    Profile &m_profile;
    std::string &m_out;
    NameReader m_reader;
};

// Lists one directory; yields false when it could not be read.
bool ListDirectory(const std::string *directory, DirectorySearch &search, Profile &profile, std::string &out)
{
    const std::string shown = directory ? *directory : ".";
    ListingWindow window(directory ? WithTrailingSlash(*directory) : std::string(), profile, out);
    std::unique_ptr<TFontCollection> fonts;
    ScanResult result;
    if (directory && directory->empty())
        result.error = ENOENT; // "" names no directory, not the root
    else
        result = ScanDirectory(directory ? *directory : std::string("./"), search, window, fonts);
    if (fonts)
        FillFontList(*fonts, window);
    window.Flush();
    FlushOut();
    if (result.truncated)
        std::fprintf(stderr, "%s: %s: more than %d font files; only the first %d are listed\n", Program,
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
        } else if (!optionsEnded && argument == "--help") {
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
