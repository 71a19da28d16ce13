// Removing the selected mod or addon from disk, as a user does it: select the row, choose
// "Remove mod", answer the boxes, then look at mods and the game folder.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/ToolTest.h"

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

const char* const Installed = "The Alpha mod, or an addon of it, is installed. Removing it deletes its Backup folder, the "
                              "only copy of the Corvane files it replaced. Uninstall it first to get them back. Remove it "
                              "anyway?";

void ReadOnly(const std::string& host) { fs::permissions(host, fs::perms::owner_read); }

class RemovalTest : public ToolTest {
protected:
    RemovalTest() {
        WriteFile(sb.Game("odf/ships/a.odf"), "game a");
        WriteFile(sb.Mods("Alpha/odf/ships/a.odf"), "alpha a");
        WriteFile(sb.Mods("Alpha/ModInfo.txt"), "Author: Ann");
        WriteFile(sb.Mods("Alpha/stuff/x.txt"), "not a known folder");
        WriteFile(sb.Mods("Alpha/Addon/Extra/odf/e.odf"), "extra");
        WriteFile(sb.Mods("Alpha/Addon/Other/o.txt"), "other");
        WriteFile(sb.Mods("Beta/odf/b.odf"), "beta");
    }
    void Remove(const std::string& row) {
        Select(row);
        main().menuModCurrentModRemoveMod.Click();
    }
};

struct RemovalCase {
    const char* name;
    std::function<void(Sandbox&)> setUp;
    const char* row;
    std::vector<forms::MsgBoxResult> answers;  // R1, then the installed-mod question
    std::vector<const char*> gone;             // below the sandbox's root
    std::vector<const char*> kept;
    friend void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }
};

class RemovalCases : public RemovalTest, public ::testing::WithParamInterface<RemovalCase> {};

}  // namespace

TEST_P(RemovalCases, RemovesWhatTheRowNamesAndNothingElse) {
    const RemovalCase& c = GetParam();
    if (c.setUp) c.setUp(sb);
    const auto gameBefore = Snapshot(sb.gameHost);
    const auto gameFileMode = fs::status(sb.Game("odf/ships/a.odf")).permissions();
    ASSERT_TRUE(Start());
    for (auto answer : c.answers) ui().Answer(answer);

    Remove(c.row);

    EXPECT_TRUE(ui().ScriptDone());
    ASSERT_EQ(ui().shown.size(), c.answers.size());
    if (!c.answers.empty()) {
        EXPECT_EQ(ui().shown[0].text, "Are you sure you want to remove the " + std::string(c.row) + " mod from your hard drive?");
        EXPECT_EQ(ui().shown[0].title, "Remove " + std::string(c.row) + " mod?");
        EXPECT_EQ(ui().shown[0].style, forms::vbYesNo | forms::vbQuestion);
    }
    if (c.answers.size() > 1) {
        EXPECT_EQ(ui().shown[1].text, Installed);
        EXPECT_EQ(ui().shown[1].title, "Mod is installed");
        EXPECT_EQ(ui().shown[1].style, forms::vbYesNo | forms::vbExclamation | forms::vbDefaultButton2);
    }
    for (const char* rel : c.gone) EXPECT_FALSE(fs::exists(fs::symlink_status(sb.root + "/" + rel))) << rel;
    for (const char* rel : c.kept) EXPECT_TRUE(fs::exists(fs::symlink_status(sb.root + "/" + rel))) << rel;
    EXPECT_EQ(Snapshot(sb.gameHost), gameBefore);
    EXPECT_EQ(fs::status(sb.Game("odf/ships/a.odf")).permissions(), gameFileMode);
}

// Paths are below the sandbox's root: mods lie in d/Tarvelle/mods, the game in prefix/drive_c.
#define MODS "d/Tarvelle/mods/"
#define GAME "prefix/drive_c/Games/Corvane/"
INSTANTIATE_TEST_SUITE_P(
    Rows, RemovalCases,
    ::testing::Values(
        RemovalCase{"ModWithItsAddons", nullptr, "Alpha", {forms::vbYes}, {MODS "Alpha"}, {MODS "Beta/odf/b.odf"}},
        RemovalCase{"AddonOnly", nullptr, "    Extra", {forms::vbYes}, {MODS "Alpha/Addon/Extra"},
                    {MODS "Alpha/odf/ships/a.odf", MODS "Alpha/Addon/Other/o.txt", MODS "Beta"}},
        RemovalCase{"NoChangesNothing", nullptr, "Alpha", {forms::vbNo}, {}, {MODS "Alpha/Addon/Extra/odf/e.odf"}},
        RemovalCase{"InstalledNo",
                    [](Sandbox& sb) { WriteFile(sb.Mods("Alpha/Backup/odf/ships/a.odf"), "game a"); },
                    "Alpha", {forms::vbYes, forms::vbNo}, {}, {MODS "Alpha/Backup/odf/ships/a.odf"}},
        RemovalCase{"InstalledYes", [](Sandbox& sb) { MakeDirs(sb.Mods("Alpha/BACKUP")); }, "Alpha",
                    {forms::vbYes, forms::vbYes}, {MODS "Alpha"}, {MODS "Beta"}},
        RemovalCase{"InstalledAddonAsksForTheMod",
                    [](Sandbox& sb) { MakeDirs(sb.Mods("Alpha/Addon/Other/Backup")); }, "Alpha",
                    {forms::vbYes, forms::vbNo}, {}, {MODS "Alpha/Addon/Other/Backup"}},
        RemovalCase{"AnotherAddonsBackupDoesNotAsk",
                    [](Sandbox& sb) { MakeDirs(sb.Mods("Alpha/Addon/Other/Backup")); }, "    Extra",
                    {forms::vbYes}, {MODS "Alpha/Addon/Extra"}, {MODS "Alpha/Addon/Other/Backup"}},
        RemovalCase{"ReadOnlyFiles",
                    [](Sandbox& sb) {
                        WriteFile(sb.Mods("Alpha/Backup/odf/r.odf"), "r");
                        for (const char* rel : {"Alpha/odf/ships/a.odf", "Alpha/ModInfo.txt", "Alpha/Backup/odf/r.odf"})
                            ReadOnly(sb.Mods(rel));
                    },
                    "Alpha", {forms::vbYes, forms::vbYes}, {MODS "Alpha"}, {}},
        // A folder called "    x" sorts first and looks like an addon row with no mod above it.
        RemovalCase{"NoModPath", [](Sandbox& sb) { MakeDirs(sb.Mods("    x")); }, "    x", {}, {},
                    {MODS "    x", MODS "Alpha/odf/ships/a.odf", MODS "Beta/odf/b.odf"}},
        RemovalCase{"LinkedSubFolder",
                    [](Sandbox& sb) {
                        WriteFile(sb.Game("sounds/music/m.wav"), "game m");
                        fs::create_directory_symlink(sb.Game("odf/ships"), sb.Mods("Beta/odf/ships"));
                        fs::create_directory_symlink(sb.Game("sounds"), sb.Mods("Beta/sounds"));
                        fs::create_symlink(sb.Game("odf/ships/a.odf"), sb.Mods("Beta/odf/a.odf"));
                        ReadOnly(sb.Game("odf/ships/a.odf"));
                    },
                    "Beta", {forms::vbYes}, {MODS "Beta"}, {GAME "odf/ships/a.odf", GAME "sounds/music"}},
        RemovalCase{"LinkedModFolder",
                    [](Sandbox& sb) {
                        WriteFile(sb.root + "/elsewhere/Gamma/odf/g.odf", "g");
                        ReadOnly(sb.root + "/elsewhere/Gamma/odf/g.odf");
                        fs::create_directory_symlink(sb.root + "/elsewhere/Gamma", sb.Mods("Gamma"));
                    },
                    "Gamma", {forms::vbYes}, {MODS "Gamma"}, {"elsewhere/Gamma/odf/g.odf", MODS "Beta"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(RemovalTest, EmptyListTextAndNoModsRowDoNothing) {
    ASSERT_TRUE(Start());
    main().lstMods.SetListIndex(-1);
    main().menuModCurrentModRemoveMod.Click();
    for (const char* mod : {"Alpha", "Beta"}) fs::remove_all(sb.Mods(mod));
    main().cmdRefreshClick("", "", "");
    Remove("(No mods found.)");
    EXPECT_TRUE(ui().shown.empty());
}

TEST_F(RemovalTest, BarCountsTheDeletionsBelowTheShortenedList) {
    ASSERT_TRUE(Start());
    const forms::Twips height = main().lstMods.Height();
    std::vector<double> bar;
    std::vector<forms::Twips> heights;
    sb.platform().files.beforeKill = [&](const std::string&) {
        bar.push_back(main().pgbPercent.Value());
        heights.push_back(main().pgbPercent.Visible() ? main().lstMods.Height() : 0);
        return true;
    };
    WriteFile(sb.Mods("Beta/odf/c.odf"), "c");
    WriteFile(sb.Mods("Beta/sounds/s.wav"), "s");
    WriteFile(sb.Mods("Beta/b.txt"), "root files go with the folder");
    main().cmdRefreshClick("True", "True", "True");
    ui().Answer(forms::vbYes);

    Remove("Beta");

    ASSERT_EQ(bar.size(), 3u);
    for (std::size_t j = 0; j < bar.size(); ++j) EXPECT_NEAR(bar[j], j * 100.0 / 3, 1e-9) << j;
    EXPECT_EQ(heights, std::vector<forms::Twips>(3, height - main().pgbPercent.Height()));
    EXPECT_DOUBLE_EQ(main().pgbPercent.Value(), 100);
    EXPECT_FALSE(main().pgbPercent.Visible());
    EXPECT_EQ(main().lstMods.Height(), height);
    EXPECT_FALSE(Exists(sb.Mods("Beta")));
    EXPECT_EQ(Rows(main().lstMods), (std::vector<std::string>{"Alpha", "    Other", "    Extra"}));
    EXPECT_EQ(main().lstMods.Text(), "Alpha");
    EXPECT_EQ(main().cmdRefresh.Caption(), "&Refresh Mod List");  // the full refresh ran
}
