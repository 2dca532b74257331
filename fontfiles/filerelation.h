// How two paths relate as files: one file under two names, two files with
// the same bytes, or two different files. Reads no more than the two files'
// bytes, and nothing blocks on a FIFO or device.
#pragma once

#include <string>

namespace typeglass {

enum class FileRelation {
    SameFile,      // both paths lead to one file (links followed)
    IdenticalCopy, // two regular files with the same bytes
    OtherFile,     // anything else, a path that cannot be read among it
};

FileRelation RelationBetween(const std::string &a, const std::string &b);

} // namespace typeglass
