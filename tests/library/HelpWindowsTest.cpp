// The help window, the About window and the list of changes.

#include <set>

#include "support/LibraryTest.h"
#include "library/frmAbout.h"
#include "library/frmChanges.h"
#include "library/frmReadme.h"

using namespace testsupport;

namespace {

class HelpWindowsTest : public LibraryTest {
protected:
    library::FrmReadme& readme() { return library::frmReadme(); }
    library::FrmAbout& about() { return library::frmAbout(); }
    library::FrmChanges& changes() { return library::frmChanges(); }
    void OpenReadme() {
        ASSERT_TRUE(Start());
        main().menuHelpViewReadme.Click();
    }
    void Choose(const std::string& title) {
        for (int i = 0; i < readme().lstChoices.ListCount(); ++i)
            if (modMisc::TrimBlanks(readme().lstChoices.List(i)) == title) return readme().lstChoices.SetListIndex(i);
        FAIL() << "no topic " << title;
    }
};

// ---- Help ---------------------------------------------------------------------------------

TEST_F(HelpWindowsTest, ReadmeOpensAtTheIntroductionWithoutTheMailLabel) {
    OpenReadme();
    EXPECT_EQ(readme().Caption(), "View Readme");
    EXPECT_TRUE(main().menuHelpViewReadme.Checked());
    EXPECT_EQ(readme().lstChoices.Text(), "Introduction");
    EXPECT_EQ(readme().lblDisplay.Caption().rfind("Corvane Tarvelle is a program that allows you", 0), 0u);
    EXPECT_FALSE(readme().lblEmail.Visible());

    readme().Unload();
    EXPECT_FALSE(main().menuHelpViewReadme.Checked());
}

TEST_F(HelpWindowsTest, TheOutlineHasItsRowsIndentedByLevel) {
    OpenReadme();
    const auto rows = Rows(readme().lstChoices);
    ASSERT_EQ(rows.size(), 44u);
    EXPECT_EQ(rows[1], "    Putting a mod into CVT");
    EXPECT_EQ(rows[11], "        Show Find Modified/New files");
    EXPECT_EQ(rows[12], "            File commands");
    EXPECT_EQ(rows[26], "        Corvane");
    EXPECT_EQ(rows[31], "Mod menu");
    EXPECT_EQ(rows[43], "Report a bug/make a suggestion");
}

TEST_F(HelpWindowsTest, EveryTopicShowsATextOfItsOwn) {
    OpenReadme();
    std::set<std::string> texts;
    int prompts = 0;
    for (int i = 0; i < readme().lstChoices.ListCount(); ++i) {
        readme().lstChoices.SetListIndex(i);
        const std::string text = readme().lblDisplay.Caption();
        EXPECT_FALSE(text.empty()) << readme().lstChoices.List(i);
        if (text == "Select a topic below.") ++prompts;
        else EXPECT_TRUE(texts.insert(text).second) << "shared text: " << readme().lstChoices.List(i);
    }
    EXPECT_EQ(prompts, 3) << "Manager menu, Mod menu and Current Mod menu";
    Choose("Corvane");
    EXPECT_EQ(readme().lblDisplay.Caption(),
              "This will start the program named Corvane2.exe in the CV directory and then it closes Tarvelle.");
    Choose("Launch menu");
    EXPECT_EQ(readme().lblDisplay.Caption(), "Select an item in the list below.");
}

TEST_F(HelpWindowsTest, TheMailLabelBelongsToTheBugReportOnly) {
    sb.platform().settings.Save("CV Tarvelle", "Links", "Report Address", "bugs@corvane.example.net");
    OpenReadme();
    Choose("Report a bug/make a suggestion");
    EXPECT_TRUE(readme().lblEmail.Visible());
    EXPECT_EQ(readme().lblEmail.Caption(), "bugs@corvane.example.net");
    EXPECT_EQ(readme().lblDisplay.Caption().rfind("Please send a bug report or suggestion to bugs@corvane.example.net. If", 0),
              0u);

    readme().lblEmail.Click();
    EXPECT_EQ(sb.shell().opened, (std::vector<std::string>{"mailto:bugs@corvane.example.net"}));

    Choose("Find Modified/New files");
    EXPECT_FALSE(readme().lblEmail.Visible());
    EXPECT_EQ(readme().lblDisplay.Caption(),
              "Select a topic below. If you have any questions, email me at bugs@corvane.example.net.");
}

TEST_F(HelpWindowsTest, AddonsNamesTheProgramFolderAtEachChoice) {
    sb.exeFolderHost = sb.root + "/d";
    sb.RebuildPlatform();
    OpenReadme();
    Choose("Addons");
    EXPECT_NE(readme().lblDisplay.Caption().find("in this directory: D:\\mods\\Mossveld\\Addon\\Map pack\\(put files here)."),
              std::string::npos);
    main().ModSelectorDirectory = "E:\\Tools";
    Choose("Addons");
    EXPECT_NE(readme().lblDisplay.Caption().find("directory: E:\\Tools\\mods\\Mossveld"), std::string::npos);
}

TEST_F(HelpWindowsTest, SyntaxShowsItsExampleOnLinesOfTheirOwn) {
    OpenReadme();
    Choose("Syntax");
    EXPECT_NE(readme().lblDisplay.Caption().find("AM/PM). Ex:\r\n\r\nfolder = Textures\\Rgb\\\r\nZpodall.tga;16428;"),
              std::string::npos);
}

// ---- About and Changes --------------------------------------------------------------------

TEST_F(HelpWindowsTest, AboutFadesInOnceAndComesToTheFrontAfterwards) {
    ui().layered = true;
    ASSERT_TRUE(Start());
    ui().opacityLog.clear();
    main().menuHelpAbout.Click();
    EXPECT_TRUE(main().menuHelpAbout.Checked());
    EXPECT_TRUE(about().Visible());
    EXPECT_EQ(about().Caption(), "About Tarvelle");
    EXPECT_EQ(about().lblTitle.Caption(), "Name: Orvanth: Corvane Tarvelle");
    EXPECT_EQ(about().lblVersion.Caption(), "Version 1.2.3");
    EXPECT_NE(about().picIcon.Picture(), nullptr);
    EXPECT_EQ(about().picIcon.Picture(), main().Icon());
    ASSERT_FALSE(ui().opacityLog.empty());
    EXPECT_EQ(ui().opacityLog.front(), 1);
    const auto faded = ui().opacityLog.size();

    main().SetFocus();
    main().menuHelpAbout.Click();
    EXPECT_EQ(ui().opacityLog.size(), faded) << "not faded in again";
    EXPECT_EQ(forms::App().ActiveForm(), &about());

    about().cmdOK.Click();
    EXPECT_FALSE(about().IsLoaded());
    EXPECT_FALSE(main().menuHelpAbout.Checked());
}

TEST_F(HelpWindowsTest, ChangesListsTheTwentyChangesUnderTheVersion) {
    ASSERT_TRUE(Start());
    main().menuHelpChanges.Click();
    EXPECT_TRUE(main().menuHelpChanges.Checked());
    EXPECT_EQ(changes().Caption(), "Changes from last release");
    EXPECT_EQ(changes().lblVersion.Caption(), "Version 1.2.3");
    for (int k = 1; k <= 20; ++k) {
        const forms::Label& label = *changes().lblChanges[k - 1];
        EXPECT_EQ(label.Name(), "lblChanges" + std::to_string(k));
        EXPECT_EQ(label.Top(), 420 + 240 * (k - 1));
        EXPECT_EQ(label.Left(), 120);
        EXPECT_EQ(label.Width(), k == 19 ? 6075 : 6015);
        EXPECT_EQ(label.Height(), 195);
    }
    EXPECT_EQ(changes().lblChanges[0]->Caption(),
              "- Added 'find modified/new files' window. It should really help modders. See readme.");
    EXPECT_EQ(changes().lblChanges[19]->Caption(),
              "- Disabled install button unless mod is not installed (override by deleting backup dir).");
    EXPECT_EQ(changes().Icon(), main().Icon());

    changes().OKButton.Click();
    EXPECT_FALSE(changes().IsLoaded());
    EXPECT_FALSE(main().menuHelpChanges.Checked());
}

}  // namespace
