/*
 * Bytes of any length go in through Add, which compresses each full 64-byte block into the
 * eight-word running state and holds an incomplete tail in m_block until more arrives. Finish
 * sends its padding through Add as well, so the message ends exactly on a block boundary, and then
 * writes the state out as the digest. Sha256Of and Sha256OfFile run that sequence over a buffer
 * and over a file read in chunks. The file form compares identity and size before reading, and the
 * byte count during and after it, so a mismatch gives no digest.
 */
#include "sha256.h"

#include "bytesource.h"

#include <algorithm>
#include <vector>

namespace typeglass {

namespace {

// The first 32 bits of the fractional parts of the cube roots of the first
// 64 primes.
constexpr std::array<std::uint32_t, 64> RoundConstants = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// The first 32 bits of the fractional parts of the square roots of the
// first 8 primes.
constexpr std::array<std::uint32_t, 8> InitialState = {
    0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19,
};

constexpr std::size_t BlockSize = 64;

// The bytes read in one go from a file.
constexpr std::size_t FileChunk = std::size_t(1) << 20;

constexpr std::uint32_t RotateRight(std::uint32_t x, int n)
{
    // n must lie in 1 to 31, since a shift by 32 is undefined for a 32-bit value; the rotations
    // here use 2 to 25.
    return x >> n | x << (32 - n);
}

std::uint32_t BigEndian32(const std::uint8_t *at)
{
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | at[3];
}

} // namespace

Sha256::Sha256() : m_state(InitialState) {}

// `block` must point at 64 readable bytes. Sums wrap modulo 2^32 throughout, which the algorithm
// relies on.
void Sha256::compressBlock(const std::uint8_t *block)
{
    std::array<std::uint32_t, 64> w;
    for (std::size_t i = 0; i < 16; ++i)
        w[i] = BigEndian32(block + 4 * i);
    // Each later word mixes four earlier ones, the furthest 16 back, so the words must be filled
    // in ascending order.
    for (std::size_t i = 16; i < 64; ++i) {
        const std::uint32_t s0 = RotateRight(w[i - 15], 7) ^ RotateRight(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = RotateRight(w[i - 2], 17) ^ RotateRight(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    auto [a, b, c, d, e, f, g, h] = m_state;
    for (std::size_t i = 0; i < 64; ++i) {
        const std::uint32_t s1 = RotateRight(e, 6) ^ RotateRight(e, 11) ^ RotateRight(e, 25);
        const std::uint32_t choice = (e & f) ^ (~e & g);
        const std::uint32_t t1 = h + s1 + choice + RoundConstants[i] + w[i];
        const std::uint32_t s0 = RotateRight(a, 2) ^ RotateRight(a, 13) ^ RotateRight(a, 22);
        const std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        const std::uint32_t t2 = s0 + majority;
        // The order matters: each variable takes its neighbour's old value before that neighbour
        // is overwritten, so e reads d before d takes c, and a is replaced last.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    const std::array<std::uint32_t, 8> worked = {a, b, c, d, e, f, g, h};
    // The worked values are added to the state from before the block, not put in its place; this
    // chains each block to all those before it.
    for (std::size_t i = 0; i < m_state.size(); ++i)
        m_state[i] += worked[i];
}

void Sha256::Add(std::span<const std::uint8_t> bytes)
{
    m_length += bytes.size();
    std::size_t at = 0;
    // A tail kept from an earlier call comes first in the message, so it is completed before the
    // new bytes are compressed. With 60 bytes held and 10 added, 4 fill the block and the other 6
    // become the new tail.
    if (m_blockUsed > 0) {
        const std::size_t taken = std::min(BlockSize - m_blockUsed, bytes.size());
        std::copy_n(bytes.begin(), taken, m_block.begin() + std::ptrdiff_t(m_blockUsed));
        m_blockUsed += taken;
        at = taken;
        // A block still short of 64 bytes must wait for the next call, and all of `bytes` is
        // already in it.
        if (m_blockUsed < BlockSize)
            return;
        compressBlock(m_block.data());
        m_blockUsed = 0;
    }
    // Whole blocks are compressed straight from the caller's memory. `at` never passes
    // bytes.size(), so the unsigned subtraction cannot wrap.
    for (; bytes.size() - at >= BlockSize; at += BlockSize)
        compressBlock(bytes.data() + at);
    // Fewer than 64 bytes are left, so they fit, and m_blockUsed is below BlockSize whenever Add
    // returns.
    std::copy(bytes.begin() + std::ptrdiff_t(at), bytes.end(), m_block.begin());
    m_blockUsed = bytes.size() - at;
}

Sha256Digest Sha256::Finish()
{
    // A 1 bit, zeros up to 8 bytes short of a block's end, then the length
    // in bits, big-endian.
    const std::uint64_t bits = m_length * 8;
    // The bit count is taken before this point because Add will count the padding into m_length
    // too. 72 bytes hold the longest padding: 0x80, 63 zeros and the 8 length bytes.
    std::array<std::uint8_t, BlockSize + 8> padding{};
    padding[0] = 0x80;
    // With 3 bytes held this gives 52 zeros, and 3 + 1 + 52 + 8 is 64. With 56 held the length no
    // longer fits in the same block, so it gives 63 zeros and the message ends at 128.
    const std::size_t zeros = (BlockSize + 56 - (m_blockUsed + 1) % BlockSize) % BlockSize;
    std::size_t used = 1 + zeros;
    for (int shift = 56; shift >= 0; shift -= 8)
        padding[used++] = std::uint8_t(bits >> shift);
    // This completes the last block, so m_state now covers the whole message and m_blockUsed is 0.
    Add(std::span(padding.data(), used));
    Sha256Digest digest;
    for (std::size_t i = 0; i < m_state.size(); ++i) {
        for (std::size_t byte = 0; byte < 4; ++byte)
            digest[4 * i + byte] = std::uint8_t(m_state[i] >> (24 - 8 * byte));
    }
    return digest;
}

Sha256Digest Sha256Of(std::span<const std::uint8_t> bytes)
{
    Sha256 sha;
    sha.Add(bytes);
    return sha.Finish();
}

std::string HexOf(const Sha256Digest &digest)
{
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * digest.size());
    for (const std::uint8_t byte : digest) {
        // The high four bits come first, so a byte of 0x0A is written "0a" and keeps its leading
        // zero.
        hex += Digits[byte >> 4];
        hex += Digits[byte & 0xF];
    }
    return hex;
}

std::optional<Sha256Digest> Sha256OfFile(const std::string &path, const FileIdentity &expected,
                                         const std::function<bool()> &cancelled)
{
    FileSource file(path);
    if (file.OpenError() != 0)
        return std::nullopt;
    // The name may lead elsewhere since the caller looked at it.
    const auto opened = file.Identity();
    if (!opened || !opened->regular || opened->device != expected.device || opened->inode != expected.inode
        || opened->size != expected.size)
        return std::nullopt;
    const std::uint64_t size = expected.size;
    Sha256 sha;
    std::vector<std::uint8_t> chunk(FileChunk);
    std::uint64_t at = 0;
    for (;;) {
        // The default argument is an empty function, and calling one throws, so it is tested
        // first.
        if (cancelled && cancelled())
            return std::nullopt;
        // A read may fill only part of the chunk: `at` advances by what came, and only those bytes
        // are hashed.
        const std::size_t got = file.ReadAt(at, chunk);
        if (got == 0)
            break;
        at += got;
        // A file that grew meanwhile is not the one whose size was asked for.
        if (at > size)
            return std::nullopt;
        sha.Add(std::span(chunk.data(), got));
    }
    // A longer file was turned away in the loop; this catches one whose reads stopped short of the
    // expected size.
    if (at != size)
        return std::nullopt;
    return sha.Finish();
}

} // namespace typeglass
