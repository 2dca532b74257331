/*
 * Turns what the installer, the profile and the font switch know of a full name into the note, the
 * short mark and the uninstall refusal that the windows show. The work has two steps:
 * LookUpInstalled asks those three by name and gathers the answers in an InstalledLookup, then
 * InstalledStateOf sets that against one face of one file. There each providing file gets its
 * relation and, where it applies, another face, from which the helpers choose their words.
 * SharedRelations runs the second step on a copy of its digests, locking only to take the copy and
 * to store it back.
 */
#include "ui/common/installedstate.h"

#include "texts/shownpath.h"

#include "fontfiles/installedfont.h"
#include "platform/fontinstaller.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <algorithm>
#include <functional>

namespace typeglass {

namespace {

// The context of this file's words in the translations, named as the context:
// lupdate takes the one in some places and the other in others.
struct InstalledStateWords {
    Q_DECLARE_TR_FUNCTIONS(InstalledStateWords)
};

// The files that provide the name: the installer's, then the profile's own
// if the installer did not name it.
std::vector<std::string> ProvidingFiles(const std::string &fontName, Profile &profile, FontInstaller &installer)
{
    std::vector<std::string> files = installer.InstalledFiles(fontName);
    const std::string named = InstalledFontFile(fontName, profile);
    // Paths are compared as plain strings. The installer's files stay in front, and the searches
    // for a first file below depend on that order.
    if (!named.empty() && std::find(files.begin(), files.end(), named) == files.end())
        files.push_back(named);
    return files;
}

QString FileSentence(const InstalledFile &file)
{
    // Only the selected file or a copy of it is given an otherFace by InstalledStateOf, so two
    // wordings are enough here.
    if (file.otherFace) {
        const QString face = ShownPath(file.path) + QStringLiteral("#") + QString::number(*file.otherFace);
        return file.relation == FileRelation::SameFile
            ? InstalledStateWords::tr("Installed from another face of this very file: %1.").arg(face)
            : InstalledStateWords::tr("Installed from another face of an identical copy of this file: %1.").arg(face);
    }
    switch (file.relation) {
    case FileRelation::SameFile:
        return InstalledStateWords::tr("Installed from this very file (%1).").arg(ShownPath(file.path));
    case FileRelation::IdenticalCopy:
        return InstalledStateWords::tr("Installed from an identical copy of this file: %1.").arg(ShownPath(file.path));
    case FileRelation::OtherFile:
        break;
    }
    return InstalledStateWords::tr("Installed from another file: %1 (another version, or a file that only claims the name).")
        .arg(ShownPath(file.path));
}

// Whether a file of `relation` provides the name by the selected face.
bool Has(const std::vector<InstalledFile> &files, FileRelation relation)
{
    // A file that matches only by another face does not count; HasOtherFace finds those.
    return std::any_of(files.begin(), files.end(),
                       [relation](const InstalledFile &file) { return file.relation == relation && !file.otherFace; });
}

bool HasOtherFace(const std::vector<InstalledFile> &files)
{
    return std::any_of(files.begin(), files.end(), [](const InstalledFile &file) { return file.otherFace.has_value(); });
}

// The first file that `wanted` says is the one a mark speaks of.
const InstalledFile &FirstWhere(const std::vector<InstalledFile> &files, const std::function<bool(const InstalledFile &)> &wanted)
{
    // The result is dereferenced unchecked, so a caller must know that some file matches: NameMark
    // first tests the same condition with Has or HasOtherFace. The reference lives only as long as
    // `files` is unchanged.
    return *std::find_if(files.begin(), files.end(), wanted);
}

// A folder as a person writes it: the home folder as "~".
QString ShownFolder(const std::string &folder)
{
    const QString shown = ShownPath(folder);
    const QString home = QDir::homePath();
    // The slash keeps a longer name from matching: with home "/home/u", "/home/u/.fonts" becomes
    // "~/.fonts", but "/home/user/.fonts" stays whole. A home of "/" is never shortened.
    if (home.size() > 1 && (shown == home || shown.startsWith(home + QLatin1Char('/'))))
        return QLatin1Char('~') + shown.mid(home.size());
    return shown;
}

// The mark beside the name, with the font folder of the file it speaks of.
QString NameMark(const std::vector<InstalledFile> &files)
{
    const auto in = [](const char *mark, const InstalledFile &file) {
        // The mark is translated at run time, so each literal passed in is wrapped in
        // QT_TRANSLATE_NOOP for lupdate to find it.
        return InstalledStateWords::tr(mark).arg(ShownFolder(file.fontFolder));
    };
    // The closest relation wins: once the selected face of this very file provides the name, there
    // is no mark, whatever other files provide it too.
    if (Has(files, FileRelation::SameFile))
        return {};
    if (Has(files, FileRelation::IdenticalCopy))
        return in(QT_TRANSLATE_NOOP("InstalledStateWords", "a copy in %1"), FirstWhere(files, [](const InstalledFile &file) {
                      return file.relation == FileRelation::IdenticalCopy && !file.otherFace;
                  }));
    if (HasOtherFace(files))
        return in(QT_TRANSLATE_NOOP("InstalledStateWords", "another face in %1"),
                  FirstWhere(files, [](const InstalledFile &file) { return file.otherFace.has_value(); }));
    if (Has(files, FileRelation::OtherFile))
        return in(QT_TRANSLATE_NOOP("InstalledStateWords", "another file in %1"),
                  FirstWhere(files, [](const InstalledFile &file) { return file.relation == FileRelation::OtherFile; }));
    return {};
}

QString TurnedOffMark()
{
    return InstalledStateWords::tr("turned off");
}

// Why no file of the name can be uninstalled here: each is installed for
// every user. Empty when one is in the user's folder, or none is known.
QString UninstallRefusal(const std::vector<InstalledFile> &files)
{
    // One file in the user's folder is enough to leave the refusal empty, even beside others
    // installed for every user.
    if (files.empty() || std::any_of(files.begin(), files.end(), [](const InstalledFile &file) { return file.inUserFolder; }))
        return {};
    return InstalledStateWords::tr("installed for every user in %1; only an administrator can remove it")
        .arg(ShownPath(files.front().fontFolder));
}

// The face of `file` that provides the name when none of its faces that do
// is `faceIndex`; nothing when one is, or when no face of it is known.
std::optional<std::uint32_t> OtherFace(const std::string &file, int faceIndex, const std::vector<InstalledFace> &faces)
{
    std::optional<std::uint32_t> other;
    for (const InstalledFace &face : faces) {
        // The search cannot end at the first other face, since the selected one may follow: if
        // faces 1 and 3 provide the name, selecting 3 gives nothing and selecting 0 gives 1.
        if (face.file != file)
            continue;
        if (int(face.Face()) == faceIndex)
            return std::nullopt;
        if (!other)
            other = face.Face();
    }
    return other;
}

} // namespace

InstalledLookup LookUpInstalled(const std::string &fontName, Profile &profile, FontInstaller &installer,
                                FontSwitch *fontSwitch)
{
    InstalledLookup lookup;
    if (fontName.empty())
        return lookup;
    // Asked before the early return below, because a font that is turned off may be the very
    // reason the name is not installed.
    if (fontSwitch)
        lookup.turnedOff = fontSwitch->TurnedOff().fonts;
    lookup.Installed = IsFontInstalled(fontName, profile);
    if (!lookup.Installed)
        return lookup;
    lookup.faces = installer.InstalledFaces(fontName);
    for (std::string &file : ProvidingFiles(fontName, profile, installer)) {
        // Both questions need the path, so they are asked before it is moved into the list.
        const bool inUserFolder = installer.IsInUserFolder(file);
        std::string folder = installer.FontFolderOf(file);
        lookup.files.push_back({std::move(file), std::move(folder), inUserFolder});
    }
    return lookup;
}

InstalledState InstalledStateOf(const std::string &path, int faceIndex, const std::string &fontName,
                                const InstalledLookup &lookup, FileRelations &relations, std::span<const std::uint8_t> held)
{
    InstalledState state;
    if (fontName.empty())
        return state;
    const QString name = QString::fromUtf8(fontName);
    state.Installed = lookup.Installed;
    // A negative index is kept from the cast, which would turn -1 into 4294967295.
    state.turnedOff = faceIndex >= 0 && TurnsOff(lookup.turnedOff, path, std::uint32_t(faceIndex));
    const QString turnedOffNote = InstalledStateWords::tr(
        "This font is turned off: it stays installed, but fontconfig, and every program that asks it, leaves it out "
        "until it is turned back on.");
    // Nothing is compared here, so no file is read; being turned off explains the absence better
    // than saying that no font has the name.
    if (!state.Installed) {
        state.installedNote = state.turnedOff ? turnedOffNote
                                              : InstalledStateWords::tr("No installed font has the full name “%1”.").arg(name);
        state.nameMark = state.turnedOff ? TurnedOffMark() : QString();
        return state;
    }
    for (const ProvidingFile &file : lookup.files) {
        const FileRelation relation = relations.Between(path, file.path, held);
        // In an unrelated file a face number says nothing about the selected face, so OtherFace is
        // asked only for the same file or a copy.
        state.files.push_back({file.path, relation,
                               relation == FileRelation::OtherFile ? std::nullopt : OtherFace(file.path, faceIndex, lookup.faces),
                               file.fontFolder, file.inUserFolder});
    }
    QStringList sentences{InstalledStateWords::tr("“%1” is installed.").arg(name)};
    if (state.files.empty())
        sentences << InstalledStateWords::tr("The file that provides it is not known.");
    for (const InstalledFile &file : state.files)
        sentences << FileSentence(file);
    // Said once, however many of the files differ from the selected face.
    if (Has(state.files, FileRelation::OtherFile) || HasOtherFace(state.files))
        sentences << InstalledStateWords::tr("The sample shows the selected file.");
    if (state.turnedOff)
        sentences << turnedOffNote;
    state.installedNote = sentences.join(QLatin1Char('\n'));
    // Being turned off takes the place of any mark about where the font lies.
    state.nameMark = state.turnedOff ? TurnedOffMark() : NameMark(state.files);
    state.uninstallRefusal = UninstallRefusal(state.files);
    return state;
}

bool ComparesFiles(const InstalledLookup &lookup)
{
    // These are the conditions under which InstalledStateOf gets to its comparing loop with
    // something in it; LookUpInstalled leaves both unset for an empty name.
    return lookup.Installed && !lookup.files.empty();
}

InstalledState SharedRelations::StateOf(const std::string &path, int faceIndex, const std::string &fontName,
                                        const InstalledLookup &lookup, std::span<const std::uint8_t> held)
{
    FileRelations relations;
    {
        // The inner block ends the lock before the comparison, which may read whole files.
        const std::lock_guard guard(m_lock);
        relations = m_relations;
    }
    InstalledState state = InstalledStateOf(path, faceIndex, fontName, lookup, relations, held);
    const std::lock_guard guard(m_lock);
    // The last to finish replaces the whole set: if two calls start from {x} and find a and b, the
    // later one leaves {x, b}, and a is worked out again when next needed.
    m_relations = std::move(relations);
    return state;
}

} // namespace typeglass
