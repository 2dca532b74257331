// typeglass-info: prints what the information window shows of each font file
// given, or the same facts as JSON for programs.
#include "fieldescape.h"
#include "infojson.h"
#include "optiontable.h"
#include "output.h"

#include "fontfiles/bytesource.h"
#include "fontfiles/facedifferences.h"
#include "fontfiles/fontinfo.h"
#include "fontfiles/sfnt.h"
#include "texts/facedifferencetext.h"
#include "texts/fontinfotext.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace typeglass {
namespace {

constexpr const char *Program = "typeglass-info";
// What the faces of one collection print together stays within this many
// times the file's size, at least MinCollectionOutput and never more than
// MaxCollectionOutput, however its faces point into its bytes; real
// collections print a small part of it.
constexpr std::size_t CollectionOutputPerFileByte = 4;
constexpr std::size_t MinCollectionOutput = std::size_t(1) << 20;
constexpr std::size_t MaxCollectionOutput = std::size_t(16) << 20;
// Faces of one collection read at most, each costing up to what one font
// file's information costs; the collections people install hold a few
// dozen at most.
constexpr std::uint32_t MaxFacesPrinted = 64;

struct Options {
    bool json = false;
    std::optional<std::string> sample;
    std::optional<std::uint32_t> face; // every face when not given; with diff, the first held
    bool diff = false; // the two files given are compared
};

std::optional<std::uint32_t> FaceNumber(const std::string &text)
{
    std::uint32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

// The program's options, each setting `options`.
OptionTable CommandOptions(Options &options)
{
    OptionTable table;
    table.program = Program;
    table.operands = "FILE...";
    table.about = "Print what the font information window shows of each FILE: its name records,\n"
                  "header, metrics, embedding permissions, the characters it maps by Unicode\n"
                  "block and its table directory with checksums. A long name is cut after 1,000\n"
                  "characters and a long list after its first entries; the text says how much\n"
                  "was left out. Text from the file is escaped as typeglass-list escapes it: a\n"
                  "backslash, tab and newline as \\\\, \\t and \\n, and every other control\n"
                  "character, line or paragraph separator, bidirectional control, invisible\n"
                  "format character (U+200B to U+200D, U+2060 to U+2064, U+FEFF) or byte that\n"
                  "is not UTF-8 as \\xHH, one per byte.\n"
                  "\n"
                  "A font collection (.ttc, .otc) is printed a face at a time, every face it\n"
                  "holds in order (a face its header names that is not in the file, as\n"
                  "typeglass-list tells them, is not) unless --face names one, each saying\n"
                  "which face of how many it is. A collection whose faces would print far more\n"
                  "than its own size is cut short after a face, with a note on standard error.\n"
                  "\n"
                  "With --diff OLD NEW, print what differs between one face of each file\n"
                  "instead, a difference a line: the faces, characters and glyphs counted;\n"
                  "the characters added and removed, as ranges with the names of their first\n"
                  "and last characters (the first 100 ranges of each, then how many more); the\n"
                  "name records changed, added or removed, by name ID, platform, encoding and\n"
                  "language; the tables added, removed or changed in size or checksum; units\n"
                  "per em, ascender, descender and line gap ('hhea'), x-height, cap height,\n"
                  "weight and width classes ('OS/2'); the scripts, languages and features of\n"
                  "'GSUB' and 'GPOS' added or removed; the variation axes and named instances\n"
                  "('fvar'); the colour formats (COLR, CPAL, CBDT, sbix, SVG); and the licence\n"
                  "and its URL (name IDs 13 and 14, the Windows English record first). Two\n"
                  "faces that agree print nothing. --face N compares face N of both files;\n"
                  "without it, the first face each file holds.";
    table.options = {
        {{"--json"}, {}, "print the same facts as one JSON array, an object per face",
         [&options](const std::vector<std::string> &) {
             options.json = true;
             return std::string();
         }},
        {{"--sample"}, {"TEXT"},
         "also list the characters of TEXT the font lacks, the first\n"
         "100 of them and then how many more",
         [&options](const std::vector<std::string> &text) {
             options.sample = text[0];
             return std::string();
         }},
        {{"--face"}, {"N"},
         "read only face N of a font collection, counted from 0 as\n"
         "fontconfig counts them; a single font has face 0 alone",
         [&options](const std::vector<std::string> &number) {
             options.face = FaceNumber(number[0]);
             return options.face ? std::string() : "--face needs a number";
         }},
        {{"--diff"}, {},
         "print what differs between two fonts, the FILEs OLD and\n"
         "NEW in that order, with --json as one JSON object",
         [&options](const std::vector<std::string> &) {
             options.diff = true;
             return std::string();
         }},
        HelpOption(),
        VersionOption(),
    };
    table.exitStatus = "Exit status: 0 when every FILE was read as a font and the output written,\n"
                       "1 when a FILE could not be read or is no font or the output could not be\n"
                       "written, 2 on bad usage. With --diff, as diff and cmp have it: 0 when the\n"
                       "two faces agree, 1 when they differ, 2 when a file could not be read, is\n"
                       "no font or lacks the face, or the output could not be written, and on bad\n"
                       "usage.";
    return table;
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
    if (!sfnt::IsSfntVersion(info.sfntVersion))
        return "not a font file";
    if (info.tables.empty())
        return "not a font file: it has no tables";
    return std::nullopt;
}

// Why the face read is none to print or compare, or nothing.
std::optional<std::string> FaceProblem(const FontInfo &info)
{
    if (info.faceMissing) {
        if (info.faceCount == 0)
            return "not a font file: a collection of no faces";
        return "no face " + std::to_string(info.faceIndex) + " in the file: it holds " + std::to_string(info.faceCount);
    }
    if (const auto why = NotAFont(info))
        return info.collection ? "face " + std::to_string(info.faceIndex) + ": " + *why : *why;
    return std::nullopt;
}

QString EscapedText(const QString &text)
{
    return QString::fromStdString(EscapedField(text.toStdString()));
}

// A line about a file on standard error.
void NoteOnFile(const std::string &path, const std::string &note)
{
    FlushOut(); // what came before goes out before the message
    std::fprintf(stderr, "%s: %s: %s\n", Program, EscapedField(path).c_str(), note.c_str());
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
        const FontInfoReader reader(file.bytes);
        if (m_options.face)
            return PrintFace(reader.Read(*m_options.face), path);
        return PrintEveryFace(reader, path, file.bytes.size());
    }

    void Finish()
    {
        if (m_options.json)
            WriteOut(m_printed == 0 ? "[]\n" : "\n]\n");
    }

private:
    bool Fail(const std::string &path, const std::string &why)
    {
        NoteOnFile(path, why);
        return false;
    }

    // Prints one face; false when the file lacks it or it is no font.
    bool PrintFace(const FontInfo &info, const std::string &path)
    {
        if (const auto why = FaceProblem(info))
            return Fail(path, *why);
        if (m_options.json)
            PrintJson(info, path);
        else
            PrintText(info, path);
        return true;
    }

    // A single font is its one face; the faces a collection holds are
    // printed in order while what they print stays within the file's share,
    // and a note says where they were cut short.
    bool PrintEveryFace(const FontInfoReader &reader, const std::string &path, std::size_t fileSize)
    {
        const std::vector<std::uint32_t> &faces = reader.Faces().faces;
        if (faces.empty())
            return PrintFace(reader.Read(0), path);
        const std::size_t budget = std::clamp(fileSize * CollectionOutputPerFileByte, MinCollectionOutput, MaxCollectionOutput);
        const std::size_t before = m_written;
        bool allPrinted = true;
        for (std::size_t printed = 0; printed < faces.size(); ++printed) {
            if (printed == MaxFacesPrinted || m_written - before >= budget) {
                NoteOnFile(path, "the collection holds " + std::to_string(faces.size()) + " faces; only the first "
                               + std::to_string(printed) + " were read, --face N reads any one of them");
                break;
            }
            allPrinted = PrintFace(reader.Read(faces[printed]), path) && allPrinted;
        }
        return allPrinted;
    }

    void PrintText(const FontInfo &info, const std::string &path)
    {
        const QString text = FontInfoText(info, QString::fromStdString(EscapedField(path)), m_sample, EscapedText);
        if (m_printed++ > 0)
            Write("\n");
        Write(text.toStdString());
    }

    void PrintJson(const FontInfo &info, const std::string &path)
    {
        std::string out = m_printed++ == 0 ? "[\n" : ",\n";
        std::optional<std::u32string> sample;
        if (m_options.sample)
            sample = m_sample.toStdU32String();
        AppendFontInfoJson(out, info, path, sample);
        Write(out);
    }

    void Write(std::string_view text)
    {
        WriteOut(text);
        m_written += text.size();
    }

    const Options &m_options;
    QString m_sample;
    std::size_t m_printed = 0;
    std::size_t m_written = 0; // bytes of the faces printed
};

// The face of one file compared, or why there is none: the file is read
// once, bounded as every file is.
struct ComparedFace {
    std::optional<ComparableFace> facts;
    std::string problem;
};

ComparedFace ReadComparedFace(const std::string &path, const std::optional<std::uint32_t> &face)
{
    const WholeFile file = ReadWholeFile(path, LargestFontFileSize);
    if (!file.Ok())
        return {std::nullopt, ReadProblem(file)};
    const FontInfoReader reader(file.bytes);
    const std::vector<std::uint32_t> &held = reader.Faces().faces;
    ComparableFace facts = ReadComparableFace(reader, file.bytes, face.value_or(held.empty() ? 0 : held.front()));
    if (auto why = FaceProblem(facts.info))
        return {std::nullopt, std::move(*why)};
    return {std::move(facts), {}};
}

// Status 0 when the faces agree, 1 when they differ, 2 when one cannot be read.
int PrintDifferences(const Options &options, const std::string &oldPath, const std::string &newPath)
{
    const ComparedFace before = ReadComparedFace(oldPath, options.face);
    if (!before.facts) {
        NoteOnFile(oldPath, before.problem);
        return 2;
    }
    const ComparedFace after = ReadComparedFace(newPath, options.face);
    if (!after.facts) {
        NoteOnFile(newPath, after.problem);
        return 2;
    }
    const FaceDifferences differences = CompareFaces(*before.facts, *after.facts);
    if (options.json) {
        std::string out;
        AppendFaceDifferencesJson(out, differences, {oldPath, before.facts->info.faceIndex},
                                  {newPath, after.facts->info.faceIndex});
        WriteOut(out + "\n");
    } else {
        for (const QString &line : FaceDifferenceLines(differences, EscapedText))
            WriteOut(line.toStdString() + "\n");
    }
    return differences.Empty() ? 0 : 1;
}

int PrintInformation(const Options &options, const std::vector<std::string> &files)
{
    InfoPrinter printer(options);
    bool allRead = true;
    for (const std::string &file : files)
        allRead = printer.Print(file) && allRead;
    printer.Finish();
    return allRead ? 0 : 1;
}

// The status, and the status when the output could not be written.
struct Outcome {
    int status = 0;
    int unwritten = 1;
};

Outcome Run(const std::vector<std::string> &arguments)
{
    Options options;
    const OptionTable table = CommandOptions(options);
    const ReadArguments read = ReadOptions(table, arguments);
    if (const auto answered = AnswerWithoutRunning(table, read))
        return {*answered};
    if (options.diff) {
        if (read.operands.size() != 2)
            return {AnswerBadUsage(table, "--diff compares two files, OLD and NEW")};
        if (options.sample)
            return {AnswerBadUsage(table, "--sample does not go with --diff")};
        return {PrintDifferences(options, read.operands[0], read.operands[1]), 2};
    }
    if (read.operands.empty())
        return {AnswerBadUsage(table, "no FILE given")};
    return {PrintInformation(options, read.operands)};
}

} // namespace
} // namespace typeglass

int main(int argc, char **argv)
{
    const typeglass::Outcome outcome = typeglass::Run(std::vector<std::string>(argv + 1, argv + argc));
    return typeglass::FinishOutput(typeglass::Program) ? outcome.status : outcome.unwritten;
}
