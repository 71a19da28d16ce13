// The modified/new file finder: its totals, the scan, the result list and the file commands.

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "audit/frmFindModifiedFiles.h"
#include "support/ToolTest.h"
#include "platform/Platform.h"

using namespace testsupport;

namespace {

using forms::vbYes;

class FindModifiedFilesTest : public ToolTest {
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }

    audit::FrmFindModifiedFiles& finder() { return audit::frmFindModifiedFiles(); }
    std::string ListHost() const { return sb.programHost + "/FileList.txt"; }

    // A game file with a time of last change that lies well in the past.
    void PutGame(const std::string& rel, const std::string& content, std::time_t when = 1000000000) {
        WriteFile(sb.Game(rel), content);
        SetTime(rel, when);
    }
    void SetTime(const std::string& rel, std::time_t when) { plat::Files().SetFileDateTime(sb.gameWin + "\\" + rel, when); }
    void Recompile() {
        ui().Answer(vbYes, "recompile the definition file");
        ui().Answer(forms::vbOK, "Compilation complete.");
        main().menuManagerModFilesRecompile.Click();
        ASSERT_TRUE(ui().ScriptDone());
    }
    void Open() { main().menuManagerFindModifiedFiles.Click(); }
    void Scan() { finder().cmdStart.Click(); }
    std::vector<bool> Ticks() {
        std::vector<bool> out;
        for (int i = 0; i < finder().lstList.ListCount(); ++i) out.push_back(finder().lstList.Checked(i));
        return out;
    }
    bool CommandsEnabled() {
        const bool copy = finder().cmdCopy.Enabled();
        EXPECT_EQ(finder().cmdMove.Enabled(), copy);
        EXPECT_EQ(finder().cmdDelete.Enabled(), copy);
        return copy;
    }
    // The usual start: a recompiled game, one file changed and one added, scanned.
    void ScanOneChangedOneAdded() {
        PutGame("odf/ships/frigate.odf", "speed = 10");
        PutGame("odf/ships/cruiser.odf", "speed = 5");
        PutGame("readme.txt", "game");
        Recompile();
        PutGame("odf/ships/frigate.odf", "speed = 140");
        PutGame("odf/ships/carrier.odf", "speed = 6");
        Open();
        Scan();
    }
    std::string Dest() const { return sb.root + "/d/Out"; }
    void UseDestination() {
        MakeDirs(Dest());
        finder().txtPath.SetText("D:\\Out");
    }
};

TEST_F(FindModifiedFilesTest, LoadShowsTheNormalAndCurrentTotals) {
    WriteFile(ListHost(), "\r\nfolder = 'rootdir'\r\n\r\na;10;x\r\nb; 2 0;x\r\nc;x;x\r\n");
    PutGame("odf/a.odf", std::string(1234, 'x'));
    finder().Show();
    EXPECT_EQ(finder().Caption(), "Find Modified/New Files");
    EXPECT_EQ(finder().lblNumberOfFiles.Caption(), "Normal number of files: 3");
    EXPECT_EQ(finder().lblNormalSize.Caption(), "Normal total size: 30 bytes");
    EXPECT_EQ(finder().lblCurNumOfFiles.Caption(), "2");   // with the game's executable
    EXPECT_EQ(finder().lblCurTotalSize.Caption(), "Current total size: 1,241 bytes");
    EXPECT_EQ(finder().lblExtraFiles.Caption(), "Total new files: -6,834");
    EXPECT_FALSE(finder().lblExtraFiles.Visible());
    EXPECT_EQ(finder().Width(), 3915);
    EXPECT_EQ(finder().Height(), 4075);
    EXPECT_EQ(finder().frameChecker.Height(), 2835);
    finder().Unload();

    std::filesystem::remove_all(sb.gameHost);
    MakeDirs(sb.gameHost);
    std::remove(ListHost().c_str());
    finder().Show();
    EXPECT_EQ(finder().lblNumberOfFiles.Caption(), "Normal number of files: 0");
    EXPECT_EQ(finder().lblCurNumOfFiles.Caption(), "");
    EXPECT_EQ(finder().lblCurTotalSize.Caption(), "Current total size:  bytes");
}

TEST_F(FindModifiedFilesTest, AScanRightAfterARecompileFindsNothing) {
    PutGame("odf/ships/frigate.odf", "x");
    PutGame("Textures/Rgb/hull.tga", "y");
    // Names from an old archive, in Windows-1252 bytes rather than UTF-8 (\xB2 is "²").
    PutGame("Textures/Rgb/hull\xB2.tga", "z");
    PutGame("odf/ships/caf\xE9\xB2.odf", "z");
    Recompile();
    Open();
    EXPECT_TRUE(main().menuManagerFindModifiedFiles.Checked());
    Scan();
    EXPECT_EQ(finder().lstList.ListCount(), 0);
    EXPECT_EQ(finder().lblExtraFiles.Caption(), "Total new files found: 0");
    EXPECT_EQ(finder().lblTotalModifiedFiles.Caption(), "Total modified files found: 0");
    EXPECT_EQ(finder().lblGrandTotal.Caption(), "Total modded files: 0");
    // The result layout.
    EXPECT_EQ(finder().cmdStart.Caption(), "Re&scan");
    EXPECT_TRUE(finder().cmdStart.Visible());
    EXPECT_EQ(finder().cmdStart.Top(), finder().frameChecker.Top() + 1980);
    EXPECT_EQ(finder().lblProgress.Caption(), "Path:");
    EXPECT_EQ(finder().lblProgress.Top(), finder().frameChecker.Top() + 2520);
    EXPECT_TRUE(finder().txtPath.Visible());
    EXPECT_TRUE(finder().cmdBrowse.Visible());
    EXPECT_FALSE(finder().cmdCancel.Visible());
    EXPECT_FALSE(finder().pgbStatus.Visible());
    EXPECT_EQ(finder().Width(), 8205);
    EXPECT_EQ(finder().Height(), 4075);
    EXPECT_FALSE(finder().DefinitionTable.has_value());
    EXPECT_EQ(finder().DefaultButton(), &finder().cmdCopy);
}

TEST_F(FindModifiedFilesTest, NewFilesComeFirstThenModifiedInTableAndListingOrder) {
    PutGame("odf/ships/same.odf", "12345");
    PutGame("odf/ships/bigger.odf", "12345");
    PutGame("odf/ships/later.odf", "12345");
    PutGame("odf/ships/gone.odf", "12345");
    PutGame("odf/ships/Case.odf", "12345");
    PutGame("Textures/Rgb/hull.tga", "12345");
    Recompile();
    PutGame("odf/ships/bigger.odf", "123456");                  // larger, same time
    SetTime("odf/ships/later.odf", 1000000001);                 // one second later
    std::remove(sb.Game("odf/ships/gone.odf").c_str());         // listed, not there: not reported
    std::filesystem::rename(sb.Game("odf/ships/Case.odf"), sb.Game("odf/ships/CASE.ODF"));
    PutGame("Textures/Rgb/added.tga", "new");
    PutGame("odf/ships/zz.odf", "new");
    PutGame("odf/ships/aa.odf", "new");
    PutGame("semi;colon.txt", "new");                           // a name the definition file cannot hold
    PutGame("Textures/Rgb/hull.tga", "54321");                  // same size and time: unchanged
    SetTime("Textures/Rgb/hull.tga", 1000000000);
    Open();
    Scan();
    EXPECT_EQ(Rows(finder().lstList), (std::vector<std::string>{
        "odf\\ships\\aa.odf", "odf\\ships\\zz.odf", "Textures\\Rgb\\added.tga", "semi;colon.txt",
        "odf\\ships\\bigger.odf", "odf\\ships\\later.odf"}));
    EXPECT_EQ(Ticks(), std::vector<bool>(6, true));
    EXPECT_EQ(finder().lblExtraFiles.Caption(), "Total new files found: 4");
    EXPECT_EQ(finder().lblTotalModifiedFiles.Caption(), "Total modified files found: 2");
    EXPECT_EQ(finder().lblGrandTotal.Caption(), "Total modded files: 6");
}

// The wall clock shows the same time twice when summer time ends; either reading is the
// file's time as the definition file holds it.
TEST_F(FindModifiedFilesTest, TheRepeatedSummerTimeHourMakesNoFileModified) {
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    const std::time_t first = 1761438600;   // 26 October 2025, 02:30 summer time
    PutGame("odf/a.odf", "x", first);
    Recompile();
    EXPECT_NE(ReadFile(ListHost()).find("a.odf;1;10/26/2025 2:30:00 AM\r\n"), std::string::npos);
    SetTime("odf/a.odf", first + 3600);      // 02:30 again, winter time
    Open();
    Scan();
    EXPECT_EQ(finder().lstList.ListCount(), 0);
    SetTime("odf/a.odf", first + 3601);
    Scan();
    EXPECT_EQ(Rows(finder().lstList), std::vector<std::string>{"odf\\a.odf"});
    ::unsetenv("TZ");
    ::tzset();
}

TEST_F(FindModifiedFilesTest, ProgressCountsBothPassesAndTheBarStaysInRange) {
    Recompile();
    Open();   // one game file at load
    PutGame("a.txt", "1");
    PutGame("b.txt", "2");
    std::vector<std::string> progress;
    std::vector<double> bar;
    ui().onDoEvents = [&] {
        progress.push_back(finder().lblProgress.Caption());
        bar.push_back(finder().pgbStatus.Value());
    };
    Scan();
    ASSERT_EQ(progress.size(), 2u * 79);
    EXPECT_EQ(progress[78], "Progress: 2 out of 2");
    EXPECT_EQ(progress.back(), "Progress: 5 out of 2");
    EXPECT_EQ(bar.back(), 100);
    EXPECT_EQ(finder().lstList.ListCount(), 2);
}

TEST_F(FindModifiedFilesTest, CancelInTheFirstPassListsTheNewFilesFoundSoFar) {
    Recompile();
    PutGame("AdmiralsLog/first.txt", "1");
    PutGame("odf/later.odf", "2");
    Open();
    ui().onDoEvents = [&] {
        EXPECT_TRUE(finder().cmdCancel.Visible());
        EXPECT_FALSE(finder().cmdStart.Visible());
        finder().cmdCancel.Click();
        ui().onDoEvents = nullptr;
    };
    Scan();
    EXPECT_EQ(Rows(finder().lstList), std::vector<std::string>{"AdmiralsLog\\first.txt"});
    EXPECT_EQ(Ticks(), std::vector<bool>{true});
    EXPECT_FALSE(finder().lblTotalModifiedFiles.Visible());
    EXPECT_FALSE(finder().lblGrandTotal.Visible());
    EXPECT_EQ(finder().cmdStart.Caption(), "Re&scan");
    EXPECT_FALSE(finder().CancelScan);
}

TEST_F(FindModifiedFilesTest, ClosingDuringAScanStopsItWithoutTouchingTheWindow) {
    Recompile();
    PutGame("odf/new.odf", "1");
    Open();
    ui().onDoEvents = [&] {
        finder().Unload();
        ui().onDoEvents = nullptr;
    };
    Scan();
    EXPECT_FALSE(finder().IsLoaded());
    EXPECT_FALSE(main().menuManagerFindModifiedFiles.Checked());
    EXPECT_FALSE(finder().DefinitionTable.has_value());
    EXPECT_FALSE(finder().Scanning());
    // A new scan runs through.
    Open();
    Scan();
    EXPECT_EQ(Rows(finder().lstList), std::vector<std::string>{"odf\\new.odf"});
}

TEST_F(FindModifiedFilesTest, AnUnusableDefinitionFileStopsTheScanBeforeItStarts) {
    WriteFile(ListHost(), "\r\nfolder = odf\\\r\n\r\na.odf;12;13/45/2001\r\n");
    PutGame("odf/new.odf", "1");
    Open();
    ui().Answer(forms::vbOK, "FileList.txt cannot be used");
    Scan();
    ASSERT_TRUE(ui().ScriptDone());
    EXPECT_EQ(ui().shown.back().text,
              "FileList.txt cannot be used: line 4 has a date and time that cannot be read with your regional "
              "settings:\r\na.odf;12;13/45/2001\r\n\r\nRecompile the definition file or repair that line.");
    EXPECT_EQ(ui().shown.back().style, forms::vbOKOnly | forms::vbExclamation);
    EXPECT_EQ(finder().lstList.ListCount(), 0);
    EXPECT_EQ(finder().cmdStart.Caption(), "Re&scan");
    EXPECT_FALSE(finder().lblExtraFiles.Visible());
}

TEST_F(FindModifiedFilesTest, ViewBoxesRebuildTheListAndTickEveryRow) {
    ScanOneChangedOneAdded();
    UseDestination();
    ASSERT_EQ(Rows(finder().lstList), (std::vector<std::string>{"odf\\ships\\carrier.odf", "odf\\ships\\frigate.odf"}));
    EXPECT_TRUE(CommandsEnabled());
    finder().lstList.SetChecked(1, false);
    finder().chkModified.SetValue(0);
    EXPECT_EQ(Rows(finder().lstList), std::vector<std::string>{"odf\\ships\\carrier.odf"});
    finder().chkNew.SetValue(0);
    EXPECT_EQ(finder().lstList.ListCount(), 0);
    EXPECT_FALSE(CommandsEnabled());
    finder().chkModified.SetValue(1);
    finder().chkNew.SetValue(1);
    EXPECT_EQ(Rows(finder().lstList), (std::vector<std::string>{"odf\\ships\\carrier.odf", "odf\\ships\\frigate.odf"}));
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, true}));
    EXPECT_TRUE(CommandsEnabled());
}

TEST_F(FindModifiedFilesTest, ARescanListsOnlyTheGroupsTheViewBoxesShow) {
    ScanOneChangedOneAdded();
    finder().chkNew.SetValue(0);
    Scan();
    EXPECT_EQ(Rows(finder().lstList), std::vector<std::string>{"odf\\ships\\frigate.odf"});
    EXPECT_EQ(finder().NewFiles, std::vector<std::string>{"odf\\ships\\carrier.odf"});
}

TEST_F(FindModifiedFilesTest, InvertReversesEveryTickAndTheCommandsFollow) {
    ScanOneChangedOneAdded();
    UseDestination();
    finder().lstList.SetChecked(0, false);
    finder().lblInvert.Click();
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, false}));
    EXPECT_EQ(finder().lblInvert.Caption(), "Click me to invert selection.");
    EXPECT_TRUE(CommandsEnabled());
    finder().lstList.SetChecked(0, false);
    EXPECT_FALSE(CommandsEnabled());
}

TEST_F(FindModifiedFilesTest, ThePathBoxMustNameAFolder) {
    ScanOneChangedOneAdded();
    const struct { std::string path; bool enabled; } cases[] = {
        {"D:\\Out", false},                   // not there yet
        {"C:\\Games\\Corvane\\readme.txt", false},
        {"C:\\Games\\Corvane\\odf", true},
        {"C:\\Games\\Corvane\\odf\\", true},
        {"", false},
        {"C:\\Games\\Cor*", false},
    };
    for (const auto& c : cases) {
        finder().txtPath.SetText(c.path);
        EXPECT_EQ(CommandsEnabled(), c.enabled) << c.path;
    }
}

TEST_F(FindModifiedFilesTest, BrowseTakesTheReturnedPathTrimmedAndCancelEmptiesTheBox) {
    ScanOneChangedOneAdded();
    ui().AnswerOpenFile("  C:\\Games\\Corvane\\readme.txt ");
    finder().cmdBrowse.Click();
    EXPECT_EQ(ui().shown.back().title, "Select directory");
    EXPECT_EQ(ui().shown.back().dialog.startFolder, "C:\\Games\\Corvane\\");
    EXPECT_FALSE(ui().shown.back().dialog.mustExist);
    EXPECT_EQ(finder().txtPath.Text(), "C:\\Games\\Corvane\\readme.txt");
    EXPECT_FALSE(CommandsEnabled());
    finder().txtPath.SetText("C:\\Games\\Corvane\\");   // the user shortens it to its folder
    EXPECT_TRUE(CommandsEnabled());
    ui().AnswerOpenFile("");
    finder().cmdBrowse.Click();
    EXPECT_EQ(finder().txtPath.Text(), "");
    EXPECT_FALSE(CommandsEnabled());
}

TEST_F(FindModifiedFilesTest, CopyKeepsTheFoldersAndRemovesOnlyTheEmptyOnesItMade) {
    ScanOneChangedOneAdded();
    PutGame("readme.txt", "changed");
    Scan();
    UseDestination();
    MakeDirs(Dest() + "/bitmaps");                 // empty before: stays
    WriteFile(Dest() + "/odf/ships/frigate.odf", "old copy");
    finder().cmdCopy.Click();
    EXPECT_EQ(finder().txtPath.Text(), "D:\\Out\\");
    EXPECT_EQ(Snapshot(Dest()), (std::vector<std::pair<std::string, std::string>>{
        {"bitmaps/", ""}, {"odf/", ""}, {"odf/ships/", ""}, {"odf/ships/carrier.odf", "speed = 6"},
        {"odf/ships/frigate.odf", "speed = 140"}, {"readme.txt", "changed"}}));
    struct stat st{};
    ::stat((Dest() + "/readme.txt").c_str(), &st);
    EXPECT_EQ(st.st_mtime, 1000000000);
    EXPECT_TRUE(Exists(sb.Game("odf/ships/carrier.odf")));
    EXPECT_TRUE(CommandsEnabled());
    EXPECT_FALSE(finder().pgbFileStatus.Visible());
}

TEST_F(FindModifiedFilesTest, CopyOnlyTakesTickedRows) {
    ScanOneChangedOneAdded();
    UseDestination();
    finder().lstList.SetChecked(0, false);
    finder().cmdCopy.Click();
    EXPECT_EQ(Snapshot(Dest()), (std::vector<std::pair<std::string, std::string>>{
        {"odf/", ""}, {"odf/ships/", ""}, {"odf/ships/frigate.odf", "speed = 140"}}));
}

TEST_F(FindModifiedFilesTest, MoveNeverReplacesAndThenTheCommandsStayDisabled) {
    ScanOneChangedOneAdded();
    UseDestination();
    WriteFile(Dest() + "/ODF/Ships/FRIGATE.ODF", "theirs");
    finder().cmdMove.Click();
    EXPECT_EQ(ReadFile(Dest() + "/ODF/Ships/FRIGATE.ODF"), "theirs");
    EXPECT_EQ(ReadFile(sb.Game("odf/ships/frigate.odf")), "speed = 140");
    EXPECT_EQ(ReadFile(Dest() + "/ODF/Ships/carrier.odf"), "speed = 6");
    EXPECT_FALSE(Exists(sb.Game("odf/ships/carrier.odf")));
    EXPECT_TRUE(finder().FilesRemoved);
    EXPECT_FALSE(CommandsEnabled());
    Scan();
    EXPECT_EQ(Rows(finder().lstList), std::vector<std::string>{"odf\\ships\\frigate.odf"});
    EXPECT_FALSE(CommandsEnabled());
    finder().Unload();
    Open();
    Scan();
    finder().txtPath.SetText("D:\\Out");
    EXPECT_FALSE(CommandsEnabled());
}

TEST_F(FindModifiedFilesTest, MoveToAnotherFileSystemCopiesWithItsTimeAndDeletesTheSource) {
    const std::string other = "/dev/shm/" + std::filesystem::path(sb.root).filename().string();
    MakeDirs(other);
    std::filesystem::create_directory_symlink(other, sb.prefix + "/dosdevices/e:");
    sb.RebuildPlatform();
    ScanOneChangedOneAdded();
    finder().txtPath.SetText("E:\\");
    finder().cmdMove.Click();
    EXPECT_EQ(ReadFile(other + "/odf/ships/carrier.odf"), "speed = 6");
    struct stat st{};
    ::stat((other + "/odf/ships/carrier.odf").c_str(), &st);
    EXPECT_EQ(st.st_mtime, 1000000000);
    EXPECT_FALSE(Exists(sb.Game("odf/ships/carrier.odf")));
    EXPECT_FALSE(Exists(sb.Game("odf/ships/frigate.odf")));
    std::filesystem::remove_all(other);
}

TEST_F(FindModifiedFilesTest, DeleteAsksThenDeletesEveryFileOfTheShownGroups) {
    ScanOneChangedOneAdded();
    PutGame("odf/ships/destroyer.odf", "new too");
    Scan();
    UseDestination();
    finder().chkModified.SetValue(0);
    finder().lstList.SetChecked(0, false);            // unticked rows of a shown group go too
    ui().Answer(forms::vbNo, "PERMANENTLY DELETE");
    finder().cmdDelete.Click();
    EXPECT_TRUE(Exists(sb.Game("odf/ships/carrier.odf")));
    ui().Answer(vbYes, "PERMANENTLY DELETE");
    finder().cmdDelete.Click();
    const auto& box = ui().shown.back();
    EXPECT_EQ(box.text, "Are you ABSOLUTELY SURE you want to PERMANENTLY DELETE EVERY FILE listed in the text box?");
    EXPECT_EQ(box.style, forms::vbYesNo | forms::vbExclamation);
    EXPECT_EQ(box.title, "Confirm deletion?");
    EXPECT_FALSE(Exists(sb.Game("odf/ships/carrier.odf")));
    EXPECT_FALSE(Exists(sb.Game("odf/ships/destroyer.odf")));
    EXPECT_TRUE(Exists(sb.Game("odf/ships/frigate.odf")));
    EXPECT_FALSE(finder().chkNew.Enabled());
    EXPECT_TRUE(finder().chkModified.Enabled());
    EXPECT_FALSE(CommandsEnabled());
    Scan();
    EXPECT_TRUE(finder().chkNew.Enabled());
}

TEST_F(FindModifiedFilesTest, NoCommandRunsDuringAScan) {
    ScanOneChangedOneAdded();
    UseDestination();
    ASSERT_TRUE(CommandsEnabled());
    ui().onDoEvents = [&] {
        EXPECT_FALSE(CommandsEnabled());
        finder().cmdCopy.Click();
        ui().onDoEvents = nullptr;
    };
    Scan();
    EXPECT_TRUE(Snapshot(Dest()).empty());
    EXPECT_TRUE(CommandsEnabled());
}

}  // namespace
