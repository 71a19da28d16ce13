// The list refresh: its flags, its phases and the selection it restores.

#include <filesystem>

#include "support/LibraryTest.h"
#include "library/frmEditModInfo.h"

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

using RefreshTest = LibraryTest;

struct FlagsCase {
    const char* name;
    const char* dontShowProgress;
    const char* dontChangeCaption;
    const char* skipEnumeration;
    bool counts, changesCaption, showsProgress;
    friend void PrintTo(const FlagsCase& c, std::ostream* os) { *os << c.name; }
};

class RefreshFlags : public LibraryTest, public ::testing::WithParamInterface<FlagsCase> {};

TEST_P(RefreshFlags, DecideCountCaptionAndProgress) {
    const auto& c = GetParam();
    MakeMods({"Alpha"});
    WriteFile(sb.Game("odf/a.odf"), "x");
    WriteFile(sb.Game("odf/ships/b.odf"), "x");
    ASSERT_TRUE(Start());
    auto& m = main();
    m.TotalFilesA = -1;
    m.lblCVNumOfFiles.SetCaption("untouched");
    m.cmdRefresh.SetCaption("untouched");
    m.cmdRefresh.SetEnabled(false);

    m.cmdRefreshClick(c.dontShowProgress, c.dontChangeCaption, c.skipEnumeration);

    EXPECT_EQ(m.TotalFilesA, c.counts ? 3 : -1);
    EXPECT_EQ(m.lblCVNumOfFiles.Caption(), c.counts && c.changesCaption ? "3" : "untouched");
    EXPECT_EQ(m.cmdRefresh.Caption(), c.changesCaption ? "&Refresh Mod List" : "untouched");
    EXPECT_EQ(m.cmdRefresh.Enabled(), c.changesCaption);
    EXPECT_EQ(m.pgbPercent.Value(), c.showsProgress ? 100 : 0);
    EXPECT_FALSE(m.pgbPercent.Visible());
    EXPECT_EQ(m.lstMods.Height(), 4740);
    EXPECT_EQ(Rows(m.lstMods), (std::vector<std::string>{"Alpha"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefreshFlags,
    ::testing::Values(FlagsCase{"Full", "", "", "", true, true, true},
                      FlagsCase{"Silent", "True", "True", "True", false, false, false},
                      FlagsCase{"NoProgress", "True", "", "", true, true, false},
                      FlagsCase{"LowerCaseTrueIsOff", "true", "", "", true, true, true},
                      FlagsCase{"NoCaption", "", "True", "", true, false, true},
                      FlagsCase{"InstallsRecount", "True", "True", "", true, false, false},
                      FlagsCase{"NoCount", "", "", "True", false, true, false},
                      FlagsCase{"LowerCaseSkipCounts", "", "", "true", true, true, true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(RefreshTest, FullRefreshShowsItsPhasesToTheClickHandling) {
    MakeMods({"Alpha"});
    ASSERT_TRUE(Start());
    auto& m = main();
    struct Seen {
        std::string caption;
        bool refreshEnabled;
        forms::MousePointer pointer;
    };
    std::vector<Seen> seen;
    auto click = m.lstMods.onClick;
    m.lstMods.onClick = [&] {
        seen.push_back({m.cmdRefresh.Caption(), m.cmdRefresh.Enabled(), m.Pointer()});
        click();
    };

    m.cmdRefresh.Click();

    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.front().caption, "Refresing mod list");
    EXPECT_FALSE(seen.front().refreshEnabled);
    EXPECT_EQ(seen.front().pointer, forms::MousePointer::Hourglass);
    EXPECT_EQ(seen.back().caption, "&Refresh Mod List");
    EXPECT_TRUE(seen.back().refreshEnabled);
    EXPECT_EQ(seen.back().pointer, forms::MousePointer::Default);
}

struct SelectionCase {
    const char* name;
    int selected;             // row selected before the refresh
    const char* removed;      // mod folder deleted before it, or ""
    int expected;             // row selected after it
    friend void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }
};

class SelectionAfterRefresh : public LibraryTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(SelectionAfterRefresh, ComesBackByText) {
    const auto& c = GetParam();
    // Rows: Alpha, "    Extra", Beta, "    Extra", Gamma.
    MakeMods({"Alpha/Addon/Extra", "Beta/Addon/Extra", "Gamma"});
    ASSERT_TRUE(Start());
    main().lstMods.SetListIndex(c.selected);
    if (*c.removed) fs::remove_all(sb.Mods(c.removed));

    main().cmdRefresh.Click();

    EXPECT_EQ(main().lstMods.ListIndex(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionAfterRefresh,
    ::testing::Values(SelectionCase{"Mod", 2, "", 2},
                      SelectionCase{"Addon", 1, "", 1},
                      SelectionCase{"SameAddonNameTakesTheFirst", 3, "", 1},
                      SelectionCase{"DeletedModGivesFirstRow", 4, "Gamma", 0},
                      SelectionCase{"DeletedModAboveKeepsTheMod", 4, "Alpha", 2}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(RefreshTest, RefreshWithTheEditorOpenRefillsItsModBox) {
    MakeMods({"Alpha/Addon/Extra", "Beta"});
    ASSERT_TRUE(Start());
    auto& editor = library::frmEditModInfo();
    editor.Show();
    editor.cboMod.AddItem("stale");

    main().cmdRefreshClick("True", "True", "True");

    EXPECT_EQ(Rows(editor.cboMod), (std::vector<std::string>{"Alpha", "Beta"}));
}

TEST_F(RefreshTest, RefreshButtonAndMenuRefillTheList) {
    StartWithMods(1);
    MakeMods({"Zed1"});
    main().cmdRefresh.Click();
    EXPECT_EQ(Rows(main().lstMods), (std::vector<std::string>{"Mod00", "Zed1"}));
    MakeMods({"Zed2"});
    main().menuModRefreshModList.Click();
    EXPECT_EQ(Rows(main().lstMods), (std::vector<std::string>{"Mod00", "Zed1", "Zed2"}));
}

}  // namespace
