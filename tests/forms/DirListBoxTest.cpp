// The folder list over a sandbox on disk: path rules and the sub-folders it shows.

#include <gtest/gtest.h>

#include "forms/Forms.h"
#include "support/Sandbox.h"

namespace {

using forms::Design;
using testsupport::MakeDirs;
using testsupport::WriteFile;

class FolderForm : public forms::Form {
public:
    FolderForm() : Form("frmFolder", Design().At(0, 0, 3000, 3000)) {}
    forms::DirListBox dirDirectory{*this, "dirDirectory", Design().At(0, 0, 3000, 3000)};
};

class DirListBoxTest : public ::testing::Test {
protected:
    DirListBoxTest() {
        MakeDirs(sb.Game("odf"));
        MakeDirs(sb.Mods("Beta"));
        MakeDirs(sb.Mods("alpha"));
        WriteFile(sb.Mods("notes.txt"), "not a folder");
        form.dirDirectory.onChange = [this] { ++changes; };
    }
    testsupport::Sandbox sb;
    FolderForm form;
    int changes = 0;
};

TEST_F(DirListBoxTest, StartsInTheProgramFolder) {
    EXPECT_EQ(form.dirDirectory.Path(), R"(D:\Tarvelle)");
}

TEST_F(DirListBoxTest, PathTakesTheStoredCaseWithoutTrailingBackslash) {
    const std::pair<const char*, const char*> cases[] = {
        {R"(c:\games\CORVANE\odf\)", R"(C:\Games\Corvane\odf)"},
        {R"(C:\Games\Corvane)", R"(C:\Games\Corvane)"},
        {R"(d:\tarvelle\MODS\..)", R"(D:\Tarvelle)"},
        {R"(D:\)", R"(D:\)"},
        {R"(c:/games//corvane)", R"(C:\Games\Corvane)"},
    };
    for (const auto& [given, stored] : cases) {
        SCOPED_TRACE(given);
        EXPECT_TRUE(form.dirDirectory.SetPath(given));
        EXPECT_EQ(form.dirDirectory.Path(), stored);
    }
}

TEST_F(DirListBoxTest, ChangeRaisedOnlyWhenThePathDiffers) {
    ASSERT_TRUE(form.dirDirectory.SetPath(R"(C:\Games\Corvane\odf)"));
    EXPECT_TRUE(form.dirDirectory.SetPath(R"(C:\GAMES\corvane\ODF\)"));
    EXPECT_EQ(changes, 1);
}

TEST_F(DirListBoxTest, MissingFolderOrAFileIsRefused) {
    ASSERT_TRUE(form.dirDirectory.SetPath(R"(C:\Games\Corvane)"));
    for (const char* bad : {R"(C:\Games\Corvane\missing)", R"(D:\Tarvelle\mods\notes.txt)", R"(Q:\)", ""}) {
        EXPECT_FALSE(form.dirDirectory.SetPath(bad)) << bad;
        EXPECT_EQ(form.dirDirectory.Path(), R"(C:\Games\Corvane)");
    }
    EXPECT_EQ(changes, 1);
}

TEST_F(DirListBoxTest, SubFoldersAreFoldersOnlyInListingOrder) {
    ASSERT_TRUE(form.dirDirectory.SetPath(R"(D:\Tarvelle\mods)"));
    EXPECT_EQ(form.dirDirectory.SubFolders(), (std::vector<std::string>{"alpha", "Beta"}));
    ASSERT_TRUE(form.dirDirectory.SetPath(R"(D:\Tarvelle\mods\alpha)"));
    EXPECT_TRUE(form.dirDirectory.SubFolders().empty());
}

TEST_F(DirListBoxTest, ReloadStartsAgainInTheProgramFolder) {
    ASSERT_TRUE(form.dirDirectory.SetPath(R"(C:\Games\Corvane)"));
    form.Unload();
    EXPECT_EQ(form.dirDirectory.Path(), R"(D:\Tarvelle)");
}

}  // namespace
