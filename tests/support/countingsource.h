// A byte source over memory that counts its reads, for tests of what a
// reader costs.
#pragma once

#include "fontfiles/bytesource.h"

namespace typeglass::test {

class CountingSource final : public ByteSource {
public:
    explicit CountingSource(std::span<const std::uint8_t> bytes) : m_source(bytes) {}
    std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) override
    {
        ++reads;
        return m_source.ReadAt(offset, into);
    }
    int reads = 0;

private:
    MemorySource m_source;
};

} // namespace typeglass::test
