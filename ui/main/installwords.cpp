/*
 * Turns install and uninstall outcomes into translated text for the window to show, without
 * touching fonts or files itself. Each public function takes results already obtained, picks its
 * sentences by outcome and by which file lists are empty, and returns a QString. Names and paths
 * pass through the small helpers at the top, and the longer reports gather sentences in a list
 * that is joined at the end. No state is kept between calls.
 */
#include "ui/main/installwords.h"

#include "texts/shownpath.h"

#include <QCoreApplication>
#include <QStringList>

namespace typeglass {

namespace {

// The context of this file's words in the translations, named as the context:
// lupdate takes the one in some places and the other in others.
struct InstallWords {
    Q_DECLARE_TR_FUNCTIONS(InstallWords)
};

QString Name(const std::string &fullName)
{
    return QString::fromUtf8(fullName);
}

// An empty list gives an empty string, which would leave a gap in the sentence around it. The two
// outcome reports test for that first; SystemFontText and UninstallQuestion do not, so they need
// at least one file.
QString FileList(const std::vector<std::string> &files)
{
    QStringList shown;
    for (const std::string &file : files)
        shown << ShownPath(file);
    return shown.join(QLatin1String(", "));
}

// The sentences of a message, a paragraph each.
QString Paragraphs(const QStringList &sentences)
{
    return sentences.join(QLatin1String("\n\n"));
}

} // namespace

QString ChangedMeanwhileText(const std::string &fullName, bool installedNow)
{
    return installedNow
               ? InstallWords::tr("“%1” was installed meanwhile, by another program. Nothing was done; the window shows it as installed now.").arg(Name(fullName))
               : InstallWords::tr("“%1” is no longer installed: another program removed it. Nothing was done; the window shows it as not installed now.").arg(Name(fullName));
}

QString NotInstalledText(const std::string &file, const QString &why)
{
    // Both values go into one arg call because chained calls would search the text already
    // inserted: a file named "a%2.ttf" would then have its own "%2" replaced by the reason. The
    // reason is set mid-sentence, so it should come without a final period.
    return InstallWords::tr("%1 was not installed: %2. Nothing was changed.").arg(ShownPath(file), why);
}

QString InstallFailedText(const InstallResult &result, const std::string &source)
{
    // NotAFont gets fixed words here; any other outcome relies on the error text in the result.
    const QString why = result.outcome == InstallResult::Outcome::NotAFont ? InstallWords::tr("it does not load as a font")
                                                                           : QString::fromStdString(result.error);
    return NotInstalledText(source, why);
}

QString InstalledText(const InstallResult &result, const std::string &source, const std::string &fullName,
                      const std::vector<std::string> &installedFiles)
{
    const QString name = Name(fullName);
    QStringList text;
    // Anything but AlreadyInstalled is worded as a copy made, so failed results must go to
    // InstallFailedText instead.
    if (result.outcome == InstallResult::Outcome::AlreadyInstalled)
        text << InstallWords::tr("“%1” is already installed: %2 is the same file. Nothing was copied.").arg(name, ShownPath(result.destination));
    else
        text << InstallWords::tr("“%1” is installed: %2 was copied to %3.").arg(name, ShownPath(source), ShownPath(result.destination));
    if (!result.listed)
        text << InstallWords::tr("Fontconfig does not list it under that name yet.");
    std::vector<std::string> others = installedFiles;
    // The match is on the exact path: with files A and B listed and A the destination, only B is
    // named. When the destination is not listed yet, nothing is erased and every listed file
    // counts as another.
    std::erase(others, result.destination);
    if (!others.empty())
        text << InstallWords::tr("Other installed files also provide “%1”: %2.").arg(name, FileList(others));
    if (result.outcome == InstallResult::Outcome::Copied)
        text << InstallWords::tr("Programs that are already running may need a restart to see it.");
    return Paragraphs(text);
}

QString SystemFontText(const std::string &fullName, const std::vector<std::string> &systemFiles)
{
    return InstallWords::tr("“%1” is installed for the whole system, at %2. It belongs to the system and is not removed here.")
        .arg(Name(fullName), FileList(systemFiles));
}

QString UninstallQuestion(const std::string &fullName, const std::vector<std::string> &userFiles, bool collection)
{
    QString question = InstallWords::tr("Remove “%1” from your fonts? This deletes %2.").arg(Name(fullName), FileList(userFiles));
    // A collection's other faces go with it, under names the user may not
    // have in mind.
    if (collection)
        question += QLatin1Char(' ') + InstallWords::tr("A font collection is deleted with every face it holds.");
    return question;
}

QString UninstalledText(const std::string &fullName, const std::vector<FileUninstalled> &uninstalled,
                        const std::vector<std::string> &stillInstalled)
{
    const QString name = Name(fullName);
    QStringList text;
    std::vector<std::string> removed;
    for (const FileUninstalled &each : uninstalled) {
        // Removed files are collected for one shared sentence, while each other file gets its own
        // with its reason. An outcome that is neither Removed nor Failed is told as lying outside
        // the user's font folder.
        if (each.result.outcome == UninstallResult::Outcome::Removed)
            removed.push_back(each.file);
        else
            text << InstallWords::tr("%1 was not removed: %2.").arg(ShownPath(each.file), each.result.outcome == UninstallResult::Outcome::Failed
                                                                              ? QString::fromStdString(each.result.error)
                                                                              : InstallWords::tr("it is not in your font folder"));
    }
    // Put in front because the loop has already added the failures: with A removed and B failed,
    // the text reads A deleted, then B not removed, then the restart advice.
    if (!removed.empty())
        text.prepend(InstallWords::tr("“%1” was removed: %2 deleted.").arg(name, FileList(removed)));
    if (!stillInstalled.empty())
        text << InstallWords::tr("“%1” is still installed: %2 provides it.").arg(name, FileList(stillInstalled));
    if (!removed.empty())
        text << InstallWords::tr("Programs that are already running may need a restart.");
    // With both lists empty no sentence was added, and the result is an empty string.
    return Paragraphs(text);
}

} // namespace typeglass
