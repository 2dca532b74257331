// What the main window shows of its selected font, as one value computed
// when the selection changes: the file, its full name, whether a font of that
// name is installed and how the installed files relate to this one, whether
// the file can be drawn and why not, and the drawn sample. Every view of the
// window shows this value; painting it touches no file.
#pragma once

#include "drawing/drawbudget.h"
#include "drawing/loadedface.h"
#include "fontfiles/filerelation.h"
#include "platform/installedface.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace typeglass {

class FontInstaller;
class Profile;

struct InstalledFile {
    std::string path;
    FileRelation relation; // of this installed file to the selected one
    // The face of this file that provides the name, when the file is the
    // selected one or a copy of it but that face is not the selected face.
    std::optional<std::uint32_t> otherFace;
    std::string fontFolder;    // the font folder of fontconfig's configuration that holds it
    bool inUserFolder = false; // whether it lies in the user's font folder
};

// Whether a font of the selected file's full name is installed, and by which
// files.
struct InstalledState {
    bool Installed = false;
    std::vector<InstalledFile> files;
    // In words, how the installed files relate to the selected one ("another
    // file, /usr/share/fonts/...: the sample shows the selected file"); empty
    // with no full name.
    QString installedNote;
    // The short form beside the full name when the installed font is not this
    // very file, with the font folder it lies in ("another file in
    // /usr/share/fonts"); empty otherwise.
    QString nameMark;
    // Why Uninstall cannot remove the font, when every file that provides it
    // is installed for every user ("installed for every user in
    // /usr/share/fonts; only an administrator can remove it"); empty when it
    // can, or when nothing is installed.
    QString uninstallRefusal;
};

struct FontSelection {
    std::string path;    // the file's full path; empty when nothing is selected
    std::string FileName; // as the font list shows it, no directory part
    int faceIndex = 0;
    std::string FontName; // read from the file once per selection
    InstalledState installed;
    // Why the file cannot be drawn, in words ("not a font file: ..."); empty
    // when it can.
    QString loadError;
    QImage sample; // the drawn sample; null when the file cannot be drawn
    // Why the drawn sample shows nothing though the file is a font ("this
    // font has none of the sample text's characters"); empty otherwise.
    QString blankReason;
    // What the drawing layer's limits left out of the sample, a sentence each.
    QStringList notes;
    // The face loaded once for this selection, shared by every view of it
    // (the sample, the information window, a kept sample), and the bytes
    // it was loaded from; null when the file could not be read or loaded.
    std::shared_ptr<LoadedFace> face;
    std::shared_ptr<const FontBytes> file;

    bool IsEmpty() const { return path.empty(); }
    bool Drawable() const { return !IsEmpty() && loadError.isEmpty(); }
    // Why the sample frame shows words rather than the sample, in the form
    // of loadError; empty when it shows the sample.
    const QString &SampleReason() const { return loadError.isEmpty() ? blankReason : loadError; }
};

// A file that provides an installed name, and where it lies.
struct ProvidingFile {
    std::string path;
    std::string fontFolder; // the font folder of fontconfig's configuration that holds it
    bool inUserFolder = false;
};

// What the installed fonts say of a full name, asked by the name alone:
// lookups of the profile and the installer, cheap enough for the window's
// thread.
struct InstalledLookup {
    bool Installed = false;            // as the Installed box has it
    std::vector<ProvidingFile> files;  // the files that provide the name
    std::vector<InstalledFace> faces;  // the installed faces that provide it
};

// Looks up whether `fontName` is installed, through the profile as the
// Installed box has it, and which files and faces provide it, by the
// installer and the profile, with the font folder that holds each file and
// whether it is the user's.
InstalledLookup LookUpInstalled(const std::string &fontName, Profile &profile, FontInstaller &installer);

// The state `lookup` gives face `faceIndex` of the file at `path`: each
// providing file compared with it through `relations`, which reads both
// files when their sizes match, the face by the installer's faces of the
// name. `held`, when given, is the file's bytes already read. Touches
// neither profile nor installer, so any thread may ask.
InstalledState InstalledStateOf(const std::string &path, int faceIndex, const std::string &fontName,
                                const InstalledLookup &lookup, FileRelations &relations,
                                std::span<const std::uint8_t> held = {});

// Both at once: LookUpInstalled, then InstalledStateOf.
InstalledState ReadInstalledState(const std::string &path, int faceIndex, const std::string &fontName, Profile &profile,
                                  FontInstaller &installer, FileRelations &relations, std::span<const std::uint8_t> held = {});

// What a worker reads of a selection: the file once, its face loaded from
// those bytes, its full name read from them, and its sample drawn.
struct SelectionReading {
    std::shared_ptr<LoadedFace> face;
    std::shared_ptr<const FontBytes> file;
    std::string FontName;
    QString loadError;
    QImage sample;
    QString blankReason;
    QStringList notes;
};

// Reads face `faceIndex` of the file at `path` and draws `text` in it.
SelectionReading ReadSelection(const std::string &path, int faceIndex, const QString &text, const QRect &sampleRect,
                               RenderingChoice rendering, DrawBudget &budget);

// Draws `text` again in a selection's face, as ReadSelection does.
void DrawSelectionSample(SelectionReading &reading, const QString &text, const QRect &sampleRect, DrawBudget &budget);

} // namespace typeglass
