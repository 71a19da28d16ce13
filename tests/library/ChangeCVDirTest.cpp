// The game-folder window opened from the Manager menu.

#include "support/LibraryTest.h"

using namespace testsupport;

namespace {

class ChangeCVDirTest : public LibraryTest {
protected:
    void SetUp() override {
        MakeDirs(sb.root + "/d/Games/Corvane");
        MakeDirs(sb.root + "/d/игры/škoda/Corvane");
        ASSERT_TRUE(Start());
        main().modChangeCVDirectory.Click();
    }
    library::FrmChangeCVDir& w() { return chooser(); }
};

TEST_F(ChangeCVDirTest, OpensTickedOnTheCurrentFolder) {
    EXPECT_TRUE(main().modChangeCVDirectory.Checked());
    EXPECT_TRUE(w().Visible());
    EXPECT_EQ(w().lblCurrent.Caption(), sb.gameWin);
    EXPECT_EQ(w().dirListBox.Path(), sb.gameWin);
    EXPECT_EQ(w().txtDir.Text(), sb.gameWin);
    EXPECT_EQ(w().lblChangeCVInfo.Caption().find(
                  "Info: This is the directory that the mod(s) will be installed to. D:\\Program Files\\Kelbrix\\"),
              0u);
}

struct FolderCase {
    const char* name;
    const char* typed;
    const char* gameFolder;   // CVDirectory afterwards
    int beeps;
    bool applyEnabled;
    friend void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }
};

class FolderCheck : public ChangeCVDirTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(FolderCheck, Apply) {
    const auto& c = GetParam();
    w().txtDir.SetText(c.typed);
    const int beeps = ui().beeps;

    w().cmdApply.Click();

    EXPECT_EQ(main().CVDirectory, c.gameFolder);
    EXPECT_EQ(w().lblCurrent.Caption(), c.gameFolder);
    EXPECT_EQ(ui().beeps - beeps, c.beeps);
    EXPECT_EQ(w().cmdApply.Enabled(), c.applyEnabled);
}

const char* const Game = R"(C:\Games\Corvane)";
const char* const Other = R"(D:\Games\Corvane)";

INSTANTIATE_TEST_SUITE_P(
    Cases, FolderCheck,
    ::testing::Values(FolderCase{"TrailingBackslashDropped", R"(D:\Games\Corvane\)", Other, 0, false},
                      FolderCase{"OnlyTheLastNameNeedsItsCase", R"(d:\games\Corvane)", R"(d:\games\Corvane)", 0, true},
                      FolderCase{"WrongCaseRefused", R"(D:\games\corvane)", Game, 0, true},
                      FolderCase{"UnicodeNamesInAnyCase", R"(D:\ИГРЫ\ŠKODA\Corvane)", R"(D:\ИГРЫ\ŠKODA\Corvane)", 0, true},
                      FolderCase{"DriveRootBeeps", R"(D:\)", Game, 1, true},
                      FolderCase{"EmptyBeeps", "", Game, 1, true},
                      FolderCase{"TwoBackslashesBeep", R"(D:\Games\Corvane\\)", Game, 1, true},
                      FolderCase{"WildcardRefused", R"(D:\Games\Corv*)", Game, 0, true},
                      FolderCase{"MissingFolderRefused", R"(D:\Games\Nowhere)", Game, 0, true},
                      FolderCase{"SameFolderLeavesApplyEnabled", R"(C:\Games\Corvane)", Game, 0, true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ChangeCVDirTest, TrailingBackslashIsRemovedFromTheText) {
    w().txtDir.SetText(R"(D:\Games\Corvane\)");
    w().cmdApply.Click();
    EXPECT_EQ(w().txtDir.Text(), Other);
    EXPECT_EQ(w().dirListBox.Path(), Other);
}

TEST_F(ChangeCVDirTest, OkClosesWithAKnownFolderEvenWhenRefused) {
    w().txtDir.SetText(R"(D:\Games\Nowhere)");
    w().cmdOK.Click();
    EXPECT_FALSE(w().IsLoaded());
    EXPECT_FALSE(main().modChangeCVDirectory.Checked());
    EXPECT_EQ(main().CVDirectory, Game);
}

TEST_F(ChangeCVDirTest, OkWithAnEmptyLastPartOnlyBeeps) {
    w().txtDir.SetText(R"(D:\)");
    w().cmdOK.Click();
    EXPECT_TRUE(w().IsLoaded());
    EXPECT_EQ(ui().beeps, 1);
}

TEST_F(ChangeCVDirTest, CancelAndTheCloseBoxCloseOnceAFolderIsKnown) {
    w().cmdCancel.Click();
    EXPECT_FALSE(w().IsLoaded());
    main().modChangeCVDirectory.Click();
    w().UserClose();
    EXPECT_FALSE(w().IsLoaded());
    EXPECT_FALSE(main().modChangeCVDirectory.Checked());
}

}  // namespace
