// typeglass-thumbnailer end to end: the program run on real and hostile
// files as a file manager runs it, its picture read back.
#include "tests/support/folderlisting.h"
#include "tests/support/hostilefonts.h"
#include "tests/support/process.h"
#include "tests/support/sfntbuilder.h"

#include <gtest/gtest.h>

#include <QImage>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace typeglass {
namespace {

namespace fs = std::filesystem;
using test::Listing;
using test::Bytes;

// The user and group number the program is run under when the tests themselves run as root, whom
// file permissions do not stop.
constexpr uid_t Nobody = 65534;

// Runs the program built with these tests, its path put before `arguments`, which are passed on
// one by one, so a space in a path needs no quoting. The exit status is left to the caller to
// check, since many tests expect a failure.
test::ProcessResult Thumbnailer(const std::vector<std::string> &arguments)
{
    std::vector<std::string> argv = {TYPEGLASS_THUMBNAILER};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return test::RunProcess(argv);
}

// A failure is said in one line under the program's name.
void ExpectOneLineMessage(const test::ProcessResult &result)
{
    EXPECT_TRUE(result.err.starts_with("typeglass-thumbnailer: ")) << result.err;
    // One newline in all, and the check below that the text ends with one, together leave room for
    // a single line. An empty message fails all three checks.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_TRUE(result.err.ends_with("\n")) << result.err;
}

// What a picture shows besides its white ground. `bounds` stays null when every pixel is white, so
// check that before using its sides or centre.
struct Ink {
    QRect bounds;
    bool coloured = false; // some pixel is neither white, black nor grey
};

// Goes through every pixel and widens the bounds by each that is not pure white. The faintest grey
// of a smoothed edge counts as ink, which is one reason the callers compare bounds with a
// tolerance.
Ink InkOf(const QImage &image)
{
    Ink ink;
    // The bounds start inside out, so the first ink pixel sets all four sides, and `right` still
    // being -1 afterwards means there was none.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // The mask drops the alpha byte: only red, green and blue decide, so a transparent
            // pixel counts as ink unless its colour is white.
            if ((pixel & 0xFFFFFF) == 0xFFFFFF)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            // Grey has three equal channels. A spread above 64 counts as colour: (200, 120, 120)
            // differs by 80 and does, (128, 128, 128) by 0 and does not. One such pixel is enough
            // for the whole picture.
            ink.coloured = ink.coloured || std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)})
                                                   - std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) > 64;
        }
    }
    // Both corners belong to the rectangle: ink from column 8 to column 119 is 112 wide.
    if (right >= 0)
        ink.bounds = QRect(QPoint(left, top), QPoint(right, bottom));
    return ink;
}

// Gives each test a folder of its own, so that a listing of it shows everything a run left behind
// there. `folder` must be declared before `output`, whose initial value is built from it.
class TypeglassThumbnailer : public testing::Test {
protected:
    test::TempDir folder;
    const std::string output = folder.file("thumbnail.png");
};

// One installed font and the picture expected of it: `size` is both the -s argument and the side
// of the square, and `coloured` says whether the ink must have colour or must have none.
struct RealFont {
    const char *name;
    std::string path;
    int size;
    bool coloured;
};

// Takes its parameter through WithParamInterface because TestWithParam would bring in a second
// testing::Test beside the one of the fixture.
class RealFonts : public TypeglassThumbnailer, public testing::WithParamInterface<RealFont> {};

TEST_P(RealFonts, GiveASquareOfTheSizeAskedWithTheirInkCentred)
{
    const RealFont &font = GetParam();
    if (!fs::exists(font.path))
        GTEST_SKIP() << font.path << " is not installed";
    const auto result = Thumbnailer({"-s", std::to_string(font.size), font.path, output});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // The font lies outside the folder, so the picture must be the only entry: a temporary file
    // left beside it would show here.
    EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"thumbnail.png"});

    const QImage image(QString::fromStdString(output), "PNG");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(font.size, font.size));
    const Ink ink = InkOf(image);
    ASSERT_FALSE(ink.bounds.isNull());
    EXPECT_EQ(ink.coloured, font.coloured);
    // Below 16 the margin comes out as zero by whole-number division, so only the picture's size,
    // its having ink and its colour are checked.
    if (font.size < 16)
        return;
    // The ink fills the square but for a margin of a sixteenth on each side
    // along its longer side, and lies in the middle.
    const int room = font.size - 2 * (font.size / 16);
    // For size 128 the margin is 8 and the room 112, so the longer side of the ink may measure 110
    // to 114 pixels.
    EXPECT_NEAR(std::max(ink.bounds.width(), ink.bounds.height()), room, 2);
    // QRect::center() gives whole pixels: ink from 8 to 119 in a picture of 128 has its centre at
    // 63, one off the 64 expected here, which the tolerance allows.
    EXPECT_NEAR(ink.bounds.center().x(), font.size / 2.0, 1.5);
    EXPECT_NEAR(ink.bounds.center().y(), font.size / 2.0, 1.5);
}

// Sizes 1 and 1024 are the ends of the accepted range; the usage test below has 0 and 1025
// refused. A font that is not installed skips its own case only.
INSTANTIATE_TEST_SUITE_P(
    Installed, RealFonts,
    testing::Values(RealFont{"DejaVuSmallest", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 1, false},
                    RealFont{"DejaVuIcon", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 48, false},
                    RealFont{"DejaVuNormal", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 128, false},
                    RealFont{"DejaVuLargest", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 1024, false},
                    RealFont{"NotoCjkCollectionFace0", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 256, false},
                    RealFont{"NotoColorEmoji", "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", 256, true},
                    RealFont{"NotoSansHebrew", "/usr/share/fonts/truetype/noto/NotoSansHebrew-Regular.ttf", 128, false},
                    RealFont{"CantarellCff", "/usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf", 256, false},
                    RealFont{"TexGyreCff", "/usr/share/texmf/fonts/opentype/public/tex-gyre/texgyreadventor-regular.otf", 512, false}),
    [](const testing::TestParamInfo<RealFont> &info) { return std::string(info.param.name); });

TEST_F(TypeglassThumbnailer, TakesAFileUriAndReplacesAnOutputThatExists)
{
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!fs::exists(dejavu))
        GTEST_SKIP() << dejavu << " is not installed";
    fs::create_directory(folder.file("with space"));
    const std::string copy = folder.file("with space/D\u00E9j\u00E0 Vu.ttf");
    fs::copy_file(dejavu, copy);
    // The same name as the copy's, percent-encoded byte by byte: the space is %20, and each
    // accented letter is two bytes in UTF-8, é being %C3%A9.
    const std::string escaped = "with%20space/D%C3%A9j%C3%A0%20Vu.ttf";
    // A file URI may name no host or localhost, and both must lead to the same file. The folder's
    // own path goes in unescaped.
    for (const std::string &uri : {"file://" + folder.path() + "/" + escaped, "file://localhost" + folder.path() + "/" + escaped}) {
        // As some file managers do, the output is made empty beforehand.
        test::WriteFile(output, {});
        const auto result = Thumbnailer({"-s", "64", uri, output});
        EXPECT_EQ(result.exitCode, 0) << uri << ": " << result.err;
        EXPECT_EQ(QImage(QString::fromStdString(output), "PNG").size(), QSize(64, 64)) << uri;
        EXPECT_EQ(Listing(folder.path()), (std::vector<std::string>{"thumbnail.png", "with space"}));
    }
}

// A file that is no font, or a hostile one: no output and status 1, or a
// picture where the face still draws within the drawing layer's limits;
// never a temporary left behind.
struct HostileFile {
    // `make` puts something at the path it is given, or nothing at all for a missing file. `draws`
    // tells which of the two outcomes the test demands.
    const char *name;
    std::function<void(const std::string &path)> make;
    bool draws;
};

class HostileFiles : public TypeglassThumbnailer, public testing::WithParamInterface<HostileFile> {};

TEST_P(HostileFiles, GiveNoOutputOrAValidPicture)
{
    const std::string input = folder.file("input.ttf");
    GetParam().make(input);
    // A file that was there stays as it was unless a whole picture replaces it.
    test::WriteFile(output, test::BytesOf("before"));
    const auto result = Thumbnailer({"-s", "128", input, output});
    std::vector<std::string> expected = {"thumbnail.png"};
    // exists() follows links and is false for one that leads nowhere, so such a link is asked for
    // separately. The input goes first because the expected names stand in alphabetical order.
    if (fs::exists(input) || fs::is_symlink(input))
        expected.insert(expected.begin(), "input.ttf");
    EXPECT_EQ(Listing(folder.path()), expected);
    if (GetParam().draws) {
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.err, "");
        const QImage image(QString::fromStdString(output), "PNG");
        EXPECT_EQ(image.size(), QSize(128, 128));
        EXPECT_FALSE(InkOf(image).bounds.isNull());
    } else {
        EXPECT_EQ(result.exitCode, 1);
        ExpectOneLineMessage(result);
        EXPECT_EQ(test::ReadFile(output), test::BytesOf("before"));
    }
}

void Writes(const std::string &path, const Bytes &bytes)
{
    test::WriteFile(path, bytes);
}

// The cases from Directory on are about what lies at the path, not about font data. Opening a fifo
// for reading normally waits for a writer, and none ever comes here, so that case also shows that
// the program does not hang.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileFiles,
    testing::Values(
        HostileFile{"SbixBomb", [](const std::string &p) { Writes(p, test::SbixBomb(30000, 30000)); }, false},
        HostileFile{"SbixBombDeflated", [](const std::string &p) { Writes(p, test::SbixBombDeflated(4000, 4000)); }, false},
        // Every glyph left out: nothing is left to draw.
        HostileFile{"EbdtCompositeBomb", [](const std::string &p) { Writes(p, test::BitmapCompositeBomb(test::EmbeddedBitmapKind::Ebdt)); }, false},
        HostileFile{"CbdtCompositeBomb", [](const std::string &p) { Writes(p, test::BitmapCompositeBomb(test::EmbeddedBitmapKind::Cbdt)); }, false},
        HostileFile{"HugeOutlines", [](const std::string &p) { Writes(p, test::HugeOutlines(94)); }, false},
        HostileFile{"ColourLayerBomb", [](const std::string &p) { Writes(p, test::ColourLayerBomb(65535)); }, false},
        // Drawn at its default; drawn with its Graphite tables hidden.
        HostileFile{"ManyAxes", [](const std::string &p) { Writes(p, test::ManyAxes(16382)); }, true},
        HostileFile{"GraphiteDirectory", [](const std::string &p) { Writes(p, test::GraphiteDirectory(test::MostSilfRecords)); }, true},
        HostileFile{"RandomBytes", [](const std::string &p) { Writes(p, test::RandomBytes(65536, 18)); }, false},
        HostileFile{"EmptyFile", [](const std::string &p) { Writes(p, {}); }, false},
        HostileFile{"Directory", [](const std::string &p) { fs::create_directory(p); }, false},
        HostileFile{"Fifo", [](const std::string &p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false},
        HostileFile{"LinkToNothing", [](const std::string &p) { fs::create_symlink("nowhere.ttf", p); }, false},
        HostileFile{"Missing", [](const std::string &) {}, false}),
    [](const testing::TestParamInfo<HostileFile> &info) { return std::string(info.param.name); });

// A glyph left out by a limit is said in the line, not met by the
// processor time's bound.
TEST_F(TypeglassThumbnailer, SaysWhyABitmapCompositeIsNotDrawn)
{
    const std::string input = folder.file("composites.ttf");
    Writes(input, test::BitmapCompositeBomb(test::EmbeddedBitmapKind::Ebdt));
    // Run without -s, which shows that the size may be left out.
    const auto result = Thumbnailer({input, output});
    EXPECT_EQ(result.exitCode, 1);
    ExpectOneLineMessage(result);
    // The limit of 16 levels is part of the text looked for, so changing either the limit or the
    // wording means changing this line.
    EXPECT_NE(result.err.find("cannot be drawn: a bitmap glyph is made of components nested more than 16 levels deep"),
              std::string::npos)
        << result.err;
}

TEST_F(TypeglassThumbnailer, AnOutputThatCannotBeWrittenFailsCleanly)
{
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!fs::exists(dejavu))
        GTEST_SKIP() << dejavu << " is not installed";
    const std::string readOnly = folder.file("read-only");
    fs::create_directory(readOnly);
    // Others must be able to pass through the folder to reach the targets in it when the program
    // runs as nobody, yet not write into it.
    fs::permissions(folder.path(), fs::perms(0755));
    fs::permissions(readOnly, fs::perms(0555));
    // Root writes into a read-only folder; the program runs as nobody then.
    std::vector<std::string> argv;
    // For any other user `argv` stays empty and the program is started directly. Under setpriv the
    // extra groups are dropped too, so that none of them gives back the right to write.
    if (::geteuid() == 0)
        argv = {"setpriv", "--reuid=" + std::to_string(Nobody), "--regid=" + std::to_string(Nobody), "--clear-groups"};
    // Three ways to fail: a folder that may not be written to, a folder that does not exist, and a
    // target that is itself a folder.
    for (const std::string &target : {readOnly + "/thumbnail.png", folder.file("missing/thumbnail.png"), readOnly}) {
        std::vector<std::string> run = argv;
        run.insert(run.end(), {TYPEGLASS_THUMBNAILER, "-s", "32", dejavu, target});
        const auto result = test::RunProcess(run);
        EXPECT_EQ(result.exitCode, 1) << target << ": " << result.err;
        ExpectOneLineMessage(result);
        EXPECT_NE(result.err.find("cannot be written"), std::string::npos) << result.err;
    }
    EXPECT_TRUE(Listing(readOnly).empty());
    EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"read-only"});
}

// Killed in the middle of writing (by the file size limit, whose signal ends
// the process): the file that was there stays as it was, and the unfinished
// picture is nowhere.
TEST_F(TypeglassThumbnailer, AWriteCutShortLeavesTheFileThatWasThere)
{
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!fs::exists(dejavu))
        GTEST_SKIP() << dejavu << " is not installed";
    test::WriteFile(output, test::BytesOf("before"));
    // The size matters: a picture that fits into 4096 bytes would never meet the limit, the
    // program would end with status 0 and the next check would fail.
    const auto result = test::RunProcess({"prlimit", "--fsize=4096", "--", TYPEGLASS_THUMBNAILER, "-s", "1024", dejavu, output});
    EXPECT_NE(result.exitCode, 0) << result.err;
    EXPECT_EQ(test::ReadFile(output), test::BytesOf("before"));
    EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"thumbnail.png"});
}

TEST_F(TypeglassThumbnailer, BadUsageExitsWithStatusTwoAndWritesNothing)
{
    const std::string font = folder.file("font.ttf");
    // Sixteen random bytes are no font, which would give status 1. Status 2 for every usage below
    // therefore shows that the arguments are judged before the font's contents.
    test::WriteFile(font, test::RandomBytes(16, 1));
    // In order: too few and too many arguments, a size missing, out of range, not a plain number
    // or empty, an unknown option, then URIs with a foreign host, without an absolute path, with
    // an escape cut short and with an encoded zero byte.
    const std::vector<std::vector<std::string>> usages = {
        {},
        {font},
        {font, output, output},
        {"-s"},
        {"-s", "0", font, output},
        {"-s", "1025", font, output},
        {"-s", "-3", font, output},
        {"-s", "12px", font, output},
        {"--size=", font, output},
        {"--frobnicate", font, output},
        {"file://elsewhere" + font, output},
        {"file:font.ttf", output},
        {"file://" + font + "%2", output},
        {"file://" + font + "%00", output},
    };
    for (const auto &usage : usages) {
        const auto result = Thumbnailer(usage);
        std::string shown;
        for (const auto &argument : usage)
            shown += argument + " ";
        EXPECT_EQ(result.exitCode, 2) << shown << result.err;
        ExpectOneLineMessage(result);
        // Since the message may be one line only, the usage has to stand in that same line.
        EXPECT_NE(result.err.find("usage: typeglass-thumbnailer"), std::string::npos) << result.err;
    }
    // Neither a picture nor a temporary file may appear, even where a valid output path was given.
    EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"font.ttf"});
}

} // namespace
} // namespace typeglass
