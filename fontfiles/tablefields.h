// Where the fields this program reads lie in the fixed part of the 'head',
// 'maxp', 'hhea', 'OS/2' and 'post' tables, each offset from the table's
// start as the OpenType format gives it, and how many bytes hold them; the
// bits of the fields read as flags.
#pragma once

#include <cstddef>
#include <cstdint>

namespace typeglass {

namespace HeadTable {
constexpr std::size_t majorVersion = 0;
constexpr std::size_t minorVersion = 2;
constexpr std::size_t fontRevision = 4;
constexpr std::size_t unitsPerEm = 18;
constexpr std::size_t created = 20;
constexpr std::size_t modified = 28;
constexpr std::size_t xMin = 36;
constexpr std::size_t yMin = 38;
constexpr std::size_t xMax = 40;
constexpr std::size_t yMax = 42;
constexpr std::size_t size = 54;
} // namespace HeadTable

namespace MaxpTable {
constexpr std::size_t numGlyphs = 4;
constexpr std::size_t size = 6; // version 0.5, the shortest
} // namespace MaxpTable

namespace HheaTable {
constexpr std::size_t ascender = 4;
constexpr std::size_t descender = 6;
constexpr std::size_t lineGap = 8;
constexpr std::size_t size = 36;
} // namespace HheaTable

namespace Os2Table {
constexpr std::size_t version = 0;
constexpr std::size_t usWeightClass = 4;
constexpr std::size_t usWidthClass = 6;
constexpr std::size_t fsType = 8;
constexpr std::size_t panose = 32; // 10 bytes
constexpr std::size_t achVendID = 58; // 4 bytes
constexpr std::size_t sTypoAscender = 68;
constexpr std::size_t sTypoDescender = 70;
constexpr std::size_t sTypoLineGap = 72;
constexpr std::size_t usWinAscent = 74;
constexpr std::size_t usWinDescent = 76;
constexpr std::size_t version0Size = 78;
constexpr std::size_t sxHeight = 86;   // version 2 on
constexpr std::size_t sCapHeight = 88;
constexpr std::size_t version2Size = 96;
} // namespace Os2Table

// The bits of OS/2's fsType: the usage permission (bits 0 to 3, of which
// the least restrictive set counts) and two further restrictions.
namespace Os2Embedding {
constexpr std::uint16_t usageBits = 0x000F;
constexpr std::uint16_t restrictedLicense = 0x0002;
constexpr std::uint16_t previewAndPrint = 0x0004;
constexpr std::uint16_t editable = 0x0008;
constexpr std::uint16_t noSubsetting = 0x0100;
constexpr std::uint16_t bitmapOnly = 0x0200;
} // namespace Os2Embedding

namespace PostTable {
constexpr std::size_t italicAngle = 4;
constexpr std::size_t isFixedPitch = 12;
constexpr std::size_t size = 32;
} // namespace PostTable

} // namespace typeglass
