// Whether a font of a face's full name is installed, and by which files:
// looked up by the name alone, then each providing file compared with the
// face's own on a worker. The main window and the
// sheet show the same state.
#pragma once

#include "fontfiles/filerelation.h"
#include "platform/fontswitch.h"
#include "platform/installedface.h"

#include <QString>

#include <cstdint>
#include <mutex>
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

// Whether a font of a face's full name is installed, and by which files.
struct InstalledState {
    bool Installed = false;
    // This very face is turned off for the user: installed, but fontconfig
    // lists it no longer, so Installed says only whether another file
    // provides the name.
    bool turnedOff = false;
    std::vector<InstalledFile> files;
    // In words, how the installed files relate to the selected one ("another
    // file, /usr/share/fonts/...: the sample shows the selected file"); empty
    // with no full name.
    QString installedNote;
    // The short form beside the full name when the installed font is not this
    // very file, with the font folder it lies in ("another file in
    // /usr/share/fonts"), or "turned off"; empty otherwise.
    QString nameMark;
    // Why Uninstall cannot remove the font, when every file that provides it
    // is installed for every user ("installed for every user in
    // /usr/share/fonts; only an administrator can remove it"); empty when it
    // can, or when nothing is installed.
    QString uninstallRefusal;
};

// A file that provides an installed name, and where it lies.
struct ProvidingFile {
    std::string path;
    std::string fontFolder; // the font folder of fontconfig's configuration that holds it
    bool inUserFolder = false;
};

// What the installed fonts say of a full name, asked by the name alone:
// lookups of the profile and the installer, cheap once fontconfig has read
// its caches and the profile every installed font's name, which the first
// lookups may wait for; any thread may ask.
struct InstalledLookup {
    bool Installed = false;            // as the Installed box has it
    std::vector<ProvidingFile> files;  // the files that provide the name
    std::vector<InstalledFace> faces;  // the installed faces that provide it
    std::vector<TurnedOffFont> turnedOff; // every font the user turned off
};

// Looks up whether `fontName` is installed, through the profile as the
// Installed box has it, and which files and faces provide it, by the
// installer and the profile, with the font folder that holds each file and
// whether it is the user's; and, from `fontSwitch` when given, what is
// turned off.
InstalledLookup LookUpInstalled(const std::string &fontName, Profile &profile, FontInstaller &installer,
                                FontSwitch *fontSwitch = nullptr);

// The state `lookup` gives face `faceIndex` of the file at `path`: each
// providing file compared with it through `relations`, which reads both
// files when their sizes match, the face by the installer's faces of the
// name. `held`, when given, is the file's bytes already read. Touches
// neither profile nor installer, so any thread may ask.
InstalledState InstalledStateOf(const std::string &path, int faceIndex, const std::string &fontName,
                                const InstalledLookup &lookup, FileRelations &relations,
                                std::span<const std::uint8_t> held = {});

// Whether InstalledStateOf reads files for `lookup`: only when the name is
// installed from files it knows. Otherwise the state is known at once.
bool ComparesFiles(const InstalledLookup &lookup);

// The digests a window keeps of the files it compared, for its workers:
// each comparison works on a copy of them and keeps what it found, so that
// no worker waits while another reads a file. What one of two comparisons
// at once found may be lost; that file is only read again.
class SharedRelations {
public:
    // InstalledStateOf with the digests kept here; any thread may ask.
    InstalledState StateOf(const std::string &path, int faceIndex, const std::string &fontName,
                           const InstalledLookup &lookup, std::span<const std::uint8_t> held = {});

private:
    std::mutex m_lock;
    FileRelations m_relations;
};

} // namespace typeglass
