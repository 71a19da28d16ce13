// The compatibility checker, driven as a user drives it.

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "inspect/frmCompatability.h"
#include "support/ToolTest.h"

using namespace testsupport;

namespace {

class CompatabilityTest : public ToolTest {
protected:
    inspect::FrmCompatability& checker() { return inspect::frmCompatability(); }

    void Open() {
        ASSERT_TRUE(Start());
        main().menuModCompatablility.Click();
        ASSERT_TRUE(checker().Visible());
    }
    // Chooses a row in each list by its index (-1: none) and presses the button.
    void CheckRows(int first, int second) {
        checker().lstBox1.SetListIndex(first);
        checker().lstBox2.SetListIndex(second);
        checker().cmdCheck.Click();
    }
    static int RowOf(const forms::ListBox& list, const std::string& text, int from = 0) {
        for (int i = from; i < list.ListCount(); ++i)
            if (list.List(i) == text) return i;
        return -1;
    }
    // Checks two rows chosen by text and finishes as the timer does.
    std::string Check(const std::string& first, const std::string& second) {
        CheckRows(RowOf(checker().lstBox1, first), RowOf(checker().lstBox2, second));
        checker().timAfter.Tick();
        return checker().lstIncompatable.Text();
    }
};

TEST_F(CompatabilityTest, ListsTheGameRowModsAndAddonsInBothLists) {
    MakeDirs(sb.Mods("beta"));
    MakeDirs(sb.Mods("Alpha/Addon/Extra"));
    WriteFile(sb.Mods("loose.txt"), "x");
    Open();
    const std::vector<std::string> rows{"(Corvane Directory)", "Alpha", "    Extra", "beta"};
    EXPECT_EQ(Rows(checker().lstBox1), rows);
    EXPECT_EQ(Rows(checker().lstBox2), rows);
    EXPECT_TRUE(main().menuModCompatablility.Checked());
    EXPECT_EQ(checker().frameMods.Caption(), "Choose two different mods to check their compatabiliy ");

    checker().Unload();
    EXPECT_FALSE(main().menuModCompatablility.Checked());
}

TEST_F(CompatabilityTest, WrongSelectionsAreAnsweredAndNothingElseChanges) {
    MakeDirs(sb.Mods("Alpha"));
    MakeDirs(sb.Mods("Beta"));
    Open();
    struct Case { int first, second; std::string text, title; };
    for (const Case& c : std::vector<Case>{
             {-1, -1, "Please select two mods.", "Select two mods"},
             {1, 1, "Please select two different mods.", "Same mod"},
             {0, 0, "Please select two different mods.", "Same mod"},
             {-1, 2, "Please select a mod in the first box.", "Select a mod"},
             {1, -1, "Please select a mod in the second box.", "Select a mod"}}) {
        ui().shown.clear();
        ui().Answer(forms::vbOK, c.text);
        CheckRows(c.first, c.second);
        ASSERT_EQ(ui().shown.size(), 1u) << c.text;
        EXPECT_EQ(ui().shown[0].title, c.title);
        EXPECT_EQ(ui().shown[0].style, forms::vbOKOnly | forms::vbExclamation);
        EXPECT_EQ(checker().lblMod1.Caption(), "Mods:");
        EXPECT_TRUE(checker().cmdCheck.Enabled());
    }
}

TEST_F(CompatabilityTest, AModAgainstTheGameListsWhatItReplacesInAnyCase) {
    WriteFile(sb.Game("odf/ships/a.odf"), "g");
    WriteFile(sb.Game("odf/ships/B.odf"), "g");
    WriteFile(sb.Game("readme.txt"), "g");
    WriteFile(sb.Mods("Alpha/odf/ships/c.odf"), "m");
    WriteFile(sb.Mods("Alpha/odf/ships/b.ODF"), "m");
    WriteFile(sb.Mods("Alpha/odf/ships/a.odf"), "m");
    WriteFile(sb.Mods("Alpha/README.TXT"), "m");
    Open();
    EXPECT_EQ(Check("Alpha", "(Corvane Directory)"), "odf\\ships\\a.odf\r\nodf\\ships\\b.ODF\r\nREADME.TXT")
        << "folder order, the root last; listing order inside a folder";
    EXPECT_EQ(checker().lblMod1.Caption(), "Mods: Alpha and");
    EXPECT_EQ(checker().lblMod2.Caption(), "           (Corvane Directory)");
    EXPECT_TRUE(checker().lstIncompatable.Locked());
    EXPECT_EQ(checker().lstIncompatable.SelStart(), 0);
    EXPECT_FALSE(checker().timAfter.Enabled());

    // The game first: its own spelling is reported.
    EXPECT_EQ(Check("(Corvane Directory)", "Alpha"), "odf\\ships\\a.odf\r\nodf\\ships\\B.odf\r\nreadme.txt");
}

TEST_F(CompatabilityTest, OnlyKnownFoldersCountAndTheModsOwnFilesNeverMatch) {
    for (const std::string mod : {"Alpha", "Beta"}) {
        WriteFile(sb.Mods(mod + "/odf/ships/deeper/x.odf"), "x");   // not a known folder
        WriteFile(sb.Mods(mod + "/Backup/odf/ships/y.odf"), "x");
        WriteFile(sb.Mods(mod + "/Addon/Extra/odf/ships/z.odf"), "x");
        WriteFile(sb.Mods(mod + "/ModInfo.txt"), "x");
        WriteFile(sb.Mods(mod + "/ModPic.bmp"), "x");
        WriteFile(sb.Mods(mod + "/odf/ModPic.jpg"), "x");
    }
    WriteFile(sb.Mods("Alpha/modpic.bmp"), "x");   // not the exact name: it counts
    WriteFile(sb.Mods("Beta/MODPIC.BMP"), "x");
    Open();
    EXPECT_EQ(Check("Alpha", "Beta"), "modpic.bmp");

    WriteFile(sb.Mods("Beta/ModInfo.txt"), "x");
    std::remove(sb.Mods("Alpha/modpic.bmp").c_str());
    EXPECT_EQ(Check("Alpha", "Beta"), "(Mods are compatable)");
}

TEST_F(CompatabilityTest, AFirstSideOfMoreThan150FilesShowsTheBarWhileItChecks) {
    for (int files : {150, 151}) {
        std::string mod = "Mod" + std::to_string(files);
        for (int i = 0; i < files; ++i) WriteFile(sb.Mods(mod + "/sprites/f" + std::to_string(i) + ".tga"), "x");
    }
    WriteFile(sb.Mods("Other/sprites/f7.tga"), "x");
    Open();
    const forms::Twips height = checker().lstBox1.Height();
    for (int files : {150, 151}) {
        std::vector<std::string> seen;
        checker().lstIncompatable.onChange = [&] {
            const auto& c = checker();
            seen.push_back(c.lstIncompatable.Text() + (c.pgbProgress.Visible() ? " bar" : "") +
                           (c.lstBox1.Enabled() ? "" : " off") +
                           (c.lstBox1.Height() < height ? " short" : "") + (c.cmdCheck.Enabled() ? "" : " busy"));
        };
        EXPECT_EQ(Check("Mod" + std::to_string(files), "Other"), "Sprites\\f7.tga");
        const std::vector<std::string> expected =
            files == 151 ? std::vector<std::string>{"(Checking compatability.) bar off short busy", " bar off short busy",
                                                    "Sprites\\f7.tga bar off short busy"}
                         : std::vector<std::string>{"Sprites\\f7.tga busy"};
        EXPECT_EQ(seen, expected) << files;
        EXPECT_FALSE(checker().pgbProgress.Visible());
        EXPECT_EQ(checker().pgbProgress.Value(), 100);
        EXPECT_TRUE(checker().lstBox1.Enabled());
        EXPECT_EQ(checker().lstBox1.Height(), height);
        EXPECT_EQ(checker().lstBox2.Height(), height);
        EXPECT_EQ(forms::App().LockedWindow(), 0);
    }
}

TEST_F(CompatabilityTest, StartsFromDoubleClickAndEnterButNoOtherKey) {
    WriteFile(sb.Mods("Alpha/sprites/a.tga"), "x");
    WriteFile(sb.Mods("Beta/sprites/A.TGA"), "x");
    Open();
    checker().lstBox1.SetListIndex(1);
    checker().lstBox2.SetListIndex(2);
    int key = 'a';
    checker().lstBox2.onKeyPress(key);
    EXPECT_EQ(checker().lblMod1.Caption(), "Mods:");
    key = 13;
    checker().lstBox2.onKeyPress(key);
    EXPECT_EQ(checker().lstIncompatable.Text(), "Sprites\\a.tga");

    checker().lstIncompatable.SetLocked(false);
    checker().lstIncompatable.SetText("");
    checker().lstBox1.onDblClick();
    EXPECT_EQ(checker().lstIncompatable.Text(), "Sprites\\a.tga");
}

TEST_F(CompatabilityTest, SidesAreTheirModPathsSoLikeNamedAddonsCompare) {
    WriteFile(sb.Mods("Alpha/Addon/Extra/sprites/a.tga"), "x");
    WriteFile(sb.Mods("Beta/Addon/Extra/sprites/a.tga"), "x");
    ASSERT_TRUE(Start());
    // The main list's current row is Beta's addon: the checker starts on that row.
    main().lstMods.SetListIndex(RowOf(main().lstMods, "    Extra", RowOf(main().lstMods, "Beta")));
    main().menuModCompatablility.Click();
    const auto& list1 = checker().lstBox1;
    EXPECT_EQ(list1.ListIndex(), RowOf(list1, "    Extra", RowOf(list1, "Beta")));
    EXPECT_EQ(checker().lstBox2.ListIndex(), -1);

    checker().lstBox2.SetListIndex(RowOf(checker().lstBox2, "    Extra"));   // Alpha's
    checker().cmdCheck.Click();
    checker().timAfter.Tick();
    EXPECT_EQ(checker().lstIncompatable.Text(), "Sprites\\a.tga");
    EXPECT_EQ(checker().lblMod1.Caption(), "Mods: Extra and");
}

TEST_F(CompatabilityTest, ASideWhoseFolderWentAwayIsToldAndNothingChanges) {
    WriteFile(sb.Mods("Alpha/sprites/a.tga"), "x");
    WriteFile(sb.Mods("Beta/sprites/a.tga"), "x");
    Open();
    std::filesystem::remove_all(sb.Mods("Beta"));
    ui().Answer(forms::vbOK, "The folder of Beta no longer exists. Please check to see if it has been renamed or moved.");
    CheckRows(1, 2);
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Folder not found.");
    EXPECT_EQ(ui().shown[0].style, forms::vbOKOnly | forms::vbExclamation);
    EXPECT_EQ(checker().lblMod1.Caption(), "Mods:");
    EXPECT_EQ(checker().lstIncompatable.Text(), "");
}

TEST_F(CompatabilityTest, AKnownFolderThatCannotBeReadEndsTheCheckInsteadOfPassingForCompatible) {
    WriteFile(sb.Mods("Alpha/sprites/a.tga"), "x");
    WriteFile(sb.Mods("Beta/sprites/a.tga"), "x");
    Open();
    PermissionsObeyed obeyed;
    if (!obeyed.ok()) GTEST_SKIP() << "file permissions cannot be made to count";
    ::chmod(sb.Mods("Beta/sprites").c_str(), 0000);
    ui().Answer(forms::vbOK, "Error: The folder " + sb.programWin + "\\mods\\Beta\\Sprites\\ could not be read.");
    CheckRows(1, 2);
    ::chmod(sb.Mods("Beta/sprites").c_str(), 0755);
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Error!");
    EXPECT_FALSE(checker().timAfter.Enabled()) << "no verdict";
    EXPECT_TRUE(checker().cmdCheck.Enabled());
}

TEST_F(CompatabilityTest, AnErrorDuringTheCheckIsShownAndTheWindowComesBack) {
    for (int i = 0; i < 160; ++i) WriteFile(sb.Mods("Alpha/sprites/f" + std::to_string(i) + ".tga"), "x");
    WriteFile(sb.Mods("Beta/sprites/f1.tga"), "x");
    Open();
    const forms::Twips height = checker().lstBox1.Height();
    checker().lstIncompatable.onChange = [&] {
        if (checker().lstIncompatable.Text() == "Sprites\\f1.tga") throw std::bad_alloc();
    };
    ui().Answer(forms::vbOK);
    CheckRows(1, 2);
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].text,
              "Error: Out of memory. Please select two smaller mods or put the larger mod in the second box.");
    EXPECT_EQ(ui().shown[0].title, "Error!");
    EXPECT_EQ(ui().shown[0].style, forms::vbOKOnly | forms::vbCritical);
    EXPECT_TRUE(checker().cmdCheck.Enabled());
    EXPECT_TRUE(checker().lstBox1.Enabled());
    EXPECT_TRUE(checker().lstBox2.Enabled());
    EXPECT_FALSE(checker().pgbProgress.Visible());
    EXPECT_EQ(checker().lstBox1.Height(), height);
    EXPECT_FALSE(checker().timAfter.Enabled());
    EXPECT_EQ(forms::App().LockedWindow(), 0);

    checker().lstIncompatable.onChange = [] { throw std::runtime_error("Disk gone"); };
    ui().Answer(forms::vbOK, "Error: Disk gone.");
    CheckRows(1, 2);
    EXPECT_TRUE(ui().ScriptDone());
}

}  // namespace
