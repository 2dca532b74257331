// Table checksums of any number of byte ranges of one file, each range in
// time that does not grow with its length: a file whose directory names the
// whole file 65,535 times is summed once, not 65,535 times.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace typeglass {

class TableChecksums {
public:
    // Reads `file` once; it must outlive this object.
    explicit TableChecksums(std::span<const std::uint8_t> file);

    // The checksum of the table at [offset, offset + length), which must lie
    // in the file: the sum of its big-endian 32-bit words, the last one
    // padded with zeros; for 'head' its checkSumAdjustment counts as zero.
    std::uint32_t Of(std::size_t offset, std::size_t length, bool isHead) const;

private:
    // Sums, modulo 2^32, of the bytes at each of the four positions in a word.
    using LaneSums = std::array<std::uint32_t, 4>;

    static LaneSums SumByLane(std::span<const std::uint8_t> bytes);
    // The lane sums of file[0, end), lanes counted from the start of the file.
    LaneSums SumsBefore(std::size_t end) const;

    // Small enough that the two partial blocks of a range cost little, large
    // enough that the index is a small part of the file.
    static constexpr std::size_t BlockSize = 1024;

    std::span<const std::uint8_t> m_file;
    std::vector<LaneSums> m_blockSums; // [k]: the lane sums of file[0, k * BlockSize)
};

} // namespace typeglass
