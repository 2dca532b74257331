// Installing a font file for the user and removing such a copy again. Every
// operation either finishes or leaves the disk as it was, and says why it
// failed.
#pragma once

#include "installedface.h"

#include <string>
#include <vector>

namespace typeglass {

struct InstallResult {
    enum class Outcome {
        Copied,           // the file is now in the user's font folder
        AlreadyInstalled, // an identical copy was there; nothing was copied
        NotAFont,         // the file does not load as a font
        Failed,           // see error; nothing was left behind
    };
    Outcome outcome = Outcome::Failed;
    std::string destination; // the copy in the user's font folder
    std::string error;       // why it failed, in words
    bool listed = false;     // fontconfig now lists the copy under the full name
};

struct UninstallResult {
    enum class Outcome {
        Removed,
        NotInUserFolder, // installed for the whole system: not ours to remove
        Failed,          // see error; nothing was removed
    };
    Outcome outcome = Outcome::Failed;
    std::string error;
    bool unlisted = false; // fontconfig no longer lists the removed file
};

class FontInstaller {
public:
    virtual ~FontInstaller() = default;
    // $XDG_DATA_HOME/fonts, by default ~/.local/share/fonts.
    virtual std::string UserFontFolder() const = 0;
    // Whether `file` lies in the user's font folder by its own path: a link
    // counts where it lies, not where it points; a file below a linked
    // folder inside it lies where that link leads.
    virtual bool IsInUserFolder(const std::string &file) const = 0;
    // The font folder of fontconfig's configuration that holds `file`
    // ("/usr/share/fonts", the user's font folder): where a person looks
    // for it. The file's own folder when none of them holds it.
    virtual std::string FontFolderOf(const std::string &file) const = 0;
    // Copies `source` into the user's font folder, keeping its file name
    // (without leading dots) unless a different file has it, and makes
    // fontconfig see it. The copy is the file as it was opened, or nothing:
    // a file that changes while it is copied fails the install. What is
    // checked as a font is what is copied.
    virtual InstallResult Install(const std::string &source, const std::string &fullName) = 0;
    // The installed files that provide `fullName`.
    virtual std::vector<std::string> InstalledFiles(const std::string &fullName) = 0;
    // The installed faces that provide `fullName`, so that a face of a
    // collection is told from the file's other faces.
    virtual std::vector<InstalledFace> InstalledFaces(const std::string &fullName) = 0;
    // Every installed face of a TrueType or OpenType file or collection
    // (.ttf, .otf, .ttc, .otc, letters in any case) with outlines, as
    // fc-list :outline=true lists them, leaving out the named instances of
    // variable fonts: each face once, sorted by file, then face. Reads
    // fontconfig's current configuration and touches no font file; safe on
    // any thread.
    virtual std::vector<ListedFace> EveryInstalledFace() const = 0;
    // Removes `file` when it lies in the user's font folder, as
    // IsInUserFolder judges it; a link is removed, never its target.
    virtual UninstallResult Uninstall(const std::string &file, const std::string &fullName) = 0;
};

} // namespace typeglass
