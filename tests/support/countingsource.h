// A source over bytes in memory that counts the reads asked of it and the
// bytes they delivered, to show how much of a file a reader touches.
#pragma once

#include "fontfiles/bytesource.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace typeglass::test {

class CountingSource final : public ByteSource {
public:
    explicit CountingSource(std::span<const std::uint8_t> bytes) : m_source(bytes) {}
    std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) override
    {
        ++reads;
        const std::size_t got = m_source.ReadAt(offset, into);
        bytesRead += got;
        return got;
    }
    int reads = 0;
    std::size_t bytesRead = 0;

private:
    MemorySource m_source;
};

} // namespace typeglass::test
