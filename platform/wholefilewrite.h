// Saving a file of this program's own whole or not at all: its bytes go to a
// HiddenTemporaryFile in the destination's folder, reach the disk, and only
// then take the destination's name, in place of the file there. A save that
// fails or is killed part-way leaves the file that was there as it was, and
// no partial file under any name another program would take for it; the
// temporaries that killed saves of that name left in the folder are removed
// by the next save. Errors come in words, for the user.
#pragma once

#include "status.h"

#include <string>
#include <string_view>

namespace typeglass {

struct WholeFileWrite {
    // A symbolic link at the destination is followed and the file it leads
    // to replaced, so that a link made to keep the file elsewhere stays a
    // link. Off where the destination is named by another program and the
    // link might lead where this program was not asked to write: the link
    // itself is replaced then.
    bool followLink = true;
    // Readable and writable by its owner alone; otherwise with the mode of
    // the file it replaces, or as a new file is made (the umask applies).
    bool ownerOnly = false;
    // The caller holds a lock that every writer of this file holds while it
    // saves, so every temporary of the name that is there is dead, whatever
    // its age; otherwise only those unchanged for an hour are.
    bool writersLocked = false;
};

// Writes `bytes` as the whole of the file `path`. A file there that this
// user may not write (made read-only) is not replaced.
Status WriteFileWhole(const std::string &path, std::string_view bytes, const WholeFileWrite &how = {});

} // namespace typeglass
