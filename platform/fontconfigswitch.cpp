#include "fontconfigswitch.h"

#include "filelock.h"
#include "fontconfigprofile.h"
#include "renamewithoutreplacing.h"
#include "wholefilewrite.h"

#include "fontfiles/bytesource.h"

#include <expat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace typeglass {

namespace {

// A list of fonts turned off is a few kilobytes; a file this large is not one.
constexpr std::uint64_t MaxFileSize = std::uint64_t(4) << 20;
constexpr int MaxSetAsideTries = 1000;
constexpr const char *FileName = "50-typeglass-turned-off.conf";

std::string ErrorText(int error)
{
    return std::strerror(error);
}

bool HasGlobWildcard(const std::string &path)
{
    return path.find_first_of("*?") != std::string::npos;
}

// What was read of the file: the fonts its entries turn off, and the
// elements of it that are not entries of this program's, as they were
// written.
struct Record {
    bool absent = false;
    std::vector<TurnedOffFont> fonts;
    std::vector<std::string> kept;
    bool damaged = false; // not well-formed: kept aside at the next change
    std::vector<std::string> problems;
    std::string error; // why it could not be read at all; empty when it was
};

void AddOnce(std::vector<TurnedOffFont> &fonts, const TurnedOffFont &font)
{
    if (std::find(fonts.begin(), fonts.end(), font) == fonts.end())
        fonts.push_back(font);
}

// Reads the configuration with expat, the parser fontconfig reads it with.
// An element of the root that is anything but a <selectfont> of
// <rejectfont> entries as Encode writes them is kept whole, as written.
class RecordParser {
public:
    RecordParser(const std::string &bytes, Record &record) : m_bytes(bytes), m_record(record) {}

    void Parse()
    {
        XML_Parser parser = XML_ParserCreate("UTF-8");
        if (!parser) {
            m_record.error = ErrorText(ENOMEM);
            return;
        }
        m_parser = parser;
        XML_SetUserData(parser, this);
        XML_SetElementHandler(parser, &RecordParser::Started, &RecordParser::Ended);
        XML_SetCharacterDataHandler(parser, &RecordParser::Text);
        if (XML_Parse(parser, m_bytes.data(), int(m_bytes.size()), XML_TRUE) == XML_STATUS_ERROR || !m_rootSeen) {
            m_record.damaged = true;
            if (!m_foreign)
                for (const TurnedOffFont &font : m_block)
                    AddOnce(m_record.fonts, font);
            m_record.problems.push_back(
                m_rootSeen ? "it is not well-formed XML (" + std::string(XML_ErrorString(XML_GetErrorCode(parser)))
                                 + " at line " + std::to_string(XML_GetCurrentLineNumber(parser)) + ")"
                           : std::string("it is not a fontconfig configuration"));
        }
        XML_ParserFree(parser);
    }

private:
    static void XMLCALL Started(void *data, const XML_Char *name, const XML_Char **attributes)
    {
        static_cast<RecordParser *>(data)->Start(name, attributes);
    }
    static void XMLCALL Ended(void *data, const XML_Char *)
    {
        static_cast<RecordParser *>(data)->End();
    }
    static void XMLCALL Text(void *data, const XML_Char *text, int length)
    {
        static_cast<RecordParser *>(data)->m_text.append(text, std::size_t(length));
    }

    // The element's one attribute `name`, or empty.
    static std::string OnlyAttribute(const XML_Char **attributes, const char *name)
    {
        if (!attributes[0] || std::strcmp(attributes[0], name) != 0 || attributes[2])
            return {};
        return attributes[1];
    }

    // Whether an element named `name` at the present depth is of the shape
    // Encode writes: fontconfig > selectfont > rejectfont > glob, or
    // > pattern > patelt name="file" > string and patelt name="index" > int.
    bool Expected(const std::string &name, const XML_Char **attributes) const
    {
        const bool bare = !attributes[0];
        switch (m_path.size()) {
        case 1:
            return name == "selectfont" && bare;
        case 2:
            return name == "rejectfont" && bare;
        case 3:
            return (name == "glob" || name == "pattern") && bare;
        case 4: {
            const std::string which = OnlyAttribute(attributes, "name");
            return m_path.back() == "pattern" && name == "patelt" && (which == "file" || which == "index");
        }
        case 5:
            return bare && ((m_patelt == "file" && name == "string") || (m_patelt == "index" && name == "int"));
        default:
            return false;
        }
    }

    void Start(const XML_Char *element, const XML_Char **attributes)
    {
        const std::string name(element);
        if (m_path.empty()) {
            m_rootSeen = name == "fontconfig";
            if (!m_rootSeen)
                XML_StopParser(m_parser, XML_FALSE);
        } else if (m_path.size() == 1) {
            m_blockStart = XML_GetCurrentByteIndex(m_parser);
            m_foreign = false;
            m_block.clear();
        }
        if (m_path.size() >= 1 && !Expected(name, attributes))
            m_foreign = true;
        if (name == "pattern") {
            m_file.reset();
            m_index.reset();
        }
        if (m_path.size() == 4)
            m_patelt = OnlyAttribute(attributes, "name");
        m_path.push_back(name);
        m_text.clear();
    }

    void End()
    {
        const std::string name = m_path.back();
        m_path.pop_back();
        if (!m_foreign)
            EndEntryPart(name);
        if (m_path.size() != 1)
            return;
        if (m_foreign) {
            const auto end = XML_GetCurrentByteIndex(m_parser) + XML_GetCurrentByteCount(m_parser);
            m_record.kept.push_back(m_bytes.substr(std::size_t(m_blockStart), std::size_t(end - m_blockStart)));
        } else {
            for (const TurnedOffFont &font : m_block)
                AddOnce(m_record.fonts, font);
        }
        m_block.clear();
    }

    void EndEntryPart(const std::string &name)
    {
        if (name == "glob") {
            if (HasGlobWildcard(m_text) || m_text.empty())
                m_foreign = true;
            else
                m_block.push_back({m_text, std::nullopt});
        } else if (name == "string") {
            m_foreign = m_foreign || m_file.has_value();
            m_file = m_text;
        } else if (name == "int") {
            std::uint32_t index = 0;
            const auto [end, error] = std::from_chars(m_text.data(), m_text.data() + m_text.size(), index);
            if (error != std::errc() || end != m_text.data() + m_text.size() || m_index)
                m_foreign = true;
            m_index = index;
        } else if (name == "pattern") {
            if (!m_file || m_file->empty())
                m_foreign = true;
            else
                m_block.push_back({*m_file, m_index});
        }
    }

    const std::string &m_bytes;
    Record &m_record;
    XML_Parser m_parser = nullptr;
    bool m_rootSeen = false;
    std::vector<std::string> m_path; // the names of the elements open
    std::string m_text;              // the text of the innermost element
    XML_Index m_blockStart = 0;      // where the root's present child starts
    bool m_foreign = false;          // whether that child is more than entries
    std::vector<TurnedOffFont> m_block; // its entries
    std::string m_patelt;
    std::optional<std::string> m_file;
    std::optional<std::uint32_t> m_index;
};

Record Parsed(std::string bytes)
{
    Record record;
    RecordParser(bytes, record).Parse();
    return record;
}

Record ReadRecord(const std::string &path)
{
    const WholeFile file = ReadWholeFile(path, MaxFileSize);
    Record record;
    switch (file.problem) {
    case WholeFile::Problem::None:
        record = Parsed(std::string(file.bytes.begin(), file.bytes.end()));
        if (!record.kept.empty())
            record.problems.push_back("it holds configuration written by hand, which is kept as it is");
        return record;
    case WholeFile::Problem::CannotOpen:
        if (file.error == ENOENT) {
            record.absent = true;
            return record;
        }
        [[fallthrough]];
    case WholeFile::Problem::CannotRead:
        record.error = ErrorText(file.error);
        break;
    case WholeFile::Problem::NotRegular:
        record.error = "it is not a regular file";
        break;
    case WholeFile::Problem::TooLarge:
        record.error = "it is larger than " + std::to_string(MaxFileSize >> 20) + " MiB";
        break;
    }
    return record;
}

// Text as XML character data: the markup characters as entities, and tab,
// newline and carriage return as references, which a parser keeps as they
// are rather than folding them into spaces or newlines.
std::string Escaped(const std::string &text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\t': out += "&#9;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string Entry(const TurnedOffFont &font)
{
    if (!font.face && !HasGlobWildcard(font.file))
        return "      <glob>" + Escaped(font.file) + "</glob>\n";
    std::string entry = "      <pattern><patelt name=\"file\"><string>" + Escaped(font.file) + "</string></patelt>";
    if (font.face)
        entry += "<patelt name=\"index\"><int>" + std::to_string(*font.face) + "</int></patelt>";
    return entry + "</pattern>\n";
}

std::string Encode(const std::vector<TurnedOffFont> &fonts, const std::vector<std::string> &kept)
{
    std::string out = "<?xml version=\"1.0\"?>\n"
                      "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                      "<!-- Fonts turned off for this user by Typeglass, which writes this file whole:\n"
                      "     fontconfig, and every program that asks it, leaves them out. -->\n"
                      "<fontconfig>\n";
    if (!fonts.empty()) {
        out += "  <selectfont>\n    <rejectfont>\n";
        for (const TurnedOffFont &font : fonts)
            out += Entry(font);
        out += "    </rejectfont>\n  </selectfont>\n";
    }
    for (const std::string &element : kept)
        out += "  " + element + "\n";
    return out + "</fontconfig>\n";
}

} // namespace

std::string DefaultTurnedOffFile()
{
    const char *configHome = std::getenv("XDG_CONFIG_HOME");
    const char *home = std::getenv("HOME");
    const std::string base = configHome && configHome[0] == '/' ? std::string(configHome)
                                                                : std::string(home ? home : "") + "/.config";
    return base + "/fontconfig/conf.d/" + FileName;
}

bool FontconfigSwitch::Stamp::operator==(const Stamp &other) const
{
    return present == other.present && inode == other.inode && size == other.size
        && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec
        && changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
}

FontconfigSwitch::FontconfigSwitch(FontconfigProfile &profile, std::string file, std::chrono::milliseconds lockWait)
    : m_profile(profile), m_file(std::move(file)), m_lockWait(lockWait)
{
}

FontconfigSwitch::Stamp FontconfigSwitch::StampNow() const
{
    struct stat status {};
    if (::stat(m_file.c_str(), &status) != 0)
        return {};
    return {true, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

TurnedOffFonts FontconfigSwitch::Current()
{
    // A save replaces the file whole, so a changed file has a new inode or
    // new times; reading it again only then keeps a lookup per row cheap.
    const std::lock_guard guard(m_readLock);
    const Stamp now = StampNow();
    if (m_readStamp && *m_readStamp == now)
        return m_read;
    Record record = ReadRecord(m_file);
    m_read = {std::move(record.fonts), {}};
    for (const std::string &problem : record.problems)
        m_read.problems.push_back(m_file + ": " + problem);
    if (!record.error.empty())
        m_read.problems.push_back(m_file + ": " + record.error);
    m_readStamp = now;
    return m_read;
}

bool FontconfigSwitch::IsTurnedOff(const std::string &file, std::uint32_t face)
{
    return TurnsOff(Current().fonts, file, face);
}

TurnedOffFonts FontconfigSwitch::TurnedOff()
{
    return Current();
}

namespace {

// A change to the fonts turned off, or why it is refused.
using FontsChange = std::function<Status(std::vector<TurnedOffFont> &)>;

std::string LockProblem(const LockTaking &taken, const std::string &path, std::chrono::milliseconds wait)
{
    switch (taken.problem) {
    case LockTaking::Problem::None:
        break;
    case LockTaking::Problem::CannotOpen:
        return "its lock file " + path + " cannot be opened: " + ErrorText(taken.error);
    case LockTaking::Problem::NotRegular:
        return "its lock file " + path + " is not a regular file";
    case LockTaking::Problem::CannotLock:
        return "its lock file " + path + " cannot be locked: " + ErrorText(taken.error);
    case LockTaking::Problem::HeldTooLong:
        return "another program has held its lock file " + path + " for "
            + std::to_string(wait.count() / 1000) + " seconds";
    }
    return {};
}

// A damaged file moved aside under its name and ".damaged" (a number added
// when that is taken), where fontconfig no longer reads it.
Status SetAside(const std::string &file)
{
    int error = EEXIST;
    const std::string aside = file + ".damaged";
    for (int attempt = 1; attempt <= MaxSetAsideTries && error == EEXIST; ++attempt) {
        std::string name = aside;
        if (attempt > 1)
            name.append("-").append(std::to_string(attempt));
        error = RenameWithoutReplacing(file, name);
    }
    if (error != 0)
        return Status::Failed(file + " is damaged and cannot be moved aside: " + ErrorText(error));
    return Status::Done();
}

// Writes `fonts` and what the record keeps, or removes the file when it
// would hold nothing. Expects the lock to be held.
Status Save(const std::string &file, const Record &record, const std::vector<TurnedOffFont> &fonts)
{
    if (fonts.empty() && record.kept.empty()) {
        if (::unlink(file.c_str()) != 0 && errno != ENOENT)
            return Status::Failed(file + " cannot be removed: " + ErrorText(errno));
        return Status::Done();
    }
    const std::string bytes = Encode(fonts, record.kept);
    // Read back as fontconfig will read it: a path that is not UTF-8, or that
    // holds a character XML cannot carry, would leave the file unreadable.
    const Record check = Parsed(bytes);
    if (check.damaged || check.fonts != fonts)
        return Status::Failed("the path cannot be written in fontconfig's configuration: it is not UTF-8, or holds a "
                              "control character");
    if (record.damaged)
        if (const Status aside = SetAside(file); !aside.Ok())
            return aside;
    return WriteFileWhole(file, bytes, {.writersLocked = true});
}

Status Change(const std::string &file, std::chrono::milliseconds wait, const FontsChange &change)
{
    std::error_code made;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), made);
    if (made)
        return Status::Failed("the folder of " + file + " cannot be made: " + made.message());
    FileLock lock;
    const std::string lockFile = LockFileBeside(file);
    if (const LockTaking taken = lock.Take(lockFile, wait); !taken.Ok())
        return Status::Failed(file + ": " + LockProblem(taken, lockFile, wait));
    // Read again inside the lock: another copy may have changed it since.
    const Record record = ReadRecord(file);
    if (!record.error.empty())
        return Status::Failed(file + " cannot be read: " + record.error);
    std::vector<TurnedOffFont> fonts = record.fonts;
    if (const Status changed = change(fonts); !changed.Ok())
        return changed;
    if (fonts == record.fonts && !record.damaged)
        return Status::Done();
    return Save(file, record, fonts);
}

} // namespace

Status FontconfigSwitch::TurnOff(const TurnedOffFont &font)
{
    if (!font.file.starts_with('/'))
        return Status::Failed("the path " + font.file + " is not absolute");
    const Status changed = Change(m_file, m_lockWait, [&font](std::vector<TurnedOffFont> &fonts) {
        AddOnce(fonts, font);
        return Status::Done();
    });
    // This process's fontconfig reads its configuration again; other
    // programs read it afresh whenever they start or look for changes.
    if (changed.Ok())
        m_profile.Reload();
    return changed;
}

Status FontconfigSwitch::TurnOn(const TurnedOffFont &font)
{
    const Status changed = Change(m_file, m_lockWait, [&font](std::vector<TurnedOffFont> &fonts) {
        if (font.face && TurnsOff(fonts, font.file, *font.face)
            && std::find(fonts.begin(), fonts.end(), font) == fonts.end())
            return Status::Failed("the whole file " + font.file + " is turned off, not its face "
                                  + std::to_string(*font.face) + " alone");
        std::erase(fonts, font);
        return Status::Done();
    });
    // This process's fontconfig reads its configuration again; other
    // programs read it afresh whenever they start or look for changes.
    if (changed.Ok())
        m_profile.Reload();
    return changed;
}

} // namespace typeglass
