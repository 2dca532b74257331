/*
 * Turns the command line of the thumbnailer into a request of input, output and size, or into an
 * exit status when there is nothing to run. The option table is built first with a handler that
 * writes the size straight into the request, then the options are read, and only then are the two
 * operands checked. INPUT may be a path or a file: URI, which is reduced to a local path; OUTPUT
 * is taken as it is written.
 */
#include "arguments.h"

#include "thumbnailpicture.h"

#include "cli/optiontable.h"

#include <charconv>
#include <string_view>

namespace typeglass {

namespace {

constexpr const char *Program = "typeglass-thumbnailer";
constexpr std::string_view FileScheme = "file:";
constexpr std::string_view LocalHost = "localhost";

std::optional<int> SizeOf(std::string_view text)
{
    int size = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    // from_chars stops at the first character that is no digit, so `end` must be the end of the
    // text: "128px" is refused, not read as 128.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || size < SmallestThumbnail
        || size > LargestThumbnail)
        return std::nullopt;
    return size;
}

std::optional<int> HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

std::optional<std::string> PercentDecoded(std::string_view text)
{
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        const auto high = i + 2 < text.size() ? HexDigit(text[i + 1]) : std::nullopt;
        const auto low = i + 2 < text.size() ? HexDigit(text[i + 2]) : std::nullopt;
        // Refuses a cut-off or malformed escape such as "%4" or "%zz", and also "%00", since a
        // zero byte would end the path early wherever it is used as a C string.
        if (!high || !low || (*high == 0 && *low == 0))
            return std::nullopt;
        // "%2F" gives 2 << 4 | 15 = 47, the slash. The bytes are not checked as UTF-8, because a
        // file name may hold others.
        decoded += char(*high << 4 | *low);
        i += 2;
    }
    return decoded;
}

// The program's options, each setting `request`.
OptionTable CommandOptions(ThumbnailRequest &request)
{
    OptionTable table;
    table.program = Program;
    table.operands = "INPUT OUTPUT";
    table.about = "Write a picture of the font file INPUT for file managers: the letters Aa in\n"
                  "its first face, or the first letters of the script it has most of, dark on\n"
                  "white, as a PNG file OUTPUT of SIZE x SIZE pixels. INPUT is a path or a\n"
                  "file: URI. OUTPUT is written whole or not at all, in place of a file of\n"
                  "that name.";
    table.options = {
        {{"-s", "--size"}, {"SIZE"},
         "the side of the picture in pixels, 1 to " + std::to_string(LargestThumbnail) + " (default "
             + std::to_string(DefaultThumbnailSize) + ")",
         [&request](const std::vector<std::string> &text) {
             // The handler returns its complaint as text, and an empty text once the size is
             // stored.
             const auto size = SizeOf(text[0]);
             if (!size)
                 return "SIZE must be a whole number from " + std::to_string(SmallestThumbnail) + " to "
                        + std::to_string(LargestThumbnail) + ", not '" + text[0] + "'";
             request.size = *size;
             return std::string();
         }},
        HelpOption(),
        VersionOption(),
    };
    table.exitStatus = "Exit status: 0 when OUTPUT was written, 1 when INPUT could not be read or\n"
                       "drawn or OUTPUT could not be written, 2 on bad usage.";
    // File managers log what it says a line each.
    table.usageOnTheSameLine = true;
    return table;
}

ParsedArguments BadUsage(const OptionTable &table, const std::string &why)
{
    return {{}, AnswerBadUsage(table, why)};
}

} // namespace

std::optional<std::string> PathOfFileUri(const std::string &uri)
{
    if (!std::string_view(uri).starts_with(FileScheme))
        return std::nullopt;
    std::string_view rest = std::string_view(uri).substr(FileScheme.size());
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        const std::string_view host = rest.substr(0, slash);
        if (slash == std::string_view::npos || !(host.empty() || host == LocalHost))
            return std::nullopt;
        rest.remove_prefix(slash);
    }
    if (!rest.starts_with('/'))
        return std::nullopt;
    return PercentDecoded(rest);
}

ParsedArguments ParseArguments(const std::vector<std::string> &arguments)
{
    ParsedArguments parsed;
    // The table's size handler holds a reference to parsed.request, so `parsed` must be declared
    // before the table and stay in place while the options are read.
    const OptionTable table = CommandOptions(parsed.request);
    const ReadArguments read = ReadOptions(table, arguments);
    if ((parsed.exitStatus = AnswerWithoutRunning(table, read)))
        return parsed;
    const std::vector<std::string> &files = read.operands;
    if (files.size() != 2)
        return BadUsage(table, files.size() < 2 ? "INPUT and OUTPUT are both needed" : "more than INPUT and OUTPUT given");
    parsed.request.output = files[1];
    // A plain path is kept byte for byte, so "a%20b.ttf" names a file with a percent sign in its
    // name; only after "file:" does %20 become a space.
    if (!files[0].starts_with(FileScheme)) {
        parsed.request.input = files[0];
    } else if (const auto path = PathOfFileUri(files[0])) {
        parsed.request.input = *path;
    } else {
        return BadUsage(table, "INPUT '" + files[0] + "' is no file: URI of a local file");
    }
    return parsed;
}

} // namespace typeglass
