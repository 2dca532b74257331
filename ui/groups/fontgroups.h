// The user's font groups as the groups window changes them. Every change is
// made to the saved groups as they are at that moment, and saved before any
// other copy of the program can change them, so that what another copy saved
// is kept and shown; a change that cannot be saved is not made.
#pragma once

#include "platform/groupstore.h"
#include "platform/status.h"

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace typeglass {

enum class MemberState {
    Present,    // the file is there, as it was when it was added
    Missing,    // no file has the member's path any more
    Replaced,   // a file with other content has its path
    Unreadable, // something has its path but cannot be read
};

// What the file of `member` is now. Reads the file whole: a worker's work.
MemberState StateOf(const GroupMember &member);

// A font file read to be added to a group: its member as the file is now,
// or why it cannot be added.
struct MemberReading {
    Status problem = Status::Done();
    GroupMember member;
};

// Reads the font file at `path` for a group: its full name and its hash,
// from one reading of it. A worker's work.
MemberReading ReadMember(const std::string &path);

// What a reading or a change of the groups file came to: done, or why
// not; and the groups as they are saved now, none when they could not be
// read.
struct GroupsOutcome {
    Status status = Status::Done();
    std::optional<std::vector<FontGroup>> groups;
};

// The groups file's work, for every groups window: run on a worker of the
// program's pool, one piece at a time in the order asked, and never
// cancelled, so that a change asked for is saved even when its window has
// closed meanwhile (the program waits for its pool before it ends). `work`
// hands what it did to the window's thread itself.
void OnGroupsFile(std::function<void()> work);

class FontGroups {
    Q_DECLARE_TR_FUNCTIONS(FontGroups)

public:
    explicit FontGroups(GroupStore &store) : m_store(store) {}

    // The groups as last read or saved, in the order they were made.
    const std::vector<FontGroup> &Groups() const { return m_groups; }
    const FontGroup *Find(const std::string &name) const;

    // The work each of these returns reads or changes the groups file: a
    // worker's (OnGroupsFile), as the file may be slow to reach. Take gives
    // the groups what it came to.
    using Work = std::function<GroupsOutcome()>;

    // Reads the saved groups again; not done when what was saved cannot be
    // used, and then there are none.
    Work Reload() const;
    // Each change is done and saved, or not done and why.
    Work Create(const QString &name) const;
    Work Rename(const std::string &group, const QString &newName) const;
    Work Delete(const std::string &group) const;
    // Adds the font file read, recorded as it was read; adding a member
    // again records its file anew. Touches only the groups file.
    Work Add(const std::string &group, const MemberReading &read) const;
    Work Remove(const std::string &group, const std::string &path) const;

    // Takes the groups `outcome` read, which another copy of the program may
    // have changed meanwhile; yields whether its work was done.
    Status Take(GroupsOutcome outcome);

private:
    // Makes a change in the groups as they are saved at that moment, or
    // refuses it, leaving them as they are, and says why.
    using Change = std::function<Status(std::vector<FontGroup> &)>;
    Work Apply(Change change) const;

    GroupStore &m_store;
    std::vector<FontGroup> m_groups;
};

} // namespace typeglass
