// The analyzer's file commands: the list's popup menu, its keys, Copy, Paste and Remove.
#include <gtest/gtest.h>

#include "AnalyzerFixture.h"

using namespace testsupport;

namespace {

constexpr int CtrlC = 3, CtrlD = 4, CtrlV = 22, Enter = 13;
constexpr forms::Twips Row = 197;   // inside the first row of the headless list

class AnalyzerFilesTest : public AnalyzerTest {
protected:
    void SetUp() override {
        WriteFile(sb.Mods("Alpha/odf/a.odf"), "alpha a");
        WriteFile(sb.Mods("Alpha/odf/b.odf"), "alpha b");
        MakeDirs(sb.Mods("Beta/odf"));
        StartAndOpen();
        ClickNode("odf0");
    }
    // What the last popup showed: each item's caption, with '-' for a grey item and nothing
    // for a hidden one; the default item in brackets.
    std::string LastMenu() {
        if (ui().popups.empty()) return "none";
        const auto& popup = ui().popups.back();
        std::string out;
        for (forms::Menu* item : popup.menu->Items()) {
            if (!item->Visible()) continue;
            std::string caption = item->Caption() + (item->Enabled() ? "" : "-");
            out += (out.empty() ? "" : " ") + (item == popup.defaultItem ? "[" + caption + "]" : caption);
        }
        return out;
    }
};

}  // namespace

TEST_F(AnalyzerFilesTest, RightClickSelectsTheRowAndOffersTheMenu) {
    PressOnList(forms::vbRightButton, Row + 1);   // the second row
    EXPECT_EQ(an().lstFiles.Text(), "b.odf");
    EXPECT_EQ(LastMenu(), "[&Open] &Remove &Copy &Paste-") << "nothing copied yet";

    Key(CtrlC);
    PressOnList(forms::vbRightButton, 5);
    EXPECT_EQ(an().lstFiles.Text(), "a.odf");
    EXPECT_EQ(LastMenu(), "[&Open] &Remove &Copy &Paste");

    const auto popups = ui().popups.size();
    PressOnList(forms::vbLeftButton, 5 * Row);   // below the last row
    EXPECT_EQ(an().lstFiles.ListIndex(), -1);
    EXPECT_EQ(ui().popups.size(), popups) << "no menu for the left button";
    PressOnList(forms::vbRightButton, 5 * Row);
    EXPECT_EQ(LastMenu(), "&Paste") << "below the rows, Paste alone";

    ClickNode("Beta");
    PressOnList(forms::vbRightButton, 5);
    EXPECT_EQ(LastMenu(), "[&Open-] &Remove- &Copy- &Paste") << "on the no-files row";
}

TEST_F(AnalyzerFilesTest, NoMenuBelowTheRowsBeforeAnyCopy) {
    PressOnList(forms::vbRightButton, 5 * Row);
    EXPECT_EQ(LastMenu(), "none");
}

TEST_F(AnalyzerFilesTest, CopyInOneModPasteBelowTheRowsOfAnother) {
    SelectFile("b.odf");
    Key(CtrlC);
    EXPECT_EQ(an().CopiedFilePath, ModPath("Alpha/odf/b.odf"));
    EXPECT_FALSE(Exists(sb.Mods("Beta/odf/b.odf"))) << "Copy only remembers";
    ClickNode("odf1");   // Beta is row 1
    PressOnList(forms::vbRightButton, 5 * Row);
    an().menuLstFilesRightPaste.Click();
    EXPECT_EQ(ReadFile(sb.Mods("Beta/odf/b.odf")), "alpha b");
    EXPECT_EQ(Files(), std::vector<std::string>{"b.odf"});
}

TEST_F(AnalyzerFilesTest, PasteOntoANameThatIsThereShowsTheMessageAndCopiesNothing) {
    WriteFile(sb.Mods("Beta/odf/B.ODF"), "beta's own");
    SelectFile("b.odf");
    Key(CtrlC);
    ui().Answer(forms::vbOK, "File already exists.");
    Key(CtrlV);   // into the folder it came from
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].style, forms::vbOKOnly | forms::vbExclamation);
    EXPECT_EQ(ui().shown[0].title, "File exists");

    // After a rebuild the list is empty, and the name is there in another case.
    ClickNode("odf1");
    main().cmdRefreshClick("True", "True", "True");
    ASSERT_TRUE(Files().empty());
    ui().Answer(forms::vbOK, "File already exists.");
    Key(CtrlV);
    EXPECT_EQ(ui().shown.size(), 2u);
    EXPECT_EQ(ReadFile(sb.Mods("Beta/odf/B.ODF")), "beta's own");
    EXPECT_EQ(Files(), std::vector<std::string>{"B.ODF"}) << "listed again";
}

TEST_F(AnalyzerFilesTest, AFileMadeAfterTheListingIsNeverOverwritten) {
    SelectFile("a.odf");
    Key(CtrlC);
    ClickNode("odf1");
    WriteFile(sb.Mods("Beta/odf/a.odf"), "made meanwhile");
    ui().Answer(forms::vbOK, "File already exists.");
    Key(CtrlV);
    EXPECT_EQ(ReadFile(sb.Mods("Beta/odf/a.odf")), "made meanwhile");
}

TEST_F(AnalyzerFilesTest, PasteAfterReopeningGoesToTheLastClickedFolder) {
    SelectFile("a.odf");
    Key(CtrlC);
    ClickNode("odf1");
    an().Unload();
    Open();
    ASSERT_TRUE(Files().empty());
    Key(CtrlV);
    EXPECT_EQ(ReadFile(sb.Mods("Beta/odf/a.odf")), "alpha a");
    EXPECT_EQ(Files(), std::vector<std::string>{"a.odf"});
}

TEST_F(AnalyzerFilesTest, RemoveIsAtOnceAndAGoneCopyGreysPaste) {
    SelectFile("a.odf");
    Key(CtrlC);
    SelectFile("a.odf");
    Key(CtrlD);
    EXPECT_TRUE(ui().shown.empty()) << "no question";
    EXPECT_FALSE(Exists(sb.Mods("Alpha/odf/a.odf")));
    EXPECT_EQ(Files(), std::vector<std::string>{"b.odf"});
    EXPECT_EQ(an().lstFiles.ListIndex(), -1);

    PressOnList(forms::vbRightButton, 5);
    EXPECT_EQ(LastMenu(), "[&Open] &Remove &Copy &Paste-");
    Key(CtrlV);
    EXPECT_EQ(Files(), std::vector<std::string>{"b.odf"}) << "nothing copied, listed again";
    EXPECT_EQ(an().lstFiles.Text(), "b.odf") << "the selected row is selected again";
}

TEST_F(AnalyzerFilesTest, KeysNeedASelectedFile) {
    an().lstFiles.SetListIndex(-1);
    for (int key : {CtrlC, CtrlD, Enter}) Key(key);
    EXPECT_TRUE(an().CopiedFilePath.empty());
    EXPECT_EQ(Files(), (std::vector<std::string>{"a.odf", "b.odf"}));
    EXPECT_TRUE(sb.shell().opened.empty());
    Key(CtrlV);   // nothing copied: harmless
    EXPECT_EQ(Files(), (std::vector<std::string>{"a.odf", "b.odf"}));

    SelectFile("b.odf");
    an().menuLstFilesRightOpen.Click();
    EXPECT_EQ(sb.shell().opened, std::vector<std::string>{ModPath("Alpha/odf/b.odf")});
}
