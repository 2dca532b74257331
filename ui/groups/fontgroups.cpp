#include "ui/groups/fontgroups.h"

#include "drawing/facereasons.h"
#include "texts/shownpath.h"

#include "fontfiles/bytesource.h"
#include "fontfiles/namereader.h"
#include "fontfiles/sha256.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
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
    const auto found = std::find_if(groups.begin(), groups.end(), [&](const FontGroup &group) { return group.name == name; });
    return found == groups.end() ? nullptr : &*found;
}

// The member of `group` kept for `path`, or its members' end.
std::vector<GroupMember>::iterator MemberFor(FontGroup &group, const std::string &path)
{
    return std::find_if(group.members.begin(), group.members.end(),
                        [&](const GroupMember &kept) { return kept.path == path; });
}

// Whether `name` can name a group among `groups` (apart from the group named
// `renamed`), and why not. Names differing only in case are the same.
ActionResult CheckName(const std::vector<FontGroup> &groups, const QString &name, const std::string &renamed = {})
{
    if (name.isEmpty())
        return ActionResult::Failed(FontGroups::tr("A group needs a name."));
    for (const FontGroup &group : groups)
        if (group.name != renamed && Utf8(group.name).compare(name, Qt::CaseInsensitive) == 0)
            return ActionResult::Failed(FontGroups::tr("There is already a group named “%1”.").arg(Utf8(group.name)));
    return ActionResult::Done();
}

ActionResult Gone(const std::string &group)
{
    return ActionResult::Failed(FontGroups::tr("There is no group named “%1” any more.").arg(Utf8(group)));
}

} // namespace

MemberState StateOf(const GroupMember &member)
{
    const WholeFile file = ReadWholeFile(member.path, LargestFontFileSize);
    if (file.problem == WholeFile::Problem::CannotOpen && (file.error == ENOENT || file.error == ENOTDIR))
        return MemberState::Missing;
    if (!file.Ok() || file.bytes.empty())
        return MemberState::Unreadable;
    return Sha256Hex(file.bytes) == member.sha256 ? MemberState::Present : MemberState::Replaced;
}

const FontGroup *FontGroups::Find(const std::string &name) const
{
    return GroupNamed(m_groups, name);
}

ActionResult FontGroups::Reload()
{
    LoadedGroups loaded = m_store.Load();
    m_groups = std::move(loaded.groups);
    return loaded.problem ? ActionResult::Failed(ProblemMessage(*loaded.problem)) : ActionResult::Done();
}

ActionResult FontGroups::Create(const QString &name)
{
    const QString trimmed = name.trimmed();
    return Apply([&](std::vector<FontGroup> &groups) {
        ActionResult named = CheckName(groups, trimmed);
        if (named.done)
            groups.push_back({trimmed.toStdString(), {}});
        return named;
    });
}

ActionResult FontGroups::Rename(const std::string &group, const QString &newName)
{
    const QString trimmed = newName.trimmed();
    return Apply([&](std::vector<FontGroup> &groups) {
        FontGroup *target = GroupNamed(groups, group);
        if (!target)
            return Gone(group);
        ActionResult named = CheckName(groups, trimmed, group);
        if (named.done)
            target->name = trimmed.toStdString();
        return named;
    });
}

ActionResult FontGroups::Delete(const std::string &group)
{
    return Apply([&](std::vector<FontGroup> &groups) {
        FontGroup *target = GroupNamed(groups, group);
        if (!target)
            return Gone(group);
        groups.erase(groups.begin() + (target - groups.data()));
        return ActionResult::Done();
    });
}

ActionResult FontGroups::Add(const std::string &group, const std::string &path)
{
    const WholeFile file = ReadWholeFile(path, LargestFontFileSize);
    if (!file.Ok() || file.bytes.empty()) {
        const QString why = file.Ok() ? tr("it is empty") : reasons::ReadProblem(file, LargestFontFileSize);
        return ActionResult::Failed(tr("%1 is not added to the group: %2.").arg(ShownPath(path), why));
    }
    // The name and the hash come from the same reading of the file.
    MemorySource source(file.bytes);
    NameReader reader;
    reader.ReadFontName(source);
    const GroupMember member{path, reader.FontName(), Sha256Hex(file.bytes)};
    return Apply([&](std::vector<FontGroup> &groups) {
        FontGroup *target = GroupNamed(groups, group);
        if (!target)
            return Gone(group);
        const auto found = MemberFor(*target, path);
        if (found == target->members.end())
            target->members.push_back(member);
        else if (*found == member)
            return ActionResult::Failed(tr("%1 is already in the group “%2”.").arg(ShownPath(path), Utf8(group)));
        else
            *found = member;
        return ActionResult::Done();
    });
}

ActionResult FontGroups::Remove(const std::string &group, const std::string &path)
{
    return Apply([&](std::vector<FontGroup> &groups) {
        FontGroup *target = GroupNamed(groups, group);
        if (!target)
            return Gone(group);
        const auto found = MemberFor(*target, path);
        if (found == target->members.end())
            return ActionResult::Failed(tr("%1 is no longer in the group “%2”.").arg(ShownPath(path), Utf8(group)));
        target->members.erase(found);
        return ActionResult::Done();
    });
}

ActionResult FontGroups::Apply(const Change &change)
{
    ActionResult made;
    ChangedGroups changed = m_store.Change([&](std::vector<FontGroup> &groups) {
        made = change(groups);
        return made.done;
    });
    // What another copy of the program saved in the meantime shows as well.
    if (changed.groups)
        m_groups = std::move(*changed.groups);
    switch (changed.outcome) {
    case ChangedGroups::Outcome::Saved:
        return ActionResult::Done();
    case ChangedGroups::Outcome::Refused:
        return made;
    case ChangedGroups::Outcome::Unusable:
        return ActionResult::Failed(ProblemMessage(*changed.problem) + ' ' + tr("The change was not made."));
    case ChangedGroups::Outcome::Failed:
        break;
    }
    return ActionResult::Failed(tr("The font groups could not be saved in %1: %2. The change was not made.")
                                    .arg(ShownPath(m_store.Location()), Utf8(changed.error)));
}

QString FontGroups::ProblemMessage(const GroupsFileProblem &problem) const
{
    const QString what = tr("The font groups file %1 cannot be used: %2.").arg(ShownPath(m_store.Location()), Utf8(problem.reason));
    if (!problem.setAsideAs.empty())
        return what + ' ' + tr("It has been renamed to %1, and Typeglass goes on with no groups.").arg(ShownPath(problem.setAsideAs));
    return what + ' '
           + tr("It could not be renamed aside (%1), so it is left as it is, and no groups are saved until it is "
                "mended or removed.")
                 .arg(Utf8(problem.moveError));
}

} // namespace typeglass
