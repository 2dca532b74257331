// What the main window says of an install or uninstall: which sentences, in
// which order, for each outcome the installer can give; and names and paths
// shown as they are, whatever they hold.
#include "ui/main/installwords.h"

#include <gtest/gtest.h>

namespace typeglass {
namespace {

using Outcome = InstallResult::Outcome;
using Removal = UninstallResult::Outcome;

// Source appears in the expected text just where a file was copied or an install failed. The
// "already installed" sentence names the copy instead.
const std::string Source = "/home/u/Downloads/Serif.ttf";
const std::string Copy = "/home/u/.local/share/fonts/Serif.ttf";

// Each row is compared as one whole string, so wording, paragraph order and the blank line between
// paragraphs are all fixed here. A change to any sentence must be made in every row that holds it.
TEST(InstallWords, AnInstallSaysWhatWasCopiedWhatElseProvidesTheNameAndWhenToRestart)
{
    struct Case {
        const char *what;
        // Filled by position: outcome, path of the copy, error text, and whether the font is
        // listed. With false in the last place, the second row gains the Fontconfig paragraph.
        InstallResult result;
        // May include the copy itself, which the text must leave out. The third row passes
        // /usr/a.ttf, Copy and /usr/b.ttf, and the sentence names the two others in the order
        // given. With Copy alone, the paragraph is dropped.
        std::vector<std::string> installedFiles;
        const char *said;
    };
    const Case cases[] = {
        {"copied and listed", {Outcome::Copied, Copy, {}, true}, {Copy},
         "“Serif” is installed: /home/u/Downloads/Serif.ttf was copied to /home/u/.local/share/fonts/Serif.ttf.\n\n"
         "Programs that are already running may need a restart to see it."},
        {"copied, not listed yet, not listed itself", {Outcome::Copied, Copy, {}, false}, {"/usr/share/fonts/serif.otf"},
         "“Serif” is installed: /home/u/Downloads/Serif.ttf was copied to /home/u/.local/share/fonts/Serif.ttf.\n\n"
         "Fontconfig does not list it under that name yet.\n\n"
         "Other installed files also provide “Serif”: /usr/share/fonts/serif.otf.\n\n"
         "Programs that are already running may need a restart to see it."},
        // Nothing was copied, so nothing needs a restart.
        {"already there", {Outcome::AlreadyInstalled, Copy, {}, true}, {"/usr/a.ttf", Copy, "/usr/b.ttf"},
         "“Serif” is already installed: /home/u/.local/share/fonts/Serif.ttf is the same file. Nothing was copied.\n\n"
         "Other installed files also provide “Serif”: /usr/a.ttf, /usr/b.ttf."},
    };
    for (const Case &c : cases) {
        // All rows share one EXPECT line, so the trace is what tells which row failed.
        SCOPED_TRACE(c.what);
        // toStdString gives UTF-8, so the curly quotes in the literals match when they are
        // compiled as UTF-8 too.
        EXPECT_EQ(InstalledText(c.result, Source, "Serif", c.installedFiles).toStdString(), c.said);
    }

    // This outcome brings its own reason, so the error text stays empty. Failed, below, puts the
    // error text after the colon.
    EXPECT_EQ(InstallFailedText({Outcome::NotAFont, {}, {}, false}, Source).toStdString(),
              "/home/u/Downloads/Serif.ttf was not installed: it does not load as a font. Nothing was changed.");
    EXPECT_EQ(InstallFailedText({Outcome::Failed, {}, "No space left on device", false}, Source).toStdString(),
              "/home/u/Downloads/Serif.ttf was not installed: No space left on device. Nothing was changed.");
}

// Removed files share one sentence, while each file that stayed gets its own paragraph. In the
// second row b is second in the input but comes first in the text, ahead of the failures of a and
// c.
TEST(InstallWords, AnUninstallSaysWhatWasRemovedFirstThenWhatWasNotAndWhatStillProvidesTheName)
{
    const std::string a = "/home/u/.local/share/fonts/a.ttf";
    const std::string b = "/home/u/.local/share/fonts/b.ttc";
    const std::string c = "/home/u/.local/share/fonts/c.ttf";
    struct Case {
        const char *what;
        // The last flag differs between a and b in the first row, yet no expected sentence depends
        // on it.
        std::vector<FileUninstalled> uninstalled;
        // Passed separately from the results: in the second row c was not removed either, but the
        // closing sentence names a alone. An empty list drops that sentence.
        std::vector<std::string> still;
        const char *said;
    };
    const Case cases[] = {
        {"all removed", {{a, {Removal::Removed, {}, true}}, {b, {Removal::Removed, {}, false}}}, {},
         "“Serif” was removed: /home/u/.local/share/fonts/a.ttf, /home/u/.local/share/fonts/b.ttc deleted.\n\n"
         "Programs that are already running may need a restart."},
        {"some removed",
         {{a, {Removal::Failed, "Permission denied", false}}, {b, {Removal::Removed, {}, true}}, {c, {Removal::NotInUserFolder, {}, false}}},
         {a},
         "“Serif” was removed: /home/u/.local/share/fonts/b.ttc deleted.\n\n"
         "/home/u/.local/share/fonts/a.ttf was not removed: Permission denied.\n\n"
         "/home/u/.local/share/fonts/c.ttf was not removed: it is not in your font folder.\n\n"
         "“Serif” is still installed: /home/u/.local/share/fonts/a.ttf provides it.\n\n"
         "Programs that are already running may need a restart."},
        // Nothing changed, so nothing needs a restart.
        {"none removed", {{a, {Removal::Failed, "Read-only file system", false}}}, {a},
         "/home/u/.local/share/fonts/a.ttf was not removed: Read-only file system.\n\n"
         "“Serif” is still installed: /home/u/.local/share/fonts/a.ttf provides it."},
    };
    // Here c is already a path, which a row of that name would hide.
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        EXPECT_EQ(UninstalledText("Serif", each.uninstalled, each.still).toStdString(), each.said);
    }
}

TEST(InstallWords, TheQuestionNamesTheFilesAndWarnsOfACollectionsOtherFaces)
{
    const std::vector<std::string> files = {"/u/a.ttf", "/u/b.ttc"};
    // Both questions list b.ttc, so the warning about collections follows the flag and not the
    // file's suffix.
    EXPECT_EQ(UninstallQuestion("Serif", files, false).toStdString(), "Remove “Serif” from your fonts? This deletes /u/a.ttf, /u/b.ttc.");
    EXPECT_EQ(UninstallQuestion("Serif", files, true).toStdString(),
              "Remove “Serif” from your fonts? This deletes /u/a.ttf, /u/b.ttc. A font collection is deleted with every face it holds.");
    EXPECT_EQ(SystemFontText("Serif", {"/usr/share/fonts/a.ttf", "/opt/b.ttf"}).toStdString(),
              "“Serif” is installed for the whole system, at /usr/share/fonts/a.ttf, /opt/b.ttf. It belongs to the system and is not removed here.");
}

// A name or path is an argument of its sentence, never a template: "%1" in
// it stays as it is, and a line break or a reordering control shows by its
// code point.
TEST(InstallWords, NamesAndPathsAreShownAsTheyAre)
{
    // Were the sentence filled by chained arg() calls, a "%1" brought in by the name could be
    // replaced by the next argument.
    const std::string name = "%2 Über %1";
    const std::string source = "/fonts/%1\n%2.ttf";
    // U+202E turns the text after it right to left, so shown raw it would disguise the path.
    const std::string copy = "/u/\u202E%1.ttf";
    // The copy is still recognised in the list and left out, although its path is shown with the
    // control character replaced.
    EXPECT_EQ(InstalledText({Outcome::Copied, copy, {}, true}, source, name, {copy, "/%2.ttf"}).toStdString(),
              "“%2 Über %1” is installed: /fonts/%1<U+000A>%2.ttf was copied to /u/<U+202E>%1.ttf.\n\n"
              "Other installed files also provide “%2 Über %1”: /%2.ttf.\n\n"
              "Programs that are already running may need a restart to see it.");
    // The reason is an argument too, so its "%1" must also survive.
    EXPECT_EQ(NotInstalledText(source, "not a font file: %1").toStdString(),
              "/fonts/%1<U+000A>%2.ttf was not installed: not a font file: %1. Nothing was changed.");
    EXPECT_EQ(ChangedMeanwhileText(name, true).toStdString(),
              "“%2 Über %1” was installed meanwhile, by another program. Nothing was done; the window shows it as installed now.");
    EXPECT_EQ(ChangedMeanwhileText(name, false).toStdString(),
              "“%2 Über %1” is no longer installed: another program removed it. Nothing was done; the window shows it as not installed now.");
    // With nothing removed and nothing left providing the name, the failure is the whole text.
    EXPECT_EQ(UninstalledText(name, {{copy, {Removal::Failed, "%1", false}}}, {}).toStdString(),
              "/u/<U+202E>%1.ttf was not removed: %1.");
    EXPECT_EQ(UninstallQuestion(name, {source}, false).toStdString(),
              "Remove “%2 Über %1” from your fonts? This deletes /fonts/%1<U+000A>%2.ttf.");
}

} // namespace
} // namespace typeglass
