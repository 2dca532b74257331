// What the main window shows of its selected font, as one value computed
// when the selection changes: the file, its full name, whether a font of that
// name is installed and how the installed files relate to this one, whether
// the file can be drawn and why not, and the drawn sample. Every view of the
// window shows this value; painting it touches no file.
#pragma once

#include "fontfiles/filerelation.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>
#include <optional>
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
    // very file ("another file installed"); empty otherwise.
    QString nameMark;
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

    bool IsEmpty() const { return path.empty(); }
    bool Drawable() const { return !IsEmpty() && loadError.isEmpty(); }
    // Why the sample frame shows words rather than the sample, in the form
    // of loadError; empty when it shows the sample.
    const QString &SampleReason() const { return loadError.isEmpty() ? blankReason : loadError; }
};

// Looks up whether `fontName` is installed, through the profile as the
// Installed box has it, and which files provide it, by the installer and the
// profile, each compared with face `faceIndex` of the file at `path`: the
// file through `relations`, the face by the installer's faces of the name.
InstalledState ReadInstalledState(const std::string &path, int faceIndex, const std::string &fontName, Profile &profile,
                                  FontInstaller &installer, FileRelations &relations);

struct DrawnSample {
    QImage image;
    QString error;
    QString blankReason; // why the image shows nothing of a text that is not blank
};

// `text` drawn in face `faceIndex` of the file at `path`, or why it cannot
// be: the image is null exactly when there is an error. An empty text still
// learns whether the file can be drawn. A drawing left white by a face that
// maps none of the text's characters and has no missing-glyph box to draw
// for them (a font of colour bitmaps) says so, so that it is not taken for
// a sample.
DrawnSample DrawFaceSample(const std::string &path, int faceIndex, const QString &text, const QRect &sampleRect);

} // namespace typeglass
