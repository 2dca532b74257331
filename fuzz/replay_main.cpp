// Runs a fuzz target without libFuzzer: every file named on the command line,
// and every file under every folder named there, goes once through
// LLVMFuzzerTestOneInput. A path that cannot be read fails the run, so a
// missing corpus is never taken for a clean one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace {

namespace fs = std::filesystem;

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return std::nullopt;
    return bytes;
}

// The regular files under `folder`, in name order so that runs repeat.
std::optional<std::vector<fs::path>> FilesUnder(const fs::path &folder)
{
    std::error_code error;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error))
            files.push_back(it->path());
    }
    if (error)
        return std::nullopt;
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<std::vector<fs::path>> InputsOf(const fs::path &argument)
{
    std::error_code error;
    if (fs::is_directory(argument, error))
        return FilesUnder(argument);
    if (error)
        return std::nullopt;
    return std::vector<fs::path>{argument};
}

} // namespace

int main(int argc, char **argv)
{
    std::size_t ran = 0;
    for (int i = 1; i < argc; ++i) {
        const auto inputs = InputsOf(argv[i]);
        if (!inputs) {
            std::fprintf(stderr, "cannot open %s\n", argv[i]);
            return 1;
        }
        for (const fs::path &input : *inputs) {
            const auto bytes = ReadWholeFile(input);
            if (!bytes) {
                std::fprintf(stderr, "cannot read %s\n", input.c_str());
                return 1;
            }
            LLVMFuzzerTestOneInput(bytes->data(), bytes->size());
            ++ran;
        }
    }
    std::printf("ran %zu inputs\n", ran);
    return 0;
}
