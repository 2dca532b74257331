#include "userfontinstaller.h"

#include "fontconfigprofile.h"
#include "renamewithoutreplacing.h"

#include <fontconfig/fontconfig.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace typeglass {

namespace {

std::string ErrorText(int error)
{
    return std::strerror(error);
}

// A file descriptor closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    // Closes now, reporting the error a deferred write may only show here.
    int close()
    {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

std::string RealPath(const std::string &path)
{
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

bool IsInside(const std::string &file, const std::string &folder)
{
    const std::string real = RealPath(file);
    const std::string base = RealPath(folder) + "/";
    return real.compare(0, base.size(), base) == 0;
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

// Whether the two files hold the same bytes.
bool SameContents(const std::string &a, const std::string &b)
{
    std::error_code error;
    if (std::filesystem::file_size(a, error) != std::filesystem::file_size(b, error) || error)
        return false;
    std::FILE *fa = std::fopen(a.c_str(), "rb");
    std::FILE *fb = std::fopen(b.c_str(), "rb");
    bool same = fa && fb;
    char ba[1 << 15];
    char bb[1 << 15];
    while (same) {
        const std::size_t na = std::fread(ba, 1, sizeof ba, fa);
        const std::size_t nb = std::fread(bb, 1, sizeof bb, fb);
        same = na == nb && std::memcmp(ba, bb, na) == 0;
        if (na == 0)
            break;
    }
    if (fa)
        std::fclose(fa);
    if (fb)
        std::fclose(fb);
    return same;
}

// The name `base` takes in the folder: its own, or "stem-N.ext" when a
// different file has it. Sets `identical` when a copy is already there.
std::string FreeNameFor(const std::string &source, const std::filesystem::path &folder, bool &identical)
{
    const std::filesystem::path name = std::filesystem::path(source).filename();
    identical = false;
    for (int n = 0;; ++n) {
        std::filesystem::path candidate = folder / name;
        if (n > 0)
            candidate = folder / (name.stem().string() + "-" + std::to_string(n) + name.extension().string());
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error)))
            return candidate.string();
        if (std::filesystem::is_regular_file(candidate, error) && SameContents(source, candidate.string())) {
            identical = true;
            return candidate.string();
        }
    }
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
    return IsInside(file, UserFontFolder());
}

void UserFontInstaller::refresh(const std::string &folder)
{
    // The folder's cache first, so that other programs and the configuration
    // reloaded below both find the change.
    if (FcCache *cache = FcDirCacheRescan(reinterpret_cast<const FcChar8 *>(folder.c_str()), FcConfigGetCurrent()))
        FcDirCacheUnload(cache);
    m_profile.Reload();
}

bool UserFontInstaller::listedUnder(const std::string &file, const std::string &fullName)
{
    const std::string real = RealPath(file);
    for (const std::string &listed : m_profile.FilesProviding(fullName)) {
        if (RealPath(listed) == real)
            return true;
    }
    return false;
}

std::vector<std::string> UserFontInstaller::InstalledFiles(const std::string &fullName)
{
    return m_profile.FilesProviding(fullName);
}

InstallResult UserFontInstaller::Install(const std::string &source, const std::string &fullName)
{
    InstallResult result;
    Descriptor input(::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (input.get() < 0 || ::fstat(input.get(), &info) != 0) {
        result.error = ErrorText(errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.error = "not a regular file";
        return result;
    }
    if (!LoadsAsFont(source)) {
        result.outcome = InstallResult::Outcome::NotAFont;
        return result;
    }
    const std::string folder = UserFontFolder();
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) {
        result.error = made.message();
        return result;
    }

    std::string temporary = folder + "/.typeglass-install-XXXXXX";
    Descriptor output(::mkstemp(temporary.data()));
    if (output.get() < 0) {
        result.error = ErrorText(errno);
        return result;
    }
    int error = ::fchmod(output.get(), 0644) == 0 ? 0 : errno;
    if (!error)
        error = CopyContents(input.get(), output.get());
    if (!error && ::fsync(output.get()) != 0)
        error = errno;
    if (const int closed = output.close(); !error)
        error = closed;

    bool identical = false;
    while (!error) {
        result.destination = FreeNameFor(source, folder, identical);
        if (identical)
            break;
        error = RenameWithoutReplacing(temporary, result.destination);
        if (error == EEXIST)
            error = 0; // taken meanwhile: look for the next free name
        else
            break;
    }
    if (error || identical)
        ::unlink(temporary.c_str());
    if (error) {
        result.error = ErrorText(error);
        result.destination.clear();
        return result;
    }
    result.outcome = identical ? InstallResult::Outcome::AlreadyInstalled : InstallResult::Outcome::Copied;
    refresh(folder);
    result.listed = listedUnder(result.destination, fullName);
    return result;
}

UninstallResult UserFontInstaller::Uninstall(const std::string &file, const std::string &fullName)
{
    UninstallResult result;
    const std::string folder = UserFontFolder();
    if (!IsInUserFolder(file)) {
        result.outcome = UninstallResult::Outcome::NotInUserFolder;
        return result;
    }
    if (::unlink(file.c_str()) != 0) {
        result.error = ErrorText(errno);
        return result;
    }
    result.outcome = UninstallResult::Outcome::Removed;
    refresh(folder);
    result.unlisted = !listedUnder(file, fullName);
    return result;
}

} // namespace typeglass
