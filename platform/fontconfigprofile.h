// The profile of installed fonts, built from fontconfig: its [fonts] section
// has, for every installed face of a TrueType or OpenType file or collection,
// one key "<full name> (TrueType)" for each full name fontconfig reports and
// one for the full name this program's own reader gives that face, with the
// file's path as value. It is rebuilt whenever fontconfig's configuration
// changes.
//
// The reader's names cost a read of every installed file, so they are read
// once per configuration, on a thread of their own that starts as soon as
// the configuration is taken; a lookup waits for them only when fontconfig's
// own names lack its key and they are not read yet.
//
// Any thread may call it: one call at a time, as an install on a worker
// reloads it while the window looks names up.
#pragma once

#include "installedface.h"
#include "profile.h"

#include <atomic>
#include <cstdint>
#include <future>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

struct _FcConfig;

namespace typeglass {

class FontconfigProfile final : public Profile {
public:
    // Takes fontconfig's current configuration and starts reading the names.
    FontconfigProfile();
    ~FontconfigProfile() override;
    FontconfigProfile(const FontconfigProfile &) = delete;
    FontconfigProfile &operator=(const FontconfigProfile &) = delete;

    std::string GetProfileString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) override;

    // Reloads fontconfig's configuration now, so that fonts installed or
    // removed a moment ago are seen at the next lookup.
    void Reload();
    // Asks fontconfig at once whether any of its configuration or font
    // folders changed, and reloads when one did; a plain lookup looks at
    // most once per fontconfig's rescan interval.
    void BringUpToDate() override;

    // Every installed face with a key for `fullName`, each once, in the
    // order fontconfig lists them.
    std::vector<InstalledFace> FacesProviding(const std::string &fullName);
    // Their files, each once.
    std::vector<std::string> FilesProviding(const std::string &fullName);

private:
    void EnsureCurrent();
    void Build();
    void StartReadingNames();
    void StopReadingNames();
    void AddReaderNames();
    void AddKey(const std::string &fullName, std::size_t face);

    std::recursive_mutex m_lock; // held through each public call
    _FcConfig *m_config = nullptr;
    std::vector<InstalledFace> m_faces; // read by the reading thread too; changed only when it is stopped
    std::unordered_multimap<std::string, std::size_t> m_keys; // folded key -> position in m_faces
    // The reader's name of each face of m_faces, by position, being read;
    // invalid once added to the keys.
    std::future<std::vector<std::string>> m_readerNames;
    std::atomic<bool> m_stopReading = false;
};

} // namespace typeglass
