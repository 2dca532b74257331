#include "translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace typeglass {

namespace {

constexpr const char *ProgramTranslations = "typeglass";
constexpr const char *EnglishTranslation = "typeglass_en";
constexpr const char *QtTranslations = "qtbase";

// Installs the translation that `load` finds, if it finds one: translations
// installed later are asked first.
template <typename Load>
void InstallFound(Load load)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (load(*translator))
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
    InstallFound([&](QTranslator &translator) { return translator.load(EnglishTranslation, folder); });
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    InstallFound([&](QTranslator &translator) { return translator.load(locale, QtTranslations, "_", qtFolder); });
    InstallFound([&](QTranslator &translator) {
        return translator.load(locale, ProgramTranslations, "_", folder)
            && QFileInfo(translator.filePath()).baseName() != EnglishTranslation;
    });
}

} // namespace typeglass
