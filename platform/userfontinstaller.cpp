#include "userfontinstaller.h"

#include "descriptor.h"
#include "fontconfigface.h"
#include "fontconfigprofile.h"
#include "folderentries.h"
#include "hiddentemporaryfile.h"
#include "installedfacelist.h"

#include "fontfiles/bytesource.h"
#include "fontfiles/filerelation.h"

#include <fontconfig/fontconfig.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace typeglass {

namespace {

constexpr const char *TemporaryPrefix = ".typeglass-install-";
// Names tried for one copy before giving up, so that a folder that keeps
// filling cannot hold an install forever.
constexpr int MaxNameTries = 10000;
constexpr mode_t InstalledMode = 0644;
constexpr const char *ChangedWhileCopied = "the file changed while it was being copied; nothing was installed";

std::string ErrorText(int error)
{
    return std::strerror(error);
}

// Whether the file behind a descriptor is as it was: a write, a cut or a
// growth changes its size or its times.
bool SameState(const struct stat &before, const struct stat &after)
{
    return before.st_size == after.st_size && before.st_mtim.tv_sec == after.st_mtim.tv_sec
        && before.st_mtim.tv_nsec == after.st_mtim.tv_nsec && before.st_ctim.tv_sec == after.st_ctim.tv_sec
        && before.st_ctim.tv_nsec == after.st_ctim.tv_nsec;
}

// Why a file that was not changed could not be read, in words.
std::string WhyNotRead(const WholeFile &file)
{
    switch (file.problem) {
    case WholeFile::Problem::None:
        break;
    case WholeFile::Problem::CannotOpen:
    case WholeFile::Problem::CannotRead:
        return ErrorText(file.error);
    case WholeFile::Problem::NotRegular:
        return "not a regular file";
    case WholeFile::Problem::TooLarge:
        return "larger than " + std::to_string(LargestFontFileSize >> 20) + " MiB";
    }
    return {};
}

// The bytes of the file open at `fd`, which was in the state `opened` when
// it was opened, or why they cannot be installed: the copy is made from
// these bytes, so they must be the file as opened, whole.
struct SourceBytes {
    std::vector<std::uint8_t> bytes;
    std::string error; // empty when `bytes` are the file as opened
};

// The file's times move in steps of the file system's clock, which a writer
// can stay within, so the bytes are read a second time too: a writer busy
// during the first read leaves the two readings different.
SourceBytes ReadAsOpened(int fd, const struct stat &opened)
{
    WholeFile file = ReadWholeOpenedFile(fd, LargestFontFileSize);
    const WholeFile again = file.Ok() ? ReadWholeOpenedFile(fd, LargestFontFileSize) : WholeFile{};
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return {{}, ErrorText(errno)};
    if (!SameState(opened, now)
        || (file.Ok() && (file.bytes.size() != std::uint64_t(opened.st_size) || !again.Ok() || again.bytes != file.bytes)))
        return {{}, ChangedWhileCopied};
    if (!file.Ok())
        return {{}, WhyNotRead(file)};
    return {std::move(file.bytes), {}};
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

std::string UserFontInstaller::FontFolderOf(const std::string &file) const
{
    // Fontconfig lists the folders its configuration names and every folder
    // below them: the shortest that holds the file is the one named.
    std::string found;
    // A reference of its own, so that a reload on another thread cannot free
    // the configuration while its folders are listed.
    FcConfig *config = FcConfigReference(nullptr);
    if (FcStrList *folders = config ? FcConfigGetFontDirs(config) : nullptr) {
        while (const FcChar8 *each = FcStrListNext(folders)) {
            std::string folder(reinterpret_cast<const char *>(each));
            while (folder.size() > 1 && folder.back() == '/')
                folder.pop_back();
            if (file.starts_with(folder + "/") && (found.empty() || folder.size() < found.size()))
                found = folder;
        }
        FcStrListDone(folders);
    }
    if (config)
        FcConfigDestroy(config);
    return found.empty() ? std::filesystem::path(file).parent_path().string() : found;
}

void UserFontInstaller::Refresh(const std::string &folder)
{
    // The folder's cache first, so that other programs and the configuration
    // reloaded below both find the change.
    if (FcConfig *config = FcConfigReference(nullptr)) {
        if (FcCache *cache = FcDirCacheRescan(reinterpret_cast<const FcChar8 *>(folder.c_str()), config))
            FcDirCacheUnload(cache);
        FcConfigDestroy(config);
    }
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

std::vector<ListedFace> UserFontInstaller::EveryInstalledFace() const
{
    return ListInstalledFaces();
}

InstallResult UserFontInstaller::Install(const std::string &source, const std::string &fullName)
{
    InstallResult result;
    const Descriptor input(::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat opened {};
    if (!input.Valid() || ::fstat(input.Get(), &opened) != 0) {
        result.error = ErrorText(errno);
        return result;
    }
    if (!S_ISREG(opened.st_mode)) {
        result.error = "not a regular file";
        return result;
    }
    Reached(InstallStep::SourceOpened);
    // Read once and held: what is checked is what is copied, and no library
    // is handed a file that another program can change.
    const SourceBytes read = ReadAsOpened(input.Get(), opened);
    if (!read.error.empty()) {
        result.error = read.error;
        return result;
    }
    // Fontconfig checks the bytes held: a library that maps a file faults
    // when another program cuts the file short under the mapping.
    if (!QueryFaceInMemory(read.bytes, 0)) {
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
        error = copy.Write(read.bytes.data(), read.bytes.size());
    // A write the file system deferred fails here at the latest.
    if (!error && ::fsync(copy.Fd()) != 0)
        error = errno;
    if (error) {
        result.error = ErrorText(error);
        return result;
    }
    Reached(InstallStep::CopyWritten);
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
