// typeglass-info: prints what the information window shows of each font file
// given, or the same facts as JSON for programs.
#include "fieldescape.h"
#include "infojson.h"
#include "output.h"

#include "fontfiles/bytesource.h"
#include "fontfiles/fontinfo.h"
#include "fontfiles/sfnt.h"
#include "ui/fontinfotext.h"

#include <QString>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#ifndef TYPEGLASS_VERSION
#define TYPEGLASS_VERSION "0"
#endif

namespace typeglass {
namespace {

constexpr const char *Program = "typeglass-info";
void PrintUsage(std::FILE *to)
{
    std::fprintf(to, "Usage: %s [--json] [--sample TEXT] [--face N] [--] FILE...\n", Program);
}

void PrintHelp()
{
    PrintUsage(stdout);
    std::printf("Print what the font information window shows of each FILE: its name records,\n"
                "header, metrics, embedding permissions, the characters it maps by Unicode\n"
                "block and its table directory with checksums. A long name is cut after 1,000\n"
                "characters and a long list after its first entries; the text says how much\n"
                "was left out. Text from the file is escaped as typeglass-list escapes it: a\n"
                "backslash, tab and newline as \\\\, \\t and \\n, and every other control\n"
                "character, line or paragraph separator, bidirectional control or byte that\n"
                "is not UTF-8 as \\xHH, one per byte.\n"
                "\n"
                "  --json         print the same facts as one JSON array, an object per FILE\n"
                "  --sample TEXT  also list the characters of TEXT the font lacks\n"
                "  --face N       the face of a font collection to read; only 0 for now\n"
                "  --help         show this help and exit\n"
                "  --version      show the version and exit\n"
                "\n"
                "Exit status: 0 when every FILE was read as a font and the output written,\n"
                "1 when a FILE could not be read or is no font or the output could not be\n"
                "written, 2 on bad usage.\n");
}

struct Options {
    bool json = false;
    std::optional<std::string> sample;
    std::vector<std::string> files;
};

// The options, or the exit status when the run ends here.
struct Parsed {
    Options options;
    std::optional<int> exitStatus;
};

int BadUsage(const std::string &why)
{
    std::fprintf(stderr, "%s: %s\n", Program, EscapedField(why).c_str());
    PrintUsage(stderr);
    return 2;
}

// The value of an option given as "--name VALUE" or "--name=VALUE".
std::optional<std::string> OptionValue(const std::string &name, int argc, char **argv, int &i)
{
    const std::string argument = argv[i];
    if (argument.size() > name.size() && argument.compare(0, name.size() + 1, name + "=") == 0)
        return argument.substr(name.size() + 1);
    if (argument != name || i + 1 >= argc)
        return std::nullopt;
    return std::string(argv[++i]);
}

std::optional<unsigned long> FaceNumber(const std::string &text)
{
    unsigned long number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

bool IsOption(const std::string &argument, const std::string &name)
{
    return argument == name || argument.rfind(name + "=", 0) == 0;
}

Parsed ParseArguments(int argc, char **argv)
{
    Parsed parsed;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
            parsed.options.files.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help") {
            PrintHelp();
            parsed.exitStatus = 0;
            return parsed;
        } else if (argument == "--version") {
            std::printf("%s %s\n", Program, TYPEGLASS_VERSION);
            parsed.exitStatus = 0;
            return parsed;
        } else if (argument == "--json") {
            parsed.options.json = true;
        } else if (IsOption(argument, "--sample")) {
            parsed.options.sample = OptionValue("--sample", argc, argv, i);
            if (!parsed.options.sample) {
                parsed.exitStatus = BadUsage("--sample needs a TEXT");
                return parsed;
            }
        } else if (IsOption(argument, "--face")) {
            const auto face = OptionValue("--face", argc, argv, i);
            const auto number = face ? FaceNumber(*face) : std::nullopt;
            if (!number) {
                parsed.exitStatus = BadUsage("--face needs a number");
                return parsed;
            }
            if (*number != 0) {
                // Faces of collections are not read yet; face 0 is the file itself.
                parsed.exitStatus = BadUsage("--face " + *face + ": only face 0 can be read");
                return parsed;
            }
        } else {
            parsed.exitStatus = BadUsage("unknown option '" + argument + "'");
            return parsed;
        }
    }
    if (parsed.options.files.empty())
        parsed.exitStatus = BadUsage("no FILE given");
    return parsed;
}

// Why a file could not be read whole, in words.
std::string ReadProblem(const WholeFile &file)
{
    switch (file.problem) {
    case WholeFile::Problem::None:
        break;
    case WholeFile::Problem::CannotOpen:
    case WholeFile::Problem::CannotRead:
        return std::strerror(file.error);
    case WholeFile::Problem::NotRegular:
        return "not a regular file";
    case WholeFile::Problem::TooLarge:
        return "larger than " + std::to_string(LargestFontFileSize >> 20) + " MiB";
    }
    return {};
}

// Why the file is no font this program reads, or nothing.
std::optional<std::string> NotAFont(const FontInfo &info)
{
    switch (info.sfntVersion) {
    case 0x00010000:
    case sfnt::Tag("OTTO"):
    case sfnt::Tag("true"):
    case sfnt::Tag("typ1"):
        if (info.tables.empty())
            return "not a font file: it has no tables";
        return std::nullopt;
    case sfnt::Tag("ttcf"):
        return "a font collection, whose faces cannot be read yet";
    default:
        return "not a font file";
    }
}

QString EscapedText(const QString &text)
{
    return QString::fromStdString(EscapedField(text.toStdString()));
}

class InfoPrinter {
public:
    explicit InfoPrinter(const Options &options) : m_options(options)
    {
        if (options.sample)
            m_sample = QString::fromLocal8Bit(*options.sample);
    }

    // Prints one file; false when it could not be read or is no font.
    bool Print(const std::string &path)
    {
        const WholeFile file = ReadWholeFile(path, LargestFontFileSize);
        if (!file.Ok())
            return Fail(path, ReadProblem(file));
        const FontInfo info = ReadFontInfo(file.bytes);
        if (const auto why = NotAFont(info))
            return Fail(path, *why);
        if (m_options.json)
            PrintJson(info, path);
        else
            PrintText(info, path);
        return true;
    }

    void Finish()
    {
        if (m_options.json)
            WriteOut(m_printed == 0 ? "[]\n" : "\n]\n");
    }

private:
    bool Fail(const std::string &path, const std::string &why)
    {
        FlushOut(); // what came before goes out before the message
        std::fprintf(stderr, "%s: %s: %s\n", Program, EscapedField(path).c_str(), why.c_str());
        return false;
    }

    void PrintText(const FontInfo &info, const std::string &path)
    {
        const QString text = FontInfoText(info, QString::fromStdString(EscapedField(path)), m_sample, EscapedText);
        if (m_printed++ > 0)
            WriteOut("\n");
        WriteOut(text.toStdString());
    }

    void PrintJson(const FontInfo &info, const std::string &path)
    {
        std::string out = m_printed++ == 0 ? "[\n" : ",\n";
        std::optional<std::u32string> sample;
        if (m_options.sample)
            sample = m_sample.toStdU32String();
        AppendFontInfoJson(out, info, path, sample);
        WriteOut(out);
    }

    const Options &m_options;
    QString m_sample;
    std::size_t m_printed = 0;
};

int Run(int argc, char **argv)
{
    const Parsed parsed = ParseArguments(argc, argv);
    if (parsed.exitStatus)
        return *parsed.exitStatus;
    InfoPrinter printer(parsed.options);
    bool allRead = true;
    for (const std::string &file : parsed.options.files)
        allRead = printer.Print(file) && allRead;
    printer.Finish();
    return allRead ? 0 : 1;
}

} // namespace
} // namespace typeglass

int main(int argc, char **argv)
{
    const int status = typeglass::Run(argc, argv);
    return typeglass::FinishOutput(typeglass::Program) ? status : 1;
}
