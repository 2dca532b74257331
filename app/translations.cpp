#include "translations.h"

#include "fontfiles/bytesource.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdint>
#include <vector>

namespace typeglass {

namespace {

constexpr const char *ProgramTranslations = "typeglass";
constexpr const char *EnglishLanguage = "en";
constexpr const char *QtTranslations = "qtbase";
// Far more than any translation file holds; Qt's largest are a few hundred KiB.
constexpr std::uint64_t LargestTranslation = std::uint64_t(16) << 20;

// A translator over the bytes of its file, read once: Qt would map the file,
// and a mapped file cut short by another program kills the reader.
class HeldTranslator final : public QTranslator {
public:
    HeldTranslator(std::vector<std::uint8_t> bytes, QObject *parent) : QTranslator(parent), m_bytes(std::move(bytes)) {}

    bool Load(const QString &folder) { return load(m_bytes.data(), int(m_bytes.size()), folder); }

private:
    std::vector<std::uint8_t> m_bytes;
};

// The file of `name` for the first of the locale's languages that has one,
// the most particular first ("typeglass_de_DE.qm", then "typeglass_de.qm");
// empty when none has.
QString TranslationFile(const QLocale &locale, const QString &name, const QString &folder)
{
    for (QString language : locale.uiLanguages()) {
        language.replace(QLatin1Char('-'), QLatin1Char('_'));
        for (;;) {
            const QString path = QDir(folder).filePath(name + QLatin1Char('_') + language + QStringLiteral(".qm"));
            if (QFileInfo(path).isFile())
                return path;
            const qsizetype cut = language.lastIndexOf(QLatin1Char('_'));
            if (cut < 0)
                break;
            language.truncate(cut);
        }
    }
    return {};
}

// Installs the translation in `path`, if it can be read and is one:
// translations installed later are asked first.
void InstallFile(const QString &path)
{
    WholeFile file = ReadWholeFile(QFile::encodeName(path).toStdString(), LargestTranslation);
    if (!file.Ok())
        return;
    auto *translator = new HeldTranslator(std::move(file.bytes), QCoreApplication::instance());
    if (translator->Load(QFileInfo(path).path()))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

QString TranslationsFolder()
{
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(TYPEGLASS_TRANSLATIONS_FROM_PROGRAM));
}

void InstallTranslations(const QLocale &locale, const QString &folder)
{
    // The sources write plurals as "%n font(s)"; English says them properly.
    const QString english = TranslationFile(QLocale(EnglishLanguage), ProgramTranslations, folder);
    if (!english.isEmpty())
        InstallFile(english);
    const QString qt = TranslationFile(locale, QtTranslations, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (!qt.isEmpty())
        InstallFile(qt);
    const QString own = TranslationFile(locale, ProgramTranslations, folder);
    if (!own.isEmpty() && own != english)
        InstallFile(own);
}

} // namespace typeglass
