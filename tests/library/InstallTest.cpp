// Install and uninstall as a user drives them: select, press the button, answer the boxes,
// then look at the game folder and the mod's Backup byte for byte.

#include <algorithm>
#include <cstdint>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/modMisc.h"
#include "support/ToolTest.h"
#include "platform/Files.h"

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

struct Killed {};  // the program dying in the middle of a copy

bool Names(const std::string& path, const std::string& part) {
    return plat::FoldUpper(path).find(plat::FoldUpper(part)) != std::string::npos;
}

class InstallTest : public ToolTest {
protected:
    InstallTest() {
        WriteFile(sb.Game("odf/ships/a.odf"), "game a");
        WriteFile(sb.Game("odf/ships/b.odf"), "game b");
        WriteFile(sb.Game("Textures/Rgb/t.tga"), "game t");
        WriteFile(sb.Game("readme.txt"), "game readme");
    }

    void Mod(const std::string& rel, const std::string& content) { WriteFile(sb.Mods(rel), content); }
    std::string Game(const std::string& rel) { return ReadFile(sb.Game(rel)); }
    std::string Backup(const std::string& rel) { return ReadFile(sb.Mods("Alpha/Backup/" + rel)); }
    auto GameNow() { return Snapshot(sb.gameHost); }
    // Each game file's time of last change, to the nanosecond.
    std::vector<std::pair<std::string, std::int64_t>> GameTimes() {
        std::vector<std::pair<std::string, std::int64_t>> times;
        for (auto& e : fs::recursive_directory_iterator(sb.gameHost))
            if (e.is_regular_file())
                times.emplace_back(fs::relative(e.path(), sb.gameHost).string(), e.last_write_time().time_since_epoch().count());
        std::sort(times.begin(), times.end());
        return times;
    }
    // Every copy and every move of a file (a backup made or restored, a mod's file installed).
    void BeforeEachCopyOrMove(std::function<bool(const std::string&, const std::string&)> hook) {
        sb.platform().files.beforeMove = hook;
        sb.platform().files.beforeCopy = std::move(hook);
    }

    void PressInstall(const std::string& row, bool again = false) {
        Select(row);
        ui().Answer(forms::vbYes, "Do you want to install it?");
        if (again) ui().Answer(forms::vbYes, "is already installed");
        main().cmdInstallMod.Click();
    }
    void PressUninstall(const std::string& row) {
        Select(row);
        ui().Answer(forms::vbYes, "Are you sure you want to uninstall");
        main().cmdUninstallMod.Click();
    }
    bool Installed(const std::string& modRel) { return Exists(sb.Mods(modRel + "/Backup")); }
    // Both commands on the selected row, each answered Yes to its questions and then refused
    // with `refusal` (a part of its text): the install asked `installQuestions`, the uninstall
    // `uninstallQuestions`.
    void BothRefused(std::initializer_list<const char*> installQuestions,
                     std::initializer_list<const char*> uninstallQuestions, const std::string& refusal) {
        for (forms::Menu* item : {&main().menuModInstall, &main().menuModUninstall}) {
            const bool install = item == &main().menuModInstall;
            for (const char* question : install ? installQuestions : uninstallQuestions) ui().Answer(forms::vbYes, question);
            ui().Answer(forms::vbOK, refusal);
            item->Click();
            EXPECT_TRUE(ui().ScriptDone()) << (install ? "install" : "uninstall");
            EXPECT_TRUE(item->Enabled());
        }
    }
    const forms::HeadlessBackend::Box& LastBox() { return ui().shown.back(); }
};

TEST_F(InstallTest, BacksUpReplacedFilesAndUninstallPutsThemBack) {
    Mod("Alpha/odf/ships/a.odf", "mod a");
    Mod("Alpha/odf/ships/new.odf", "mod new");
    Mod("Alpha/readme.txt", "mod readme");
    Mod("Alpha/ModInfo.txt", "Author: Ann");
    Mod("Alpha/odf/ships/ModInfo.txt", "skipped too");
    Mod("Alpha/odf/modinfo.txt", "other case: installed");
    Mod("Alpha/stuff/x.txt", "unknown folder");
    Mod("Alpha/odf/ships/extra/y.odf", "unknown sub-folder");
    const auto gameBefore = GameNow();
    const auto timesBefore = GameTimes();
    const auto modBefore = Snapshot(sb.Mods("Alpha"));
    ASSERT_TRUE(Start());

    PressInstall("Alpha");

    EXPECT_TRUE(ui().ScriptDone());
    EXPECT_EQ(ui().shown[0].text, "You have selected the Alpha mod. Do you want to install it?");
    EXPECT_EQ(ui().shown[0].title, "Install Alpha mod?");
    EXPECT_EQ(ui().shown[0].style, forms::vbYesNo | forms::vbQuestion);
    EXPECT_EQ(Game("odf/ships/a.odf"), "mod a");
    EXPECT_EQ(Game("odf/ships/new.odf"), "mod new");
    EXPECT_EQ(Game("readme.txt"), "mod readme");
    EXPECT_EQ(Game("odf/modinfo.txt"), "other case: installed");
    EXPECT_EQ(Game("odf/ships/b.odf"), "game b");
    EXPECT_EQ(Backup("odf/ships/a.odf"), "game a");
    EXPECT_EQ(Backup("readme.txt"), "game readme");
    for (const char* absent : {"ModInfo.txt", "odf/ships/ModInfo.txt", "stuff", "odf/ships/extra"})
        EXPECT_FALSE(Exists(sb.Game(absent))) << absent;
    for (const char* absent : {"odf/ships/new.odf", "odf/modinfo.txt", "Textures", "stuff", "odf/ships/extra"})
        EXPECT_FALSE(Exists(sb.Mods("Alpha/Backup/") + absent)) << absent;
    EXPECT_EQ(ui().beeps, 1);
    EXPECT_EQ(main().cmdInstallMod.Caption(), "Install Mod");
    EXPECT_TRUE(main().cmdInstallMod.Enabled());
    EXPECT_TRUE(main().menuMod.Enabled());
    EXPECT_EQ(main().Pointer(), forms::MousePointer::Default);
    EXPECT_FALSE(main().pgbPercent.Visible());
    EXPECT_TRUE(main().cmdUninstallMod.Enabled());

    PressUninstall("Alpha");

    EXPECT_TRUE(ui().ScriptDone());
    EXPECT_EQ(LastBox().title, "Uninstall Alpha mod?");
    EXPECT_EQ(LastBox().style, forms::vbYesNo | forms::vbQuestion);
    EXPECT_EQ(GameNow(), gameBefore);
    EXPECT_EQ(GameTimes(), timesBefore);
    EXPECT_EQ(Snapshot(sb.Mods("Alpha")), modBefore);
    EXPECT_EQ(main().cmdUninstallMod.Caption(), "Uninstall Mod");
    EXPECT_TRUE(main().menuSelector.Enabled());
}

TEST_F(InstallTest, ShowsItsPhasesWhileWorking) {
    Mod("Alpha/odf/ships/a.odf", "mod a");
    ASSERT_TRUE(Start());
    std::vector<std::string> seen;
    std::vector<double> bar;
    BeforeEachCopyOrMove([&](const std::string&, const std::string&) {
        auto& m = main();
        seen.push_back(m.cmdInstallMod.Caption() + "|" + m.cmdUninstallMod.Caption() + "|" +
                       (m.Pointer() == forms::MousePointer::Hourglass ? "busy" : "idle") + "|" +
                       (m.menuMod.Enabled() || m.menuHelp.Enabled() || m.menuSelector.Enabled() ? "menus" : "-") + "|" +
                       (m.pgbPercent.Visible() ? "bar" : "-") + "|" + (m.cmdInstallMod.Enabled() ? "on" : "off"));
        bar.push_back(m.pgbPercent.Value());
        return true;
    });
    PressInstall("Alpha");
    PressUninstall("Alpha");
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "Copying files|Uninstall Mod|busy|-|bar|off",        // the game's a.odf into Backup
                        "Copying files|Uninstall Mod|busy|-|bar|off",        // the mod's a.odf to its name
                        "Install Mod|Restoring backup|busy|-|bar|on",        // the backup back
                    }));
    // Install: the share of files done before this one. Restore: up to 50 by folder.
    const int ships = static_cast<int>(std::find(modMisc::FolderNames.begin(), modMisc::FolderNames.end(),
                                                 std::string("odf\\ships\\")) - modMisc::FolderNames.begin());
    EXPECT_EQ(bar, (std::vector<double>{0, 0, ships / 79.0 * 50}));
    EXPECT_DOUBLE_EQ(main().pgbPercent.Value(), 100);  // deleting the backups ends the bar full
}

TEST_F(InstallTest, ReplacesReadOnlyGameFile) {
    Mod("Alpha/odf/ships/a.odf", "mod a");
    ASSERT_TRUE(Start());
    ASSERT_TRUE(sb.platform().files.SetReadOnly(sb.gameWin + "\\odf\\ships\\a.odf", true));

    PressInstall("Alpha");

    EXPECT_EQ(Game("odf/ships/a.odf"), "mod a");
    EXPECT_EQ(Backup("odf/ships/a.odf"), "game a");
}

TEST_F(InstallTest, AddonKeepsItsOwnBackup) {
    Mod("Alpha/odf/ships/a.odf", "alpha a");
    Mod("Alpha/Addon/Extra/odf/ships/b.odf", "extra b");
    const auto gameBefore = GameNow();
    ASSERT_TRUE(Start());

    PressInstall("    Extra");

    EXPECT_EQ(ui().shown[0].text, "You have selected the Extra mod. Do you want to install it?");
    EXPECT_EQ(Game("odf/ships/b.odf"), "extra b");
    EXPECT_EQ(Game("odf/ships/a.odf"), "game a");  // the mod itself is not installed with it
    EXPECT_EQ(ReadFile(sb.Mods("Alpha/Addon/Extra/Backup/odf/ships/b.odf")), "game b");
    EXPECT_FALSE(Installed("Alpha"));

    PressUninstall("    Extra");
    EXPECT_EQ(LastBox().text, "Are you sure you want to uninstall the Extra mod?");
    EXPECT_EQ(GameNow(), gameBefore);
    EXPECT_FALSE(Installed("Alpha/Addon/Extra"));
}

TEST_F(InstallTest, RemovesEmptyFoldersChildrenFirstAndKeepsEmptyBackup) {
    MakeDirs(sb.Game("Extras/Help/Manuals"));  // empty known folders, three deep
    MakeDirs(sb.Game("sounds/music"));
    Mod("Alpha/odf/ships/a.odf", "mod a");
    Mod("Beta/odf/weapons/Phasers/p.odf", "only new files");
    ASSERT_TRUE(Start());

    PressInstall("Alpha");
    PressInstall("Beta");

    for (const char* gone : {"Extras", "sounds", "Ai", "Textures/Compressed"})
        EXPECT_FALSE(Exists(sb.Game(gone))) << gone;
    EXPECT_EQ(Game("odf/weapons/Phasers/p.odf"), "only new files");  // missing folders were made
    EXPECT_EQ(Snapshot(sb.Mods("Alpha/Backup")),
              (std::vector<std::pair<std::string, std::string>>{{"odf/", ""}, {"odf/ships/", ""}, {"odf/ships/a.odf", "game a"}}));
    // Beta only added a file: its Backup holds no backup, only the hidden list of what it added.
    EXPECT_EQ(Snapshot(sb.Mods("Beta/Backup")),
              (std::vector<std::pair<std::string, std::string>>{{".added", "odf\\weapons\\Phasers\\p.odf\n"}}));
    EXPECT_TRUE(Installed("Beta"));
    EXPECT_TRUE(main().cmdUninstallMod.Enabled());
}

TEST_F(InstallTest, UninstallOfNestedFilesLeavesNoBackup) {
    Mod("Alpha/Textures/Rgb/t.tga", "mod t");
    const auto gameBefore = GameNow();
    ASSERT_TRUE(Start());
    PressInstall("Alpha");
    ASSERT_EQ(Backup("Textures/Rgb/t.tga"), "game t");

    PressUninstall("Alpha");

    EXPECT_EQ(GameNow(), gameBefore);
    EXPECT_FALSE(Installed("Alpha"));
    Select("Alpha");
    EXPECT_FALSE(main().cmdUninstallMod.Enabled());  // no longer counts as installed
}

TEST_F(InstallTest, SecondInstallKeepsTheFirstBackups) {
    Mod("Alpha/odf/ships/a.odf", "mod a");
    Mod("Alpha/odf/ships/new.odf", "mod new");
    const auto gameBefore = GameNow();
    ASSERT_TRUE(Start());
    PressInstall("Alpha");
    Mod("Alpha/odf/ships/a.odf", "mod a, version 2");  // the game's copy is now neither

    Select("Alpha");
    ui().Answer(forms::vbYes, "Do you want to install it?");
    ui().Answer(forms::vbYes, "is already installed");
    main().cmdInstallMod.Click();

    EXPECT_TRUE(ui().ScriptDone());
    EXPECT_EQ(LastBox().text, "It appears that the Alpha mod is already installed. Continue?");
    EXPECT_EQ(LastBox().title, "Continue installation?");
    EXPECT_EQ(LastBox().style, forms::vbYesNo | forms::vbExclamation);
    EXPECT_EQ(Game("odf/ships/a.odf"), "mod a, version 2");
    EXPECT_EQ(Backup("odf/ships/a.odf"), "game a");
    EXPECT_FALSE(Exists(sb.Mods("Alpha/Backup/odf/ships/new.odf")));

    PressUninstall("Alpha");
    EXPECT_EQ(GameNow(), gameBefore);
}

// A Backup without backups (shipped with the mod, or left by an install that only added files)
// is no reason to skip one: the game's file of the mod's bytes is the game's all the same.
TEST_F(InstallTest, EmptyBackupInstalledTwiceAndUninstalledLeavesTheGameAsItWas) {
    Mod("Alpha/odf/ships/a.odf", "game a");  // the game's bytes
    Mod("Alpha/odf/ships/new.odf", "mod new");
    MakeDirs(sb.Mods("Alpha/Backup"));
    const auto gameBefore = GameNow();
    ASSERT_TRUE(Start());

    PressInstall("Alpha", true);
    PressInstall("Alpha", true);
    EXPECT_EQ(Backup("odf/ships/a.odf"), "game a");
    EXPECT_FALSE(Exists(sb.Mods("Alpha/Backup/odf/ships/new.odf")));  // the mod's own copy, on the list
    PressUninstall("Alpha");

    EXPECT_TRUE(ui().ScriptDone());
    EXPECT_EQ(GameNow(), gameBefore);
    EXPECT_FALSE(Installed("Alpha"));
}

// With Backup there, a game file without a backup goes only when the mod put it there.
TEST_F(InstallTest, UninstallLeavesGameFilesTheModDidNotPutThere) {
    Mod("Alpha/odf/ships/a.odf", "mod a");
    Mod("Alpha/odf/ships/new.odf", "mod new");
    Mod("Alpha/readme.txt", "mod readme");
    ASSERT_TRUE(Start());
    PressInstall("Alpha");
    Mod("Alpha/odf/ships/b.odf", "mod b");  // joined the mod after the install
    fs::remove(sb.Mods("Alpha/Backup/readme.txt"));  // as if its backup had failed
    WriteFile(sb.Game("readme.txt"), "game readme");

    PressUninstall("Alpha");

    EXPECT_EQ(Game("odf/ships/a.odf"), "game a");
    EXPECT_EQ(Game("odf/ships/b.odf"), "game b");
    EXPECT_EQ(Game("readme.txt"), "game readme");
    EXPECT_FALSE(Exists(sb.Game("odf/ships/new.odf")));
    EXPECT_FALSE(Installed("Alpha"));
}

struct DeclineCase {
    const char* name;
    bool installFirst;
    bool uninstall;          // else install
    bool answerFirstYes;     // M3 / M6 answered Yes, the second box No
    const char* lastText;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const DeclineCase& c, std::ostream* os) { *os << c.name; }

class Decline : public InstallTest, public ::testing::WithParamInterface<DeclineCase> {};

TEST_P(Decline, ChangesNothingOnDisk) {
    const auto& c = GetParam();
    Mod("Alpha/odf/ships/a.odf", "mod a");
    ASSERT_TRUE(Start());
    if (c.installFirst) PressInstall("Alpha");
    const auto gameBefore = GameNow();
    const auto modsBefore = Snapshot(sb.modsHost);
    Select("Alpha");

    if (c.answerFirstYes) ui().Answer(forms::vbYes);
    ui().Answer(forms::vbNo, c.lastText);
    // The menu item works whether or not the button is enabled.
    (c.uninstall ? main().menuModUninstall : main().menuModInstall).Click();

    EXPECT_TRUE(ui().ScriptDone());
    EXPECT_EQ(GameNow(), gameBefore);
    EXPECT_EQ(Snapshot(sb.modsHost), modsBefore);
    EXPECT_EQ(main().Pointer(), forms::MousePointer::Default);
    EXPECT_EQ(main().cmdInstallMod.Caption(), "Install Mod");
    EXPECT_TRUE(main().menuModInstall.Enabled());
    EXPECT_TRUE(main().menuModUninstall.Enabled());
}

INSTANTIATE_TEST_SUITE_P(
    EveryQuestion, Decline,
    ::testing::Values(DeclineCase{"M3", false, false, false, "Do you want to install it?"},
                      DeclineCase{"M4", true, false, true, "It appears that the Alpha mod is already installed."},
                      DeclineCase{"M6", true, true, false, "Are you sure you want to uninstall the Alpha mod?"},
                      DeclineCase{"M7", false, true, true, "This mod does not appear to be installed."}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(InstallTest, WithoutAModRowBothCommandsAskForOne) {
    struct Case {
        bool noMods;  // the list holds only "(No mods found.)"; else no row is selected
        const char* text;
        const char* title;
    };
    const Case cases[] = {
        {true, "You must place a mod into the mods\\(mod's name) folder before you can install. "
               "You can find instructions in the Help\\View Readme menu.", "Install mod first"},
        {false, "Please select a mod.", "Select a mod"},
    };
    for (const Case& c : cases) {
        if (!c.noMods) Mod("Alpha/odf/ships/a.odf", "mod a");
        const auto gameBefore = GameNow();
        ASSERT_TRUE(Start());
        if (c.noMods) Select("(No mods found.)");
        else main().lstMods.SetListIndex(-1);
        for (forms::Menu* item : {&main().menuModInstall, &main().menuModUninstall}) {
            ui().Answer(forms::vbOK, c.text);
            item->Click();
            EXPECT_EQ(LastBox().text, c.text);
            EXPECT_EQ(LastBox().title, c.title);
            EXPECT_EQ(LastBox().style, forms::vbOKOnly | forms::vbExclamation);
            EXPECT_TRUE(item->Enabled()) << c.title;
            EXPECT_EQ(main().Pointer(), forms::MousePointer::Default);
        }
        EXPECT_TRUE(ui().ScriptDone()) << c.title;
        EXPECT_EQ(GameNow(), gameBefore);
    }
}

TEST_F(InstallTest, VanishedModFolderStopsBeforeAnyChange) {
    Mod("Alpha/odf/ships/a.odf", "mod a");
    MakeDirs(sb.Mods("Beta"));
    const auto gameBefore = GameNow();
    ASSERT_TRUE(Start());
    Select("Alpha");
    fs::rename(sb.Mods("Alpha"), sb.Mods("Gamma"));

    ui().Answer(forms::vbYes, "Do you want to install it?");
    ui().Answer(forms::vbOK, "The folder you have selected no longer exists.");
    main().cmdInstallMod.Click();

    EXPECT_TRUE(ui().ScriptDone());
    EXPECT_EQ(LastBox().title, "Folder not found.");
    EXPECT_EQ(GameNow(), gameBefore);
    EXPECT_FALSE(Installed("Gamma"));
    EXPECT_TRUE(main().cmdInstallMod.Enabled());
}

// A mod folder whose name begins with four blanks reads as an addon row, and with no mod row
// above it names no folder: neither command may take the mods folder itself for the mod.
TEST_F(InstallTest, RowWithoutAModPathIsNoFolder) {
    Mod("    Beta/odf/ships/a.odf", "mod a");
    WriteFile(sb.Mods("readme.txt"), "a file lying in mods");
    const auto gameBefore = GameNow();
    ASSERT_TRUE(Start());
    ASSERT_EQ(main().lstMods.List(0), "    Beta");
    Select("    Beta");
    BothRefused({"install it?"}, {"uninstall"}, "The folder you have selected no longer exists.");
    EXPECT_EQ(GameNow(), gameBefore);
    EXPECT_FALSE(Exists(sb.Mods("Backup")));
}

// The game folder goes while the tool runs (moved, or its drive taken away). Made afresh, the
// install's empty one would have every file of the mod listed as the mod's own addition.
TEST_F(InstallTest, VanishedGameFolderStopsBothCommandsBeforeAnyChange) {
    Mod("Alpha/odf/ships/a.odf", "mod a");
    ASSERT_TRUE(Start());
    PressInstall("Alpha");
    const auto modBefore = Snapshot(sb.Mods("Alpha"));
    fs::rename(sb.gameHost, sb.gameHost + ".moved");

    BothRefused({"install it?", "is already installed"}, {"uninstall"},
                "The Corvane folder C:\\Games\\Corvane no longer exists.");
    EXPECT_EQ(LastBox().title, "Folder not found.");
    EXPECT_FALSE(fs::exists(sb.gameHost));
    EXPECT_EQ(Snapshot(sb.Mods("Alpha")), modBefore);

    fs::rename(sb.gameHost + ".moved", sb.gameHost);
    PressUninstall("Alpha");
    EXPECT_EQ(Game("odf/ships/a.odf"), "game a");
}

TEST_F(InstallTest, ModFolderThatIsTheGameFolderIsRefused) {
    fs::create_directory_symlink(sb.gameHost, sb.Mods("Game"));
    const auto gameBefore = GameNow();
    ASSERT_TRUE(Start());
    Select("Game");
    BothRefused({"install it?"}, {"uninstall", "does not appear to be installed"},
                "The folder of the Game mod is the Corvane folder itself");
    EXPECT_EQ(GameNow(), gameBefore);
}

// While the first question is open, Beta's folder goes; the change detector may refresh the
// list behind the box, so that the selection falls to Alpha. Yes must not act on Alpha.
struct MovedCase {
    const char* name;
    bool uninstall;
    bool renamed;   // else deleted
    bool tick;      // the change detector runs while the box is open
};
void PrintTo(const MovedCase& c, std::ostream* os) { *os << c.name; }

class MovedWhileAsking : public InstallTest, public ::testing::WithParamInterface<MovedCase> {};

TEST_P(MovedWhileAsking, ShowsFolderNotFoundAndChangesNothing) {
    const auto& c = GetParam();
    Mod("Alpha/odf/ships/a.odf", "mod a");
    Mod("Beta/odf/ships/b.odf", "mod b");
    ASSERT_TRUE(Start());
    PressInstall("Alpha");  // Alpha holds a.odf; nobody else backed it up
    if (c.uninstall) PressInstall("Beta");
    const auto gameBefore = GameNow();
    const auto alphaBefore = Snapshot(sb.Mods("Alpha"));
    Select("Beta");
    ui().whileBoxOpen = [&](const forms::HeadlessBackend::Box& box) {
        if (box.title != (c.uninstall ? "Uninstall Beta mod?" : "Install Beta mod?")) return;
        if (c.renamed) fs::rename(sb.Mods("Beta"), sb.Mods("Gamma"));
        else fs::remove_all(sb.Mods("Beta"));
        if (c.tick) main().timRefreshModList.Tick();
    };

    ui().Answer(forms::vbYes, c.uninstall ? "Are you sure you want to uninstall the Beta mod?" : "install it?");
    ui().Answer(forms::vbOK, "The folder you have selected no longer exists.");
    (c.uninstall ? main().cmdUninstallMod : main().cmdInstallMod).Click();

    EXPECT_TRUE(ui().ScriptDone());
    EXPECT_EQ(LastBox().title, "Folder not found.");
    EXPECT_EQ(LastBox().style, forms::vbOKOnly | forms::vbExclamation);
    EXPECT_EQ(GameNow(), gameBefore);
    EXPECT_EQ(Snapshot(sb.Mods("Alpha")), alphaBefore);
    if (c.renamed) {
        EXPECT_FALSE(Snapshot(sb.Mods("Gamma")).empty());
    }
    EXPECT_EQ(main().Pointer(), forms::MousePointer::Default);
}

INSTANTIATE_TEST_SUITE_P(
    BetaGoes, MovedWhileAsking,
    ::testing::Values(MovedCase{"InstallDeleted", false, false, true}, MovedCase{"InstallRenamed", false, true, true},
                      MovedCase{"InstallDeletedNoRefresh", false, false, false},
                      MovedCase{"UninstallDeleted", true, false, true}, MovedCase{"UninstallRenamed", true, true, true},
                      MovedCase{"UninstallRenamedNoRefresh", true, true, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(InstallTest, UninstallWithoutBackupDeletesTheModsFiles) {
    Mod("Alpha/odf/ships/new.odf", "mod new");
    WriteFile(sb.Game("odf/ships/new.odf"), "mod new");  // put there by hand
    ASSERT_TRUE(Start());
    Select("Alpha");
    ui().Answer(forms::vbYes, "Are you sure");
    ui().Answer(forms::vbYes, "If there is no backup for a file, it will be deleted and not replaced. Continue anyway?");

    main().menuModUninstall.Click();

    EXPECT_TRUE(ui().ScriptDone());
    EXPECT_EQ(LastBox().title, "Mod not installed");
    EXPECT_FALSE(Exists(sb.Game("odf/ships/new.odf")));
    EXPECT_FALSE(Installed("Alpha"));
}

// A plain file named Backup spares the warning that every file of the mod goes, so only what
// the mod put into the game may go.
TEST_F(InstallTest, UninstallBesideAPlainFileNamedBackupKeepsTheGamesOwnFiles) {
    Mod("Alpha/odf/ships/a.odf", "mod a");
    Mod("Alpha/odf/ships/new.odf", "mod new");
    Mod("Alpha/Backup", "a file, not a folder");
    WriteFile(sb.Game("odf/ships/new.odf"), "mod new");  // put there by hand
    ASSERT_TRUE(Start());
    Select("Alpha");
    ui().Answer(forms::vbYes, "Are you sure");

    main().menuModUninstall.Click();

    EXPECT_TRUE(ui().ScriptDone());
    EXPECT_EQ(Game("odf/ships/a.odf"), "game a");
    EXPECT_FALSE(Exists(sb.Game("odf/ships/new.odf")));
}

TEST_F(InstallTest, FailedBackupLeavesThatGameFileAlone) {
    Mod("Alpha/odf/ships/a.odf", "mod a");
    Mod("Alpha/odf/ships/b.odf", "mod b");
    ASSERT_TRUE(Start());
    BeforeEachCopyOrMove([](const std::string&, const std::string& dst) { return !(Names(dst, "Backup") && Names(dst, "a.odf")); });

    PressInstall("Alpha");

    EXPECT_EQ(Game("odf/ships/a.odf"), "game a");
    EXPECT_FALSE(Exists(sb.Mods("Alpha/Backup/odf/ships/a.odf")));
    EXPECT_EQ(Game("odf/ships/b.odf"), "mod b");
    EXPECT_EQ(Backup("odf/ships/b.odf"), "game b");
}

// Files only: the known game folders that the install makes before copying stay, empty.
std::vector<std::pair<std::string, std::string>> FilesOf(const std::string& folder) {
    auto all = Snapshot(folder);
    std::erase_if(all, [](const auto& e) { return e.first.ends_with("/"); });
    return all;
}

class FailedRestore : public InstallTest, public ::testing::WithParamInterface<bool> {};

// The retry is an uninstall, or an install over the half-restored game and then an uninstall.
TEST_P(FailedRestore, KeepsTheModInstalledUntilARetryRestoresEverything) {
    Mod("Alpha/odf/ships/a.odf", "mod a");
    Mod("Alpha/odf/ships/b.odf", "mod b");
    Mod("Alpha/odf/ships/new.odf", "mod new");
    Mod("Alpha/readme.txt", "game readme");  // the same bytes as the game's own file
    const auto gameBefore = GameNow();
    ASSERT_TRUE(Start());
    PressInstall("Alpha");
    BeforeEachCopyOrMove([](const std::string& src, const std::string&) { return !(Names(src, "Backup") && Names(src, "a.odf")); });

    PressUninstall("Alpha");

    EXPECT_EQ(Game("odf/ships/a.odf"), "mod a");  // replaced only by its restore
    EXPECT_EQ(Backup("odf/ships/a.odf"), "game a");
    EXPECT_EQ(Game("odf/ships/b.odf"), "game b");
    EXPECT_FALSE(Exists(sb.Game("odf/ships/new.odf")));
    EXPECT_TRUE(main().cmdUninstallMod.Enabled());  // still installed

    BeforeEachCopyOrMove(nullptr);
    if (GetParam()) {
        PressInstall("Alpha", true);
        EXPECT_EQ(Game("odf/ships/b.odf"), "mod b");
        EXPECT_EQ(Game("odf/ships/new.odf"), "mod new");
    }
    PressUninstall("Alpha");
    EXPECT_TRUE(ui().ScriptDone());
    EXPECT_EQ(GameNow(), gameBefore);
    EXPECT_FALSE(Installed("Alpha"));
}

INSTANTIATE_TEST_SUITE_P(Retry, FailedRestore, ::testing::Bool(),
                         [](const auto& test) { return test.param ? "InstallThenUninstall" : "Uninstall"; });

// Files past the table's 10000 are restored but keep their backups, so the mod stays
// installed; an uninstall after that must not take the files the first one restored.
TEST_F(InstallTest, FilesPastTheTableKeepTheirBackupsAndTheModInstalled) {
    Mod("Alpha/odf/ships/a.odf", "mod a");
    Mod("Alpha/odf/ships/b.odf", "mod b");
    modMisc::FillFolderNames();
    for (int k = 0; k < 9998; ++k) {  // spread over the known sub-folders: big folders are slow to search
        std::string folder = modMisc::FolderNames[k % (modMisc::FolderCount - 1) + 1];
        std::replace(folder.begin(), folder.end(), '\\', '/');
        Mod("Alpha/" + folder + "n" + std::to_string(k) + ".odf", "");
    }
    Mod("Alpha/readme.txt", "mod readme");  // the 10001st in table order: the root comes last
    const auto gameBefore = FilesOf(sb.gameHost);
    ASSERT_TRUE(Start());
    PressInstall("Alpha");
    ASSERT_EQ(Game("readme.txt"), "mod readme");

    for (int run = 1; run <= 2; ++run) {
        PressUninstall("Alpha");
        EXPECT_EQ(FilesOf(sb.gameHost), gameBefore) << run;
        EXPECT_EQ(Backup("readme.txt"), "game readme") << run;
        EXPECT_TRUE(main().cmdUninstallMod.Enabled()) << run;
    }
}

class KilledInstall : public InstallTest, public ::testing::WithParamInterface<int> {};

TEST_P(KilledInstall, NextRunUninstallsBackToTheGameAsItWas) {
    Mod("Alpha/odf/ships/a.odf", "mod a");
    Mod("Alpha/odf/ships/b.odf", "mod b");
    Mod("Alpha/odf/ships/new.odf", "mod new");
    Mod("Alpha/readme.txt", "game readme");  // the same bytes as the game's own file
    Mod("Alpha/Textures/Rgb/t.tga", "mod t");
    const auto gameBefore = GameNow();
    ASSERT_TRUE(Start());
    int steps = 0;
    BeforeEachCopyOrMove([&](const std::string&, const std::string&) {
        if (steps++ == GetParam()) throw Killed{};
        return true;
    });

    EXPECT_THROW(PressInstall("Alpha"), Killed);
    BeforeEachCopyOrMove(nullptr);
    ASSERT_TRUE(Start());
    PressUninstall("Alpha");

    EXPECT_TRUE(ui().ScriptDone());
    // The known folders the killed install made went with what it left empty.
    EXPECT_EQ(GameNow(), gameBefore);
    EXPECT_FALSE(Installed("Alpha"));
}

// Four backups and five copies: every one of them can be the last.
INSTANTIATE_TEST_SUITE_P(AtEveryCopy, KilledInstall, ::testing::Range(0, 9));

class KilledUninstall : public InstallTest, public ::testing::WithParamInterface<int> {};

TEST_P(KilledUninstall, NextRunFinishesTheRestore) {
    Mod("Alpha/odf/ships/a.odf", "mod a");
    Mod("Alpha/odf/ships/new.odf", "mod new");
    Mod("Alpha/readme.txt", "mod readme");
    Mod("Alpha/Textures/Rgb/t.tga", "mod t");
    const auto gameBefore = GameNow();
    const auto timesBefore = GameTimes();
    ASSERT_TRUE(Start());
    PressInstall("Alpha");
    int restores = 0;
    BeforeEachCopyOrMove([&](const std::string&, const std::string&) {
        if (restores++ == GetParam()) throw Killed{};
        return true;
    });

    EXPECT_THROW(PressUninstall("Alpha"), Killed);
    BeforeEachCopyOrMove(nullptr);
    ASSERT_TRUE(Start());
    PressUninstall("Alpha");

    EXPECT_TRUE(ui().ScriptDone());
    EXPECT_EQ(GameNow(), gameBefore);
    EXPECT_EQ(GameTimes(), timesBefore);
    EXPECT_FALSE(Installed("Alpha"));
}

// Three backups to put back: killed before the first, the second or the last.
INSTANTIATE_TEST_SUITE_P(AtEveryRestore, KilledUninstall, ::testing::Range(0, 3));

}  // namespace

namespace {

// Links inside a mod lead out of it: neither installed nor uninstalled, nor touched.
TEST_F(InstallTest, LinksInAModArePassedOver) {
    WriteFile(sb.root + "/outside/b.odf", "outside b");
    WriteFile(sb.root + "/outside/weapons/w.odf", "outside w");
    fs::permissions(sb.root + "/outside/b.odf", fs::perms::owner_write, fs::perm_options::remove);
    Mod("Alpha/odf/ships/a.odf", "mod a");
    fs::create_symlink(sb.root + "/outside/b.odf", sb.Mods("Alpha/odf/ships/b.odf"));
    fs::create_directory_symlink(sb.root + "/outside/weapons", sb.Mods("Alpha/odf/weapons"));
    // The game's own link is the user's: it goes into Backup as it is and comes back unchanged.
    WriteFile(sb.root + "/outside/c.odf", "outside c");
    fs::create_symlink(sb.root + "/outside/c.odf", sb.Game("odf/ships/c.odf"));
    Mod("Alpha/odf/ships/c.odf", "mod c");
    const auto gameBefore = GameNow();
    ASSERT_TRUE(Start());

    PressInstall("Alpha");
    EXPECT_EQ(Game("odf/ships/a.odf"), "mod a");
    EXPECT_EQ(Game("odf/ships/b.odf"), "game b");
    EXPECT_FALSE(Exists(sb.Game("odf/weapons/w.odf")));
    EXPECT_EQ(Game("odf/ships/c.odf"), "mod c");
    EXPECT_EQ(ReadFile(sb.root + "/outside/c.odf"), "outside c");
    PressUninstall("Alpha");
    EXPECT_EQ(fs::read_symlink(sb.Game("odf/ships/c.odf")), sb.root + "/outside/c.odf");

    EXPECT_EQ(GameNow(), gameBefore);
    EXPECT_FALSE(Installed("Alpha"));
    EXPECT_EQ(fs::status(sb.root + "/outside/b.odf").permissions() & fs::perms::owner_write, fs::perms::none);
}

class LinkedBackup : public InstallTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LinkedBackup, IsRefusedAndNothingChanges) {
    const bool uninstall = GetParam();
    Mod("Alpha/odf/ships/a.odf", "mod a");
    MakeDirs(sb.root + "/elsewhere");
    fs::create_directory_symlink(sb.root + "/elsewhere", sb.Mods("Alpha/Backup"));
    const auto gameBefore = GameNow();
    ASSERT_TRUE(Start());
    Select("Alpha");

    if (uninstall) {
        ui().Answer(forms::vbYes, "Are you sure you want to uninstall the Alpha mod?");
    } else {
        ui().Answer(forms::vbYes, "Do you want to install it?");
        ui().Answer(forms::vbYes, "is already installed");
    }
    ui().Answer(forms::vbOK, "The Backup folder of Alpha is a link; Tarvelle does not install or uninstall through it.");
    (uninstall ? main().cmdUninstallMod : main().cmdInstallMod).Click();

    EXPECT_TRUE(ui().ScriptDone());
    EXPECT_EQ(LastBox().style, forms::vbOKOnly | forms::vbExclamation);
    EXPECT_EQ(GameNow(), gameBefore);
    EXPECT_TRUE(Snapshot(sb.root + "/elsewhere").empty());
    EXPECT_TRUE(main().cmdInstallMod.Enabled());
    EXPECT_TRUE(main().menuMod.Enabled());
}

INSTANTIATE_TEST_SUITE_P(BothCommands, LinkedBackup, ::testing::Bool(),
                         [](const auto& test) { return test.param ? "Uninstall" : "Install"; });

// What a killed copy left (".tarvelle-<pid>-<n>" of a process that is gone) goes at the next
// command of the mod; one that a running copy owns stays.
TEST_F(InstallTest, TemporaryFilesOfDeadRunsGoAtTheNextCommand) {
    long pidMax = 4194304;
    std::ifstream("/proc/sys/kernel/pid_max") >> pidMax;
    const std::string dead = ".tarvelle-" + std::to_string(pidMax + 1) + "-3";
    const std::string alive = ".tarvelle-" + std::to_string(getppid()) + "-4";
    Mod("Alpha/odf/ships/a.odf", "mod a");
    WriteFile(sb.Game("odf/ships/" + dead), "half");
    WriteFile(sb.Game("odf/ships/" + alive), "being written");
    ASSERT_TRUE(Start());
    PressInstall("Alpha");
    EXPECT_FALSE(Exists(sb.Game("odf/ships/" + dead)));
    const auto gameBefore = GameNow();
    WriteFile(sb.Mods("Alpha/Backup/" + dead), "half");
    WriteFile(sb.Mods("Alpha/Backup/odf/ships/" + dead), "half");
    WriteFile(sb.Game(dead), "half");

    PressUninstall("Alpha");

    EXPECT_FALSE(Installed("Alpha"));  // no left-over file keeps Backup
    EXPECT_FALSE(Exists(sb.Game(dead)));
    EXPECT_EQ(Game("odf/ships/" + alive), "being written");
}

// Backup on another file system than the game: the backups are copies, and the game's times
// come back with them.
TEST_F(InstallTest, AcrossFileSystemsBacksUpByCopying) {
    struct stat shm {}, tmp {};
    if (stat("/dev/shm", &shm) != 0 || stat(sb.root.c_str(), &tmp) != 0 || shm.st_dev == tmp.st_dev)
        GTEST_SKIP() << "no second file system";
    std::string other = "/dev/shm/tarvelle-XXXXXX";
    ASSERT_TRUE(mkdtemp(other.data()));
    struct Cleanup {
        std::string path;
        ~Cleanup() { fs::remove_all(path); }
    } cleanup{other};
    fs::remove(sb.prefix + "/dosdevices/d:");
    fs::create_directory_symlink(other, sb.prefix + "/dosdevices/d:");
    sb.programHost = other + "/Tarvelle";
    sb.modsHost = sb.programHost + "/mods";
    sb.exeFolderHost = sb.programHost;
    sb.RebuildPlatform();
    WriteFile(sb.Mods("Alpha/odf/ships/a.odf"), "mod a");
    WriteFile(sb.Mods("Alpha/odf/ships/new.odf"), "mod new");
    const auto gameBefore = GameNow();
    const auto timesBefore = GameTimes();
    ASSERT_TRUE(Start());

    PressInstall("Alpha");
    EXPECT_EQ(Game("odf/ships/a.odf"), "mod a");
    EXPECT_EQ(ReadFile(sb.Mods("Alpha/Backup/odf/ships/a.odf")), "game a");
    PressUninstall("Alpha");

    EXPECT_EQ(GameNow(), gameBefore);
    EXPECT_EQ(GameTimes(), timesBefore);
    EXPECT_FALSE(Exists(sb.Mods("Alpha/Backup")));
}

}  // namespace
