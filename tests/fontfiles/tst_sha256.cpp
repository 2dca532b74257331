#include "fontfiles/sha256.h"

#include "tests/support/sfntbuilder.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

namespace typeglass {
namespace {

std::span<const std::uint8_t> BytesOf(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t *>(text.data()), text.size()};
}

std::string QtSha256(std::span<const std::uint8_t> bytes)
{
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), qsizetype(bytes.size())), QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

FileIdentity IdentityOf(const std::string &path)
{
    FileSource file(path);
    return file.Identity().value_or(FileIdentity{});
}

// The examples of FIPS 180-2, appendix B, and the empty message.
TEST(Sha256, StandardExamples)
{
    const struct {
        std::string message;
        const char *digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HexOf(Sha256Of(BytesOf(c.message))), c.digest) << c.message.substr(0, 16);
}

// Every length about the padding's edges, in parts cut anywhere, gives the
// digest Qt gives for the whole.
TEST(Sha256, PartsOfAnyLengthAgreeWithQt)
{
    std::vector<std::uint8_t> bytes(300);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = std::uint8_t(i * 7 + 3);
    for (std::size_t length = 0; length <= bytes.size(); ++length) {
        const auto whole = std::span(bytes.data(), length);
        EXPECT_EQ(HexOf(Sha256Of(whole)), QtSha256(whole)) << length;
        for (const std::size_t cut : {std::size_t(1), std::size_t(55), std::size_t(64), length / 2}) {
            if (cut > length)
                continue;
            Sha256 parts;
            parts.Add(whole.first(cut));
            parts.Add({});
            parts.Add(whole.subspan(cut));
            EXPECT_EQ(HexOf(parts.Finish()), QtSha256(whole)) << length << " cut at " << cut;
        }
    }
}

// A real font file, read through the file reader in chunks, gives Qt's digest
// of its bytes; a file that is not the one asked for, or not of its size,
// gives none.
TEST(Sha256, FileAgreesWithQtAndIsTheFileAskedFor)
{
    const std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    const WholeFile bytes = ReadWholeFile(font, LargestFontFileSize);
    ASSERT_TRUE(bytes.Ok());
    const FileIdentity identity = IdentityOf(font);
    const auto digest = Sha256OfFile(font, identity);
    ASSERT_TRUE(digest);
    EXPECT_EQ(HexOf(*digest), QtSha256(bytes.bytes));

    FileIdentity shorter = identity;
    --shorter.size;
    EXPECT_FALSE(Sha256OfFile(font, shorter));
    FileIdentity another = identity;
    ++another.inode;
    EXPECT_FALSE(Sha256OfFile(font, another));
    EXPECT_FALSE(Sha256OfFile(font, identity, [] { return true; }));

    test::TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    EXPECT_FALSE(Sha256OfFile(dir.file("fifo"), IdentityOf(dir.file("fifo"))));
    EXPECT_FALSE(Sha256OfFile(dir.file("missing"), identity));
}

} // namespace
} // namespace typeglass
