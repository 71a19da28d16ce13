// The ODF checker window, its run and run control, acting as a user would (the yields after
// each file are where the test acts mid-run).

#include <sys/stat.h>

#include <filesystem>

#include "audit/frmOdfChecker.h"
#include "support/ToolTest.h"

using namespace testsupport;
using audit::FrmOdfChecker;

namespace {

std::string CrLf(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    return text;
}

const char* const WaitText =
    "Please wait while Tarvelle checks the odfs\r\nin the folder you have selected.\r\n\r\n"
    "You can pause the process, but don't rename,\r\n move, or delete any files in the odf directory while\r\n"
    "you are still checking the files.";
const char* const IdleText = "Select an odf folder and then click\r\non the start button to begin the check";

class OdfCheckerTest : public ToolTest {
protected:
    OdfCheckerTest() {
        Put("other/races.odf", {"[Races]", "race1 = \"alliance.odf\"", "race2 = \"dominion.odf\""});
        Put("other/alliance.odf", {"name = \"alliance\""});
        Put("other/dominion.odf", {"name = \"old\"", "name = \"Dominion\""});
    }

    std::string Odf(const std::string& rel) const { return sb.Game("odf/" + rel); }
    void Put(const std::string& rel, const std::vector<std::string>& lines) { WriteFile(Odf(rel), CrLf(lines)); }

    // Starts the tool and opens the checker from the Mod menu.
    void Open() {
        ASSERT_TRUE(Start());
        main().menuModOpenOdfChecker.Click();
    }
    FrmOdfChecker& checker() { return audit::frmOdfChecker(); }

    // Opens the checker with its messages off.
    void QuietOpen() {
        Open();
        checker().chkMsgBoxes.SetValue(0);
    }
    // Acts at the yield after the n-th file of this run (1-based), once.
    void AtYield(int n, std::function<void()> act) {
        ui().onDoEvents = [this, n, act, count = 0]() mutable {
            statuses.push_back(checker().lblStatus.Caption());
            if (++count == n) act();
        };
    }
    void RecordStatuses() {
        ui().onDoEvents = [this] { statuses.push_back(checker().lblStatus.Caption()); };
    }
    bool Idle() {
        FrmOdfChecker& c = checker();
        return c.txtOdf.Text() == IdleText && c.txtOdf.Enabled() && c.cboHelp.Visible() && !c.cmdPause.Visible() &&
               !c.lblStatus.Visible() &&
               !c.pgbProgress.Visible() && !c.lblErrorType.Visible() && c.lblErrorType.Caption().empty();
    }
    bool StoppedAtError() {
        FrmOdfChecker& c = checker();
        return c.cmdContinue.Enabled() && c.cmdIgnore.Enabled() && !c.cmdPause.Enabled() && !c.cmdStart.Enabled();
    }

    std::vector<std::string> statuses;
};

// ---- The window -----------------------------------------------------------------------------

TEST_F(OdfCheckerTest, OpeningSetsTheGamesOdfFolderAndProbesTheRaces) {
    Open();
    FrmOdfChecker& c = checker();
    EXPECT_TRUE(main().menuModOpenOdfChecker.Checked());
    EXPECT_TRUE(c.Visible());
    EXPECT_EQ(c.Caption(), "ODF checker");
    EXPECT_EQ(c.dirDirectory.Path(), sb.gameWin + "\\odf");
    EXPECT_TRUE(c.cmdStart.Enabled());
    EXPECT_EQ(c.chkRace.Value(), 1);
    EXPECT_TRUE(c.chkRace.Enabled());
    EXPECT_EQ(c.txtOdf.Text(), FrmOdfChecker::IdleDesignText);
    EXPECT_FALSE(c.lblStatus.Visible());   // it would cover the help text

    // Unticked by the user, ticked again by a folder change that finds readable race files.
    MakeDirs(Odf("ships"));
    c.chkRace.SetValue(0);
    ASSERT_TRUE(c.dirDirectory.SetPath(sb.gameWin + "\\odf\\ships"));
    EXPECT_FALSE(c.cmdStart.Enabled());
    EXPECT_FALSE(c.chkRace.Enabled());   // no other\races.odf below ships
    std::filesystem::rename(sb.Game("odf"), sb.Game("ODF"));
    ASSERT_TRUE(c.dirDirectory.SetPath(sb.gameWin + "\\ODF"));
    EXPECT_TRUE(c.cmdStart.Enabled());
    EXPECT_EQ(c.chkRace.Value(), 1);
    EXPECT_TRUE(c.chkRace.Enabled());

    c.Unload();
    EXPECT_FALSE(main().menuModOpenOdfChecker.Checked());
}

TEST_F(OdfCheckerTest, ARaceFileThatCannotBeReadSwitchesTheRaceRuleOff) {
    for (const char* broken : {"races", "race file", "race line"}) {
        SCOPED_TRACE(broken);
        if (std::string(broken) == "races") std::filesystem::remove(Odf("other/races.odf"));
        if (std::string(broken) == "race file") Put("other/races.odf", {"race1 = \"missing.odf\""});
        if (std::string(broken) == "race line") Put("other/races.odf", {"race1 = alliance.odf"});
        Open();
        EXPECT_EQ(checker().chkRace.Value(), 0);
        EXPECT_FALSE(checker().chkRace.Enabled());
        EXPECT_EQ(checker().chkQuotes.Value(), 1);
        EXPECT_EQ(checker().chkInclude.Value(), 1);
    }
}

TEST_F(OdfCheckerTest, TheTwoUnavailableOptionsNeverStayTicked) {
    Open();
    for (forms::CheckBox* box : {&checker().chkOnlyModNew, &checker().chkWeaponHardpoints}) {
        ui().Answer(forms::vbOK, "This will be available in the next version of Tarvelle");
        box->SetValue(1);
        EXPECT_EQ(box->Value(), 0);
        ASSERT_EQ(ui().shown.size(), 1u);
        EXPECT_EQ(ui().shown[0].style, forms::vbOKOnly);
        EXPECT_EQ(ui().shown[0].title, "Corvane Tarvelle");
        ui().shown.clear();
    }
    EXPECT_FALSE(checker().SuppressOptionClick);
}

TEST_F(OdfCheckerTest, HelpTopicsShowTheirTexts) {
    Open();
    FrmOdfChecker& c = checker();
    ASSERT_EQ(c.cboHelp.ListCount(), 12);
    c.cboHelp.SetListIndex(11);
    EXPECT_EQ(c.lblHelp.Caption(), "Read 'Missing tooltips'.");
    c.cboHelp.SetText("----------------");
    EXPECT_EQ(c.lblHelp.Caption(), FrmOdfChecker::HelpPrompt);
    c.cboHelp.SetText("Weapon odfs");
    EXPECT_EQ(c.lblHelp.Caption(),
              "In odfs with weapons, there is a line that begins like 'weapon1 = \"insert odf here\"'. This checks "
              "to see if 'insert odf here' exists.");
}

// ---- The run --------------------------------------------------------------------------------

TEST_F(OdfCheckerTest, ACleanRunCountsEveryFileAndEndsIdleWithoutAMessage) {
    Put("ships/a.odf", {"[GameObjectClass]", "weapon1 = \"phaser\"", "race = \"Dominion\""});
    Put("ships/b.odf", {"// comment", "buildItem1 = \"a\""});
    Put("ships/readme.txt", {"counted, not checked"});
    Put("weapons/phaser.odf", {"tooltip = \"Phaser\""});
    Put("weapons/deeper/hidden.odf", {"tooltip = \"\""});   // below the nine folders: not checked
    Open();
    FrmOdfChecker& c = checker();
    ui().onDoEvents = [&] {
        statuses.push_back(c.lblStatus.Caption());
        EXPECT_EQ(c.txtOdf.Text(), WaitText);
        EXPECT_FALSE(c.txtOdf.Enabled());
        EXPECT_FALSE(c.cmdStart.Enabled());
        EXPECT_TRUE(c.cmdPause.Enabled());
        EXPECT_FALSE(c.cboHelp.Visible());
    };
    c.cmdStart.Click();

    // other: 3 files, ships: 3, weapons: 1.
    EXPECT_EQ(statuses, (std::vector<std::string>{"0\r\n7", "1\r\n7", "2\r\n7", "3\r\n7", "4\r\n7", "5\r\n7"}));
    EXPECT_TRUE(ui().shown.empty());
    EXPECT_TRUE(Idle());
    EXPECT_TRUE(c.cmdStart.Enabled());
    EXPECT_EQ(c.FilesChecked, 0);
    EXPECT_FALSE(c.ResumePending);
}

TEST_F(OdfCheckerTest, AnOdfFolderWithoutTheNineFoldersCompletesAtOnce) {
    std::filesystem::remove_all(Odf("other"));
    MakeDirs(Odf("misc"));
    Open();
    const int yields = ui().doEventsCalls;
    checker().cmdStart.Click();
    EXPECT_TRUE(Idle());
    EXPECT_EQ(ui().doEventsCalls, yields);
}

TEST_F(OdfCheckerTest, AFaultShowsTheFileAndContinueUneditedFindsItAgain) {
    Put("ships/a.odf", {"[GameObjectClass]", "// note", "tooltip = \"writeme\"  // todo", "maxSpeed = 3"});
    Open();
    FrmOdfChecker& c = checker();
    ui().Answer(forms::vbOK, "Unwritten tooltip detected. Please repair.");
    c.cmdStart.Click();

    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Tooltip error");
    EXPECT_EQ(ui().shown[0].style, forms::vbOKOnly | forms::vbExclamation);
    EXPECT_TRUE(StoppedAtError());
    const std::string shown = "[GameObjectClass]\r\n// note\r\ntooltip = \"writeme\"  // todo\r\nmaxSpeed = 3";
    EXPECT_EQ(c.txtOdf.Text(), shown);
    EXPECT_TRUE(c.txtOdf.Enabled());
    EXPECT_EQ(c.Focused(), &c.txtOdf);
    EXPECT_EQ(c.txtOdf.SelStart(), 28);   // the CR LFs before it count two
    EXPECT_EQ(c.txtOdf.SelText(), "tooltip = \"writeme\"  ");
    EXPECT_EQ(c.lblErrorType.Caption(), "Error type: Unwritten toolip\r\nFile name: a.odf");
    EXPECT_EQ(c.SavedFolderIndex, 4);
    EXPECT_EQ(c.SavedFileIndex, 1);
    EXPECT_TRUE(c.ResumePending);

    // Unedited: written back with a final CR LF, and the same fault stops the run again.
    c.chkMsgBoxes.SetValue(0);
    c.cmdContinue.Click();
    EXPECT_EQ(ReadFile(Odf("ships/a.odf")), shown + "\r\n");
    EXPECT_TRUE(StoppedAtError());
    EXPECT_EQ(c.FilesChecked, 3);   // the three race files; the faulty one is not counted

    // Repaired: checked again from its first line, and the run completes.
    c.txtOdf.SetText("[GameObjectClass]\r\ntooltip = \"Fast\"");
    c.cmdContinue.Click();
    EXPECT_EQ(ReadFile(Odf("ships/a.odf")), "[GameObjectClass]\r\ntooltip = \"Fast\"\r\n");
    EXPECT_TRUE(Idle());
}

TEST_F(OdfCheckerTest, IgnoreFileSavesTheEditAndGoesOnWithTheNextFile) {
    Put("ships/a.odf", {"x = 1 // weapon1 = \"gone\"", "weapon1 = \"gone\""});
    Put("ships/b.odf", {"classLabel = \"b"});
    QuietOpen();
    FrmOdfChecker& c = checker();
    c.cmdStart.Click();
    ASSERT_EQ(c.lblErrorType.Caption(), "Error type: Nonexistant weapon value\r\nFile name: a.odf");
    // The first occurrence of the faulty text is selected, here inside the comment before it.
    EXPECT_EQ(c.txtOdf.SelStart(), 9);
    EXPECT_EQ(c.txtOdf.SelLength(), 16);

    c.txtOdf.SetText("weapon1 = \"still gone\"");
    RecordStatuses();
    c.cmdIgnore.Click();
    EXPECT_EQ(ReadFile(Odf("ships/a.odf")), "weapon1 = \"still gone\"\r\n");
    EXPECT_EQ(c.lblErrorType.Caption(), "Error type: Incorrect quotation\r\nFile name: b.odf");
    EXPECT_EQ(c.SavedFileIndex, 2);
    EXPECT_EQ(c.FilesChecked, 4);
    EXPECT_TRUE(statuses.empty());   // b.odf faulted before any yield
}

TEST_F(OdfCheckerTest, PauseActsAfterTheFileAndContinueChecksItAgain) {
    for (const char* name : {"a", "b", "c", "d"}) Put(std::string("ships/") + name + ".odf", {"x = 1"});
    QuietOpen();
    FrmOdfChecker& c = checker();
    AtYield(5, [&] { c.cmdPause.Click(); });   // after the third race file and a.odf, b.odf
    c.cmdStart.Click();

    EXPECT_TRUE(c.cmdContinue.Enabled());
    EXPECT_FALSE(c.cmdPause.Enabled());
    EXPECT_FALSE(c.cmdIgnore.Enabled());
    EXPECT_FALSE(c.PauseRequested);
    EXPECT_TRUE(c.ResumePending);
    EXPECT_EQ(c.SavedFolderIndex, 4);
    EXPECT_EQ(c.SavedFileIndex, 2);
    EXPECT_EQ(c.lblStatus.Caption(), "4\r\n7");
    EXPECT_EQ(c.txtOdf.Text(), WaitText);

    statuses.clear();
    RecordStatuses();
    c.cmdContinue.Click();
    // b.odf again, then c.odf and d.odf: the count does not grow twice.
    EXPECT_EQ(statuses, (std::vector<std::string>{"4\r\n7", "5\r\n7", "6\r\n7"}));
    EXPECT_TRUE(Idle());
}

TEST_F(OdfCheckerTest, AFolderChangeWhileStoppedKeepsTheWriteBackOnTheFaultyFile) {
    Put("ships/a.odf", {"tooltip = \"\""});
    WriteFile(sb.Game("other game/odf/ships/first.odf"), CrLf({"classLabel = \"x"}));
    QuietOpen();
    FrmOdfChecker& c = checker();
    c.cmdStart.Click();
    ASSERT_TRUE(StoppedAtError());

    ASSERT_TRUE(c.dirDirectory.SetPath(sb.gameWin + "\\other game\\odf"));
    EXPECT_TRUE(c.cmdStart.Enabled());   // not under way
    c.txtOdf.SetText("tooltip = \"Fixed\"");
    c.cmdIgnore.Click();

    EXPECT_EQ(ReadFile(Odf("ships/a.odf")), "tooltip = \"Fixed\"\r\n");
    EXPECT_EQ(ReadFile(sb.Game("other game/odf/ships/first.odf")), CrLf({"classLabel = \"x"}));
    // The other folder's run begins at its first file: Ignore skipped nothing there.
    EXPECT_EQ(c.lblErrorType.Caption(), "Error type: Incorrect quotation\r\nFile name: first.odf");
}

TEST_F(OdfCheckerTest, AFolderChangeMidRunLeavesStartDisabled) {
    Put("ships/a.odf", {"x = 1"});
    MakeDirs(sb.Game("other game/odf"));
    QuietOpen();
    FrmOdfChecker& c = checker();
    AtYield(1, [&] {
        ASSERT_TRUE(c.dirDirectory.SetPath(sb.gameWin + "\\other game\\odf"));
        EXPECT_FALSE(c.cmdStart.Enabled());
    });
    c.cmdStart.Click();
    EXPECT_EQ(statuses.size(), 4u);   // the run went on over the folder it began with
    EXPECT_TRUE(Idle());
    EXPECT_TRUE(c.cmdStart.Enabled());
}

TEST_F(OdfCheckerTest, ClosingMidRunEndsTheRunAtItsNextYield) {
    Put("ships/a.odf", {"tooltip = \"\""});
    QuietOpen();
    FrmOdfChecker& c = checker();
    bool closed = false;
    ui().onDoEvents = [&] {
        if (!closed) c.Unload();   // the closing fades yield too
        closed = true;
    };
    c.cmdStart.Click();
    // Had the run gone on, it would have counted files and loaded the window again.
    EXPECT_FALSE(c.IsLoaded());
    EXPECT_EQ(c.FilesChecked, 0);
    EXPECT_FALSE(c.ResumePending);
    EXPECT_FALSE(main().menuModOpenOdfChecker.Checked());
}

TEST_F(OdfCheckerTest, AFileThatCannotBeReadStopsTheRunAndIsNeverWritten) {
    Put("ships/a.odf", {"x = 1"});
    Put("ships/b.odf", {"x = 1"});
    Open();
    FrmOdfChecker& c = checker();
    AtYield(4, [&] { std::filesystem::remove(Odf("ships/b.odf")); });
    ui().Answer(forms::vbOK, "The file could not be read.");
    c.cmdStart.Click();
    EXPECT_EQ(ui().shown.back().title, "Read error");
    EXPECT_EQ(c.lblErrorType.Caption(), "Error type: File cannot be read\r\nFile name: b.odf");
    EXPECT_FALSE(c.txtOdf.Enabled());

    // Continue tries again: the file is no longer listed, so the run completes.
    c.cmdContinue.Click();
    EXPECT_TRUE(Idle());
    EXPECT_FALSE(Exists(Odf("ships/b.odf")));
}

TEST_F(OdfCheckerTest, AFaultyFileThatIsNoTextOrHasAHugeLineIsNotShownNorWritten) {
    const std::string fault = "tooltip = \"\"\r\n";
    const std::string cases[] = {
        fault + std::string("x\0y\r\n", 5),
        // The window took a minute to lay out a line of four megabytes.
        fault + "x = \"" + std::string(65536, 'a') + "\"\r\n",
    };
    QuietOpen();
    FrmOdfChecker& c = checker();
    for (const std::string& bytes : cases) {
        WriteFile(Odf("ships/a.odf"), bytes);
        c.cmdStart.Click();
        ASSERT_TRUE(StoppedAtError());
        EXPECT_EQ(c.txtOdf.Text(),
                  "This file is too large or not a text file; it is not shown and is not changed here.");
        EXPECT_FALSE(c.txtOdf.Enabled());
        c.cmdIgnore.Click();
        EXPECT_TRUE(Idle());
        EXPECT_EQ(ReadFile(Odf("ships/a.odf")), bytes);
    }
    // Still shown: a line as long as the classic text box held, and many lines ended by LF alone.
    std::string lfLines;
    while (lfLines.size() < 70000) lfLines += "x = 1\n";
    for (const std::string& bytes : {fault + "x = \"" + std::string(65530, 'a') + "\"\r\n", "x = \"\n" + lfLines}) {
        WriteFile(Odf("ships/a.odf"), bytes);
        c.cmdStart.Click();
        ASSERT_TRUE(StoppedAtError());
        EXPECT_TRUE(c.txtOdf.Enabled());
        c.cmdIgnore.Click();
    }
}

TEST_F(OdfCheckerTest, AFailedWriteBackKeepsTheFileAndTheStop) {
    Put("ships/a.odf", {"tooltip = \"\""});
    QuietOpen();
    FrmOdfChecker& c = checker();
    c.cmdStart.Click();
    ASSERT_TRUE(StoppedAtError());
    // Something else now stands at the file's path.
    std::filesystem::remove(Odf("ships/a.odf"));
    MakeDirs(Odf("ships/a.odf"));
    c.txtOdf.SetText("tooltip = \"Mine\"");
    const std::string message = "The file could not be written:\r\n" + sb.gameWin +
                                "\\odf\\ships\\a.odf\r\nIt was left as it was; your changes are still in the text box.";
    for (forms::CommandButton* button : {&c.cmdContinue, &c.cmdIgnore}) {
        ui().Answer(forms::vbOK, message);
        button->Click();
        EXPECT_EQ(ui().shown.back().style, forms::vbOKOnly | forms::vbExclamation);
        EXPECT_TRUE(StoppedAtError());
        EXPECT_EQ(c.txtOdf.Text(), "tooltip = \"Mine\"");
        EXPECT_EQ(c.SavedFileIndex, 1);
    }
}

// ---- Rewriting ------------------------------------------------------------------------------

TEST_F(OdfCheckerTest, RemoveUnusedLinesRewritesOnlyWhatChanges) {
    Put("ships/comments.odf", {"// head", "", "maxSpeed = 3 // fast", "   ", "\t"});
    Put("ships/clean.odf", {"maxSpeed = 3"});
    WriteFile(Odf("ships/lf.odf"), "// one classic line\nmaxSpeed = 3\n");
    Put("ships/locked.odf", {"// head", "maxSpeed = 3"});
    chmod(Odf("ships/locked.odf").c_str(), 0444);
    const std::filesystem::file_time_type old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    std::filesystem::last_write_time(Odf("ships/clean.odf"), old);
    QuietOpen();
    checker().chkRemoveUnusedLines.SetValue(1);
    checker().cmdStart.Click();

    EXPECT_TRUE(Idle());
    EXPECT_EQ(ReadFile(Odf("ships/comments.odf")), "maxSpeed = 3 // fast\r\n\t\r\n");
    EXPECT_EQ(std::filesystem::last_write_time(Odf("ships/clean.odf")), old);
    EXPECT_EQ(ReadFile(Odf("ships/lf.odf")), "// one classic line\nmaxSpeed = 3\n");
    EXPECT_EQ(ReadFile(Odf("ships/locked.odf")), "maxSpeed = 3\r\n");
}

// ---- Race names -----------------------------------------------------------------------------

TEST_F(OdfCheckerTest, RaceNamesAreReadAfreshForEveryRun) {
    Put("ships/a.odf", {"race = \"Dominion\"", "race = \"\""});
    QuietOpen();
    FrmOdfChecker& c = checker();
    // The probe found the race files; one goes missing before the run: its name is empty.
    std::filesystem::remove(Odf("other/alliance.odf"));
    c.cmdStart.Click();
    EXPECT_EQ(c.RaceNames, (std::vector<std::string>{"", "", "Dominion"}));
    EXPECT_TRUE(Idle());

    // Without races.odf the race rule is off, and race lines pass.
    std::filesystem::remove(Odf("other/races.odf"));
    Put("ships/a.odf", {"race = \"nobody\""});
    ASSERT_TRUE(c.dirDirectory.SetPath(sb.gameWin + "\\odf\\ships"));
    ASSERT_TRUE(c.dirDirectory.SetPath(sb.gameWin + "\\odf"));
    c.cmdStart.Click();
    EXPECT_EQ(c.RaceNames, (std::vector<std::string>{""}));
    EXPECT_TRUE(Idle());
}

}  // namespace
