// Big-endian reads from a byte range. Every read says whether it fit: a read
// that would reach past the end yields nullopt, so no caller can read outside
// the range it was given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace typeglass {

class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::size_t size() const { return m_bytes.size(); }
    std::span<const std::uint8_t> bytes() const { return m_bytes; }

    bool fits(std::size_t at, std::size_t length) const
    {
        return at <= m_bytes.size() && m_bytes.size() - at >= length;
    }

    std::optional<std::uint8_t> u8(std::size_t at) const
    {
        if (!fits(at, 1))
            return std::nullopt;
        return m_bytes[at];
    }

    std::optional<std::uint16_t> u16(std::size_t at) const
    {
        if (!fits(at, 2))
            return std::nullopt;
        return std::uint16_t(m_bytes[at] << 8 | m_bytes[at + 1]);
    }

    std::optional<std::int16_t> i16(std::size_t at) const
    {
        const auto value = u16(at);
        if (!value)
            return std::nullopt;
        return std::int16_t(*value);
    }

    std::optional<std::uint32_t> u32(std::size_t at) const
    {
        if (!fits(at, 4))
            return std::nullopt;
        return std::uint32_t(m_bytes[at]) << 24 | std::uint32_t(m_bytes[at + 1]) << 16
            | std::uint32_t(m_bytes[at + 2]) << 8 | std::uint32_t(m_bytes[at + 3]);
    }

    // The bytes from `at` on, at most `length` of them: a range that runs past
    // the end is cut at the end, one that starts past it is empty.
    std::span<const std::uint8_t> clipped(std::size_t at, std::size_t length) const
    {
        if (at >= m_bytes.size())
            return {};
        const std::size_t available = m_bytes.size() - at;
        return m_bytes.subspan(at, length < available ? length : available);
    }

    // The bytes [at, at + length) when all of them are there.
    std::optional<std::span<const std::uint8_t>> exact(std::size_t at, std::size_t length) const
    {
        if (!fits(at, length))
            return std::nullopt;
        return m_bytes.subspan(at, length);
    }

private:
    std::span<const std::uint8_t> m_bytes;
};

} // namespace typeglass
