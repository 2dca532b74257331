#include "tablechecksum.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace typeglass {

namespace {

constexpr std::size_t CheckSumAdjustment = 8; // in 'head'

} // namespace

TableChecksums::LaneSums TableChecksums::SumByLane(std::span<const std::uint8_t> bytes)
{
    static_assert(std::endian::native == std::endian::little, "the lanes below assume little-endian loads");
    // Bytes are summed eight at a time in 16-bit lanes, which the compiler
    // turns into vector code, and the lanes are emptied before they can
    // overflow.
    LaneSums sums{};
    constexpr std::uint64_t evenBytes = 0x00FF00FF00FF00FF;
    constexpr std::size_t blockWords = 255; // 255 * 2 * 255 fits a 16-bit lane
    std::size_t at = 0;
    while (bytes.size() - at >= 8) {
        std::uint64_t even = 0; // native bytes 0, 2, 4, 6
        std::uint64_t odd = 0;  // native bytes 1, 3, 5, 7
        const std::size_t end = at + std::min((bytes.size() - at) / 8, blockWords) * 8;
        for (; at < end; at += 8) {
            std::uint64_t eight;
            std::memcpy(&eight, bytes.data() + at, 8);
            even += eight & evenBytes;
            odd += eight >> 8 & evenBytes;
        }
        // Little-endian loads: native bytes 0 and 4 are word position 0,
        // bytes 2 and 6 position 2; likewise 1, 5 and 3, 7 of the odd lanes.
        const auto lane = [](std::uint64_t lanes, int index) { return std::uint32_t(lanes >> (16 * index) & 0xFFFF); };
        sums[0] += lane(even, 0) + lane(even, 2);
        sums[2] += lane(even, 1) + lane(even, 3);
        sums[1] += lane(odd, 0) + lane(odd, 2);
        sums[3] += lane(odd, 1) + lane(odd, 3);
    }
    for (; at < bytes.size(); ++at)
        sums[at % 4] += bytes[at];
    return sums;
}

TableChecksums::TableChecksums(std::span<const std::uint8_t> file) : m_file(file)
{
    m_blockSums.reserve(file.size() / BlockSize + 1);
    LaneSums running{};
    m_blockSums.push_back(running);
    for (std::size_t at = 0; file.size() - at >= BlockSize; at += BlockSize) {
        const LaneSums block = SumByLane(file.subspan(at, BlockSize));
        for (std::size_t lane = 0; lane < 4; ++lane)
            running[lane] += block[lane];
        m_blockSums.push_back(running);
    }
}

TableChecksums::LaneSums TableChecksums::SumsBefore(std::size_t end) const
{
    const std::size_t block = end / BlockSize;
    LaneSums sums = m_blockSums[block];
    // Block starts are multiples of four, so lanes of the rest line up.
    const LaneSums rest = SumByLane(m_file.subspan(block * BlockSize, end - block * BlockSize));
    for (std::size_t lane = 0; lane < 4; ++lane)
        sums[lane] += rest[lane];
    return sums;
}

std::uint32_t TableChecksums::Of(std::size_t offset, std::size_t length, bool isHead) const
{
    const LaneSums before = SumsBefore(offset);
    const LaneSums through = SumsBefore(offset + length);
    std::uint32_t sum = 0;
    for (std::size_t lane = 0; lane < 4; ++lane) {
        // A byte in file lane `lane` sits at this position of the table's words.
        const std::size_t position = (lane - offset) % 4;
        sum += (through[lane] - before[lane]) << (8 * (3 - position));
    }
    if (isHead) {
        std::uint32_t adjustment = 0;
        for (std::size_t i = CheckSumAdjustment; i < CheckSumAdjustment + 4; ++i)
            adjustment = adjustment << 8 | (i < length ? m_file[offset + i] : 0);
        sum -= adjustment;
    }
    return sum;
}

} // namespace typeglass
