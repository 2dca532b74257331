#include "changingsource.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>
#include <utility>

namespace typeglass::test {

namespace {

constexpr off_t CutSize = 100; // inside the table directory: no font loads from it
constexpr std::size_t RewriteChunk = 64 * 1024;
// The sfnt header's version and table count: with them zero, no font loads.
constexpr std::size_t HeaderSize = 12;

void Check(bool done, const std::string &what, const std::string &path)
{
    if (!done)
        throw std::runtime_error("the source changer cannot " + what + " " + path);
}

} // namespace

SourceChanger::SourceChanger(std::string path, std::vector<Bytes> versions)
    : m_path(std::move(path)), m_versions(std::move(versions))
{
    WriteFile(m_path, m_versions.at(0));
}

const Bytes &SourceChanger::NextVersion()
{
    m_version = (m_version + 1) % m_versions.size();
    return m_versions[m_version];
}

void SourceChanger::ChangeOnce()
{
    switch (m_change++ % 3) {
    case 0: SwapIn(NextVersion()); break;
    case 1: Cut(); break;
    case 2: RewriteFromTheEnd(NextVersion()); break;
    }
}

void SourceChanger::SwapIn(const Bytes &version)
{
    const std::string swapped = m_path + ".swap";
    WriteFile(swapped, version);
    Check(std::rename(swapped.c_str(), m_path.c_str()) == 0, "rename onto", m_path);
}

void SourceChanger::Cut()
{
    Check(::truncate(m_path.c_str(), CutSize) == 0, "cut", m_path);
}

void SourceChanger::RewriteFromTheEnd(const Bytes &version)
{
    const int fd = ::open(m_path.c_str(), O_WRONLY | O_CLOEXEC);
    Check(fd >= 0, "open", m_path);
    // Emptied, then at full size with zeros, so that the header, which makes
    // it a font, is the last thing written, in a write of its own: a reader
    // can overtake a writer within one write, and see its start new and the
    // rest still zeros, so a header written with what follows it could make
    // a font of a file not yet whole.
    const std::size_t header = std::min(version.size(), HeaderSize);
    bool done = ::ftruncate(fd, 0) == 0 && ::ftruncate(fd, off_t(version.size())) == 0;
    for (std::size_t end = version.size(); done && end > header;) {
        const std::size_t start = std::max(end - std::min(end, RewriteChunk), header);
        done = ::pwrite(fd, version.data() + start, end - start, off_t(start)) == ssize_t(end - start);
        end = start;
    }
    done = done && ::pwrite(fd, version.data(), header, 0) == ssize_t(header);
    ::close(fd);
    Check(done, "rewrite", m_path);
}

} // namespace typeglass::test
