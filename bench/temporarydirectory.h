// A directory of its own under $TMPDIR (or /tmp) for the files a benchmark
// makes, removed with everything in it when the object goes.
#pragma once

#include <string>

namespace typeglass::bench {

class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory &) = delete;
    TemporaryDirectory &operator=(const TemporaryDirectory &) = delete;

    // The directory, with no '/' at its end.
    const std::string &Path() const { return m_path; }

private:
    std::string m_path;
};

} // namespace typeglass::bench
