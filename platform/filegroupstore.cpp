/*
 * Keeps the user's font groups in one JSON file, shared with other running programs through a lock
 * file beside it. Reading goes from ReadWhole to Decode, which checks every field and throws
 * Unusable at the first fault; LoadLocked turns that into a problem and has SetAside rename the
 * file out of the way. Writing goes through SaveLocked, which encodes and measures everything
 * before it touches the disk. LoadLocked and SaveLocked expect their caller to have dealt with the
 * lock, and they share m_unusableInPlace: a load sets it when a bad file could not be moved, and a
 * save then refuses.
 */
#include "filegroupstore.h"

#include "filelock.h"
#include "renamewithoutreplacing.h"
#include "wholefilewrite.h"

#include "fontfiles/bytesource.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <unistd.h>

namespace typeglass {

namespace {

// Encode writes this number and Decode accepts no other, so raising it makes every existing groups
// file unusable, and set aside at the next load, unless Decode also learns the old form.
constexpr int FormatVersion = 1;
// A groups file is a few kilobytes; anything this large is not one. One limit
// for what is read and what is written, so that no save makes a file that the
// next load refuses.
constexpr std::int64_t MaxFileSize = std::int64_t(16) << 20;
// Bounds the names SetAside tries: the plain one, then those ending in -2 to -1000.
constexpr int MaxSetAsideTries = 1000;
// SHA-256 gives 32 bytes, written as two digits each.
constexpr int Sha256HexDigits = 64;

// The context of this file's words in the translations, named as the context:
// lupdate takes the one in some places and the other in others.
struct GroupFileWords {
    Q_DECLARE_TR_FUNCTIONS(GroupFileWords)
};

std::string SystemError(int error)
{
    return std::strerror(error);
}

QString SystemErrorText(int error)
{
    // strerror gives its text in the encoding of the locale, hence not fromUtf8.
    return QString::fromLocal8Bit(std::strerror(error));
}

QString Shown(const std::string &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

Status Failed(const QString &why)
{
    return Status::Failed(why.toStdString());
}

QString TooLarge()
{
    // The shift undoes the one in MaxFileSize: 16 << 20 bytes, shifted back by 20, reads as 16
    // MiB.
    return GroupFileWords::tr("it is larger than %1 MiB").arg(MaxFileSize >> 20);
}

// A reason the file cannot be used, thrown while decoding it.
struct Unusable {
    QString reason;
};

// One of three outcomes: absent, an error, or bytes. An absent file has an empty error too, so
// absent must be tested first. A file of no bytes is not absent; it goes on to Decode and fails
// there as invalid JSON.
struct FileBytes {
    bool absent = false;
    QByteArray bytes;
    std::string error; // why it could not be read; empty when it was
};

// The whole file. Opening never blocks: a FIFO or a device is refused, not
// waited on.
FileBytes ReadWhole(const std::string &path)
{
    const WholeFile file = ReadWholeFile(path, std::uint64_t(MaxFileSize));
    switch (file.problem) {
    case WholeFile::Problem::None:
        return {false, QByteArray(reinterpret_cast<const char *>(file.bytes.data()), qsizetype(file.bytes.size())), {}};
    case WholeFile::Problem::CannotOpen:
        // ENOENT is the ordinary state before the first save, so it is no error. Any other failure
        // to open, such as a denied permission, is one, and makes LoadLocked set the file aside.
        return file.error == ENOENT ? FileBytes{true, {}, {}} : FileBytes{false, {}, SystemError(file.error)};
    case WholeFile::Problem::CannotRead:
        return {false, {}, SystemError(file.error)};
    case WholeFile::Problem::NotRegular:
        return {false, {}, GroupFileWords::tr("it is not a regular file").toStdString()};
    case WholeFile::Problem::TooLarge:
        break;
    }
    return {false, {}, TooLarge().toStdString()};
}

// A hidden file beside `file`: ".NAME" followed by `suffix`.
std::string HiddenBeside(const std::string &file, const char *suffix)
{
    // For "/a/groups.json" and ".saving" this gives "/a/.groups.json.saving". Without a slash,
    // rfind yields npos, and npos + 1 wraps to 0: the folder part is empty and the whole string is
    // the name.
    const std::size_t slash = file.rfind('/');
    return file.substr(0, slash + 1) + '.' + file.substr(slash + 1) + suffix;
}

// The lock taken, or why not, in words.
Status TakeLock(FileLock &lock, const std::string &path, std::chrono::milliseconds wait)
{
    const LockTaking taken = lock.Take(path, wait);
    switch (taken.problem) {
    case LockTaking::Problem::None:
        break;
    case LockTaking::Problem::CannotOpen:
        return Failed(GroupFileWords::tr("its lock file %1 cannot be opened: %2").arg(Shown(path), SystemErrorText(taken.error)));
    case LockTaking::Problem::NotRegular:
        return Failed(GroupFileWords::tr("its lock file %1 is not a regular file").arg(Shown(path)));
    case LockTaking::Problem::CannotLock:
        return Failed(GroupFileWords::tr("its lock file %1 cannot be locked: %2").arg(Shown(path), SystemErrorText(taken.error)));
    case LockTaking::Problem::HeldTooLong:
        // The wait is in milliseconds; dividing as double keeps the fraction, so 2500 is shown as
        // 2.5 seconds.
        return Failed(GroupFileWords::tr("another program has held its lock file %1 for %2 seconds")
                          .arg(Shown(path), QString::number(double(wait.count()) / 1000)));
    }
    return Status::Done();
}

// Makes the folder of the groups file and takes the lock beside it.
Status LockForWriting(FileLock &lock, const std::string &file, std::chrono::milliseconds wait)
{
    const QString folder = QFileInfo(Shown(file)).absolutePath();
    // The folder comes before the lock because the lock file lies in it. mkpath also succeeds when
    // the folder is already there.
    if (!QDir().mkpath(folder))
        return Failed(GroupFileWords::tr("the folder %1 cannot be made").arg(folder));
    return TakeLock(lock, LockFileBeside(file), wait);
}

// Apart from Text: lupdate takes the wrong context in a function that returns
// std::string.
Unusable NoText(const QString &where, const char *key)
{
    return Unusable{GroupFileWords::tr("%1 has no text \"%2\"").arg(where, QLatin1String(key))};
}

std::string Text(const QJsonObject &object, const char *key, const QString &where)
{
    // A missing key gives an undefined value, which is no string either, so an absent text and one
    // of the wrong type get the same message. An empty string passes; callers that mind must check
    // for it.
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString())
        throw NoText(where, key);
    return value.toString().toStdString();
}

bool IsSha256Hex(const std::string &text)
{
    // Upper-case digits are refused as well, so a digest has one spelling and can be compared as
    // plain text.
    return text.size() == Sha256HexDigits
           && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

GroupMember DecodeMember(const QJsonValue &value, const QString &where)
{
    if (!value.isObject())
        throw Unusable{GroupFileWords::tr("%1 is not an object").arg(where)};
    const QJsonObject object = value.toObject();
    // The braces evaluate from left to right, so the first faulty field is the one reported. Keys
    // not asked for here are ignored, and are gone once the groups are saved again.
    GroupMember member{Text(object, "path", where), Text(object, "fullName", where), Text(object, "sha256", where)};
    if (!member.path.starts_with('/'))
        throw Unusable{GroupFileWords::tr("%1 has a path that is not absolute").arg(where)};
    if (!IsSha256Hex(member.sha256))
        throw Unusable{GroupFileWords::tr("%1 has a \"sha256\" that is not 64 lower-case hex digits").arg(where)};
    return member;
}

FontGroup DecodeGroup(const QJsonValue &value, const QString &where)
{
    if (!value.isObject())
        throw Unusable{GroupFileWords::tr("%1 is not an object").arg(where)};
    const QJsonObject object = value.toObject();
    FontGroup group{Text(object, "name", where), {}};
    // Trimming serves this test alone: a name of spaces is refused, while " Serif" is kept with
    // its space.
    if (QString::fromStdString(group.name).trimmed().isEmpty())
        throw Unusable{GroupFileWords::tr("%1 has an empty name").arg(where)};
    const QJsonValue members = object.value(QLatin1String("members"));
    if (!members.isArray())
        throw Unusable{GroupFileWords::tr("%1 has no list \"members\"").arg(where)};
    // Paths are compared byte by byte and not resolved: "/a/x.ttf" and "/a//x.ttf" count as two
    // files.
    std::set<std::string> paths;
    for (const QJsonValue &entry : members.toArray()) {
        // The size before the push, plus one, numbers members from 1, giving for instance "member
        // 2 of group 3".
        const QString place = GroupFileWords::tr("member %1 of %2").arg(QString::number(group.members.size() + 1), where);
        group.members.push_back(DecodeMember(entry, place));
        if (!paths.insert(group.members.back().path).second)
            throw Unusable{GroupFileWords::tr("%1 holds the same file twice").arg(where)};
    }
    return group;
}

// All or nothing: one bad member rejects the whole file, so no caller sees part of a list and
// saves it over the rest.
std::vector<FontGroup> Decode(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        throw Unusable{GroupFileWords::tr("it is not valid JSON (%1 at byte %2)").arg(error.errorString(), QString::number(error.offset))};
    // For a document that is an array this is an empty object, which makes the lookup below
    // harmless until isObject is tested.
    const QJsonObject top = document.object();
    const QJsonValue version = top.value(QLatin1String("version"));
    if (!document.isObject() || !version.isDouble() || !top.value(QLatin1String("groups")).isArray())
        throw Unusable{GroupFileWords::tr("it is not a font groups file")};
    // Compared as a double, so that 1.5 is refused instead of being cut to 1.
    if (version.toDouble() != FormatVersion)
        throw Unusable{GroupFileWords::tr("it is of version %1, which this program does not read").arg(version.toDouble())};
    std::vector<FontGroup> groups;
    std::set<QString> names;
    for (const QJsonValue &entry : top.value(QLatin1String("groups")).toArray()) {
        groups.push_back(DecodeGroup(entry, GroupFileWords::tr("group %1").arg(groups.size() + 1)));
        // Names must differ by more than case: "Serif" and "SERIF" fold to the same entry, and the
        // second insert fails.
        if (!names.insert(QString::fromStdString(groups.back().name).toCaseFolded()).second)
            throw Unusable{GroupFileWords::tr("two groups are named \"%1\"").arg(QString::fromStdString(groups.back().name))};
    }
    return groups;
}

QJsonValue Utf8Text(const std::string &text)
{
    // A path may hold any bytes, but fromStdString would put replacement characters for invalid
    // ones, and the saved path would then name another file. Refusing the save keeps what is on
    // disk true.
    if (!QByteArrayView(text).isValidUtf8())
        throw Unusable{GroupFileWords::tr("the name %1 is not valid UTF-8").arg(QString::fromUtf8(text))};
    return QString::fromStdString(text);
}

// Checks the encoding of the texts and nothing else. The other rules of Decode, such as distinct
// group names and absolute paths, are the caller's to keep, or the next load refuses the file.
QByteArray Encode(const std::vector<FontGroup> &groups)
{
    QJsonArray groupArray;
    for (const FontGroup &group : groups) {
        QJsonArray members;
        for (const GroupMember &member : group.members)
            members.append(QJsonObject{{"path", Utf8Text(member.path)},
                                       {"fullName", Utf8Text(member.fullName)},
                                       {"sha256", Utf8Text(member.sha256)}});
        groupArray.append(QJsonObject{{"name", Utf8Text(group.name)}, {"members", members}});
    }
    return QJsonDocument(QJsonObject{{"version", FormatVersion}, {"groups", groupArray}}).toJson(QJsonDocument::Indented);
}

} // namespace

std::string DefaultGroupsFile()
{
    const char *configHome = std::getenv("XDG_CONFIG_HOME");
    // A relative or empty XDG_CONFIG_HOME is ignored, as if unset: "/cfg" gives
    // "/cfg/typeglass/groups.json", while "cfg" falls back to .config in the home folder.
    const std::string base = configHome && configHome[0] == '/'
                                 ? std::string(configHome)
                                 : QFile::encodeName(QDir::homePath()).toStdString() + "/.config";
    return base + "/typeglass/groups.json";
}

FileGroupStore::FileGroupStore(std::string path, Clock now, std::chrono::milliseconds lockWait)
    : m_path(std::move(path)), m_now(std::move(now)), m_lockWait(lockWait)
{
}

LoadedGroups FileGroupStore::Load()
{
    // Reading needs no lock, as a save replaces the file whole; the lock
    // keeps two copies from setting one file aside at once. When it cannot
    // be had (no folder yet, or one this user may not write), the load goes
    // on without it.
    FileLock lock;
    static_cast<void>(lock.Take(LockFileBeside(m_path), m_lockWait));
    return LoadLocked();
}

LoadedGroups FileGroupStore::LoadLocked()
{
    // Each load judges afresh, so once the bad file has been repaired or removed, a new load lets
    // saves through again.
    m_unusableInPlace = false;
    const FileBytes file = ReadWhole(m_path);
    // No file means no groups and no problem; there is nothing to set aside.
    if (file.absent)
        return {};
    if (!file.error.empty())
        return {{}, SetAside(file.error)};
    try {
        return {Decode(file.bytes), std::nullopt};
    } catch (const Unusable &unusable) {
        return {{}, SetAside(unusable.reason.toStdString())};
    }
}

// Moves the file away under a name that tells when, and reports either the new name in setAsideAs
// or the reason in moveError, beside the reason it was unusable.
GroupsFileProblem FileGroupStore::SetAside(std::string reason)
{
    GroupsFileProblem problem{std::move(reason), {}, {}};
    const std::string stem = m_path + ".corrupt-" + m_now().toString("yyyyMMdd-HHmmss").toStdString();
    // Starting at EEXIST lets the loop begin. It goes on only while the candidate's name is taken;
    // success or any other error ends it. If all 1000 names are taken, EEXIST is left over and
    // reported as the move's error.
    int error = EEXIST;
    for (int attempt = 1; attempt <= MaxSetAsideTries && error == EEXIST; ++attempt) {
        const std::string candidate = attempt == 1 ? stem : stem + '-' + std::to_string(attempt);
        // The stamp counts whole seconds, so two files can want one name; not replacing keeps the
        // earlier one.
        error = RenameWithoutReplacing(m_path, candidate);
        if (error == 0)
            problem.setAsideAs = candidate;
    }
    if (error != 0) {
        problem.moveError = SystemError(error);
        m_unusableInPlace = true;
    }
    return problem;
}

// Writes the groups over the file without reading it first, so what another program saved since
// the last load is lost. Change is the way to build on what the file holds now.
Status FileGroupStore::Save(const std::vector<FontGroup> &groups)
{
    FileLock lock;
    if (const Status locked = LockForWriting(lock, m_path, m_lockWait); !locked.Ok())
        return locked;
    return SaveLocked(groups);
}

Status FileGroupStore::SaveLocked(const std::vector<FontGroup> &groups)
{
    if (m_unusableInPlace)
        return Failed(GroupFileWords::tr("the file that is there could not be used or moved aside, and is not written over"));
    QByteArray json;
    try {
        json = Encode(groups);
    } catch (const Unusable &unusable) {
        return Failed(unusable.reason);
    }
    // Exactly 16 MiB still passes.
    if (json.size() > MaxFileSize)
        return Failed(GroupFileWords::tr("the groups would be larger than %1 MiB, the most a groups file may hold").arg(MaxFileSize >> 20));
    // The temporary that a killed save of an earlier version left under one
    // fixed name; no writer can be using it while this one holds the lock.
    ::unlink(HiddenBeside(m_path, ".saving").c_str());
    return WriteFileWhole(m_path, std::string_view(json.constData(), std::size_t(json.size())), {.writersLocked = true});
}

// Reads, changes and writes under a single lock, so no other program that takes the lock can save
// in between. The lock is held while the callback runs, and others wait for it meanwhile.
ChangedGroups FileGroupStore::Change(const GroupsChange &change)
{
    using Outcome = ChangedGroups::Outcome;
    FileLock lock;
    // Nothing has been read yet, so no groups are returned, unlike a failed save below, which
    // hands back those loaded.
    if (const Status locked = LockForWriting(lock, m_path, m_lockWait); !locked.Ok())
        return {Outcome::Failed, std::nullopt, std::nullopt, locked.Error()};
    LoadedGroups loaded = LoadLocked();
    // The callback is not run on an unusable file: it would start from an empty list, and saving
    // its result would look like a successful change.
    if (loaded.problem)
        return {Outcome::Unusable, std::vector<FontGroup>{}, std::move(loaded.problem), {}};
    // The callback works on a copy. It may alter it and still return false, or the save may fail;
    // either way the caller gets the groups as the file has them.
    std::vector<FontGroup> changed = loaded.groups;
    if (!change(changed))
        return {Outcome::Refused, std::move(loaded.groups), std::nullopt, {}};
    if (const Status saved = SaveLocked(changed); !saved.Ok())
        return {Outcome::Failed, std::move(loaded.groups), std::nullopt, saved.Error()};
    return {Outcome::Saved, std::move(changed), std::nullopt, {}};
}

} // namespace typeglass
