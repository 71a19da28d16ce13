// The installed-mods window and the main list's install state.

#include "support/LibraryTest.h"

using namespace testsupport;

namespace {

class InstalledModsTest : public LibraryTest {
protected:
    // Rows: Alpha, "    Extra", "    Plain", Beta, Gamma.
    void StartWithInstalledMods() {
        MakeMods({"Alpha/Backup", "Alpha/Addon/Extra/Backup", "Alpha/Addon/Plain", "Beta/BACKUP", "Gamma"});
        ASSERT_TRUE(Start());
    }
};

TEST_F(InstalledModsTest, ListsExactlyBackupFoldersIncludingAddons) {
    StartWithInstalledMods();
    // A capitalised BACKUP is not listed here, though install and uninstall take it as installed.
    EXPECT_EQ(Rows(installed().lstCurrentMods), (std::vector<std::string>{"Alpha", "    Extra"}));
}

TEST_F(InstalledModsTest, UninstallIsEnabledForABackupInAnyCase) {
    StartWithInstalledMods();
    for (auto [row, enabled] : std::vector<std::pair<std::string, bool>>{
             {"Alpha", true}, {"    Extra", true}, {"    Plain", false}, {"Beta", true}, {"Gamma", false}}) {
        main().cmdUninstallMod.SetEnabled(!enabled);
        Select(row);
        EXPECT_EQ(main().cmdUninstallMod.Enabled(), enabled) << row;
        EXPECT_TRUE(main().cmdInstallMod.Enabled()) << row;
    }
}

TEST_F(InstalledModsTest, FirstLoadEnablesTheMainWindowOncePerRun) {
    StartWithInstalledMods();
    ASSERT_TRUE(installed().IsItLoaded);
    main().cmdRefresh.SetEnabled(false);
    main().lstMods.SetEnabled(false);
    installed().Unload();

    main().cmdRefreshClick("True", "True", "True");   // loads the window again, hidden
    main().menuManagerCheckInstalledMods.Click();      // and opens it

    EXPECT_TRUE(installed().IsLoaded());
    EXPECT_FALSE(main().cmdRefresh.Enabled());
    EXPECT_FALSE(main().lstMods.Enabled());
}

TEST_F(InstalledModsTest, OpeningTicksTheMenuActivationRebuildsClosingUnticks) {
    StartWithInstalledMods();
    main().menuManagerCheckInstalledMods.Click();
    EXPECT_TRUE(main().menuManagerCheckInstalledMods.Checked());
    EXPECT_TRUE(installed().Visible());
    EXPECT_EQ(installed().lstCurrentMods.ListIndex(), 0);

    MakeDirs(sb.Mods("Gamma/Backup"));
    main().SetFocus();
    installed().SetFocus();
    EXPECT_EQ(Rows(installed().lstCurrentMods), (std::vector<std::string>{"Alpha", "    Extra", "Gamma"}));

    installed().UserClose();
    EXPECT_FALSE(installed().IsLoaded());
    EXPECT_FALSE(main().menuManagerCheckInstalledMods.Checked());
}

TEST_F(InstalledModsTest, RefreshListsTheInstalledRowsWithNoneSelectedWhetherTheWindowWasLoadedOrNot) {
    StartWithInstalledMods();
    MakeDirs(sb.Mods("Gamma/Backup"));
    for (bool loaded : {true, false}) {
        SCOPED_TRACE(loaded ? "loaded, hidden" : "not loaded");
        installed().lstCurrentMods.SetListIndex(0);
        if (!loaded) installed().Unload();

        main().cmdRefreshClick("True", "True", "True");

        EXPECT_EQ(Rows(installed().lstCurrentMods), (std::vector<std::string>{"Alpha", "    Extra", "Gamma"}));
        EXPECT_EQ(installed().lstCurrentMods.ListIndex(), -1);
    }
}

TEST_F(InstalledModsTest, AModNamedLikeTheNoModsRowIsListedOnceTheRefreshLoadsTheWindow) {
    MakeMods({"(No mods found.)/Backup", "Zeta/Backup"});
    ASSERT_TRUE(Start());
    installed().Unload();
    main().cmdRefreshClick("True", "True", "True");
    EXPECT_EQ(Rows(installed().lstCurrentMods), (std::vector<std::string>{"(No mods found.)", "Zeta"}));
}

TEST_F(InstalledModsTest, RefreshWhileOpenFollowsTheMainSelection) {
    StartWithInstalledMods();
    main().menuManagerCheckInstalledMods.Click();
    Select("    Extra");

    main().cmdRefresh.Click();

    EXPECT_EQ(installed().lstCurrentMods.Text(), "    Extra");
}

TEST_F(InstalledModsTest, NoModsAtAllGivesTheNoModsRow) {
    ASSERT_TRUE(Start());
    main().menuManagerCheckInstalledMods.Click();
    EXPECT_EQ(Rows(installed().lstCurrentMods), (std::vector<std::string>{"(No mods found.)"}));
}

}  // namespace
