// The selected mod's display: ModInfo.txt fields, size, count, readme item, picture strip and
// the editor mirror, as a user sees them after selecting a row.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ToolTest.h"
#include "library/frmEditModInfo.h"

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

class DisplayTest : public ToolTest {
protected:
    void Write(const std::string& rel, const std::string& content) { WriteFile(sb.Mods(rel), content); }

    // Author, description, version, heading, other, as the main window shows them.
    std::vector<std::string> Fields() {
        auto& m = main();
        return {m.lblModsMaker.Caption(), m.lblModsDescription.Caption(), m.lblModsVersion.Caption(),
                m.lblModsOtherHeading.Caption(), m.lblModsOther.Caption()};
    }
};

const char* const NotFound = "(File 'ModInfo.txt' not found)";
const char* const NoAuthor = "(File does not contain author)";
const char* const NoDescription = "(File does not contain description)";
const char* const NoVersion = "(File does not contain version number)";
const char* const NoOther = "(File does not contain 'other')";

struct InfoCase {
    const char* mod;
    const char* fileName;   // nullptr: no file
    std::string content;
    std::vector<std::string> fields;  // author, description, version, heading, other
};

TEST_F(DisplayTest, ReadsModInfoFieldsByTheFileRules) {
    const std::vector<InfoCase> cases = {
        {"Complete", "ModInfo.txt",
         "Author: Ann\r\n\r\nDescription: Ships\r\n\r\nVersion: 1.2\r\n\r\nOther Heading: Credits\r\n\r\nOther: Bob\r\n",
         {"Ann", "Ships", "1.2", "Credits", "Bob"}},
        {"Empty", "ModInfo.txt", "", {NoAuthor, NoDescription, NoVersion, "Other: ", NoOther}},
        {"LoneLF", "ModInfo.txt", "Author: Ann\nVersion: 2", {"Ann\nVersion: 2", NoDescription, NoVersion, "Other: ", NoOther}},
        {"LoneCR", "ModInfo.txt", "Author: Ann\rVersion: 2", {"Ann", NoDescription, "2", "Other: ", NoOther}},
        {"Repeated", "ModInfo.txt", "Version: 1\r\nAuthor: A\r\nVersion: 2\r\nAuthor: B\r\nAuthor:   ",
         {NoAuthor, NoDescription, "2", "Other: ", NoOther}},
        {"Blank", "ModInfo.txt", "Author: \r\nDescription:    \r\nVersion: \r\nOther Heading:  \r\nOther: ",
         {NoAuthor, NoDescription, NoVersion, "(File does not contain OtherHeading)", "(File does not contain Other)"}},
        {"Blanks kept", "ModInfo.txt", "Author:   Ann  \r\n", {"  Ann  ", NoDescription, NoVersion, "Other: ", NoOther}},
        {"Not keys", "ModInfo.txt", "author: a\r\n Author: b\r\nAuthor:c\r\nVERSION: 3\r\n\xEF\xBB\xBF" "Description: d",
         {NoAuthor, NoDescription, NoVersion, "Other: ", NoOther}},
        {"Heading only", "ModInfo.txt", "Other Heading: Credits", {NoAuthor, NoDescription, NoVersion, "Credits", NoOther}},
        {"Other only", "ModInfo.txt", "Other: Thanks", {NoAuthor, NoDescription, NoVersion, "Other: ", "Thanks"}},
        {"Spilled", "ModInfo.txt", "Description: one\r\ntwo\r\nVersion: 3\r\nthree", {NoAuthor, "one", "3", "Other: ", NoOther}},
        {"Missing", nullptr, "", {NotFound, NotFound, NotFound, "Other: ", NotFound}},
        {"Lower case", "modinfo.txt", "Author: Ann", {NotFound, NotFound, NotFound, "Other: ", NotFound}},
    };
    for (const auto& c : cases) {
        MakeDirs(sb.Mods(c.mod));
        if (c.fileName) Write(std::string(c.mod) + "/" + c.fileName, c.content);
    }
    ASSERT_TRUE(Start());
    for (const auto& c : cases) {
        Select(c.mod);
        EXPECT_EQ(Fields(), c.fields) << c.mod;
    }
    EXPECT_EQ(ReadFile(sb.Mods("Lower case/modinfo.txt")), "Author: Ann");  // never touched
    EXPECT_EQ(forms::App().LockedWindow(), 0);                          // the freeze is released
}

TEST_F(DisplayTest, ShowsSizeInKilobytesUpToAHundredThenMegabytes) {
    const std::vector<std::pair<std::string, std::size_t>> mods = {
        {"Empty", 0}, {"Half", 12800}, {"K100", 102400}, {"K101", 103424}, {"K1024", 1048576}};
    for (const auto& [mod, bytes] : mods) {
        MakeDirs(sb.Mods(mod));
        if (bytes) Write(mod + "/odf/big.bin", std::string(bytes, 'x'));
    }
    ASSERT_TRUE(Start());
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Empty", "0 KB"}, {"Half", "12.5 KB"}, {"K100", "100 KB"}, {"K101", "0.1 MB"}, {"K1024", "1.02 MB"}};
    for (const auto& [mod, size] : expected) {
        Select(mod);
        EXPECT_EQ(main().lblModSize.Caption(), "Size of current mod: " + size) << mod;
    }
    sb.platform().regional.decimalSeparator = ",";
    Select("K1024");
    EXPECT_EQ(main().lblModSize.Caption(), "Size of current mod: 1,02 MB");
}

TEST_F(DisplayTest, CountsFilesOfTheKnownFoldersOnly) {
    const std::string kb(1024, 'x');
    for (const char* rel : {"a.txt", "ModInfo.txt", "odf/ships/1.odf", "odf/ships/2.odf", "odf/ships/3.odf"})
        Write(std::string("Alpha/") + rel, kb);
    for (int i = 0; i < 5; ++i) Write("Alpha/Backup/odf/ships/" + std::to_string(i) + ".odf", kb);
    Write("Alpha/Addon/Extra/odf/ships/x.odf", kb);
    Write("Alpha/stuff/y.txt", kb);
    Write("Alpha/.hidden", kb);
    ASSERT_TRUE(Start());

    Select("Alpha");

    EXPECT_EQ(main().lblModNumOfFiles.Caption(), "Number of files in current mod: 5");
    EXPECT_EQ(main().lblModSize.Caption(), "Size of current mod: 13 KB");  // every file below the folder
}

TEST_F(DisplayTest, NoModRowShowsPlaceholdersAndKeepsTheStrip) {
    Write("Alpha/ModPic.bmp", Bitmap(457, 89));
    ASSERT_TRUE(Start());
    Select("Alpha");
    ASSERT_TRUE(main().picModsPic.Visible());

    fs::remove_all(sb.Mods("Alpha"));
    main().cmdRefresh.Click();
    Select("(No mods found.)");

    EXPECT_EQ(Fields(), (std::vector<std::string>{"(No mod selected)", "(No mod selected)", "(No mod selected)",
                                                  "Other: ", "(No mod selected)"}));
    EXPECT_EQ(main().lblModNumOfFiles.Caption(), "Number of files in current mod: N/A");
    EXPECT_EQ(main().lblModSize.Caption(), "Size of current mod: (No mod selected)");
    EXPECT_TRUE(main().picModsPic.Visible());
    EXPECT_EQ(main().Height(), 7485);
}

TEST_F(DisplayTest, PictureStripGrowsTheWindowUpwardsOnceAndShrinksBack) {
    Write("A pic/ModPic.bmp", Bitmap(457, 89));
    Write("B pic/ModPic.bmp", Bitmap(10, 10));
    MakeDirs(sb.Mods("C plain"));
    ASSERT_TRUE(Start());
    Select("C plain");
    main().SetTop(3000);

    Select("A pic");
    EXPECT_EQ(main().Top(), 1665);
    EXPECT_EQ(main().Height(), 7485);
    EXPECT_EQ(main().lstMods.Top(), 1395);
    EXPECT_EQ(main().cmdInstallMod.Top(), 6195);
    EXPECT_EQ(main().lblModVersion.Top(), 5695);
    EXPECT_TRUE(main().picModsPic.Visible());
    EXPECT_EQ(main().picModsPic.Height(), 1335);
    ASSERT_TRUE(main().picModsPic.Picture());
    EXPECT_EQ(main().picModsPic.Picture()->WidthPx(), 457);

    Select("B pic");  // already grown: no second move
    EXPECT_EQ(main().Top(), 1665);
    EXPECT_EQ(main().picModsPic.Picture()->WidthPx(), 10);

    Select("C plain");
    EXPECT_EQ(main().Top(), 3000);
    EXPECT_EQ(main().Height(), 6150);
    EXPECT_EQ(main().lstMods.Top(), 60);
    EXPECT_EQ(main().cmdInstallMod.Top(), 4860);
    EXPECT_FALSE(main().picModsPic.Visible());
    EXPECT_FALSE(main().picModsPic.Picture());

    main().SetTop(500);  // not above the screen's top edge, and back down by the full strip
    Select("A pic");
    EXPECT_EQ(main().Top(), 0);
    Select("C plain");
    EXPECT_EQ(main().Top(), 1335);
    EXPECT_EQ(forms::App().LockedWindow(), 0);
}

// The window system refuses to move or size a minimised or maximised window; the layout inside
// it follows the picture all the same.
TEST_F(DisplayTest, PictureLayoutInsideAWindowThatCannotMove) {
    Write("A pic/ModPic.bmp", Bitmap(10, 10));
    MakeDirs(sb.Mods("C plain"));
    ASSERT_TRUE(Start());
    Select("C plain");
    main().SetTop(3000);
    main().SetState(forms::WindowState::Minimized);

    Select("A pic");
    EXPECT_EQ(main().lstMods.Top(), 1395);
    EXPECT_EQ(main().cmdUninstallMod.Top(), 6195);
    EXPECT_TRUE(main().picModsPic.Visible());
    Select("C plain");
    EXPECT_EQ(main().lstMods.Top(), 60);
    EXPECT_FALSE(main().picModsPic.Visible());

    main().SetState(forms::WindowState::Normal);
    EXPECT_EQ(main().Top(), 3000);  // neither moved nor sized meanwhile
    EXPECT_EQ(main().Height(), 6150);
    EXPECT_EQ(forms::App().LockedWindow(), 0);
}

TEST_F(DisplayTest, VanishedModFolderShowsNothingOfIt) {
    Write("Alpha/ModPic.bmp", Bitmap(10, 10));
    Write("Alpha/ReadMe.txt", "x");
    Write("Alpha/ModInfo.txt", "Author: Ann");
    ASSERT_TRUE(Start());
    Select("Alpha");
    ASSERT_TRUE(main().menuModCurrentModViewReadme.Enabled());

    fs::remove_all(sb.Mods("Alpha"));
    main().lstModsClick();  // the row is still listed

    EXPECT_EQ(Fields(), (std::vector<std::string>{NotFound, NotFound, NotFound, "Other: ", NotFound}));
    EXPECT_EQ(main().lblModNumOfFiles.Caption(), "Number of files in current mod: 0");
    EXPECT_EQ(main().lblModSize.Caption(), "Size of current mod: 0 KB");
    EXPECT_FALSE(main().menuModCurrentModViewReadme.Enabled());
    EXPECT_FALSE(main().picModsPic.Visible());
    EXPECT_EQ(main().Height(), 6150);
    EXPECT_EQ(forms::App().LockedWindow(), 0);
}

// A mod folder whose name begins with four blanks reads as an addon row with no mod above it:
// it names no folder, and the mods folder itself is not shown as that mod.
TEST_F(DisplayTest, RowWithoutAModPathShowsNoMod) {
    MakeDirs(sb.Mods("    Beta"));
    Write("ModInfo.txt", "Author: the mods folder's own");
    Write("ModPic.bmp", Bitmap(10, 10));
    ASSERT_TRUE(Start());
    Select("    Beta");
    EXPECT_EQ(Fields(), (std::vector<std::string>{"(No mod selected)", "(No mod selected)", "(No mod selected)", "Other: ",
                                                  "(No mod selected)"}));
    EXPECT_EQ(main().lblModSize.Caption(), "Size of current mod: (No mod selected)");
    EXPECT_FALSE(main().picModsPic.Visible());
}

TEST_F(DisplayTest, ValueLongerThanAnyBoxCanLayOutIsCut) {
    const std::string value = std::string(65535, 'x') + "\xE9" + "tail";   // an e with acute accent is the 65,536th
    Write("Long/ModInfo.txt", "Description: " + value + "\r\nVersion: 2");
    ASSERT_TRUE(Start());
    Select("Long");
    EXPECT_EQ(main().lblModsDescription.Caption(), std::string(65535, 'x') + "\u00E9");
    EXPECT_EQ(main().lblModsVersion.Caption(), "2");
}

// Sparse files: no room on disk. A terabyte of no picture under a picture's name.
TEST_F(DisplayTest, HugePictureFileIsNoPicture) {
    Write("Huge/ModPic.jpg", std::string("\xFF\xD8\xFF\xE0", 4));
    fs::resize_file(sb.Mods("Huge/ModPic.jpg"), std::uintmax_t{1} << 40);
    ASSERT_TRUE(Start());
    Select("Huge");
    EXPECT_TRUE(main().picModsPic.Visible());
    EXPECT_TRUE(main().lblInvalidPic.Visible());
}

// Sparse: 2 TiB that take no room on disk, more than a process can hold at once.
TEST_F(DisplayTest, ModInfoFarBiggerThanAnyWrittenOneIsReadFromItsStart) {
    Write("Huge/ModInfo.txt", "Author: Ann\r\nVersion: 2\r\n");
    fs::resize_file(sb.Mods("Huge/ModInfo.txt"), std::uintmax_t{2} << 40);
    ASSERT_TRUE(Start());
    Select("Huge");
    EXPECT_EQ(Fields(), (std::vector<std::string>{"Ann", NoDescription, "2", "Other: ", NoOther}));
    EXPECT_EQ(forms::App().LockedWindow(), 0);
}

struct PictureCase {
    const char* mod;
    std::vector<std::pair<const char*, std::string>> files;
    bool strip;     // the layout with picture
    int widthPx;    // of the picture shown; 0: none (the notice shows)
};

TEST_F(DisplayTest, PictureNameDecidesWhetherContentDecidesWhat) {
    const std::string bmp3 = Bitmap(3, 2), bmp5 = Bitmap(5, 2);
    const std::vector<PictureCase> cases = {
        {"Bitmap", {{"ModPic.bmp", bmp3}}, true, 3},
        {"Not a picture", {{"ModPic.bmp", "just text"}}, true, 0},
        {"Other case", {{"modpic.bmp", bmp3}}, false, 0},
        {"Jpeg after gif", {{"ModPic.gif", bmp3}, {"ModPic.jpg", bmp5}}, true, 5},
        {"Broken bitmap and jpeg", {{"ModPic.bmp", "junk"}, {"ModPic.jpg", bmp5}}, true, 5},
        {"Both", {{"ModPic.bmp", bmp3}, {"ModPic.jpg", bmp5}}, true, 3},
        {"Broken jpeg", {{"ModPic.jpg", "junk"}}, true, 0},
    };
    for (const auto& c : cases) {
        MakeDirs(sb.Mods(c.mod));
        for (const auto& [name, content] : c.files) Write(std::string(c.mod) + "/" + name, content);
    }
    ASSERT_TRUE(Start());
    for (const auto& c : cases) {
        Select(c.mod);
        auto& m = main();
        EXPECT_EQ(m.picModsPic.Visible(), c.strip) << c.mod;
        EXPECT_EQ(m.Height(), c.strip ? 7485 : 6150) << c.mod;
        const bool notice = c.strip && c.widthPx == 0;
        EXPECT_EQ(m.lblInvalidPic.Visible(), notice) << c.mod;
        if (notice) {
            EXPECT_EQ(m.picModsPic.Height(), 1) << c.mod;
        }
        if (c.widthPx) {
            ASSERT_TRUE(m.picModsPic.Picture()) << c.mod;
            EXPECT_EQ(m.picModsPic.Picture()->WidthPx(), c.widthPx) << c.mod;
        } else {
            EXPECT_FALSE(m.picModsPic.Picture()) << c.mod;
        }
    }
}

TEST_F(DisplayTest, ReadmeItemFollowsRootFilesNamedReadme) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"ReadMe.TXT", true}, {"My_README_v2.doc", true}, {"odf/readme.txt", false}, {"notes.txt", false}};
    for (std::size_t i = 0; i < cases.size(); ++i) Write("Mod" + std::to_string(i) + "/" + cases[i].first, "x");
    ASSERT_TRUE(Start());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Select("Mod" + std::to_string(i));
        EXPECT_EQ(main().menuModCurrentModViewReadme.Enabled(), cases[i].second) << cases[i].first;
    }
}

TEST_F(DisplayTest, OpenEditorReceivesTheSelectedModsTexts) {
    Write("Alpha/ModInfo.txt", "Author: Ann\r\nOther Heading: Credits\r\nOther: \r\n");
    MakeDirs(sb.Mods("Beta"));
    ASSERT_TRUE(Start());
    auto& editor = library::frmEditModInfo();

    Select("Beta");  // the editor is not open: nothing is copied
    EXPECT_EQ(editor.txtAuthor.Text(), "");

    editor.Show();
    Select("Alpha");
    const std::vector<std::string> shown = {"Ann", NoDescription, NoVersion, "Credits", "(File does not contain Other)"};
    EXPECT_EQ(Fields(), shown);
    // The boxes get the values read; a stand-in text would be written back as a value.
    EXPECT_EQ((std::vector<std::string>{editor.txtAuthor.Text(), editor.txtDescription.Text(), editor.txtVersion.Text(),
                                        editor.txtOtherHeading.Text(), editor.txtOther.Text()}),
              (std::vector<std::string>{"Ann", "", "", "Credits", ""}));
    EXPECT_EQ((std::vector<std::string>{editor.lblModsMaker.Caption(), editor.lblModsDescription.Caption(),
                                        editor.lblModsVersion.Caption(), editor.lblModsOtherHeading.Caption(),
                                        editor.lblModsOther.Caption()}),
              shown);

    Select("Beta");  // stand-ins reach the previews only
    EXPECT_EQ(editor.txtAuthor.Text(), "");
    EXPECT_EQ(editor.txtOtherHeading.Text(), "");
    EXPECT_EQ(editor.lblModsOther.Caption(), NotFound);
    EXPECT_EQ(editor.lblModsOtherHeading.Caption(), "Other: ");
}

TEST_F(DisplayTest, OneShotTimerShowsTheSelectedModOnce) {
    MakeDirs(sb.Mods("Mod00"));
    ASSERT_TRUE(Start());
    main().lblModsMaker.SetCaption("stale");

    main().timClickMod.Tick();

    EXPECT_EQ(main().lblModsMaker.Caption(), "(File 'ModInfo.txt' not found)");
    EXPECT_FALSE(main().timClickMod.Enabled());
}

}  // namespace
