// The installer window as a user drives it: choose a mod, tick types and files, press the
// buttons, read the box, and look at the mod folder.

#include <filesystem>
#include <string>
#include <vector>

#include "installer/frmInstaller.h"
#include "support/ToolTest.h"

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

const std::string Ship = "#include \"const.odf\"\r\n";

class FrmInstallerTest : public ToolTest {
protected:
    void Loose(const std::string& rel, const std::string& content = "") { WriteFile(sb.Mods("Mod/" + rel), content); }
    std::string Host(const std::string& rel) { return sb.Mods("Mod/" + rel); }

    installer::FrmInstaller& Open() {
        EXPECT_TRUE(Start());
        main().menuManagerFileInstaller.Click();
        return w();
    }
    installer::FrmInstaller& w() { return installer::frmInstaller(); }

    // Row texts with their ticks: "+a.bzn" ticked, "-b.bzn" not.
    static std::vector<std::string> Ticks(forms::CheckListBox& list) {
        std::vector<std::string> out;
        for (int r = 0; r < list.ListCount(); ++r) out.push_back((list.Checked(r) ? "+" : "-") + list.List(r));
        return out;
    }
    void ShowType(const std::string& row) { w().lstFolders.SetText(row); }
    // A click on a row's box, as the user ticks it.
    static void ClickBox(forms::CheckListBox& list, const std::string& row) {
        for (int r = 0; r < list.ListCount(); ++r)
            if (list.List(r) == row) return list.SetChecked(r, !list.Checked(r));
        ADD_FAILURE() << "no row " << row;
    }
    std::vector<bool> Buttons() {
        return {w().cmdSelectAll.Enabled(), w().cmdSelectNone.Enabled(), w().cmdInstall.Enabled()};
    }
    // Presses Install Files and answers its box, which must read `message`.
    void Install(const std::string& message) {
        ui().Answer(forms::vbOK, message);
        const auto before = ui().shown.size();
        w().cmdInstall.Click();
        ASSERT_EQ(ui().shown.size(), before + 1);
        EXPECT_EQ(ui().shown.back().text, message);
        EXPECT_EQ(ui().shown.back().style, forms::vbOKOnly);
        EXPECT_EQ(ui().shown.back().title, "Corvane Tarvelle");
    }
};

TEST_F(FrmInstallerTest, OpensFromTheMenuWithTheFirstModScannedAndClosesWithItsTick) {
    Loose("a.bzn");
    WriteFile(sb.Mods("alpha/x.tga"), "");
    WriteFile(sb.Mods("file in mods.bzn"), "");
    auto& win = Open();
    EXPECT_TRUE(main().menuManagerFileInstaller.Checked());
    EXPECT_TRUE(win.Visible());
    EXPECT_EQ(forms::App().ActiveForm(), &win);
    EXPECT_EQ(win.Caption(), "Install files");
    EXPECT_EQ(Rows(win.lstChooser), (std::vector<std::string>{"alpha", "Mod"}));
    EXPECT_EQ(win.lstChooser.Text(), "alpha");
    EXPECT_EQ(Ticks(win.lstFolders), std::vector<std::string>{"+Textures\\Rgb"});

    EXPECT_EQ(win.cboBox.ListCount(), 18);
    EXPECT_EQ(win.cboBox.Text(), "Bzn");
    EXPECT_EQ(win.lblHelp.Caption(), "Files included: *.bzn\r\nCopied to: bzn");
    win.cboBox.SetText("shipimages");
    EXPECT_EQ(win.cboBox.Text(), "ShipImages");
    EXPECT_EQ(win.lblHelp.Caption(), "Files included: (filename).bmp when (filename).odf exists\r\n"
                                     "Copied to: bitmaps\\AdmiralsLog\\ShipImages");

    win.lstChooser.onDblClick();
    EXPECT_EQ(sb.shell().opened.back(), "D:\\Tarvelle\\mods\\alpha");

    win.UserClose();
    EXPECT_FALSE(win.IsLoaded());
    EXPECT_FALSE(main().menuManagerFileInstaller.Checked());
}

TEST_F(FrmInstallerTest, NoModsAtAll) {
    auto& win = Open();
    EXPECT_EQ(Rows(win.lstChooser), std::vector<std::string>{"(No mods found.)"});
    win.cmdInstall.Click();   // no mod chosen: nothing at all
    EXPECT_TRUE(ui().shown.empty());
    win.lstChooser.SetText("(No mods found.)");
    EXPECT_EQ(win.lstFolders.ListCount(), 0);
    win.cmdSelectAll.Click();
    win.cmdSelectNone.Click();
    EXPECT_EQ(win.lstFolders.ListCount(), 0);
    Install("No files installed.");
    EXPECT_FALSE(Exists(sb.Mods("(No mods found.)")));
}

TEST_F(FrmInstallerTest, OneBznFile) {
    Loose("a.bzn");
    auto& win = Open();
    EXPECT_EQ(Ticks(win.lstFolders), std::vector<std::string>{"+Bzn"});
    EXPECT_EQ(win.lstFolders.ListIndex(), 0);
    EXPECT_EQ(Ticks(win.lstFiles), std::vector<std::string>{"+a.bzn"});
    EXPECT_EQ(win.Width(), 8160);
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, true, true}));
}

TEST_F(FrmInstallerTest, NothingOfAnyType) {
    Loose("notes.txt");
    Loose(".hidden.bzn");
    MakeDirs(Host("sub.bzn"));
    auto& win = Open();
    EXPECT_EQ(Ticks(win.lstFolders), std::vector<std::string>{"-(None)"});
    EXPECT_EQ(win.lstFiles.ListCount(), 0);
    EXPECT_EQ(win.Width(), 5475);
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, false, false}));
    ShowType("(None)");
    EXPECT_EQ(win.lstFiles.ListCount(), 0);
}

TEST_F(FrmInstallerTest, FileTicksAndTypeTicksFollowEachOther) {
    Loose("a.bzn");
    Loose("b.bzn");
    Loose("t.tga");
    auto& win = Open();
    ASSERT_EQ(Ticks(win.lstFolders), (std::vector<std::string>{"+Bzn", "+Textures\\Rgb"}));

    // Every file of the shown type unticked: its row goes; Install stays while another is ticked.
    ClickBox(win.lstFiles, "a.bzn");
    ClickBox(win.lstFiles, "b.bzn");
    EXPECT_EQ(Ticks(win.lstFolders), (std::vector<std::string>{"-Bzn", "+Textures\\Rgb"}));
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, true}));
    ShowType("Textures\\Rgb");
    ClickBox(win.lstFiles, "t.tga");
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, false, false}));

    // One file ticked again ticks its row; the others keep theirs.
    ShowType("Bzn");
    ClickBox(win.lstFiles, "b.bzn");
    EXPECT_EQ(Ticks(win.lstFiles), (std::vector<std::string>{"-a.bzn", "+b.bzn"}));
    EXPECT_EQ(Ticks(win.lstFolders), (std::vector<std::string>{"+Bzn", "-Textures\\Rgb"}));

    // The row's tick goes down to all of its files, both ways.
    ClickBox(win.lstFolders, "Bzn");
    EXPECT_EQ(Ticks(win.lstFiles), (std::vector<std::string>{"-a.bzn", "-b.bzn"}));
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, false, false}));
    ClickBox(win.lstFolders, "Bzn");
    EXPECT_EQ(Ticks(win.lstFiles), (std::vector<std::string>{"+a.bzn", "+b.bzn"}));
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, true}));
}

TEST_F(FrmInstallerTest, TicksOfATypeStayWhenLeftAndGoWhenTheModIsChosenAgain) {
    Loose("a.bzn");
    Loose("b.bzn");
    Loose("t.tga");
    auto& win = Open();
    ClickBox(win.lstFiles, "a.bzn");
    ShowType("Textures\\Rgb");
    ShowType("Bzn");
    EXPECT_EQ(Ticks(win.lstFiles), (std::vector<std::string>{"-a.bzn", "+b.bzn"}));
    win.lstChooser.SetText("Mod");
    EXPECT_EQ(Ticks(win.lstFiles), (std::vector<std::string>{"+a.bzn", "+b.bzn"}));
}

TEST_F(FrmInstallerTest, TickOnARowThatIsNotCurrentGoesToThatRowsFiles) {
    Loose("a.bzn");
    Loose("t.tga");
    Loose("u.tga");
    auto& win = Open();
    ClickBox(win.lstFolders, "Textures\\Rgb");
    EXPECT_EQ(win.lstFolders.Text(), "Textures\\Rgb");
    EXPECT_EQ(Ticks(win.lstFolders), (std::vector<std::string>{"+Bzn", "-Textures\\Rgb"}));
    EXPECT_EQ(Ticks(win.lstFiles), (std::vector<std::string>{"-t.tga", "-u.tga"}));
    Install("1 file installed.");
    EXPECT_TRUE(Exists(Host("bzn/a.bzn")));
    EXPECT_TRUE(Exists(Host("t.tga")));
}

TEST_F(FrmInstallerTest, SelectNoneThenSelectAll) {
    Loose("a.bzn");
    Loose("t.tga");
    Loose("x.aip");
    auto& win = Open();
    ShowType("Textures\\Rgb");
    win.cmdSelectNone.Click();
    EXPECT_EQ(Ticks(win.lstFolders), (std::vector<std::string>{"-Bzn", "-Textures\\Rgb", "-Ai\\Aips"}));
    EXPECT_EQ(win.lstFolders.Text(), "Textures\\Rgb");
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, false, false}));
    win.cmdSelectAll.Click();
    EXPECT_EQ(Ticks(win.lstFolders), (std::vector<std::string>{"+Bzn", "+Textures\\Rgb", "+Ai\\Aips"}));
    EXPECT_EQ(win.lstFolders.Text(), "Textures\\Rgb");
    EXPECT_EQ(Ticks(win.lstFiles), std::vector<std::string>{"+t.tga"});
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, true, true}));
    Install("3 files installed.");
}

TEST_F(FrmInstallerTest, InstallMovesTheTickedFilesAndScansAgain) {
    Loose("a.bzn", "a");
    Loose("b.bzn", "b");
    Loose("bzn/a.bzn", "old");
    auto& win = Open();
    ClickBox(win.lstFiles, "b.bzn");
    Install("1 file installed.");
    EXPECT_EQ(ReadFile(Host("bzn/a.bzn")), "a");
    EXPECT_TRUE(Exists(Host("b.bzn")));
    EXPECT_EQ(Ticks(win.lstFiles), std::vector<std::string>{"+b.bzn"});
    EXPECT_TRUE(win.lstChooser.Enabled() && win.lstFolders.Enabled() && win.lstFiles.Enabled());
    EXPECT_EQ(win.Focused(), &win.lstChooser);
}

TEST_F(FrmInstallerTest, TickedFileGoneSinceTheScan) {
    Loose("a.bzn");
    Loose("b.bzn");
    MakeDirs(Host("Sod"));
    auto& win = Open();
    ClickBox(win.lstFiles, "b.bzn");
    fs::remove(Host("a.bzn"));
    Install("No files installed.");
    EXPECT_TRUE(Exists(Host("b.bzn")));
    EXPECT_FALSE(Exists(Host("bzn")));
    EXPECT_FALSE(Exists(Host("Sod")));
    EXPECT_EQ(Ticks(win.lstFiles), (std::vector<std::string>{"+a.bzn", "-b.bzn"})) << "no rescan";
}

TEST_F(FrmInstallerTest, PictureUntickedByItsName) {
    for (const char* name : {"a.bmp", "a.odf", "a.c.bmp", "a.c.odf"}) Loose(name);
    auto& win = Open();
    ShowType("ShipImages");
    ASSERT_EQ(Ticks(win.lstFiles), (std::vector<std::string>{"+a.bmp", "+a.c.bmp"}));
    ClickBox(win.lstFiles, "a.bmp");
    Install("1 file installed.");
    EXPECT_TRUE(Exists(Host("a.bmp")));
    EXPECT_TRUE(Exists(Host("bitmaps/AdmiralsLog/ShipImages/a.c.bmp")));
}

TEST_F(FrmInstallerTest, WeaponListsTheLowerCasedName) {
    Loose("Phaser1.odf", Ship);
    Loose("B_phas.odf");
    auto& win = Open();
    EXPECT_EQ(Ticks(win.lstFolders), (std::vector<std::string>{"+Odf\\Ships", "+Odf\\Weapons\\Phasers"}));
    EXPECT_EQ(Ticks(win.lstFiles), std::vector<std::string>{"+Phaser1.odf"});
    ClickBox(win.lstFiles, "Phaser1.odf");
    ShowType("Odf\\Weapons\\Phasers");
    EXPECT_EQ(Ticks(win.lstFiles), (std::vector<std::string>{"+b_phas.odf", "+phaser1.odf"}));
    Install("2 files installed.");
    EXPECT_TRUE(Exists(Host("odf/weapons/Phasers/phaser1.odf")));
}

TEST_F(FrmInstallerTest, FailuresAreToldUnderTheCount) {
    Loose("a.bzn");
    Loose("b.tga");
    Loose("c.tga");
    Open();
    sb.platform().files.beforeMove = [](const std::string& from, const std::string&) { return from.ends_with("a.bzn"); };
    Install("1 file installed.\r\n2 files could not be moved.");
}

}  // namespace
