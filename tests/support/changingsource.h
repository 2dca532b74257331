// A file that another program keeps changing in place and by swaps, for
// tests and benchmarks of what reads it meanwhile. Every state it rests in
// is one of its versions whole or no font at all: cut to 100 bytes, or at a
// version's full size with its header still zeros while it is rewritten from
// the end, the header last and alone. A copy of it that is neither a whole version nor refused was cut
// by the copier's own race with the changes.
#pragma once

#include "sfntbuilder.h"

#include <string>
#include <vector>

namespace typeglass::test {

class SourceChanger {
public:
    // Writes the first of `versions` to `path`.
    SourceChanger(std::string path, std::vector<Bytes> versions);

    // One change, in turn: the next version swapped in under the name (a
    // new file renamed over it), the file cut in place, the next version
    // rewritten in place from its end to its start.
    void ChangeOnce();

private:
    void SwapIn(const Bytes &version);
    void Cut();
    void RewriteFromTheEnd(const Bytes &version);
    const Bytes &NextVersion();

    std::string m_path;
    std::vector<Bytes> m_versions;
    unsigned m_change = 0;
    unsigned m_version = 0;
};

} // namespace typeglass::test
