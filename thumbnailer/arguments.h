// The thumbnailer's command line, as a thumbnailer entry's Exec line gives
// it: [-s SIZE] [--] INPUT OUTPUT, INPUT a path or a file: URI.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace typeglass {

// The thumbnail size of the freedesktop standard's "normal" thumbnails.
constexpr int DefaultThumbnailSize = 128;

struct ThumbnailRequest {
    int size = DefaultThumbnailSize;
    std::string input;  // a local path, a file: URI already decoded
    std::string output;
};

// The request, or the exit status when the run ends here: 0 after --help or
// --version, 2 after a message on bad usage, one line on standard error.
struct ParsedArguments {
    ThumbnailRequest request;
    std::optional<int> exitStatus;
};

// Reads the arguments after the program's name.
ParsedArguments ParseArguments(const std::vector<std::string> &arguments);

// The path a file: URI names (file:///path, file://localhost/path,
// file:/path), its %XX escapes decoded; nothing for a URI of another host,
// one that is badly escaped or one that decodes to a NUL byte.
std::optional<std::string> PathOfFileUri(const std::string &uri);

} // namespace typeglass
