// A file written in a folder before it takes its final name, so that a crash
// part-way leaves nothing another program could take for the finished file:
// an unnamed file (O_TMPFILE) where the file system has them, otherwise a
// dot-file with this program's prefix, which ClearStaleTemporaries removes
// at a later run.
#pragma once

#include "descriptor.h"

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace typeglass {

class HiddenTemporaryFile {
public:
    enum class Kind {
        UnnamedWherePossible,
        Named, // as on a file system without unnamed files
    };

    // Makes the file in `folder` with `mode` less the umask; by default
    // readable and writable by its owner only.
    HiddenTemporaryFile(const std::string &folder, const std::string &namePrefix, Kind kind, mode_t mode = 0600);
    // Removes the file unless it was published.
    ~HiddenTemporaryFile();
    HiddenTemporaryFile(const HiddenTemporaryFile &) = delete;
    HiddenTemporaryFile &operator=(const HiddenTemporaryFile &) = delete;

    // 0, or the errno that kept the file from being made.
    int Error() const { return m_error; }
    int Fd() const { return m_fd.Get(); }
    // Its name in the folder; for an unnamed file, the path through /proc
    // that opens it.
    const std::string &Path() const { return m_path; }
    bool Unnamed() const { return m_unnamed; }

    // Writes all of `size` bytes at `data`, a short write followed by
    // another; yields 0 or the errno that stopped it.
    int Write(const void *data, std::size_t size);

    // Gives the file the name `destination`, never over an existing file;
    // yields 0 or the errno (EEXIST when the name is taken).
    int Publish(const std::string &destination);
    // Gives the file the name `destination` in one step, in place of a file
    // of that name if there is one; yields 0 or the errno. `destination`
    // lies in the folder the file was made in.
    int PublishReplacing(const std::string &destination);

private:
    void MakeNamed(mode_t mode);
    int LinkUnderHiddenName();

    Descriptor m_fd;
    std::string m_folder;
    std::string m_namePrefix;
    std::string m_path;
    int m_error = 0;
    bool m_unnamed = false;
    bool m_published = false;
};

enum class TemporaryAge {
    // A live copy writes to its file all the time and renames it moments
    // after the last write, so an hour-old one is dead; the age, unlike a
    // process id, holds also for a folder shared with other machines or
    // containers.
    UnchangedForAnHour,
    // Any age: for a caller that holds a lock every writer of the file
    // holds while its temporary lives, so that none of them is alive.
    Any,
};

// Removes the temporaries of `namePrefix` in `folder` that a run killed
// part-way left behind: regular files of this user, named as
// HiddenTemporaryFile names them, of `age`.
void ClearStaleTemporaries(const std::string &folder, const std::string &namePrefix,
                           TemporaryAge age = TemporaryAge::UnchangedForAnHour);

} // namespace typeglass
