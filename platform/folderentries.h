// Which paths are entries of a folder, judged by each path itself and not by
// where links lead: a link is an entry of the folder it lies in, whatever it
// points at, and a link to elsewhere does not bring its target in. Only the
// folder's own path may be resolved, so that any spelling of it counts.
#pragma once

#include "descriptor.h"

#include <optional>
#include <string>
#include <vector>

namespace typeglass {

class FolderEntries {
public:
    explicit FolderEntries(const std::string &folder);

    // The part of `path` below the folder, "a/b.ttf", with "." and repeated
    // slashes dropped. Nullopt for a relative path, a path outside the
    // folder, the folder itself, and a path with "..", which a link on the
    // way could lead anywhere.
    std::optional<std::string> Within(const std::string &path) const;

    struct Parent {
        Descriptor folder; // the folder that holds the entry
        std::string name;  // the entry's name in it
        int error = 0;     // why that folder could not be opened
    };
    // Opens the folder that holds `relative` (as Within yields it) without
    // following a link below the folder. Nullopt when a folder on the way is
    // a link: the entry then lies where that link leads.
    std::optional<Parent> OpenParent(const std::string &relative) const;

private:
    std::string m_folder;
    std::vector<std::vector<std::string>> m_spellings; // the folder's path, as given and resolved
};

} // namespace typeglass
