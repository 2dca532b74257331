#include "userfontinstaller.h"

#include "descriptor.h"
#include "fontconfigprofile.h"
#include "folderentries.h"
#include "hiddentemporaryfile.h"

#include "fontfiles/filerelation.h"

#include <fontconfig/fontconfig.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace typeglass {

namespace {

constexpr const char *TemporaryPrefix = ".typeglass-install-";
// Names tried for one copy before giving up, so that a folder that keeps
// filling cannot hold an install forever.
constexpr int MaxNameTries = 10000;
constexpr mode_t InstalledMode = 0644;

std::string ErrorText(int error)
{
    return std::strerror(error);
}

bool LoadsAsFont(const std::string &path)
{
    int count = 0;
    FcPattern *pattern = FcFreeTypeQuery(reinterpret_cast<const FcChar8 *>(path.c_str()), 0, nullptr, &count);
    if (!pattern)
        return false;
    FcPatternDestroy(pattern);
    return true;
}

// A path that opens the very file behind `fd`, whatever its name leads to
// by now; `fallback` where /proc is not mounted.
std::string OpenedFilePath(int fd, const std::string &fallback)
{
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    return ::access(path.c_str(), F_OK) == 0 ? path : fallback;
}

int WriteAll(int fd, const char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : EIO;
        data += written;
        size -= std::size_t(written);
    }
    return 0;
}

// Copies everything of `from` into `to`; yields 0 or the errno.
int CopyContents(int from, int to)
{
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            return 0;
        if (const int error = WriteAll(to, buffer, std::size_t(got)))
            return error;
    }
}

// The name a copy of `source` takes: the source's own without leading dots,
// since fontconfig passes over dot-files and this program's temporaries are
// dot-files that a later install clears.
std::string InstalledName(const std::string &source)
{
    std::string name = std::filesystem::path(source).filename().string();
    name.erase(0, name.find_first_not_of('.'));
    return name.empty() ? "font" : name;
}

// "stem-N.ext" for the Nth name tried after `name` itself.
std::string NumberedName(const std::string &name, int n)
{
    if (n == 0)
        return name;
    const std::filesystem::path path(name);
    return path.stem().string() + "-" + std::to_string(n) + path.extension().string();
}

// Whether the copy is a regular file that loads as a font, read through its
// descriptor: it is the file that will be given its name.
bool CopyLoadsAsFont(const HiddenTemporaryFile &copy)
{
    struct stat info {};
    return ::fstat(copy.Fd(), &info) == 0 && S_ISREG(info.st_mode) && LoadsAsFont(OpenedFilePath(copy.Fd(), copy.Path()));
}

} // namespace

std::string UserFontInstaller::UserFontFolder() const
{
    // XDG_DATA_HOME counts only as an absolute path.
    const char *dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/')
        return std::string(dataHome) + "/fonts";
    const char *home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.local/share/fonts";
}

bool UserFontInstaller::IsInUserFolder(const std::string &file) const
{
    const FolderEntries entries(UserFontFolder());
    const auto relative = entries.Within(file);
    return relative && entries.OpenParent(*relative);
}

void UserFontInstaller::Refresh(const std::string &folder)
{
    // The folder's cache first, so that other programs and the configuration
    // reloaded below both find the change.
    if (FcCache *cache = FcDirCacheRescan(reinterpret_cast<const FcChar8 *>(folder.c_str()), FcConfigGetCurrent()))
        FcDirCacheUnload(cache);
    m_profile.Reload();
}

bool UserFontInstaller::Lists(const std::string &relative, const std::string &fullName)
{
    const FolderEntries entries(UserFontFolder());
    for (const std::string &listed : m_profile.FilesProviding(fullName)) {
        if (entries.Within(listed) == relative)
            return true;
    }
    return false;
}

void UserFontInstaller::Reached(InstallStep step) const
{
    if (m_hooks.atStep)
        m_hooks.atStep(step);
}

std::vector<std::string> UserFontInstaller::InstalledFiles(const std::string &fullName)
{
    return m_profile.FilesProviding(fullName);
}

std::vector<InstalledFace> UserFontInstaller::InstalledFaces(const std::string &fullName)
{
    return m_profile.FacesProviding(fullName);
}

InstallResult UserFontInstaller::Install(const std::string &source, const std::string &fullName)
{
    InstallResult result;
    const Descriptor input(::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!input.Valid() || ::fstat(input.Get(), &info) != 0) {
        result.error = ErrorText(errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.error = "not a regular file";
        return result;
    }
    Reached(InstallStep::SourceOpened);
    // A first look at the opened file, so that no byte of a file that is no
    // font is copied; the check of the copy below decides.
    if (!LoadsAsFont(OpenedFilePath(input.Get(), source))) {
        result.outcome = InstallResult::Outcome::NotAFont;
        return result;
    }
    Reached(InstallStep::SourceChecked);

    const std::string folder = UserFontFolder();
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) {
        result.error = made.message();
        return result;
    }
    ClearStaleTemporaries(folder, TemporaryPrefix);
    HiddenTemporaryFile copy(folder, TemporaryPrefix,
                             m_hooks.namedTemporaries ? HiddenTemporaryFile::Kind::Named
                                                      : HiddenTemporaryFile::Kind::UnnamedWherePossible);
    int error = copy.Error();
    if (!error)
        error = CopyContents(input.Get(), copy.Fd());
    // A write the file system deferred fails here at the latest.
    if (!error && ::fsync(copy.Fd()) != 0)
        error = errno;
    if (error) {
        result.error = ErrorText(error);
        return result;
    }
    Reached(InstallStep::CopyWritten);
    if (!CopyLoadsAsFont(copy)) {
        result.outcome = InstallResult::Outcome::NotAFont;
        return result;
    }
    if (::fchmod(copy.Fd(), InstalledMode) != 0) {
        result.error = ErrorText(errno);
        return result;
    }

    const std::string name = InstalledName(source);
    bool identical = false;
    error = EEXIST;
    for (int n = 0; n < MaxNameTries && error == EEXIST && !identical; ++n) {
        result.destination = folder + "/" + NumberedName(name, n);
        // A link to an identical file counts: it provides the same font.
        identical = RelationBetween(copy.Path(), result.destination) != FileRelation::OtherFile;
        if (!identical)
            error = copy.Publish(result.destination);
    }
    if (error && !identical) {
        result.error = ErrorText(error);
        result.destination.clear();
        return result;
    }
    result.outcome = identical ? InstallResult::Outcome::AlreadyInstalled : InstallResult::Outcome::Copied;
    Refresh(folder);
    result.listed = Lists(std::filesystem::path(result.destination).filename().string(), fullName);
    return result;
}

UninstallResult UserFontInstaller::Uninstall(const std::string &file, const std::string &fullName)
{
    UninstallResult result;
    const std::string folder = UserFontFolder();
    const FolderEntries entries(folder);
    const auto relative = entries.Within(file);
    const auto parent = relative ? entries.OpenParent(*relative) : std::nullopt;
    if (!parent) {
        result.outcome = UninstallResult::Outcome::NotInUserFolder;
        return result;
    }
    // The entry itself goes: a link is removed, never what it points at.
    if (parent->error || ::unlinkat(parent->folder.Get(), parent->name.c_str(), 0) != 0) {
        result.error = ErrorText(parent->error ? parent->error : errno);
        return result;
    }
    result.outcome = UninstallResult::Outcome::Removed;
    Refresh(folder);
    result.unlisted = !Lists(*relative, fullName);
    return result;
}

} // namespace typeglass
