// Turning fonts off and on in a fontconfig sandbox, judged by fontconfig
// itself: fc-list, run as a program of its own, stops listing a font turned
// off and lists it again once it is on; the file of ours returns to what it
// was, the rest of the configuration folder untouched.
#include "platform/fontconfigprofile.h"
#include "platform/fontconfigswitch.h"

#include "tests/support/fontconfigsandbox.h"
#include "tests/support/process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace typeglass {
namespace {

namespace fs = std::filesystem;

// fc-list's faces, as "file#index" lines, sorted.
std::vector<std::string> Listed()
{
    const test::ProcessResult listed = test::RunProcess({"fc-list", "--format", "%{file}#%{index}\n"});
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_EQ(listed.err, "") << "fontconfig reported a problem in its configuration";
    std::vector<std::string> lines;
    std::istringstream in(listed.out);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

bool Lists(const std::string &file, int face = 0)
{
    const std::vector<std::string> lines = Listed();
    return std::find(lines.begin(), lines.end(), file + "#" + std::to_string(face)) != lines.end();
}

// Every file of a folder but our lock, with its bytes.
std::map<std::string, test::Bytes> FolderBytes(const std::string &folder)
{
    std::map<std::string, test::Bytes> files;
    std::error_code error;
    for (const auto &entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(".lock"))
            files[name] = test::ReadFile(entry.path().string());
    }
    return files;
}

class FontSwitchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char *font : {"dejavu/DejaVuSans.ttf", "dejavu/DejaVuSerif.ttf", "dejavu/DejaVuSansMono.ttf",
                                 "wqy/wqy-microhei.ttc"})
            if (test::SystemFont(font).empty())
                GTEST_SKIP() << font << " is needed: fonts-dejavu-core, fonts-wqy-microhei";
        fs::create_directories(confD);
        // The user's own configuration, which no change may touch.
        test::WriteFile(confD + "/10-mine.conf", test::BytesOf("<?xml version=\"1.0\"?>\n<fontconfig>\n</fontconfig>\n"));
    }

    // A system font copied into the sandbox's folder of the whole system's
    // fonts under `name`.
    std::string System(const std::string &font, const std::string &name)
    {
        const std::string path = sandbox.systemDir() + "/" + name;
        test::WriteFile(path, test::ReadFile(test::SystemFont(font)));
        return path;
    }

    test::FontconfigSandbox sandbox;
    const std::string confD = sandbox.configHome() + "/fontconfig/conf.d";
};

TEST_F(FontSwitchTest, AFontTurnedOffIsListedByNoOneUntilItIsTurnedBackOn)
{
    const std::string sans = System("dejavu/DejaVuSans.ttf", "DejaVuSans.ttf");
    const std::string serif = System("dejavu/DejaVuSerif.ttf", "DejaVuSerif.ttf");
    FontconfigProfile profile;
    FontconfigSwitch fonts(profile);
    EXPECT_EQ(fonts.Location(), confD + "/50-typeglass-turned-off.conf");
    const auto before = FolderBytes(confD);
    ASSERT_TRUE(Lists(sans));

    ASSERT_TRUE(fonts.TurnOff({sans, std::nullopt}).Ok());
    EXPECT_FALSE(Lists(sans));
    EXPECT_TRUE(Lists(serif));
    EXPECT_TRUE(profile.FilesProviding("DejaVu Sans").empty()) << "this process still sees it";
    EXPECT_TRUE(fonts.IsTurnedOff(sans, 0));
    EXPECT_FALSE(fonts.IsTurnedOff(serif, 0));
    EXPECT_TRUE(fonts.TurnOff({sans, std::nullopt}).Ok()) << "off already";

    ASSERT_TRUE(fonts.TurnOn({sans, std::nullopt}).Ok());
    EXPECT_TRUE(Lists(sans));
    EXPECT_FALSE(fonts.IsTurnedOff(sans, 0));
    EXPECT_EQ(profile.FilesProviding("DejaVu Sans"), std::vector<std::string>{sans});
    EXPECT_EQ(FolderBytes(confD), before) << "nothing of ours is left, and the rest is as it was";

    // With another font off, turning one off and on again leaves our file
    // byte for byte as it was.
    ASSERT_TRUE(fonts.TurnOff({serif, std::nullopt}).Ok());
    const auto serifOff = FolderBytes(confD);
    ASSERT_TRUE(fonts.TurnOff({sans, std::nullopt}).Ok());
    ASSERT_TRUE(fonts.TurnOn({sans, std::nullopt}).Ok());
    EXPECT_EQ(FolderBytes(confD), serifOff);
    EXPECT_EQ(FolderBytes(confD).at("10-mine.conf"), before.at("10-mine.conf"));
}

TEST_F(FontSwitchTest, APathOfMarkupAndGlobCharactersTurnsOffThatFileAlone)
{
    // Each row: the file turned off, and a neighbour a glob of its path
    // taken as a pattern, or a careless escape, would catch too.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a&b<c>*.ttf", "a&b<c>xyz.ttf"},
        {"q?.ttf", "qz.ttf"},
        {"[ab].ttf", "a.ttf"},
        {"tab\tand&#9;.ttf", "tab and .ttf"},
    };
    for (const auto &[name, neighbour] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(sandbox.systemDir());
        fs::create_directory(sandbox.systemDir());
        const std::string off = System("dejavu/DejaVuSans.ttf", name);
        const std::string kept = System("dejavu/DejaVuSerif.ttf", neighbour);
        FontconfigProfile profile;
        FontconfigSwitch fonts(profile);
        ASSERT_TRUE(fonts.TurnOff({off, std::nullopt}).Ok());
        EXPECT_FALSE(Lists(off));
        EXPECT_TRUE(Lists(kept));
        EXPECT_EQ(fonts.TurnedOff().fonts, (std::vector<TurnedOffFont>{{off, std::nullopt}}));
        ASSERT_TRUE(fonts.TurnOn({off, std::nullopt}).Ok());
        EXPECT_TRUE(Lists(off));
    }
}

TEST_F(FontSwitchTest, OneFaceOfACollectionIsTurnedOffAlone)
{
    const std::string collection = System("wqy/wqy-microhei.ttc", "wqy.ttc");
    FontconfigProfile profile;
    FontconfigSwitch fonts(profile);
    ASSERT_TRUE(fonts.TurnOff({collection, 1}).Ok());
    EXPECT_TRUE(Lists(collection, 0));
    EXPECT_FALSE(Lists(collection, 1));
    EXPECT_FALSE(fonts.IsTurnedOff(collection, 0));
    EXPECT_TRUE(fonts.IsTurnedOff(collection, 1));

    ASSERT_TRUE(fonts.TurnOff({collection, std::nullopt}).Ok());
    EXPECT_FALSE(Lists(collection, 0));
    const Status faceAlone = fonts.TurnOn({collection, 0});
    EXPECT_FALSE(faceAlone.Ok()) << "face 0 is off with the whole file";
    EXPECT_NE(faceAlone.Error().find("whole file"), std::string::npos) << faceAlone.Error();
    ASSERT_TRUE(fonts.TurnOn({collection, std::nullopt}).Ok());
    ASSERT_TRUE(fonts.TurnOn({collection, 1}).Ok());
    EXPECT_TRUE(Lists(collection, 0));
    EXPECT_TRUE(Lists(collection, 1));
}

// Two copies of the program each turning fonts off at once: with the lock
// and the re-read inside it, every one of them is in the file at the end.
TEST_F(FontSwitchTest, TwoCopiesAtOnceLoseNoChange)
{
    constexpr int Copies = 2;
    constexpr int EachTurnsOff = 25;
    std::vector<pid_t> children;
    for (int copy = 0; copy < Copies; ++copy) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FontconfigProfile profile;
            FontconfigSwitch fonts(profile);
            bool all = true;
            for (int n = 0; n < EachTurnsOff; ++n)
                all = fonts.TurnOff({"/fonts/" + std::to_string(copy) + "-" + std::to_string(n) + ".ttf", std::nullopt}).Ok() && all;
            ::_exit(all ? 0 : 1);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    FontconfigProfile profile;
    FontconfigSwitch fonts(profile);
    const TurnedOffFonts off = fonts.TurnedOff();
    EXPECT_EQ(off.fonts.size(), std::size_t(Copies * EachTurnsOff));
    EXPECT_TRUE(off.problems.empty());
    Listed(); // and fontconfig reads the file without a complaint
}

// What is in our file besides our entries, written by hand, is written back
// as it was; a file that is not well-formed is kept aside whole, and the
// entries read before the fault carry on.
TEST_F(FontSwitchTest, WhatWasWrittenByHandOrDamagedIsKept)
{
    const std::string sans = System("dejavu/DejaVuSans.ttf", "DejaVuSans.ttf");
    const std::string serif = System("dejavu/DejaVuSerif.ttf", "DejaVuSerif.ttf");
    const std::string mono = System("dejavu/DejaVuSansMono.ttf", "DejaVuSansMono.ttf");
    FontconfigProfile profile;
    FontconfigSwitch fonts(profile);
    const std::string handWritten = "<selectfont><rejectfont><glob>" + sandbox.systemDir() + "/*Mono.ttf</glob></rejectfont></selectfont>";
    test::WriteFile(fonts.Location(), test::BytesOf("<?xml version=\"1.0\"?>\n<fontconfig>\n"
                                                    "<selectfont><rejectfont><glob>" + sans + "</glob></rejectfont></selectfont>\n"
                                                    + handWritten + "\n</fontconfig>\n"));
    TurnedOffFonts read = fonts.TurnedOff();
    EXPECT_EQ(read.fonts, (std::vector<TurnedOffFont>{{sans, std::nullopt}}));
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_NE(read.problems[0].find("written by hand"), std::string::npos) << read.problems[0];

    ASSERT_TRUE(fonts.TurnOff({serif, std::nullopt}).Ok());
    const test::Bytes written = test::ReadFile(fonts.Location());
    EXPECT_NE(std::string(written.begin(), written.end()).find(handWritten), std::string::npos);
    EXPECT_FALSE(Lists(sans));
    EXPECT_FALSE(Lists(serif));
    EXPECT_FALSE(Lists(mono)) << "the hand-written glob still works";
    ASSERT_TRUE(fonts.TurnOn({serif, std::nullopt}).Ok());
    ASSERT_TRUE(fonts.TurnOn({sans, std::nullopt}).Ok());
    EXPECT_TRUE(fs::exists(fonts.Location())) << "the hand-written part is kept";

    const std::string damaged = "<?xml version=\"1.0\"?>\n<fontconfig>\n<selectfont><rejectfont><glob>" + sans
                              + "</glob></rejectfont></selectfont>\n<selectfont><rejectfont><glob>";
    test::WriteFile(fonts.Location(), test::BytesOf(damaged));
    read = fonts.TurnedOff();
    EXPECT_EQ(read.fonts, (std::vector<TurnedOffFont>{{sans, std::nullopt}}));
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_NE(read.problems[0].find("not well-formed"), std::string::npos) << read.problems[0];
    ASSERT_TRUE(fonts.TurnOff({serif, std::nullopt}).Ok());
    EXPECT_EQ(test::ReadFile(fonts.Location() + ".damaged"), test::BytesOf(damaged));
    EXPECT_EQ(fonts.TurnedOff().fonts, (std::vector<TurnedOffFont>{{sans, std::nullopt}, {serif, std::nullopt}}));
    EXPECT_TRUE(fonts.TurnedOff().problems.empty());
    EXPECT_FALSE(Lists(sans));
    EXPECT_FALSE(Lists(serif));
    EXPECT_TRUE(Lists(mono));
}

TEST_F(FontSwitchTest, APathXmlCannotCarryIsRefusedAndChangesNothing)
{
    FontconfigProfile profile;
    FontconfigSwitch fonts(profile);
    for (const std::string &path : {std::string("/fonts/bad\xFF.ttf"), std::string("/fonts/bell\x07.ttf"), std::string("relative.ttf")}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(fonts.TurnOff({path, std::nullopt}).Ok());
        EXPECT_FALSE(fs::exists(fonts.Location()));
    }
}

} // namespace
} // namespace typeglass
