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
Status CheckName(const std::vector<FontGroup> &groups, const QString &name, const std::string &renamed = {})
{
    if (name.isEmpty())
        return Status::Failed(FontGroups::tr("A group needs a name.").toStdString());
    for (const FontGroup &group : groups)
        if (group.name != renamed && Utf8(group.name).compare(name, Qt::CaseInsensitive) == 0)
            return Status::Failed(FontGroups::tr("There is already a group named “%1”.").arg(Utf8(group.name)).toStdString());
    return Status::Done();
}

Status Gone(const std::string &group)
{
    return Status::Failed(FontGroups::tr("There is no group named “%1” any more.").arg(Utf8(group)).toStdString());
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

Status FontGroups::Reload()
{
    LoadedGroups loaded = m_store.Load();
    m_groups = std::move(loaded.groups);
    return loaded.problem ? Status::Failed(ProblemMessage(*loaded.problem).toStdString()) : Status::Done();
}

Status FontGroups::Create(const QString &name)
{
    const QString trimmed = name.trimmed();
    return Apply([&](std::vector<FontGroup> &groups) {
        Status named = CheckName(groups, trimmed);
        if (named.Ok())
            groups.push_back({trimmed.toStdString(), {}});
        return named;
    });
}

Status FontGroups::Rename(const std::string &group, const QString &newName)
{
    const QString trimmed = newName.trimmed();
    return Apply([&](std::vector<FontGroup> &groups) {
        FontGroup *target = GroupNamed(groups, group);
        if (!target)
            return Gone(group);
        Status named = CheckName(groups, trimmed, group);
        if (named.Ok())
            target->name = trimmed.toStdString();
        return named;
    });
}

Status FontGroups::Delete(const std::string &group)
{
    return Apply([&](std::vector<FontGroup> &groups) {
        FontGroup *target = GroupNamed(groups, group);
        if (!target)
            return Gone(group);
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

Status FontGroups::Add(const std::string &group, const MemberReading &read)
{
    if (!read.problem.Ok())
        return read.problem;
    const GroupMember &member = read.member;
    const std::string &path = member.path;
    return Apply([&](std::vector<FontGroup> &groups) {
        FontGroup *target = GroupNamed(groups, group);
        if (!target)
            return Gone(group);
        const auto found = MemberFor(*target, path);
        if (found == target->members.end())
            target->members.push_back(member);
        else if (*found == member)
            return Status::Failed(tr("%1 is already in the group “%2”.").arg(ShownPath(path), Utf8(group)).toStdString());
        else
            *found = member;
        return Status::Done();
    });
}

Status FontGroups::Remove(const std::string &group, const std::string &path)
{
    return Apply([&](std::vector<FontGroup> &groups) {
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

Status FontGroups::Apply(const Change &change)
{
    Status made = Status::Done();
    ChangedGroups changed = m_store.Change([&](std::vector<FontGroup> &groups) {
        made = change(groups);
        return made.Ok();
    });
    // What another copy of the program saved in the meantime shows as well.
    if (changed.groups)
        m_groups = std::move(*changed.groups);
    switch (changed.outcome) {
    case ChangedGroups::Outcome::Saved:
        return Status::Done();
    case ChangedGroups::Outcome::Refused:
        return made;
    case ChangedGroups::Outcome::Unusable:
        return Status::Failed((ProblemMessage(*changed.problem) + ' ' + tr("The change was not made.")).toStdString());
    case ChangedGroups::Outcome::Failed:
        break;
    }
    return Status::Failed(tr("The font groups could not be saved in %1: %2. The change was not made.")
                              .arg(ShownPath(m_store.Location()), Utf8(changed.error)).toStdString());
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
