// Turning fonts off through fontconfig's own configuration: one file of this
// program's in the user's configuration folder, read by the system's
// configuration (its 50-user.conf includes $XDG_CONFIG_HOME/fontconfig/conf.d),
// holding a <selectfont><rejectfont> entry for each font turned off. It is
// written whole (WriteFileWhole), under a lock beside it and re-read inside
// the lock before each change, so that two copies of the program lose no
// change; no other file of the configuration is touched. A file turned off
// whole is named by a <glob> of its path, which fontconfig matches exactly,
// letter case included; one face of a collection, or a path holding a glob
// wildcard ('*' or '?', which fontconfig's globs cannot escape), by a
// <pattern> of file and index, whose path fontconfig matches ignoring letter
// case. When nothing is turned off any longer, the file is removed, so the
// folder is as it was before.
//
// What is in the file besides entries of this shape (written by hand) is
// written back as it was; a file that is not well-formed is kept aside,
// under its name followed by ".damaged" (which fontconfig does not read),
// and the entries read before the fault carry on in the new file.
#pragma once

#include "fontswitch.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <sys/types.h>

namespace typeglass {

class FontconfigProfile;

// $XDG_CONFIG_HOME/fontconfig/conf.d/50-typeglass-turned-off.conf;
// XDG_CONFIG_HOME is ~/.config when it is unset or not an absolute path.
std::string DefaultTurnedOffFile();

class FontconfigSwitch final : public FontSwitch {
public:
    static constexpr std::chrono::milliseconds DefaultLockWait{5000};

    // `profile` is reloaded after each change, so that this process stops
    // (or starts again) seeing the font at once.
    explicit FontconfigSwitch(FontconfigProfile &profile, std::string file = DefaultTurnedOffFile(),
                              std::chrono::milliseconds lockWait = DefaultLockWait);

    std::string Location() const override { return m_file; }
    Status TurnOff(const TurnedOffFont &font) override;
    Status TurnOn(const TurnedOffFont &font) override;
    bool IsTurnedOff(const std::string &file, std::uint32_t face) override;
    TurnedOffFonts TurnedOff() override;

private:
    struct Stamp {
        bool present = false;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        timespec changed{};
        bool operator==(const Stamp &other) const;
    };
    // What is turned off, read again only when the file changed.
    TurnedOffFonts Current();
    Stamp StampNow() const;

    FontconfigProfile &m_profile;
    std::string m_file;
    std::chrono::milliseconds m_lockWait;
    std::mutex m_readLock; // over what was read last, for lookups on several threads
    std::optional<Stamp> m_readStamp;
    TurnedOffFonts m_read;
};

} // namespace typeglass
