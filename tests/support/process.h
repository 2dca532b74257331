// Runs a program without a shell and collects what it wrote.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace typeglass::test {

struct ProcessResult {
    int exitCode = -1; // -1 when it did not exit normally
    std::string out;
    std::string err;
};

// With `standardOutput`, the program writes its standard output to that file
// (such as /dev/full) and `out` stays empty.
ProcessResult RunProcess(const std::vector<std::string> &argv, const std::string &workingDirectory = {},
                         const std::vector<std::pair<std::string, std::string>> &environment = {},
                         const std::string &standardOutput = {});

} // namespace typeglass::test
