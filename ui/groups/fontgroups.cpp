/*
 * Adding, renaming or deleting groups and members does nothing at once: the methods of FontGroups
 * return closures that hold the store and copies of their arguments. A caller passes such a
 * closure to OnGroupsFile, whose queue a worker empties in turn, and hands the resulting
 * GroupsOutcome to Take, where the held groups are replaced. Changes are checked inside the
 * store's callback, against the groups just loaded and not the held ones. Adding a font takes two
 * steps, ReadMember and then Add with its reading; the hash recorded there is what StateOf later
 * compares.
 */
#include "ui/groups/fontgroups.h"

#include "drawing/facereasons.h"
#include "texts/shownpath.h"

#include "fontfiles/bytesource.h"
#include "fontfiles/namereader.h"
#include "fontfiles/sha256.h"

#include "ui/common/workqueue.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace typeglass {

namespace {

QString Utf8(const std::string &text)
{
    return QString::fromStdString(text);
}

std::string Sha256Hex(const std::vector<std::uint8_t> &bytes)
{
    return HexOf(Sha256Of(bytes));
}

// The group named `name` exactly, or none; const or not as `groups` is.
template <typename Groups>
auto GroupNamed(Groups &groups, const std::string &name) -> decltype(groups.data())
{
    // The pointer is const when the vector is, which lets Find and the changes share this search.
    // It points into the vector, so it holds until groups are added, erased or replaced.
    const auto found = std::find_if(groups.begin(), groups.end(), [&](const FontGroup &group) { return group.name == name; });
    return found == groups.end() ? nullptr : &*found;
}

// The member of `group` kept for `path`, or its members' end.
std::vector<GroupMember>::iterator MemberFor(FontGroup &group, const std::string &path)
{
    // Paths are compared byte for byte, so one file reached by two spellings of its path makes two
    // members.
    return std::find_if(group.members.begin(), group.members.end(),
                        [&](const GroupMember &kept) { return kept.path == path; });
}

// Whether `name` can name a group among `groups` (apart from the group named
// `renamed`), and why not. Names differing only in case are the same.
Status CheckName(const std::vector<FontGroup> &groups, const QString &name, const std::string &renamed = {})
{
    if (name.isEmpty())
        return Status::Failed(FontGroups::tr("A group needs a name.").toStdString());
    // With groups “Serif” and “Mono”, renaming “Serif” to “SERIF” passes because the group itself
    // is skipped, while renaming it to “mono” is refused.
    for (const FontGroup &group : groups)
        if (group.name != renamed && Utf8(group.name).compare(name, Qt::CaseInsensitive) == 0)
            return Status::Failed(FontGroups::tr("There is already a group named “%1”.").arg(Utf8(group.name)).toStdString());
    return Status::Done();
}

// Why the groups file at `location` cannot be used, and what became of it.
QString ProblemMessage(const std::string &location, const GroupsFileProblem &problem)
{
    // Both values go into one arg call, which fills the places in a single pass, so a “%2” within
    // the path is not taken for a place.
    const QString what = FontGroups::tr("The font groups file %1 cannot be used: %2.").arg(ShownPath(location), Utf8(problem.reason));
    if (!problem.setAsideAs.empty())
        return what + ' ' + FontGroups::tr("It has been renamed to %1, and Typeglass goes on with no groups.").arg(ShownPath(problem.setAsideAs));
    return what + ' '
           + FontGroups::tr("It could not be renamed aside (%1), so it is left as it is, and no groups are saved until it is "
                            "mended or removed.")
                 .arg(Utf8(problem.moveError));
}

// The groups file's work asked for and not yet done, and whether a worker
// is on it.
struct GroupsFileQueue {
    // Guards both fields below; they must change together, or work could be left with no worker on
    // it.
    std::mutex lock;
    std::deque<std::function<void()>> waiting;
    // True from the start of a worker until one finds the queue empty, also while the work is
    // handed to a fresh worker.
    bool working = false;
};

GroupsFileQueue &TheGroupsFileQueue()
{
    // Never destroyed: a worker may still be on it as the program ends.
    static auto *queue = new GroupsFileQueue;
    return *queue;
}

void DoGroupsFileWork()
{
    GroupsFileQueue &queue = TheGroupsFileQueue();
    for (;;) {
        std::function<void()> work;
        {
            // Held just to take the next piece, so that a window asking for more work does not
            // wait for a slow file. The empty check and the clearing of the flag share one hold:
            // work pushed between them would otherwise see a worker that is about to leave, and
            // stay undone.
            const std::lock_guard guard(queue.lock);
            if (queue.waiting.empty()) {
                queue.working = false;
                return;
            }
            work = std::move(queue.waiting.front());
            queue.waiting.pop_front();
        }
        work();
        // A wait for the lock that another copy holds as long as the pool
        // waits for a silent worker gets this one given up: a fresh worker,
        // which the program waits for, does the rest.
        if (WorkerPool::GivenUpHere()) {
            // The flag stays true here, so OnGroupsFile starts no second worker beside the fresh
            // one and the order of the pieces is kept.
            StartOnWorker(WorkerPool::Program(), DoGroupsFileWork, {});
            return;
        }
    }
}

Status Gone(const std::string &group)
{
    return Status::Failed(FontGroups::tr("There is no group named “%1” any more.").arg(Utf8(group)).toStdString());
}

} // namespace

MemberState StateOf(const GroupMember &member)
{
    const WholeFile file = ReadWholeFile(member.path, LargestFontFileSize);
    // ENOTDIR counts as missing too: a folder on the path has become a file. Other failures to
    // open, such as a refused permission, give Unreadable below.
    if (file.problem == WholeFile::Problem::CannotOpen && (file.error == ENOENT || file.error == ENOTDIR))
        return MemberState::Missing;
    if (!file.Ok() || file.bytes.empty())
        return MemberState::Unreadable;
    // Content alone decides: a file written again with the same bytes is still Present, whatever
    // its date.
    return Sha256Hex(file.bytes) == member.sha256 ? MemberState::Present : MemberState::Replaced;
}

void OnGroupsFile(std::function<void()> work)
{
    GroupsFileQueue &queue = TheGroupsFileQueue();
    const std::lock_guard guard(queue.lock);
    queue.waiting.push_back(std::move(work));
    // Of three pieces pushed in quick succession, the first finds the flag false and starts a
    // worker; the others just join the queue. The lock is still held, so the work must start on
    // another thread, where it waits for this function to return.
    if (!std::exchange(queue.working, true))
        StartOnWorker(WorkerPool::Program(), DoGroupsFileWork, {});
}

const FontGroup *FontGroups::Find(const std::string &name) const
{
    return GroupNamed(m_groups, name);
}

FontGroups::Work FontGroups::Reload() const
{
    // Captures the store and not this, since the work may run after the window and its FontGroups
    // are gone. The store must outlive the queued work.
    return [&store = m_store] {
        LoadedGroups loaded = store.Load();
        return GroupsOutcome{loaded.problem ? Status::Failed(ProblemMessage(store.Location(), *loaded.problem).toStdString())
                                            : Status::Done(),
                             std::move(loaded.groups)};
    };
}

FontGroups::Work FontGroups::Create(const QString &name) const
{
    // The name is trimmed before the check, so one of blanks alone is refused as empty.
    return Apply([trimmed = name.trimmed()](std::vector<FontGroup> &groups) {
        Status named = CheckName(groups, trimmed);
        if (named.Ok())
            groups.push_back({trimmed.toStdString(), {}});
        return named;
    });
}

FontGroups::Work FontGroups::Rename(const std::string &group, const QString &newName) const
{
    return Apply([group, trimmed = newName.trimmed()](std::vector<FontGroup> &groups) {
        FontGroup *target = GroupNamed(groups, group);
        if (!target)
            return Gone(group);
        Status named = CheckName(groups, trimmed, group);
        if (named.Ok())
            target->name = trimmed.toStdString();
        return named;
    });
}

FontGroups::Work FontGroups::Delete(const std::string &group) const
{
    return Apply([group](std::vector<FontGroup> &groups) {
        FontGroup *target = GroupNamed(groups, group);
        if (!target)
            return Gone(group);
        // The distance from the first element is the index: for the third group it is 2.
        groups.erase(groups.begin() + (target - groups.data()));
        return Status::Done();
    });
}

MemberReading ReadMember(const std::string &path)
{
    const WholeFile file = ReadWholeFile(path, LargestFontFileSize);
    if (!file.Ok() || file.bytes.empty()) {
        const QString why = file.Ok() ? FontGroups::tr("it is empty") : reasons::ReadProblem(file, LargestFontFileSize);
        return {Status::Failed(FontGroups::tr("%1 is not added to the group: %2.").arg(ShownPath(path), why).toStdString()), {}};
    }
    // The name and the hash come from the same reading of the file.
    MemorySource source(file.bytes);
    NameReader reader;
    reader.ReadFontName(source);
    return {Status::Done(), {path, reader.FontName(), Sha256Hex(file.bytes)}};
}

FontGroups::Work FontGroups::Add(const std::string &group, const MemberReading &read) const
{
    // A failed reading still yields work, but it leaves the file alone and carries no groups, so
    // Take keeps those it has.
    if (!read.problem.Ok())
        return [problem = read.problem] { return GroupsOutcome{problem, std::nullopt}; };
    return Apply([group, member = read.member](std::vector<FontGroup> &groups) {
        FontGroup *target = GroupNamed(groups, group);
        if (!target)
            return Gone(group);
        const std::string &path = member.path;
        const auto found = MemberFor(*target, path);
        // A new path goes to the end. A known path with an equal record is refused, and with a
        // differing one, such as a new hash after the file was replaced, is overwritten in its
        // place in the list.
        if (found == target->members.end())
            target->members.push_back(member);
        else if (*found == member)
            return Status::Failed(tr("%1 is already in the group “%2”.").arg(ShownPath(path), Utf8(group)).toStdString());
        else
            *found = member;
        return Status::Done();
    });
}

FontGroups::Work FontGroups::Remove(const std::string &group, const std::string &path) const
{
    return Apply([group, path](std::vector<FontGroup> &groups) {
        FontGroup *target = GroupNamed(groups, group);
        if (!target)
            return Gone(group);
        const auto found = MemberFor(*target, path);
        if (found == target->members.end())
            return Status::Failed(tr("%1 is no longer in the group “%2”.").arg(ShownPath(path), Utf8(group)).toStdString());
        target->members.erase(found);
        return Status::Done();
    });
}

FontGroups::Work FontGroups::Apply(Change change) const
{
    return [&store = m_store, change = std::move(change)] {
        // The store's callback returns just a bool; the reason for a refusal gets out through this
        // variable, read below for Refused.
        Status made = Status::Done();
        ChangedGroups changed = store.Change([&](std::vector<FontGroup> &groups) {
            made = change(groups);
            return made.Ok();
        });
        // What another copy of the program saved in the meantime shows as well.
        GroupsOutcome outcome{Status::Done(), std::move(changed.groups)};
        switch (changed.outcome) {
        case ChangedGroups::Outcome::Saved:
            break;
        case ChangedGroups::Outcome::Refused:
            outcome.status = made;
            break;
        case ChangedGroups::Outcome::Unusable:
            outcome.status = Status::Failed(
                (ProblemMessage(store.Location(), *changed.problem) + ' ' + tr("The change was not made.")).toStdString());
            break;
        case ChangedGroups::Outcome::Failed:
            outcome.status = Status::Failed(tr("The font groups could not be saved in %1: %2. The change was not made.")
                                                .arg(ShownPath(store.Location()), Utf8(changed.error))
                                                .toStdString());
            break;
        }
        return outcome;
    };
}

Status FontGroups::Take(GroupsOutcome outcome)
{
    // An outcome without groups leaves the last known ones, so the lists do not go empty over a
    // font that could not be read.
    if (outcome.groups)
        m_groups = std::move(*outcome.groups);
    return outcome.status;
}

} // namespace typeglass
