/*
 * The constructor has mkdtemp create a uniquely named directory and keeps the resulting path, by
 * which the destructor deletes the tree.
 */
#include "temporarydirectory.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace typeglass::bench {

TemporaryDirectory::TemporaryDirectory()
{
    const char *base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/typeglass-bench-XXXXXX";
    // mkdtemp overwrites the X's in place, so it gets a writable, terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data()))
        throw std::filesystem::filesystem_error("cannot make a temporary directory", pattern,
                                                std::error_code(errno, std::generic_category()));
    m_path = name.data();
}

TemporaryDirectory::~TemporaryDirectory()
{
    // With an error code, a failed removal doesn't throw, which in a destructor would end the
    // program.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

} // namespace typeglass::bench
