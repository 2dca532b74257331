// Where the user's font groups are kept between runs. A save replaces what
// was saved as a whole or not at all; a saved file that cannot be used is
// moved aside, never written over. A change is made to the groups as they
// are saved at that moment, with every other copy of the program held off
// until it is saved, so that no copy's change is lost.
#pragma once

#include "status.h"

#include <functional>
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

// A change to the groups: makes it in `groups` and yields true, or yields
// false to leave them as they are. It runs while other copies of the program
// are held off, so it does no slow work and does not use the store itself.
using GroupsChange = std::function<bool(std::vector<FontGroup> &groups)>;

struct ChangedGroups {
    enum class Outcome {
        Saved,    // the change is made and saved
        Refused,  // the change left the groups as they were; nothing was saved
        Unusable, // the saved groups cannot be used (see problem); the change was not made
        Failed,   // see error; the change was not made and what was saved is kept
    };
    Outcome outcome = Outcome::Failed;
    // The saved groups as they are now, with the change when it was saved;
    // none when they could not be read.
    std::optional<std::vector<FontGroup>> groups;
    std::optional<GroupsFileProblem> problem;
    std::string error; // why it failed, in words
};

class GroupStore {
public:
    virtual ~GroupStore() = default;
    // The file the groups are kept in.
    virtual std::string Location() const = 0;
    // The saved groups; none when nothing has been saved yet, or when what
    // was saved cannot be used (then `problem` says why).
    virtual LoadedGroups Load() = 0;
    // Replaces the saved groups with `groups`. A failed save leaves what was
    // saved before.
    virtual Status Save(const std::vector<FontGroup> &groups) = 0;
    // Loads the saved groups, makes `change` to them and saves them, while no
    // other load, save or change of the same file, in this program or
    // another, comes in between.
    virtual ChangedGroups Change(const GroupsChange &change) = 0;
};

} // namespace typeglass
