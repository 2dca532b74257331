#include "filegroupstore.h"

#include "renamewithoutreplacing.h"
#include "writeall.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace typeglass {

namespace {

constexpr int FormatVersion = 1;
// A groups file is a few kilobytes; anything this large is not one.
constexpr off_t MaxFileSize = off_t(16) << 20;
constexpr int MaxSetAsideTries = 1000;
constexpr int Sha256HexDigits = 64;

QString Tr(const char *text)
{
    return QCoreApplication::translate("FileGroupStore", text);
}

std::string SystemError(int error)
{
    return std::strerror(error);
}

// A reason the file cannot be used, thrown while decoding it.
struct Unusable {
    QString reason;
};

struct FileBytes {
    bool absent = false;
    QByteArray bytes;
    std::string error; // why it could not be read; empty when it was
};

// The whole file. Opening never blocks: a FIFO or a device is refused, not
// waited on.
FileBytes ReadWhole(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? FileBytes{true, {}, {}} : FileBytes{false, {}, SystemError(errno)};
    FileBytes result;
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        result.error = SystemError(errno);
    else if (!S_ISREG(status.st_mode))
        result.error = Tr("it is not a regular file").toStdString();
    else if (status.st_size > MaxFileSize)
        result.error = Tr("it is larger than 16 MiB").toStdString();
    while (result.error.empty()) {
        char chunk[65536];
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            result.error = SystemError(errno);
        else if (got == 0)
            break;
        else if (result.bytes.size() + got > MaxFileSize)
            result.error = Tr("it is larger than 16 MiB").toStdString();
        else
            result.bytes.append(chunk, got);
    }
    ::close(fd);
    return result;
}

std::string Text(const QJsonObject &object, const char *key, const QString &where)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString())
        throw Unusable{Tr("%1 has no text \"%2\"").arg(where, QLatin1String(key))};
    return value.toString().toStdString();
}

bool IsSha256Hex(const std::string &text)
{
    return text.size() == Sha256HexDigits
           && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

GroupMember DecodeMember(const QJsonValue &value, const QString &where)
{
    if (!value.isObject())
        throw Unusable{Tr("%1 is not an object").arg(where)};
    const QJsonObject object = value.toObject();
    GroupMember member{Text(object, "path", where), Text(object, "fullName", where), Text(object, "sha256", where)};
    if (!member.path.starts_with('/'))
        throw Unusable{Tr("%1 has a path that is not absolute").arg(where)};
    if (!IsSha256Hex(member.sha256))
        throw Unusable{Tr("%1 has a \"sha256\" that is not 64 lower-case hex digits").arg(where)};
    return member;
}

FontGroup DecodeGroup(const QJsonValue &value, const QString &where)
{
    if (!value.isObject())
        throw Unusable{Tr("%1 is not an object").arg(where)};
    const QJsonObject object = value.toObject();
    FontGroup group{Text(object, "name", where), {}};
    if (QString::fromStdString(group.name).trimmed().isEmpty())
        throw Unusable{Tr("%1 has an empty name").arg(where)};
    const QJsonValue members = object.value(QLatin1String("members"));
    if (!members.isArray())
        throw Unusable{Tr("%1 has no list \"members\"").arg(where)};
    std::set<std::string> paths;
    for (const QJsonValue &entry : members.toArray()) {
        const QString place = Tr("member %1 of %2").arg(group.members.size() + 1).arg(where);
        group.members.push_back(DecodeMember(entry, place));
        if (!paths.insert(group.members.back().path).second)
            throw Unusable{Tr("%1 holds the same file twice").arg(where)};
    }
    return group;
}

std::vector<FontGroup> Decode(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        throw Unusable{Tr("it is not valid JSON (%1 at byte %2)").arg(error.errorString()).arg(error.offset)};
    const QJsonObject top = document.object();
    const QJsonValue version = top.value(QLatin1String("version"));
    if (!document.isObject() || !version.isDouble() || !top.value(QLatin1String("groups")).isArray())
        throw Unusable{Tr("it is not a font groups file")};
    if (version.toDouble() != FormatVersion)
        throw Unusable{Tr("it is of version %1, which this program does not read").arg(version.toDouble())};
    std::vector<FontGroup> groups;
    std::set<QString> names;
    for (const QJsonValue &entry : top.value(QLatin1String("groups")).toArray()) {
        groups.push_back(DecodeGroup(entry, Tr("group %1").arg(groups.size() + 1)));
        if (!names.insert(QString::fromStdString(groups.back().name).toCaseFolded()).second)
            throw Unusable{Tr("two groups are named \"%1\"").arg(QString::fromStdString(groups.back().name))};
    }
    return groups;
}

QJsonValue Utf8Text(const std::string &text)
{
    if (!QByteArrayView(text).isValidUtf8())
        throw Unusable{Tr("the name %1 is not valid UTF-8").arg(QString::fromUtf8(text))};
    return QString::fromStdString(text);
}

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
    const std::string base = configHome && configHome[0] == '/'
                                 ? std::string(configHome)
                                 : QFile::encodeName(QDir::homePath()).toStdString() + "/.config";
    return base + "/typeglass/groups.json";
}

FileGroupStore::FileGroupStore(std::string path, Clock now) : m_path(std::move(path)), m_now(std::move(now)) {}

LoadedGroups FileGroupStore::Load()
{
    m_unusableInPlace = false;
    const FileBytes file = ReadWhole(m_path);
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

GroupsFileProblem FileGroupStore::SetAside(std::string reason)
{
    GroupsFileProblem problem{std::move(reason), {}, {}};
    const std::string stem = m_path + ".corrupt-" + m_now().toString("yyyyMMdd-HHmmss").toStdString();
    int error = EEXIST;
    for (int attempt = 1; attempt <= MaxSetAsideTries && error == EEXIST; ++attempt) {
        const std::string candidate = attempt == 1 ? stem : stem + '-' + std::to_string(attempt);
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

std::string FileGroupStore::Save(const std::vector<FontGroup> &groups)
{
    if (m_unusableInPlace)
        return Tr("the file that is there could not be used or moved aside, and is not written over").toStdString();
    QByteArray json;
    try {
        json = Encode(groups);
    } catch (const Unusable &unusable) {
        return unusable.reason.toStdString();
    }
    const QString path = QFile::decodeName(QByteArray::fromStdString(m_path));
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return Tr("the folder %1 cannot be made").arg(folder).toStdString();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString().toStdString();
    if (!WriteAll(file, json)) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error.toStdString();
    }
    if (!file.commit())
        return file.errorString().toStdString();
    return {};
}

} // namespace typeglass
