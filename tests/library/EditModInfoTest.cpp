// The ModInfo.txt editor as a user drives it: open it from the Mod menu, pick a mod, type,
// press Make, and read the file and the main window afterwards.

#include <filesystem>
#include <string>
#include <vector>

#include "support/ToolTest.h"
#include "library/frmEditModInfo.h"

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

const char* const NotFound = "(File 'ModInfo.txt' not found)";
const char* const Complete = "Author: Ann\r\n\r\nDescription: Faster ships\r\n\r\nVersion: 2.0\r\n\r\n"
                             "Other Heading: Credits\r\n\r\nOther: Thanks\r\n";

class EditModInfoTest : public ToolTest {
protected:
    library::FrmEditModInfo& editor() { return library::frmEditModInfo(); }
    void Open() { main().menuModEdit.Click(); }
    // Author, description, version, heading, other: the boxes, the previews, the main window.
    std::vector<std::string> Boxes() {
        auto& e = editor();
        return {e.txtAuthor.Text(), e.txtDescription.Text(), e.txtVersion.Text(), e.txtOtherHeading.Text(),
                e.txtOther.Text()};
    }
    std::vector<std::string> Previews() {
        auto& e = editor();
        return {e.lblModsMaker.Caption(), e.lblModsDescription.Caption(), e.lblModsVersion.Caption(),
                e.lblModsOtherHeading.Caption(), e.lblModsOther.Caption()};
    }
    std::vector<std::string> Shown() {
        auto& m = main();
        return {m.lblModsMaker.Caption(), m.lblModsDescription.Caption(), m.lblModsVersion.Caption(),
                m.lblModsOtherHeading.Caption(), m.lblModsOther.Caption()};
    }
    void Choose(const std::string& row) {
        auto& box = editor().cboMod;
        for (int i = 0; i < box.ListCount(); ++i)
            if (box.List(i) == row) return box.SetListIndex(i);
        FAIL() << "no row " << row;
    }
    void Make() {
        ui().Answer(forms::vbYes, "Are you sure you want to make the file?");
        editor().cmdMakeFile.Click();
    }
    static std::vector<std::string> Five(const std::string& text) { return std::vector<std::string>(5, text); }
};

}  // namespace

TEST_F(EditModInfoTest, FirstOpeningShowsTheFileInThePreviewsOnly) {
    WriteFile(sb.Mods("Alpha/ModInfo.txt"), Complete);
    MakeDirs(sb.Mods("Alpha/Addon/Extra"));
    MakeDirs(sb.Mods("Beta"));
    ASSERT_TRUE(Start());
    Select("Alpha");

    Open();

    EXPECT_TRUE(editor().Visible());
    EXPECT_TRUE(main().menuModEdit.Checked());
    EXPECT_EQ(Rows(editor().cboMod), (std::vector<std::string>{"Alpha", "    Extra", "Beta"}));
    EXPECT_EQ(editor().cboMod.Text(), "");
    EXPECT_EQ(Boxes(), Five(""));
    const std::vector<std::string> file = {"Ann", "Faster ships", "2.0", "Credits", "Thanks"};
    EXPECT_EQ(Previews(), file);
    editor().txtAuthor.SetText("Bob");
    EXPECT_EQ(editor().lblModsMaker.Caption(), "Bob");
    editor().txtAuthor.SetText("  ");
    EXPECT_EQ(editor().lblModsMaker.Caption(), "Ann");

    // Closing unticks the item; the next opening starts afresh.
    Choose("Beta");
    editor().txtVersion.SetText("3");
    editor().Unload();
    EXPECT_FALSE(main().menuModEdit.Checked());
    Open();
    EXPECT_EQ(editor().cboMod.Text(), "");
    EXPECT_EQ(Boxes(), Five(""));
    EXPECT_EQ(editor().cboMod.ListCount(), 3);
}

// The boxes get the file's values; where the main window shows a stand-in, they stay empty.
TEST_F(EditModInfoTest, OpeningAgainFillsTheBoxesWithValuesNeverStandIns) {
    WriteFile(sb.Mods("Alpha/ModInfo.txt"), "Author: Ann\r\nVersion:   \r\nOther: x\r\n");
    MakeDirs(sb.Mods("Beta"));
    ASSERT_TRUE(Start());
    Select("Alpha");
    Open();
    Open();
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Ann", "", "", "", "x"}));
    EXPECT_EQ(Previews(), (std::vector<std::string>{"Ann", "(File does not contain description)",
                                                    "(File does not contain version number)", "Other: ", "x"}));

    Select("Beta");  // selecting in the main list replaces what was typed
    EXPECT_EQ(Boxes(), Five(""));
    EXPECT_EQ(Previews(), (std::vector<std::string>{NotFound, NotFound, NotFound, "Other: ", NotFound}));

    // Make without typing writes no stand-in as a value.
    Choose("Beta");
    Make();
    EXPECT_EQ(ReadFile(sb.Mods("Beta/ModInfo.txt")),
              "Author: \r\n\r\nDescription: \r\n\r\nVersion: \r\n\r\nOther Heading: \r\n\r\nOther: \r\n");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"(File does not contain author)", "(File does not contain description)",
                                                 "(File does not contain version number)",
                                                 "(File does not contain OtherHeading)", "(File does not contain Other)"}));
    EXPECT_EQ(Boxes(), Five(""));
}

TEST_F(EditModInfoTest, MakeWritesNineLinesWithTypedLineBreaksAsBlanks) {
    MakeDirs(sb.Mods("Alpha"));
    ASSERT_TRUE(Start());
    Open();
    Choose("Alpha");
    editor().txtAuthor.SetText("  Ann  ");
    editor().txtDescription.SetText("Fast\r\nVersion: 9\rthird\nfourth");
    editor().txtVersion.SetText("1.5");
    editor().txtOtherHeading.SetText("Credits");
    editor().txtOther.SetText("Thanks\r\n\r\nall");

    Make();

    EXPECT_TRUE(ui().ScriptDone());
    EXPECT_EQ(ui().shown.back().title, "Make file?");
    EXPECT_EQ(ui().shown.back().style, forms::vbYesNo | forms::vbQuestion);
    EXPECT_EQ(ReadFile(sb.Mods("Alpha/ModInfo.txt")),
              "Author:   Ann  \r\n\r\nDescription: Fast Version: 9 third fourth\r\n\r\nVersion: 1.5\r\n\r\n"
              "Other Heading: Credits\r\n\r\nOther: Thanks  all\r\n");
    const std::vector<std::string> read = {"  Ann  ", "Fast Version: 9 third fourth", "1.5", "Credits", "Thanks  all"};
    EXPECT_EQ(Shown(), read);
    EXPECT_EQ(Boxes(), read);
    EXPECT_EQ(forms::App().ActiveForm(), &editor());
}

TEST_F(EditModInfoTest, ChoosingAModKeepsTheTypedTextsAndFindsItsOwnAddon) {
    MakeDirs(sb.Mods("Alpha/Addon/Extra"));
    MakeDirs(sb.Mods("Beta/Addon/Extra"));
    WriteFile(sb.Mods("Beta/Addon/Extra/ModInfo.txt"), "Author: Bea\r\n");
    ASSERT_TRUE(Start());
    Open();
    editor().txtVersion.SetText("7");

    auto& box = editor().cboMod;
    ASSERT_EQ(Rows(box), (std::vector<std::string>{"Alpha", "    Extra", "Beta", "    Extra"}));
    box.SetListIndex(3);

    EXPECT_EQ(main().lstMods.ListIndex(), 3);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"", "", "7", "", ""}));
    EXPECT_EQ(editor().lblModsMaker.Caption(), "Bea");
    EXPECT_EQ(editor().lblModsVersion.Caption(), "7");
    Make();  // a blank box writes a blank value, whatever its preview shows
    EXPECT_EQ(ReadFile(sb.Mods("Beta/Addon/Extra/ModInfo.txt")).substr(0, 41),
              "Author: \r\n\r\nDescription: \r\n\r\nVersion: 7\r\n");
    EXPECT_FALSE(Exists(sb.Mods("Alpha/Addon/Extra/ModInfo.txt")));
}

TEST_F(EditModInfoTest, MakeReplacesAFileOfAnotherCase) {
    WriteFile(sb.Mods("Alpha/modinfo.txt"), "Author: old\r\n");
    WriteFile(sb.Mods("Alpha/MODINFO.TXT"), "Author: older\r\n");
    ASSERT_TRUE(Start());
    Open();
    Choose("Alpha");
    editor().txtAuthor.SetText("new");
    Make();
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(sb.Mods("Alpha"))) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"ModInfo.txt"});
    EXPECT_EQ(main().lblModsMaker.Caption(), "new");
}

TEST_F(EditModInfoTest, FileThatCannotBeWrittenIsReportedAndTheTextsStay) {
    WriteFile(sb.Mods("Alpha/ModInfo.txt"), "Author: Ann\r\n");
    fs::permissions(sb.Mods("Alpha/ModInfo.txt"), fs::perms::owner_read);
    MakeDirs(sb.Mods("Beta"));
    ASSERT_TRUE(Start());
    Open();
    Choose("Alpha");
    editor().txtAuthor.SetText("Bob");
    ui().Answer(forms::vbYes, "Are you sure you want to make the file?");
    ui().Answer(forms::vbOK, "Could not write the file");

    editor().cmdMakeFile.Click();

    EXPECT_TRUE(ui().ScriptDone());
    EXPECT_EQ(ui().shown.back().text, R"(Could not write the file D:\Tarvelle\mods\Alpha\ModInfo.txt.)");
    EXPECT_EQ(ui().shown.back().style, forms::vbOKOnly | forms::vbExclamation);
    EXPECT_EQ(ui().shown.back().title, "Corvane Tarvelle");
    EXPECT_EQ(ReadFile(sb.Mods("Alpha/ModInfo.txt")), "Author: Ann\r\n");
    EXPECT_EQ(editor().txtAuthor.Text(), "Bob");
    EXPECT_EQ(main().lblModsMaker.Caption(), "Ann");

    fs::remove_all(sb.Mods("Beta"));  // a folder gone since the last refresh
    Choose("Beta");
    ui().Answer(forms::vbYes, "Are you sure you want to make the file?");
    ui().Answer(forms::vbOK, R"(Could not write the file D:\Tarvelle\mods\Beta\ModInfo.txt.)");
    editor().cmdMakeFile.Click();
    EXPECT_TRUE(ui().ScriptDone());
    EXPECT_FALSE(Exists(sb.Mods("Beta")));
}

TEST_F(EditModInfoTest, WithoutAModFolderMakeAsksForOne) {
    MakeDirs(sb.Mods("Alpha"));
    MakeDirs(sb.Mods("    x"));  // looks like an addon row with no mod row above it
    ASSERT_TRUE(Start());
    Open();
    const auto before = Snapshot(sb.modsHost);
    for (const char* row : {"", "    x"}) {
        if (*row) Choose(row);
        ui().Answer(forms::vbOK, "Please select a mod.");
        editor().cmdMakeFile.Click();
        EXPECT_EQ(ui().shown.back().style, forms::vbOKOnly);
        EXPECT_EQ(ui().shown.back().title, "Corvane Tarvelle");
    }
    Choose("Alpha");
    ui().Answer(forms::vbNo, "Are you sure you want to make the file?");
    editor().cmdMakeFile.Click();
    EXPECT_TRUE(ui().ScriptDone());
    EXPECT_EQ(Snapshot(sb.modsHost), before);
}

TEST_F(EditModInfoTest, WithNoModsTheBoxStaysEmpty) {
    ASSERT_TRUE(Start());
    Open();
    EXPECT_EQ(editor().cboMod.ListCount(), 0);
    EXPECT_EQ(Rows(main().lstMods), std::vector<std::string>{"(No mods found.)"});
    ui().Answer(forms::vbOK, "Please select a mod.");
    editor().cmdMakeFile.Click();
    EXPECT_TRUE(ui().ScriptDone());
}

TEST_F(EditModInfoTest, ClearEmptiesEveryBoxAndThePreviewsFallBack) {
    WriteFile(sb.Mods("Alpha/ModInfo.txt"), Complete);
    ASSERT_TRUE(Start());
    Open();
    Open();
    ASSERT_EQ(Boxes()[0], "Ann");
    editor().txtAuthor.SetText("Bob");
    editor().cmdClear.Click();
    EXPECT_EQ(Boxes(), Five(""));
    EXPECT_EQ(Previews(), (std::vector<std::string>{"Ann", "Faster ships", "2.0", "Credits", "Thanks"}));
}
