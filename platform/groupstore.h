// Where the user's font groups are kept between runs. A save replaces what
// was saved as a whole or not at all; a saved file that cannot be used is
// moved aside, never written over.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace typeglass {

// One font file of a group, as it was when it was added.
struct GroupMember {
    std::string path;     // full path, as its bytes
    std::string fullName; // UTF-8
    std::string sha256;   // of the file's content, 64 lower-case hex digits

    bool operator==(const GroupMember &) const = default;
};

struct FontGroup {
    std::string name; // UTF-8, never empty
    std::vector<GroupMember> members;

    bool operator==(const FontGroup &) const = default;
};

// Why the saved groups could not be used, and what became of their file.
struct GroupsFileProblem {
    std::string reason;     // in words
    std::string setAsideAs; // the file's new name; empty when it could not be moved
    std::string moveError;  // why it could not be moved; empty when it was
};

struct LoadedGroups {
    std::vector<FontGroup> groups;
    std::optional<GroupsFileProblem> problem;
};

class GroupStore {
public:
    virtual ~GroupStore() = default;
    // The file the groups are kept in.
    virtual std::string Location() const = 0;
    // The saved groups; none when nothing has been saved yet, or when what
    // was saved cannot be used (then `problem` says why).
    virtual LoadedGroups Load() = 0;
    // Replaces the saved groups with `groups`; yields why it could not, in
    // words, or an empty string. A failed save leaves what was saved before.
    virtual std::string Save(const std::vector<FontGroup> &groups) = 0;
};

} // namespace typeglass
