/*
 * Takes three numbers from two tables and gives them only when all could be read and are usable.
 * The form for a whole file merely locates the tables and hands them to the other form, so both
 * apply the same checks.
 */
#include "windowsmetrics.h"

#include "sfnt.h"

namespace typeglass {

namespace {

// The table's bytes when its whole record lies inside the file.
std::optional<ByteReader> TableBytes(const ByteReader &file, std::uint32_t tag)
{
    const auto record = sfnt::FindTable(file, tag);
    if (!record)
        return std::nullopt;
    const auto bytes = file.exact(record->offset, record->length);
    if (!bytes)
        return std::nullopt;
    return ByteReader(*bytes);
}

} // namespace

std::optional<WindowsMetrics> ReadWindowsMetrics(const ByteReader &file)
{
    const auto head = TableBytes(file, sfnt::Tag("head"));
    const auto os2 = TableBytes(file, sfnt::Tag("OS/2"));
    if (!head || !os2)
        return std::nullopt;
    return ReadWindowsMetrics(*head, *os2);
}

std::optional<WindowsMetrics> ReadWindowsMetrics(const ByteReader &head, const ByteReader &os2)
{
    const auto unitsPerEm = head.u16(HeadTable::unitsPerEm);
    const auto ascent = os2.u16(Os2Table::usWinAscent);
    const auto descent = os2.u16(Os2Table::usWinDescent);
    if (!unitsPerEm || !ascent || !descent)
        return std::nullopt;
    const WindowsMetrics metrics{*unitsPerEm, *ascent, *descent};
    // Either value may be needed as a divisor, so zero is refused. The cell is summed in 32 bits,
    // so 65535 + 1 does not wrap to zero here.
    if (metrics.unitsPerEm == 0 || metrics.CellHeight() == 0)
        return std::nullopt;
    return metrics;
}

} // namespace typeglass
